#include "warning_line.h"

#include "report_line.h"
#include "shown_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lintaro::cli {
namespace {

// "on line 4", "on lines 1,2,3,4,6 and 2 more".
std::string OnLines(const CoordinatesFound& found) {
  const std::size_t shown = std::min(kWarningListedLines, found.first_lines.size());
  std::string text = found.lines == 1 ? "on line " : "on lines ";
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) text += ',';
    text += std::to_string(found.first_lines[i]);
  }
  if (found.lines > shown) text += " and " + std::to_string(found.lines - shown) + " more";
  return text;
}

// "a", "a or b", "a, b or c".
std::string OneOf(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i != 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i];
  }
  return text;
}

}  // namespace

std::string WarningLine(const ConversionResult& result) {
  const ConversionWarnings warnings = WarningsOf(result);
  if (!warnings.Any()) return {};
  const ConversionReport& report = result.report;
  std::vector<std::string> found;
  if (warnings.digitless_coordinates) {
    found.push_back(Count(report.digitless_coordinates.coordinates, "coordinate") +
                    " read as 0 from fields without a number, " + OnLines(report.digitless_coordinates));
  }
  if (warnings.infinite_coordinates) {
    found.push_back(Count(report.infinite_coordinates.coordinates, "coordinate") + " infinite, written INF, " +
                    OnLines(report.infinite_coordinates));
  }
  if (warnings.nothing_drawn) {
    found.push_back("no segment written from " + Count(report.lines_read, "line") + " read");
  }
  if (warnings.utf8_read_as_cp932) found.emplace_back("the file looks like UTF-8 but was read as code page 932");
  if (warnings.looks_like_sima) found.emplace_back("the file looks like a SIMA file but was read by its lines");
  if (report.sima) {
    for (const std::string& sentence : SimaWarnings(*report.sima, kWarningListedLines)) {
      found.push_back(ShownCp932(sentence));
    }
  }

  std::vector<std::string> tries;
  if (warnings.try_skip_first_line) tries.emplace_back("--skip-first-line (for a heading)");
  if (warnings.try_skip_first_column) tries.emplace_back("--skip-first-column (for a point number or name)");
  if (warnings.try_columns) tries.emplace_back("--columns=X,Y[,Z] (for the coordinates' cells)");
  if (warnings.check_columns) tries.emplace_back("other --columns");
  if (warnings.try_utf8) tries.emplace_back("--input-encoding=auto");
  if (warnings.try_sima) tries.emplace_back("--format=sima");
  if (warnings.try_coordinates) tries.emplace_back("--format=coordinates (the file holds no SIMA point or parcel)");

  std::string line = "warning: ";
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i != 0) line += "; ";
    line += found[i];
  }
  if (!tries.empty()) line += "; try " + OneOf(tries);
  return line;
}

}  // namespace lintaro::cli
