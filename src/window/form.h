// The main window's behaviour, once for every toolkit: what it keeps
// (the choices made in its controls, the decimal separator, what the open
// dialog remembers, the last conversion) and what choosing a file does. A
// toolkit reads its controls, hands the choices and the chosen file to the
// form, and shows what the form answers: the output area's text and, when
// there is one, a message box. The form knows no toolkit and no widget.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_summary.h"
#include "core/conversion.h"
#include "core/output_area.h"
#include "core/warnings.h"
#include "message_texts.h"
#include "reading_settings.h"

namespace lintaro::window {

// The drawing mode of the item of the mode group at `index`: the first item
// is Vextal, every other one Vextal3D.
DrawingMode ModeOfItem(int index);

// A message box to show, as both toolkits' boxes take it: the text with an
// OK button, modal, with the application title as caption; and a button of
// its own beside OK when `button` names one.
struct Message {
  enum class Icon { kStop, kWarning, kInformation };
  Icon icon = Icon::kStop;
  std::u16string caption;
  std::u16string text;
  // The caption of the box's own button; empty: OK alone.
  std::u16string button = {};
};

// What the open dialog remembers between openings. The filter's entries
// count from 1, as the system's dialog counts them.
struct OpenDialogMemory {
  std::u16string initial_dir;  // the folder shown first
  std::u16string file_name;    // the full path chosen last; empty before the first choice
  int filter_index = 1;        // the entry chosen last; the first until the user chooses another

  // The dialog's answer: the path chosen, and the entry it was chosen with,
  // kept when it names one (1 or more).
  void Remember(std::u16string path, int chosen_filter_index);
};

// The options a conversion reads from the window's check boxes.
struct FormChoices {
  bool skip_first_line = false;    // CheckBox1
  bool skip_first_column = false;  // CheckBox2
};

// The button of its own that a doubtful drawing's warning box shows beside
// OK, and what pressing it does (Form::BoxButtonPressed): kSettings opens
// the reading settings; kConvertAsSima converts the same file again, as
// SIMA for that one conversion (Form::Convert with ReadAs::kSima), the
// settings kept as they are.
enum class OfferedButton { kNone, kSettings, kConvertAsSima };

// The button's caption: kSettingsButton, kConvertAsSimaButton; empty for
// kNone.
std::u16string_view OfferedButtonCaption(OfferedButton button);

// The second button a doubtful drawing's warning box may show, a reading
// to convert the same file with again, which then becomes the reading
// settings: kSuggestion the one the box names (「この読み方で変換」,
// Form::Convert with ReadAs::kSuggestion), kDefaults the default one when
// the settings were chosen for another file and do not fit this one
// (「既定の読み方で変換」, ReadAs::kDefaults).
enum class OfferedReading { kNone, kSuggestion, kDefaults };

// The button's caption: kConvertWithSuggestionButton,
// kConvertWithDefaultsButton; empty for kNone.
std::u16string_view OfferedReadingCaption(OfferedReading reading);

// What the window shows after a conversion.
struct ConversionAnswer {
  // The output area's text: code page 932, CR LF after every line.
  OutputArea output;
  // The stop warning, or the error box when the file could not be opened,
  // or the warning of a completed conversion whose drawing is doubtful
  // (WarningText), with the information icon when all it tells is a note
  // (points far apart for their number). A conversion that stopped early
  // shows its stop warning alone: what it found before the stop is in the
  // report.
  std::optional<Message> message;
  // Set when the box is the doubtful drawing's warning: kConvertAsSima for
  // a file that looks like SIMA and was read by its lines
  // (Warning::kLooksLikeSima), else kSettings.
  OfferedButton offer = OfferedButton::kNone;
  // Beside it, for the same box: kDefaults when the settings were chosen
  // for another file and do not fit this one, else kSuggestion when a
  // reading is suggested (Advice::Suggestion).
  OfferedReading reading_offer = OfferedReading::kNone;
};

// What the window opens when the form tells it to.
enum class Open { kNothing, kReadingSettings };

// What the window does after a file was chosen or the box's own button was
// pressed, in this order: it shows the output area's text, opens what
// `open` names, then shows the box.
struct FormAnswer {
  // Nothing: the output area stays as it is.
  std::optional<OutputArea> output;
  Open open = Open::kNothing;
  // Its button, when it has one, is answered by Form::BoxButtonPressed.
  std::optional<Message> message;
};

struct TextDecoders {
  TextDecoder cp932;  // the conversion's texts
  TextDecoder utf8;   // the system's messages, as the core gives them
};

// The error box for an error that left an event handler, with the
// application title as caption and the stop icon: for the core's errors
// of reading a file, that the file could not be read and why
// (ReadingErrorReason), or that memory ran out; for any other error its
// code page 932 text with the closing full stop where it takes one
// (ErrorBoxText).
Message ErrorMessage(const std::exception& error, const TextDecoders& decoders);

// The error box for a file that could not be opened: "I/O エラー (103)".
Message InOutErrorMessage(const InOutError& error);

// The box after a drop of `count` files, of which only `converted`, the
// first, was converted.
Message OnlyFirstDroppedMessage(std::uint64_t count, std::u16string_view converted);
// The box when the read-me is not where `read_me` says.
Message ReadMeMissingMessage(std::u16string_view read_me);
// The box when the read-me at `read_me` is there but the system could not
// open it, for `reason`, the system's text.
Message ReadMeNotOpenedMessage(std::u16string_view read_me, std::u16string_view reason);
// The About box, with `toolkit_line` below its text (see AboutText).
Message AboutMessage(std::u16string_view toolkit_line);

struct PreviewTable;  // preview_rows.h
struct SettingsGrid;  // settings_dialog.h

// A conversion read with the reading settings; as SIMA with their axes,
// for that one conversion; with the reading the last conversion's box
// suggested, or the default one, each put into the settings first
// (OfferedReading).
enum class ReadAs { kSettings, kSima, kSuggestion, kDefaults };

// What pressing the button of `reading` does: the ReadAs to convert the same
// file with again.
ReadAs ReadAsOf(OfferedReading reading);

class Form {
 public:
  explicit Form(TextDecoders decoders);

  // The separator the next conversion writes numbers with; the toolkit
  // reads the regional setting at start and whenever it changes.
  char decimal_separator = '.';
  OpenDialogMemory dialog;
  // How files are read; the reading settings dialog changes it.
  ReadingSettings reading;

  // Converts the file at `path` (in the form the core's file opener takes)
  // in `mode` with `choices` and the reading settings, as choosing it in
  // the dialog or dropping it does, and keeps the result as the last
  // conversion. `shown_path` is the path as the window shows it, for the
  // error box. The check boxes are the reading's skips; a reading that has
  // no place for one passes it over, and the report says so (with columns
  // chosen, 「第1列無視」: columns count from the first cell). ReadAs::kSima
  // reads this one conversion as SIMA, the settings staying as they are;
  // ReadAs::kSuggestion (on the file converted last) and ReadAs::kDefaults
  // put their reading into the settings, for this file, and convert with
  // it.
  //
  // Settings chosen for another file (in the settings dialog, or by one of
  // those buttons) that do not fit this one, a chosen column it lacks, a
  // heading name it lacks or a Z column that is empty, give the warning box
  // with what does not fit and the settings in force, and offer the
  // default reading.
  ConversionAnswer Convert(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                           const FormChoices& choices, ReadAs read_as = ReadAs::kSettings);

  // A file was chosen in the open dialog or dropped on the window: it is
  // converted as Convert does, and the answer is what to show. A doubtful
  // drawing's warning names the button it offers in Message::button: the
  // reading it offers (OfferedReading) where there is one, else its
  // OfferedButton.
  FormAnswer FileChosen(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                        const FormChoices& choices);
  // The button of its own that the box of the last answer showed was
  // pressed: the reading settings to open, or the file of that answer
  // converted again as SIMA, with the suggested reading or with the default
  // one. Nothing when that box offered none, or its press was answered
  // already.
  FormAnswer BoxButtonPressed();
  // The reading settings dialog's OK: the settings become `settings`, for
  // the file shown, and that file, when there is one (the last converted),
  // is converted again with them.
  std::optional<ConversionAnswer> ApplySettings(const ReadingSettings& settings, DrawingMode mode,
                                                const FormChoices& choices);
  // The same as the window shows it: nothing to show when no file was
  // converted yet.
  FormAnswer SettingsChosen(const ReadingSettings& settings, DrawingMode mode, const FormChoices& choices);

  // PreviewRows (preview_rows.h) with the form's decoder, for the reading
  // settings dialog's grid, with the settings the dialog shows.
  PreviewTable PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows) const;

  // The reading settings dialog's grid (GridOfFile, preview_rows.h) of the
  // file converted last, whose conversion SettingsChosen makes again, cut
  // as `settings` say.
  SettingsGrid SettingsGridOf(const ReadingSettings& settings) const;

  // The form's decoders, for the texts shown beside its answers (the
  // settings dialog's grid).
  const TextDecoders& Decoders() const { return decoders_; }

  // What the last conversion did, or null before the first.
  const std::shared_ptr<const ConversionSummary>& LastConversion() const { return last_conversion_; }

  // The error box for an error that left an event handler.
  Message ErrorMessage(const std::exception& error) const;

  // Runs an event handler; an error that leaves it goes to `show` as the
  // error box.
  template <class Show>
  void Guarded(const std::function<void()>& handler, Show&& show) const {
    try {
      handler();
    } catch (const std::exception& error) {
      show(ErrorMessage(error));
    }
  }

 private:
  // A conversion as the window asked for it, for a press of the box's own
  // button: the button it offered, or the reading.
  struct Offer {
    OfferedButton button = OfferedButton::kNone;
    OfferedReading reading = OfferedReading::kNone;
    std::string path;
    std::u16string shown_path;
    DrawingMode mode = DrawingMode::kVextal3D;
    FormChoices choices;
  };
  FormAnswer Answer(ConversionAnswer answer, Offer offer);
  // The settings become `settings`, chosen for the file at `path`, whose
  // first bytes were `first_bytes`.
  void Choose(const ReadingSettings& settings, const std::string& path, std::string_view first_bytes);
  // Why the settings do not fit the file just converted, with `warnings`,
  // if they were chosen for another.
  std::vector<std::u16string> StaleReasons(const std::string& path, const ConversionResult& result,
                                           const Warnings& warnings) const;

  TextDecoders decoders_;
  std::shared_ptr<const ConversionSummary> last_conversion_;
  Offer offer_;
  std::string last_path_;
  std::u16string last_shown_path_;
  // The reading the last conversion's box suggested.
  std::optional<SuggestedReading> last_suggestion_;
  // The file the settings were chosen for, and the heading cells of their
  // columns x, y, z there, where those were names.
  std::optional<std::string> settings_file_;
  std::array<std::string, 3> settings_heading_;
};

}  // namespace lintaro::window
