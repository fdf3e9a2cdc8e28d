// The Qt window's drawing preview of a file read by its columns, drawn as
// lines or as marks, in degrees or projected to metres, for the pictures of
// scripts/screenshot.sh --marks and --degrees: the conversion goes through
// the window's form with those reading settings, as the settings dialog
// would set them, the encoding found from the file, and the preview shows
// it until it is closed.
//   preview_shot FILE X,Y[,Z] lines|marks [PROJECTION]
// PROJECTION as lintaro-convert's --project takes it (jgd2011:9).
#include <QApplication>
#include <string>
#include <string_view>

#include "core/cells.h"
#include "core/projection.h"
#include "qt/message_box.h"
#include "qt/preview_window.h"
#include "window/form.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 4 && argc != 5) return 2;
  const std::string_view drawing = argv[3];
  if (drawing != "lines" && drawing != "marks") return 2;
  lintaro::window::Form form(
      {lintaro::qt::Cp932ToUtf16, [](std::string_view text) { return QString::fromUtf8(text).toStdU16String(); }});
  form.reading.layout = lintaro::ByColumns{lintaro::ParseColumnChoice(argv[2])};
  form.reading.drawing = drawing == "marks" ? lintaro::Drawing::kMarks : lintaro::Drawing::kLines;
  form.reading.input_encoding = lintaro::InputEncoding::kAuto;
  if (argc == 5) form.reading.projection = lintaro::ParseProjection(argv[4]);
  form.Convert(argv[1], u"", lintaro::DrawingMode::kVextal3D, {});
  lintaro::qt::PreviewWindow preview(nullptr);
  preview.SetSummary(form.LastConversion());
  preview.show();
  return QApplication::exec();
}
