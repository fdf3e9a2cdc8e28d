// lintaro: the window that converts a coordinate file into Vextal code.

#include <QApplication>

#include "main_window.h"
#include "qt_translations.h"
#include "window/texts.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  lintaro::qt::InstallQtTranslations(application);
  QApplication::setApplicationName(QStringView(lintaro::window::kApplicationTitle).toString());
  lintaro::qt::TForm1 Form1;
  QApplication::setWindowIcon(Form1.windowIcon());
  Form1.show();
  return QApplication::exec();
}
