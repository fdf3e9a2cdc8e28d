#include "radio_group.h"

#include <algorithm>

#include "wide_text.h"

namespace lintaro::win32 {

TRadioGroup::TRadioGroup(HWND parent, const window::ControlLayout& layout, std::span<const std::u16string_view> items,
                         int first_item_id, HFONT font, int dpi)
    : bounds_(layout.bounds) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  frame_ = CreateWindowExW(0, L"BUTTON", Wide(layout.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX,
                           0, 0, 0, 0, parent, nullptr, instance, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The first item starts the group the arrow keys move in.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    items_.push_back(CreateWindowExW(0, L"BUTTON", Wide(items[i]).c_str(), style, 0, 0, 0, 0, parent,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(first_item_id + static_cast<int>(i))),
                                     instance, nullptr));
  }
  Place(font, dpi);
  UpdateTabStop();
}

void TRadioGroup::Place(HFONT font, int dpi) {
  const window::Bounds at = window::Scaled(bounds_, dpi);
  SetWindowPos(frame_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);

  // The items share the room below the caption in equal rows.
  int caption_height = window::Scaled(12, dpi);
  const HWND parent = GetParent(frame_);
  if (HDC dc = GetDC(parent)) {
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) caption_height = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(parent, dc);
  }
  const int room_top = at.top + caption_height + window::Scaled(1, dpi);
  const int room_height = at.height - caption_height - window::Scaled(5, dpi);
  const int rows = Count();
  for (int i = 0; i < rows; ++i) {
    const int top = room_top + room_height * i / rows;
    const int bottom = room_top + room_height * (i + 1) / rows;
    const HWND item = items_[static_cast<std::size_t>(i)];
    SetWindowPos(item, nullptr, at.left + window::Scaled(8, dpi), top, at.width - window::Scaled(10, dpi), bottom - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SendMessageW(items_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<int>(i);
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    SendMessageW(items_[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  UpdateTabStop();
}

void TRadioGroup::UpdateTabStop() {
  // The group is one stop of the tab order: its chosen item, or its first
  // while none is chosen.
  const int chosen = std::max(ItemIndex(), 0);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const LONG_PTR style = GetWindowLongPtrW(items_[i], GWL_STYLE);
    const LONG_PTR wanted = static_cast<int>(i) == chosen ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP};
    if (wanted != style) SetWindowLongPtrW(items_[i], GWL_STYLE, wanted);
  }
}

}  // namespace lintaro::win32
