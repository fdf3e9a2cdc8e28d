// The main window as one description that each toolkit renders: the form's
// caption, place, size and font, and every control with its kind, place,
// size and caption. Positions and sizes are pixels at 96 dots per inch; at
// another DPI every figure is Scaled to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "texts.h"

namespace lintaro::window {

struct Bounds {
  int left;
  int top;
  int width;
  int height;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// The DPI the figures below are pixels at.
inline constexpr int kLayoutDpi = 96;

// A figure of the table as pixels at `dpi`: value * dpi / 96 rounded to the
// nearest whole pixel, halves away from zero, as the Win32 API's MulDiv
// rounds. Each figure is scaled on its own, a control's size as well as its
// place: Scaled(569, 144) = 854, Scaled(89, 144) = 134 (133.5 rounded up),
// Scaled(25, 120) = 31 (31.25).
constexpr int Scaled(int value, int dpi) {
  const long long product = static_cast<long long>(value) * dpi;
  constexpr long long kHalf = kLayoutDpi / 2;
  return static_cast<int>((product >= 0 ? product + kHalf : product - kHalf) / kLayoutDpi);
}

constexpr Bounds Scaled(const Bounds& bounds, int dpi) {
  return {Scaled(bounds.left, dpi), Scaled(bounds.top, dpi), Scaled(bounds.width, dpi), Scaled(bounds.height, dpi)};
}

struct FormLayout {
  std::string_view name;
  std::u16string_view caption;
  int left;
  int top;
  int client_width;
  int client_height;
  // Shift-JIS faces; each toolkit adds the fallbacks it knows.
  std::u16string_view font_face;
  int font_pixels;
};

inline constexpr FormLayout kForm = {
    "Form1", kFormCaption, 196, 111, 569, 401, u"ＭＳ Ｐゴシック", 12,
};

enum class ControlKind { kPushButton, kEdit, kRadioGroup, kCheckBox, kRichEdit, kLabel };

// The controls of the form, in the order of kControls.
enum class ControlId : std::uint8_t {
  kButton1,
  kEdit1,
  kRadioGroup1,
  kCheckBox1,
  kCheckBox2,
  kRichEdit1,
  kButton3,
  kButton2,
  kLabel1,
  kLabel2,
  kLabel3,
  kLabel4,
  kLabel5,
  kLabel6,
  kLabel7,
  kLabel8,
  kLabel9,
  kCount,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::kCount);

struct ControlLayout {
  ControlId id;
  // The name the control goes by in the window and its handlers.
  std::string_view name;
  ControlKind kind;
  Bounds bounds;
  std::u16string_view caption;
  // Place in the tab order, from 0; labels take no focus and have none.
  std::optional<int> tab_order;
};

// The focus is on Button1 when the window opens.
inline constexpr std::array<ControlLayout, kControlCount> kControls = {{
    {ControlId::kButton1, "Button1", ControlKind::kPushButton, {0, 8, 89, 25}, kButton1Caption, 0},
    {ControlId::kEdit1, "Edit1", ControlKind::kEdit, {96, 8, 465, 25}, u"", 1},
    {ControlId::kRadioGroup1, "RadioGroup1", ControlKind::kRadioGroup, {0, 40, 89, 65}, kRadioGroup1Caption, 2},
    {ControlId::kCheckBox1, "CheckBox1", ControlKind::kCheckBox, {0, 112, 89, 17}, kCheckBox1Caption, 3},
    {ControlId::kCheckBox2, "CheckBox2", ControlKind::kCheckBox, {0, 136, 89, 17}, kCheckBox2Caption, 4},
    {ControlId::kRichEdit1, "RichEdit1", ControlKind::kRichEdit, {96, 40, 465, 353}, u"", 5},
    {ControlId::kButton3, "Button3", ControlKind::kPushButton, {0, 328, 89, 25}, kButton3Caption, 6},
    {ControlId::kButton2, "Button2", ControlKind::kPushButton, {0, 368, 89, 25}, kButton2Caption, 7},
    // The instructions, one line each, read top to bottom as two sentences.
    {ControlId::kLabel1, "Label1", ControlKind::kLabel, {0, 160, 89, 12}, kLabelCaptions[0], std::nullopt},
    {ControlId::kLabel2, "Label2", ControlKind::kLabel, {0, 176, 89, 12}, kLabelCaptions[1], std::nullopt},
    {ControlId::kLabel3, "Label3", ControlKind::kLabel, {0, 192, 89, 12}, kLabelCaptions[2], std::nullopt},
    {ControlId::kLabel4, "Label4", ControlKind::kLabel, {0, 208, 89, 12}, kLabelCaptions[3], std::nullopt},
    {ControlId::kLabel5, "Label5", ControlKind::kLabel, {0, 240, 89, 12}, kLabelCaptions[4], std::nullopt},
    {ControlId::kLabel6, "Label6", ControlKind::kLabel, {0, 256, 89, 12}, kLabelCaptions[5], std::nullopt},
    {ControlId::kLabel7, "Label7", ControlKind::kLabel, {0, 272, 89, 12}, kLabelCaptions[6], std::nullopt},
    {ControlId::kLabel8, "Label8", ControlKind::kLabel, {0, 288, 89, 12}, kLabelCaptions[7], std::nullopt},
    {ControlId::kLabel9, "Label9", ControlKind::kLabel, {0, 304, 89, 12}, kLabelCaptions[8], std::nullopt},
}};

// Whether every row of `table` stands at the place its identifier names.
template <class Table>
consteval bool InIdentifierOrder(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].id) != i) return false;
  }
  return true;
}
static_assert(InIdentifierOrder(kControls), "kControls stands in the order of ControlId");

constexpr const ControlLayout& Control(ControlId id) { return kControls[static_cast<std::size_t>(id)]; }

// The items of RadioGroup1 by index, and the one chosen at start.
inline constexpr std::array<std::u16string_view, 2> kModeItems = {kModeVextal, kModeVextal3D};
inline constexpr int kStartModeIndex = 1;

}  // namespace lintaro::window
