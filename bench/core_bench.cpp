// Per-number costs of reading and writing numbers, beside the C library, and
// the whole conversion of the files bench/run.sh generates (a SIMA file of
// lots among them), beside reading the lines of the same file alone through
// the same line reader; then the same files read by columns and as UTF-8.
//
// Before anything is timed, every sample's result is checked against the
// reference rules (reference/rules.h, and reference/sima.h for the SIMA
// file): a benchmark of a wrong fast path reports an error instead of a
// figure.
//
// The conversion benchmarks read their inputs from the folder named by
// LINTARO_BENCH_DIR (bench/run.sh sets it) and are skipped without it.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/conversion.h"
#include "core/input_encoding.h"
#include "core/line_reader.h"
#include "core/number_text.h"
#include "core/parse_number.h"
#include "core/record_reader.h"
#include "core/text_functions.h"
#include "reference/records.h"
#include "reference/rules.h"
#include "reference/sima.h"

namespace {

std::vector<double> SampleDoubles() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-100000, 100000);
  std::vector<double> values(4096);
  for (auto& value : values) value = coordinate(random);
  // Coordinates as files hold them: a few decimals.
  for (std::size_t i = 0; i < values.size(); i += 2) values[i] = std::round(values[i] * 1000) / 1000;
  return values;
}

std::vector<std::string> SampleTexts() {
  std::vector<std::string> texts;
  for (double value : SampleDoubles()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    texts.emplace_back(text);
  }
  return texts;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

void BM_ParseNumber(benchmark::State& state) {
  const auto texts = SampleTexts();
  for (const auto& text : texts) {
    if (!SameBits(lintaro::ParseNumber(text), lintaro::reference::ParseNumber(text))) {
      return state.SkipWithError(("ParseNumber differs from the reference on " + text).c_str());
    }
  }
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(lintaro::ParseNumber(text));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
  const auto texts = SampleTexts();
  for (auto _ : state) {
    for (const auto& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_Strtod);

void BM_NumberText(benchmark::State& state) {
  const auto values = SampleDoubles();
  for (double value : values) {
    if (lintaro::NumberText(value, '.') != lintaro::reference::NumberText(value, '.')) {
      return state.SkipWithError("the number text differs from the reference");
    }
  }
  std::string text;
  for (auto _ : state) {
    for (double value : values) {
      text.clear();
      lintaro::AppendNumberText(text, value, '.');
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_NumberText);

void BM_Snprintf15g(benchmark::State& state) {
  const auto values = SampleDoubles();
  char text[32];
  for (auto _ : state) {
    for (double value : values) {
      std::snprintf(text, sizeof text, "%.15g", value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_Snprintf15g);

struct InputKind {
  const char* file;
  lintaro::ConversionOptions options;
};

const InputKind kKinds[] = {
    {"points_2d.csv", {.mode = lintaro::DrawingMode::kVextal}},
    {"points_3d.csv", {.mode = lintaro::DrawingMode::kVextal3D}},
    {"labelled.csv", {.mode = lintaro::DrawingMode::kVextal3D, .reading = {.skips = {true, true}}}},
    {"segments.csv", {.mode = lintaro::DrawingMode::kVextal}},
    {"lots.sim", {.mode = lintaro::DrawingMode::kVextal3D, .reading = {.layout = lintaro::AsSima{}}}},
};

std::string InputPath(const InputKind& kind) {
  const char* folder = std::getenv("LINTARO_BENCH_DIR");
  return folder != nullptr ? std::string(folder) + "/" + kind.file : std::string();
}

void Measure(benchmark::State& state, const std::string& path, std::uint64_t lines) {
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

std::uint64_t CountLines(const std::string& path) {
  lintaro::InputFile file(path);
  lintaro::LineReader reader(file);
  std::uint64_t lines = 0;
  for (; !reader.AtEnd(); reader.ReadLine()) ++lines;
  return lines;
}

// Whether the blank test, the number-character filter, the number reading
// and the number text give on every line and field of the file what the
// reference rules give.
bool AgreesWithReference(const std::string& path) {
  lintaro::InputFile file(path);
  lintaro::LineReader reader(file);
  lintaro::FieldArray fields;
  std::string scratch;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine();
    if (lintaro::IsBlankLine(line) != lintaro::RemoveBlanks(line).empty()) return false;
    const std::ptrdiff_t count = lintaro::SplitFields(line, fields);
    for (std::ptrdiff_t i = 0; i < count && i < static_cast<std::ptrdiff_t>(fields.size()); ++i) {
      const std::string number_chars = lintaro::reference::FilterNumberChars(fields[i]);
      if (lintaro::FilterNumberChars(fields[i], scratch) != number_chars) return false;
      const double value = lintaro::ParseNumber(number_chars);
      if (!SameBits(value, lintaro::reference::ParseNumber(number_chars))) return false;
      if (lintaro::NumberText(value, '.') != lintaro::reference::NumberText(value, '.')) return false;
    }
  }
  return true;
}

// Whether the SIMA reading converts the file as the model of its rules
// (reference/sima.h) does, byte for byte.
bool SimaAgreesWithReference(const std::string& path, const lintaro::ConversionOptions& options) {
  std::ifstream in(path, std::ios::binary);
  const std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  lintaro::OutputArea output(lintaro::OutputArea::kUnbounded);
  const lintaro::ConversionResult result = lintaro::Convert(path, options, output);
  const lintaro::reference::SimaConversion expected =
      lintaro::reference::ConvertSima(contents, {.mode = options.mode, .capacity = lintaro::OutputArea::kUnbounded});
  return lintaro::reference::SimaDifference(result, output.Text(), expected).empty();
}

void BM_Convert(benchmark::State& state, const InputKind& kind) {
  const std::string path = InputPath(kind);
  if (path.empty() || !std::filesystem::exists(path)) return state.SkipWithError("no LINTARO_BENCH_DIR inputs");
  const bool sima = std::holds_alternative<lintaro::AsSima>(kind.options.reading.layout);
  if (sima ? !SimaAgreesWithReference(path, kind.options) : !AgreesWithReference(path)) {
    return state.SkipWithError("a fast path differs from the reference");
  }
  std::size_t written = 0;
  lintaro::OutputArea output(lintaro::OutputArea::kUnbounded, [&](std::string_view text) { written += text.size(); });
  const std::uint64_t lines = CountLines(path);
  for (auto _ : state) {
    const auto result = lintaro::Convert(path, kind.options, output);
    output.Flush();
    if (!result.Completed()) return state.SkipWithError("conversion stopped");
  }
  benchmark::DoNotOptimize(written);
  Measure(state, path, lines);
}

void BM_ReadLines(benchmark::State& state, const InputKind& kind) {
  const std::string path = InputPath(kind);
  if (path.empty() || !std::filesystem::exists(path)) return state.SkipWithError("no LINTARO_BENCH_DIR inputs");
  std::uint64_t lines = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    lintaro::InputFile file(path);
    lintaro::LineReader reader(file);
    lines = 0;
    for (; !reader.AtEnd(); ++lines) bytes += reader.ReadLine().size();
  }
  benchmark::DoNotOptimize(bytes);
  Measure(state, path, lines);
}

// The readings besides the default one, on the same files: by columns, and
// UTF-8. Each is timed beside the default reading of its file; the goal is
// at most 1.5 times its time.
// The options of a reading by the columns `columns`.
lintaro::ConversionOptions ByColumns(lintaro::DrawingMode mode, const char* columns) {
  lintaro::ConversionOptions options;
  options.mode = mode;
  options.reading.layout = lintaro::ByColumns{lintaro::ParseColumnChoice(columns)};
  return options;
}

const InputKind kOtherReadings[] = {
    {"points_2d.csv", ByColumns(lintaro::DrawingMode::kVextal, "1,2")},
    {"points_3d.csv", ByColumns(lintaro::DrawingMode::kVextal3D, "1,2,3")},
    {"labelled.csv", ByColumns(lintaro::DrawingMode::kVextal3D, "X,Y,Z")},
    {"points_2d.csv", {.mode = lintaro::DrawingMode::kVextal, .input_encoding = lintaro::InputEncoding::kUtf8}},
};

std::string ReadingName(const InputKind& kind) {
  const auto* columns = std::get_if<lintaro::ByColumns>(&kind.options.reading.layout);
  if (columns == nullptr) return "utf-8";
  std::string name = "columns=";
  const auto text = [](const lintaro::ColumnRef& ref) {
    if (const auto* number = std::get_if<std::size_t>(&ref)) return std::to_string(*number + 1);
    return std::get<std::string>(ref);
  };
  name += text(columns->choice.x);
  name += ',';
  name += text(columns->choice.y);
  if (columns->choice.z) {
    name += ',';
    name += text(*columns->choice.z);
  }
  return name;
}

// Whether the records of the file, as the reading by columns cuts them at
// commas, are those of the plain cut (reference/records.h), and its lines,
// read as UTF-8, those of the file.
bool ReadingAgreesWithReference(const std::string& path) {
  std::vector<std::string> lines;
  {
    lintaro::InputFile file(path);
    lintaro::LineReader reader(file);
    lintaro::Utf8Lines utf8;
    while (!reader.AtEnd()) {
      const std::string_view line = reader.ReadLine();
      lines.emplace_back(line);
      if (utf8.ToCp932(line) != line) return false;
    }
  }
  const auto expected = lintaro::reference::SplitRecords(lines, lintaro::CellSeparator::kComma, 0);
  lintaro::InputFile file(path);
  lintaro::LineReader reader(file);
  lintaro::RecordReader records(reader, nullptr, lintaro::CellSeparator::kComma, 0);
  for (const lintaro::reference::Record& record : expected) {
    const lintaro::RecordReader::Step step = records.Next();
    if (record.blank != (step == lintaro::RecordReader::Step::kBlankLine) || records.Line() != record.first_line) {
      return false;
    }
    if (!record.blank && records.Cells().Strings() != record.cells) return false;
  }
  return records.Next() == lintaro::RecordReader::Step::kEnd;
}

void BM_ConvertOtherReading(benchmark::State& state, const InputKind& kind) {
  const std::string path = InputPath(kind);
  if (path.empty() || !std::filesystem::exists(path)) return state.SkipWithError("no LINTARO_BENCH_DIR inputs");
  if (!ReadingAgreesWithReference(path)) return state.SkipWithError("the records differ from the reference");
  BM_Convert(state, kind);
}

const bool kRegistered = [] {
  for (const auto& kind : kKinds) {
    benchmark::RegisterBenchmark((std::string("BM_Convert/") + kind.file).c_str(), BM_Convert, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("BM_ReadLines/") + kind.file).c_str(), BM_ReadLines, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (const auto& kind : kOtherReadings) {
    benchmark::RegisterBenchmark((std::string("BM_Convert/") + kind.file + "/" + ReadingName(kind)).c_str(),
                                 BM_ConvertOtherReading, kind)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
