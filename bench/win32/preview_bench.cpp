// One full redraw of lintaro.exe's drawing preview: the 50,000 segments of
// bench/preview_drawing.h, fitted to a preview window of the size
// bench/window's BM_PreviewRedraw draws the Qt one at, painted into a
// bitmap as the window paints. Google Benchmark is not built for
// mingw-w64, so this is a plain program: it times a number of redraws and
// prints the best and the median wall-clock time of one, and the thread's
// processor time of one on average. Beside the window's own drawing it
// times the ways of drawing the same picture with GDI+ that the window does
// not take, for the figures its choices rest on. Needs a display:
//   xvfb-run wine build-windows/bench/win32/preview_bench.exe [REDRAWS]
#include <windows.h>
// GDI+ builds on the definitions of windows.h.
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "preview_drawing.h"
#include "preview_window.h"
#include "window/preview_canvas.h"

namespace {

using lintaro::PixelPoint;
using lintaro::window::PixelLine;
using lintaro::window::PreviewPicture;

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 760;

// A top-down 32-bit bitmap in a memory device context.
class Target {
 public:
  Target(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Target() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  HDC Dc() const { return dc_; }
  BYTE* Bits() const { return reinterpret_cast<BYTE*>(bits_); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<std::uint32_t> Pixels() const {
    GdiFlush();
    std::vector<std::uint32_t> pixels(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    for (std::uint32_t& pixel : pixels) pixel &= 0xffffff;
    return pixels;
  }

 private:
  int width_, height_;
  HBITMAP bitmap_;
  std::uint32_t* bits_;
  HDC dc_;
  HGDIOBJ previous_;
};

Gdiplus::Color Colour(std::uint32_t rgb) {
  return Gdiplus::Color(255, static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

Gdiplus::PointF At(const PixelPoint& point) {
  return {static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y)};
}

// A way of drawing the preview's picture with GDI+.
struct Way {
  enum class Lines { kEachSegment, kRuns, kPathPerColour };
  const char* name;
  Lines lines = Lines::kRuns;
  bool antialiased = true;
  bool round_caps = true;
  bool on_memory = true;  // a Graphics on the bitmap's memory, or on its device context
  bool filled = true;     // the white written into the memory, or by Graphics::Clear
  bool dot_image = true;  // the dots copied from an image of one, or each a FillEllipse
};

constexpr int kDotImageSize = 2 * static_cast<int>(lintaro::kStartDotRadiusPixels) + 2;

Gdiplus::Bitmap& DotImage() {
  static Gdiplus::Bitmap* const image = [] {
    auto* dot = new Gdiplus::Bitmap(kDotImageSize, kDotImageSize, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(dot);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::SolidBrush brush(Colour(lintaro::kPolylineStartColour));
    const auto diameter = static_cast<Gdiplus::REAL>(2 * lintaro::kStartDotRadiusPixels);
    graphics.FillEllipse(&brush, 1.0f, 1.0f, diameter, diameter);
    return dot;
  }();
  return *image;
}

void DrawLines(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const std::vector<PixelLine>& lines,
               Way::Lines how) {
  switch (how) {
    case Way::Lines::kEachSegment:
      for (const PixelLine& line : lines) graphics.DrawLine(&pen, At(line.from), At(line.to));
      return;
    case Way::Lines::kRuns: {
      std::vector<Gdiplus::PointF> points;
      const auto flush = [&] {
        if (points.size() >= 2) graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
        points.clear();
      };
      const PixelPoint* end = nullptr;
      for (const PixelLine& line : lines) {
        if (end == nullptr || line.from.x != end->x || line.from.y != end->y) {
          flush();
          points.push_back(At(line.from));
        }
        points.push_back(At(line.to));
        end = &line.to;
      }
      flush();
      return;
    }
    case Way::Lines::kPathPerColour: {
      Gdiplus::GraphicsPath path;
      const PixelPoint* end = nullptr;
      for (const PixelLine& line : lines) {
        if (end == nullptr || line.from.x != end->x || line.from.y != end->y) path.StartFigure();
        path.AddLine(At(line.from), At(line.to));
        end = &line.to;
      }
      graphics.DrawPath(&pen, &path);
      return;
    }
  }
}

void Draw(const Way& way, const PreviewPicture& picture, Target& target) {
  if (way.filled) {
    std::fill_n(reinterpret_cast<std::uint32_t*>(target.Bits()),
                static_cast<std::size_t>(target.Width()) * static_cast<std::size_t>(target.Height()), 0xffffffffu);
  }
  Gdiplus::Bitmap memory(target.Width(), target.Height(), target.Width() * 4, PixelFormat32bppPARGB, target.Bits());
  Gdiplus::Graphics on_memory(&memory);
  Gdiplus::Graphics on_dc(target.Dc());
  Gdiplus::Graphics& graphics = way.on_memory ? on_memory : on_dc;
  graphics.SetSmoothingMode(way.antialiased ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  if (!way.filled) graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
  const std::pair<const std::vector<PixelLine>*, std::uint32_t> kinds[] = {
      {&picture.flat_lines, lintaro::kFlatSegmentColour}, {&picture.lines_3d, lintaro::k3DSegmentColour}};
  for (const auto& [lines, colour] : kinds) {
    Gdiplus::Pen pen(Colour(colour), static_cast<Gdiplus::REAL>(lintaro::kStrokePixels));
    if (way.round_caps) {
      pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
      pen.SetLineJoin(Gdiplus::LineJoinRound);
    }
    DrawLines(graphics, pen, *lines, way.lines);
  }
  if (way.dot_image) {
    for (const PixelPoint& centre : picture.polyline_starts) {
      const auto left = static_cast<INT>(std::lround(centre.x - kDotImageSize / 2.0));
      const auto top = static_cast<INT>(std::lround(centre.y - kDotImageSize / 2.0));
      graphics.DrawImage(&DotImage(), Gdiplus::Rect(left, top, kDotImageSize, kDotImageSize));
    }
    return;
  }
  Gdiplus::SolidBrush dot(Colour(lintaro::kPolylineStartColour));
  const auto radius = static_cast<Gdiplus::REAL>(lintaro::kStartDotRadiusPixels);
  for (const PixelPoint& centre : picture.polyline_starts) {
    const Gdiplus::PointF at = At(centre);
    graphics.FillEllipse(&dot, at.X - radius, at.Y - radius, 2 * radius, 2 * radius);
  }
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  static const double frequency = [] {
    LARGE_INTEGER counts;
    QueryPerformanceFrequency(&counts);
    return static_cast<double>(counts.QuadPart);
  }();
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000 / frequency;
}

// The thread's user and kernel time so far, in milliseconds. The system
// counts it in ticks, so it is only read over all the redraws together.
double ThreadMilliseconds() {
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto value = [](FILETIME time) {
    return static_cast<double>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 10000;
}

void Time(const char* name, int redraws, const std::function<void()>& redraw) {
  redraw();  // the first, with its caches cold, is not counted
  std::vector<double> times;
  const double cpu_from = ThreadMilliseconds();
  for (int i = 0; i < redraws; ++i) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    redraw();
    GdiFlush();
    QueryPerformanceCounter(&to);
    times.push_back(Milliseconds(from, to));
  }
  const double cpu = (ThreadMilliseconds() - cpu_from) / redraws;
  std::sort(times.begin(), times.end());
  std::printf("%-58s best %7.2f ms  median %7.2f ms  cpu %7.2f ms\n", name, times.front(), times[times.size() / 2],
              cpu);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int redraws = argc > 1 ? std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))) : 30;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lintaro_preview_bench";
  std::filesystem::create_directories(folder);
  const auto summary = lintaro::bench::PreviewDrawing(folder);
  std::filesystem::remove_all(folder);

  lintaro::win32::PreviewWindow preview(GetModuleHandleW(nullptr), nullptr);
  RECT frame{0, 0, kWindowWidth, kWindowHeight};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(preview.Handle(), GWL_STYLE)), FALSE, 0);
  SetWindowPos(preview.Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  preview.SetSummary(summary);
  preview.Show();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

  lintaro::win32::PlanCanvas& canvas = preview.Canvas();
  RECT client{};
  GetClientRect(canvas.Handle(), &client);
  const int width = client.right;
  const int height = client.bottom;
  Target window_target(width, height);
  Target way_target(width, height);

  // The same picture as the window's, from a canvas of the window layer of
  // the same size; the window's pixels must be what the way it takes
  // draws, and show every colour, before anything is timed.
  lintaro::window::PreviewCanvas state;
  state.Resize(width, height);
  state.SetSummary(summary);
  PreviewPicture picture;
  state.Draw(picture);
  const Way windows_way{"one DrawLines for each run of segments (the window's)"};
  canvas.Paint(window_target.Dc());
  Draw(windows_way, picture, way_target);
  const std::vector<std::uint32_t> pixels = window_target.Pixels();
  if (pixels != way_target.Pixels()) {
    std::fprintf(stderr, "the window draws other pixels than the way it is said to take\n");
    return 1;
  }
  for (const std::uint32_t colour :
       {lintaro::kFlatSegmentColour, lintaro::k3DSegmentColour, lintaro::kPolylineStartColour}) {
    if (std::find(pixels.begin(), pixels.end(), colour) == pixels.end()) {
      std::fprintf(stderr, "no pixel of colour %06x\n", static_cast<unsigned>(colour));
      return 1;
    }
  }
  std::printf("%zu segments (%zu flat, %zu LINE3D), %zu dots, on a canvas of %d x %d pixels; %d redraws each\n",
              summary->segments.size(), picture.flat_lines.size(), picture.lines_3d.size(),
              picture.polyline_starts.size(), width, height, redraws);

  const auto window_redraw = [&] {
    canvas.Redraw();
    canvas.Paint(window_target.Dc());
  };
  Time("the window: PlanCanvas::Redraw and Paint, fitted", redraws, window_redraw);
  Time("  of it, the picture in pixels (window::PreviewCanvas::Draw)", redraws, [&] { state.Draw(picture); });
  const Way ways[] = {
      windows_way,
      {"one DrawLine for each segment", Way::Lines::kEachSegment},
      {"one GraphicsPath for each colour", Way::Lines::kPathPerColour},
      {"runs, flat caps and mitred joins", Way::Lines::kRuns, true, false},
      {"runs, SmoothingModeHighSpeed", Way::Lines::kRuns, false},
      {"runs, a Graphics on the device context", Way::Lines::kRuns, true, true, false},
      {"runs, white by Graphics::Clear", Way::Lines::kRuns, true, true, true, false},
      {"runs, a FillEllipse for each dot", Way::Lines::kRuns, true, true, true, true, false},
  };
  for (const Way& way : ways) Time(way.name, redraws, [&] { Draw(way, picture, way_target); });

  // Zoomed in, most segments lie off the canvas: the window clips them to
  // it first; unclipped, GDI+ is handed every one.
  constexpr int kNotches = 8;
  POINT centre{width / 2, height / 2};
  state.Zoom(kNotches, {static_cast<double>(centre.x), static_cast<double>(centre.y)});
  ClientToScreen(canvas.Handle(), &centre);
  SendMessageW(canvas.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, kNotches * WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
  PreviewPicture unclipped;
  for (const lintaro::Segment& segment : summary->segments) {
    const PixelPoint from = state.ToPixels(segment.from[0], segment.from[1]);
    const PixelPoint to = state.ToPixels(segment.to[0], segment.to[1]);
    (segment.kind == lintaro::SegmentKind::kLine3D ? unclipped.lines_3d : unclipped.flat_lines).push_back({from, to});
    if (segment.starts_polyline) unclipped.polyline_starts.push_back(from);
  }
  state.Draw(picture);
  std::printf("zoomed in %d notches: %zu segments on the canvas\n", kNotches,
              picture.flat_lines.size() + picture.lines_3d.size());
  if (canvas.View().pixels_per_unit != state.View().pixels_per_unit) std::abort();
  Time("the window, zoomed in: clipped to the canvas", redraws, window_redraw);
  Time("zoomed in, every segment handed to GDI+", redraws, [&] { Draw(windows_way, unclipped, way_target); });
  return 0;
}
