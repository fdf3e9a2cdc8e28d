#include "preview_rows.h"

#include <algorithm>

#include "core/conversion.h"
#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/record_reader.h"

namespace lintaro::window {

PreviewTable PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows,
                         const TextDecoder& cp932) {
  InputFile file(path);
  LineReader lines(file, LineReader::kDefaultBlockSize, ConversionOptions::kDefaultMaxLineBytes);
  RecordReader records(lines, settings.input_encoding, settings.separator, ConversionOptions::kDefaultMaxLineBytes);
  PreviewTable table;
  for (;;) {
    const RecordReader::Step step = records.Next();
    if (step == RecordReader::Step::kEnd) break;
    if (table.rows.size() == max_rows) {
      table.more = true;
      break;
    }
    std::vector<std::u16string> row;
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
  table.input = records.Reading();
  return table;
}

}  // namespace lintaro::window
