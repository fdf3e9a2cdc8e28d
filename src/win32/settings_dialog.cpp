#include "settings_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "dpi.h"
#include "wide_text.h"

namespace lintaro::win32 {
namespace {

constexpr wchar_t kDialogClass[] = L"LintaroSettings";
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

void RegisterDialogClass(HINSTANCE instance, WNDPROC procedure) {
  static const bool registered = [instance, procedure] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW dialog_class{};
    dialog_class.cbSize = sizeof dialog_class;
    dialog_class.lpfnWndProc = procedure;
    dialog_class.hInstance = instance;
    dialog_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    dialog_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    dialog_class.lpszClassName = kDialogClass;
    return RegisterClassExW(&dialog_class) != 0;
  }();
  (void)registered;
}

}  // namespace

SettingsDialog::SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft,
                               const std::vector<std::vector<std::u16string>>& rows)
    : owner_(owner), font_(font), dpi_(WindowDpi(owner)), draft_(draft) {
  using window::kSettingsDialog;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterDialogClass(instance, &SettingsDialog::Procedure);
  // At its owner's DPI, as the owner's font is.
  const RECT frame = FrameAround(
      {0, 0, window::Scaled(kSettingsDialog.client_width, dpi_), window::Scaled(kSettingsDialog.client_height, dpi_)},
      kDialogStyle, WS_EX_DLGMODALFRAME, dpi_);
  // Centred over its owner.
  RECT over{};
  GetWindowRect(owner, &over);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  handle_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kDialogClass, Wide(window::kSettingsCaption).c_str(), kDialogStyle,
                            over.left + (over.right - over.left - width) / 2,
                            over.top + (over.bottom - over.top - height) / 2, width, height, owner, nullptr, instance,
                            this);

  // The tab order is the order made in, top to bottom; each group of radio
  // items is one stop, its items reached with the arrow keys.
  constexpr DWORD kStop = WS_TABSTOP | WS_GROUP;
  Create(L"BUTTON", window::kFormatCaption, BS_GROUPBOX, kSettingsDialog.format_group, -1);
  for (std::size_t i = 0; i < window::kFormatItems.size(); ++i) {
    Create(L"BUTTON", window::kFormatItems[i], (i == 0 ? kStop : 0) | BS_AUTORADIOBUTTON,
           kSettingsDialog.format_items[i], kFirstFormat + static_cast<int>(i));
  }
  // A group of its own, so that the arrow keys keep to the format's items.
  Create(L"STATIC", window::kSimaAxesCaption, WS_GROUP | SS_LEFT, kSettingsDialog.sima_axes_caption, kSimaAxesCaption);
  for (std::size_t i = 0; i < window::kSimaAxesItems.size(); ++i) {
    Create(L"BUTTON", window::kSimaAxesItems[i], (i == 0 ? kStop : 0) | BS_AUTORADIOBUTTON,
           kSettingsDialog.sima_axes_items[i], kFirstSimaAxes + static_cast<int>(i));
  }
  Create(L"BUTTON", window::kColumnsGroupCaption, WS_GROUP | BS_GROUPBOX, kSettingsDialog.columns_group, kColumnsGroup);
  automatic_ = Create(L"BUTTON", window::kColumnsAutomatic, kStop | BS_AUTORADIOBUTTON, kSettingsDialog.automatic,
                      kAutomatic);
  chosen_ = Create(L"BUTTON", window::kColumnsChosen, BS_AUTORADIOBUTTON, kSettingsDialog.chosen, kChosen);
  Create(L"STATIC", window::kGridHint, SS_LEFT, kSettingsDialog.hint, kHint);
  grid_ = Create(WC_LISTVIEWW, u"", kStop | LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL, kSettingsDialog.grid,
                 kGrid, WS_EX_CLIENTEDGE);
  for (const auto& row : rows) columns_ = std::max(columns_, static_cast<int>(row.size()));
  for (int c = 0; c < columns_; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = window::Scaled(90, dpi_);
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(grid_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::wstring text = Wide(rows[r][c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(grid_, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
  choice_ = Create(L"STATIC", u"", SS_LEFT, kSettingsDialog.choice, kChoice);
  Create(L"BUTTON", window::kSwapXYButton, kStop | BS_PUSHBUTTON, kSettingsDialog.swap, kSwap);
  Create(L"BUTTON", window::kClearZ, kStop | BS_PUSHBUTTON, kSettingsDialog.clear_z, kClearZ);
  Create(L"BUTTON", window::kEncodingCaption, BS_GROUPBOX, kSettingsDialog.encoding_group, -1);
  for (std::size_t i = 0; i < window::kEncodingItems.size(); ++i) {
    HWND item = Create(L"BUTTON", window::kEncodingItems[i], (i == 0 ? kStop : 0) | BS_AUTORADIOBUTTON,
                       kSettingsDialog.encoding_items[i], kFirstEncoding + static_cast<int>(i));
    if (static_cast<int>(i) == window::ItemOfEncoding(draft_.Encoding())) {
      SendMessageW(item, BM_SETCHECK, BST_CHECKED, 0);
    }
  }
  Create(L"BUTTON", window::kOk, kStop | BS_DEFPUSHBUTTON, kSettingsDialog.ok, IDOK);
  Create(L"BUTTON", window::kCancel, kStop | BS_PUSHBUTTON, kSettingsDialog.cancel, IDCANCEL);
  Refresh();
}

SettingsDialog::~SettingsDialog() {
  if (handle_ != nullptr) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

HWND SettingsDialog::Create(const wchar_t* window_class, std::u16string_view text, DWORD style,
                            const window::Bounds& at, int id, DWORD extended_style) {
  const window::Bounds scaled = window::Scaled(at, dpi_);
  HWND control = CreateWindowExW(extended_style, window_class, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                                 scaled.left, scaled.top, scaled.width, scaled.height, handle_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

void SettingsDialog::Refresh() {
  SendMessageW(automatic_, BM_SETCHECK, draft_.Automatic() ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(chosen_, BM_SETCHECK, draft_.Automatic() ? BST_UNCHECKED : BST_CHECKED, 0);
  for (int c = 0; c < columns_; ++c) {
    std::wstring head = Wide(window::ColumnHead(draft_, static_cast<std::size_t>(c)));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = head.data();
    SendMessageW(grid_, LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  SetWindowTextW(choice_, Wide(window::ChoiceText(draft_)).c_str());
  const auto check = [this](int first, int count, int checked) {
    for (int i = 0; i < count; ++i) {
      SendMessageW(GetDlgItem(handle_, first + i), BM_SETCHECK, i == checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  };
  check(kFirstFormat, static_cast<int>(window::kFormatItems.size()), window::ItemOfFormat(draft_.Format()));
  check(kFirstSimaAxes, static_cast<int>(window::kSimaAxesItems.size()), window::ItemOfAxes(draft_.Axes()));
  for (const Id id : {kColumnsGroup, kAutomatic, kChosen, kHint, kGrid, kChoice, kSwap, kClearZ}) {
    EnableWindow(GetDlgItem(handle_, id), draft_.ColumnsApply());
  }
  EnableWindow(GetDlgItem(handle_, kSimaAxesCaption), draft_.AxesApply());
  for (int i = 0; i < static_cast<int>(window::kSimaAxesItems.size()); ++i) {
    EnableWindow(GetDlgItem(handle_, kFirstSimaAxes + i), draft_.AxesApply());
  }
  EnableWindow(GetDlgItem(handle_, IDOK), draft_.Complete());
}

std::optional<window::SettingsDraft> SettingsDialog::Execute() {
  EnableWindow(owner_, FALSE);
  ShowWindow(handle_, SW_SHOW);
  SetFocus(GetDlgItem(handle_, IDOK));
  MSG message;
  while (!accepted_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(handle_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The owner again before the dialog goes, so that it takes the focus back.
  EnableWindow(owner_, TRUE);
  ShowWindow(handle_, SW_HIDE);
  SetActiveWindow(owner_);
  if (accepted_.value_or(false)) return draft_;
  return std::nullopt;
}

void SettingsDialog::Close(bool accepted) { accepted_ = accepted; }

LRESULT CALLBACK SettingsDialog::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* dialog = static_cast<SettingsDialog*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    dialog->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
  }
  auto* dialog = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (dialog == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return dialog->HandleMessage(message, wparam, lparam);
}

LRESULT SettingsDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          if (draft_.Complete()) Close(true);
          return 0;
        case IDCANCEL:
          Close(false);
          return 0;
        case kAutomatic:
          draft_.SetAutomatic(true);
          break;
        case kChosen:
          draft_.SetAutomatic(false);
          break;
        case kSwap:
          draft_.SwapXAndY();
          break;
        case kClearZ:
          draft_.ClearZ();
          break;
        default: {
          const int id = LOWORD(wparam);
          if (id >= kFirstEncoding && id < kFirstEncoding + static_cast<int>(window::kEncodingItems.size())) {
            draft_.SetEncoding(window::EncodingOfItem(id - kFirstEncoding));
          } else if (id >= kFirstFormat && id < kFirstFormat + static_cast<int>(window::kFormatItems.size())) {
            draft_.SetFormat(window::FormatOfItem(id - kFirstFormat));
          } else if (id >= kFirstSimaAxes && id < kFirstSimaAxes + static_cast<int>(window::kSimaAxesItems.size())) {
            draft_.SetAxes(window::AxesOfItem(id - kFirstSimaAxes));
          } else {
            return 0;
          }
          break;
        }
      }
      Refresh();
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == kGrid && header->code == LVN_COLUMNCLICK) {
        draft_.ClickColumn(static_cast<std::size_t>(reinterpret_cast<const NMLISTVIEW*>(lparam)->iSubItem));
        Refresh();
      }
      return 0;
    }
    case WM_CLOSE:
      Close(false);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace lintaro::win32
