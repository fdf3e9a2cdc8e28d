/*
 * Builds the Japanese report of a conversion from a ConversionSummary, piece by piece. CountsText
 * gives the lines read, the segments and where the conversion stopped. ReadingText then adds each
 * note that applies, and ends with DrawingText and ProjectionText. Every added note starts with
 * its own LF, so the pieces can be joined by plain concatenation. ReportText and PreviewReportText
 * are the two entry points. The preview puts the count of undrawable segments between those two
 * parts and names at most kPreviewListedIgnoredLines line numbers.
 */
#include "conversion_summary.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/number_text.h"
#include "core/plan_view.h"
#include "message_texts.h"
#include "texts.h"

namespace lintaro::window {
namespace {

// ": 1、4 行目", ": 1、2 行目ほか 3 行"; nothing for none.
std::u16string ReportedLines(const LinesFound& found, std::size_t listed) {
  // With no line numbers kept, the piece is empty, so a pattern that ends with it adds no list.
  if (found.lines == 0) return {};
  return ListedLines(found, listed, kReportIgnoredList, kReportIgnoredListAndMore);
}

// "LINE2D 3 本、LINE3D 5 本": each kind of command the mode writes.
std::u16string CommandCounts(const ConversionReport& report) {
  std::u16string counts;
  // The mode's CommandKinds fix the order of the counts; the separator goes before every entry but
  // the first.
  for (const SegmentKind kind : CommandKinds(report.mode)) {
    if (!counts.empty()) counts += kReportListSeparator;
    const std::string_view name = CommandName(kind);
    // The narrow command name is copied char by char into UTF-16 for Fill.
    counts += Fill(kReportCommandCount, {std::u16string(name.begin(), name.end()), Decimal(report.Commands(kind))});
  }
  return counts;
}

// Which reader ran, where another could have: read as SIMA, what its
// records gave; read by the lines, that kAuto found no SIMA, or that the
// file looks like SIMA.
std::u16string ReaderText(const ConversionReport& report, std::size_t listed) {
  // The suffix stays empty unless the reader was detected rather than chosen.
  const std::u16string_view detected = report.reading.reader_detected ? kReportDetected : u"";
  std::u16string text;
  // A non-null Sima() means the file was read as SIMA; this branch returns early, so the notes
  // about lines read by the lines reader below never apply to SIMA.
  if (const SimaReading* read_as_sima = report.Sima()) {
    const SimaReading& sima = *read_as_sima;
    text = Fill(kReportFormat, {kFormatSima, detected});
    text += u'\n';
    text += Fill(kReportSima, {Decimal(sima.points), Decimal(sima.parcels), Decimal(sima.parcels_drawn),
                               Decimal(sima.missing_points), sima.axes == SimaAxes::kYX ? kSimaAxesYX : kSimaAxesXY});
    // The continuous lines get a line only when the file had any.
    if (sima.continuous_lines != 0) {
      text += u'\n';
      text += Fill(kReportSimaLines, {Decimal(sima.continuous_lines), Decimal(sima.continuous_lines_drawn),
                                      Decimal(sima.line_missing_points)});
    }
    std::u16string records;
    for (const auto& [code, count] : sima.skipped_records) {
      if (!records.empty()) records += kReportListSeparator;
      records += Fill(kReportSkippedRecord, {std::u16string(code.begin(), code.end()), Decimal(count)});
    }
    // With no skipped records the line still appears, saying none, so a SIMA reading always
    // reports its skipped records.
    if (records.empty()) records = kReportNone;
    const std::u16string without_code =
        sima.lines_without_code == 0 ? u"" : Fill(kReportLinesWithoutCode, {Decimal(sima.lines_without_code)});
    text += u'\n';
    text += Fill(kReportSkippedRecords, {records, without_code});
    // Pointers into `sima` let the initializer list hold the three LinesFound without copying
    // them; each is reported only when its count is non-zero.
    for (const auto& [pattern, found] : {std::pair{kReportSimaRepeatedPoints, &sima.repeated_points},
                                         std::pair{kReportSimaBlocksLeftOpen, &sima.blocks_left_open},
                                         std::pair{kReportSimaPartialCoordinates, &sima.partial_coordinates}}) {
      if (found->count == 0) continue;
      text += u'\n';
      text += Fill(pattern, {Decimal(found->count), ReportedLines(*found, listed)});
    }
    return text;
  }
  // Read by the lines, the format is named only when it was detected, and the SIMA look-alike note
  // only when Lines() is set; with neither, the result is empty and ReadingText adds no reader
  // line.
  if (report.reading.reader_detected) text = Fill(kReportFormat, {kFormatCoordinates, detected});
  if (report.reading.looks_like_sima && report.Lines() != nullptr) {
    if (!text.empty()) text += u'\n';
    text += kReportLooksLikeSima;
  }
  return text;
}

// The lines read and the segments, and where the conversion stopped.
std::u16string CountsText(const ConversionSummary& summary, std::size_t listed) {
  const ConversionReport& report = summary.result.report;
  std::u16string text = Fill(kReportLines, {Decimal(report.lines_read), Decimal(std::uint64_t{report.heading_skipped}),
                                            Decimal(report.blank_lines), Decimal(report.ignored_lines.count),
                                            ReportedLines(report.ignored_lines, listed)});
  text += u'\n';
  text += Fill(kReportSegments,
               {Decimal(report.SegmentsWritten()), CommandCounts(report), Decimal(report.zero_length_segments)});
  // The stop text continues the segments' line, with no LF before it; a result line of 0 means it
  // stopped before reading any line.
  if (!summary.result.Completed()) {
    text += summary.result.line == 0 ? std::u16string(kReportStoppedAtStart)
                                     : Fill(kReportStoppedAtLine, {Decimal(summary.result.line)});
  }
  return text;
}

// Maps the drawing to its name for the notes on a drawing SIMA passed over.
std::u16string_view DrawingName(Drawing drawing) {
  switch (drawing) {
    case Drawing::kLines:
      return kDrawingLines;
    case Drawing::kMarks:
      return kDrawingMarks;
    case Drawing::kClosed:
      // kClosed falls out of the switch to the final return, so a value outside the three cases
      // also gets the closed name.
      break;
  }
  return kDrawingClosed;
}

// What was drawn and where the polylines ended, where it is not the
// default; the lines a multi-segment or NaN file breaks at, found where they
// were read by the rules.
std::u16string DrawingText(const ConversionReport& report, std::size_t listed, char decimal_separator) {
  const DrawingReport& drawing = report.drawing;
  std::u16string text;
  const auto line = [&text](std::u16string_view piece) {
    text += u'\n';
    text += piece;
  };
  const auto found = [&](std::u16string_view pattern, const LinesFound& lines) {
    if (lines.count != 0) line(Fill(pattern, {Decimal(lines.count), ReportedLines(lines, listed)}));
  };
  // When multi-segment lines are not a break they are reported as found lines here; when they are,
  // they are counted among the breaks below instead.
  if (!drawing.breaks.multisegment) {
    found(kReportMultisegmentLines, report.multisegment_lines);
    found(kReportCommentCoordinates, report.comment_lines);
  }
  if (!drawing.breaks.nan) found(kReportNanLines, report.nan_lines);
  if (drawing.drawing == Drawing::kMarks) {
    std::u16string width;
    // The width is named only for a positive mark size, written with the output's decimal
    // separator and marked when it was sized automatically.
    if (drawing.mark_size > 0) {
      const std::string size = NumberText(drawing.mark_size, decimal_separator);
      width = Fill(kReportMarkWidth, {std::u16string(size.begin(), size.end()),
                                      drawing.mark_size_automatic ? kReportMarkSizeAutomatic : u""});
    }
    line(Fill(kReportMarks, {width, Decimal(drawing.marks)}));
  }
  if (drawing.drawing == Drawing::kClosed) line(Fill(kReportClosed, {Decimal(drawing.closed_polylines)}));
  // The default drawing with no break and no line id gives no polylines line, so a plain
  // conversion adds nothing here.
  if (drawing.drawing == Drawing::kLines && !drawing.breaks.Any() && !drawing.line_id) return text;
  std::u16string breaks;
  const auto add = [&breaks](std::u16string_view pattern, std::uint64_t count) {
    if (!breaks.empty()) breaks += kReportListSeparator;
    breaks += Fill(pattern, {Decimal(count)});
  };
  if (drawing.breaks.multisegment) add(kReportBreakMultisegment, report.multisegment_lines.count);
  if (drawing.breaks.nan) add(kReportBreakNan, report.nan_lines.count);
  if (drawing.line_id) add(kReportBreakLineId, drawing.line_id_breaks);
  // Marks have no polylines line, so their breaks stand on a line of their own, and only if there
  // are any; e.g. marks with NaN breaks end with the breaks line alone.
  if (drawing.drawing != Drawing::kMarks) {
    line(Fill(kReportPolylines, {Decimal(drawing.polylines), breaks.empty() ? u"" : Fill(kReportBreaks, {breaks})}));
  } else if (!breaks.empty()) {
    line(Fill(kReportBreaks, {breaks}));
  }
  // Comment lines are said to be skipped only when multi-segment lines break the polylines.
  if (drawing.breaks.multisegment && report.comment_lines.count != 0) {
    found(kReportCommentsSkipped, report.comment_lines);
  }
  return text;
}

// The projection the points were drawn in, and what it found; nothing
// without one.
std::u16string ProjectionText(const ConversionReport& report, std::size_t listed) {
  const ProjectionReport& projection = report.projection;
  // No projection asked means no text at all.
  if (projection.asked.kind == Projection::Kind::kNone) return {};
  // The settled zone, not the one asked for, chooses the axes text; only an automatic UTM request
  // adds the note that the zone came from the centre.
  const bool plane_rectangular = projection.settled.kind == Projection::Kind::kJgd2011;
  // The leading LF lets this text be appended directly after the drawing text.
  std::u16string text = u"\n";
  text += Fill(kReportProjected, {ZoneName(projection.settled),
                                  projection.asked.kind == Projection::Kind::kUtmAuto ? kReportZoneOfCentre : u"",
                                  plane_rectangular ? kProjectionAxesPlaneRectangular : kProjectionAxesUtm});
  for (const auto& [pattern, found] :
       {std::pair{kReportNotDegrees, &projection.not_degrees}, std::pair{kReportBeyondZone, &projection.beyond_use}}) {
    if (found->count == 0) continue;
    text += u'\n';
    text += Fill(pattern, {Decimal(found->count), ReportedLines(*found, listed)});
  }
  return text;
}

// What was found and how the file was read, each line only where it
// applies, so that a clean file read the default way has none.
std::u16string ReadingText(const ConversionSummary& summary, std::size_t listed) {
  const ConversionReport& report = summary.result.report;
  std::u16string text;
  const auto line = [&text](std::u16string_view piece) {
    text += u'\n';
    text += piece;
  };
  if (report.digitless_coordinates.count != 0) {
    line(Fill(kReportDigitless,
              {Decimal(report.digitless_coordinates.count), ReportedLines(report.digitless_coordinates, listed)}));
  }
  if (report.infinite_coordinates.count != 0) {
    line(Fill(kReportInfinite,
              {Decimal(report.infinite_coordinates.count), ReportedLines(report.infinite_coordinates, listed)}));
  }
  const auto found = [&](const LinesFound& lines, std::u16string_view pattern) {
    if (lines.count != 0) line(Fill(pattern, {Decimal(lines.count), ReportedLines(lines, listed)}));
  };
  found(report.text_coordinates, kReportText);
  found(report.numbered_segment_lines, kReportNumberedSegments);
  found(report.described_segment_lines, kReportDescribedSegments);
  const InputReading& input = report.reading.input;
  // An explicit code page 932 reading gets no encoding line; UTF-8 always does, and any detected
  // encoding does.
  if (input.encoding == InputEncoding::kUtf8 || input.detected) {
    line(Fill(kReportEncoding, {input.encoding == InputEncoding::kUtf8 ? kEncodingUtf8 : kEncodingCp932,
                                input.detected ? kReportDetected : u""}));
  }
  if (input.utf8_read_as_cp932) line(kReportUtf8ReadAsCp932);
  if (const std::u16string reader = ReaderText(report, listed); !reader.empty()) line(reader);
  const ColumnsReport* columns_report = report.Columns();
  // Column numbers are 0-based, so they are shown plus one: x 13 and y 12 read as "14 列目" and "13
  // 列目".
  if (columns_report != nullptr && columns_report->columns) {
    const ColumnNumbers& columns = *columns_report->columns;
    const std::u16string z = columns.z ? Fill(kReportZColumn, {Decimal(std::uint64_t{*columns.z + 1})}) : u"";
    std::u16string how(columns_report->separator_detected ? kReportSeparatorDetected : u"");
    // A comma decimal mark appends the suggestion after how the separator was found.
    if (columns_report->decimal == DecimalMark::kComma) how += kSuggestedDecimalComma;
    line(Fill(kReportColumns, {Decimal(std::uint64_t{columns.x + 1}), Decimal(std::uint64_t{columns.y + 1}), z,
                               SeparatorName(columns_report->separator), how}));
    found(columns_report->not_numbers, kReportNotNumbers);
    found(columns_report->dropped, kReportDropped);
    found(columns_report->flat_points, kReportFlatPoints);
  }
  // Unclosed quotes are reported for any columns reading, even when no columns were settled.
  if (columns_report != nullptr && columns_report->unclosed_quotes.count != 0) {
    line(Fill(kReportUnclosedQuotes, {Decimal(columns_report->unclosed_quotes.count),
                                      ReportedLines(columns_report->unclosed_quotes, listed)}));
  }
  const LineSkips& not_applied = report.reading.not_applied;
  if (columns_report != nullptr && not_applied.first_column) line(kReportFirstColumnUnused);
  // For SIMA, the captions of the checked boxes it did not use are quoted into one line.
  if (report.Sima() != nullptr && not_applied.Any()) {
    std::u16string boxes;
    for (const auto& [unused, caption] :
         {std::pair{not_applied.first_line, kCheckBox1Caption}, std::pair{not_applied.first_column, kCheckBox2Caption}}) {
      if (unused) boxes += Fill(kReportQuotedCaption, {caption});
    }
    line(Fill(kReportUnusedForSima, {boxes}));
  }
  const SettledReading& settled = report.reading;
  if (settled.drawing_not_applied) line(Fill(kReportDrawingUnusedForSima, {DrawingName(*settled.drawing_not_applied)}));
  if (report.Sima() != nullptr && settled.breaks_not_applied.Any()) line(kReportBreaksUnusedForSima);
  if (columns_report != nullptr && settled.breaks_not_applied.multisegment) line(kReportMultisegmentUnused);
  if (settled.projection_not_applied) line(kReportProjectionUnusedForSima);
  // The settings line appears only when they differ from the defaults.
  if (!IsDefault(summary.settings)) line(Fill(kReportSettings, {DescribeSettings(summary.settings)}));
  // The drawing and projection texts go last; both lead each of their lines with LF.
  return text + DrawingText(report, listed, summary.decimal_separator) + ProjectionText(report, listed);
}

}  // namespace

std::u16string ReportText(const ConversionSummary& summary, std::size_t listed) {
  // A file that could not be opened gets a single fixed line, with no counts or notes.
  if (!summary.opened) return std::u16string(kReportNotOpened);
  return CountsText(summary, listed) + ReadingText(summary, listed);
}

std::u16string PreviewReportText(const ConversionSummary* summary) {
  if (summary == nullptr) return std::u16string(kReportNoConversion);
  // A summary that was not opened takes ReportText's single line.
  if (!summary->opened) return ReportText(*summary);
  std::u16string text = CountsText(*summary, kPreviewListedIgnoredLines);
  // Segments that Drawable rejects are counted here; the count joins the counts text directly and
  // appears only when non-zero.
  const auto not_drawn = static_cast<std::uint64_t>(std::count_if(
      summary->segments.begin(), summary->segments.end(), [](const Segment& segment) { return !Drawable(segment); }));
  if (not_drawn != 0) text += Fill(kReportNotDrawn, {Decimal(not_drawn)});
  return text + ReadingText(*summary, kPreviewListedIgnoredLines);
}

}  // namespace lintaro::window
