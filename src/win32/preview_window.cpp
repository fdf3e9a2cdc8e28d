#include "preview_window.h"

// GDI+ and the message crackers build on the definitions of windows.h,
// which the header includes.
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "wide_text.h"
#include "window/form_layout.h"
#include "window/texts.h"

namespace lintaro::win32 {
namespace {

constexpr WindowClass kPreviewClass = {L"LintaroPreview", 0, COLOR_BTNFACE + 1};
// Double clicks fit the drawing again; the picture covers every pixel.
constexpr WindowClass kCanvasClass = {L"LintaroPlanCanvas", CS_DBLCLKS, 0};
constexpr DWORD kPreviewStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// The client area's size when the window first opens, and the smallest the
// canvas may become.
constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;
constexpr int kMinCanvasWidth = 120;
constexpr int kMinCanvasHeight = 90;
// Room around the report's text: left and right, above, below.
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

Gdiplus::PointF At(const PixelPoint& point) {
  return {static_cast<Gdiplus::REAL>(point.x), static_cast<Gdiplus::REAL>(point.y)};
}

// Draws `lines` with `pen`, each run of lines that go on from one another
// as one polyline: one call for a run of many segments, with round joins
// where they meet, as the SVG picture has them. bench/win32 measures this
// against a call for each segment and a path for each colour.
void DrawRuns(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const std::vector<window::PixelLine>& lines,
              std::vector<Gdiplus::PointF>& points) {
  const auto flush = [&] {
    if (points.size() >= 2) graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size()));
    points.clear();
  };
  const PixelPoint* end = nullptr;
  for (const window::PixelLine& line : lines) {
    if (end == nullptr || line.from.x != end->x || line.from.y != end->y) {
      flush();
      points.push_back(At(line.from));
    }
    points.push_back(At(line.to));
    end = &line.to;
  }
  flush();
}

// The dot that marks a polyline's first point, drawn once: under wine a
// FillEllipse for each of 500 dots took twice as long as all 50,000 lines,
// the copy of a small image a thirtieth of that (bench/win32). It is
// placed at whole pixels, at most half a pixel from the point.
constexpr int kDotImageSize = 2 * static_cast<int>(kStartDotRadiusPixels) + 2;

Gdiplus::Bitmap& DotImage() {
  // Kept, as GDI+ is, until the process ends.
  static Gdiplus::Bitmap* const image = [] {
    auto* dot = new Gdiplus::Bitmap(kDotImageSize, kDotImageSize, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(dot);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::SolidBrush brush(Colour(kPolylineStartColour));
    const auto diameter = static_cast<Gdiplus::REAL>(2 * kStartDotRadiusPixels);
    graphics.FillEllipse(&brush, 1.0f, 1.0f, diameter, diameter);
    return dot;
  }();
  return *image;
}

// The picture over the white the bitmap holds: the flat lines, the 3D lines
// over them, the dots over all. Pixel coordinates name the corners of
// pixels, as Qt's and the SVG picture's do, not their centres.
void DrawPicture(Gdiplus::Graphics& graphics, const window::PreviewPicture& picture) {
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  std::vector<Gdiplus::PointF> points;
  const std::pair<const std::vector<window::PixelLine>*, std::uint32_t> kinds[] = {
      {&picture.flat_lines, kFlatSegmentColour}, {&picture.lines_3d, k3DSegmentColour}};
  for (const auto& [lines, colour] : kinds) {
    Gdiplus::Pen pen(Colour(colour), static_cast<Gdiplus::REAL>(kStrokePixels));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    DrawRuns(graphics, pen, *lines, points);
  }
  Gdiplus::Bitmap& dot = DotImage();
  for (const PixelPoint& centre : picture.polyline_starts) {
    const auto left = static_cast<INT>(std::lround(centre.x - kDotImageSize / 2.0));
    const auto top = static_cast<INT>(std::lround(centre.y - kDotImageSize / 2.0));
    graphics.DrawImage(&dot, Gdiplus::Rect(left, top, kDotImageSize, kDotImageSize));
  }
}

HFONT CreateFormFont() {
  const window::FormLayout& form = window::kForm;
  return CreateFontW(-form.font_pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(form.font_face).c_str());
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
  canvas_.Resize(width, height);
  Changed();
}

void PlanCanvas::Redraw() {
  const int width = std::max(static_cast<int>(canvas_.Width()), 1);
  const int height = std::max(static_cast<int>(canvas_.Height()), 1);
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
  DrawPicture(graphics, picture_);
  changed_ = false;
}

void PlanCanvas::Paint(HDC dc) {
  if (changed_ || buffer_ == nullptr) Redraw();
  if (buffer_ == nullptr) return;
  BitBlt(dc, 0, 0, buffer_width_, buffer_height_, buffer_dc_, 0, 0, SRCCOPY);
}

LRESULT PlanCanvas::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const PixelPoint at{static_cast<double>(GET_X_LPARAM(lparam)), static_cast<double>(GET_Y_LPARAM(lparam))};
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
      canvas_.Zoom(GET_WHEEL_DELTA_WPARAM(wparam) / static_cast<double>(WHEEL_DELTA),
                   {static_cast<double>(cursor.x), static_cast<double>(cursor.y)});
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

PreviewWindow::PreviewWindow(HINSTANCE instance, HWND owner) {
  font_ = CreateFormFont();
  RECT frame{0, 0, kStartWidth, kStartHeight};
  AdjustWindowRectEx(&frame, kPreviewStyle, FALSE, 0);
  Create(instance, kPreviewClass, 0, Wide(window::kPreviewCaption).c_str(), kPreviewStyle, CW_USEDEFAULT, CW_USEDEFAULT,
         frame.right - frame.left, frame.bottom - frame.top, owner, nullptr);
  canvas_ = std::make_unique<PlanCanvas>(instance, handle_);
  report_ =
      CreateWindowExW(0, L"STATIC", Wide(window::PreviewReportText(nullptr)).c_str(),
                      WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, handle_, nullptr, instance, nullptr);
  SendMessageW(report_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  Layout();
}

PreviewWindow::~PreviewWindow() {
  canvas_.reset();
  Destroy();
  if (font_ != nullptr) DeleteObject(font_);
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
  const int text_width = std::max(width - 2 * kReportSide, 1);
  const int report_height = ReportHeight(text_width);
  const int canvas_height = std::max(static_cast<int>(client.bottom) - report_height - kReportAbove - kReportBelow, 0);
  MoveWindow(canvas_->Handle(), 0, 0, width, canvas_height, TRUE);
  MoveWindow(report_, kReportSide, canvas_height + kReportAbove, text_width, report_height, TRUE);
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      // Minimized, the client area has no size: the view is kept for the
      // window's return.
      if (wparam != SIZE_MINIMIZED) Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      RECT smallest{0, 0, kMinCanvasWidth, kMinCanvasHeight + kReportAbove + kReportBelow};
      if (report_ != nullptr) smallest.bottom += ReportHeight(kMinCanvasWidth - 2 * kReportSide);
      AdjustWindowRectEx(&smallest, kPreviewStyle, FALSE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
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
      // Destroyed with its owner: the object lives on, without a window.
      report_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(handle_, message, wparam, lparam);
}

}  // namespace lintaro::win32
