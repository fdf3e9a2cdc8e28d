// lintaro-convert: the conversion of the window, for batch use and scripts.
// Writes exactly the text the output area holds after the conversion.

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "core/utf16.h"
#endif

#include "console.h"
#include "core/cells.h"
#include "core/code_page.h"
#include "core/conversion.h"
#include "core/decimal_separator.h"
#include "core/input_encoding.h"
#include "core/input_file.h"
#include "core/locale_separator.h"
#include "core/output_area.h"
#include "core/plan_view.h"
#include "core/projection.h"
#include "core/reading.h"
#include "core/svg_drawing.h"
#include "interrupt_cleanup.h"
#include "messages.h"
#include "output_file.h"
#include "shown_text.h"
#include "version/version.h"

namespace {

namespace messages = lintaro::cli;
using lintaro::cli::Printable;

constexpr int kExitCompleted = 0;
constexpr int kExitStopped = 1;
constexpr int kExitFailed = 2;

// The help text, with the defaults taken from the constants they describe.
const std::string& Usage() {
  static const std::string usage =
      "Usage: lintaro-convert [OPTION]... INPUT\n"
      "Convert a coordinate file into Vextal drawing code.\n"
      "\n"
      "  --mode=vextal|vextal3d    LINE commands, or LINE2D/LINE3D commands (default vextal3d)\n"
      "  --skip-first-line         ignore the first line of the file\n"
      "  --skip-first-column       ignore the first field of every line\n"
      "  --columns=X,Y[,Z]         take every record as a point, its coordinates from these\n"
      "                            cells: numbers from 1, or the names in the heading (line 1)\n"
      "  --separator=comma|tab|blank|semicolon\n"
      "                            what the cells are cut at, with --columns (default: found\n"
      "                            from the first lines, never semicolon)\n"
      "  --input-decimal=point|comma\n"
      "                            the decimal mark of the numbers in the cells, with --columns\n"
      "                            (default point)\n"
      "  --format=coordinates|sima|auto\n"
      "                            how the file is read (default coordinates: by its lines, as\n"
      "                            above; sima: by its SIMA records, each parcel a polyline\n"
      "                            closed back to its first point; auto: as SIMA when its first\n"
      "                            record is G00, Z00, A00 or A01)\n"
      "  --sima-axes=yx|xy         which SIMA coordinates are drawn as x and y (default yx:\n"
      "                            x = Y (east), y = X (north); xy keeps the file's order)\n"
      "  --draw=lines|marks|closed\n"
      "                            what is drawn of the points (default lines: each joined\n"
      "                            to the next; marks: each a cross of two segments of its\n"
      "                            own; closed: lines, each polyline of three or more points\n"
      "                            closed back to its first)\n"
      "  --mark-size=S             the width of a mark, with --draw=marks (default: a\n"
      "                            hundredth of the larger side of the points' box, rounded\n"
      "                            down to 1, 2 or 5 times a power of ten)\n"
      "  --break-at=multisegment,nan\n"
      "                            where else a polyline ends: multisegment, at a line\n"
      "                            starting with '>' ('#' lines are comments); nan, at a line\n"
      "                            of NaN\n"
      "  --line-id=COL             with --columns, a new polyline where this cell's value\n"
      "                            changes (a number from 1, or a name in the heading)\n"
      "  --project=jgd2011:N|utm:ZZn|utm:ZZs|utm:auto|none\n"
      "                            the points' x and y are longitude and latitude in decimal\n"
      "                            degrees, drawn in metres: jgd2011:N, the plane rectangular\n"
      "                            zone N (1 to 19), x = Y east, y = X north; utm:ZZn, utm:ZZs,\n"
      "                            UTM zone ZZ (1 to 60) north or south; utm:auto, the UTM\n"
      "                            zone of the points' centre (default none); not with\n"
      "                            --format=sima\n"
      "  --input-encoding=cp932|utf-8|auto\n"
      "                            encoding of the input (default cp932; auto: UTF-8 when the\n"
      "                            file starts with a byte-order mark or is UTF-8 throughout)\n"
      "  --decimal-separator=C     decimal separator of the numbers (default: the locale's)\n"
      "  --encoding=cp932|utf-8    encoding of the output (default cp932)\n"
      "  --max-output-bytes=N      capacity of the output area (default " +
      std::to_string(lintaro::OutputArea::kDefaultCapacity) +
      ", 0 lifts it)\n"
      "  --max-line-bytes=N        longest input line read (default " +
      std::to_string(lintaro::ConversionOptions::kDefaultMaxLineBytes) +
      ", 0 lifts it)\n"
      "  -o FILE                   write to FILE instead of standard output\n"
      "  --report                  tell on standard error what was done with the lines\n"
      "  --svg=FILE                draw the written segments, in plan view, into FILE\n"
      "  --help                    show this help and exit\n"
      "  -V, --version             show the version and exit\n"
      "\n"
      "Exit status: 0 when the whole input was converted, 1 when the conversion\n"
      "stopped early (the output so far is written), 2 when the input cannot be\n"
      "opened, the output is the input, the output cannot be written or the\n"
      "arguments are wrong. FILE is replaced only on 0 and 1; on 2 it is left as\n"
      "it was. A conversion whose drawing looks wrong (coordinates read from fields\n"
      "without a number or with more than a number, infinite coordinates, lines of\n"
      "points drawn as segments, cells passed over, no segment at all, UTF-8 read\n"
      "as code page 932, a SIMA file read by its lines, SIMA parcels stopped at a\n"
      "point without coordinates, SIMA points without a parcel, lines starting with\n"
      "'>' or '#', lines of NaN, lines not in degrees or points beyond the zone's use\n"
      "with --project) ends with a 'warning:' line on standard error, which names\n"
      "the reading that draws the file's first lines cleanly where one is found\n"
      "('try: --columns=...'), and points that lie far apart for their number, or\n"
      "longitudes and latitudes drawn in degrees, with a 'note:' line; its exit\n"
      "status stays 0.\n";
  return usage;
}

using Encoding = lintaro::cli::TextEncoding;

// The flags of the reading as given, before they are built into one
// Reading.
struct ReadingFlags {
  const char* columns = nullptr;  // as given, UTF-8
  std::optional<lintaro::CellSeparator> separator;
  std::optional<lintaro::DecimalMark> decimal;
  enum class Format { kCoordinates, kSima, kAuto } format = Format::kCoordinates;
  std::optional<lintaro::SimaAxes> sima_axes;
  lintaro::LineSkips skips;
  lintaro::Drawing drawing = lintaro::Drawing::kLines;
  std::optional<double> mark_size;
  lintaro::Breaks breaks;
  const char* line_id = nullptr;  // as given, UTF-8
  lintaro::Projection projection;
};

struct Arguments {
  lintaro::ConversionOptions options;
  ReadingFlags reading;
  Encoding encoding = Encoding::kCp932;
  std::size_t capacity = lintaro::OutputArea::kDefaultCapacity;
  const char* output_path = nullptr;
  const char* input_path = nullptr;
  bool report = false;
  const char* svg_path = nullptr;
};

void Report(const std::string& message) { lintaro::cli::WriteMessage(stderr, "lintaro-convert: " + message + "\n"); }

// A write to the output failed: the conversion stops at once.
class WriteFailed : public std::runtime_error {
 public:
  explicit WriteFailed(int error) : std::runtime_error(std::strerror(error)) {}
};

int UsageError(const std::string& message) {
  lintaro::cli::WriteMessage(stderr, "lintaro-convert: " + message + "\n" + Usage());
  return kExitFailed;
}

bool ParseSize(const char* text, std::size_t& size) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || value > std::numeric_limits<std::size_t>::max()) return false;
  size = static_cast<std::size_t>(value);
  return true;
}

// The option getopt refused, as the user typed it: a short option is named
// by its letter, since its argument may hold several; a long one by its
// argument.
std::string RefusedOption(char** argv) {
  if (optopt > 0 && optopt < 256) return std::string("-") + static_cast<char>(optopt);
  return argv[optind - 1];
}

// Prints the text of --help or --version. Returns the exit status.
int Print(const std::string& text) {
  if (!lintaro::cli::WriteMessage(stdout, text)) {
    Report(messages::CannotWriteOutput(std::strerror(errno)));
    return kExitFailed;
  }
  return kExitCompleted;
}

// The choice of --columns (or the column of --line-id), its names turned
// into the code page 932 of the heading cells they are looked up in. Returns
// -1 when it is good, or the exit status otherwise.
template <class Choice, class Parse>
int ParseColumns(const char* given, std::string_view option, Parse&& parse, Choice& choice) {
  std::string_view text = given;
  std::string cp932;
  try {
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      cp932 = lintaro::Utf8LineConverter().ToCp932(text);
      text = cp932;
    }
    choice = parse(text);
  } catch (const lintaro::ColumnChoiceError& error) {
    return UsageError(messages::ColumnsRefused(option, error.what()));
  } catch (const lintaro::EncodingError& error) {
    Report(messages::ColumnNamesUnreadable(option, error.what()));
    return kExitFailed;
  }
  return -1;
}

// The comma list of --break-at.
bool ParseBreaks(std::string_view text, lintaro::Breaks& breaks, std::string& unknown) {
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view entry = text.substr(start, comma - start);
    if (entry == "multisegment") {
      breaks.multisegment = true;
    } else if (entry == "nan") {
      breaks.nan = true;
    } else {
      unknown = entry;
      return false;
    }
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

// A positive, finite number, as C writes it.
bool ParseMarkSize(std::string_view text, double& size) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(size) && size > 0;
}

// Refuses what the drawing and the breaks have no place for with the reader
// the flags name (DrawingTaken, BreaksTaken; with --format=auto the file
// decides, and what it leaves is noted after the conversion). Returns -1
// when they are good, or the exit status otherwise.
int CheckDrawing(const ReadingFlags& flags, lintaro::Reader reader) {
  using Format = ReadingFlags::Format;
  if (flags.mark_size && flags.drawing != lintaro::Drawing::kMarks) return UsageError(messages::MarkSizeWithoutMarks());
  if (flags.format == Format::kAuto) return -1;
  if (lintaro::DrawingTaken(reader, flags.drawing) != flags.drawing) {
    return UsageError(messages::DrawingWithSima(flags.drawing));
  }
  const lintaro::Breaks taken = lintaro::BreaksTaken(reader, flags.breaks);
  if (flags.breaks.multisegment && !taken.multisegment) {
    return UsageError(reader == lintaro::Reader::kSima ? messages::BreakWithSima("multisegment")
                                                       : messages::MultisegmentWithColumns());
  }
  if (flags.breaks.nan && !taken.nan) return UsageError(messages::BreakWithSima("nan"));
  return -1;
}

// Builds the reading of the flags, refusing a flag that has no place in it:
// the axes without SIMA, the separator and the decimal mark without columns, the columns with
// SIMA, and a skip or a projection the reader they name cannot take
// (SkipsTaken: the first column by columns, either as SIMA; ProjectionTaken:
// none as SIMA; with --format=auto the file decides, and what it leaves is
// noted after the conversion). Returns -1 when they are good, or the exit
// status otherwise.
int BuildReading(const ReadingFlags& flags, lintaro::Reading& reading) {
  using Format = ReadingFlags::Format;
  if (flags.sima_axes && flags.format == Format::kCoordinates) return UsageError(messages::SimaAxesWithoutSima());
  const lintaro::SimaAxes axes = flags.sima_axes.value_or(lintaro::SimaAxes::kYX);
  if (flags.format == Format::kSima) {
    const lintaro::LineSkips taken = lintaro::SkipsTaken(lintaro::Reader::kSima, flags.skips);
    if (taken != flags.skips) return UsageError(messages::SkipWithSima(flags.skips.first_line));
    if (lintaro::ProjectionTaken(lintaro::Reader::kSima, flags.projection) != flags.projection) {
      return UsageError(messages::ProjectionWithSima());
    }
  }
  reading.drawing = flags.drawing;
  reading.mark_size = flags.mark_size;
  reading.breaks = flags.breaks;
  reading.projection = flags.projection;
  if (flags.columns == nullptr) {
    if (flags.separator) return UsageError(messages::SeparatorWithoutColumns());
    if (flags.decimal) return UsageError(messages::InputDecimalWithoutColumns());
    if (flags.line_id != nullptr) return UsageError(messages::LineIdWithoutColumns());
    const lintaro::Reader reader = flags.format == Format::kSima ? lintaro::Reader::kSima : lintaro::Reader::kLines;
    if (const int status = CheckDrawing(flags, reader); status >= 0) return status;
    switch (flags.format) {
      case Format::kCoordinates:
        reading.layout = lintaro::ByLines{};
        break;
      case Format::kSima:
        reading.layout = lintaro::AsSima{axes};
        break;
      case Format::kAuto:
        reading.layout = lintaro::Detected{axes};
        break;
    }
    reading.skips = flags.skips;
    return -1;
  }
  if (flags.format != Format::kCoordinates) return UsageError(messages::ColumnsWithFormat());
  if (lintaro::SkipsTaken(lintaro::Reader::kColumns, flags.skips) != flags.skips) {
    return UsageError(messages::SkipWithColumns());
  }
  if (const int status = CheckDrawing(flags, lintaro::Reader::kColumns); status >= 0) return status;
  lintaro::ByColumns columns;
  columns.separator = flags.separator;
  columns.decimal = flags.decimal.value_or(lintaro::DecimalMark::kPoint);
  if (const int status = ParseColumns(flags.columns, "--columns", lintaro::ParseColumnChoice, columns.choice);
      status >= 0) {
    return status;
  }
  if (flags.line_id != nullptr) {
    lintaro::ColumnRef line_id;
    if (const int status = ParseColumns(flags.line_id, "--line-id", lintaro::ParseColumnRef, line_id); status >= 0) {
      return status;
    }
    columns.line_id = std::move(line_id);
  }
  reading.layout = std::move(columns);
  reading.skips = flags.skips;
  return -1;
}

// Returns -1 when the arguments are good, or the exit status otherwise.
int ParseArguments(int argc, char** argv, Arguments& arguments) {
  enum {
    kMode = 256,
    kSkipLine,
    kSkipColumn,
    kColumns,
    kCellSeparator,
    kInputDecimal,
    kInputEncoding,
    kFormat,
    kSimaAxes,
    kDraw,
    kMarkSize,
    kBreakAt,
    kLineId,
    kProject,
    kSeparator,
    kEncoding,
    kMaxOutput,
    kMaxLine,
    kReport,
    kSvg,
    kHelp,
    kVersion
  };
  static const option kOptions[] = {
      {"mode", required_argument, nullptr, kMode},
      {"skip-first-line", no_argument, nullptr, kSkipLine},
      {"skip-first-column", no_argument, nullptr, kSkipColumn},
      {"columns", required_argument, nullptr, kColumns},
      {"separator", required_argument, nullptr, kCellSeparator},
      {"input-decimal", required_argument, nullptr, kInputDecimal},
      {"input-encoding", required_argument, nullptr, kInputEncoding},
      {"format", required_argument, nullptr, kFormat},
      {"sima-axes", required_argument, nullptr, kSimaAxes},
      {"draw", required_argument, nullptr, kDraw},
      {"mark-size", required_argument, nullptr, kMarkSize},
      {"break-at", required_argument, nullptr, kBreakAt},
      {"line-id", required_argument, nullptr, kLineId},
      {"project", required_argument, nullptr, kProject},
      {"decimal-separator", required_argument, nullptr, kSeparator},
      {"encoding", required_argument, nullptr, kEncoding},
      {"max-output-bytes", required_argument, nullptr, kMaxOutput},
      {"max-line-bytes", required_argument, nullptr, kMaxLine},
      {"report", no_argument, nullptr, kReport},
      {"svg", required_argument, nullptr, kSvg},
      {"help", no_argument, nullptr, kHelp},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  arguments.options.decimal_separator = lintaro::DecimalSeparatorFromEnvironment();
  opterr = 0;
  for (int choice; (choice = getopt_long(argc, argv, "o:V", kOptions, nullptr)) != -1;) {
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (choice) {
      case kMode:
        if (value != "vextal" && value != "vextal3d") return UsageError(messages::UnknownValue("mode", value));
        arguments.options.mode = value == "vextal" ? lintaro::DrawingMode::kVextal : lintaro::DrawingMode::kVextal3D;
        break;
      case kSkipLine:
        arguments.reading.skips.first_line = true;
        break;
      case kSkipColumn:
        arguments.reading.skips.first_column = true;
        break;
      case kColumns:
        arguments.reading.columns = optarg;
        break;
      case kCellSeparator:
        if (value == "comma") {
          arguments.reading.separator = lintaro::CellSeparator::kComma;
        } else if (value == "tab") {
          arguments.reading.separator = lintaro::CellSeparator::kTab;
        } else if (value == "blank") {
          arguments.reading.separator = lintaro::CellSeparator::kBlank;
        } else if (value == "semicolon") {
          arguments.reading.separator = lintaro::CellSeparator::kSemicolon;
        } else {
          return UsageError(messages::UnknownValue("separator", value));
        }
        break;
      case kInputDecimal:
        if (value != "point" && value != "comma") return UsageError(messages::UnknownValue("input decimal", value));
        arguments.reading.decimal = value == "comma" ? lintaro::DecimalMark::kComma : lintaro::DecimalMark::kPoint;
        break;
      case kInputEncoding:
        if (value == "cp932") {
          arguments.options.input_encoding = lintaro::InputEncoding::kCp932;
        } else if (value == "utf-8") {
          arguments.options.input_encoding = lintaro::InputEncoding::kUtf8;
        } else if (value == "auto") {
          arguments.options.input_encoding = lintaro::InputEncoding::kAuto;
        } else {
          return UsageError(messages::UnknownValue("input encoding", value));
        }
        break;
      case kFormat:
        if (value == "coordinates") {
          arguments.reading.format = ReadingFlags::Format::kCoordinates;
        } else if (value == "sima") {
          arguments.reading.format = ReadingFlags::Format::kSima;
        } else if (value == "auto") {
          arguments.reading.format = ReadingFlags::Format::kAuto;
        } else {
          return UsageError(messages::UnknownValue("format", value));
        }
        break;
      case kSimaAxes:
        if (value != "yx" && value != "xy") return UsageError(messages::UnknownValue("SIMA axes", value));
        arguments.reading.sima_axes = value == "yx" ? lintaro::SimaAxes::kYX : lintaro::SimaAxes::kXY;
        break;
      case kDraw:
        if (value == "lines") {
          arguments.reading.drawing = lintaro::Drawing::kLines;
        } else if (value == "marks") {
          arguments.reading.drawing = lintaro::Drawing::kMarks;
        } else if (value == "closed") {
          arguments.reading.drawing = lintaro::Drawing::kClosed;
        } else {
          return UsageError(messages::UnknownValue("drawing", value));
        }
        break;
      case kMarkSize: {
        double size = 0;
        if (!ParseMarkSize(value, size)) return UsageError(messages::MarkSizeRefused());
        arguments.reading.mark_size = size;
        break;
      }
      case kBreakAt: {
        std::string unknown;
        if (!ParseBreaks(value, arguments.reading.breaks, unknown)) {
          return UsageError(messages::UnknownValue("break", unknown));
        }
        break;
      }
      case kLineId:
        arguments.reading.line_id = optarg;
        break;
      case kProject:
        try {
          arguments.reading.projection = lintaro::ParseProjection(value);
        } catch (const lintaro::ProjectionError& error) {
          return UsageError(messages::ProjectionRefused(value, error.what()));
        }
        break;
      case kSeparator:
        if (!lintaro::IsAllowedDecimalSeparator(value)) {
          return UsageError(messages::DecimalSeparatorRefused(lintaro::kAllowedDecimalSeparators));
        }
        arguments.options.decimal_separator = value[0];
        break;
      case kEncoding:
        if (value != "cp932" && value != "utf-8") return UsageError(messages::UnknownValue("encoding", value));
        arguments.encoding = value == "utf-8" ? Encoding::kUtf8 : Encoding::kCp932;
        break;
      case kMaxOutput:
        if (!ParseSize(optarg, arguments.capacity)) return UsageError(messages::NoWholeNumber("--max-output-bytes"));
        if (arguments.capacity == 0) arguments.capacity = lintaro::OutputArea::kUnbounded;
        break;
      case kMaxLine:
        if (!ParseSize(optarg, arguments.options.max_line_bytes)) {
          return UsageError(messages::NoWholeNumber("--max-line-bytes"));
        }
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
        return Print(Usage());
      case 'V':
      case kVersion:
        return Print("lintaro-convert " LINTARO_VERSION "\n");
      default:
        return UsageError(messages::UnknownOption(RefusedOption(argv)));
    }
  }
  if (optind != argc - 1) {
    return UsageError(optind == argc ? messages::NoInputFile() : messages::MoreThanOneInputFile());
  }
  arguments.input_path = argv[optind];
  return BuildReading(arguments.reading, arguments.options.reading);
}

// The input file, or why it could not be opened. It is opened before the
// outputs, so that they can be told apart from it before anything is
// written.
struct Input {
  explicit Input(const char* path) : path(path), name(Printable(path)) {
    try {
      file.emplace(path);
    } catch (const lintaro::FileError& error) {
      open_error = error;
    }
  }

  std::optional<lintaro::InputFile> file;
  std::optional<lintaro::FileError> open_error;
  std::string path;
  std::string name;  // as it may be shown
};

// Whether `output` would land in the regular file the input is: the one it
// was opened as, or, when it could not be opened, the one its path names.
// On Windows the input cannot be opened while the shell holds it open for
// appending (in.csv >> in.csv), and it is found by its path then.
bool IsTheInput(const Input& input, const lintaro::OutputFile& output) {
  std::optional<lintaro::FileIdentity> input_identity;
  if (input.file) {
    if (input.file->StatusAtOpen().regular) input_identity = input.file->StatusAtOpen().identity;
  } else {
    input_identity = lintaro::RegularFileIdentity(input.path);
  }
  if (!input_identity) return false;
  const std::optional<lintaro::FileIdentity> identity = output.ExistingRegularFile();
  return identity && *identity == *input_identity;
}

// The files the run writes: the code, and the picture when asked for.
struct Outputs {
  std::optional<lintaro::OutputFile> code;
  std::string code_name;
  std::optional<lintaro::OutputFile> svg;
  std::string svg_name;
};

// Opens the code's output and the picture's, refusing an output that is the
// input. An input that cannot be opened stops the run here when the code
// goes to a file; on standard output the conversion still writes the header
// lines, which the output area holds after a failed open. Returns false,
// after the message, on failure; an opened code output is then discarded.
bool OpenOutputs(const Arguments& arguments, const Input& input, Outputs& outputs) {
  if (arguments.output_path != nullptr) {
    outputs.code.emplace(arguments.output_path);
    outputs.code_name = Printable(arguments.output_path);
  } else {
    outputs.code.emplace();
    outputs.code_name = messages::kStandardOutputName;
  }
  if (IsTheInput(input, *outputs.code)) {
    Report(messages::OutputIsInput(outputs.code_name, input.name));
    return false;
  }
  if (input.open_error && arguments.output_path != nullptr) {
    Report(messages::CannotOpen(input.name, lintaro::SystemErrorText(input.open_error->system_error())));
    return false;
  }
  try {
    outputs.code->Open();
  } catch (const lintaro::OutputFileError& error) {
    Report(messages::CannotWrite(outputs.code_name, error.what()));
    return false;
  }
  if (arguments.svg_path == nullptr) return true;
  outputs.svg.emplace(arguments.svg_path);
  outputs.svg_name = Printable(arguments.svg_path);
  if (IsTheInput(input, *outputs.svg)) {
    Report(messages::OutputIsInput(outputs.svg_name, input.name));
    outputs.code->Discard();
    return false;
  }
  try {
    outputs.svg->Open();
  } catch (const lintaro::OutputFileError& error) {
    Report(messages::CannotWrite(outputs.svg_name, error.what()));
    outputs.code->Discard();
    return false;
  }
  return true;
}

// Converts the input into `code`, in the chosen encoding, and tells of an
// early stop, the report when asked for, the warning, and a failure.
// Returns the exit status; `refused` tells that the columns named were not
// found, which writes nothing at all. `projection` becomes the words of the
// projection the points were drawn in, for the picture.
int ConvertInto(const Arguments& arguments, Input& input, lintaro::OutputFile& code, bool& refused,
                std::string& projection) {
  auto sink = [&](std::string_view text) {
    std::string converted;
    if (arguments.encoding == Encoding::kUtf8) {
      converted = lintaro::Cp932ToUtf8(text);
      text = converted;
    }
    if (!lintaro::cli::WriteText(code.stream(), text, arguments.encoding)) throw WriteFailed(errno);
  };
  lintaro::OutputArea output(arguments.capacity, sink);

  int status = kExitCompleted;
  try {
    try {
      const lintaro::ConversionResult result = input.file
                                                   ? lintaro::Convert(*input.file, arguments.options, output)
                                                   : lintaro::Convert(*input.open_error, arguments.options, output);
      projection = lintaro::ProjectionReportText(result.report.projection.asked, result.report.projection.settled);
      if (!result.Completed()) {
        Report(messages::StopLine(result));
        status = kExitStopped;
      }
      if (arguments.report) Report(messages::ReportLine(result.report));
      if (const std::string note = messages::NotAppliedNote(result.report); !note.empty()) Report(note);
      const lintaro::Advice advice = lintaro::AdviceOf(result);
      if (const std::string warning = messages::WarningLine(result, advice); !warning.empty()) Report(warning);
      if (const std::string note = messages::NoteLine(result, advice.warnings); !note.empty()) Report(note);
      if (const std::string note = messages::DegreesNoteLine(result, advice.warnings); !note.empty()) Report(note);
    } catch (const lintaro::HeadingNameError& error) {
      code.Discard();
      Report(messages::HeadingNameMessage(error, arguments.options.input_encoding));
      refused = true;
      return kExitFailed;
    } catch (const lintaro::InOutError& error) {
      Report(messages::CannotOpen(input.name, lintaro::SystemErrorText(error.system_error())));
      status = kExitFailed;
    }
    output.Flush();
    code.Commit();
  } catch (const lintaro::EncodingError& error) {
    code.Discard();
    Report(messages::CannotReencode(error.what()));
    status = kExitFailed;
  } catch (const WriteFailed& error) {
    code.Discard();
    Report(messages::CannotWriteOutput(error.what()));
    status = kExitFailed;
  } catch (const lintaro::OutputFileError& error) {
    Report(messages::CannotWriteOutput(error.what()));
    status = kExitFailed;
  }
  return status;
}

// Writes the plan view of `segments` to `svg`, with `caption` after its
// title, puts it in place and tells how many segments could not be drawn.
// Returns false, after the message, when the picture cannot be written.
bool DrawPicture(const std::vector<lintaro::Segment>& segments, std::string_view caption, lintaro::OutputFile& svg,
                 const std::string& svg_name) {
  try {
    lintaro::WriteSvgDrawing(
        segments,
        [&](std::string_view text) {
          if (std::fwrite(text.data(), 1, text.size(), svg.stream()) != text.size()) throw WriteFailed(errno);
        },
        caption);
    svg.Commit();
  } catch (const WriteFailed& error) {
    svg.Discard();
    Report(messages::CannotWrite(svg_name, error.what()));
    return false;
  } catch (const lintaro::OutputFileError& error) {
    Report(messages::CannotWrite(svg_name, error.what()));
    return false;
  }
  std::size_t not_drawn = 0;
  for (const lintaro::Segment& segment : segments) not_drawn += !lintaro::Drawable(segment);
  if (not_drawn != 0) {
    Report(messages::SegmentsNotDrawn(not_drawn, svg_name));
  }
  return true;
}

int Run(int argc, char** argv) {
  lintaro::OpenStandardDescriptors();
  lintaro::RemoveTemporariesOnInterrupt();
  Arguments arguments;
  if (const int status = ParseArguments(argc, argv, arguments); status >= 0) return status;
  Input input(arguments.input_path);
  Outputs outputs;
  if (!OpenOutputs(arguments, input, outputs)) return kExitFailed;
  lintaro::SegmentList segments;
  if (outputs.svg) arguments.options.observer = &segments;
  bool refused = false;
  std::string projection;
  const int status = ConvertInto(arguments, input, *outputs.code, refused, projection);
  if (refused) {
    if (outputs.svg) outputs.svg->Discard();
    return status;
  }
  // Drawn also after an early stop or a failed open: the picture shows what
  // the code holds.
  if (outputs.svg && !DrawPicture(segments.Segments(), projection, *outputs.svg, outputs.svg_name)) return kExitFailed;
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
