// The main window on the Win32 API: the file-selection button, the read-only
// file-name box, the mode group, the two options, the instruction labels,
// the output area and the select-all and close buttons. Choosing a file
// converts it at once.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base_window.h"
#include "dpi.h"
#include "message_box.h"
#include "open_dialog.h"
#include "radio_group.h"
#include "window/form.h"
#include "window/form_layout.h"
#include "window/menus.h"

namespace lintaro::win32 {

class PreviewWindow;

class TForm1 : public BaseWindow<TForm1> {
 public:
  // Creates the window and its controls, hidden.
  explicit TForm1(HINSTANCE instance);
  ~TForm1();

  // The DPI the window is drawn at: its monitor's.
  int Dpi() const { return dpi_; }

  HWND Button1 = nullptr;
  HWND Edit1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  HWND CheckBox1 = nullptr;
  HWND CheckBox2 = nullptr;
  HWND RichEdit1 = nullptr;
  HWND Button3 = nullptr;
  HWND Button2 = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Label3 = nullptr;
  HWND Label4 = nullptr;
  HWND Label5 = nullptr;
  HWND Label6 = nullptr;
  HWND Label7 = nullptr;
  HWND Label8 = nullptr;
  HWND Label9 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  // The control of the layout's row `id`; of RadioGroup1, its frame.
  HWND Control(window::ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }

  // Where message boxes go; tests record them instead.
  void SetMessageBox(std::unique_ptr<MessageDisplay> message_box);

  // Runs a context menu at a point of the screen and returns the identifier
  // of the entry chosen, 0 for none; tests choose instead of a person.
  using MenuTracker = std::function<int(HMENU menu, POINT at)>;
  void SetMenuTracker(MenuTracker tracker) { track_menu_ = std::move(tracker); }
  // The output area's context menu as it would open now, its entries greyed
  // where they cannot act. The caller destroys it.
  HMENU CreateOutputMenu() const;
  // The identifier of a menu entry of `command`, and the command of an
  // identifier, if it is one's.
  static int CommandId(window::Command command);
  static std::optional<window::Command> CommandOf(int id);

  // The decimal separator the next conversion writes.
  char DecimalSeparator() const { return form_.decimal_separator; }
  // What the last conversion did, or nothing before the first.
  const std::shared_ptr<const window::ConversionSummary>& LastConversion() const { return form_.LastConversion(); }

  // Opens the preview of the last conversion, or brings it to the front.
  void ShowPreview();
  // The preview, once it has been opened.
  PreviewWindow* Preview() const { return preview_.get(); }

  // Gives the window's dialog keys (Tab, the arrows, Enter on a button) to
  // it; true when the message was used so. The message loop asks this first.
  bool PreTranslateMessage(MSG& message);
  // The program's message loop, PreTranslateMessage first, until WM_QUIT;
  // returns the exit code WM_QUIT carries.
  int RunMessageLoop();

  void FormShow();
  void Button1Click();
  void Button3Click();
  void Button2Click();
  void FormClose();

 private:
  friend class BaseWindow<TForm1>;
  // Loads the Rich Edit library and the common controls, once.
  static void LoadControlLibraries();
  static LRESULT CALLBACK OutputAreaProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                              UINT_PTR subclass, DWORD_PTR data);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls();
  HWND CreateOutputArea(const window::ControlLayout& layout);
  HWND CreateControl(const window::ControlLayout& layout, const wchar_t* window_class, DWORD style,
                     DWORD extended_style = 0);
  // The layout's figures for 96 dpi at the window's DPI: PlaceForm its
  // place and size, ScaleTo (the DPI changed to `dpi`) the font, every
  // control and the icons, SetIcons the icons.
  void PlaceForm();
  void ScaleTo(int dpi);
  void SetIcons();

  // Convert `path` in the mode Vextal and Vextal3D, with the check boxes'
  // options.
  void ConvertLines(const std::wstring& path);
  void ConvertLines3D(const std::wstring& path);
  void Convert(const std::wstring& path, DrawingMode mode);
  // The options of the check boxes, for the next conversion.
  window::FormChoices Choices() const;
  // Shows what `ask` answers, asked under the busy cursor, and follows it:
  // what it opens, its box, and a press of the box's own button.
  void Answer(const std::function<window::FormAnswer()>& ask);
  // Converts `path` in the selected mode, as after a choice in the dialog,
  // and shows the form's answer.
  void ConvertChosen(const std::wstring& path);
  // The output area's text, in parts with the window's messages handled
  // between them.
  void SetOutputText(std::string_view cp932_text);
  // Between the parts: the system's messages answered and the windows
  // drawn, the user's input dropped.
  void HandleMessagesWhileBusy();
  // A new, empty output area in place of the one there is.
  void ReplaceOutputArea();
  void ShowMessage(const window::Message& message);
  // Runs the handler of the control or the menu entry with identifier
  // `id`, if it has one.
  void OnCommand(int id);
  void RunCommand(window::Command command);
  // The reading settings dialog, over the first rows of the file shown;
  // OK keeps its settings for the next conversions and converts that file
  // again with them (window::Form::SettingsChosen).
  void ShowSettings();
  window::CommandState CommandState() const;
  // Greys out the entries of `menu` that cannot act now.
  void EnableEntries(HMENU menu) const;
  // The output area's context menu, at `at` (screen coordinates as
  // WM_CONTEXTMENU gives them; -1 from the keyboard: at the selection).
  void ShowOutputMenu(LPARAM at);
  // Puts the output area's text on the clipboard when all of it is
  // selected; false, doing nothing, otherwise.
  bool CopyWhole();
  void PutOnClipboard(const std::wstring& text);
  // Runs an event handler; an error that leaves it is shown in the error box.
  void Guarded(const std::function<void()>& handler);
  void ReadDecimalSeparator();
  void DropFiles(HDROP drop);

  window::Form form_;
  HINSTANCE instance_;
  HFONT font_ = nullptr;
  HACCEL shortcuts_ = nullptr;
  MenuTracker track_menu_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  WindowIcons icons_;
  // The controls made from the layout's rows, the mode group by its frame.
  std::array<HWND, window::kControlCount> controls_{};
  std::unique_ptr<TRadioGroup> radio_group_;
  std::unique_ptr<TOpenDialog> open_dialog_;
  std::unique_ptr<MessageDisplay> message_box_;
  // A conversion runs: the cursor is the busy one.
  bool busy_ = false;
  // The control that had the focus when the window was last deactivated.
  HWND last_focus_ = nullptr;
  // Its window is destroyed with this one's.
  std::unique_ptr<PreviewWindow> preview_;
};

}  // namespace lintaro::win32
