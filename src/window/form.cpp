#include "form.h"

#include <new>
#include <utility>

#include "core/input_file.h"
#include "core/line_reader.h"
#include "core/plan_view.h"
#include "core/record_reader.h"
#include "core/suggestion.h"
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

std::u16string_view OfferedReadingCaption(OfferedReading reading) {
  switch (reading) {
    case OfferedReading::kSuggestion:
      return kConvertWithSuggestionButton;
    case OfferedReading::kDefaults:
      return kConvertWithDefaultsButton;
    case OfferedReading::kNone:
      break;
  }
  return {};
}

ReadAs ReadAsOf(OfferedReading reading) {
  switch (reading) {
    case OfferedReading::kSuggestion:
      return ReadAs::kSuggestion;
    case OfferedReading::kDefaults:
      return ReadAs::kDefaults;
    case OfferedReading::kNone:
      break;
  }
  return ReadAs::kSettings;
}

namespace {

// The cells of the first record of a file that starts with `first_bytes`,
// as `settings` cut and read it.
std::vector<std::string> FirstRecord(std::string_view first_bytes, const ReadingSettings& settings) {
  LineReader lines(first_bytes);
  std::optional<Utf8Lines> utf8;
  if (ResolveInputEncoding(settings.input_encoding, first_bytes) == InputEncoding::kUtf8) utf8.emplace();
  RecordReader records(lines, utf8 ? &*utf8 : nullptr, SeparatorOf(settings), ConversionOptions::kDefaultMaxLineBytes);
  if (records.Next() != RecordReader::Step::kRecord) return {};
  return records.Cells().Strings();
}

}  // namespace

void Form::Choose(const ReadingSettings& settings, const std::string& path, std::string_view first_bytes) {
  reading = settings;
  settings_file_ = path;
  settings_heading_ = {};
  const std::optional<ColumnNumbers> columns = ChosenColumns(settings);
  if (!columns || !std::holds_alternative<ByColumns>(settings.layout)) return;
  const std::vector<std::string> heading = FirstRecord(first_bytes, settings);
  const std::array<std::optional<std::size_t>, 3> chosen = {columns->x, columns->y, columns->z};
  for (std::size_t axis = 0; axis < chosen.size(); ++axis) {
    if (chosen[axis] && *chosen[axis] < heading.size() &&
        KindOfCell(heading[*chosen[axis]], DecimalOf(settings)) == CellKind::kText) {
      settings_heading_[axis] = heading[*chosen[axis]];
    }
  }
}

std::vector<std::u16string> Form::StaleReasons(const std::string& path, const ConversionResult& result,
                                               const Warnings& warnings) const {
  std::vector<std::u16string> reasons;
  const ColumnsReport* report = result.report.Columns();
  if (!settings_file_ || *settings_file_ == path || IsDefault(reading) || report == nullptr || !report->columns ||
      !result.Completed()) {
    return reasons;
  }
  const ColumnNumbers& columns = *report->columns;
  const std::array<std::optional<std::size_t>, 3> chosen = {columns.x, columns.y, columns.z};
  const auto number = [](std::size_t column) { return Decimal(std::uint64_t{column + 1}); };
  const std::vector<std::string> heading = FirstRecord(result.first_bytes, reading);
  for (std::size_t axis = 0; axis < chosen.size(); ++axis) {
    if (!chosen[axis]) continue;
    const std::size_t column = *chosen[axis];
    if (report->widest != 0 && column >= report->widest) {
      reasons.push_back(Fill(kStaleMissingColumn, {number(column), Decimal(std::uint64_t{report->widest})}));
    } else if (!settings_heading_[axis].empty()) {
      const std::string now = column < heading.size() ? heading[column] : std::string();
      if (FindHeadingColumn(std::vector<std::string>{now}, settings_heading_[axis]) != std::size_t{0}) {
        reasons.push_back(
            Fill(kStaleHeadingName, {number(column), decoders_.cp932(settings_heading_[axis]), decoders_.cp932(now)}));
      }
    }
  }
  if (warnings.Has(Warning::kZColumnEmpty)) reasons.push_back(Fill(kStaleZEmpty, {number(*columns.z)}));
  return reasons;
}

std::optional<ConversionAnswer> Form::ApplySettings(const ReadingSettings& settings, DrawingMode mode,
                                                    const FormChoices& choices) {
  if (last_path_.empty() || last_conversion_ == nullptr) {
    reading = settings;
    settings_file_.reset();
    settings_heading_ = {};
    return std::nullopt;
  }
  Choose(settings, last_path_, last_conversion_->result.first_bytes);
  const std::string path = last_path_;
  const std::u16string shown_path = last_shown_path_;
  return Convert(path, shown_path, mode, choices);
}

ConversionAnswer Form::Convert(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                               const FormChoices& choices, ReadAs read_as) {
  const std::string_view last_first_bytes = last_conversion_ != nullptr && path == last_path_
                                                ? std::string_view(last_conversion_->result.first_bytes)
                                                : std::string_view();
  if (read_as == ReadAs::kSuggestion && last_suggestion_ && path == last_path_) {
    Choose(WithSuggestion(reading, *last_suggestion_), path, last_first_bytes);
  } else if (read_as == ReadAs::kDefaults) {
    Choose(WithDefaults(reading), path, last_first_bytes);
  }
  last_path_ = path;
  last_shown_path_ = shown_path;
  last_suggestion_.reset();
  ConversionOptions options;
  options.mode = mode;
  options.reading = ReadingWith(reading, {choices.skip_first_line, choices.skip_first_column});
  if (read_as == ReadAs::kSima) options.reading.layout = AsSima{ChosenAxes(reading)};
  options.input_encoding = reading.input_encoding;
  options.decimal_separator = decimal_separator;
  SegmentList segments;
  options.observer = &segments;
  auto summary = std::make_shared<ConversionSummary>();
  summary->settings = reading;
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
  } else {
    const Advice advice = AdviceOf(summary->result);
    StaleSettings stale{StaleReasons(path, summary->result, advice.warnings), DescribeSettings(reading)};
    const bool warns = advice.warnings.Any() || !stale.reasons.empty();
    if (warns || advice.warnings.AnyNote()) {
      // A note alone is no warning.
      answer.message =
          Message{warns ? Message::Icon::kWarning : Message::Icon::kInformation, std::u16string(kApplicationTitle),
                  WarningText(summary->result, advice, decoders_.cp932, stale.reasons.empty() ? nullptr : &stale)};
      answer.offer =
          advice.warnings.Has(Warning::kLooksLikeSima) ? OfferedButton::kConvertAsSima : OfferedButton::kSettings;
      if (!stale.reasons.empty()) {
        answer.reading_offer = OfferedReading::kDefaults;
      } else if (const SuggestedReading* suggestion = ShownSuggestion(advice)) {
        answer.reading_offer = OfferedReading::kSuggestion;
        last_suggestion_ = *suggestion;
      }
    }
  }
  last_conversion_ = std::move(summary);
  return answer;
}

FormAnswer Form::FileChosen(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                            const FormChoices& choices) {
  ConversionAnswer answer = Convert(path, shown_path, mode, choices);
  return Answer(std::move(answer),
                Offer{OfferedButton::kNone, OfferedReading::kNone, path, std::u16string(shown_path), mode, choices});
}

FormAnswer Form::BoxButtonPressed() {
  Offer offer = std::exchange(offer_, Offer{});
  if (offer.reading != OfferedReading::kNone) {
    ConversionAnswer again = Convert(offer.path, offer.shown_path, offer.mode, offer.choices, ReadAsOf(offer.reading));
    return Answer(std::move(again), std::move(offer));
  }
  switch (offer.button) {
    case OfferedButton::kSettings:
      return FormAnswer{std::nullopt, Open::kReadingSettings, std::nullopt};
    case OfferedButton::kConvertAsSima: {
      ConversionAnswer again = Convert(offer.path, offer.shown_path, offer.mode, offer.choices, ReadAs::kSima);
      return Answer(std::move(again), std::move(offer));
    }
    case OfferedButton::kNone:
      break;
  }
  return {};
}

FormAnswer Form::SettingsChosen(const ReadingSettings& settings, DrawingMode mode, const FormChoices& choices) {
  std::optional<ConversionAnswer> answer = ApplySettings(settings, mode, choices);
  if (!answer) return {};
  return Answer(std::move(*answer), Offer{OfferedButton::kNone, OfferedReading::kNone, last_path_,
                                          last_shown_path_, mode, choices});
}

// The box shows one button of its own: the reading it offers, where it
// offers one, else its OfferedButton.
FormAnswer Form::Answer(ConversionAnswer answer, Offer offer) {
  offer.reading = answer.reading_offer;
  offer.button = answer.reading_offer == OfferedReading::kNone ? answer.offer : OfferedButton::kNone;
  if (answer.message) {
    answer.message->button = offer.reading != OfferedReading::kNone ? OfferedReadingCaption(offer.reading)
                                                                    : OfferedButtonCaption(offer.button);
  }
  const bool offers = offer.reading != OfferedReading::kNone || offer.button != OfferedButton::kNone;
  offer_ = offers ? std::move(offer) : Offer{};
  return FormAnswer{std::move(answer.output), Open::kNothing, std::move(answer.message)};
}

PreviewTable Form::PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows) const {
  return window::PreviewRows(path, settings, max_rows, decoders_.cp932);
}

SettingsGrid Form::SettingsGridOf(const ReadingSettings& settings) const {
  return GridOfFile(*this, last_path_, last_shown_path_, settings);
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

Message ReadMeNotOpenedMessage(std::u16string_view read_me, std::u16string_view reason) {
  return {Message::Icon::kWarning, std::u16string(kApplicationTitle), Fill(kReadMeNotOpened, {read_me, reason})};
}

Message AboutMessage(std::u16string_view toolkit_line) {
  return {Message::Icon::kInformation, std::u16string(kAboutCaption), AboutText(toolkit_line)};
}

Message Form::ErrorMessage(const std::exception& error) const { return window::ErrorMessage(error, decoders_); }

}  // namespace lintaro::window
