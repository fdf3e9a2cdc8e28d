// The first rows of a file as the reading by columns cuts them, for the
// reading settings dialog's grid, where a click on a column's head makes it
// the column of x, y or z. The rows are read as the conversion reads the
// records, with the settings' separator and encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/cells.h"
#include "core/input_encoding.h"
#include "form.h"
#include "reading_settings.h"
#include "settings_dialog.h"

namespace lintaro::window {

struct PreviewTable {
  // Each row's cells, decoded from code page 932; a blank line is a row of
  // no cells. A cell may hold line breaks (LF) from a quoted cell.
  std::vector<std::vector<std::u16string>> rows;
  std::vector<std::uint64_t> first_lines;           // the 1-based line of the file each row begins on
  std::size_t columns = 0;                          // the most cells in a row: the grid's width
  CellSeparator separator = CellSeparator::kComma;  // what the cells were cut at
  bool separator_detected = false;                  // found in the file's first lines
  InputReading input;                               // the encoding read in
  bool more = false;                                // the file goes on after the rows
};

// The first `max_rows` rows of the file at `path` (in the form the core's
// file opener takes). Throws FileError when the file cannot be opened or
// read, and LineTooLongError for a record of more than 256 MiB.
PreviewTable PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows,
                         const TextDecoder& cp932);

// The settings dialog's grid of the file at `path` (in the form the core's
// file opener takes; empty before a file was chosen), cut as `settings`
// say: its first rows, or why there are none: no file chosen yet
// (kNoFileForGrid), none but blank lines (kGridNoLines), or the file,
// named as `shown_path`, could not be read (kGridNotRead).
SettingsGrid GridOfFile(const Form& form, const std::string& path, std::u16string_view shown_path,
                        const ReadingSettings& settings);

}  // namespace lintaro::window
