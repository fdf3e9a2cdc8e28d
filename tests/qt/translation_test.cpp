// Qt's own open dialog speaks the system's language. CTest runs this once per
// locale, with the locale in LC_ALL and the language the dialog should speak
// in LINTARO_EXPECTED_LANGUAGE.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/open_dialog.h"
#include "qt/qt_translations.h"
#include "window/texts.h"

using lintaro::qt::OpenFileRequest;
using lintaro::qt::QtFileChooser;

namespace {

struct DialogTexts {
  QString title;
  QString file_name_label;
  QString file_type_label;
  QString open_button;
  QString cancel_button;
};

// What a person reads: without the mnemonic ("&N", "(&N)") or a closing colon.
QString Shown(QString text) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&(?=.)"));
  text.remove(mnemonic);
  if (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
  return text.trimmed();
}

}  // namespace

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { lintaro::qt::InstallQtTranslations(*QCoreApplication::instance()); }
  void openDialogInSystemLanguage();
};

void TranslationTest::openDialogInSystemLanguage() {
  const QByteArray language = qgetenv("LINTARO_EXPECTED_LANGUAGE");
  DialogTexts expected;
  if (language == "ja") {
    expected = {QStringLiteral("開く"), QStringLiteral("ファイル名"), QStringLiteral("ファイルの種類"),
                QStringLiteral("開く"), QStringLiteral("キャンセル")};
  } else {
    QCOMPARE(language, QByteArray("en"));
    expected = {QStringLiteral("Open"), QStringLiteral("File name"), QStringLiteral("Files of type"),
                QStringLiteral("Open"), QStringLiteral("Cancel")};
  }

  OpenFileRequest request;
  request.directory = QCoreApplication::applicationDirPath();
  request.name_filters = lintaro::qt::NameFiltersFromBarList(lintaro::window::kOpenDialogFilter);
  DialogTexts seen;
  bool found = false;
  // The dialog is Qt's own: its parts are found by their names, and it is
  // closed from here once it is up.
  QTimer::singleShot(0, [&] {
    QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* file_name = dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* file_type = dialog->findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (file_name != nullptr && file_type != nullptr && buttons != nullptr &&
        buttons->button(QDialogButtonBox::Open) != nullptr && buttons->button(QDialogButtonBox::Cancel) != nullptr) {
      found = true;
      seen = {dialog->windowTitle(), file_name->text(), file_type->text(),
              buttons->button(QDialogButtonBox::Open)->text(), buttons->button(QDialogButtonBox::Cancel)->text()};
    }
    dialog->reject();
  });
  QVERIFY(!QtFileChooser().Choose(request).has_value());
  QVERIFY(found);
  QCOMPARE(Shown(seen.title), expected.title);
  QCOMPARE(Shown(seen.file_name_label), expected.file_name_label);
  QCOMPARE(Shown(seen.file_type_label), expected.file_type_label);
  QCOMPARE(Shown(seen.open_button), expected.open_button);
  QCOMPARE(Shown(seen.cancel_button), expected.cancel_button);
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
