#include "settings_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "dpi.h"
#include "wide_text.h"

namespace lintaro::win32 {
namespace {

using window::SettingsControlId;
using window::SettingsControlKind;
using window::SettingsControlLayout;

constexpr WindowClass kDialogClass = {L"LintaroSettings", 0, COLOR_BTNFACE + 1};
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kFirstControlId = 100;

// The window class and style of a row's control. The tab order is the
// order made in, top to bottom: each control that takes the focus is a stop
// of its own, the items of a choice one stop together, reached with the
// arrow keys, which keep to the group of controls each stop starts; every
// other control starts a group too, so that they never land on it.
struct Kind {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style = 0;
};

Kind KindOf(const SettingsControlLayout& row) {
  constexpr DWORD kStop = WS_TABSTOP | WS_GROUP;
  switch (row.kind) {
    case SettingsControlKind::kGroup:
      return {L"BUTTON", WS_GROUP | BS_GROUPBOX};
    case SettingsControlKind::kLabel:
    case SettingsControlKind::kChoiceText:
      return {L"STATIC", WS_GROUP | SS_LEFT};
    case SettingsControlKind::kRadioItem:
      return {L"BUTTON", (row.item == 0 ? kStop : 0) | BS_AUTORADIOBUTTON};
    case SettingsControlKind::kPushButton:
    case SettingsControlKind::kCancel:
      return {L"BUTTON", kStop | BS_PUSHBUTTON};
    case SettingsControlKind::kOk:
      return {L"BUTTON", kStop | BS_DEFPUSHBUTTON};
    case SettingsControlKind::kGrid:
      return {WC_LISTVIEWW, kStop | LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL, WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0};
}

// The row of the control identifier `id`, if one has it.
const SettingsControlLayout* RowOf(int id) {
  for (const SettingsControlLayout& row : window::kSettingsControls) {
    if (SettingsDialog::IdOf(row.id) == id) return &row;
  }
  return nullptr;
}

}  // namespace

int SettingsDialog::IdOf(SettingsControlId id) {
  switch (id) {
    case SettingsControlId::kOk:
      return IDOK;
    case SettingsControlId::kCancel:
      return IDCANCEL;
    default:
      break;
  }
  return kFirstControlId + static_cast<int>(id);
}

SettingsDialog::SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft,
                               const std::vector<std::vector<std::u16string>>& rows)
    : owner_(owner), font_(font), dpi_(WindowDpi(owner)), draft_(draft) {
  using window::kSettingsDialog;
  static const bool list_views = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)list_views;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // At its owner's DPI, as the owner's font is.
  const RECT frame = FrameAround(
      {0, 0, window::Scaled(kSettingsDialog.client_width, dpi_), window::Scaled(kSettingsDialog.client_height, dpi_)},
      kDialogStyle, WS_EX_DLGMODALFRAME, dpi_);
  // Centred over its owner.
  RECT over{};
  GetWindowRect(owner, &over);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  Create(instance, kDialogClass, WS_EX_DLGMODALFRAME, Wide(kSettingsDialog.caption).c_str(), kDialogStyle,
         over.left + (over.right - over.left - width) / 2, over.top + (over.bottom - over.top - height) / 2, width,
         height, owner, nullptr);
  for (const SettingsControlLayout& row : window::kSettingsControls) {
    controls_[static_cast<std::size_t>(row.id)] = CreateControl(row);
  }
  FillGrid(rows);
  Refresh();
}

SettingsDialog::~SettingsDialog() { Destroy(); }

HWND SettingsDialog::CreateControl(const SettingsControlLayout& row) {
  const Kind kind = KindOf(row);
  const window::Bounds at = window::Scaled(row.bounds, dpi_);
  HWND control =
      CreateWindowExW(kind.extended_style, kind.window_class, Wide(row.caption).c_str(),
                      WS_CHILD | WS_VISIBLE | kind.style, at.left, at.top, at.width, at.height, handle_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(row.id))), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

void SettingsDialog::FillGrid(const std::vector<std::vector<std::u16string>>& rows) {
  HWND grid = Grid();
  for (const auto& row : rows) columns_ = std::max(columns_, static_cast<int>(row.size()));
  for (int c = 0; c < columns_; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = window::Scaled(90, dpi_);
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(grid, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::wstring text = Wide(rows[r][c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(grid, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
}

void SettingsDialog::Refresh() {
  for (int c = 0; c < columns_; ++c) {
    std::wstring head = Wide(window::ColumnHead(draft_, static_cast<std::size_t>(c)));
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = head.data();
    SendMessageW(Grid(), LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  for (const SettingsControlLayout& row : window::kSettingsControls) {
    HWND control = Control(row.id);
    if (row.kind == SettingsControlKind::kRadioItem) {
      SendMessageW(control, BM_SETCHECK, window::Chosen(row, draft_) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (row.kind == SettingsControlKind::kChoiceText) SetWindowTextW(control, Wide(window::ChoiceText(draft_)).c_str());
    EnableWindow(control, window::Acts(row, draft_));
  }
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

LRESULT SettingsDialog::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const SettingsControlLayout* row = RowOf(LOWORD(wparam));
      if (row == nullptr) return 0;
      switch (row->kind) {
        case SettingsControlKind::kOk:
          if (draft_.Complete()) Close(true);
          return 0;
        case SettingsControlKind::kCancel:
          Close(false);
          return 0;
        case SettingsControlKind::kRadioItem:
        case SettingsControlKind::kPushButton:
          window::Press(*row, draft_);
          Refresh();
          return 0;
        default:
          return 0;
      }
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->idFrom == static_cast<UINT_PTR>(IdOf(SettingsControlId::kGrid)) && header->code == LVN_COLUMNCLICK) {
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
