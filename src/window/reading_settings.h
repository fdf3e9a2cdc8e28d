// How the window reads a file, as the reading settings dialog sets it: the
// core's layout (reading.h: by its lines, by columns, as SIMA, or SIMA
// detected) and the encoding, and what a layout not chosen keeps for when the
// user goes back to it; what is drawn and where polylines end; the projection
// of degrees to metres (座標の変換). The skips are
// the main window's check boxes, put beside the layout for each conversion
// (ReadingWith). The settings last while the program runs, like the open
// dialog's memory; no file keeps them.
#pragma once

#include <optional>

#include "core/cells.h"
#include "core/conversion_report.h"
#include "core/input_encoding.h"
#include "core/projection.h"
#include "core/reading.h"
#include "core/sima.h"
#include "core/suggestion.h"

namespace lintaro::window {

struct ReadingSettings {
  Layout layout = ByLines{};
  InputEncoding input_encoding = InputEncoding::kCp932;
  // The columns chosen earlier while the layout is another, and the SIMA
  // axes while the file is not read as SIMA.
  std::optional<ByColumns> kept_columns = std::nullopt;
  SimaAxes kept_axes = SimaAxes::kYX;
  // What is drawn of the points, the width of a mark (nothing: from the box
  // of the points) and where polylines end beyond the blank line.
  Drawing drawing = Drawing::kLines;
  std::optional<double> mark_size = std::nullopt;
  Breaks breaks = {};
  // The 0-based column whose change of value begins a new polyline, when
  // the file is read by columns; kept whatever the layout.
  std::optional<std::size_t> line_id_column = std::nullopt;
  // The points' x and y as longitude and latitude, drawn in metres; none
  // draws them as read.
  Projection projection = {};
};

// The zones a conversion's points suggest, for the settings dialog to mark
// among its zones: the plane rectangular zone of their centre
// (SuggestedPlaneRectangularZone) and its UTM zone. Nothing of either
// before a conversion that looked at the points in degrees: one with a
// projection, or one by columns of points all in the degrees' range
// (ProjectionReport::extent).
struct SuggestedZones {
  std::optional<int> plane_rectangular;
  std::optional<Projection> utm;
};
SuggestedZones SuggestedZonesOf(const ConversionReport& report);

// The columns the settings read by, or keep; 0-based. Nothing when none were
// chosen.
std::optional<ColumnNumbers> ChosenColumns(const ReadingSettings& settings);
// The SIMA axes the settings read by, or keep.
SimaAxes ChosenAxes(const ReadingSettings& settings);

// The column choice of `columns`, for ByColumns.
ColumnChoice ChoiceOf(const ColumnNumbers& columns);

// The reading of a conversion: the settings' layout, the line-id column in
// it when it reads by columns, the drawing, the breaks and the projection,
// with the check boxes' skips.
Reading ReadingWith(const ReadingSettings& settings, const LineSkips& skips);

// The settings a program starts with: by its lines, Shift-JIS, drawn as
// read.
bool IsDefault(const ReadingSettings& settings);

// `settings` reading as `suggestion` does, its columns by number as the
// window chooses them.
ReadingSettings WithSuggestion(ReadingSettings settings, const SuggestedReading& suggestion);

// `settings` reading the default way again, drawn as read, the columns
// chosen kept for when the user goes back to them.
ReadingSettings WithDefaults(ReadingSettings settings);

// The separator and decimal mark the settings read or keep the columns
// with.
std::optional<CellSeparator> SeparatorOf(const ReadingSettings& settings);
DecimalMark DecimalOf(const ReadingSettings& settings);

}  // namespace lintaro::window
