// The main window's behaviour, once for every toolkit: what it keeps
// (the choices made in its controls, the decimal separator, what the open
// dialog remembers, the last conversion) and what choosing a file does. A
// toolkit reads its controls, hands the choices and the chosen file to the
// form, and shows what the form answers: the output area's text and, when
// there is one, a message box. The form knows no toolkit and no widget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion_summary.h"
#include "core/conversion.h"
#include "core/output_area.h"
#include "message_texts.h"
#include "reading_settings.h"

namespace lintaro::window {

// The drawing mode of the item of the mode group at `index`: the first item
// is Vextal, every other one Vextal3D.
DrawingMode ModeOfItem(int index);

// A message box to show: the text with an OK button, modal, with the
// application title as caption.
struct Message {
  enum class Icon { kStop, kWarning, kInformation };
  Icon icon = Icon::kStop;
  std::u16string caption;
  std::u16string text;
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
// OK, and what pressing it does: kSettings opens the reading settings;
// kConvertAsSima converts the same file again, as SIMA for that one
// conversion (Form::Convert with InputFormat::kSima), the settings kept as
// they are.
enum class OfferedButton { kNone, kSettings, kConvertAsSima };

// The button's caption: kSettingsButton, kConvertAsSimaButton; empty for
// kNone.
std::u16string_view OfferedButtonCaption(OfferedButton button);

// What the window shows after a conversion.
struct ConversionAnswer {
  // The output area's text: code page 932, CR LF after every line.
  OutputArea output;
  // The stop warning, or the error box when the file could not be opened,
  // or the warning of a completed conversion whose drawing is doubtful
  // (WarningText). A conversion that stopped early shows its stop warning
  // alone: what it found before the stop is in the report.
  std::optional<Message> message;
  // Set when the box is the doubtful drawing's warning: kConvertAsSima for
  // a file that looks like SIMA and was read by its lines (try_sima), else
  // kSettings.
  OfferedButton offer = OfferedButton::kNone;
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
  // error box. With columns chosen, 「第1列無視」 is passed over and the
  // report says so: columns count from the first cell. The columns apply
  // to the format kCoordinates alone. `format`, when given, is this
  // conversion's format in place of the settings' (which stay as they are).
  ConversionAnswer Convert(const std::string& path, std::u16string_view shown_path, DrawingMode mode,
                           const FormChoices& choices, std::optional<InputFormat> format = std::nullopt);

  // PreviewRows (preview_rows.h) with the form's decoder, for the reading
  // settings dialog's grid, with the settings the dialog shows.
  PreviewTable PreviewRows(const std::string& path, const ReadingSettings& settings, std::size_t max_rows) const;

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
  TextDecoders decoders_;
  std::shared_ptr<const ConversionSummary> last_conversion_;
};

}  // namespace lintaro::window
