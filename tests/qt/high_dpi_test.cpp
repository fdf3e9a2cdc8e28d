// The Qt window at a device pixel ratio of 1.5, as Qt's high-DPI scaling
// draws it on a 144-dpi screen: in device pixels its layout is the Win32
// window's at 144 dpi, every figure of the table scaled by window::Scaled.
// CTest runs it with QT_SCALE_FACTOR=1.5.

#include <QApplication>
#include <QFontInfo>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "qt/main_window.h"
#include "window/form_layout.h"

using lintaro::qt::TForm1;
using lintaro::window::Bounds;
using lintaro::window::ControlLayout;
using lintaro::window::kControls;
using lintaro::window::kForm;
using lintaro::window::Scaled;

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutInDevicePixels();
};

void HighDpiTest::layoutInDevicePixels() {
  TForm1 form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const qreal ratio = form.devicePixelRatio();
  QVERIFY2(ratio == 1.5, "run with QT_SCALE_FACTOR=1.5");
  constexpr int kDpi = 144;

  // Qt maps a widget's logical place and size to the screen's pixels figure
  // by figure, each rounded to the nearest pixel, halves up: MulDiv's rule.
  const auto device = [ratio](int logical) { return qRound(logical * ratio); };
  // The client area, under the menu bar.
  const QPixmap client = form.findChild<QWidget*>(QStringLiteral("Client"))->grab();
  QCOMPARE(client.size(), QSize(854, 602));
  QCOMPARE(client.size(), QSize(Scaled(kForm.client_width, kDpi), Scaled(kForm.client_height, kDpi)));
  for (const ControlLayout& layout : kControls) {
    const QString name = QString::fromLatin1(layout.name.data(), static_cast<qsizetype>(layout.name.size()));
    const QWidget* widget = form.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    const QRect at = widget->geometry();
    const Bounds expected = Scaled(layout.bounds, kDpi);
    const QRect seen(device(at.x()), device(at.y()), device(at.width()), device(at.height()));
    QVERIFY2(seen == QRect(expected.left, expected.top, expected.width, expected.height),
             qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5")
                            .arg(name)
                            .arg(seen.x())
                            .arg(seen.y())
                            .arg(seen.width())
                            .arg(seen.height())));
  }
  // The text at the Win32 window's font size there: 18 pixels.
  QCOMPARE(device(QFontInfo(form.font()).pixelSize()), Scaled(kForm.font_pixels, kDpi));
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
