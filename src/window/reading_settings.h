// How the window reads a file, as the reading settings dialog sets it: as a
// text of coordinates or as SIMA, where the coordinates stand, what the
// cells are cut at, the encoding, and which SIMA coordinate is drawn to the
// right. The settings last while the program runs, like the open dialog's
// memory; no file keeps them.
#pragma once

#include <optional>

#include "core/cells.h"
#include "core/conversion.h"
#include "core/input_encoding.h"
#include "core/sima.h"

namespace lintaro::window {

struct ReadingSettings {
  // Nothing: automatic, the count of a line's numbers decides, as always.
  // Else the 0-based columns of x, y and, when given, z: every record is a
  // point, and 「第1列無視」 does not apply.
  std::optional<ColumnNumbers> columns = std::nullopt;
  // With columns: nothing finds it from the file's first lines.
  std::optional<CellSeparator> separator = std::nullopt;
  InputEncoding input_encoding = InputEncoding::kCp932;
  // The columns apply to kCoordinates only: read as SIMA (or found to be
  // SIMA by kAuto), a file's records say where its coordinates stand.
  InputFormat format = InputFormat::kCoordinates;
  SimaAxes sima_axes = SimaAxes::kYX;
};

// The column choice of `columns`, for ConversionOptions::columns.
inline ColumnChoice ChoiceOf(const ColumnNumbers& columns) {
  ColumnChoice choice{columns.x, columns.y, std::nullopt};
  if (columns.z) choice.z = *columns.z;
  return choice;
}

}  // namespace lintaro::window
