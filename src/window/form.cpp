#include "form.h"

#include <new>
#include <utility>

#include "core/plan_view.h"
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
                               const FormChoices& choices, std::optional<InputFormat> format) {
  ConversionOptions options;
  options.mode = mode;
  options.skip_first_line = choices.skip_first_line;
  options.skip_first_column = choices.skip_first_column;
  options.decimal_separator = decimal_separator;
  options.input_encoding = reading.input_encoding;
  options.format = format.value_or(reading.format);
  options.sima_axes = reading.sima_axes;
  SegmentList segments;
  options.observer = &segments;
  auto summary = std::make_shared<ConversionSummary>();
  summary->format = options.format;
  std::optional<ColumnChoice> columns;
  // The core would read by the columns whatever the format; the settings
  // keep them for when the coordinates' text is chosen again.
  if (reading.columns && options.format == InputFormat::kCoordinates) {
    columns = ChoiceOf(*reading.columns);
    options.columns = &*columns;
    options.separator = reading.separator;
    options.skip_first_column = false;
    summary->skip_first_column_unused = choices.skip_first_column;
  }

  ConversionAnswer answer;
  try {
    summary->result = lintaro::Convert(path, options, answer.output);
  } catch (const InOutError& error) {
    // The header lines were written before the file failed to open; the
    // error box says so after they are shown, and names the file and the
    // system's reason below its first line.
    summary->opened = false;
    summary->result.report.mode = options.mode;
    answer.message = ErrorMessage(error);
    answer.message->text += u'\n';
    answer.message->text += shown_path;
    answer.message->text += u'\n';
    answer.message->text += decoders_.utf8(error.system_reason());
    last_conversion_ = std::move(summary);
    return answer;
  }
  summary->segments = segments.TakeSegments();
  if (summary->result.report.sima) {
    summary->sima_skip_first_line_unused = choices.skip_first_line;
    summary->sima_skip_first_column_unused = choices.skip_first_column;
  }
  if (!summary->result.Completed()) {
    answer.message =
        Message{Message::Icon::kWarning, std::u16string(kApplicationTitle), StopWarningText(summary->result)};
  } else if (const ConversionWarnings warnings = WarningsOf(summary->result); warnings.Any()) {
    answer.message = Message{Message::Icon::kWarning, std::u16string(kApplicationTitle),
                             WarningText(summary->result, decoders_.cp932)};
    answer.offer = warnings.try_sima ? OfferedButton::kConvertAsSima : OfferedButton::kSettings;
  }
  last_conversion_ = std::move(summary);
  return answer;
}

PreviewTable Form::PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows) const {
  return window::PreviewRows(path, settings, max_rows, decoders_.cp932);
}

Message ErrorMessage(const std::exception& error, const TextDecoders& decoders) {
  Message message{Message::Icon::kStop, std::u16string(kApplicationTitle), {}};
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    message.text = kReasonOutOfMemory;
  } else if (const std::optional<std::u16string> reason = ReadingErrorReason(error, decoders.utf8)) {
    message.text = Fill(kFileNotRead, {*reason});
  } else {
    message.text = ErrorBoxText(decoders.cp932(error.what()));
  }
  return message;
}

Message OnlyFirstDroppedMessage(std::uint64_t count, std::u16string_view converted) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle),
          Fill(kOnlyFirstDropped, {Decimal(count), converted})};
}

Message ReadMeMissingMessage(std::u16string_view read_me) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle), Fill(kReadMeMissing, {read_me})};
}

Message ReadMeNotOpenedMessage(std::u16string_view read_me, std::u16string_view reason) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle), Fill(kReadMeNotOpened, {read_me, reason})};
}

Message AboutMessage(std::u16string_view toolkit_line) {
  return {Message::Icon::kInformation, std::u16string(kAboutCaption), AboutText(toolkit_line)};
}

Message Form::ErrorMessage(const std::exception& error) const { return window::ErrorMessage(error, decoders_); }

}  // namespace lintaro::window
