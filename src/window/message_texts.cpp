#include "message_texts.h"

#include <algorithm>
#include <new>

#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/output_area.h"
#include "texts.h"
#include "version/version.h"

namespace lintaro::window {
namespace {

std::u16string Digits(std::uint64_t magnitude, bool negative, bool grouped) {
  char16_t digits[32];
  std::size_t start = sizeof digits / sizeof digits[0];
  int in_group = 0;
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

std::u16string LineTooLongReason() {
  return Fill(kReasonLineTooLong, {Decimal(std::uint64_t{ConversionOptions::kDefaultMaxLineBytes >> 20})});
}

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
    case StopReason::kNone:
      break;
  }
  return {};
}

// "1、2、3 行目", "1、2、3、4、6 行目ほか 2 行".
std::u16string FoundLines(const CoordinatesFound& found) {
  const std::size_t shown = std::min(kWarningListedLines, found.first_lines.size());
  std::u16string list;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i != 0) list += kReportListSeparator;
    list += Decimal(found.first_lines[i]);
  }
  if (found.lines == shown) return Fill(kWarningLines, {list});
  return Fill(kWarningLinesAndMore, {list, Decimal(found.lines - shown)});
}

// A SIMA parcel or point as the file names them: 2「1-2」.
std::u16string Named(std::string_view number, std::string_view name, const TextDecoder& cp932) {
  if (name.empty()) return number.empty() ? std::u16string(kSimaUnnamed) : cp932(number);
  if (number.empty()) return Fill(kSimaNameOnly, {cp932(name)});
  return Fill(kSimaNamed, {cp932(number), cp932(name)});
}

// "X 5 列目、Y 4 列目、Z 6 列目", the columns counted from 1.
std::u16string JoiningColumnsText(const ColumnNumbers& columns) {
  const auto number = [](std::size_t column) { return Decimal(std::uint64_t{column + 1}); };
  const std::u16string z = columns.z ? Fill(kReportZColumn, {number(*columns.z)}) : u"";
  return Fill(kJoiningColumns, {number(columns.x), number(columns.y), z});
}

}  // namespace

std::u16string Decimal(std::uint64_t value) { return Digits(value, false, false); }

std::u16string Decimal(int value) {
  const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  return Digits(magnitude, value < 0, false);
}

std::u16string Grouped(std::uint64_t value) { return Digits(value, false, true); }

std::u16string Fill(std::u16string_view pattern, std::initializer_list<std::u16string_view> arguments) {
  std::u16string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
    const auto index = static_cast<std::size_t>(next - u'1');
    if (pattern[i] == u'%' && next >= u'1' && next <= u'9' && index < arguments.size()) {
      text += *(arguments.begin() + index);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::u16string AboutText(std::u16string_view toolkit_line) {
  const auto wide = [](std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); };
  std::u16string text = std::u16string(kApplicationTitle) + u' ' + wide(LINTARO_VERSION) + u'\n';
  text += kAboutDescription;
  text += u"\n\n" + wide(LINTARO_LICENCE) + u'\n' + wide(LINTARO_COPYRIGHT);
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

std::u16string WarningText(const ConversionResult& result, const TextDecoder& cp932) {
  const ConversionWarnings warnings = WarningsOf(result);
  const ConversionReport& report = result.report;
  std::u16string text(kWarningOpening);
  text += u"\n";
  const auto line = [&text](std::u16string_view piece) {
    text += u'\n';
    text += piece;
  };
  if (warnings.digitless_coordinates) {
    line(Fill(kWarningDigitless,
              {Decimal(report.digitless_coordinates.coordinates), FoundLines(report.digitless_coordinates)}));
  }
  if (warnings.infinite_coordinates) {
    line(Fill(kWarningInfinite,
              {Decimal(report.infinite_coordinates.coordinates), FoundLines(report.infinite_coordinates)}));
  }
  if (warnings.nothing_drawn) line(Fill(kWarningNothingDrawn, {Decimal(report.lines_read)}));
  if (warnings.utf8_read_as_cp932) line(kWarningUtf8ReadAsCp932);
  if (warnings.looks_like_sima) line(kWarningLooksLikeSima);
  if (warnings.sima_parcels_stopped) {
    const SimaReading& sima = *report.sima;
    line(Fill(kWarningSimaStopped, {Decimal(sima.missing_points)}));
    const std::size_t shown = std::min(kWarningListedLines, sima.stopped_parcels.size());
    for (std::size_t i = 0; i < shown; ++i) {
      const SimaStoppedParcel& stopped = sima.stopped_parcels[i];
      const std::u16string why = stopped.point_line ? Fill(kWarningSimaNoNumber, {Decimal(*stopped.point_line)})
                                                    : std::u16string(kWarningSimaNoRecord);
      line(
          Fill(kWarningSimaStop, {Named(stopped.parcel_number, stopped.parcel_name, cp932),
                                  Named(stopped.point_number, stopped.point_name, cp932), Decimal(stopped.line), why}));
    }
    if (sima.missing_points > shown) line(Fill(kWarningSimaMoreStops, {Decimal(sima.missing_points - shown)}));
  }
  if (warnings.sima_points_only) line(Fill(kWarningSimaPointsOnly, {Decimal(report.sima->points)}));

  // What to try, under its heading when there is something.
  const std::size_t found_end = text.size();
  text += u"\n\n";
  text += kWarningTry;
  const std::size_t tries_start = text.size();
  if (warnings.try_skip_first_line) line(kTrySkipFirstLine);
  if (warnings.try_skip_first_column) line(kTrySkipFirstColumn);
  if (warnings.try_columns) line(kTryColumns);
  if (warnings.check_columns) line(kCheckColumns);
  if (warnings.try_utf8) line(kTryUtf8);
  if (warnings.try_sima) line(kTrySima);
  if (warnings.try_coordinates) line(kTryCoordinates);
  if (warnings.sima_points_only) line(Fill(kTryJoiningColumns, {JoiningColumnsText(*report.sima->joining_columns)}));
  if (text.size() == tries_start) text.resize(found_end);
  return text;
}

std::optional<std::u16string> ReadingErrorReason(const std::exception& error, const TextDecoder& utf8) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return utf8(SystemErrorText(file->system_error()));
  if (dynamic_cast<const LineTooLongError*>(&error) != nullptr) return LineTooLongReason();
  if (dynamic_cast<const FileChangedError*>(&error) != nullptr) return std::u16string(kReasonFileChanged);
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return std::u16string(kReasonOutOfMemory);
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
