// The drawing preview on the Win32 API: a separate, resizable window beside
// the main window, which draws the last conversion's segments in plan
// view, as the Qt window's preview and lintaro-convert --svg do, with the
// conversion report below. What it shows and how the user moves about it is
// window::PreviewCanvas; here it is only drawn, and the mouse and keys
// handed in: the wheel zooms about the cursor, dragging pans, a double
// click or the Home key fits the drawing again. It is drawn at its
// monitor's DPI as the main window is: its size, the report's font, the
// lines and the dots are the figures for 96 dpi scaled.
//
// It is no window owned by the main window, which would always stand in
// front of it: a person who looks at the code the drawing came from brings
// the main window in front, and the preview behind it comes back from its
// own button on the task bar, as two windows of a program do. The main
// window closes it when it closes itself.
//
// The drawing is done with GDI+, which every Windows since XP has and wine
// carries: antialiased lines with round caps in a few calls, drawn straight
// into a memory bitmap. Direct2D would need a device and a render target
// kept across display changes, and under wine it sits on OpenGL, which a
// virtual X server may lack.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base_window.h"
#include "dpi.h"
#include "window/conversion_summary.h"
#include "window/preview_canvas.h"

namespace lintaro::win32 {

// The drawing, a child window of the preview. It is drawn into a bitmap of
// its own size first, then copied to the screen in one piece, so that no
// half-drawn picture ever shows; the bitmap is drawn again only when the
// drawing or the view has changed.
class PlanCanvas : public BaseWindow<PlanCanvas> {
 public:
  PlanCanvas(HINSTANCE instance, HWND parent);
  ~PlanCanvas();

  void SetSummary(std::shared_ptr<const window::ConversionSummary> summary);
  void Fit();
  // The canvas's pixels for one at 96 dpi: the picture is the same at every
  // DPI, scaled.
  void SetScale(double scale);
  const PlanView& View() const { return canvas_.View(); }
  // Where a plan point lies on the canvas, in pixels from its top left.
  PixelPoint ToPixels(double x, double y) const;

  // Paints the canvas, as it is now, into `dc` with its top left corner at
  // the origin: the window's own painting, and what WM_PRINTCLIENT asks for.
  void Paint(HDC dc);
  // Draws the picture into the off-screen bitmap now, made anew at the
  // canvas's size if that has changed; Paint does when the drawing or the
  // view has changed since.
  void Redraw();

 private:
  friend class BaseWindow<PlanCanvas>;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void Changed();
  void Resize(int width, int height);
  // A point of the canvas's window at 96 dpi.
  PixelPoint Unscaled(int x, int y) const { return {x / scale_, y / scale_}; }

  double scale_ = 1;
  // The canvas's window's size, in its pixels.
  int width_ = 0;
  int height_ = 0;
  window::PreviewCanvas canvas_;
  window::PreviewPicture picture_;
  bool changed_ = true;
  // The off-screen picture: a top-down 32-bit DIB section selected into a
  // memory device context.
  HDC buffer_dc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ buffer_previous_ = nullptr;
  std::uint32_t* buffer_bits_ = nullptr;
  int buffer_width_ = 0;
  int buffer_height_ = 0;
};

class PreviewWindow : public BaseWindow<PreviewWindow> {
 public:
  // Creates the window, hidden, beside `main_window` (window::PreviewPlace)
  // at the DPI of the monitor it opens on; no window owns it. Handle() is
  // null once it is destroyed.
  PreviewWindow(HINSTANCE instance, HWND main_window);
  ~PreviewWindow();

  int Dpi() const { return dpi_; }
  PlanCanvas& Canvas() { return *canvas_; }
  HWND Report() const { return report_; }

  // Shows `summary`: its drawing, fitted, and its report.
  void SetSummary(std::shared_ptr<const window::ConversionSummary> summary);
  // Shows the window, restored if it was minimized, in front and active.
  void Show();
  // Destroys the window, as the main window does when it closes; the
  // object lives on without one.
  void CloseWithMainWindow();

 private:
  friend class BaseWindow<PreviewWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // The report below at the height its text takes at the window's width,
  // the canvas above it in the rest.
  void Layout();
  int ReportHeight(int width) const;
  // The font, the icons and the canvas at `dpi`.
  void ScaleTo(int dpi);

  HINSTANCE instance_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  HFONT font_ = nullptr;
  WindowIcons icons_;
  std::unique_ptr<PlanCanvas> canvas_;
  HWND report_ = nullptr;
};

}  // namespace lintaro::win32
