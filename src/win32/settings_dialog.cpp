#include "settings_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
constexpr UINT_PTR kSubclass = 1;
// The width of a column of the grid at 96 dpi.
constexpr int kColumnWidth = 90;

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
      // Heads that answer a click: a list without sort buttons sends none.
      return {WC_LISTVIEWW, kStop | LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE};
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

// After the rows' identifiers.
int SettingsDialog::GridWhyEmptyId() { return kFirstControlId + static_cast<int>(window::kSettingsControlCount); }

SettingsDialog::SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft, window::GridReader read_grid)
    : owner_(owner),
      font_(font),
      dpi_(WindowDpi(owner)),
      read_grid_(std::move(read_grid)),
      draft_(draft),
      grid_draft_(draft) {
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
  FillGrid(read_grid_(draft_));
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
  if (row.kind == SettingsControlKind::kGrid) return CreateGrid(control, row);
  return control;
}

HWND SettingsDialog::CreateGrid(HWND grid, const SettingsControlLayout& row) {
  heads_ = reinterpret_cast<HWND>(SendMessageW(grid, LVM_GETHEADER, 0, 0));
  SetWindowSubclass(grid, &SettingsDialog::GridProcedure, kSubclass, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(heads_, &SettingsDialog::HeadsProcedure, kSubclass, reinterpret_cast<DWORD_PTR>(this));
  const window::Bounds at = window::Scaled(row.bounds, dpi_);
  why_empty_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_GROUP | SS_CENTER | SS_NOPREFIX, at.left, at.top,
                      at.width, at.height, handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(GridWhyEmptyId())),
                      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(why_empty_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return grid;
}

void SettingsDialog::FillGrid(const window::SettingsGrid& grid) {
  HWND list = Grid();
  // Column 0 stays, as a list in report view needs it; the others go.
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const auto listed = static_cast<int>(SendMessageW(heads_, HDM_GETITEMCOUNT, 0, 0));
  for (int c = listed - 1; c >= 1; --c) SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(c), 0);
  columns_ = 0;
  for (const auto& row : grid.rows) columns_ = std::max(columns_, static_cast<int>(row.size()));
  for (int c = listed > 0 ? 1 : 0; c < columns_; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = window::Scaled(kColumnWidth, dpi_);
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  // Every row an item, a blank line's too, so that the cells of the rows
  // after it stand in their own row.
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const std::vector<std::u16string>& cells = grid.rows[r];
    std::wstring text = cells.empty() ? std::wstring() : Wide(cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    item.pszText = text.data();
    item.iItem = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (std::size_t c = 1; c < cells.size(); ++c) {
      text = Wide(cells[c]);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(item.iItem), reinterpret_cast<LPARAM>(&item));
    }
  }
  // The line stands a line below the frame's top.
  SetWindowTextW(why_empty_, (L"\n" + Wide(grid.why_empty)).c_str());
  ShowWindow(list, columns_ > 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(why_empty_, columns_ > 0 ? SW_HIDE : SW_SHOW);
  focused_head_ = std::clamp(focused_head_, 0, std::max(columns_ - 1, 0));
}

void SettingsDialog::FocusHead(int head) {
  if (columns_ == 0) return;
  focused_head_ = std::clamp(head, 0, columns_ - 1);
  InvalidateRect(heads_, nullptr, TRUE);
  // Scrolled into view: the heads lie where the list has scrolled them.
  RECT item{};
  if (!SendMessageW(heads_, HDM_GETITEMRECT, static_cast<WPARAM>(focused_head_), reinterpret_cast<LPARAM>(&item))) {
    return;
  }
  MapWindowPoints(heads_, Grid(), reinterpret_cast<POINT*>(&item), 2);
  RECT client{};
  GetClientRect(Grid(), &client);
  int scroll = 0;
  if (item.right > client.right) scroll = item.right - client.right;
  if (item.left - scroll < 0) scroll = item.left;
  if (scroll != 0) SendMessageW(Grid(), LVM_SCROLL, static_cast<WPARAM>(scroll), 0);
}

void SettingsDialog::ChooseColumn(int column) {
  if (column < 0 || column >= columns_) return;
  focused_head_ = column;
  draft_.ClickColumn(static_cast<std::size_t>(column));
  Refresh();
}

bool SettingsDialog::HeadsKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      FocusHead(focused_head_ - 1);
      return true;
    case VK_RIGHT:
      FocusHead(focused_head_ + 1);
      return true;
    case VK_HOME:
      FocusHead(0);
      return true;
    case VK_END:
      FocusHead(columns_ - 1);
      return true;
    case VK_SPACE:
    case VK_RETURN:
      ChooseColumn(focused_head_);
      return true;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      const WPARAM scroll = key == VK_UP      ? SB_LINEUP
                            : key == VK_DOWN  ? SB_LINEDOWN
                            : key == VK_PRIOR ? SB_PAGEUP
                                              : SB_PAGEDOWN;
      SendMessageW(Grid(), WM_VSCROLL, scroll, 0);
      return true;
    }
    case VK_TAB:
      // On from the grid, which the heads belong to.
      SetFocus(GetNextDlgTabItem(handle_, Grid(), GetKeyState(VK_SHIFT) < 0));
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK SettingsDialog::GridProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                               DWORD_PTR data) {
  auto* dialog = reinterpret_cast<SettingsDialog*>(data);
  switch (message) {
    case WM_SETFOCUS:
      // The grid's focus is on its heads, where the keys act.
      SetFocus(dialog->heads_);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &SettingsDialog::GridProcedure, kSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

LRESULT CALLBACK SettingsDialog::HeadsProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                                DWORD_PTR data) {
  auto* dialog = reinterpret_cast<SettingsDialog*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      // The arrows, Tab and Enter act on the heads; Escape still cancels.
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
      const auto* key = reinterpret_cast<const MSG*>(lparam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (dialog->HeadsKey(wparam)) return 0;
      break;
    case WM_CHAR:
      // What the keys above type is theirs: no beep.
      if (wparam == L' ' || wparam == L'\r' || wparam == L'\t') return 0;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_PAINT: {
      if (wparam != 0 || GetFocus() != window) break;
      // The focus rectangle over what the heads have just painted, within
      // what they painted, so that it is drawn once.
      HRGN painted = CreateRectRgn(0, 0, 0, 0);
      GetUpdateRgn(window, painted, FALSE);
      const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
      RECT head{};
      if (SendMessageW(window, HDM_GETITEMRECT, static_cast<WPARAM>(dialog->focused_head_),
                       reinterpret_cast<LPARAM>(&head))) {
        HDC dc = GetDC(window);
        SelectClipRgn(dc, painted);
        const int inset = window::Scaled(3, dialog->dpi_);
        InflateRect(&head, -inset, -inset);
        DrawFocusRect(dc, &head);
        ReleaseDC(window, dc);
      }
      DeleteObject(painted);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &SettingsDialog::HeadsProcedure, kSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

void SettingsDialog::Refresh() {
  if (window::GridChanged(grid_draft_, draft_)) {
    FillGrid(read_grid_(draft_));
    grid_draft_ = draft_;
  }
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
  EnableWindow(why_empty_, IsWindowEnabled(Grid()));
}

std::optional<window::SettingsDraft> SettingsDialog::Execute() {
  accepted_.reset();
  EnableWindow(owner_, FALSE);
  ShowWindow(handle_, SW_SHOW);
  SetFocus(GetDlgItem(handle_, IDOK));
  MSG message;
  while (!accepted_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(handle_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Ended by WM_QUIT: as Cancel.
  if (!accepted_) Close(false);
  if (*accepted_) return draft_;
  return std::nullopt;
}

void SettingsDialog::Close(bool accepted) {
  accepted_ = accepted;
  // The owner again before the dialog goes, so that it takes the focus back.
  EnableWindow(owner_, TRUE);
  ShowWindow(handle_, SW_HIDE);
  SetActiveWindow(owner_);
}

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
      if (header->idFrom != static_cast<UINT_PTR>(IdOf(SettingsControlId::kGrid))) return 0;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lparam);
      if (header->code == LVN_COLUMNCLICK) ChooseColumn(change->iSubItem);
      // The rows are there to be looked at: none is selected.
      if (header->code == LVN_ITEMCHANGING && (change->uChanged & LVIF_STATE) != 0 &&
          (change->uNewState & LVIS_SELECTED) != 0) {
        return TRUE;
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The line in the grid's place on the grid's colour.
      if (reinterpret_cast<HWND>(lparam) == why_empty_) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(why_empty_) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_CLOSE:
      Close(false);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace lintaro::win32
