/*
 * Builds the window's message texts out of the pattern strings from texts.h. Numbers become digits
 * through Digits, and %1 to %9 placeholders are filled by Fill. Line lists are cut to a fixed
 * length by ListedLines. WarningText checks the advice's warnings in a fixed order and adds one
 * line per finding from the report's counts and lines. It then adds a section of what to try,
 * taken from the suggestion, the advice's tries and the zone the points' centre suggests. The
 * other functions put settings, projections, stop reasons and reading errors into words, decoding
 * file bytes only through the TextDecoder the caller passes.
 */
#include "message_texts.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <tuple>

#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/output_area.h"
#include "core/warnings.h"
#include "texts.h"
#include "version/version.h"

namespace lintaro::window {
namespace {

// Writes digits right to left from the end of a fixed buffer. 32 characters hold the 20 digits of
// the largest uint64, 6 commas and a sign. Trace for 4096000 grouped: the digits 0, 0, 0 raise
// in_group to 3, so before the 6 a comma goes in and in_group restarts at 1. The result is
// u"4,096,000".
std::u16string Digits(std::uint64_t magnitude, bool negative, bool grouped) {
  char16_t digits[32];
  std::size_t start = sizeof digits / sizeof digits[0];
  int in_group = 0;
  // A do-while, so zero still yields the single digit u"0".
  do {
    if (grouped && in_group++ == 3) {
      digits[--start] = u',';
      in_group = 1;
    }
    digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits[--start] = u'-';
  return std::u16string(digits + start, digits + sizeof digits / sizeof digits[0]);
}

// Shifting right by 20 turns the default byte limit into whole mebibytes, dropping any remainder.
std::u16string LineTooLongReason() {
  return Fill(kReasonLineTooLong, {Decimal(std::uint64_t{ConversionOptions::kDefaultMaxLineBytes >> 20})});
}

// The reason text for each stop reason. The output-full reason shows the default capacity with
// thousands commas, and the read error shows the system's error number.
std::u16string ReasonText(const ConversionResult& result) {
  switch (result.reason) {
    case StopReason::kNumberOutOfRange:
      return std::u16string(kReasonNumberOutOfRange);
    case StopReason::kInvalidOperation:
      return std::u16string(kReasonInvalidOperation);
    case StopReason::kOutputFull:
      return Fill(kReasonOutputFull, {Grouped(OutputArea::kDefaultCapacity)});
    case StopReason::kReadError:
      return Fill(kReasonReadError, {Decimal(result.system_error)});
    case StopReason::kOutOfMemory:
      return std::u16string(kReasonOutOfMemory);
    case StopReason::kLineTooLong:
      return LineTooLongReason();
    case StopReason::kFileChanged:
      return std::u16string(kReasonFileChanged);
    case StopReason::kNotRereadable:
      return std::u16string(kReasonNotRereadable);
    // kNone, a conversion that did not stop, has no reason and gives an empty string.
    case StopReason::kNone:
      break;
  }
  return {};
}

// "1、2、3 行目", "1、2、3、4、6 行目ほか 2 行".
std::u16string FoundLines(const LinesFound& found) {
  return ListedLines(found, kWarningListedLines, kWarningLines, kWarningLinesAndMore);
}

// A SIMA parcel or point as the file names them: 2「1-2」.
std::u16string Named(std::string_view number, std::string_view name, const TextDecoder& cp932) {
  // Four cases. With neither number nor name the text is kSimaUnnamed. With a number only it is
  // the bare decoded number. With a name only it is kSimaNameOnly. With both it is kSimaNamed.
  if (name.empty()) return number.empty() ? std::u16string(kSimaUnnamed) : cp932(number);
  if (number.empty()) return Fill(kSimaNameOnly, {cp932(name)});
  return Fill(kSimaNamed, {cp932(number), cp932(name)});
}

// "X 5 列目、Y 4 列目、Z 6 列目", the columns counted from 1.
std::u16string JoiningColumnsText(const ColumnNumbers& columns) {
  // The core counts columns from 0, so index 4 is shown as 5.
  const auto number = [](std::size_t column) { return Decimal(std::uint64_t{column + 1}); };
  // The Z part is empty when there is no Z column, so %3 of kJoiningColumns collapses to nothing.
  const std::u16string z = columns.z ? Fill(kReportZColumn, {number(*columns.z)}) : u"";
  return Fill(kJoiningColumns, {number(columns.x), number(columns.y), z});
}

// What to try, for one of kTryOrder.
std::u16string TryText(Warning warning, const ConversionReport& report) {
  switch (warning) {
    case Warning::kTrySkipFirstLine:
      return std::u16string(kTrySkipFirstLine);
    case Warning::kTrySkipFirstColumn:
      return std::u16string(kTrySkipFirstColumn);
    case Warning::kTryColumns:
      return std::u16string(kTryColumns);
    case Warning::kCheckColumns:
      return std::u16string(kCheckColumns);
    case Warning::kUtf8ReadAsCp932:
      return std::u16string(kTryUtf8);
    case Warning::kLooksLikeSima:
      return std::u16string(kTrySima);
    case Warning::kTryCoordinates:
      return std::u16string(kTryCoordinates);
    case Warning::kTryJoiningColumns:
      // Dereferences both the SIMA reading and its joining_columns without a check, so this try
      // must only be listed when the report holds both.
      return Fill(kTryJoiningColumns, {JoiningColumnsText(*report.Sima()->joining_columns)});
    case Warning::kTryMultisegment:
      return std::u16string(kTryMultisegment);
    case Warning::kTryNan:
      return std::u16string(kTryNan);
    case Warning::kTryMarks:
      return std::u16string(kTryMarks);
    // Warnings that are findings rather than tries give an empty string.
    default:
      break;
  }
  return {};
}

}  // namespace

std::u16string Decimal(std::uint64_t value) { return Digits(value, false, false); }

std::u16string Decimal(int value) {
  // Negates in 64 bits before taking the magnitude, then lets Digits add the sign.
  const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  return Digits(magnitude, value < 0, false);
}

std::u16string Grouped(std::uint64_t value) { return Digits(value, false, true); }

std::u16string OneDecimal(double value) {
  // Rounds the magnitude to tenths once, so the whole part and the tenth digit come from the same
  // rounded number. For example, 2.96 gives 30 tenths, which is "3.0".
  const auto tenths = static_cast<std::uint64_t>(std::llround(std::fabs(value) * 10));
  // The sign is shown only when something non-zero remains after rounding. So -0.04 gives 0 tenths
  // and prints "0.0", not "-0.0".
  std::u16string text = Digits(tenths / 10, value < 0 && tenths != 0, false);
  text += u'.';
  text += static_cast<char16_t>(u'0' + tenths % 10);
  return text;
}

std::u16string ListedLines(const LinesFound& found, std::size_t listed, std::u16string_view pattern,
                           std::u16string_view more_pattern) {
  // Lists at most `listed` lines, and fewer when fewer were recorded.
  const std::size_t shown = std::min(listed, found.first_lines.size());
  std::u16string list;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) list += kReportListSeparator;
    list += Decimal(found.first_lines[i]);
  }
  if (found.lines == shown) return Fill(pattern, {list});
  return Fill(more_pattern, {list, Decimal(found.lines - shown)});
}

std::u16string Fill(std::u16string_view pattern, std::initializer_list<std::u16string_view> arguments) {
  std::u16string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A % at the very end of the pattern is compared against a NUL, which is no digit, so it is
    // copied as is.
    const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    const auto index = static_cast<std::size_t>(next - u'1');
    // The digit must name an existing argument: with two arguments, %3 is copied literally.
    // Inserted arguments go to the output and are never scanned again, so a % inside them stays.
    if (pattern[i] == u'%' && next >= u'1' && next <= u'9' && index < arguments.size()) {
      text += *(arguments.begin() + index);
      // Skips the digit just consumed.
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::u16string AboutText(std::u16string_view toolkit_line) {
  // Widens each byte to one UTF-16 unit, which reads correctly only for ASCII text such as the
  // version macros.
  const auto wide = [](std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); };
  std::u16string text = std::u16string(kApplicationTitle) + u' ' + wide(LINTARO_VERSION) + u'\n';
  text += kAboutDescription;
  text += u"\n\n" + wide(LINTARO_LICENCE) + u'\n' + wide(LINTARO_COPYRIGHT);
  // The toolkit line is added only when given, so an empty one leaves no trailing line break.
  if (!toolkit_line.empty()) {
    text += u'\n';
    text += toolkit_line;
  }
  return text;
}

std::u16string StopWarningText(const ConversionResult& result) {
  const std::u16string reason = ReasonText(result);
  if (result.line == 0) return Fill(kStoppedAtStart, {reason});
  return Fill(kStoppedAtLine, {Decimal(result.line), reason});
}

const SuggestedReading* ShownSuggestion(const Advice& advice) {
  const SuggestedReading* suggestion = advice.Suggestion();
  // A SIMA reading is hidden only when the looks-like-SIMA warning is present too. Any other
  // suggestion, or a SIMA one without that warning, is returned unchanged, null included.
  if (suggestion != nullptr && std::holds_alternative<AsSima>(suggestion->reading.layout) &&
      advice.warnings.Has(Warning::kLooksLikeSima)) {
    return nullptr;
  }
  return suggestion;
}

std::u16string_view SeparatorName(CellSeparator separator) {
  switch (separator) {
    case CellSeparator::kComma:
      return kSeparatorComma;
    case CellSeparator::kTab:
      return kSeparatorTab;
    case CellSeparator::kSemicolon:
      return kSeparatorSemicolon;
    // kBlank, and any value outside the listed ones, is named kSeparatorBlank.
    case CellSeparator::kBlank:
      break;
  }
  return kSeparatorBlank;
}

std::u16string DescribeSuggestion(const SuggestedReading& suggestion, const TextDecoder& cp932) {
  // Code page 932 is the default reading, so only other encodings are mentioned, through
  // kSuggestedEncoding.
  const std::u16string_view encoding =
      suggestion.input_encoding == InputEncoding::kCp932 ? std::u16string_view() : kSuggestedEncoding;
  const auto* columns = std::get_if<ByColumns>(&suggestion.reading.layout);
  // Falls back to describing a SIMA reading whenever the layout is not by columns or no column
  // numbers were settled. The axes are then always YX.
  if (columns == nullptr || !suggestion.columns) return Fill(kSuggestedSima, {kSimaAxesYX, encoding});
  const auto column = [&](const ColumnRef& chosen, std::size_t number) {
    const std::u16string digits = Decimal(std::uint64_t{number + 1});
    // A column chosen by its heading also shows that heading decoded by `cp932`. A column chosen
    // by position shows its number alone.
    if (const auto* name = std::get_if<std::string>(&chosen))
      return Fill(kSuggestedNamedColumn, {digits, cp932(*name)});
    return Fill(kSuggestedColumn, {digits});
  };
  const ColumnNumbers& numbers = *suggestion.columns;
  // When the choice has a Z column, the settled numbers must hold one too, since *numbers.z is
  // read unchecked.
  const std::u16string z =
      columns->choice.z ? Fill(kSuggestedZ, {column(*columns->choice.z, *numbers.z)}) : std::u16string();
  // The argument order matches the pattern: %1 X, %2 Y, %3 Z or empty, %4 separator, %5 decimal
  // comma or empty, %6 encoding or empty.
  return Fill(kSuggestedColumns, {column(columns->choice.x, numbers.x), column(columns->choice.y, numbers.y), z,
                                  columns->separator ? SeparatorName(*columns->separator) : kSeparatorAutomatic,
                                  columns->decimal == DecimalMark::kComma ? kSuggestedDecimalComma : u"", encoding});
}

std::u16string ZoneName(const Projection& settled) {
  // A plane rectangular zone is named by the numeral from its table entry. Anything else is taken
  // as UTM, with its zone number and N or S for the hemisphere.
  if (settled.kind == Projection::Kind::kJgd2011) {
    const std::string_view numeral = PlaneRectangularZoneNumbered(settled.zone).numeral;
    return Fill(kPlaneRectangularZone, {std::u16string(numeral.begin(), numeral.end())});
  }
  return Fill(kUtmZone, {Decimal(settled.zone), settled.south ? u"S" : u"N"});
}

std::u16string ProjectionName(const Projection& projection) {
  switch (projection.kind) {
    case Projection::Kind::kNone:
      return std::u16string(kProjectionNone);
    case Projection::Kind::kUtmAuto:
      return std::u16string(kUtmZoneOfCentre);
    case Projection::Kind::kJgd2011:
    case Projection::Kind::kUtm:
      break;
  }
  return ZoneName(projection);
}

std::u16string ZoneItemText(const PlaneRectangularZone& zone, bool suggested, const TextDecoder& utf8) {
  // The areas are stored as UTF-8 bytes and decoded by the caller's converter. The suggested mark
  // is empty for every other zone.
  return Fill(kZoneItem, {std::u16string(zone.numeral.begin(), zone.numeral.end()), utf8(zone.areas),
                          suggested ? kZoneSuggested : u""});
}

std::u16string DescribeSettings(const ReadingSettings& settings) {
  std::u16string text;
  if (const auto* sima = std::get_if<AsSima>(&settings.layout)) {
    text = std::u16string(kFormatSima) +
           Fill(kSettingsSimaAxes, {sima->axes == SimaAxes::kYX ? kSimaAxesYX : kSimaAxesXY});
  } else if (const auto* detected = std::get_if<Detected>(&settings.layout)) {
    // An automatic layout still names its SIMA axes, since they apply if the file turns out to be
    // SIMA.
    text = std::u16string(kFormatAutomatic) +
           Fill(kSettingsSimaAxes, {detected->axes == SimaAxes::kYX ? kSimaAxesYX : kSimaAxesXY});
  } else {
    text = kFormatCoordinates;
  }
  if (const auto* by_columns = std::get_if<ByColumns>(&settings.layout)) {
    // Dereferences ChosenColumns unchecked. It relies on a by-columns layout always yielding
    // column numbers.
    const ColumnNumbers columns = *ChosenColumns(settings);
    const auto number = [](std::size_t column) { return Decimal(std::uint64_t{column + 1}); };
    const std::u16string z = columns.z ? Fill(kReportZColumn, {number(*columns.z)}) : u"";
    text += Fill(kSettingsColumns, {number(columns.x), number(columns.y), z,
                                    by_columns->separator ? SeparatorName(*by_columns->separator) : kSeparatorAutomatic,
                                    by_columns->decimal == DecimalMark::kComma ? kSuggestedDecimalComma : u""});
  }
  // Code page 932 is the default and adds nothing to the text. Only UTF-8 and automatic detection
  // are named.
  switch (settings.input_encoding) {
    case InputEncoding::kUtf8:
      text += Fill(kSettingsEncoding, {kEncodingUtf8});
      break;
    case InputEncoding::kAuto:
      text += Fill(kSettingsEncoding, {kEncodingAutomatic});
      break;
    case InputEncoding::kCp932:
      break;
  }
  // No projection is the default and is left out of the text.
  if (settings.projection.kind != Projection::Kind::kNone) {
    text += Fill(kSettingsProjection, {ProjectionName(settings.projection)});
  }
  return text;
}

std::u16string WarningText(const ConversionResult& result, const Advice& advice, const TextDecoder& cp932,
                           const StaleSettings* stale) {
  const Warnings& warnings = advice.warnings;
  const ConversionReport& report = result.report;
  std::u16string text(kWarningOpening);
  text += u"\n";
  // Each piece starts on a new line. Together with the newline after the opening, the first
  // finding sits below a blank line.
  const auto line = [&text](std::u16string_view piece) {
    text += u'\n';
    text += piece;
  };
  if (warnings.Has(Warning::kDigitlessCoordinates)) {
    line(Fill(kWarningDigitless,
              {Decimal(report.digitless_coordinates.count), FoundLines(report.digitless_coordinates)}));
  }
  if (warnings.Has(Warning::kInfiniteCoordinates)) {
    line(Fill(kWarningInfinite, {Decimal(report.infinite_coordinates.count), FoundLines(report.infinite_coordinates)}));
  }
  if (warnings.Has(Warning::kTextCoordinates)) {
    line(Fill(kWarningText, {Decimal(report.text_coordinates.count), FoundLines(report.text_coordinates)}));
  }
  if (warnings.Has(Warning::kSegmentsUnderPointHeading)) {
    line(Fill(kWarningSegmentsUnderHeading, {Decimal(report.segment_lines.count), FoundLines(report.segment_lines)}));
  }
  // Numbered and described segment lines are listed only when they occur, under the
  // points-as-segments finding.
  if (warnings.Has(Warning::kPointsAsSegments)) {
    line(kWarningPointsAsSegments);
    if (report.numbered_segment_lines.count != 0) {
      line(Fill(kWarningNumberedSegments, {FoundLines(report.numbered_segment_lines)}));
    }
    if (report.described_segment_lines.count != 0) {
      line(Fill(kWarningDescribedSegments, {FoundLines(report.described_segment_lines)}));
    }
  }
  if (const ColumnsReport* columns = report.Columns()) {
    if (warnings.Has(Warning::kCellsNotNumbers)) {
      line(Fill(kWarningCellsNotNumbers, {Decimal(columns->not_numbers.count), FoundLines(columns->not_numbers)}));
    }
    if (warnings.Has(Warning::kDroppedFromPolylines)) {
      line(Fill(kWarningDropped, {Decimal(columns->dropped.count), FoundLines(columns->dropped)}));
    }
    // The empty Z column is named counting from 1, and the Z column itself is read unchecked.
    if (warnings.Has(Warning::kZColumnEmpty)) {
      line(Fill(kWarningZColumnEmpty, {Decimal(std::uint64_t{*columns->columns->z + 1})}));
    }
  }
  if (warnings.Has(Warning::kNothingDrawn)) line(Fill(kWarningNothingDrawn, {Decimal(report.lines_read)}));
  if (warnings.Has(Warning::kCannotBeDrawn)) {
    switch (advice.shape) {
      case FileShape::kOneValuePerLine:
        line(kWarningOneValuePerLine);
        break;
      case FileShape::kLabelValuePairs:
        line(kWarningLabelValuePairs);
        break;
      case FileShape::kNoCoordinates:
      case FileShape::kCoordinates:
        line(kWarningNoCoordinates);
        break;
    }
  }
  if (warnings.Has(Warning::kUnclosedQuotes)) {
    // Unclosed quotes are recorded only when reading by columns, and the columns report is read
    // unchecked.
    const LinesFound& quotes = report.Columns()->unclosed_quotes;
    line(Fill(kWarningUnclosedQuotes, {Decimal(quotes.count), FoundLines(quotes)}));
  }
  if (warnings.Has(Warning::kUtf8ReadAsCp932)) line(kWarningUtf8ReadAsCp932);
  if (warnings.Has(Warning::kLooksLikeSima)) {
    line(report.Columns() != nullptr ? kWarningLooksLikeSimaByColumns : kWarningLooksLikeSima);
  }
  if (warnings.Has(Warning::kSimaStopped)) {
    const SimaReading& sima = *report.Sima();
    // Parcels are listed first and continuous lines second. A block with no stopped points adds
    // nothing.
    for (const SimaBlock block : {SimaBlock::kParcel, SimaBlock::kContinuousLine}) {
      const bool parcel = block == SimaBlock::kParcel;
      const std::uint64_t stopped = parcel ? sima.missing_points : sima.line_missing_points;
      if (stopped == 0) continue;
      line(Fill(parcel ? kWarningSimaStopped : kWarningSimaLinesStopped, {Decimal(stopped)}));
      std::uint64_t shown = 0;
      for (const SimaStop& stop : sima.stops) {
        if (stop.block != block) continue;
        // At most kWarningListedLines stops per block are itemised. Trace: 7 stopped with 7 stops
        // gives 5 items, then a line saying 2 more.
        if (shown == kWarningListedLines) break;
        ++shown;
        std::u16string why(kWarningSimaNoRecord);
        // A point line wins over a later record. Without either, the reason given is that no
        // record exists at all.
        if (stop.point_line) {
          why = Fill(kWarningSimaNoNumber, {Decimal(*stop.point_line)});
        } else if (stop.later_line) {
          why = Fill(kWarningSimaRecordLater, {Decimal(*stop.later_line)});
        }
        line(Fill(parcel ? kWarningSimaStop : kWarningSimaLineStop,
                  {Named(stop.block_number, stop.block_name, cp932), Named(stop.point_number, stop.point_name, cp932),
                   Decimal(stop.line), why}));
      }
      // The remainder is taken from the stopped count, not from the number of recorded stops.
      if (stopped > shown)
        line(Fill(parcel ? kWarningSimaMoreStops : kWarningSimaMoreLineStops, {Decimal(stopped - shown)}));
    }
  }
  if (warnings.Has(Warning::kSimaPointsOnly)) line(Fill(kWarningSimaPointsOnly, {Decimal(report.Sima()->points)}));
  if (warnings.Has(Warning::kMultisegmentLines)) {
    line(Fill(kWarningMultisegmentLines,
              {Decimal(report.multisegment_lines.count), FoundLines(report.multisegment_lines)}));
  }
  if (warnings.Has(Warning::kCommentCoordinates)) {
    line(Fill(kWarningCommentCoordinates, {Decimal(report.comment_lines.count), FoundLines(report.comment_lines)}));
  }
  if (warnings.Has(Warning::kNanLines)) {
    line(Fill(kWarningNanLines, {Decimal(report.nan_lines.count), FoundLines(report.nan_lines)}));
  }
  // The zone the points' centre suggests, to choose among what to try.
  const std::optional<Projection> zone =
      warnings.Has(Warning::kBeyondZone) || warnings.Has(Warning::kDegreesFound) ? SuggestedZone(report) : std::nullopt;
  // The suggested zone is looked up only when one of the two findings that show it is present.
  // centre_in then follows each of them.
  const std::u16string centre_in = zone ? Fill(kWarningCentreIn, {ZoneName(*zone)}) : std::u16string();
  if (warnings.Has(Warning::kNotDegrees)) {
    const LinesFound& not_degrees = report.projection.not_degrees;
    line(Fill(kWarningNotDegrees, {Decimal(not_degrees.count), FoundLines(not_degrees)}));
  }
  if (warnings.Has(Warning::kBeyondZone)) {
    const ProjectionReport& projection = report.projection;
    line(Fill(kWarningBeyondZone,
              {ZoneName(projection.settled), Decimal(projection.beyond_use.count), FoundLines(projection.beyond_use)}) +
         (zone ? centre_in : std::u16string(kWarningSpreadBeyond)));
  }
  if (warnings.Has(Warning::kPointsFarApart)) line(Fill(kWarningPointsFarApart, {OneDecimal(report.spread.figure)}));
  if (warnings.Has(Warning::kDegreesFound)) {
    const ColumnNumbers& columns = *report.Columns()->columns;
    line(Fill(kWarningDegreesFound, {Decimal(std::uint64_t{columns.x + 1}), Decimal(std::uint64_t{columns.y + 1})}) +
         centre_in);
  }
  // The three SIMA findings share one pattern shape, so each is a tuple of warning, pattern and
  // the member pointer to its line list.
  for (const auto& [warning, pattern, found] :
       {std::tuple{Warning::kSimaRepeatedPoints, kWarningSimaRepeatedPoints, &SimaReading::repeated_points},
        std::tuple{Warning::kSimaBlocksLeftOpen, kWarningSimaBlocksLeftOpen, &SimaReading::blocks_left_open},
        std::tuple{Warning::kSimaPartialCoordinates, kWarningSimaPartialCoordinates,
                   &SimaReading::partial_coordinates}}) {
    if (!warnings.Has(warning)) continue;
    const LinesFound& lines = report.Sima()->*found;
    line(Fill(pattern, {Decimal(lines.count), FoundLines(lines)}));
  }

  // Settings chosen for another file are named last among the findings, with their reasons joined
  // by the list separator.
  if (stale != nullptr) {
    std::u16string reasons;
    for (const std::u16string& reason : stale->reasons) {
      if (!reasons.empty()) reasons += kReportListSeparator;
      reasons += reason;
    }
    line(Fill(kWarningStaleSettings, {reasons, stale->settings}));
  }

  // What to try, under its heading when there is something.
  const std::size_t found_end = text.size();
  text += u"\n\n";
  text += kWarningTry;
  const std::size_t tries_start = text.size();
  // Stale settings put converting the default way before every other try.
  if (stale != nullptr) line(kTryDefaults);
  if (const SuggestedReading* suggestion = ShownSuggestion(advice)) {
    line(Fill(kTrySuggestion, {DescribeSuggestion(*suggestion, cp932)}));
  }
  for (const Warning warning : advice.tries) line(TryText(warning, report));
  if (warnings.Has(Warning::kNotDegrees)) line(kTryNoProjection);
  if (zone) line(Fill(kTryProjection, {ZoneName(*zone)}));
  // Nothing was added after the heading, so the text is cut back to end with the findings.
  if (text.size() == tries_start) text.resize(found_end);
  return text;
}

std::optional<std::u16string> ReadingErrorReason(const std::exception& error, const TextDecoder& utf8) {
  // The order of the casts decides which reason is chosen. A FileError gives the system's text
  // decoded from UTF-8.
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return utf8(SystemErrorText(file->system_error()));
  if (dynamic_cast<const LineTooLongError*>(&error) != nullptr) return LineTooLongReason();
  if (dynamic_cast<const FileChangedError*>(&error) != nullptr) return std::u16string(kReasonFileChanged);
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return std::u16string(kReasonOutOfMemory);
  // Any other exception gets no reason here, and the caller falls back to the error's own text.
  return std::nullopt;
}

std::u16string ErrorBoxText(std::u16string error_text) {
  // Every character of code page 932 beyond ASCII decodes to a code point
  // above U+002E, so comparing the decoded last character gives the same
  // answer as comparing the first byte of the last code page character:
  // "I/O エラー (103)" ends in ')' and keeps its form, a two-byte character
  // always gets the full stop.
  if (!error_text.empty() && error_text.back() > u'.') error_text += u'.';
  return error_text;
}

}  // namespace lintaro::window
