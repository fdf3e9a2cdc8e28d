#include "form.h"

#include <utility>

#include "core/input_file.h"
#include "core/plan_view.h"
#include "core/warnings.h"
#include "message_texts.h"
#include "preview_rows.h"
#include "texts.h"

namespace lintaro::window {

DrawingMode ModeOfItem(int index) { return index == 0 ? DrawingMode::kVextal : DrawingMode::kVextal3D; }

void OpenDialogMemory::Remember(std::u16string path, int chosen_filter_index) {
  file_name = std::move(path);
  if (chosen_filter_index >= 1) filter_index = chosen_filter_index;
}

Form::Form(TextDecoders decoders) : decoders_(std::move(decoders)) {}

std::u16string_view OfferedButtonCaption(OfferedButton button) {
  switch (button) {
    case OfferedButton::kSettings:
      return kSettingsButton;
    case OfferedButton::kConvertAsSima:
      return kConvertAsSimaButton;
    case OfferedButton::kNone:
      break;
  }
  return {};
}

ConversionAnswer Form::Convert(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                               const FormChoices& choices, ReadAs read_as) {
  ConversionOptions options;
  options.mode = mode;
  options.reading = ReadingWith(reading, {choices.skip_first_line, choices.skip_first_column});
  if (read_as == ReadAs::kSima) options.reading.layout = AsSima{ChosenAxes(reading)};
  options.input_encoding = reading.input_encoding;
  options.decimal_separator = decimal_separator;
  SegmentList segments;
  options.observer = &segments;
  auto summary = std::make_shared<ConversionSummary>();
  summary->decimal_separator = decimal_separator;

  ConversionAnswer answer;
  try {
    summary->result = lintaro::Convert(path, options, answer.output);
  } catch (const InOutError& error) {
    // The header lines were written before the file failed to open; the
    // error box says so after they are shown, and names the file and the
    // system's reason below its first line.
    summary->opened = false;
    summary->result.report.mode = options.mode;
    answer.message = InOutErrorMessage(error);
    answer.message->text += u'\n';
    answer.message->text += shown_path;
    answer.message->text += u'\n';
    answer.message->text += decoders_.utf8(SystemErrorText(error.system_error()));
    last_conversion_ = std::move(summary);
    return answer;
  }
  summary->segments = segments.TakeSegments();
  if (!summary->result.Completed()) {
    answer.message =
        Message{Message::Icon::kWarning, std::u16string(kApplicationTitle), StopWarningText(summary->result)};
  } else if (const Warnings warnings = WarningsOf(summary->result); warnings.Any() || warnings.AnyNote()) {
    // A note alone is no warning.
    answer.message = Message{warnings.Any() ? Message::Icon::kWarning : Message::Icon::kInformation,
                             std::u16string(kApplicationTitle), WarningText(summary->result, decoders_.cp932)};
    answer.offer = warnings.Has(Warning::kLooksLikeSima) ? OfferedButton::kConvertAsSima : OfferedButton::kSettings;
  }
  last_conversion_ = std::move(summary);
  return answer;
}

PreviewTable Form::PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows) const {
  return window::PreviewRows(path, settings, max_rows, decoders_.cp932);
}

Message ErrorMessage(const std::exception& error, const TextDecoder& cp932) {
  return Message{Message::Icon::kStop, std::u16string(kApplicationTitle), ErrorBoxText(cp932(error.what()))};
}

Message InOutErrorMessage(const InOutError& error) {
  return Message{Message::Icon::kStop, std::u16string(kApplicationTitle),
                 ErrorBoxText(Fill(kInOutError, {Decimal(error.code())}))};
}

Message OnlyFirstDroppedMessage(std::uint64_t count, std::u16string_view converted) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle),
          Fill(kOnlyFirstDropped, {Decimal(count), converted})};
}

Message ReadMeMissingMessage(std::u16string_view read_me) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle), Fill(kReadMeMissing, {read_me})};
}

Message AboutMessage(std::u16string_view toolkit_line) {
  return {Message::Icon::kInformation, std::u16string(kAboutCaption), AboutText(toolkit_line)};
}

Message Form::ErrorMessage(const std::exception& error) const { return window::ErrorMessage(error, decoders_.cp932); }

}  // namespace lintaro::window
