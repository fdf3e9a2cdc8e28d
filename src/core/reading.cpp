/*
 * Settles how a file is read: ReaderOf picks the reader from the layout and the first bytes, then
 * each *Taken function keeps only the parts of the asked reading that this reader has a place for.
 * Settle records whatever was asked but dropped in SettledReading, so the report can name it. The
 * *Taken functions must get the reader Settle chose, since kSima drops skips, breaks and
 * projection and forces kLines drawing. AutomaticMarkSize separately rounds a mark width from the
 * points' box.
 */
#include "reading.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lintaro {
namespace {

// An explicit layout wins; Detected follows the first-record test, and ByLines, like Detected
// without SIMA, falls to the lines.
Reader ReaderOf(const Layout& layout, bool looks_like_sima) {
  if (std::holds_alternative<ByColumns>(layout)) return Reader::kColumns;
  if (std::holds_alternative<AsSima>(layout)) return Reader::kSima;
  if (std::holds_alternative<Detected>(layout) && looks_like_sima) return Reader::kSima;
  return Reader::kLines;
}

// The double nearest the decimal digit × 10^exponent; 0 where it lies below
// the doubles.
double PowerOfTenTimes(int digit, int exponent) {
  // Going through text lets from_chars round the exact decimal once; on result_out_of_range or any
  // other error the value is 0.
  const std::string text = std::to_string(digit) + "e" + std::to_string(exponent);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

LineSkips SkipsTaken(Reader reader, const LineSkips& asked) {
  switch (reader) {
    case Reader::kLines:
      return asked;
    case Reader::kColumns:
      return {asked.first_line, false};
    case Reader::kSima:
      // kSima, and any value outside the enum, falls through to the all-false defaults.
      break;
  }
  return {};
}

Breaks BreaksTaken(Reader reader, const Breaks& asked) {
  switch (reader) {
    case Reader::kLines:
      return asked;
    case Reader::kColumns:
      return {false, asked.nan};
    case Reader::kSima:
      break;
  }
  return {};
}

Drawing DrawingTaken(Reader reader, Drawing asked) { return reader == Reader::kSima ? Drawing::kLines : asked; }

Projection ProjectionTaken(Reader reader, const Projection& asked) {
  return reader == Reader::kSima ? Projection{} : asked;
}

double AutomaticMarkSize(double larger_side) {
  const double hundredth = larger_side / 100;
  // The negated comparison also catches NaN; zero, negative and infinite sides all give 1.
  if (!(hundredth > 0) || !std::isfinite(hundredth)) return 1;
  // log10 may land on either side of a power of ten: the candidates start
  // a power above it, and the first not above the hundredth is taken.
  const int exponent = static_cast<int>(std::floor(std::log10(hundredth)));
  // 0.31 gives hundredth 0.0031, exponent -3; power -2 offers 0.05, 0.02, 0.01, all too large,
  // then power -3 offers 0.005 (too large) and takes 0.002.
  for (int power = exponent + 1; power >= exponent - 1; --power) {
    for (const int digit : {5, 2, 1}) {
      const double candidate = PowerOfTenTimes(digit, power);
      if (candidate > 0 && candidate <= hundredth) return candidate;
    }
  }
  // Reached only when no candidate fits, such as when they underflow to 0.
  return hundredth;
}

Settlement Settle(const Reading& reading, InputEncoding encoding, std::string_view first_bytes) {
  Settlement settlement;
  const bool looks_like_sima = LooksLikeSima(first_bytes);
  settlement.reader = ReaderOf(reading.layout, looks_like_sima);
  settlement.skips = SkipsTaken(settlement.reader, reading.skips);
  settlement.drawing = DrawingTaken(settlement.reader, reading.drawing);
  settlement.breaks = BreaksTaken(settlement.reader, reading.breaks);
  settlement.projection = ProjectionTaken(settlement.reader, reading.projection);
  SettledReading& settled = settlement.settled;
  settled.input = ReadingOf(encoding, first_bytes);
  settled.reader_detected = std::holds_alternative<Detected>(reading.layout);
  // Flagged only when the SIMA reader did not run, so the report can warn of a likely wrong
  // layout.
  settled.looks_like_sima = settlement.reader != Reader::kSima && looks_like_sima;
  settled.not_applied = {reading.skips.first_line && !settlement.skips.first_line,
                         reading.skips.first_column && !settlement.skips.first_column};
  if (settlement.drawing != reading.drawing) settled.drawing_not_applied = reading.drawing;
  settled.breaks_not_applied = {reading.breaks.multisegment && !settlement.breaks.multisegment,
                                reading.breaks.nan && !settlement.breaks.nan};
  // A projection asked as none is never reported, since kSima's taken projection is none too.
  if (settlement.projection != reading.projection) settled.projection_not_applied = reading.projection;
  return settlement;
}

}  // namespace lintaro
