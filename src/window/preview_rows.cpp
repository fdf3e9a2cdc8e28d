/*
 * Reads the first rows of a file the way the conversion reads its records, and turns them into the
 * settings dialog's grid. PreviewRows works out the encoding from the settings and the file's
 * first bytes, takes the separator from the settings, and collects decoded rows up to `max_rows`.
 * GridOfFile calls it through the form and turns a missing path, a table without cells, or a read
 * error into the line that says why the grid is empty.
 */
#include "preview_rows.h"

#include <algorithm>

#include "core/conversion.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/record_reader.h"
#include "message_texts.h"

namespace lintaro::window {

PreviewTable PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows,
                         const TextDecoder& cp932) {
  InputFile file(path);
  LineReader lines(file, LineReader::kDefaultBlockSize, ConversionOptions::kDefaultMaxLineBytes);
  PreviewTable table;
  // With automatic encoding the file's first bytes decide. Only a UTF-8 reading hands a Utf8Lines
  // to the record reader; any other reading passes null.
  table.input = ReadingOf(settings.input_encoding, lines.FirstBytes());
  std::optional<Utf8Lines> utf8;
  if (table.input.encoding == InputEncoding::kUtf8) utf8.emplace();
  const ByColumns* columns = std::get_if<ByColumns>(&settings.layout);
  // The separator comes from the columns layout, or else from the kept columns, so the grid stays
  // cut as the user last chose while another layout is active. It is nullopt when there is
  // neither.
  std::optional<CellSeparator> separator = columns != nullptr ? columns->separator : std::nullopt;
  if (columns == nullptr && settings.kept_columns) separator = settings.kept_columns->separator;
  RecordReader records(lines, utf8 ? &*utf8 : nullptr, separator, ConversionOptions::kDefaultMaxLineBytes);
  for (;;) {
    const RecordReader::Step step = records.Next();
    if (step == RecordReader::Step::kEnd) break;
    // The check comes after Next, so `more` is set only when a further record really exists. With
    // `max_rows` 10 and exactly 10 records, the eleventh step is kEnd and `more` stays false.
    if (table.rows.size() == max_rows) {
      table.more = true;
      break;
    }
    std::vector<std::u16string> row;
    // Any step other than a record adds a row of no cells.
    if (step == RecordReader::Step::kRecord) {
      const RecordCells& cells = records.Cells();
      for (std::size_t i = 0; i < cells.size(); ++i) row.push_back(cp932(cells[i]));
    }
    table.columns = std::max(table.columns, row.size());
    table.rows.push_back(std::move(row));
    table.first_lines.push_back(records.Line());
  }
  table.separator = records.Separator();
  table.separator_detected = records.SeparatorDetected();
  return table;
}

SettingsGrid GridOfFile(const Form& form, const std::string& path, std::u16string_view shown_path,
                        const ReadingSettings& settings) {
  SettingsGrid grid;
  if (path.empty()) {
    grid.why_empty = kNoFileForGrid;
    return grid;
  }
  try {
    PreviewTable table = form.PreviewRows(path, settings, kSettingsDialog.grid_rows);
    // A file of nothing but blank lines has `columns` 0, so no rows are taken and kGridNoLines is
    // set below.
    if (table.columns != 0) grid.rows = std::move(table.rows);
  } catch (const std::exception& error) {
    // The reason from ReadingErrorReason is preferred; without one, the exception's own text is
    // decoded as code page 932.
    const std::optional<std::u16string> reason = ReadingErrorReason(error, form.Decoders().utf8);
    grid.why_empty = Fill(kGridNotRead, {shown_path, reason ? *reason : form.Decoders().cp932(error.what())});
    return grid;
  }
  if (grid.rows.empty()) grid.why_empty = kGridNoLines;
  return grid;
}

}  // namespace lintaro::window
