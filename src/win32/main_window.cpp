#include "main_window.h"

#include <commctrl.h>
#include <richedit.h>
#include <ole2.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "core/input_file.h"
#include "core/locale_separator.h"
#include "core/utf16.h"
#include "dpi.h"
#include "preview_window.h"
#include "program_folder.h"
#include "settings_dialog.h"
#include "shell_open.h"
#include "resources/resource_ids.h"
#include "wide_text.h"
#include "window/form_layout.h"
#include "window/menus.h"
#include "window/preview_rows.h"
#include "window/message_texts.h"
#include "window/texts.h"

namespace lintaro::win32 {
namespace {

using window::ControlKind;
using window::ControlLayout;
using window::kForm;

constexpr WindowClass kFormClass = {L"TForm1", 0, COLOR_BTNFACE + 1, LINTARO_ICON_ID};
// The Unicode class of the Rich Edit library every Windows has: text of any
// language, whatever the ANSI code page.
constexpr wchar_t kRichEditClass[] = L"RichEdit20W";
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR kOutputAreaSubclass = 1;

// Control identifiers: the place in the tab order from here on, clear of
// IDOK and IDCANCEL, which the dialog keys Enter and Escape send.
constexpr int kFirstControlId = 100;
constexpr int kFirstModeItemId = 200;
// The menus' commands: this plus the command's number.
constexpr int kFirstCommandId = 300;
static_assert(kFirstControlId + static_cast<int>(window::kControlCount) <= kFirstModeItemId &&
                  kFirstModeItemId + static_cast<int>(window::kModeItems.size()) <= kFirstCommandId,
              "the controls', the mode items' and the commands' identifiers do not meet");
static_assert(kFirstCommandId + static_cast<int>(window::kCommandCount) <= 0xFFFF,
              "a command's identifier is a word of WM_COMMAND");

int CommandIdOf(window::Command command) { return kFirstCommandId + static_cast<int>(command); }

// A menu entry's text: its caption, then a tab and its key, as the system's
// menus show keys.
std::wstring EntryText(const window::MenuItem& item) {
  std::wstring text = Wide(item.caption);
  if (item.shortcut) {
    text += item.shortcut->control ? L"\tCtrl+" : L"\t";
    text += static_cast<wchar_t>(item.shortcut->key);
  }
  return text;
}

void AppendEntries(HMENU menu, std::span<const window::MenuItem> items) {
  for (const window::MenuItem& item : items) {
    if (item.separator_before) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(CommandIdOf(item.command)), EntryText(item).c_str());
  }
}

// The menu bar, from the window's description.
HMENU CreateMenuBar() {
  HMENU bar = CreateMenu();
  for (const window::Menu& menu : window::kMenuBar) {
    HMENU entries = CreatePopupMenu();
    AppendEntries(entries, menu.items);
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(entries), Wide(menu.caption).c_str());
  }
  return bar;
}

// The keys of the menu bar's commands, pressed anywhere in the window. The
// edit commands' keys are left to the control that has the focus, which
// copies or selects its own text.
HACCEL CreateShortcuts() {
  std::vector<ACCEL> keys;
  for (const window::Menu& menu : window::kMenuBar) {
    for (const window::MenuItem& item : menu.items) {
      if (!item.shortcut || item.command == window::Command::kCopy || item.command == window::Command::kSelectAll) {
        continue;
      }
      const BYTE modifiers = FVIRTKEY | (item.shortcut->control ? FCONTROL : 0);
      keys.push_back(ACCEL{modifiers, static_cast<WORD>(item.shortcut->key),
                           static_cast<WORD>(CommandIdOf(item.command))});
    }
  }
  return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

constexpr int ChildId(const ControlLayout& layout) {
  return layout.tab_order ? kFirstControlId + *layout.tab_order : -1;
}

constexpr int ChildId(window::ControlId id) { return ChildId(window::Control(id)); }

// The busy cursor for the length of a conversion, taken back on every path;
// `busy` is set meanwhile, so that the window answers the system's asking
// for its cursor with this one while it handles messages.
class BusyCursor {
 public:
  explicit BusyCursor(bool& busy) : busy_(busy), previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { busy_ = true; }
  ~BusyCursor() {
    busy_ = false;
    SetCursor(previous_);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool& busy_;
  HCURSOR previous_;
};

// The output area's text goes in in parts of this many characters, at its
// end, the window's messages handled between them: a full output area is
// 16 parts, each a quarter of a second under wine, so that the window
// answers the system all along and never stands "not responding". Under
// wine the parts are also faster than one message with all of it (4,096,000
// bytes in 16 parts: 4.6 s, in one: 11.3 s; in 4, 64 or 256 parts: 6.0, 5.3
// and 10.1 s; bench/win32/output_bench.exe).
constexpr std::size_t kOutputPart = std::size_t{1} << 18;

bool IsPushButton(HWND control) {
  wchar_t name[16] = {};
  if (GetClassNameW(control, name, 16) == 0 || lstrcmpiW(name, L"BUTTON") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

void TForm1::LoadControlLibraries() {
  static const bool loaded = [] {
    LoadLibraryW(L"riched20.dll");
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)loaded;
}

TForm1::TForm1(HINSTANCE instance)
    : form_({Cp932ToUtf16, Utf8ToUtf16Text}),
      instance_(instance),
      track_menu_([this](HMENU menu, POINT at) {
        return static_cast<int>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, handle_, nullptr));
      }),
      message_box_(std::make_unique<SystemMessageDisplay>()) {
  LoadControlLibraries();
  // Made where the figures for 96 dpi put it, so that it is on the monitor
  // there, then scaled to that monitor's DPI. The client area under the
  // menu bar keeps the form's size: the window grows by the menu's height.
  Create(instance, kFormClass, 0, Wide(kForm.caption).c_str(), kFormStyle, kForm.left, kForm.top, kForm.client_width,
         kForm.client_height, nullptr, CreateMenuBar());
  shortcuts_ = CreateShortcuts();
  dpi_ = WindowDpi(handle_);
  font_ = CreateFormFont(dpi_);
  PlaceForm();
  CreateControls();
  SetIcons();
  DragAcceptFiles(handle_, TRUE);
  ReadDecimalSeparator();
}

TForm1::~TForm1() {
  Destroy();
  if (font_ != nullptr) DeleteObject(font_);
  if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
}

void TForm1::PlaceForm() {
  // The place scales too, so that the window stands where the system would
  // put a window it scales itself.
  const RECT frame =
      FrameAround({0, 0, window::Scaled(kForm.client_width, dpi_), window::Scaled(kForm.client_height, dpi_)},
                  kFormStyle, 0, dpi_, true);
  SetWindowPos(handle_, nullptr, window::Scaled(kForm.left, dpi_), window::Scaled(kForm.top, dpi_),
               frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::ScaleTo(int dpi) {
  dpi_ = dpi;
  const HFONT previous = font_;
  font_ = CreateFormFont(dpi_);
  for (const ControlLayout& layout : window::kControls) {
    // The mode group places its own items.
    const HWND control = Control(layout.id);
    if (control == nullptr || layout.kind == ControlKind::kRadioGroup) continue;
    const window::Bounds at = window::Scaled(layout.bounds, dpi_);
    SetWindowPos(control, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  // Before the controls are made (a change while the window is being
  // placed) they take the new DPI when they are.
  if (RadioGroup1 != nullptr) RadioGroup1->Place(font_, dpi_);
  if (previous != nullptr) DeleteObject(previous);
  SetIcons();
}

void TForm1::SetIcons() { icons_.SetOn(handle_, instance_, LINTARO_ICON_ID, dpi_); }

HWND TForm1::CreateControl(const ControlLayout& layout, const wchar_t* window_class, DWORD style,
                           DWORD extended_style) {
  const window::Bounds at = window::Scaled(layout.bounds, dpi_);
  // Controls without a caption get no window text at all: the output area's
  // text mode can be set only while it holds no text and no undo history.
  const std::wstring caption = Wide(layout.caption);
  HWND control = CreateWindowExW(extended_style, window_class, caption.empty() ? nullptr : caption.c_str(),
                                 WS_CHILD | WS_VISIBLE | style, at.left, at.top, at.width, at.height, handle_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChildId(layout))), instance_, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  controls_[static_cast<std::size_t>(layout.id)] = control;
  return control;
}

void TForm1::CreateControls() {
  // Created in tab order, the labels last: the dialog keys step through the
  // children in the order they were made. Every stop starts a group of its
  // own, so that the arrow keys move only between the mode group's items.
  std::vector<const ControlLayout*> order;
  for (const ControlLayout& layout : window::kControls) order.push_back(&layout);
  std::stable_sort(order.begin(), order.end(), [](const ControlLayout* a, const ControlLayout* b) {
    return a->tab_order.value_or(INT_MAX) < b->tab_order.value_or(INT_MAX);
  });
  constexpr DWORD kStop = WS_TABSTOP | WS_GROUP;
  for (const ControlLayout* layout : order) {
    switch (layout->kind) {
      case ControlKind::kPushButton:
        CreateControl(*layout, L"BUTTON", kStop | BS_PUSHBUTTON);
        break;
      case ControlKind::kEdit:
        CreateControl(*layout, L"EDIT", kStop | ES_AUTOHSCROLL | ES_READONLY, WS_EX_CLIENTEDGE);
        break;
      case ControlKind::kRadioGroup:
        radio_group_ =
            std::make_unique<TRadioGroup>(handle_, *layout, window::kModeItems, kFirstModeItemId, font_, dpi_);
        RadioGroup1 = radio_group_.get();
        RadioGroup1->SetItemIndex(window::kStartModeIndex);
        controls_[static_cast<std::size_t>(layout->id)] = RadioGroup1->Handle();
        break;
      case ControlKind::kCheckBox:
        CreateControl(*layout, L"BUTTON", kStop | BS_AUTOCHECKBOX);
        break;
      case ControlKind::kRichEdit:
        CreateOutputArea(*layout);
        break;
      case ControlKind::kLabel:
        CreateControl(*layout, L"STATIC", SS_LEFT | SS_NOPREFIX);
        break;
    }
  }
  using window::ControlId;
  Button1 = Control(ControlId::kButton1);
  Edit1 = Control(ControlId::kEdit1);
  CheckBox1 = Control(ControlId::kCheckBox1);
  CheckBox2 = Control(ControlId::kCheckBox2);
  RichEdit1 = Control(ControlId::kRichEdit1);
  Button3 = Control(ControlId::kButton3);
  Button2 = Control(ControlId::kButton2);
  Label1 = Control(ControlId::kLabel1);
  Label2 = Control(ControlId::kLabel2);
  Label3 = Control(ControlId::kLabel3);
  Label4 = Control(ControlId::kLabel4);
  Label5 = Control(ControlId::kLabel5);
  Label6 = Control(ControlId::kLabel6);
  Label7 = Control(ControlId::kLabel7);
  Label8 = Control(ControlId::kLabel8);
  Label9 = Control(ControlId::kLabel9);

  open_dialog_ = std::make_unique<TOpenDialog>(handle_, form_.dialog);
  OpenDialog1 = open_dialog_.get();
  OpenDialog1->SetFilter(window::kOpenDialogFilter);
  last_focus_ = Button1;
  SetFocus(Button1);
}

HWND TForm1::CreateOutputArea(const ControlLayout& layout) {
  // Scroll bars only when the text needs them; no ES_NOHIDESEL, so the
  // selection shows only while the output area has the focus.
  HWND area = CreateControl(
      layout, kRichEditClass,
      WS_TABSTOP | WS_GROUP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE);
  SendMessageW(area, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
  SendMessageW(area, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(OutputArea::kDefaultCapacity));
  // No word wrap: lines are as long as they are.
  SendMessageW(area, EM_SETTARGETDEVICE, 0, 1);
  SendMessageW(area, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // A file dropped on the output area converts as one dropped on the rest
  // of the window, instead of being taken as text of its own.
  RevokeDragDrop(area);
  DragAcceptFiles(area, TRUE);
  SetWindowSubclass(area, &TForm1::OutputAreaProcedure, kOutputAreaSubclass, reinterpret_cast<DWORD_PTR>(this));
  // Setting it up is nothing to undo: under wine its font and format were.
  SendMessageW(area, EM_EMPTYUNDOBUFFER, 0, 0);
  return area;
}

void TForm1::ReplaceOutputArea() {
  HWND old = RichEdit1;
  const bool had_focus = GetFocus() == old;
  RichEdit1 = CreateOutputArea(window::Control(window::ControlId::kRichEdit1));
  // Its place in the tab order is the old one's.
  SetWindowPos(RichEdit1, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (last_focus_ == old) last_focus_ = RichEdit1;
  DestroyWindow(old);
  if (had_focus) SetFocus(RichEdit1);
}

void TForm1::SetMessageBox(std::unique_ptr<MessageDisplay> message_box) { message_box_ = std::move(message_box); }

bool TForm1::PreTranslateMessage(MSG& message) {
  if (handle_ == nullptr) return false;
  if (TranslateAcceleratorW(handle_, shortcuts_, &message) != 0) return true;
  return IsDialogMessageW(handle_, &message) != FALSE;
}

int TForm1::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

window::CommandState TForm1::CommandState() const {
  CHARRANGE selection{};
  SendMessageW(RichEdit1, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  return {SendMessageW(RichEdit1, EM_CANUNDO, 0, 0) != 0, selection.cpMax > selection.cpMin,
          SendMessageW(RichEdit1, EM_CANPASTE, CF_UNICODETEXT, 0) != 0, GetWindowTextLengthW(RichEdit1) > 0,
          LastConversion() != nullptr};
}

void TForm1::EnableEntries(HMENU menu) const {
  const window::CommandState state = CommandState();
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // Separators, submenus and the system menu's own entries are no
    // command's.
    const std::optional<window::Command> command = CommandOf(static_cast<int>(GetMenuItemID(menu, i)));
    if (!command) continue;
    EnableMenuItem(menu, static_cast<UINT>(i),
                   MF_BYPOSITION | (window::Enabled(*command, state) ? MF_ENABLED : MF_GRAYED));
  }
}

void TForm1::ShowOutputMenu(LPARAM at) {
  POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  if (at == -1) {
    // From the keyboard: below the start of the selection.
    CHARRANGE selection{};
    SendMessageW(RichEdit1, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINTL caret{};
    SendMessageW(RichEdit1, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), selection.cpMin);
    where = {caret.x, caret.y + kForm.font_pixels};
    ClientToScreen(RichEdit1, &where);
  }
  HMENU menu = CreateOutputMenu();
  const int id = track_menu_(menu, where);
  DestroyMenu(menu);
  if (id != 0) OnCommand(id);
}

HMENU TForm1::CreateOutputMenu() const {
  HMENU menu = CreatePopupMenu();
  AppendEntries(menu, window::kOutputMenuItems);
  EnableEntries(menu);
  return menu;
}

int TForm1::CommandId(window::Command command) { return CommandIdOf(command); }

std::optional<window::Command> TForm1::CommandOf(int id) {
  if (id < kFirstCommandId || id >= kFirstCommandId + static_cast<int>(window::kCommandCount)) return std::nullopt;
  return static_cast<window::Command>(id - kFirstCommandId);
}

void TForm1::RunCommand(window::Command command) {
  using window::Command;
  switch (command) {
    case Command::kChooseFile:
      return Guarded([this] { Button1Click(); });
    case Command::kClose:
      return Guarded([this] { Button2Click(); });
    case Command::kUndo:
      SendMessageW(RichEdit1, EM_UNDO, 0, 0);
      return;
    case Command::kCut:
      SendMessageW(RichEdit1, WM_CUT, 0, 0);
      return;
    case Command::kCopy:
      if (!CopyWhole()) SendMessageW(RichEdit1, WM_COPY, 0, 0);
      return;
    case Command::kPaste:
      SendMessageW(RichEdit1, EM_PASTESPECIAL, CF_UNICODETEXT, 0);
      return;
    case Command::kDelete:
      SendMessageW(RichEdit1, WM_CLEAR, 0, 0);
      return;
    case Command::kSelectAll:
      return Guarded([this] { Button3Click(); });
    case Command::kPreview:
      return ShowPreview();
    case Command::kCopyReport:
      if (LastConversion()) PutOnClipboard(Wide(window::ReportText(*LastConversion())));
      return;
    case Command::kSettings:
      return Guarded([this] { ShowSettings(); });
    case Command::kHelp: {
      const std::wstring folder = ProgramFolder();
      const std::wstring read_me =
          folder + (folder.empty() || folder.back() == L'\\' ? L"" : L"\\") + Wide(window::kReadMeName);
      const std::u16string shown(read_me.begin(), read_me.end());
      if (GetFileAttributesW(read_me.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ShowMessage(window::ReadMeMissingMessage(shown));
      } else if (const DWORD error = OpenWithTheShell(handle_, read_me); error != 0) {
        // There, but not opened: the system says why, no program for a text
        // file, say.
        ShowMessage(window::ReadMeNotOpenedMessage(shown, Utf8ToUtf16Text(SystemErrorText(static_cast<int>(error)))));
      }
      return;
    }
    case Command::kAbout:
      ShowMessage(window::AboutMessage({}));
      return;
    case Command::kCount:
      return;
  }
}

bool TForm1::CopyWhole() {
  // All of the text goes to the clipboard as plain text read from the
  // control in one message: the control's own copy of a full output area
  // takes minutes under wine.
  CHARRANGE selection{};
  SendMessageW(RichEdit1, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  GETTEXTLENGTHEX count{GTL_NUMCHARS | GTL_PRECISE, 1200};
  const auto characters =
      static_cast<LONG>(SendMessageW(RichEdit1, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&count), 0));
  if (selection.cpMin != 0 || selection.cpMax < characters || characters == 0) return false;
  GETTEXTLENGTHEX with_line_ends{GTL_NUMCHARS | GTL_PRECISE | GTL_USECRLF, 1200};
  const auto length =
      static_cast<std::size_t>(SendMessageW(RichEdit1, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&with_line_ends), 0));
  std::wstring text(length + 1, L'\0');
  GETTEXTEX query{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_USECRLF, 1200, nullptr, nullptr};
  text.resize(static_cast<std::size_t>(
      SendMessageW(RichEdit1, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query), reinterpret_cast<LPARAM>(text.data()))));
  PutOnClipboard(text);
  return true;
}

void TForm1::PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(handle_)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
    if (void* target = GlobalLock(memory); target != nullptr) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

void TForm1::ShowPreview() {
  if (!preview_) {
    preview_ = std::make_unique<PreviewWindow>(instance_, handle_);
    preview_->SetSummary(LastConversion());
  }
  preview_->Show();
}

void TForm1::FormShow() { OpenDialog1->SetInitialDir(ProgramFolder()); }

void TForm1::Button1Click() {
  if (!OpenDialog1->Execute()) return;
  ConvertChosen(OpenDialog1->FileName());
}

void TForm1::Button3Click() {
  SetFocus(RichEdit1);
  CHARRANGE all{0, -1};
  SendMessageW(RichEdit1, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
}

void TForm1::Button2Click() { SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TForm1::FormClose() {}

void TForm1::ConvertChosen(const std::wstring& path) {
  SetWindowTextW(Edit1, path.c_str());
  if (window::ModeOfItem(RadioGroup1->ItemIndex()) == DrawingMode::kVextal) {
    ConvertLines(path);
  } else {
    ConvertLines3D(path);
  }
}

void TForm1::ConvertLines(const std::wstring& path) { Convert(path, DrawingMode::kVextal); }

void TForm1::ConvertLines3D(const std::wstring& path) { Convert(path, DrawingMode::kVextal3D); }

window::FormChoices TForm1::Choices() const {
  return {SendMessageW(CheckBox1, BM_GETCHECK, 0, 0) == BST_CHECKED,
          SendMessageW(CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED};
}

void TForm1::Convert(const std::wstring& path, DrawingMode mode) {
  const window::FormChoices choices = Choices();
  // The core takes file names as UTF-8 and opens them through the wide API,
  // so any name opens.
  Answer([&] { return form_.FileChosen(Utf16ToUtf8(path), std::u16string(path.begin(), path.end()), mode, choices); });
}

void TForm1::Answer(const std::function<window::FormAnswer()>& ask) {
  window::FormAnswer answer;
  {
    BusyCursor busy(busy_);
    answer = ask();
    if (answer.output) {
      SetOutputText(answer.output->Text());
      if (preview_) preview_->SetSummary(LastConversion());
    }
  }
  if (answer.open == window::Open::kReadingSettings) ShowSettings();
  if (answer.message && message_box_->Show(handle_, *answer.message)) {
    Answer([this] { return form_.BoxButtonPressed(); });
  }
}

void TForm1::ShowSettings() {
  const window::ReadingSettings settings = form_.reading;
  SettingsDialog dialog(handle_, font_, window::SettingsDraft(settings), [&](const window::SettingsDraft& draft) {
    return form_.SettingsGridOf(draft.Applied(settings));
  });
  const std::optional<window::SettingsDraft> chosen = dialog.Execute();
  if (!chosen) return;
  const window::ReadingSettings applied = chosen->Applied(settings);
  const DrawingMode mode = window::ModeOfItem(RadioGroup1->ItemIndex());
  const window::FormChoices choices = Choices();
  Answer([&] { return form_.SettingsChosen(applied, mode, choices); });
}

void TForm1::SetOutputText(std::string_view cp932_text) {
  // Under wine a Rich Edit replaces a long text in a time that grows with
  // the square of its length (2,000 and 4,000 lines: 1.0 and 6.5 s; a full
  // output area: more than 15 minutes), and clearing it first takes as
  // long, while a new control takes the text as fast as the first one did
  // (4,000 lines: 2.2 s both times; 2026-12-17): the text goes into a new
  // control in the old one's place.
  if (GetWindowTextLengthW(RichEdit1) > 0) ReplaceOutputArea();
  const std::wstring text = Cp932ToWide(cp932_text);
  for (std::size_t at = 0; at < text.size();) {
    // Whole lines: the control's line ends are CR LF, which a part must
    // not split.
    std::size_t end = std::min(text.size(), at + kOutputPart);
    if (end < text.size()) end = std::min(text.size(), text.find(L'\n', end) + 1);
    const std::wstring part = text.substr(at, end - at);
    // At the caret, which the part before left at the end.
    SendMessageW(RichEdit1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(part.c_str()));
    at = end;
    if (at < text.size()) HandleMessagesWhileBusy();
  }
  // The text as a conversion left it is nothing to undo; its top in view.
  SendMessageW(RichEdit1, EM_EMPTYUNDOBUFFER, 0, 0);
  CHARRANGE start{0, 0};
  SendMessageW(RichEdit1, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  SendMessageW(RichEdit1, EM_SCROLLCARET, 0, 0);
}

void TForm1::HandleMessagesWhileBusy() {
  // What the system sends is answered as messages are looked at; the
  // windows are drawn; the user's keys and clicks are taken and dropped, as
  // a busy window drops them, so that none lands in the middle of the
  // conversion. What is posted waits.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
  }
  for (int paints = 0; paints < 100 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++paints) {
    DispatchMessageW(&message);
  }
}

void TForm1::ShowMessage(const window::Message& message) { message_box_->Show(handle_, message); }

void TForm1::Guarded(const std::function<void()>& handler) {
  form_.Guarded(handler, [this](const window::Message& message) { ShowMessage(message); });
}

void TForm1::ReadDecimalSeparator() { form_.decimal_separator = DecimalSeparatorFromEnvironment(); }

void TForm1::DropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::wstring path;
  if (count >= 1) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    path.resize(length + 1);
    DragQueryFileW(drop, 0, path.data(), length + 1);
    path.resize(length);
  }
  DragFinish(drop);
  // A file, not a folder; anything else is not taken.
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  ConvertChosen(path);
  // The others are named, so that nobody thinks them converted.
  if (count > 1) {
    ShowMessage(window::OnlyFirstDroppedMessage(count, std::u16string(path.begin(), path.end())));
  }
}

void TForm1::OnCommand(int id) {
  switch (id) {
    case ChildId(window::ControlId::kButton1):
      Guarded([this] { Button1Click(); });
      return;
    case ChildId(window::ControlId::kButton3):
      Guarded([this] { Button3Click(); });
      return;
    case ChildId(window::ControlId::kButton2):
      Guarded([this] { Button2Click(); });
      return;
    default:
      if (id >= kFirstModeItemId && id < kFirstModeItemId + RadioGroup1->Count()) RadioGroup1->ItemClicked();
      if (const std::optional<window::Command> command = CommandOf(id)) RunCommand(*command);
      return;
  }
}

LRESULT CALLBACK TForm1::OutputAreaProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR data) {
  auto* form = reinterpret_cast<TForm1*>(data);
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (message) {
    case WM_GETDLGCODE:
      // Every key goes to the text, Tab and Enter included: the dialog keys
      // do not move the focus out of it, nor select all on the way in.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_KEYDOWN:
      // Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab leave the text, as in
      // every edit control that takes the Tab key.
      if (wparam == VK_TAB && control) {
        SetFocus(GetNextDlgTabItem(GetParent(window), window, shift));
        return 0;
      }
      // The context menu from the keyboard, once: the system would make
      // another from the key's release.
      if (wparam == VK_APPS) {
        form->ShowOutputMenu(-1);
        return 0;
      }
      // The copy of all of the text, by every key that asks for it.
      if (control && (wparam == 'C' || wparam == VK_INSERT) && form->CopyWhole()) return 0;
      break;
    case WM_KEYUP:
      if (wparam == VK_APPS) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (wparam == VK_F10 && shift) {
        form->ShowOutputMenu(-1);
        return 0;
      }
      break;
    case WM_CHAR:
      // The tab of Ctrl+Tab is not typed.
      if (wparam == L'\t' && control) return 0;
      break;
    case WM_CONTEXTMENU:
      form->ShowOutputMenu(lparam);
      return 0;
    case WM_SETCURSOR:
      // The control's own cursor but while the window converts.
      if (form->busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_COPY:
      if (form->CopyWhole()) return 0;
      break;
    case WM_DROPFILES:
      return SendMessageW(GetParent(window), WM_DROPFILES, wparam, lparam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &TForm1::OutputAreaProcedure, kOutputAreaSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // A click, a menu entry (0) or a key of the menus (1).
      if (lparam != 0 && HIWORD(wparam) != BN_CLICKED) break;
      OnCommand(LOWORD(wparam));
      return 0;
    case WM_INITMENUPOPUP:
      EnableEntries(reinterpret_cast<HMENU>(wparam));
      return 0;
    case DM_GETDEFID: {
      // Enter presses the push button that has the focus, as in a dialog.
      HWND focus = GetFocus();
      if (focus != nullptr && GetParent(focus) == handle_ && IsPushButton(focus)) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      }
      return 0;
    }
    case WM_SETCURSOR:
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The file-name box is read-only, not disabled: it keeps the colours
      // of an edit box.
      if (reinterpret_cast<HWND>(lparam) == Edit1) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_ACTIVATE:
      // The form is no dialog: it keeps the focus of its controls itself.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus)) last_focus_ = focus;
      } else if (last_focus_ != nullptr && IsWindow(last_focus_)) {
        SetFocus(last_focus_);
      }
      return 0;
    case WM_SETFOCUS:
      if (last_focus_ != nullptr && IsWindow(last_focus_)) SetFocus(last_focus_);
      return 0;
    case WM_SHOWWINDOW:
      // Shown by the program (lparam 0), not brought back from a minimized
      // or covered state.
      if (wparam != FALSE && lparam == 0) Guarded([this] { FormShow(); });
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI, or its DPI changed: the system
      // suggests the place and size, the rest follows.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      ScaleTo(LOWORD(wparam));
      return 0;
    }
    case WM_SETTINGCHANGE:
      if (lparam != 0 && lstrcmpiW(reinterpret_cast<const wchar_t*>(lparam), L"intl") == 0) ReadDecimalSeparator();
      break;
    case WM_DROPFILES:
      Guarded([this, wparam] { DropFiles(reinterpret_cast<HDROP>(wparam)); });
      return 0;
    case WM_CLOSE:
      Guarded([this] { FormClose(); });
      DestroyWindow(handle_);
      return 0;
    case WM_DESTROY:
      // Closing the main window in any way ends the application, and takes
      // the preview along.
      if (preview_) preview_->CloseWithMainWindow();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace lintaro::win32
