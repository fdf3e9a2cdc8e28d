#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lintaro::qt {

void InstallQtTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  // "qtbase" holds the texts of the widgets and dialogs the window uses.
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace lintaro::qt
