#include "radio_group.h"

#include <algorithm>

#include "wide_text.h"

namespace lintaro::win32 {

TRadioGroup::TRadioGroup(HWND parent, const window::ControlLayout& layout, std::span<const std::u16string_view> items,
                         int first_item_id, HFONT font) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  const window::Bounds& at = layout.bounds;
  frame_ = CreateWindowExW(0, L"BUTTON", Wide(layout.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX,
                           at.left, at.top, at.width, at.height, parent, nullptr, instance, nullptr);
  SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  // The items share the room below the caption in equal rows.
  int caption_height = 12;
  if (HDC dc = GetDC(parent)) {
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc, &metrics)) caption_height = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(parent, dc);
  }
  const int room_top = at.top + caption_height + 1;
  const int room_height = at.height - caption_height - 5;
  const int rows = static_cast<int>(items.size());
  for (int i = 0; i < rows; ++i) {
    const int top = room_top + room_height * i / rows;
    const int bottom = room_top + room_height * (i + 1) / rows;
    // The first item starts the group the arrow keys move in.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
    HWND item = CreateWindowExW(0, L"BUTTON", Wide(items[static_cast<std::size_t>(i)]).c_str(), style, at.left + 8, top,
                                at.width - 10, bottom - top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(first_item_id + i)), instance, nullptr);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    items_.push_back(item);
  }
  UpdateTabStop();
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
