// Every English text of lintaro-convert but its help, in one place: the
// report of a conversion, its warning, its stop, the notes, and the messages
// of the arguments and the files. Each is one line, without the program's
// name before it and without a line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/conversion.h"
#include "core/suggestion.h"

namespace lintaro::cli {

// The report of a conversion, for people and scripts:
//   12 lines read, 1 heading skipped, 2 blank; 8 segments written (3 LINE2D,
//   5 LINE3D), 1 left out (zero length); 1 line ignored (too few numbers): 7
// (one line, without the break). Every count is always there, in this order;
// the numbers of the ignored lines follow a colon, joined by commas, and when
// more lines were ignored than are listed, " and N more" ends the list.
// Then, only where they apply, in this order:
//   ; 3 coordinates without a number: 1,4        (digitless_coordinates' lines)
//   ; 1 coordinate infinite: 7                   (infinite_coordinates' lines)
//   ; 2 coordinates from a field holding more than a number: 3,4
//   ; 4 segment lines numbered like points: 1,2,3,4
//   ; 1 segment line with a description: 3
//   ; read as UTF-8 (detected)                   (any reading but code page 932 as chosen)
//   ; UTF-8 read as code page 932
//   ; columns x 14, y 13, cut at commas (detected), decimal comma; 1 record
//     with a cell holding more than a number: 5; 1 record passed over inside
//     a polyline: 7; 1 point without a height: 9
//   ; read as SIMA, x = Y, y = X: 6 points, 2 parcels (2 drawn), 0 parcel
//     points missing; records skipped: C03 4, G00 1, Z00 2
//     (and where they apply: ", 3 continuous lines (3 drawn), 0 line points
//     missing" after the parcels, "; 1 A01 record repeating a point number
//     with other coordinates: 7" and the like at the end)
//   ; looks like SIMA, read by its lines
//   ; 3 lines starting with '>': 4,9,15          (read by the rules, as points or ignored)
//   ; 2 lines starting with '#' read as coordinates: 1,2
//   ; 2 lines of NaN: 5,9                        (by columns: "records of NaN")
//   ; drawn as marks 20 wide (from the box of the points): 14 marks
//   ; 3 polylines, 1 closed                      (with a drawing or a break asked for)
//   ; 2 '>' lines ending polylines: 4,9
//   ; 1 NaN line ending polylines: 7             (by columns: "NaN record")
//   ; 1 polyline begun by a change of the line id
//   ; 2 comment lines skipped: 1,2
//   ; projected to JGD2011 zone IX, x = Y east, y = X north, metres
//                                                (ProjectionReportText; with --project)
//   ; 1 line not in degrees, ignored: 3          (by columns: "record")
//   ; 5 points beyond the zone's use: 2,3,4,5,6
// so that the line of a clean file read the default way stays as it was.
std::string ReportLine(const ConversionReport& report);

// The warning after a conversion whose drawing is doubtful (WarningsOf):
//   warning: 13 coordinates read as 0 from fields without a number, on lines
//   1,2,3,4,6 and 2 more; try --skip-first-line (for a heading),
//   --skip-first-column (for a point number or name) or --columns=X,Y[,Z]
//   (for the coordinates' cells)
// What was found comes first, each finding with at most kWarningListedLines
// of its lines, then what to try. A SIMA parcel or continuous line stopped
// at a point without coordinates is named with the point:
//   parcel 2 "1-2": point 9 "K-9" (line 14) has no coordinates: no A01 record
//   gives it; the parcel is drawn up to the point before it
// and the SIMA reading's choices are told with their lines:
//   1 A01 record gives a point number again with other coordinates, on line
//   7: the first record of a number is the one drawn
// Empty when there is nothing to warn of.
// When a reading is suggested (AdviceOf), it comes first among what to
// try, as the options to give, the other tries after it:
//   warning: 4 lines of four numbers or more drawn as whole segments, on
//   lines 2,3,4,5, though the heading (line 1) names three coordinates or
//   fewer: if each line is one point with other values, read it by
//   columns; try: --columns=X,Y,Z
// Where the file is no list of coordinates, it says what it looks like and
// that it cannot be drawn as it is, in place of what to try.
inline constexpr std::size_t kWarningListedLines = 5;
std::string WarningLine(const ConversionResult& result, const Advice& advice);
std::string WarningLine(const ConversionResult& result);  // with AdviceOf(result)

// The suggested reading as the options that give it, with the skips the
// conversion asked for that the reading refuses:
//   "--columns=経度,緯度 --input-encoding=auto" (names in UTF-8)
//   "--columns=Longitude,Latitude --separator=semicolon --input-decimal=comma"
//   "--format=sima without --skip-first-line"
std::string SuggestionFlags(const SuggestedReading& suggestion, const ConversionReport& report);

// The note after a conversion whose points lie far apart for their number
// (Warning::kPointsFarApart); empty when there is none:
//   note: the 40 points lie far apart for their number: the median segment
//   is 2.4 times the spacing they would have spread evenly over their box,
//   as the points of a list do; try --draw=marks
std::string NoteLine(const ConversionResult& result);
std::string NoteLine(const ConversionResult& result, const Warnings& warnings);  // warnings: WarningsOf(result)

// The note after a conversion by columns of longitudes and latitudes drawn
// in degrees (Warning::kDegreesFound), with the zone their centre lies in
// (SuggestedZone); empty when there is none:
//   note: the columns x 3 and y 2 are headed as longitude and latitude and
//   hold degrees: the drawing is in degrees, not metres; the points' centre
//   lies in JGD2011 zone IX: try --project=jgd2011:9
std::string DegreesNoteLine(const ConversionResult& result, const Warnings& warnings);  // warnings: WarningsOf(result)

// "stopped at line 7: number out of range", with the system's reason for a
// read error, and, for a file not read twice, what needed it.
std::string StopLine(const ConversionResult& result);

// The skips, the drawing and the breaks a reading did not apply
// (SettledReading), as a note; empty when it applied every one.
//   note: the file was read as SIMA, by its records: --skip-first-line and --draw=marks did not apply
//   note: the file was read as SIMA, by its records: --project=jgd2011:9 did not apply
std::string NotAppliedNote(const ConversionReport& report);

// A name of --columns (or of --line-id) that the heading lacks, and what
// the heading holds, in UTF-8 as it stands when it looks like UTF-8 read as
// code page 932.
std::string HeadingNameMessage(const HeadingNameError& error, InputEncoding encoding);

// A short description of a stop reason: "number out of range".
std::string_view StopReasonText(StopReason reason);

// A count and its noun, the noun in the plural but for one: "1 line",
// "2 lines".
std::string Count(std::uint64_t n, std::string_view noun);

// The messages of the arguments.
std::string UnknownValue(std::string_view what, std::string_view value);  // "unknown mode 'x'"
std::string UnknownOption(std::string_view option);
std::string NoWholeNumber(std::string_view option);  // "--max-line-bytes takes a whole number"
std::string DecimalSeparatorRefused(std::string_view allowed);
std::string NoInputFile();
std::string MoreThanOneInputFile();
std::string SeparatorWithoutColumns();
std::string InputDecimalWithoutColumns();
std::string ColumnsWithFormat();
std::string SkipWithColumns();
std::string SkipWithSima(bool first_line);
std::string SimaAxesWithoutSima();
std::string ColumnsRefused(std::string_view option, std::string_view why);
std::string ColumnNamesUnreadable(std::string_view option, std::string_view why);
std::string MarkSizeRefused();
std::string MarkSizeWithoutMarks();
std::string DrawingWithSima(Drawing drawing);
std::string BreakWithSima(std::string_view name);
std::string MultisegmentWithColumns();
std::string LineIdWithoutColumns();
std::string ProjectionRefused(std::string_view value, std::string_view why);  // "unknown projection 'x': ..."
std::string ProjectionWithSima();

// The messages of the files; names as they may be shown (Printable).
std::string CannotOpen(std::string_view name, std::string_view reason);
std::string CannotWrite(std::string_view name, std::string_view reason);
std::string CannotWriteOutput(std::string_view reason);
std::string CannotReencode(std::string_view reason);
std::string OutputIsInput(std::string_view output, std::string_view input);
std::string SegmentsNotDrawn(std::size_t count, std::string_view picture);
inline constexpr std::string_view kStandardOutputName = "standard output";

}  // namespace lintaro::cli
