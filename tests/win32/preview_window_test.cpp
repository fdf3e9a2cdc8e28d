// The Win32 window's drawing preview: a window of its own that follows the
// conversions, its picture read back from the pixels it paints, and the
// wheel, drags, double clicks and Home key as the system delivers them.
#include "preview_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/plan_view.h"
#include "dpi.h"
#include "person.h"
#include "window/form_layout.h"
#include "window/preview_place.h"
#include "window_harness.h"

namespace lintaro::win32 {
namespace {

using namespace testing;

RECT ClientBounds(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

RECT BoundsInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// What the canvas paints, read back from a bitmap of its size.
class Picture {
 public:
  explicit Picture(PlanCanvas& canvas) {
    const RECT client = ClientBounds(canvas.Handle());
    width_ = client.right;
    height_ = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    // Black, so that a canvas that paints nothing shows.
    std::fill_n(static_cast<std::uint32_t*>(bits), width_ * height_, 0u);
    canvas.Paint(dc);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    pixels_.assign(pixels, pixels + width_ * height_);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)] & 0xffffff; }

  // Whether some pixel within `reach` of (x, y), or anywhere, shows the
  // colour `rgb` drawn on the white: an antialiased line of one pixel mostly
  // covers a pixel in part, which blends its colour with the white.
  // How much of the colour `rgb`, drawn on the white, covers the pixel.
  double Cover(int x, int y, std::uint32_t rgb) const { return CoverOf(At(x, y), rgb); }
  bool HasColour(std::uint32_t rgb) const { return HasColourNear(rgb, width_ / 2.0, height_ / 2.0, 1e9); }
  bool HasColourNear(std::uint32_t rgb, double x, double y, double reach) const {
    const int left = std::max(0, static_cast<int>(std::floor(x - reach)));
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x + reach)));
    const int top = std::max(0, static_cast<int>(std::floor(y - reach)));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y + reach)));
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column) {
        if (Blends(At(column, row), rgb)) return true;
      }
    }
    return false;
  }

 private:
  static int Channel(std::uint32_t rgb, int i) { return static_cast<int>((rgb >> (16 - 8 * i)) & 0xff); }

  // How much of the colour `rgb` covers the pixel, from the channel that
  // tells most.
  static double CoverOf(std::uint32_t pixel, std::uint32_t rgb) {
    double cover = 0;
    double spread = 0;
    for (int i = 0; i < 3; ++i) {
      const double span = 255.0 - Channel(rgb, i);
      if (span > spread) {
        spread = span;
        cover = (255.0 - Channel(pixel, i)) / span;
      }
    }
    return cover;
  }

  static bool Blends(std::uint32_t pixel, std::uint32_t rgb) {
    const double cover = CoverOf(pixel, rgb);
    if (cover < 0.4) return false;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(255 - cover * (255 - Channel(rgb, i)) - Channel(pixel, i)) >= 16) return false;
    }
    return true;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Each drawable segment's middle shows its kind's colour and each
// polyline's first point the dot's: the picture shows the segments where
// they lie.
void ExpectSegmentsWhereTheyLie(PlanCanvas& canvas, const std::vector<Segment>& segments) {
  const Picture picture(canvas);
  for (const Segment& segment : segments) {
    const PixelPoint middle =
        canvas.ToPixels((segment.from[0] + segment.to[0]) / 2, (segment.from[1] + segment.to[1]) / 2);
    const std::uint32_t colour = segment.kind == SegmentKind::kLine3D ? k3DSegmentColour : kFlatSegmentColour;
    EXPECT_TRUE(picture.HasColourNear(colour, middle.x, middle.y, 1.5))
        << "segment from " << segment.from[0] << "," << segment.from[1];
    if (!segment.starts_polyline) continue;
    const PixelPoint start = canvas.ToPixels(segment.from[0], segment.from[1]);
    EXPECT_EQ(picture.At(static_cast<int>(start.x), static_cast<int>(start.y)), kPolylineStartColour)
        << "start at " << segment.from[0] << "," << segment.from[1];
  }
}

TEST(Win32Preview, OpensAsAWindowOfItsOwnAndFollowsConversions) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  EXPECT_EQ(window.form.Preview(), nullptr) << "nothing opens by itself";
  window.form.ShowPreview();
  window.Pump();
  PreviewWindow* preview = window.form.Preview();
  ASSERT_NE(preview, nullptr);
  HWND frame = preview->Handle();
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(GetWindow(frame, GW_OWNER), nullptr) << "no owner to stand in front of";
  EXPECT_EQ(GetParent(preview->Canvas().Handle()), frame);
  const LONG_PTR style = GetWindowLongPtrW(frame, GWL_STYLE);
  EXPECT_FALSE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_THICKFRAME) << "resizable";
  EXPECT_TRUE(IsWindowEnabled(window.form.Handle())) << "not modal";
  EXPECT_EQ(TextOf(frame), L"図形の確認 - Lintaro");
  EXPECT_EQ(GetFocus(), preview->Canvas().Handle()) << "the Home key reaches the drawing";

  // The report below the drawing, in the main window's font.
  EXPECT_EQ(TextOf(preview->Report()),
            L"6 行を読み込み（見出し 0 行、空行 1 行、数値が足りず無視 0 行）\n"
            L"線分 3 本を出力（LINE2D 3 本、LINE3D 0 本）、長さ 0 で省略 0 本");
  const RECT canvas_bounds = BoundsInParent(preview->Canvas().Handle());
  const RECT report_bounds = BoundsInParent(preview->Report());
  const RECT client = ClientBounds(frame);
  EXPECT_EQ(canvas_bounds.left, 0);
  EXPECT_EQ(canvas_bounds.top, 0);
  EXPECT_EQ(canvas_bounds.right, client.right);
  EXPECT_GE(report_bounds.top, canvas_bounds.bottom);
  EXPECT_LE(report_bounds.bottom, client.bottom);
  EXPECT_GE(report_bounds.bottom - report_bounds.top, 2 * 12) << "both lines";
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(preview->Report(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
  EXPECT_EQ(font.lfHeight, -window::Scaled(12, ExpectedDpi()));
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);

  Picture picture(preview->Canvas());
  EXPECT_EQ(picture.Width(), canvas_bounds.right - canvas_bounds.left);
  EXPECT_EQ(picture.At(2, 2), 0xffffffu) << "white";
  EXPECT_TRUE(picture.HasColour(kFlatSegmentColour));
  EXPECT_TRUE(picture.HasColour(kPolylineStartColour));
  EXPECT_FALSE(picture.HasColour(k3DSegmentColour));
  ExpectSegmentsWhereTheyLie(preview->Canvas(), window.form.LastConversion()->segments);

  // The main window stays usable and the preview follows its next conversion;
  // the heading No,X,Y read as a point is in the report, and warned of.
  window.Choose(Fixture("mixed_kinds.csv"));
  EXPECT_EQ(window.form.Preview(), preview);
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_EQ(TextOf(preview->Report()),
            L"7 行を読み込み（見出し 0 行、空行 1 行、数値が足りず無視 1 行: 4 行目）\n"
            L"線分 3 本を出力（LINE2D 2 本、LINE3D 1 本）、長さ 0 で省略 1 本\n"
            L"数字のない欄から読んだ座標 3 個: 1 行目");
  EXPECT_EQ(window.boxes->shown.size(), 1u);
  EXPECT_TRUE(Picture(preview->Canvas()).HasColour(k3DSegmentColour));
  ExpectSegmentsWhereTheyLie(preview->Canvas(), window.form.LastConversion()->segments);

  window.Choose((std::filesystem::temp_directory_path() / L"lintaro_gone.csv").wstring());
  EXPECT_EQ(window.boxes->shown.size(), 2u);
  EXPECT_EQ(TextOf(preview->Report()), L"ファイルを開けませんでした。");
  picture = Picture(preview->Canvas());
  EXPECT_FALSE(picture.HasColour(kFlatSegmentColour));
  EXPECT_FALSE(picture.HasColour(k3DSegmentColour));
  EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() / 2), 0xffffffu);
}

// A window of the program's at the DPI of its monitor, as the main window
// is: its size, icons, the report's font, lines and dots the figures for 96
// dpi scaled; beside the main window; and behind it when a person clicks
// the main window.
TEST(Win32Preview, AWindowOfTheProgramsBesideTheMainWindow) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  window.form.ShowPreview();
  window.Pump();
  PreviewWindow& preview = *window.form.Preview();
  HWND frame = preview.Handle();
  const int dpi = ExpectedDpi();
  EXPECT_EQ(preview.Dpi(), dpi);
  const RECT client = ClientBounds(frame);
  EXPECT_EQ(client.right, window::Scaled(640, dpi));
  EXPECT_EQ(client.bottom, window::Scaled(480, dpi));
  for (const auto& [kind, metric] : {std::pair{ICON_SMALL, SM_CXSMICON}, std::pair{ICON_BIG, SM_CXICON}}) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, kind, 0));
    ASSERT_NE(icon, nullptr) << kind;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, SystemMetric(metric, dpi)) << kind;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }

  // Beside the main window, where the screen has room.
  RECT main{};
  GetWindowRect(window.form.Handle(), &main);
  RECT at{};
  GetWindowRect(frame, &at);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window.form.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const window::Point expected = window::PreviewPlace(
      {work.left, work.top, work.right - work.left, work.bottom - work.top},
      {main.left, main.top, main.right - main.left, main.bottom - main.top}, at.right - at.left, at.bottom - at.top);
  EXPECT_EQ(at.left, expected.x);
  EXPECT_EQ(at.top, expected.y);

  // The line of (0, 0) to (1, 0) as thick as the stroke at this DPI, the
  // dot of its start as wide: the ink across the line's middle, and the
  // run of the dot's colour through its centre.
  const Picture picture(preview.Canvas());
  const double scale = dpi / 96.0;
  const PixelPoint middle = preview.Canvas().ToPixels(0.5, 0);
  double ink = 0;
  for (int y = static_cast<int>(middle.y) - 6; y <= static_cast<int>(middle.y) + 6; ++y) {
    ink += picture.Cover(static_cast<int>(middle.x), y, kFlatSegmentColour);
  }
  EXPECT_NEAR(ink, kStrokePixels * scale, 0.35 * scale);
  const PixelPoint start = preview.Canvas().ToPixels(0, 0);
  int run = 0;
  for (int x = static_cast<int>(start.x) - 10; x <= static_cast<int>(start.x) + 10; ++x) {
    run += picture.At(x, static_cast<int>(start.y)) == kPolylineStartColour;
  }
  const double diameter = 2 * kStartDotRadiusPixels * scale;
  EXPECT_GE(run, diameter - 2);
  EXPECT_LE(run, diameter + 1);

  // A click on the main window brings it in front of the preview.
  ASSERT_TRUE(ClickOn(
      window.form.Edit1, [&] { return GetForegroundWindow() == window.form.Handle(); }, [&] { window.Pump(); }));
  bool behind = false;
  for (HWND below = GetWindow(window.form.Handle(), GW_HWNDNEXT); below != nullptr && !behind;
       below = GetWindow(below, GW_HWNDNEXT)) {
    behind = below == frame;
  }
  EXPECT_TRUE(behind) << "the preview behind the main window";
  EXPECT_TRUE(IsWindowVisible(frame));

  // Moved to a monitor of another DPI: the place and size the system
  // suggests, the font, the drawing's scale and the icons at the new DPI.
  for (const int other : {dpi * 3 / 2, dpi}) {
    SCOPED_TRACE(other);
    const RECT suggested{40, 30, 40 + window::Scaled(500, other), 30 + window::Scaled(400, other)};
    SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    window.Pump();
    EXPECT_EQ(preview.Dpi(), other);
    RECT outer{};
    GetWindowRect(frame, &outer);
    EXPECT_TRUE(EqualRect(&outer, &suggested));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(preview.Report(), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -window::Scaled(12, other));
    const auto small = reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, SystemMetric(SM_CXSMICON, other));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // Fitted again, the drawing's margin below it the figure for 96 dpi
    // scaled: the canvas is wider than high, and the drawing as wide as
    // high.
    const RECT canvas = ClientBounds(preview.Canvas().Handle());
    ASSERT_GT(canvas.right, canvas.bottom);
    EXPECT_NEAR(preview.Canvas().ToPixels(0, 0).y, canvas.bottom - kMarginPixels * other / 96.0, 1.0);
  }
}

TEST(Win32Preview, BeforeAnyConversionSaysSo) {
  Window window;
  window.form.ShowPreview();
  window.Pump();
  EXPECT_EQ(TextOf(window.form.Preview()->Report()), L"まだ変換していません。");
  const Picture picture(window.form.Preview()->Canvas());
  for (const std::uint32_t colour : {kFlatSegmentColour, k3DSegmentColour, kPolylineStartColour}) {
    EXPECT_FALSE(picture.HasColour(colour)) << colour;
  }
  EXPECT_EQ(picture.At(picture.Width() / 2, picture.Height() / 2), 0xffffffu);
}

TEST(Win32Preview, WheelZoomsAboutTheCursorDragPansAndFitsAgain) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));  // from (0, 0) to (3, 3)
  window.form.ShowPreview();
  window.Pump();
  PreviewWindow& preview = *window.form.Preview();
  PlanCanvas& canvas = preview.Canvas();
  HWND canvas_window = canvas.Handle();
  const RECT client = ClientBounds(canvas_window);
  const PlanView fitted = canvas.View();
  // Fitted: the whole drawing inside, with the margin, and y up.
  for (const PixelPoint corner : {canvas.ToPixels(0, 0), canvas.ToPixels(3, 3)}) {
    EXPECT_TRUE(corner.x >= kMarginPixels - 1e-9 && corner.x <= client.right - kMarginPixels + 1e-9);
    EXPECT_TRUE(corner.y >= kMarginPixels - 1e-9 && corner.y <= client.bottom - kMarginPixels + 1e-9);
  }
  EXPECT_GT(canvas.ToPixels(0, 0).y, canvas.ToPixels(3, 3).y);

  // Two notches of the wheel about a pixel near (1, 0): the drawing grows
  // away from the cursor, which keeps the plan point under it.
  const PixelPoint beside = canvas.ToPixels(1, 0);
  POINT cursor{static_cast<LONG>(std::lround(beside.x)), static_cast<LONG>(std::lround(beside.y))};
  POINT on_screen = cursor;
  ClientToScreen(canvas_window, &on_screen);
  SendMessageW(canvas_window, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), MAKELPARAM(on_screen.x, on_screen.y));
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted.pixels_per_unit * 1.25 * 1.25);
  const PixelPoint zoomed = canvas.ToPixels(1, 0);
  EXPECT_NEAR(zoomed.x - cursor.x, (beside.x - cursor.x) * 1.25 * 1.25, 1e-6);
  EXPECT_NEAR(zoomed.y - cursor.y, (beside.y - cursor.y) * 1.25 * 1.25, 1e-6);
  // The picture shows the zoomed view: the dot at (0, 0) has moved with it.
  const PixelPoint start = canvas.ToPixels(0, 0);
  ASSERT_TRUE(start.x > 0 && start.y < client.bottom);
  EXPECT_EQ(Picture(canvas).At(static_cast<int>(start.x), static_cast<int>(start.y)), kPolylineStartColour);
  // A notch back out, given to the window around the canvas.
  SendMessageW(preview.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(on_screen.x, on_screen.y));
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted.pixels_per_unit * 1.25);

  // Dragging takes the drawing along with the mouse.
  const PixelPoint before = canvas.ToPixels(1, 0);
  SendMessageW(canvas_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cursor.x, cursor.y));
  SendMessageW(canvas_window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cursor.x + 10, cursor.y - 5));
  SendMessageW(canvas_window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cursor.x + 30, cursor.y - 20));
  SendMessageW(canvas_window, WM_LBUTTONUP, 0, MAKELPARAM(cursor.x + 30, cursor.y - 20));
  window.Pump();
  EXPECT_NEAR(canvas.ToPixels(1, 0).x, before.x + 30, 1e-6);
  EXPECT_NEAR(canvas.ToPixels(1, 0).y, before.y - 20, 1e-6);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageW(canvas_window, WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
  EXPECT_NEAR(canvas.ToPixels(1, 0).x, before.x + 30, 1e-6) << "the drag ended with the button";

  // A double click fits again, as does the Home key.
  SendMessageW(canvas_window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cursor.x, cursor.y));
  SendMessageW(canvas_window, WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted.pixels_per_unit);
  EXPECT_DOUBLE_EQ(canvas.View().centre_x, fitted.centre_x);
  EXPECT_DOUBLE_EQ(canvas.View().centre_y, fitted.centre_y);
  SendMessageW(canvas_window, WM_MOUSEWHEEL, MAKEWPARAM(0, 3 * WHEEL_DELTA), MAKELPARAM(on_screen.x, on_screen.y));
  ASSERT_EQ(GetFocus(), canvas_window);
  window.Key(VK_HOME);
  EXPECT_DOUBLE_EQ(canvas.View().pixels_per_unit, fitted.pixels_per_unit);
  EXPECT_DOUBLE_EQ(canvas.View().centre_x, fitted.centre_x);
}

TEST(Win32Preview, ResizingFitsTheDrawingToTheNewSizeMinimizingDoesNot) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  window.form.ShowPreview();
  window.Pump();
  PreviewWindow& preview = *window.form.Preview();
  PlanCanvas& canvas = preview.Canvas();
  const double fitted = canvas.View().pixels_per_unit;
  SendMessageW(canvas.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);

  RECT outer{};
  GetWindowRect(preview.Handle(), &outer);
  SetWindowPos(preview.Handle(), nullptr, 0, 0, (outer.right - outer.left) * 2, (outer.bottom - outer.top) * 2,
               SWP_NOMOVE | SWP_NOZORDER);
  window.Pump();
  const RECT client = ClientBounds(preview.Handle());
  const RECT canvas_bounds = BoundsInParent(canvas.Handle());
  const RECT report_bounds = BoundsInParent(preview.Report());
  EXPECT_EQ(canvas_bounds.right, client.right);
  EXPECT_GE(report_bounds.top, canvas_bounds.bottom);
  EXPECT_LE(report_bounds.bottom, client.bottom);
  EXPECT_GT(client.bottom - report_bounds.bottom, 0) << "the report keeps to the bottom";
  EXPECT_GT(canvas.View().pixels_per_unit, fitted * 1.5);
  // Fitted to the new size: the drawing's corners lie at the margin.
  const PixelPoint low = canvas.ToPixels(0, 0);
  const PixelPoint high = canvas.ToPixels(3, 3);
  EXPECT_NEAR(std::min(low.y - high.y, high.x - low.x),
              std::min(canvas_bounds.bottom - canvas_bounds.top, canvas_bounds.right) - 2 * kMarginPixels, 1e-6);
  const Picture picture(canvas);
  EXPECT_EQ(picture.Width(), client.right);
  EXPECT_EQ(picture.Height(), canvas_bounds.bottom - canvas_bounds.top);
  ExpectSegmentsWhereTheyLie(canvas, window.form.LastConversion()->segments);

  // Minimized and restored, it keeps the view the user left it at.
  const PixelPoint cursor = canvas.ToPixels(1, 1);
  POINT on_screen{static_cast<LONG>(cursor.x), static_cast<LONG>(cursor.y)};
  ClientToScreen(canvas.Handle(), &on_screen);
  SendMessageW(canvas.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(on_screen.x, on_screen.y));
  const PlanView zoomed = canvas.View();
  ShowWindow(preview.Handle(), SW_MINIMIZE);
  window.Pump();
  ASSERT_TRUE(IsIconic(preview.Handle()));
  window.form.ShowPreview();
  window.Pump();
  EXPECT_FALSE(IsIconic(preview.Handle()));
  EXPECT_EQ(canvas.View().pixels_per_unit, zoomed.pixels_per_unit);
  EXPECT_EQ(canvas.View().centre_x, zoomed.centre_x);

  // It cannot be made so small that the drawing vanishes.
  SetWindowPos(preview.Handle(), nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  window.Pump();
  const RECT smallest = ClientBounds(canvas.Handle());
  EXPECT_GE(smallest.right, 120);
  EXPECT_GE(smallest.bottom, 90);
}

TEST(Win32Preview, ClosingHidesItAndTheMainWindowTakesItAlong) {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  window.form.ShowPreview();
  window.Pump();
  PreviewWindow* preview = window.form.Preview();
  HWND frame = preview->Handle();
  SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  window.Pump();
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_FALSE(window.quit_posted) << "the program goes on";

  // Hidden, it still follows; opened again, it is the same window.
  window.Choose(Fixture("mixed_kinds.csv"));
  window.form.ShowPreview();
  window.Pump();
  EXPECT_EQ(window.form.Preview(), preview);
  EXPECT_TRUE(IsWindowVisible(frame));
  EXPECT_NE(TextOf(preview->Report()).find(L"LINE3D 1 本"), std::wstring::npos);

  HWND canvas = preview->Canvas().Handle();
  window.Click(window.form.Button2);
  EXPECT_TRUE(window.quit_posted);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(canvas));
  EXPECT_EQ(preview->Handle(), nullptr);
  EXPECT_EQ(preview->Canvas().Handle(), nullptr);
}

}  // namespace
}  // namespace lintaro::win32
