// The advice after a conversion in one line, for tables of cases: what was
// found, then the reading suggested and what else to try.
//   "digitless_coordinates segments_under_point_heading | try: columns X,Y,Z"
//   "nothing_drawn cannot_be_drawn"
//   "digitless_coordinates | not clean: columns 1,2 | try skip_first_column columns"
#pragma once

#include <string>
#include <variant>

#include "core/suggestion.h"

namespace lintaro::testing_support {

inline std::string ColumnText(const ColumnRef& column) {
  if (const auto* number = std::get_if<std::size_t>(&column)) return std::to_string(*number + 1);
  return std::get<std::string>(column);
}

// "columns X,Y,Z", "columns 1,2 blank", "columns Longitude,Latitude semicolon comma", "sima", then " auto"
// for a file read as UTF-8 when it looks like it.
inline std::string ReadingText(const SuggestedReading& reading) {
  std::string text;
  if (const auto* columns = std::get_if<ByColumns>(&reading.reading.layout)) {
    text = "columns " + ColumnText(columns->choice.x) + "," + ColumnText(columns->choice.y);
    if (columns->choice.z) text += "," + ColumnText(*columns->choice.z);
    if (columns->separator) {
      constexpr const char* kNames[] = {" comma", " tab", " blank", " semicolon"};
      text += kNames[static_cast<int>(*columns->separator)];
    }
    if (columns->decimal == DecimalMark::kComma) text += " decimal-comma";
  } else {
    text = "sima";
  }
  if (reading.input_encoding == InputEncoding::kAuto) text += " auto";
  return text;
}

inline std::string AdviceText(const Advice& advice) {
  std::string found;
  for (const WarningName& entry : kWarningNames) {
    if (entry.kind == WarningKind::kTry || !advice.warnings.Has(entry.warning)) continue;
    if (!found.empty()) found += ' ';
    found += entry.name;
  }
  if (found.empty()) return "quiet";
  if (advice.proposal) {
    found += advice.proposal_clean ? " | try: " : " | not clean: ";
    found += ReadingText(*advice.proposal);
  }
  if (!advice.tries.empty()) {
    found += " | try";
    for (const Warning warning : advice.tries) {
      std::string name(WarningNameOf(warning));
      if (name.starts_with("try_")) name.erase(0, 4);
      found += ' ' + name;
    }
  }
  return found;
}

}  // namespace lintaro::testing_support
