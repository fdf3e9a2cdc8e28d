#include "message_texts.h"

#include <cstdint>
#include <string_view>

#include "texts.h"

namespace lintaro::window {
namespace {

// The digits of `magnitude`, after a minus sign when `negative`.
std::u16string Decimal(std::uint64_t magnitude, bool negative = false) {
  char16_t digits[24];
  std::size_t start = sizeof digits / sizeof digits[0];
  do {
    digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits[--start] = u'-';
  return std::u16string(digits + start, digits + sizeof digits / sizeof digits[0]);
}

std::u16string Decimal(int value) {
  const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
  return Decimal(magnitude, value < 0);
}

// `pattern` with %1 and %2 replaced; the arguments are not searched again.
std::u16string Fill(std::u16string_view pattern, std::u16string_view first, std::u16string_view second = {}) {
  std::u16string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
      text += pattern[i + 1] == u'1' ? first : second;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::u16string ReasonText(const ConversionResult& result) {
  switch (result.reason) {
    case StopReason::kNumberOutOfRange:
      return std::u16string(kReasonNumberOutOfRange);
    case StopReason::kInvalidOperation:
      return std::u16string(kReasonInvalidOperation);
    case StopReason::kOutputFull:
      return std::u16string(kReasonOutputFull);
    case StopReason::kReadError:
      return Fill(kReasonReadError, Decimal(result.system_error));
    case StopReason::kOutOfMemory:
      return std::u16string(kReasonOutOfMemory);
    case StopReason::kLineTooLong:
      return std::u16string(kReasonLineTooLong);
    case StopReason::kFileChanged:
      return std::u16string(kReasonFileChanged);
    case StopReason::kNone:
      break;
  }
  return {};
}

}  // namespace

std::u16string StopWarningText(const ConversionResult& result) {
  const std::u16string reason = ReasonText(result);
  if (result.line == 0) return Fill(kStoppedAtStart, reason);
  return Fill(kStoppedAtLine, Decimal(result.line), reason);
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
