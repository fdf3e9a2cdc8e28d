#include "reading.h"

namespace lintaro {
namespace {

Reader ReaderOf(const Layout& layout, bool looks_like_sima) {
  if (std::holds_alternative<ByColumns>(layout)) return Reader::kColumns;
  if (std::holds_alternative<AsSima>(layout)) return Reader::kSima;
  if (std::holds_alternative<Detected>(layout) && looks_like_sima) return Reader::kSima;
  return Reader::kLines;
}

}  // namespace

LineSkips SkipsTaken(Reader reader, const LineSkips& asked) {
  switch (reader) {
    case Reader::kLines:
      return asked;
    case Reader::kColumns:
      return {asked.first_line, false};
    case Reader::kSima:
      break;
  }
  return {};
}

Settlement Settle(const Reading& reading, InputEncoding encoding, std::string_view first_bytes) {
  Settlement settlement;
  const bool looks_like_sima = LooksLikeSima(first_bytes);
  settlement.reader = ReaderOf(reading.layout, looks_like_sima);
  settlement.skips = SkipsTaken(settlement.reader, reading.skips);
  SettledReading& settled = settlement.settled;
  settled.input = ReadingOf(encoding, first_bytes);
  settled.reader_detected = std::holds_alternative<Detected>(reading.layout);
  settled.looks_like_sima = settlement.reader != Reader::kSima && looks_like_sima;
  settled.not_applied = {reading.skips.first_line && !settlement.skips.first_line,
                         reading.skips.first_column && !settlement.skips.first_column};
  return settlement;
}

}  // namespace lintaro
