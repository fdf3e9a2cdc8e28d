/*
 * Builds the English text the command line prints about a conversion. It covers the one-line
 * report of what was read and written, the warning line with its findings and options to try, the
 * notes, the stop line, and the short messages for refused options. The report line is joined from
 * parts for reading, columns, SIMA, drawing and projection. Each part returns an empty string when
 * it has nothing to say and otherwise starts with "; ", so the parts can simply be added in a
 * fixed order. The warning line turns each set warning into one sentence through Findings, then
 * adds the flags of a suggested reading followed by "or" and the other tries, or the tries alone.
 */
#include "messages.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/input_file.h"
#include "core/number_text.h"
#include "core/warnings.h"
#include "shown_text.h"

namespace lintaro::cli {
namespace {

// "1,2,3", "1,2,3 and 5 more": the first `listed` lines of `found`, and how
// many more there are.
std::string LineNumbers(const LinesFound& found, std::size_t listed) {
  const std::size_t shown = std::min(listed, found.first_lines.size());
  std::string text;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) text += ',';
    text += std::to_string(found.first_lines[i]);
  }
  // The remainder is counted from found.lines, not from first_lines.size(), so lines that were
  // found but not stored still appear in "and N more". Nothing is added once every line was
  // listed.
  if (found.lines > shown) text += " and " + std::to_string(found.lines - shown) + " more";
  return text;
}

// ": 1,4", ": 1,2,3 and 5 more", every line the report lists; nothing for
// none.
std::string ReportedLines(const LinesFound& found) {
  // The report line lists up to LinesFound::kListedLines lines, while the warning sentences go
  // through OnLines and use kWarningListedLines.
  return found.lines == 0 ? std::string() : ": " + LineNumbers(found, LinesFound::kListedLines);
}

// "; 3 coordinates without a number: 1,4": how many were found and on
// which lines; nothing when none was.
std::string FoundPart(const LinesFound& found, std::string_view noun, std::string_view what) {
  // The noun is counted by found.count and the lines are listed by found.lines, and the two can
  // differ: in the example, 3 coordinates stand on 2 lines.
  if (found.count == 0) return {};
  return "; " + Count(found.count, noun) + std::string(what) + ReportedLines(found);
}

// "on line 4", "on lines 1,2,3,4,6 and 2 more".
std::string OnLines(const LinesFound& found) {
  return (found.lines == 1 ? "on line " : "on lines ") + LineNumbers(found, kWarningListedLines);
}

// "a", "a or b", "a, b or c".
std::string OneOf(const std::vector<std::string>& choices, std::string_view last = " or ") {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // Only the join before the last choice is `last`; every earlier join is ", ". Three choices
    // give "a, b or c", one choice gives "a", and an empty vector gives "".
    if (i != 0) text += i + 1 == choices.size() ? std::string(last) : std::string(", ");
    text += choices[i];
  }
  return text;
}

// kBlank, and any value the switch does not match, fall through to "blanks" after the switch.
std::string_view SeparatorName(CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kComma:
      return "commas";
    case CellSeparator::kTab:
      return "tabs";
    case CellSeparator::kSemicolon:
      return "semicolons";
    case CellSeparator::kBlank:
      break;
  }
  return "blanks";
}

// The value of --separator that names `separator`.
std::string_view SeparatorFlag(CellSeparator separator) {
  // This returns the spelling --separator accepts, so that SuggestionFlags prints a flag the user
  // can give back as it is.
  switch (separator) {
    case CellSeparator::kComma:
      return "comma";
    case CellSeparator::kTab:
      return "tab";
    case CellSeparator::kSemicolon:
      return "semicolon";
    case CellSeparator::kBlank:
      break;
  }
  return "blank";
}


// "; read as SIMA, x = Y, y = X: 6 points, 2 parcels (2 drawn), 1 parcel
// point missing; records skipped: C03 4, G00 1, Z00 2", the continuous lines
// after the parcels where the file has any, and what was warned of, with its
// lines, where there was any.
std::string SimaPart(const SimaReading& sima) {
  // The axes come first: kYX means the file's Y is drawn as x and its X as y; any other value
  // reads them straight.
  std::string text = sima.axes == SimaAxes::kYX ? "; read as SIMA, x = Y, y = X: " : "; read as SIMA, x = X, y = Y: ";
  text += Count(sima.points, "point") + ", " + Count(sima.parcels, "parcel") + " (" +
          std::to_string(sima.parcels_drawn) + " drawn), " + Count(sima.missing_points, "parcel point") + " missing";
  // The continuous-line counts are added only when the file has any, so a file of parcels alone
  // keeps the shorter text.
  if (sima.continuous_lines != 0) {
    text += ", " + Count(sima.continuous_lines, "continuous line") + " (" +
            std::to_string(sima.continuous_lines_drawn) + " drawn), " + Count(sima.line_missing_points, "line point") +
            " missing";
  }
  text += "; records skipped: ";
  // An empty list prints "none", and the loop then adds nothing. Otherwise `first` keeps the comma
  // off the first "code count" pair, and the pairs follow in the order skipped_records holds them.
  if (sima.skipped_records.empty()) text += "none";
  bool first = true;
  for (const auto& [code, count] : sima.skipped_records) {
    if (!first) text += ", ";
    first = false;
    text += code + " " + std::to_string(count);
  }
  if (sima.lines_without_code != 0) text += "; " + Count(sima.lines_without_code, "line") + " without a record code";
  // Each FoundPart adds nothing when its count is zero, so only the SIMA problems that were
  // actually met are named.
  text += FoundPart(sima.repeated_points, "A01 record", " repeating a point number with other coordinates");
  text += FoundPart(sima.blocks_left_open, "block", " opened inside an open block");
  text += FoundPart(sima.partial_coordinates, "coordinate", " not a number as written");
  return text;
}

// "; columns x 14, y 13, cut at commas (detected)"
std::string ColumnsPart(const ColumnsReport& columns) {
  // Without settled column numbers there is no columns part at all, not even the separator.
  if (!columns.columns) return {};
  const ColumnNumbers& numbers = *columns.columns;
  // Column numbers are held from zero and shown from one: a stored x of 13 prints "x 14".
  std::string text = "; columns x " + std::to_string(numbers.x + 1) + ", y " + std::to_string(numbers.y + 1);
  if (numbers.z) text += ", z " + std::to_string(*numbers.z + 1);
  text += ", cut at ";
  text += SeparatorName(columns.separator);
  if (columns.separator_detected) text += " (detected)";
  // Only a decimal comma is named; the decimal point is left unsaid.
  if (columns.decimal == DecimalMark::kComma) text += ", decimal comma";
  text += FoundPart(columns.unclosed_quotes, "quote", " never closed");
  text += FoundPart(columns.not_numbers, "record", " with a cell holding more than a number");
  text += FoundPart(columns.dropped, "record", " passed over inside a polyline");
  text += FoundPart(columns.flat_points, "point", " without a height");
  return text;
}

std::string_view DrawingName(Drawing drawing) {
  switch (drawing) {
    case Drawing::kLines:
      return "--draw=lines";
    case Drawing::kMarks:
      return "--draw=marks";
    case Drawing::kClosed:
      break;
  }
  return "--draw=closed";
}

// What was drawn and where the polylines ended, where it is not the
// default, and the lines a multi-segment or NaN file breaks at, found.
std::string DrawingPart(const ConversionReport& report) {
  const DrawingReport& drawing = report.drawing;
  // by_columns selects "record" over "line" as the noun, because a file read by columns counts
  // records rather than lines.
  const bool by_columns = report.Columns() != nullptr;
  const std::string_view nan_noun = by_columns ? "NaN record" : "NaN line";
  std::string text;
  // When the file was not broken at '>' lines, the '>' and '#' lines are reported here as things
  // found. When it was, they are reported further down as polyline ends and skipped comments, so
  // each is named only once.
  if (!drawing.breaks.multisegment) {
    text += FoundPart(report.multisegment_lines, "line", " starting with '>'");
    text += FoundPart(report.comment_lines, "line", " starting with '#' read as coordinates");
  }
  // NaN lines follow the same rule: they are found here unless they ended polylines, and then they
  // are named further down.
  if (!drawing.breaks.nan) text += FoundPart(report.nan_lines, by_columns ? "record" : "line", " of NaN");
  if (drawing.drawing == Drawing::kMarks) {
    // No size when the file could not be read for its box.
    text += "; drawn as marks";
    // A mark size of zero or less means no size was settled, so only the count of marks follows.
    if (drawing.mark_size > 0) {
      text += " " + NumberText(drawing.mark_size, '.') + " wide (" +
              (drawing.mark_size_automatic ? "from the box of the points" : "as given") + ")";
    }
    text += ": " + Count(drawing.marks, "mark");
  }
  // The default drawing, lines with no break and no line id, adds nothing further, not even the
  // polyline count.
  if (drawing.drawing == Drawing::kLines && !drawing.breaks.Any() && !drawing.line_id) return text;
  // Marks make no polylines, so the polyline count is shown only for lines and closed drawings.
  if (drawing.drawing != Drawing::kMarks) text += "; " + Count(drawing.polylines, "polyline");
  if (drawing.drawing == Drawing::kClosed) text += ", " + std::to_string(drawing.closed_polylines) + " closed";
  if (drawing.breaks.multisegment) {
    text += "; " + Count(report.multisegment_lines.count, "'>' line") + " ending polylines" +
            ReportedLines(report.multisegment_lines);
  }
  if (drawing.breaks.nan) {
    text += "; " + Count(report.nan_lines.count, nan_noun) + " ending polylines" + ReportedLines(report.nan_lines);
  }
  if (drawing.line_id) {
    text += "; " + Count(drawing.line_id_breaks, "polyline") + " begun by a change of the line id";
  }
  // Comment lines count as skipped only when '>' breaks the polylines; otherwise they were already
  // reported above as read as coordinates.
  if (drawing.breaks.multisegment && report.comment_lines.count != 0) {
    text += FoundPart(report.comment_lines, "comment line", " skipped");
  }
  return text;
}

// "JGD2011 zone IX", "UTM zone 54N".
std::string ZoneName(const Projection& settled) {
  // A JGD2011 zone is shown by the numeral PlaneRectangularZoneNumbered gives. Every other kind
  // prints as UTM with its number and N, or S when south is set.
  if (settled.kind == Projection::Kind::kJgd2011) {
    return "JGD2011 zone " + std::string(PlaneRectangularZoneNumbered(settled.zone).numeral);
  }
  return "UTM zone " + std::to_string(settled.zone) + (settled.south ? "S" : "N");
}

// The projection the points were drawn in, and what it found; nothing
// without one.
std::string ProjectionPart(const ConversionReport& report) {
  const ProjectionReport& projection = report.projection;
  // With no projection asked, there is no projection part; ProjectionReportText then gives what
  // was asked and what was settled.
  if (projection.asked.kind == Projection::Kind::kNone) return {};
  std::string text = "; " + ProjectionReportText(projection.asked, projection.settled);
  text +=
      FoundPart(projection.not_degrees, report.Columns() != nullptr ? "record" : "line", " not in degrees, ignored");
  text += FoundPart(projection.beyond_use, "point", " beyond the zone's use");
  return text;
}

// How the file was read, where it was not read the default way.
std::string ReadingPart(const ConversionReport& report) {
  std::string text;
  text += FoundPart(report.digitless_coordinates, "coordinate", " without a number");
  text += FoundPart(report.infinite_coordinates, "coordinate", " infinite");
  text += FoundPart(report.text_coordinates, "coordinate", " from a field holding more than a number");
  text += FoundPart(report.numbered_segment_lines, "segment line", " numbered like points");
  text += FoundPart(report.described_segment_lines, "segment line", " with a description");
  const InputReading& input = report.reading.input;
  // The encoding is named when it is UTF-8 or was detected. Code page 932 taken as given says
  // nothing, since it is left out as the default.
  if (input.encoding == InputEncoding::kUtf8 || input.detected) {
    text += input.encoding == InputEncoding::kUtf8 ? "; read as UTF-8" : "; read as code page 932";
    if (input.detected) text += " (detected)";
  }
  if (input.utf8_read_as_cp932) text += "; UTF-8 read as code page 932";
  if (const ColumnsReport* columns = report.Columns()) text += ColumnsPart(*columns);
  if (const SimaReading* sima = report.Sima()) text += SimaPart(*sima);
  // A file that looks like SIMA but was read by its lines is flagged even without a warning, so
  // the report shows how it was read.
  if (report.reading.looks_like_sima && report.Lines() != nullptr) text += "; looks like SIMA, read by its lines";
  // The drawing part comes last, after the columns or SIMA part, and is added in every case; it
  // may be empty.
  return text + DrawingPart(report);
}

// `number "name"`, either left out when the file leaves it empty.
std::string Named(std::string_view number, std::string_view name) {
  // The result is the number, a space, then the quoted name. Number "12" with no name gives 12,
  // and a name alone gives it quoted. With neither, a placeholder is returned rather than an empty
  // string.
  std::string text(number);
  if (!name.empty()) {
    if (!text.empty()) text += ' ';
    text += '"';
    text += name;
    text += '"';
  }
  return text.empty() ? std::string("(no number or name)") : text;
}

// What a SIMA reading warns of, names as the file gives them (code page
// 932): each parcel stopped at a point without coordinates, the first
// kWarningListedLines of them and then how many more, and the same of the
// continuous lines.
std::vector<std::string> SimaStops(const SimaReading& reading) {
  std::vector<std::string> sentences;
  // There are two passes over all the stops, parcels first, so every parcel sentence comes before
  // every continuous-line sentence, whatever order reading.stops holds.
  for (const SimaBlock block : {SimaBlock::kParcel, SimaBlock::kContinuousLine}) {
    const bool parcel = block == SimaBlock::kParcel;
    std::size_t shown = 0;
    for (const SimaStop& stop : reading.stops) {
      if (stop.block != block) continue;
      // At most kWarningListedLines sentences are written for each block; the stops beyond that
      // are counted after the loop.
      if (shown == kWarningListedLines) break;
      ++shown;
      std::string text = (parcel ? "parcel " : "continuous line ") + Named(stop.block_number, stop.block_name) +
                         ": point " + Named(stop.point_number, stop.point_name) + " (line " +
                         std::to_string(stop.line) + ") has no coordinates: ";
      // The three causes are tested in order: an A01 record exists but has no number for X or Y,
      // the record comes only later in the file, or no record gives the point at all.
      if (stop.point_line) {
        text += "its A01 record (line " + std::to_string(*stop.point_line) + ") holds no number for X or Y";
      } else if (stop.later_line) {
        text += "its A01 record comes only after it (line " + std::to_string(*stop.later_line) + ")";
      } else {
        text += "no A01 record gives it";
      }
      text +=
          parcel ? "; the parcel is drawn up to the point before it" : "; the line is drawn up to the point before it";
      // The whole sentence, the fixed English text included, is passed through ShownCp932 before
      // it is stored.
      sentences.push_back(ShownCp932(text));
    }
    // The rest is counted from the reading's totals, not from stops. For example, if five parcel
    // stops are shown and missing_points is 7, the sentence added is "2 more parcels stopped at a
    // point without coordinates".
    const std::uint64_t stopped = parcel ? reading.missing_points : reading.line_missing_points;
    if (stopped > shown) {
      const std::uint64_t more = stopped - shown;
      sentences.push_back(
          std::to_string(more) + " more " +
          (parcel ? (more == 1 ? "parcel" : "parcels") : (more == 1 ? "continuous line" : "continuous lines")) +
          " stopped at a point without coordinates");
    }
  }
  return sentences;
}

// What the file looks like, where it cannot be drawn as it is.
std::string CannotBeDrawnText(FileShape shape) {
  // kNoCoordinates, kCoordinates and any value the switch does not match all share the sentence
  // after the switch.
  switch (shape) {
    case FileShape::kOneValuePerLine:
      return "the file holds one value on each line, not coordinates: it cannot be drawn as it is";
    case FileShape::kLabelValuePairs:
      return "the file holds label=value pairs, one on each line, not coordinates: it cannot be drawn as it is";
    case FileShape::kNoCoordinates:
    case FileShape::kCoordinates:
      break;
  }
  return "no line of the file holds two numbers: it cannot be drawn as it is";
}

// What was found, one sentence each (several for the SIMA parcels stopped).
std::vector<std::string> Findings(const Warnings& warnings, const ConversionReport& report, FileShape shape) {
  // The order of the sentences is fixed by the order of these checks, not by the order of the
  // warnings.
  std::vector<std::string> found;
  if (warnings.Has(Warning::kDigitlessCoordinates)) {
    found.push_back(Count(report.digitless_coordinates.count, "coordinate") +
                    " read as 0 from fields without a number, " + OnLines(report.digitless_coordinates));
  }
  if (warnings.Has(Warning::kInfiniteCoordinates)) {
    found.push_back(Count(report.infinite_coordinates.count, "coordinate") + " infinite, written INF, " +
                    OnLines(report.infinite_coordinates));
  }
  if (warnings.Has(Warning::kTextCoordinates)) {
    found.push_back(Count(report.text_coordinates.count, "coordinate") +
                    " read from fields that hold more than a number (a name, a unit, a date), " +
                    OnLines(report.text_coordinates));
  }
  if (warnings.Has(Warning::kSegmentsUnderPointHeading)) {
    found.push_back(Count(report.segment_lines.count, "line") + " of four numbers or more drawn as whole segments, " +
                    OnLines(report.segment_lines) +
                    ", though the heading (line 1) names three coordinates or fewer: if each line is one point "
                    "with other values, read it by columns");
  }
  // Each reason that has lines is added. OneOf with ", and " joins two reasons as "a, and b"; one
  // reason stands alone.
  if (warnings.Has(Warning::kPointsAsSegments)) {
    std::vector<std::string> why;
    if (report.numbered_segment_lines.count != 0) {
      why.push_back("a first field that rises by one, a point number, " + OnLines(report.numbered_segment_lines));
    }
    if (report.described_segment_lines.count != 0) {
      why.push_back("more fields than a segment takes, a description among them, " +
                    OnLines(report.described_segment_lines));
    }
    found.push_back("lines drawn as whole segments look like one point each: " + OneOf(why, ", and "));
  }
  // The columns findings are looked at only when the file was read by columns, so they can use
  // `columns` without checking it again.
  if (const ColumnsReport* columns = report.Columns()) {
    if (warnings.Has(Warning::kCellsNotNumbers)) {
      found.push_back(Count(columns->not_numbers.count, "record") +
                      " passed over: a chosen cell holds more than a number (a name, a unit, a date), " +
                      OnLines(columns->not_numbers));
    }
    if (warnings.Has(Warning::kDroppedFromPolylines)) {
      found.push_back(Count(columns->dropped.count, "record") +
                      " without a number for x or y passed over inside a polyline, which is joined past " +
                      (columns->dropped.count == 1 ? "it, " : "them, ") + OnLines(columns->dropped));
    }
    if (warnings.Has(Warning::kZColumnEmpty)) {
      // The z column is dereferenced without a check, so kZColumnEmpty must be set only when a z
      // column was settled.
      found.push_back("the z column (" + std::to_string(*columns->columns->z + 1) +
                      ") is empty on every record: no point has a height");
    }
  }
  if (warnings.Has(Warning::kNothingDrawn)) {
    found.push_back("no segment written from " + Count(report.lines_read, "line") + " read");
  }
  if (warnings.Has(Warning::kCannotBeDrawn)) found.emplace_back(CannotBeDrawnText(shape));
  if (warnings.Has(Warning::kUnclosedQuotes)) {
    // Columns() is dereferenced without a check: kUnclosedQuotes must come only from a reading by
    // columns.
    const LinesFound& quotes = report.Columns()->unclosed_quotes;
    found.push_back(Count(quotes.count, "quote") + " never closed, each read as a character and its record ended " +
                    "with its line, " + OnLines(quotes));
  }
  if (warnings.Has(Warning::kUtf8ReadAsCp932)) {
    found.emplace_back("the file looks like UTF-8 but was read as code page 932");
  }
  if (warnings.Has(Warning::kLooksLikeSima)) {
    found.emplace_back(report.Columns() != nullptr ? "the file looks like a SIMA file but was read by columns"
                                                   : "the file looks like a SIMA file but was read by its lines");
  }
  if (warnings.Has(Warning::kSimaStopped)) {
    // Sima() is dereferenced, so kSimaStopped must come only from a SIMA reading. Each stop
    // sentence becomes its own finding.
    for (std::string& sentence : SimaStops(*report.Sima())) found.push_back(std::move(sentence));
  }
  if (warnings.Has(Warning::kMultisegmentLines)) {
    found.push_back(Count(report.multisegment_lines.count, "line") + " starting with '>', " +
                    OnLines(report.multisegment_lines) +
                    ", read by the line rules: they join the polylines around them");
  }
  if (warnings.Has(Warning::kCommentCoordinates)) {
    found.push_back(Count(report.comment_lines.count, "line") + " starting with '#' read as coordinates, " +
                    OnLines(report.comment_lines));
  }
  if (warnings.Has(Warning::kNanLines)) {
    found.push_back(Count(report.nan_lines.count, report.Columns() != nullptr ? "record" : "line") + " of NaN, " +
                    OnLines(report.nan_lines) + ", ending no polyline");
  }
  if (warnings.Has(Warning::kNotDegrees)) {
    const LinesFound& not_degrees = report.projection.not_degrees;
    found.push_back(Count(not_degrees.count, report.Columns() != nullptr ? "record" : "line") +
                    " with a latitude beyond 90 or a longitude beyond 180 degrees ignored, " + OnLines(not_degrees) +
                    ": these are not degrees: try without --project");
  }
  if (warnings.Has(Warning::kBeyondZone)) {
    const ProjectionReport& projection = report.projection;
    // When SuggestedZone finds no zone, the sentence says instead that the points spread beyond
    // the zone's use.
    const std::optional<Projection> suggested = SuggestedZone(report);
    found.push_back(Count(projection.beyond_use.count, "point") + " beyond the use of " + ZoneName(projection.settled) +
                    " (farther than 4 degrees of longitude from its central meridian, or beyond its latitudes), " +
                    OnLines(projection.beyond_use) + ": " +
                    (suggested ? "the points' centre lies in " + ZoneName(*suggested) +
                                     ": try --project=" + ProjectionText(*suggested)
                               : std::string("the points spread beyond the zone's use")));
  }
  if (warnings.Has(Warning::kSimaPointsOnly)) {
    // Sima() and joining_columns are both dereferenced: kSimaPointsOnly must be set only with a
    // SIMA reading that has joining columns.
    const SimaReading& sima = *report.Sima();
    found.push_back("the file holds " + Count(sima.points, "point") +
                    " and no parcel, so nothing is drawn; its points can be joined in file order with "
                    "coordinate columns: --columns=" +
                    ColumnNumbersText(*sima.joining_columns));
  }
  if (warnings.Has(Warning::kSimaRepeatedPoints)) {
    const LinesFound& repeated = report.Sima()->repeated_points;
    // The verbs in the SIMA sentences agree with the count: one record "gives", more records
    // "give".
    found.push_back(Count(repeated.count, "A01 record") + " " + (repeated.count == 1 ? "gives" : "give") +
                    " a point number again with other coordinates, " + OnLines(repeated) +
                    ": the first record of a number is the one drawn");
  }
  if (warnings.Has(Warning::kSimaBlocksLeftOpen)) {
    const LinesFound& left_open = report.Sima()->blocks_left_open;
    found.push_back(Count(left_open.count, "D00 or F00 record") + " " + (left_open.count == 1 ? "opens" : "open") +
                    " a block while another is open, " + OnLines(left_open) +
                    ": the open one is ended there, as if its D99 or F99 stood before");
  }
  if (warnings.Has(Warning::kSimaPartialCoordinates)) {
    const LinesFound& partial = report.Sima()->partial_coordinates;
    found.push_back(Count(partial.count, "coordinate") + " " + (partial.count == 1 ? "is" : "are") +
                    " not a number as written, " + OnLines(partial) +
                    ": read from the number characters alone (1.2.3 as 0, X1E5 as 100000)");
  }
  return found;
}

// What to try, as the options to give. The joining columns stand in the
// points-only finding itself.
std::string_view TryText(Warning warning) {
  // Warnings that have no option to try return an empty view, and WarningLine leaves those out.
  switch (warning) {
    case Warning::kTrySkipFirstLine:
      return "--skip-first-line (for a heading)";
    case Warning::kTrySkipFirstColumn:
      return "--skip-first-column (for a point number or name)";
    case Warning::kTryColumns:
      return "--columns=X,Y[,Z] (for the coordinates' cells)";
    case Warning::kCheckColumns:
      return "other --columns";
    case Warning::kUtf8ReadAsCp932:
      return "--input-encoding=auto";
    case Warning::kLooksLikeSima:
      return "--format=sima";
    case Warning::kTryCoordinates:
      return "--format=coordinates (the file holds no SIMA point or parcel)";
    case Warning::kTryMultisegment:
      return "--break-at=multisegment (for a multi-segment file: '>' ends a polyline, '#' is a comment)";
    case Warning::kTryNan:
      return "--break-at=nan";
    default:
      break;
  }
  return {};
}

}  // namespace

// An s is added for every number but 1, zero included: "0 lines", "1 line", "2 '>' lines".
std::string Count(std::uint64_t n, std::string_view noun) {
  std::string text = std::to_string(n);
  text += ' ';
  text += noun;
  if (n != 1) text += 's';
  return text;
}

std::string ReportLine(const ConversionReport& report) {
  // The head of the report line: lines read, headings skipped, blank lines, then the segments
  // written, broken down by kind in parentheses.
  std::string line = Count(report.lines_read, "line") + " read, " + Count(report.heading_skipped, "heading") +
                     " skipped, " + std::to_string(report.blank_lines) + " blank; " +
                     Count(report.SegmentsWritten(), "segment") + " written (";
  // Which command kinds are listed, and in what order, depends on report.mode through
  // CommandKinds. Each kind shows its count, including zero.
  const std::span<const SegmentKind> kinds = CommandKinds(report.mode);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i != 0) line += ", ";
    line += std::to_string(report.Commands(kinds[i])) + " " + std::string(CommandName(kinds[i]));
  }
  line += "), " + std::to_string(report.zero_length_segments) + " left out (zero length); " +
          Count(report.ignored_lines.count, "line") + " ignored (too few numbers)" +
          ReportedLines(report.ignored_lines);
  // The report line ends with the reading part, which carries the drawing part, and then the
  // projection part.
  return line + ReadingPart(report) + ProjectionPart(report);
}

std::string SuggestionFlags(const SuggestedReading& suggestion, const ConversionReport& report) {
  std::string text;
  // The skips the user asked for exist only for a reading by lines; any other reading starts from
  // no skips.
  const LineSkips asked = report.Lines() != nullptr ? report.Lines()->skips : LineSkips{};
  LineSkips refused;
  // A reading by columns counts from the first cell, so only a first-column skip is refused. A
  // suggested SIMA reading, in the else branch, refuses both skips that were asked for.
  if (const auto* columns = std::get_if<ByColumns>(&suggestion.reading.layout)) {
    const auto named = [](const ColumnRef& column) {
      // Numbered columns are shown from one, and named columns through ShownCp932.
      if (const auto* number = std::get_if<std::size_t>(&column)) return std::to_string(*number + 1);
      return ShownCp932(std::get<std::string>(column));
    };
    text = "--columns=" + named(columns->choice.x) + "," + named(columns->choice.y);
    if (columns->choice.z) text += "," + named(*columns->choice.z);
    if (columns->separator) text += " --separator=" + std::string(SeparatorFlag(*columns->separator));
    if (columns->decimal == DecimalMark::kComma) text += " --input-decimal=comma";
    refused.first_column = asked.first_column;
  } else {
    text = "--format=sima";
    refused = asked;
  }
  if (suggestion.input_encoding == InputEncoding::kAuto) text += " --input-encoding=auto";
  // The flags end by naming the skips the suggestion drops. For example, lines read with both
  // skips and a suggested SIMA reading give " without --skip-first-line and --skip-first-column".
  if (refused.first_line)
    text += refused.first_column ? " without --skip-first-line and --skip-first-column" : " without --skip-first-line";
  else if (refused.first_column)
    text += " without --skip-first-column";
  return text;
}

// This overload works out the advice from the result and passes it on.
std::string WarningLine(const ConversionResult& result) { return WarningLine(result, AdviceOf(result)); }

std::string WarningLine(const ConversionResult& result, const Advice& advice) {
  const Warnings& warnings = advice.warnings;
  // No warning means no line at all, and an empty string is returned.
  if (!warnings.Any()) return {};
  const std::vector<std::string> found = Findings(warnings, result.report, advice.shape);
  // The columns that join SIMA points stand in the finding itself.
  const SuggestedReading* suggestion = warnings.Has(Warning::kSimaPointsOnly) ? nullptr : advice.Suggestion();
  // When the suggestion already reads the file as SIMA, the --format=sima try is dropped below so
  // the same option is not offered twice.
  const bool as_sima = suggestion != nullptr && std::holds_alternative<AsSima>(suggestion->reading.layout);
  std::vector<std::string> tries;
  for (const Warning warning : advice.tries) {
    const std::string_view text = TryText(warning);
    if (!text.empty() && !(as_sima && warning == Warning::kLooksLikeSima)) tries.emplace_back(text);
  }
  // The findings are joined with "; " after the "warning: " prefix.
  std::string line = "warning: ";
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i != 0) line += "; ";
    line += found[i];
  }
  // A suggestion comes first as "try:" and the other tries follow with "or". Without a suggestion,
  // the tries alone follow "try".
  if (suggestion != nullptr) {
    line += "; try: " + SuggestionFlags(*suggestion, result.report);
    if (!tries.empty()) line += "; or " + OneOf(tries);
  } else if (!tries.empty()) {
    line += "; try " + OneOf(tries);
  }
  return line;
}

// This overload works out the warnings from the result.
std::string NoteLine(const ConversionResult& result) { return NoteLine(result, WarningsOf(result)); }

std::string NoteLine(const ConversionResult& result, const Warnings& warnings) {
  if (!warnings.Has(Warning::kPointsFarApart)) return {};
  const PointSpread& spread = result.report.spread;
  char figure[32];
  // %.1f prints the figure with one decimal. snprintf never writes past sizeof figure and cuts a
  // longer text short.
  std::snprintf(figure, sizeof figure, "%.1f", spread.figure);
  return "note: the " + std::to_string(spread.points) +
         " points lie far apart for their number: the median segment is " + figure +
         " times the spacing they would have spread evenly over their box, as the points of a list do; try " +
         std::string(DrawingName(Drawing::kMarks));
}

std::string DegreesNoteLine(const ConversionResult& result, const Warnings& warnings) {
  if (!warnings.Has(Warning::kDegreesFound)) return {};
  const ConversionReport& report = result.report;
  // Columns() and its column numbers are dereferenced: kDegreesFound must be set only for a
  // reading by columns with settled columns.
  const ColumnNumbers& columns = *report.Columns()->columns;
  std::string text = "note: the columns x " + std::to_string(columns.x + 1) + " and y " +
                     std::to_string(columns.y + 1) +
                     " are headed as longitude and latitude and hold degrees: the drawing is in degrees, not metres";
  // The zone hint is added only when SuggestedZone finds a zone for the points' centre.
  if (const std::optional<Projection> zone = SuggestedZone(report)) {
    text += "; the points' centre lies in " + ZoneName(*zone) + ": try --project=" + ProjectionText(*zone);
  }
  return text;
}

// A value outside the enumerators listed gives "unknown".
std::string_view StopReasonText(StopReason reason) {
  switch (reason) {
    case StopReason::kNone:
      return "completed";
    case StopReason::kNumberOutOfRange:
      return "number out of range";
    case StopReason::kInvalidOperation:
      return "invalid comparison of infinite coordinates";
    case StopReason::kOutputFull:
      return "output area full";
    case StopReason::kReadError:
      return "read error";
    case StopReason::kOutOfMemory:
      return "out of memory";
    case StopReason::kLineTooLong:
      return "line too long";
    case StopReason::kFileChanged:
      return "read error: the file changed while it was read";
    case StopReason::kNotRereadable:
      return "the file cannot be read twice, as marks sized from the box of the points need: give --mark-size";
  }
  return "unknown";
}

std::string StopLine(const ConversionResult& result) {
  const std::string where = result.line == 0 ? "before line 1" : "at line " + std::to_string(result.line);
  std::string reason(StopReasonText(result.reason));
  // kNotRereadable has its own text for utm:auto, which needs the points' centre, in place of the
  // mark-size advice.
  if (result.reason == StopReason::kNotRereadable &&
      result.report.projection.asked.kind == Projection::Kind::kUtmAuto) {
    reason =
        "the file cannot be read twice, as utm:auto needs for the points' centre: give the zone (--project=utm:ZZn)";
  }
  // A non-zero system error is added in parentheses after the reason.
  if (result.system_error != 0) reason += " (" + SystemErrorText(result.system_error) + ")";
  return "stopped " + where + ": " + reason;
}

std::string NotAppliedNote(const ConversionReport& report) {
  const SettledReading& reading = report.reading;
  std::vector<std::string> names;
  // Options the settled reading dropped are gathered in a fixed order: the skips, the drawing, the
  // breaks, then the projection.
  if (reading.not_applied.first_line) names.emplace_back("--skip-first-line");
  if (reading.not_applied.first_column) names.emplace_back("--skip-first-column");
  if (reading.drawing_not_applied) names.emplace_back(DrawingName(*reading.drawing_not_applied));
  if (reading.breaks_not_applied.multisegment) names.emplace_back("--break-at=multisegment");
  if (reading.breaks_not_applied.nan) names.emplace_back("--break-at=nan");
  if (reading.projection_not_applied) names.push_back("--project=" + ProjectionText(*reading.projection_not_applied));
  // Nothing was dropped, so there is no note.
  if (names.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are joined with ", " and with " and " before the last: three names give "a, b and c".
    if (i != 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  if (report.Columns() != nullptr) return "note: the columns count from the first cell: " + list + " did not apply";
  // Any reading that is not by columns is described here as SIMA.
  return "note: the file was read as SIMA, by its records: " + list + " did not apply";
}

std::string HeadingNameMessage(const HeadingNameError& error, InputEncoding encoding) {
  // At most kShownCells cells of the heading are listed; more are shown as ", ...".
  constexpr std::size_t kShownCells = 20;
  const std::vector<std::string>& heading = error.heading();
  std::string all_cells;
  for (const std::string& cell : heading) all_cells += cell;
  // UTF-8 is suspected only when the file was read as code page 932 and all the cells joined look
  // like UTF-8. Cells are then shown through Printable, with a byte order mark dropped from the
  // first one, and an encoding hint is added.
  const bool utf8 = encoding == InputEncoding::kCp932 && LooksLikeUtf8(all_cells);
  std::string message =
      error.axis() == kLineIdAxis
          ? "--line-id: the heading (line 1) has no cell named '" + ShownCp932(error.name()) + "'; it holds: "
          : "--columns: the heading (line 1) has no cell named '" + ShownCp932(error.name()) + "', given for " +
                error.axis() + "; it holds: ";
  for (std::size_t i = 0; i < heading.size() && i < kShownCells; ++i) {
    if (i != 0) message += ", ";
    message += utf8 ? Printable(i == 0 ? WithoutByteOrderMark(heading[i]) : heading[i]) : ShownCp932(heading[i]);
  }
  // An empty heading says "no cells" rather than ending on "it holds: ".
  if (heading.empty()) message += "no cells";
  if (heading.size() > kShownCells) message += ", ...";
  if (utf8) message += "; it looks like UTF-8: try --input-encoding=auto";
  return message + "; nothing written";
}

std::string UnknownValue(std::string_view what, std::string_view value) {
  // The value as typed goes through Printable before it is quoted.
  return "unknown " + std::string(what) + " '" + Printable(value) + "'";
}

std::string UnknownOption(std::string_view option) {
  return "unknown or incomplete option '" + Printable(option) + "'";
}

std::string NoWholeNumber(std::string_view option) { return std::string(option) + " takes a whole number"; }

std::string DecimalSeparatorRefused(std::string_view allowed) {
  return "--decimal-separator takes a single byte: " + std::string(allowed);
}

// These are fixed messages for a missing or extra input file, and for options that apply only with
// other options.
std::string NoInputFile() { return "no input file"; }
std::string MoreThanOneInputFile() { return "more than one input file"; }
std::string SeparatorWithoutColumns() { return "--separator applies to --columns only"; }
std::string InputDecimalWithoutColumns() { return "--input-decimal applies to --columns only"; }

std::string ColumnsWithFormat() {
  return "--columns reads the file by its cells and has no meaning with --format=sima or auto";
}

std::string SkipWithColumns() {
  return "--skip-first-column has no meaning with --columns: columns count from the first cell";
}

// first_line selects which of the two skip options the message names.
std::string SkipWithSima(bool first_line) {
  return std::string(first_line ? "--skip-first-line" : "--skip-first-column") +
         " has no meaning with --format=sima: a SIMA file is read by its records";
}

std::string SimaAxesWithoutSima() { return "--sima-axes applies to --format=sima or auto only"; }
// The caller's reason follows the option after a colon.
std::string ColumnsRefused(std::string_view option, std::string_view why) {
  return std::string(option) + ": " + std::string(why);
}

std::string ColumnNamesUnreadable(std::string_view option, std::string_view why) {
  return "cannot read the names of " + std::string(option) + ": " + std::string(why);
}

std::string MarkSizeRefused() { return "--mark-size takes a positive number"; }
std::string MarkSizeWithoutMarks() { return "--mark-size applies to --draw=marks only"; }

std::string DrawingWithSima(Drawing drawing) {
  // The drawing option is named by DrawingName, so the message spells it as it would be typed.
  return std::string(DrawingName(drawing)) +
         " has no meaning with --format=sima: a SIMA file draws its parcels by its records";
}

std::string BreakWithSima(std::string_view name) {
  return "--break-at=" + std::string(name) +
         " has no meaning with --format=sima: its parcels end where their records do";
}

std::string MultisegmentWithColumns() {
  return "--break-at=multisegment has no meaning with --columns: '>' and '#' lines are those of a file read by its "
         "lines";
}

std::string LineIdWithoutColumns() { return "--line-id applies to --columns only"; }

std::string ProjectionRefused(std::string_view value, std::string_view why) {
  // The projection value goes through Printable; the caller gives the reason it was refused.
  return "unknown projection '" + Printable(value) + "': " + std::string(why);
}

std::string ProjectionWithSima() {
  return "--project has no meaning with --format=sima: SIMA coordinates are plane already";
}

std::string CannotOpen(std::string_view name, std::string_view reason) {
  return "cannot open " + std::string(name) + ": " + std::string(reason);
}

std::string CannotWrite(std::string_view name, std::string_view reason) {
  return "cannot write " + std::string(name) + ": " + std::string(reason);
}

std::string CannotWriteOutput(std::string_view reason) { return "cannot write the output: " + std::string(reason); }
std::string CannotReencode(std::string_view reason) { return "cannot re-encode the output: " + std::string(reason); }

std::string OutputIsInput(std::string_view output, std::string_view input) {
  // The message names both paths when the output would write over the input.
  return std::string(output) + " is the input file " + std::string(input) + ": nothing written";
}

std::string SegmentsNotDrawn(std::size_t count, std::string_view picture) {
  // A count of 1 takes "segment" and every other count takes "segments".
  return std::to_string(count) + (count == 1 ? " segment" : " segments") +
         " with an infinite coordinate not drawn in " + std::string(picture);
}

}  // namespace lintaro::cli
