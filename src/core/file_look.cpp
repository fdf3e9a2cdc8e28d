#include "file_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "extended.h"
#include "line_reader.h"
#include "parse_number.h"
#include "sima.h"
#include "text_functions.h"

namespace lintaro {
namespace {

bool IsComment(std::string_view line) {
  const std::string_view text = WithoutBlanks(line);
  return !text.empty() && text.front() == '#';
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name without a unit in brackets after it: "Height (m)" -> "Height".
std::string_view WithoutUnit(std::string_view name) {
  name = WithoutBlanks(name);
  // Only a trailing bracket pair is cut, at the last opening bracket of its kind: "A (b) (m)" ->
  // "A (b)". A name that opens with that bracket, "(m)", keeps it whole.
  if (!name.empty() && (name.back() == ')' || name.back() == ']')) {
    const std::size_t open = name.find_last_of(name.back() == ')' ? '(' : '[');
    if (open != std::string_view::npos && open != 0) name = WithoutBlanks(name.substr(0, open));
  }
  return name;
}

// NameOfCell compares text byte for byte with the lowered cell, so every ASCII entry must already
// be in lower case.
struct NameEntry {
  std::string_view text;  // ASCII in lower case, or code page 932
  CellName name;
};

// Code page 932: 東 93 8C, 北 96 6B, 標高 95 57 8D 82, 高さ 8D 82 82 B3, 経度
// 8C 6F 93 78, 緯度 88 DC 93 78, 点名 93 5F 96 BC, 点番号 93 5F 94 D4 8D 86.
constexpr std::array<NameEntry, 33> kNames = {{
    {"x", CellName::kX},
    {"y", CellName::kY},
    {"z", CellName::kZ},
    {"e", CellName::kEasting},
    {"east", CellName::kEasting},
    {"easting", CellName::kEasting},
    {"\x93\x8C", CellName::kEasting},
    {"n", CellName::kNorthing},
    {"north", CellName::kNorthing},
    {"northing", CellName::kNorthing},
    {"\x96\x6B", CellName::kNorthing},
    {"h", CellName::kHeight},
    {"height", CellName::kHeight},
    {"elevation", CellName::kHeight},
    {"elev", CellName::kHeight},
    {"ele", CellName::kHeight},
    {"altitude", CellName::kHeight},
    {"alt", CellName::kHeight},
    {"\x95\x57\x8D\x82", CellName::kHeight},
    {"\x8D\x82\x82\xB3", CellName::kHeight},
    {"lon", CellName::kLongitude},
    {"lng", CellName::kLongitude},
    {"long", CellName::kLongitude},
    {"longitude", CellName::kLongitude},
    {"schema:longitude", CellName::kLongitude},
    {"\x8C\x6F\x93\x78", CellName::kLongitude},
    {"lat", CellName::kLatitude},
    {"latitude", CellName::kLatitude},
    {"schema:latitude", CellName::kLatitude},
    {"\x88\xDC\x93\x78", CellName::kLatitude},
    {"\x93\x5F\x96\xBC", CellName::kPointName},
    {"\x93\x5F\x94\xD4\x8D\x86", CellName::kPointName},
    {"point", CellName::kPointName},
}};

bool HasTwoByteCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsLeadByte(static_cast<unsigned char>(c)); });
}

// A time stamp or a date: digit groups joined by - / : and the T or Z of a
// time stamp, with a four-digit year joined by - or /, or hours and
// minutes joined by :.
bool IsTimeOrDate(std::string_view cell) {
  const std::string_view text = WithoutBlanks(cell);
  bool year = false;
  bool clock = false;
  std::size_t digits = 0;
  // Runs one step past the end, reading '\0' there, so the last digit group is ended like any
  // other.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\0';
    if (c >= '0' && c <= '9') {
      ++digits;
      continue;
    }
    // A year needs exactly four digits before - or /, and a clock two digits before :. So
    // "2024-05-12" and "07:30" pass, while "12/2024" and "12.5" do not.
    if (digits == 4 && (c == '-' || c == '/')) year = true;
    if (digits == 2 && c == ':') clock = true;
    digits = 0;
    if (c != '\0' && c != '-' && c != '/' && c != ':' && c != '.' && c != 'T' && c != 'Z' && c != '+' && c != ' ') {
      return false;
    }
  }
  return year || clock;
}

struct Cutting {
  CellSeparator separator;
  DecimalMark decimal;
};

std::size_t NumberCells(const std::vector<std::string>& cells, DecimalMark decimal) {
  return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [decimal](const std::string& cell) {
    return KindOfCell(cell, decimal) == CellKind::kNumber;
  }));
}

// The content lines cut into records, each told by its line of the file; a
// blank line a record of no cells.
std::vector<LookedRecord> Cut(const std::vector<std::string>& lines, const std::vector<bool>& content,
                              CellSeparator separator) {
  std::vector<LookedRecord> records;
  std::vector<std::uint64_t> fed;  // the file's line of each line fed
  RecordSplitter splitter(separator);
  std::size_t next = 0;
  // Feeds the splitter one content line at a time and drains it with Next while it has output.
  // Finish after the last line lets it hand out what remains; kEnd is the only way out.
  for (;;) {
    RecordSplitter::Step step;
    if (!splitter.WantsLine()) {
      step = splitter.Next();
    } else {
      while (next < lines.size() && !content[next]) ++next;
      if (next < lines.size()) {
        fed.push_back(next + 1);
        step = splitter.TakeLine(lines[next++]);
      } else {
        splitter.Finish();
        step = splitter.Next();
      }
    }
    switch (step) {
      case RecordSplitter::Step::kRecord:
        records.push_back({fed[splitter.FirstLine() - 1], splitter.Cells().Strings()});
        break;
      case RecordSplitter::Step::kBlankLine:
        records.push_back({fed[splitter.FirstLine() - 1], {}});
        break;
      case RecordSplitter::Step::kEnd:
        return records;
      case RecordSplitter::Step::kNeedLine:
        break;
    }
  }
}

// The cell's value; a number beyond the double range is as large as any.
double ValueOf(std::string_view number_cell, DecimalMark decimal) {
  std::string scratch;
  try {
    return ParseNumber(NumberTextOf(number_cell, decimal, scratch));
  } catch (const FloatOverflowError&) {
    return HUGE_VAL;
  }
}

ColumnLook LookAtColumn(const std::vector<LookedRecord>& records, std::size_t first, std::size_t column,
                        DecimalMark decimal) {
  ColumnLook look;
  std::size_t numbers = 0;
  std::size_t times = 0;
  std::size_t text = 0;
  bool whole = true;
  bool rising = true;
  std::optional<double> last;
  // Counts each non-empty cell as a number, a time or text, over the records from `first` on. A
  // record too short for the column counts as empty.
  for (std::size_t r = first; r < records.size(); ++r) {
    const std::vector<std::string>& cells = records[r].cells;
    // A row without a number, a line of units under the heading, holds no
    // data.
    if (NumberCells(cells, decimal) == 0) continue;
    const std::string_view cell = column < cells.size() ? std::string_view(cells[column]) : std::string_view();
    switch (KindOfCell(cell, decimal)) {
      case CellKind::kEmpty:
        break;
      case CellKind::kNumber: {
        ++numbers;
        const std::string_view number = WithoutBlanks(cell);
        const char mark = decimal == DecimalMark::kComma ? ',' : '.';
        // With a decimal comma the mark looked for is ',', so "12,5" sets fractions; any exponent
        // does too, even "1e3".
        if (number.find_first_of(std::string{mark, 'e', 'E'}) != std::string_view::npos) look.fractions = true;
        const double value = ValueOf(cell, decimal);
        look.largest = std::max(look.largest, std::fabs(value));
        if (value != std::floor(value)) whole = false;
        // Empty cells between numbers are skipped, so 1, empty, 2 still rises by one; any gap or
        // fall clears it.
        if (last && value != *last + 1) rising = false;
        last = value;
        break;
      }
      case CellKind::kMoreThanANumber:
      case CellKind::kText:
        if (IsTimeOrDate(cell)) {
          ++times;
        } else {
          ++text;
        }
        break;
    }
  }
  // Empty cells never change the kind: numbers with empties stay kNumbers, while numbers beside
  // any time or text give kText.
  if (numbers != 0 && times == 0 && text == 0) {
    look.kind = ColumnKind::kNumbers;
  } else if (times != 0 && numbers == 0 && text == 0) {
    look.kind = ColumnKind::kTimes;
  } else if (numbers == 0 && times == 0 && text == 0) {
    look.kind = ColumnKind::kEmpty;
  } else {
    look.kind = ColumnKind::kText;
  }
  look.rising_by_one = look.kind == ColumnKind::kNumbers && whole && rising && numbers >= 2;
  return look;
}

// label=value or label: value: a label with a letter, and one field after
// the sign.
bool IsLabelValue(std::string_view line) {
  // Cuts at the first = or :. "Height: 12.5" gives the label "Height"; "12:30" fails because its
  // label has no letter.
  const std::size_t sign = line.find_first_of("=:");
  if (sign == std::string_view::npos) return false;
  const std::string_view label = WithoutBlanks(line.substr(0, sign));
  const std::string_view value = WithoutBlanks(line.substr(sign + 1));
  if (label.empty() || value.empty() || label.find_first_of(",;\t") != std::string_view::npos) return false;
  const bool letter = std::any_of(label.begin(), label.end(), [](char c) {
    return (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z') || IsLeadByte(static_cast<unsigned char>(c));
  });
  FieldArray fields;
  return letter && SplitFields(value, fields) == 1;
}

FileShape ShapeOf(const std::vector<std::string>& lines, const std::vector<bool>& content, const FileLook& look) {
  std::size_t content_lines = 0;
  std::size_t label_values = 0;
  bool one_value = true;
  FieldArray fields;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!content[i]) continue;
    ++content_lines;
    label_values += IsLabelValue(lines[i]);
    if (SplitFields(lines[i], fields) > 1) one_value = false;
  }
  // Label-value lines win when they are at least half of the content lines, so 2 of 4 suffice.
  // Without content lines, no record holds numbers and the result is kNoCoordinates.
  if (content_lines != 0 && 2 * label_values >= content_lines) return FileShape::kLabelValuePairs;
  if (content_lines != 0 && one_value) return FileShape::kOneValuePerLine;
  const bool points = std::any_of(look.records.begin(), look.records.end(), [&look](const LookedRecord& record) {
    return NumberCells(record.cells, look.decimal) >= 2;
  });
  return points ? FileShape::kCoordinates : FileShape::kNoCoordinates;
}

// Whether the line rules find a label in the first field of each content
// line after `heading_line` (0: none), numbers after it.
bool FirstFieldsLabel(const std::vector<std::string>& lines, const std::vector<bool>& content,
                      std::uint64_t heading_line) {
  FieldArray fields;
  bool names = true;
  bool rising = true;
  std::optional<double> last;
  std::size_t data_lines = 0;
  for (std::size_t i = heading_line; i < lines.size(); ++i) {
    if (!content[i]) continue;
    const std::ptrdiff_t count = SplitFields(lines[i], fields);
    std::size_t numbers = 0;
    for (std::size_t k = 0; k < std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0)), kFieldArraySize);
         ++k) {
      numbers += KindOfCell(fields[k], DecimalMark::kPoint) == CellKind::kNumber;
    }
    // A line without a number holds no data.
    if (numbers == 0) continue;
    // Leaves the count of numbers after the first field. Any data line with fewer than three
    // fields or two such numbers makes the answer false.
    numbers -= KindOfCell(fields[0], DecimalMark::kPoint) == CellKind::kNumber;
    if (count < 3 || numbers < 2) return false;
    ++data_lines;
    if (KindOfCell(fields[0], DecimalMark::kPoint) != CellKind::kNumber) {
      // A time stamp is no name.
      if (IsTimeOrDate(fields[0])) return false;
      rising = false;
      continue;
    }
    names = false;
    const double value = ValueOf(fields[0], DecimalMark::kPoint);
    if (value != std::floor(value) || (last && value != *last + 1)) rising = false;
    last = value;
  }
  // Text first fields such as P1 pass on one line, while numbers must be whole and rise by one
  // over two lines at least. A mix of text and numbers fails.
  return data_lines != 0 && (names || (rising && data_lines >= 2));
}

}  // namespace

std::string_view HeadOf(std::string_view first_bytes) {
  std::size_t end = 0;
  for (std::size_t lines = 0; lines < kLookedLines; ++lines) {
    const std::size_t line_feed = first_bytes.find('\n', end);
    // With fewer than kLookedLines line feeds, a full first block may stop mid-line, so only whole
    // lines are kept, possibly none. Shorter input is the whole file and keeps its last line.
    if (line_feed == std::string_view::npos) {
      return first_bytes.size() >= LineReader::kFirstBlockSize ? first_bytes.substr(0, end) : first_bytes;
    }
    end = line_feed + 1;
  }
  return first_bytes.substr(0, end);
}

CellName NameOfCell(std::string_view cell) {
  const std::string_view name = WithoutUnit(cell);
  std::string lower;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A lead byte and its trail byte are copied as a pair, because a code page 932 trail byte can
    // fall in A to Z and must not be lowered.
    if (IsLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) {
      lower += name[i];
      lower += name[++i];
    } else {
      lower += AsciiLower(name[i]);
    }
  }
  // Returns the first matching entry; a name that no entry spells is kNone.
  for (const NameEntry& entry : kNames) {
    if (entry.text == lower) return entry.name;
  }
  return CellName::kNone;
}

bool NamesCoordinate(CellName name) { return name != CellName::kNone && name != CellName::kPointName; }

bool FileLook::SurveyHeading() const {
  // Names come only from the heading record, and some heading cell must also hold a lead byte.
  if (!heading) return false;
  const bool x = std::find(names.begin(), names.end(), CellName::kX) != names.end();
  const bool y = std::find(names.begin(), names.end(), CellName::kY) != names.end();
  const std::vector<std::string>& cells = records[*heading].cells;
  return x && y &&
         std::any_of(cells.begin(), cells.end(), [](const std::string& cell) { return HasTwoByteCharacter(cell); });
}

std::size_t FileLook::CoordinateNames() const {
  return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), NamesCoordinate));
}

bool FileLook::RecordsFitHeading() const {
  if (!heading) return false;
  const std::size_t width = records[*heading].cells.size();
  return std::all_of(records.begin() + static_cast<std::ptrdiff_t>(*heading) + 1, records.end(),
                     [width](const LookedRecord& record) { return record.cells.size() <= width; });
}

FileLook LookAt(std::string_view first_bytes) {
  FileLook look;
  // UTF-8 lines are turned into code page 932, so the name table and the lead-byte checks see a
  // single encoding.
  look.encoding = LooksLikeUtf8(first_bytes) ? InputEncoding::kUtf8 : InputEncoding::kCp932;
  look.sima = LooksLikeSima(first_bytes);

  std::vector<std::string> lines;
  {
    LineReader reader(HeadOf(first_bytes));
    std::optional<Utf8Lines> utf8;
    if (look.encoding == InputEncoding::kUtf8) utf8.emplace();
    while (!reader.AtEnd()) {
      const std::string_view line = reader.ReadLine();
      lines.emplace_back(utf8 ? utf8->ToCp932(line) : line);
    }
  }
  std::vector<bool> content(lines.size());
  std::vector<bool> holds_digits(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    content[i] = !IsBlankLine(lines[i]) && !IsComment(lines[i]);
    holds_digits[i] = content[i] && lines[i].find_first_of("0123456789") != std::string::npos;
  }

  // The cutting judged on the lines that hold numbers.
  look.detected_separator = DetectCellSeparator(lines);
  // Scores compare lines with two numbers or more first, then all number cells, and only a
  // strictly higher score replaces the choice. The detected separator with points therefore keeps
  // any tie, including an all-zero one.
  const std::array<Cutting, 7> cuttings = {{
      {look.detected_separator, DecimalMark::kPoint},
      {CellSeparator::kComma, DecimalMark::kPoint},
      {CellSeparator::kTab, DecimalMark::kPoint},
      {CellSeparator::kSemicolon, DecimalMark::kPoint},
      {CellSeparator::kSemicolon, DecimalMark::kComma},
      {CellSeparator::kTab, DecimalMark::kComma},
      {CellSeparator::kBlank, DecimalMark::kPoint},
  }};
  std::pair<std::size_t, std::size_t> best = {0, 0};
  const Cutting* chosen = &cuttings[0];
  for (const Cutting& cutting : cuttings) {
    std::pair<std::size_t, std::size_t> score = {0, 0};
    for (const LookedRecord& record : Cut(lines, holds_digits, cutting.separator)) {
      const std::size_t numbers = NumberCells(record.cells, cutting.decimal);
      score.first += numbers >= 2;
      score.second += numbers;
    }
    if (score > best) {
      best = score;
      chosen = &cutting;
    }
  }
  look.separator = chosen->separator;
  look.decimal = chosen->decimal;
  // The chosen cutting is applied again, now to every content line, not only those with digits.
  look.records = Cut(lines, content, look.separator);

  const auto points_after = [&look](std::size_t first) {
    return std::any_of(look.records.begin() + static_cast<std::ptrdiff_t>(first), look.records.end(),
                       [&look](const LookedRecord& record) { return NumberCells(record.cells, look.decimal) >= 2; });
  };
  // Only the first record can be the heading: it needs two cells or more, no number cell, and a
  // later record with two numbers or more.
  if (!look.records.empty() && look.records[0].cells.size() >= 2 &&
      NumberCells(look.records[0].cells, look.decimal) == 0 && points_after(1)) {
    look.heading = 0;
    for (const std::string& cell : look.records[0].cells) look.names.push_back(NameOfCell(cell));
  }
  const std::size_t first_data = look.heading ? 1 : 0;
  std::size_t widest = 0;
  for (std::size_t r = first_data; r < look.records.size(); ++r) {
    widest = std::max(widest, look.records[r].cells.size());
  }
  // The column count comes from the widest record after the heading; the heading's own width is
  // not counted.
  for (std::size_t column = 0; column < widest; ++column) {
    look.columns.push_back(LookAtColumn(look.records, first_data, column, look.decimal));
  }

  if (!lines.empty() && IsComment(lines[0])) {
    look.first_line_not_data = true;
  } else if (!look.records.empty() && look.records[0].line == 1) {
    look.first_line_not_data = NumberCells(look.records[0].cells, look.decimal) == 0 && points_after(1);
  }
  // Passes the heading's file line, or 0 when there is no heading; FirstFieldsLabel starts its
  // index there.
  look.first_field_labels = FirstFieldsLabel(lines, content, look.heading ? look.records[*look.heading].line : 0);
  look.shape = ShapeOf(lines, content, look);
  return look;
}

}  // namespace lintaro
