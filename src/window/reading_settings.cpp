/*
 * Converts between the window's ReadingSettings and what the core reads with: the columns and SIMA
 * axes in force or kept, the Reading for a conversion, and the changes made by a suggestion or a
 * return to defaults. ColumnsOf is the shared lookup. It returns the active ByColumns layout
 * first, or else `kept_columns`, so the separator, decimal mark and column numbers still answer
 * while another layout is chosen. WithSuggestion and WithDefaults move any active columns into
 * `kept_columns` before they replace the layout, so the columns are not lost.
 */
#include "reading_settings.h"

#include <variant>

namespace lintaro::window {
namespace {

// The pointer points into `settings` and is valid only while `settings` lives and its layout is
// unchanged.
const ByColumns* ColumnsOf(const ReadingSettings& settings) {
  if (const auto* columns = std::get_if<ByColumns>(&settings.layout)) return columns;
  return settings.kept_columns ? &*settings.kept_columns : nullptr;
}

}  // namespace

std::optional<ColumnNumbers> ChosenColumns(const ReadingSettings& settings) {
  const ByColumns* columns = ColumnsOf(settings);
  if (columns == nullptr) return std::nullopt;
  // The window chooses columns by number alone.
  const ColumnChoice& choice = columns->choice;
  // std::get throws std::bad_variant_access if a choice holds any alternative other than a number.
  ColumnNumbers numbers{std::get<std::size_t>(choice.x), std::get<std::size_t>(choice.y), std::nullopt};
  if (choice.z) numbers.z = std::get<std::size_t>(*choice.z);
  return numbers;
}

// The order is the SIMA layout, then the detected layout, then the kept axes for every other
// layout.
SimaAxes ChosenAxes(const ReadingSettings& settings) {
  if (const auto* sima = std::get_if<AsSima>(&settings.layout)) return sima->axes;
  if (const auto* detected = std::get_if<Detected>(&settings.layout)) return detected->axes;
  return settings.kept_axes;
}

ColumnChoice ChoiceOf(const ColumnNumbers& columns) {
  ColumnChoice choice{columns.x, columns.y, std::nullopt};
  if (columns.z) choice.z = *columns.z;
  return choice;
}

SuggestedZones SuggestedZonesOf(const ConversionReport& report) {
  const DegreeExtent& extent = report.projection.extent;
  // Both zones stay empty unless the extent lies within the range of degrees.
  if (!extent.WithinDegrees()) return {};
  const GeoPoint centre = extent.Centre();
  return {SuggestedPlaneRectangularZone(centre), UtmZoneOf(centre)};
}

Reading ReadingWith(const ReadingSettings& settings, const LineSkips& skips) {
  Reading reading{settings.layout, skips, settings.drawing, settings.mark_size, settings.breaks, settings.projection};
  // The line-id column goes into the reading only when it reads by columns. Other layouts ignore
  // it, though it stays in the settings.
  if (auto* columns = std::get_if<ByColumns>(&reading.layout); columns != nullptr && settings.line_id_column) {
    columns->line_id = *settings.line_id_column;
  }
  return reading;
}

// Drawing, mark size, breaks and kept columns play no part here.
bool IsDefault(const ReadingSettings& settings) {
  return std::holds_alternative<ByLines>(settings.layout) && settings.input_encoding == InputEncoding::kCp932 &&
         settings.projection.kind == Projection::Kind::kNone;
}

ReadingSettings WithSuggestion(ReadingSettings settings, const SuggestedReading& suggestion) {
  settings.input_encoding = suggestion.input_encoding;
  // For a suggestion by columns, the numbers come from `suggestion.columns`, which must hold a
  // value in this case. The separator and decimal come from the suggested layout. Nothing is kept,
  // because the columns are now active.
  if (const auto* columns = std::get_if<ByColumns>(&suggestion.reading.layout)) {
    settings.layout = ByColumns{ChoiceOf(*suggestion.columns), columns->separator, columns->decimal};
    settings.kept_columns.reset();
  } else {
    // If the current layout is not by columns, `kept_columns` stays as it was.
    if (const auto* columns = std::get_if<ByColumns>(&settings.layout)) settings.kept_columns = *columns;
    settings.layout = suggestion.reading.layout;
  }
  return settings;
}

ReadingSettings WithDefaults(ReadingSettings settings) {
  if (const auto* columns = std::get_if<ByColumns>(&settings.layout)) settings.kept_columns = *columns;
  // The axes are taken before the layout is reset, so a SIMA or detected reading keeps its axes
  // for when it is chosen again.
  settings.kept_axes = ChosenAxes(settings);
  settings.layout = ByLines{};
  settings.input_encoding = InputEncoding::kCp932;
  settings.projection = {};
  return settings;
}

std::optional<CellSeparator> SeparatorOf(const ReadingSettings& settings) {
  const ByColumns* columns = ColumnsOf(settings);
  return columns != nullptr ? columns->separator : std::nullopt;
}

DecimalMark DecimalOf(const ReadingSettings& settings) {
  const ByColumns* columns = ColumnsOf(settings);
  // When no columns are active or kept, the decimal mark falls back to the point.
  return columns != nullptr ? columns->decimal : DecimalMark::kPoint;
}

}  // namespace lintaro::window
