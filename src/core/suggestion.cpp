/*
 * Works out what to tell the user after a conversion: AdviceOf takes its warnings and, when they
 * doubt the points or point at UTF-8 or SIMA, looks at the file's first bytes through LookAt.
 * Propose then picks one reading (as SIMA, SIMA points joined by columns, columns named by a
 * heading, or columns of numbers) and runs a trial conversion of the file's head with it, so that
 * only a clean trial makes it the suggestion. The tries to skip the first line or column or to
 * choose columns are added to the warnings. A final pass lists the tries in kTryOrder, leaving out
 * those the suggestion already does.
 */
#include "suggestion.h"

#include <algorithm>
#include <array>

#include "code_page.h"
#include "output_area.h"

namespace lintaro {
namespace {

// The largest size_t, never a column index; NamedColumn gives it when no column matches.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The first column of `look` that holds numbers and whose heading cell
// names one of `names`.
std::size_t NamedColumn(const FileLook& look, std::initializer_list<CellName> names) {
  // Bounded by both sizes, so a heading with more or fewer cells than the judged columns is read
  // only as far as the shorter.
  for (std::size_t column = 0; column < look.names.size() && column < look.columns.size(); ++column) {
    if (look.columns[column].kind != ColumnKind::kNumbers) continue;
    if (std::find(names.begin(), names.end(), look.names[column]) != names.end()) return column;
  }
  return kNone;
}

std::optional<ColumnNumbers> NamedColumns(const FileLook& look) {
  const std::size_t east = NamedColumn(look, {CellName::kEasting});
  const std::size_t north = NamedColumn(look, {CellName::kNorthing});
  const std::size_t x = NamedColumn(look, {CellName::kX});
  const std::size_t y = NamedColumn(look, {CellName::kY});
  const std::size_t longitude = NamedColumn(look, {CellName::kLongitude});
  const std::size_t latitude = NamedColumn(look, {CellName::kLatitude});
  std::optional<ColumnNumbers> columns;
  // The first complete pair wins, in this order: Easting and Northing, then X and Y, then
  // Longitude and Latitude; a lone half of a pair is ignored.
  if (east != kNone && north != kNone) {
    columns = ColumnNumbers{east, north, std::nullopt};
  } else if (x != kNone && y != kNone) {
    // On a survey heading X is north, so the Y column becomes x: a heading 点名,X,Y,標高 with X in
    // column 1 and Y in column 2 gives {2, 1}.
    columns = look.SurveyHeading() ? ColumnNumbers{y, x, std::nullopt} : ColumnNumbers{x, y, std::nullopt};
  } else if (longitude != kNone && latitude != kNone) {
    columns = ColumnNumbers{longitude, latitude, std::nullopt};
  }
  if (!columns) return std::nullopt;
  const std::size_t z = NamedColumn(look, {CellName::kHeight, CellName::kZ});
  // The first numbers column named as a height or Z is taken only when it is neither of the chosen
  // x and y.
  if (z != kNone && z != columns->x && z != columns->y) columns->z = z;
  return columns;
}

std::optional<ColumnNumbers> ColumnsOfNumbers(const FileLook& look) {
  std::vector<std::size_t> candidates;
  for (std::size_t column = 0; column < look.columns.size(); ++column) {
    const ColumnLook& c = look.columns[column];
    // Whole numbers rising by one are taken for point numbers and never become coordinates.
    if (c.kind == ColumnKind::kNumbers && !c.rising_by_one) candidates.push_back(column);
  }
  // Moves columns with fractions ahead while keeping file order within each group: candidates [1,
  // 2, 3] with fractions in 2 and 3 only become [2, 3, 1].
  std::stable_partition(candidates.begin(), candidates.end(),
                        [&look](std::size_t column) { return look.columns[column].fractions; });
  if (candidates.size() < 2) return std::nullopt;
  // min and max keep x the earlier of the two columns in the file.
  ColumnNumbers columns{std::min(candidates[0], candidates[1]), std::max(candidates[0], candidates[1]), std::nullopt};
  const double largest_x = look.columns[columns.x].largest;
  const double largest_y = look.columns[columns.y].largest;
  // A first column no larger than 90 beside one between 90 and 180 reads as latitude then
  // longitude: largest 35.7 and 139.7 swap, so x is the 139.7 column.
  if (largest_x <= 90 && largest_y > 90 && largest_y <= 180) std::swap(columns.x, columns.y);
  const bool fractions = look.columns[columns.x].fractions && look.columns[columns.y].fractions;
  // In the example above, the third candidate (column 1) has no fractions, so no z is set.
  if (fractions && candidates.size() >= 3 && look.columns[candidates[2]].fractions) columns.z = candidates[2];
  return columns;
}

// A heading cell that --columns can name again: there is one, without a
// comma, quote, blank or control character, not a column number, and the
// first cell of that name.
bool NameGivesBack(const FileLook& look, std::size_t column) {
  // Reads the heading record at look.heading; ChoiceFor calls this only after HeadingOnFirstLine()
  // holds.
  const std::vector<std::string>& heading = look.records[*look.heading].cells;
  if (column >= heading.size()) return false;
  const std::string& name = heading[column];
  // A name of digits alone would be read back as a column number.
  if (name.empty() || name.find_first_not_of("0123456789") == std::string::npos) return false;
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return c == ',' || c == '"' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; })) {
    return false;
  }
  // A duplicate name would be found at its earlier column, so only the first cell of a name
  // passes.
  return FindHeadingColumn(heading, name) == column;
}

ColumnChoice ChoiceFor(const FileLook& look, const ColumnNumbers& columns) {
  // One column that cannot be named again makes all three be given by number.
  const bool by_name = look.HeadingOnFirstLine() && NameGivesBack(look, columns.x) && NameGivesBack(look, columns.y) &&
                       (!columns.z || NameGivesBack(look, *columns.z));
  if (!by_name) {
    ColumnChoice choice{columns.x, columns.y, std::nullopt};
    if (columns.z) choice.z = *columns.z;
    return choice;
  }
  const std::vector<std::string>& heading = look.records[*look.heading].cells;
  ColumnChoice choice{heading[columns.x], heading[columns.y], std::nullopt};
  if (columns.z) choice.z = heading[*columns.z];
  return choice;
}

SuggestedReading ByColumnsOf(const FileLook& look, const ColumnNumbers& columns) {
  SuggestedReading suggestion;
  ByColumns by_columns;
  by_columns.choice = ChoiceFor(look, columns);
  // Left unset when it matches the detected one, so the trial detects it again.
  if (look.separator != look.detected_separator) by_columns.separator = look.separator;
  by_columns.decimal = look.decimal;
  suggestion.reading.layout = std::move(by_columns);
  // A look at UTF-8 gives kAuto, any other gives kCp932.
  suggestion.input_encoding = look.encoding == InputEncoding::kUtf8 ? InputEncoding::kAuto : InputEncoding::kCp932;
  suggestion.columns = columns;
  return suggestion;
}

SuggestedReading JoiningColumnsOf(const FileLook& look, const ColumnNumbers& columns) {
  SuggestedReading suggestion;
  ByColumns by_columns;
  // Joining columns are always given by number, with the default separator and decimal.
  by_columns.choice = ColumnChoice{columns.x, columns.y, std::nullopt};
  if (columns.z) by_columns.choice.z = *columns.z;
  suggestion.reading.layout = std::move(by_columns);
  suggestion.input_encoding = look.encoding == InputEncoding::kUtf8 ? InputEncoding::kAuto : InputEncoding::kCp932;
  suggestion.columns = columns;
  return suggestion;
}

// The trial: the file's first lines converted in memory.
std::optional<ConversionResult> Trial(std::string_view head, const ConversionOptions& options) {
  OutputArea output(OutputArea::kUnbounded);
  // A column choice or encoding error makes the trial give nothing, which Clean treats as not
  // clean; any other exception leaves this function.
  try {
    return ConvertBytes(head, options, output);
  } catch (const ColumnChoiceError&) {
  } catch (const EncodingError&) {
  }
  return std::nullopt;
}

bool Clean(const std::optional<ConversionResult>& trial) {
  // Clean means completed, at least one segment written and no warning at all.
  return trial && trial->Completed() && trial->report.SegmentsWritten() != 0 && !WarningsOf(*trial).Any();
}

// The options of the conversion, as far as its report tells them: the
// reader, its skips, the columns by number, the encoding as resolved.
ConversionOptions AskedOptions(const ConversionResult& result) {
  const ConversionReport& report = result.report;
  ConversionOptions options;
  options.mode = report.mode;
  options.input_encoding = report.reading.input.encoding;
  // Only the reading the report tells is rebuilt; a columns report without columns leaves the
  // default reading.
  if (const LinesReport* lines = report.Lines()) {
    options.reading = {ByLines{}, lines->skips};
  } else if (const ColumnsReport* columns = report.Columns(); columns != nullptr && columns->columns) {
    ByColumns by_columns;
    by_columns.choice = ColumnChoice{columns->columns->x, columns->columns->y, std::nullopt};
    if (columns->columns->z) by_columns.choice.z = *columns->columns->z;
    if (!columns->separator_detected) by_columns.separator = columns->separator;
    by_columns.decimal = columns->decimal;
    options.reading.layout = std::move(by_columns);
  }
  options.reading.projection = report.projection.asked;
  return options;
}

bool SameAsUsed(const SuggestedReading& suggestion, const ConversionResult& result, const FileLook& look) {
  const ConversionReport& report = result.report;
  // Resolved against the first bytes, so a kAuto proposal compares with the encoding the
  // conversion really used.
  const InputEncoding encoding = ResolveInputEncoding(suggestion.input_encoding, result.first_bytes);
  if (encoding != report.reading.input.encoding) return false;
  if (std::holds_alternative<AsSima>(suggestion.reading.layout)) return report.Sima() != nullptr;
  const ColumnsReport* columns = report.Columns();
  if (columns == nullptr || !columns->columns || !suggestion.columns) return false;
  const ColumnNumbers& used = *columns->columns;
  const ColumnNumbers& proposed = *suggestion.columns;
  const auto& by_columns = std::get<ByColumns>(suggestion.reading.layout);
  // A proposal without a separator means the detected one.
  const CellSeparator separator = by_columns.separator.value_or(look.detected_separator);
  return used.x == proposed.x && used.y == proposed.y && used.z == proposed.z && columns->separator == separator &&
         columns->decimal == by_columns.decimal;
}

// The reading proposed, and whether its trial was clean.
void Propose(const FileLook& look, const ConversionResult& result, std::string_view head, Advice& advice) {
  const DrawingMode mode = result.report.mode;
  // Each path below calls this at most once, so the proposal it stores is never replaced.
  const auto consider = [&](SuggestedReading proposal) {
    if (SameAsUsed(proposal, result, look)) return;
    // Tried in the projection the conversion asked for, which it keeps.
    proposal.reading.projection = result.report.projection.asked;
    advice.proposal = std::move(proposal);
    advice.proposal_clean = Clean(Trial(head, TrialOptions(*advice.proposal, mode)));
  };
  // Already read as SIMA: the only proposal is the columns that join its points, when it drew
  // points only.
  if (const SimaReading* sima = result.report.Sima()) {
    if (sima->PointsOnly()) consider(JoiningColumnsOf(look, *sima->joining_columns));
    return;
  }
  if (look.sima) {
    SuggestedReading as_sima;
    as_sima.reading.layout = AsSima{};
    as_sima.input_encoding = look.encoding == InputEncoding::kUtf8 ? InputEncoding::kAuto : InputEncoding::kCp932;
    // Read otherwise, a SIMA-looking file is first tried as SIMA; when that is neither clean nor
    // points only, the column proposals below are considered.
    const std::optional<ConversionResult> trial = Trial(head, TrialOptions(as_sima, mode));
    if (Clean(trial)) {
      consider(std::move(as_sima));
      return;
    }
    if (trial && trial->report.Sima() != nullptr && trial->report.Sima()->PointsOnly()) {
      consider(JoiningColumnsOf(look, *trial->report.Sima()->joining_columns));
      return;
    }
  }
  std::optional<ColumnNumbers> columns;
  if (look.heading) columns = NamedColumns(look);
  // Without a heading, or with one naming no full pair, the columns are judged by their numbers.
  if (!columns) columns = ColumnsOfNumbers(look);
  if (columns) consider(ByColumnsOf(look, *columns));
}

}  // namespace

ConversionOptions TrialOptions(const SuggestedReading& reading, DrawingMode mode) {
  ConversionOptions options;
  options.mode = mode;
  options.reading = reading.reading;
  options.input_encoding = reading.input_encoding;
  return options;
}

Advice AdviceOf(const ConversionResult& result) {
  Advice advice;
  advice.warnings = WarningsOf(result);
  Warnings& warnings = advice.warnings;
  // Neither a warning nor a note: only the warnings are given back.
  if (!warnings.Any() && !warnings.AnyNote()) return advice;
  const bool doubtful = DoubtsThePoints(warnings);
  if (doubtful || warnings.Has(Warning::kUtf8ReadAsCp932) || warnings.Has(Warning::kLooksLikeSima) ||
      warnings.Has(Warning::kSimaPointsOnly)) {
    std::optional<FileLook> look;
    try {
      // A look that fails on the encoding leaves no proposal and no tries added.
      look = LookAt(result.first_bytes);
    } catch (const EncodingError&) {
    }
    if (look) {
      advice.shape = look->shape;
      const std::string_view head = HeadOf(result.first_bytes);
      Propose(*look, result, head, advice);
      const ConversionReport& report = result.report;
      const LinesReport* lines = report.Lines();
      const bool by_columns = report.Columns() != nullptr;
      // Where the file is no list of coordinates, no option can help.
      if (doubtful && (lines != nullptr || by_columns) && !warnings.Has(Warning::kCannotBeDrawn)) {
        // A columns report tells a skipped heading through heading_skipped; a lines report tells
        // it through its skips.
        const bool first_line_taken = lines != nullptr ? lines->skips.first_line : report.heading_skipped;
        if (!first_line_taken && look->first_line_not_data) {
          ConversionOptions skipped = AskedOptions(result);
          skipped.reading.skips.first_line = true;
          // The try is kept only if the trial with the first line skipped, all else as asked, is
          // clean.
          warnings.Add(Warning::kTrySkipFirstLine, Clean(Trial(head, skipped)));
        }
        warnings.Add(Warning::kTrySkipFirstColumn,
                     lines != nullptr && !lines->skips.first_column && look->first_field_labels);
        // The column tries apply only when no clean suggestion was found.
        const bool other_columns = advice.Suggestion() == nullptr;
        warnings.Add(Warning::kTryColumns, other_columns && lines != nullptr);
        warnings.Add(Warning::kCheckColumns, other_columns && by_columns);
      }
    }
  }
  const SuggestedReading* suggestion = advice.Suggestion();
  for (const Warning warning : kTryOrder) {
    if (!warnings.Has(warning)) continue;
    // A suggestion read as kAuto already reads UTF-8, so the UTF-8 warning is no try of its own.
    if (suggestion != nullptr && warning == Warning::kUtf8ReadAsCp932 &&
        suggestion->input_encoding != InputEncoding::kCp932) {
      continue;
    }
    if (suggestion != nullptr && warning == Warning::kTryJoiningColumns) continue;
    advice.tries.push_back(warning);
  }
  return advice;
}

}  // namespace lintaro
