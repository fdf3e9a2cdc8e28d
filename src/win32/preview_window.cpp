#include "preview_window.h"

// GDI+ and the message crackers build on the definitions of windows.h,
// which the header includes.
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "resources/resource_ids.h"
#include "wide_text.h"
#include "window/form_layout.h"
#include "window/preview_place.h"
#include "window/texts.h"

namespace lintaro::win32 {
namespace {

constexpr WindowClass kPreviewClass = {L"LintaroPreview", 0, COLOR_BTNFACE + 1, LINTARO_ICON_ID};
// Double clicks fit the drawing again; the picture covers every pixel.
constexpr WindowClass kCanvasClass = {L"LintaroPlanCanvas", CS_DBLCLKS, 0};
constexpr DWORD kPreviewStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// At 96 dpi: the smallest the canvas may become.
constexpr int kMinCanvasWidth = 120;
constexpr int kMinCanvasHeight = 90;
// Room around the report's text at 96 dpi: left and right, above, below.
constexpr int kReportSide = 6;
constexpr int kReportAbove = 4;
constexpr int kReportBelow = 6;
constexpr UINT kReportFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// GDI+ is started once, when the first canvas is made, and left running
// until the process ends: it may not be shut down while any of its objects
// lives, nor from a static destructor.
void StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  (void)started;
}

Gdiplus::Color Colour(std::uint32_t rgb) {
  return Gdiplus::Color(255, static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

// A point of the picture, in pixels at 96 dpi, on the canvas at `scale`.
Gdiplus::PointF At(const PixelPoint& point, double scale) {
  return {static_cast<Gdiplus::REAL>(point.x * scale), static_cast<Gdiplus::REAL>(point.y * scale)};
}

// Draws `lines` with `pen`, each run of lines that go on from one another
// as one polyline: one call for a run of many segments, with round joins
// where they meet, as the SVG picture has them. bench/win32 measures this
// against a call for each segment and a path for each colour.
void DrawRuns(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const std::vector<window::PixelLine>& lines,
              double scale, std::vector<Gdiplus::PointF>& points) {
  const auto flush = [&] {
    if (points.size() >= 2) graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    points.clear();
  };
  const PixelPoint* end = nullptr;
  for (const window::PixelLine& line : lines) {
    if (end == nullptr || line.from.x != end->x || line.from.y != end->y) {
      flush();
      points.push_back(At(line.from, scale));
    }
    points.push_back(At(line.to, scale));
    end = &line.to;
  }
  flush();
}

// The dot that marks a polyline's first point, drawn once for each scale:
// under wine a FillEllipse for each of 500 dots took twice as long as all
// 50,000 lines, the copy of a small image a thirtieth of that (bench/win32).
// It is placed at whole pixels, at most half a pixel from the point.
struct Dot {
  Gdiplus::Bitmap* image;
  int size;  // pixels, both ways
};

Dot DotImage(double scale) {
  const int size = 2 * static_cast<int>(std::ceil(kStartDotRadiusPixels * scale)) + 2;
  // Kept, as GDI+ is, until the process ends: one a DPI the program met.
  static std::map<int, Gdiplus::Bitmap*> images;
  Gdiplus::Bitmap*& image = images[size];
  if (image == nullptr) {
    image = new Gdiplus::Bitmap(size, size, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(image);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::SolidBrush brush(Colour(kPolylineStartColour));
    const auto diameter = static_cast<Gdiplus::REAL>(2 * kStartDotRadiusPixels * scale);
    const auto inset = static_cast<Gdiplus::REAL>((size - 2 * kStartDotRadiusPixels * scale) / 2);
    graphics.FillEllipse(&brush, inset, inset, diameter, diameter);
  }
  return {image, size};
}

// The picture over the white the bitmap holds: the flat lines, the 3D lines
// over them, the dots over all. Pixel coordinates name the corners of
// pixels, as Qt's and the SVG picture's do, not their centres.
void DrawPicture(Gdiplus::Graphics& graphics, const window::PreviewPicture& picture, double scale) {
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  std::vector<Gdiplus::PointF> points;
  const std::pair<const std::vector<window::PixelLine>*, std::uint32_t> kinds[] = {
      {&picture.flat_lines, kFlatSegmentColour}, {&picture.lines_3d, k3DSegmentColour}};
  for (const auto& [lines, colour] : kinds) {
    Gdiplus::Pen pen(Colour(colour), static_cast<Gdiplus::REAL>(kStrokePixels * scale));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    DrawRuns(graphics, pen, *lines, scale, points);
  }
  const Dot dot = DotImage(scale);
  for (const PixelPoint& centre : picture.polyline_starts) {
    const auto left = static_cast<INT>(std::lround(centre.x * scale - dot.size / 2.0));
    const auto top = static_cast<INT>(std::lround(centre.y * scale - dot.size / 2.0));
    graphics.DrawImage(dot.image, Gdiplus::Rect(left, top, dot.size, dot.size));
  }
}

}  // namespace

PlanCanvas::PlanCanvas(HINSTANCE instance, HWND parent) {
  StartGdiplus();
  Create(instance, kCanvasClass, 0, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr);
}

PlanCanvas::~PlanCanvas() {
  Destroy();
  if (buffer_dc_ != nullptr) {
    SelectObject(buffer_dc_, buffer_previous_);
    DeleteDC(buffer_dc_);
  }
  if (buffer_ != nullptr) DeleteObject(buffer_);
}

void PlanCanvas::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  canvas_.SetSummary(std::move(summary));
  Changed();
}

void PlanCanvas::Fit() {
  canvas_.Fit();
  Changed();
}

void PlanCanvas::Changed() {
  changed_ = true;
  if (handle_ != nullptr) InvalidateRect(handle_, nullptr, FALSE);
}

void PlanCanvas::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  canvas_.Resize(width / scale_, height / scale_);
  Changed();
}

void PlanCanvas::SetScale(double scale) {
  scale_ = scale;
  Resize(width_, height_);
}

PixelPoint PlanCanvas::ToPixels(double x, double y) const {
  const PixelPoint at = canvas_.ToPixels(x, y);
  return {at.x * scale_, at.y * scale_};
}

void PlanCanvas::Redraw() {
  const int width = std::max(width_, 1);
  const int height = std::max(height_, 1);
  if (buffer_ == nullptr || width != buffer_width_ || height != buffer_height_) {
    if (buffer_dc_ == nullptr) {
      buffer_dc_ = CreateCompatibleDC(nullptr);
      buffer_previous_ = GetCurrentObject(buffer_dc_, OBJ_BITMAP);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: rows from the top, as GDI+ writes them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return;
    SelectObject(buffer_dc_, bitmap);
    if (buffer_ != nullptr) DeleteObject(buffer_);
    buffer_ = bitmap;
    buffer_bits_ = static_cast<std::uint32_t*>(bits);
    buffer_width_ = width;
    buffer_height_ = height;
  }
  canvas_.Draw(picture_);
  // Opaque white, written straight into the memory: under wine GDI+'s Clear
  // took as long as drawing all 50,000 lines (bench/win32).
  std::fill_n(buffer_bits_, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xffffffffu);
  // GDI+ draws into the bitmap's own memory, in the pixel format it draws
  // fastest in; a Graphics on the memory device context took four times as
  // long under wine. Every pixel is opaque, so alpha is of no account to
  // the copy to the screen.
  Gdiplus::Bitmap target(width, height, width * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(buffer_bits_));
  Gdiplus::Graphics graphics(&target);
  DrawPicture(graphics, picture_, scale_);
  changed_ = false;
}

void PlanCanvas::Paint(HDC dc) {
  if (changed_ || buffer_ == nullptr) Redraw();
  if (buffer_ == nullptr) return;
  BitBlt(dc, 0, 0, buffer_width_, buffer_height_, buffer_dc_, 0, 0, SRCCOPY);
}

LRESULT PlanCanvas::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const PixelPoint at = Unscaled(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
  switch (message) {
    case WM_SIZE:
      Resize(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(handle_, &paint);
      Paint(dc);
      EndPaint(handle_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel's position is on the screen.
      POINT cursor{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(handle_, &cursor);
      canvas_.Zoom(GET_WHEEL_DELTA_WPARAM(wparam) / static_cast<double>(WHEEL_DELTA), Unscaled(cursor.x, cursor.y));
      Changed();
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(handle_);
      SetCapture(handle_);
      canvas_.StartDrag(at);
      SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
      return 0;
    case WM_MOUSEMOVE:
      if (canvas_.DragTo(at)) Changed();
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == handle_) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      canvas_.EndDrag();
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) != HTCLIENT) break;
      SetCursor(LoadCursorW(nullptr, canvas_.Dragging() ? IDC_SIZEALL : IDC_ARROW));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      Fit();
      return 0;
    case WM_KEYDOWN:
      if (wparam != VK_HOME) break;
      Fit();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND main_window) : instance_(instance) {
  // Beside the main window, at its DPI, on its monitor.
  const int dpi = WindowDpi(main_window);
  const RECT frame = FrameAround(
      {0, 0, window::Scaled(window::kPreviewClientWidth, dpi), window::Scaled(window::kPreviewClientHeight, dpi)},
      kPreviewStyle, 0, dpi);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(main_window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT beside{};
  GetWindowRect(main_window, &beside);
  const window::Point at = window::PreviewPlace(
      {work.left, work.top, work.right - work.left, work.bottom - work.top},
      {beside.left, beside.top, beside.right - beside.left, beside.bottom - beside.top}, width, height);
  Create(instance, kPreviewClass, 0, Wide(window::kPreviewCaption).c_str(), kPreviewStyle, at.x, at.y, width, height,
         nullptr, nullptr);
  canvas_ = std::make_unique<PlanCanvas>(instance, handle_);
  report_ =
      CreateWindowExW(0, L"STATIC", Wide(window::PreviewReportText(nullptr)).c_str(),
                      WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, handle_, nullptr, instance, nullptr);
  // At the DPI of the monitor it stands on, should that not be the main
  // window's: the size follows it.
  dpi_ = dpi;
  ScaleTo(WindowDpi(handle_));
  if (dpi_ != dpi) {
    const RECT scaled = FrameAround(
        {0, 0, window::Scaled(window::kPreviewClientWidth, dpi_), window::Scaled(window::kPreviewClientHeight, dpi_)},
        kPreviewStyle, 0, dpi_);
    SetWindowPos(handle_, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout();
}

PreviewWindow::~PreviewWindow() {
  canvas_.reset();
  Destroy();
  if (font_ != nullptr) DeleteObject(font_);
}

void PreviewWindow::CloseWithMainWindow() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}

void PreviewWindow::ScaleTo(int dpi) {
  dpi_ = dpi;
  const HFONT previous = font_;
  font_ = CreateFormFont(dpi_);
  if (report_ != nullptr) SendMessageW(report_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  if (previous != nullptr) DeleteObject(previous);
  if (canvas_) canvas_->SetScale(static_cast<double>(dpi_) / window::kLayoutDpi);
  icons_.SetOn(handle_, instance_, LINTARO_ICON_ID, dpi_);
}

void PreviewWindow::SetSummary(std::shared_ptr<const window::ConversionSummary> summary) {
  SetWindowTextW(report_, Wide(window::PreviewReportText(summary.get())).c_str());
  Layout();
  canvas_->SetSummary(std::move(summary));
}

void PreviewWindow::Show() {
  if (handle_ == nullptr) return;
  ShowWindow(handle_, IsIconic(handle_) ? SW_RESTORE : SW_SHOW);
  SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(handle_);
  SetFocus(canvas_->Handle());
}

int PreviewWindow::ReportHeight(int width) const {
  const int length = GetWindowTextLengthW(report_);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(report_, text.data(), length + 1)));
  HDC dc = GetDC(report_);
  const HGDIOBJ previous = SelectObject(dc, font_);
  RECT bounds{0, 0, std::max(width, 1), 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, kReportFormat | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(report_, dc);
  return bounds.bottom - bounds.top;
}

void PreviewWindow::Layout() {
  if (handle_ == nullptr || report_ == nullptr || !canvas_) return;
  RECT client{};
  GetClientRect(handle_, &client);
  const int width = client.right;
  const int side = window::Scaled(kReportSide, dpi_);
  const int above = window::Scaled(kReportAbove, dpi_);
  const int below = window::Scaled(kReportBelow, dpi_);
  const int text_width = std::max(width - 2 * side, 1);
  const int report_height = ReportHeight(text_width);
  const int canvas_height = std::max(static_cast<int>(client.bottom) - report_height - above - below, 0);
  MoveWindow(canvas_->Handle(), 0, 0, width, canvas_height, TRUE);
  MoveWindow(report_, side, canvas_height + above, text_width, report_height, TRUE);
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      // Minimized, the client area has no size: the view is kept for the
      // window's return.
      if (wparam != SIZE_MINIMIZED) Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      const auto scaled = [this](int figure) { return window::Scaled(figure, dpi_); };
      RECT smallest{0, 0, scaled(kMinCanvasWidth), scaled(kMinCanvasHeight + kReportAbove + kReportBelow)};
      if (report_ != nullptr) smallest.bottom += ReportHeight(scaled(kMinCanvasWidth - 2 * kReportSide));
      smallest = FrameAround(smallest, kPreviewStyle, 0, dpi_);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
      return 0;
    }
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI, or its DPI changed: the system
      // suggests the place and size, the rest follows.
      ScaleTo(LOWORD(wparam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();
      return 0;
    }
    case WM_SETFOCUS:
      if (canvas_ && canvas_->Handle() != nullptr) SetFocus(canvas_->Handle());
      return 0;
    case WM_MOUSEWHEEL:
      // Where the focus is elsewhere in the window, the wheel still zooms.
      if (canvas_ && canvas_->Handle() != nullptr) return SendMessageW(canvas_->Handle(), message, wparam, lparam);
      break;
    case WM_CLOSE:
      // Closed, it is only hidden: the next opening shows the drawing of
      // the conversions made since.
      ShowWindow(handle_, SW_HIDE);
      return 0;
    case WM_NCDESTROY:
      // Destroyed with the main window: the object lives on, without one.
      report_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace lintaro::win32
