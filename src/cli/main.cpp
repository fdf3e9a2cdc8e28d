// lintaro-convert: the conversion of the window, for batch use and scripts.
// Writes exactly the text the output area holds after the conversion.

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "core/utf16.h"
#endif

#include "core/code_page.h"
#include "core/conversion.h"
#include "core/decimal_separator.h"
#include "core/input_file.h"
#include "core/output_area.h"
#include "core/plan_view.h"
#include "core/svg_drawing.h"
#include "locale_separator.h"
#include "report_line.h"

namespace {

constexpr int kExitCompleted = 0;
constexpr int kExitStopped = 1;
constexpr int kExitFailed = 2;

constexpr std::string_view kUsage =
    "Usage: lintaro-convert [OPTION]... INPUT\n"
    "Convert a coordinate file into Vextal drawing code.\n"
    "\n"
    "  --mode=vextal|vextal3d    LINE commands, or LINE2D/LINE3D commands (default vextal3d)\n"
    "  --skip-first-line         ignore the first line of the file\n"
    "  --skip-first-column       ignore the first field of every line\n"
    "  --decimal-separator=C     decimal separator of the numbers (default: the locale's)\n"
    "  --encoding=cp932|utf-8    encoding of the output (default cp932)\n"
    "  --max-output-bytes=N      capacity of the output area (default 4096000, 0 lifts it)\n"
    "  -o FILE                   write to FILE instead of standard output\n"
    "  --report                  tell on standard error what was done with the lines\n"
    "  --svg=FILE                draw the written segments, in plan view, into FILE\n"
    "  --help                    show this help and exit\n"
    "\n"
    "Exit status: 0 when the whole input was converted, 1 when the conversion\n"
    "stopped early (the output so far is written), 2 when the input cannot be\n"
    "opened or the arguments are wrong.\n";

enum class Encoding { kCp932, kUtf8 };

struct Arguments {
  bool plain_mode = false;
  lintaro::ConversionOptions options;
  Encoding encoding = Encoding::kCp932;
  std::size_t capacity = lintaro::OutputArea::kDefaultCapacity;
  const char* output_path = nullptr;
  const char* input_path = nullptr;
  bool report = false;
  const char* svg_path = nullptr;
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "lintaro-convert: %s\n%.*s", message.c_str(), static_cast<int>(kUsage.size()), kUsage.data());
  return kExitFailed;
}

bool ParseSize(const char* text, std::size_t& size) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  size = value == 0 ? lintaro::OutputArea::kUnbounded : static_cast<std::size_t>(value);
  return true;
}

// Returns -1 when the arguments are good, or the exit status otherwise.
int ParseArguments(int argc, char** argv, Arguments& arguments) {
  enum { kMode = 256, kSkipLine, kSkipColumn, kSeparator, kEncoding, kMaxOutput, kReport, kSvg, kHelp };
  static const option kOptions[] = {
      {"mode", required_argument, nullptr, kMode},
      {"skip-first-line", no_argument, nullptr, kSkipLine},
      {"skip-first-column", no_argument, nullptr, kSkipColumn},
      {"decimal-separator", required_argument, nullptr, kSeparator},
      {"encoding", required_argument, nullptr, kEncoding},
      {"max-output-bytes", required_argument, nullptr, kMaxOutput},
      {"report", no_argument, nullptr, kReport},
      {"svg", required_argument, nullptr, kSvg},
      {"help", no_argument, nullptr, kHelp},
      {nullptr, 0, nullptr, 0},
  };
  arguments.options.decimal_separator = lintaro::DecimalSeparatorFromEnvironment();
  opterr = 0;
  for (int choice; (choice = getopt_long(argc, argv, "o:", kOptions, nullptr)) != -1;) {
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (choice) {
      case kMode:
        if (value != "vextal" && value != "vextal3d") return UsageError("unknown mode '" + std::string(value) + "'");
        arguments.plain_mode = value == "vextal";
        break;
      case kSkipLine:
        arguments.options.skip_first_line = true;
        break;
      case kSkipColumn:
        arguments.options.skip_first_column = true;
        break;
      case kSeparator:
        if (!lintaro::IsAllowedDecimalSeparator(value)) {
          return UsageError("--decimal-separator takes a single byte: " +
                            std::string(lintaro::kAllowedDecimalSeparators));
        }
        arguments.options.decimal_separator = value[0];
        break;
      case kEncoding:
        if (value != "cp932" && value != "utf-8") return UsageError("unknown encoding '" + std::string(value) + "'");
        arguments.encoding = value == "utf-8" ? Encoding::kUtf8 : Encoding::kCp932;
        break;
      case kMaxOutput:
        if (!ParseSize(optarg, arguments.capacity)) return UsageError("--max-output-bytes takes a whole number");
        break;
      case 'o':
        arguments.output_path = optarg;
        break;
      case kReport:
        arguments.report = true;
        break;
      case kSvg:
        arguments.svg_path = optarg;
        break;
      case kHelp:
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return kExitCompleted;
      default:
        return UsageError(std::string("unknown or incomplete option '") + argv[optind - 1] + "'");
    }
  }
  if (optind != argc - 1) return UsageError(optind == argc ? "no input file" : "more than one input file");
  arguments.input_path = argv[optind];
  return -1;
}

std::FILE* OpenForWriting(const char* path) {
#ifdef _WIN32
  const std::optional<std::wstring> wide_path = lintaro::Utf8ToUtf16(path);
  if (!wide_path) {
    errno = EINVAL;
    return nullptr;
  }
  return _wfopen(wide_path->c_str(), L"wb");
#else
  return std::fopen(path, "wb");
#endif
}

// Draws the segments into `file` and closes it; false when that fails, with
// errno telling why.
bool WriteSvg(const std::vector<lintaro::Segment>& segments, std::FILE* file) {
  bool written = true;
  lintaro::WriteSvgDrawing(segments, [&](std::string_view text) {
    if (written) written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  });
  if (written) written = std::fflush(file) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  errno = error;
  return written;
}

int Run(int argc, char** argv) {
  Arguments arguments;
  if (const int status = ParseArguments(argc, argv, arguments); status >= 0) return status;

  std::FILE* out = stdout;
  if (arguments.output_path != nullptr) {
    out = OpenForWriting(arguments.output_path);
    if (out == nullptr) {
      std::fprintf(stderr, "lintaro-convert: cannot write %s: %s\n", arguments.output_path, std::strerror(errno));
      return kExitFailed;
    }
  }
  std::FILE* svg = nullptr;
  lintaro::SegmentList segments;
  if (arguments.svg_path != nullptr) {
    svg = OpenForWriting(arguments.svg_path);
    if (svg == nullptr) {
      std::fprintf(stderr, "lintaro-convert: cannot write %s: %s\n", arguments.svg_path, std::strerror(errno));
      if (out != stdout) std::fclose(out);
      return kExitFailed;
    }
    arguments.options.observer = &segments;
  }
  bool write_failed = false;
  std::string encoding_error;
  auto sink = [&](std::string_view text) {
    if (write_failed || !encoding_error.empty()) return;
    std::string converted;
    if (arguments.encoding == Encoding::kUtf8) {
      try {
        converted = lintaro::Cp932ToUtf8(text);
        text = converted;
      } catch (const lintaro::EncodingError& error) {
        encoding_error = error.what();
        return;
      }
    }
    write_failed = std::fwrite(text.data(), 1, text.size(), out) != text.size();
  };
  lintaro::OutputArea output(arguments.capacity, sink);

  int status = kExitCompleted;
  try {
    const auto convert = arguments.plain_mode ? lintaro::ConvertLines : lintaro::ConvertLines3D;
    const lintaro::ConversionResult result = convert(arguments.input_path, arguments.options, output);
    if (!result.Completed()) {
      const std::string where = result.line == 0 ? "before line 1" : "at line " + std::to_string(result.line);
      std::string reason(lintaro::StopReasonText(result.reason));
      if (result.system_error != 0) reason += " (" + lintaro::SystemErrorText(result.system_error) + ")";
      std::fprintf(stderr, "lintaro-convert: stopped %s: %s\n", where.c_str(), reason.c_str());
      status = kExitStopped;
    }
    if (arguments.report) {
      const std::string line = lintaro::cli::ReportLine(result.report, arguments.plain_mode);
      std::fprintf(stderr, "lintaro-convert: %s\n", line.c_str());
    }
  } catch (const lintaro::InOutError& error) {
    std::fprintf(stderr, "lintaro-convert: cannot open %s: %s\n", arguments.input_path, error.system_reason().c_str());
    status = kExitFailed;
  }
  output.Flush();
  if (std::fflush(out) != 0) write_failed = true;
  if (out != stdout && std::fclose(out) != 0) write_failed = true;
  if (!encoding_error.empty()) {
    std::fprintf(stderr, "lintaro-convert: cannot re-encode the output: %s\n", encoding_error.c_str());
    status = kExitFailed;
  } else if (write_failed) {
    std::fprintf(stderr, "lintaro-convert: cannot write the output: %s\n", std::strerror(errno));
    status = kExitFailed;
  }
  // Drawn also after an early stop or a failed open: the picture shows what
  // the code holds.
  if (svg != nullptr) {
    if (!WriteSvg(segments.Segments(), svg)) {
      std::fprintf(stderr, "lintaro-convert: cannot write %s: %s\n", arguments.svg_path, std::strerror(errno));
      return kExitFailed;
    }
    std::size_t not_drawn = 0;
    for (const lintaro::Segment& segment : segments.Segments()) not_drawn += !lintaro::Drawable(segment);
    if (not_drawn != 0) {
      std::fprintf(stderr, "lintaro-convert: %zu segment%s with an infinite coordinate not drawn in %s\n", not_drawn,
                   not_drawn == 1 ? "" : "s", arguments.svg_path);
    }
  }
  return status;
}

}  // namespace

#ifdef _WIN32
// The arguments come as UTF-16 and go on as UTF-8, so that a file name
// outside the ANSI code page still reaches the wide API intact. Standard
// output is switched to binary mode: in text mode the C runtime would turn
// every LF of the CR LF line ends into CR LF again.
int wmain(int argc, wchar_t** wide_argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(lintaro::Utf16ToUtf8(wide_argv[i]));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  _setmode(_fileno(stdout), _O_BINARY);
  return Run(argc, argv.data());
}
#else
int main(int argc, char** argv) { return Run(argc, argv); }
#endif
