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

constexpr wchar_t kDialogClass[] = L"LintaroSettings";
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT_PTR kSubclass = 1;
// The width of a column of the grid at 96 dpi.
constexpr int kColumnWidth = 90;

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

SettingsDialog::SettingsDialog(HWND owner, HFONT font, const window::SettingsDraft& draft, window::GridReader read_grid)
    : owner_(owner),
      font_(font),
      dpi_(WindowDpi(owner)),
      read_grid_(std::move(read_grid)),
      draft_(draft),
      grid_draft_(draft) {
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
  // Heads that answer a click: a list without sort buttons sends none.
  grid_ = Create(WC_LISTVIEWW, u"", kStop | LVS_REPORT | LVS_SINGLESEL, kSettingsDialog.grid, kGrid, WS_EX_CLIENTEDGE);
  heads_ = reinterpret_cast<HWND>(SendMessageW(grid_, LVM_GETHEADER, 0, 0));
  SetWindowSubclass(grid_, &SettingsDialog::GridProcedure, kSubclass, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(heads_, &SettingsDialog::HeadsProcedure, kSubclass, reinterpret_cast<DWORD_PTR>(this));
  // In the grid's place while it has no rows.
  why_empty_ = Create(L"STATIC", u"", SS_CENTER | SS_NOPREFIX, kSettingsDialog.grid, kGridWhyEmpty, WS_EX_CLIENTEDGE);
  Fill(read_grid_(draft_));
  choice_ = Create(L"STATIC", u"", SS_LEFT, kSettingsDialog.choice, kChoice);
  Create(L"BUTTON", window::kSwapXYButton, kStop | BS_PUSHBUTTON, kSettingsDialog.swap, kSwap);
  Create(L"BUTTON", window::kClearZ, kStop | BS_PUSHBUTTON, kSettingsDialog.clear_z, kClearZ);
  Create(L"BUTTON", window::kEncodingCaption, BS_GROUPBOX, kSettingsDialog.encoding_group, -1);
  for (std::size_t i = 0; i < window::kEncodingItems.size(); ++i) {
    Create(L"BUTTON", window::kEncodingItems[i], (i == 0 ? kStop : 0) | BS_AUTORADIOBUTTON,
           kSettingsDialog.encoding_items[i], kFirstEncoding + static_cast<int>(i));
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

void SettingsDialog::Fill(const window::SettingsGrid& grid) {
  // Column 0 stays, as a list in report view needs it; the others go.
  SendMessageW(grid_, LVM_DELETEALLITEMS, 0, 0);
  const auto listed = static_cast<int>(SendMessageW(heads_, HDM_GETITEMCOUNT, 0, 0));
  for (int c = listed - 1; c >= 1; --c) SendMessageW(grid_, LVM_DELETECOLUMN, static_cast<WPARAM>(c), 0);
  columns_ = 0;
  for (const auto& row : grid.rows) columns_ = std::max(columns_, static_cast<int>(row.size()));
  for (int c = listed > 0 ? 1 : 0; c < columns_; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = window::Scaled(kColumnWidth, dpi_);
    column.pszText = const_cast<wchar_t*>(L"");
    SendMessageW(grid_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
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
    item.iItem = static_cast<int>(SendMessageW(grid_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    for (std::size_t c = 1; c < cells.size(); ++c) {
      text = Wide(cells[c]);
      item.iSubItem = static_cast<int>(c);
      item.pszText = text.data();
      SendMessageW(grid_, LVM_SETITEMTEXTW, static_cast<WPARAM>(item.iItem), reinterpret_cast<LPARAM>(&item));
    }
  }
  // The line stands a line below the frame's top.
  SetWindowTextW(why_empty_, (L"\n" + Wide(grid.why_empty)).c_str());
  ShowWindow(grid_, columns_ > 0 ? SW_SHOW : SW_HIDE);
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
  MapWindowPoints(heads_, grid_, reinterpret_cast<POINT*>(&item), 2);
  RECT client{};
  GetClientRect(grid_, &client);
  int scroll = 0;
  if (item.right > client.right) scroll = item.right - client.right;
  if (item.left - scroll < 0) scroll = item.left;
  if (scroll != 0) SendMessageW(grid_, LVM_SCROLL, static_cast<WPARAM>(scroll), 0);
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
      SendMessageW(grid_, WM_VSCROLL, scroll, 0);
      return true;
    }
    case VK_TAB:
      // On from the grid, which the heads belong to.
      SetFocus(GetNextDlgTabItem(handle_, grid_, GetKeyState(VK_SHIFT) < 0));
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
    Fill(read_grid_(draft_));
    grid_draft_ = draft_;
  }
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
  check(kFirstEncoding, static_cast<int>(window::kEncodingItems.size()), window::ItemOfEncoding(draft_.Encoding()));
  for (const Id id : {kColumnsGroup, kAutomatic, kChosen, kHint, kGrid, kGridWhyEmpty, kChoice, kSwap, kClearZ}) {
    EnableWindow(GetDlgItem(handle_, id), draft_.ColumnsApply());
  }
  EnableWindow(GetDlgItem(handle_, kSimaAxesCaption), draft_.AxesApply());
  for (int i = 0; i < static_cast<int>(window::kSimaAxesItems.size()); ++i) {
    EnableWindow(GetDlgItem(handle_, kFirstSimaAxes + i), draft_.AxesApply());
  }
  EnableWindow(GetDlgItem(handle_, IDOK), draft_.Complete());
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
      if (header->idFrom != kGrid) return 0;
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
