// Where the open dialog stands: centred across the work area of the monitor
// the active window is on, with a third of the height it leaves free above
// it and two thirds below, where a person looks for a question.
#pragma once

#include <algorithm>

#include "form_layout.h"

namespace lintaro::window {

struct Point {
  int x;
  int y;
};

// The top left corner of a dialog of `width` x `height` pixels in
// `work_area` (the monitor without its task bars), in the same coordinates.
// A dialog wider or taller than the work area starts at its left or top
// edge, so that its caption stays within reach.
constexpr Point DialogPlace(const Bounds& work_area, int width, int height) {
  return {work_area.left + std::max(work_area.width - width, 0) / 2,
          work_area.top + std::max(work_area.height - height, 0) / 3};
}

}  // namespace lintaro::window
