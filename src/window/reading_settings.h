// How the window reads a file, as the reading settings dialog sets it: where
// the coordinates stand, what the cells are cut at, and the encoding. The
// settings last while the program runs, like the open dialog's memory; no
// file keeps them.
#pragma once

#include <optional>

#include "core/cells.h"
#include "core/input_encoding.h"

namespace lintaro::window {

struct ReadingSettings {
  // Nothing: automatic, the count of a line's numbers decides, as always.
  // Else the 0-based columns of x, y and, when given, z: every record is a
  // point, and 「第1列無視」 does not apply.
  std::optional<ColumnNumbers> columns = std::nullopt;
  // With columns: nothing finds it from the file's first lines.
  std::optional<CellSeparator> separator = std::nullopt;
  InputEncoding input_encoding = InputEncoding::kCp932;
};

// The column choice of `columns`, for ConversionOptions::columns.
inline ColumnChoice ChoiceOf(const ColumnNumbers& columns) {
  ColumnChoice choice{columns.x, columns.y, std::nullopt};
  if (columns.z) choice.z = *columns.z;
  return choice;
}

}  // namespace lintaro::window
