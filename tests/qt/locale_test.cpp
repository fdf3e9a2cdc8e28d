// The decimal separator of the numbers comes from the system's regional
// settings as the window starts. CTest runs this once per locale, with the
// locale in LC_ALL and the separator it should give in
// LINTARO_EXPECTED_SEPARATOR.

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "qt/decimal_separator.h"
#include "test_doubles.h"
#include "qt/main_window.h"

using lintaro::qt::TForm1;
using namespace lintaro::qt::testing;

class LocaleTest : public QObject {
  Q_OBJECT

 private slots:
  void separatorFromSystemLocale();
  void separatorMustBeOneByte_data();
  void separatorMustBeOneByte();
};

void LocaleTest::separatorFromSystemLocale() {
  const QByteArray expected = qgetenv("LINTARO_EXPECTED_SEPARATOR");
  QCOMPARE(expected.size(), 1);
  TForm1 form;
  auto dialog = std::make_shared<DialogScript>();
  auto boxes = std::make_shared<BoxRecord>();
  form.OpenDialog1->SetChooser(std::make_unique<ScriptedFileChooser>(dialog));
  form.SetMessageBox(std::make_unique<RecordingMessageBox>(boxes));
  form.show();
  form.RadioGroup1->SetItemIndex(0);
  dialog->answers.push_back(lintaro::qt::OpenFileAnswer{QStringLiteral(LINTARO_WINDOW_FIXTURES "/fractions.csv"), 1});
  form.Button1->click();
  QString expected_text = QStringLiteral("#DRAW\n　LINE　0,0, 1_5,2_25\n");
  expected_text.replace(u'_', QChar::fromLatin1(expected[0]));
  QCOMPARE(form.RichEdit1->toPlainText(), expected_text);
  QVERIFY(boxes->shown.empty());
}

void LocaleTest::separatorMustBeOneByte_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<char>("separator");
  QTest::newRow("full stop") << "en_US" << '.';
  QTest::newRow("comma") << "de_DE" << ',';
  QTest::newRow("Arabic decimal separator, beyond one byte") << "ar_EG" << '.';
}

void LocaleTest::separatorMustBeOneByte() {
  QFETCH(QString, locale);
  QFETCH(char, separator);
  QCOMPARE(lintaro::qt::DecimalSeparatorOf(QLocale(locale)), separator);
}

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
