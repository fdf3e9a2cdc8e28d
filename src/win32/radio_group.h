// A captioned group of exclusive choices, one below the other, with the index
// of the chosen one: the window's mode group. The system has no such
// control: a group box frames automatic radio buttons, all children of the
// form, so that the form's dialog keys reach them.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>
#include <vector>

#include "window/form_layout.h"

namespace lintaro::win32 {

class TRadioGroup {
 public:
  // Creates the frame and its items on `parent`, placed for `dpi`; the
  // items take the control identifiers from `first_item_id` on.
  TRadioGroup(HWND parent, const window::ControlLayout& layout, std::span<const std::u16string_view> items,
              int first_item_id, HFONT font, int dpi);

  // Places the frame and its items at the layout's bounds scaled to `dpi`,
  // in `font`, which the caption's height is measured in.
  void Place(HFONT font, int dpi);

  HWND Handle() const { return frame_; }
  HWND Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  // -1 when none is chosen.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // To be called when an item reports a click.
  void ItemClicked() { UpdateTabStop(); }

 private:
  void UpdateTabStop();

  HWND frame_;
  std::vector<HWND> items_;
  window::Bounds bounds_;  // at 96 dpi
};

}  // namespace lintaro::win32
