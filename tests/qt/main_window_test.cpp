// The window's behaviour, driven as a person would: clicks and keys on the
// real widgets, the dialog and the message boxes answered by stand-ins.

#include "qt/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "core/plan_view.h"
#include "overfull_input.h"
#include "qt/preview_window.h"
#include "qt/settings_dialog.h"
#include "test_doubles.h"
#include "window/preview_place.h"
#include "window/texts.h"

using lintaro::qt::ErrorMessage;
using lintaro::qt::NameFiltersFromBarList;
using lintaro::qt::OpenFileAnswer;
using lintaro::qt::OpenFileRequest;
using lintaro::qt::PlanCanvas;
using lintaro::qt::PreviewWindow;
using lintaro::qt::QtFileChooser;
using lintaro::qt::TForm1;
using lintaro::window::Message;
using namespace lintaro::qt::testing;

namespace {

QString Fixture(const char* name) { return QStringLiteral(LINTARO_WINDOW_FIXTURES "/") + QString::fromUtf8(name); }

// A text or a name of the window's, as Qt compares it.
QString AsQString(std::u16string_view text) { return QStringView(text).toString(); }
QString AsQString(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The class of the widget each toolkit-neutral kind of control is rendered
// as.
const char* ClassOf(lintaro::window::ControlKind kind) {
  using lintaro::window::ControlKind;
  switch (kind) {
    case ControlKind::kPushButton:
      return "QPushButton";
    case ControlKind::kEdit:
      return "QLineEdit";
    case ControlKind::kRadioGroup:
      return "lintaro::qt::TRadioGroup";
    case ControlKind::kCheckBox:
      return "QCheckBox";
    case ControlKind::kRichEdit:
      return "QPlainTextEdit";
    case ControlKind::kLabel:
      break;
  }
  return "QLabel";
}

const char* ClassOf(lintaro::window::SettingsControlKind kind) {
  using lintaro::window::SettingsControlKind;
  switch (kind) {
    case SettingsControlKind::kGroup:
      return "QGroupBox";
    case SettingsControlKind::kRadioItem:
      return "QRadioButton";
    case SettingsControlKind::kPushButton:
    case SettingsControlKind::kOk:
    case SettingsControlKind::kCancel:
      return "QPushButton";
    case SettingsControlKind::kGrid:
      return "QTableWidget";
    case SettingsControlKind::kLabel:
    case SettingsControlKind::kChoiceText:
      break;
  }
  return "QLabel";
}

// What a widget shows as its caption.
QString CaptionOf(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

// Every control of the settings dialog's table as `dialog` renders it: its
// kind, its place in the dialog, its caption (the choice's text what the
// draft chose), whether it acts and, of an item, whether it is chosen, as
// the dialog's draft says.
void ExpectDialogAsTable(const lintaro::qt::SettingsDialog& dialog) {
  using lintaro::window::SettingsControlKind;
  const lintaro::window::SettingsDraft& draft = dialog.Draft();
  for (const lintaro::window::SettingsControlLayout& row : lintaro::window::kSettingsControls) {
    const QString name = AsQString(row.name);
    const auto* widget = dialog.findChild<QWidget*>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QVERIFY2(QByteArray(widget->metaObject()->className()) == ClassOf(row.kind), qPrintable(name));
    const QRect at(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
    QVERIFY2(at == QRect(row.bounds.left, row.bounds.top, row.bounds.width, row.bounds.height), qPrintable(name));
    const QString caption = row.kind == SettingsControlKind::kChoiceText ? AsQString(lintaro::window::ChoiceText(draft))
                                                                         : AsQString(row.caption);
    QVERIFY2(CaptionOf(widget) == caption, qPrintable(name + QStringLiteral(": ") + CaptionOf(widget)));
    QVERIFY2(widget->isEnabled() == lintaro::window::Acts(row, draft), qPrintable(name));
    if (row.kind == SettingsControlKind::kRadioItem) {
      QVERIFY2(static_cast<const QRadioButton*>(widget)->isChecked() == lintaro::window::Chosen(row, draft),
               qPrintable(name));
    }
    if (row.kind == SettingsControlKind::kOk) QVERIFY(static_cast<const QPushButton*>(widget)->isDefault());
  }
}

// The window with its dialog and boxes replaced, shown and active.
struct Window {
  TForm1 form;
  std::shared_ptr<DialogScript> dialog = std::make_shared<DialogScript>();
  std::shared_ptr<BoxRecord> boxes = std::make_shared<BoxRecord>();

  Window() {
    form.OpenDialog1->SetChooser(std::make_unique<ScriptedFileChooser>(dialog));
    form.SetMessageBox(std::make_unique<RecordingMessageBox>(boxes));
    form.show();
    form.activateWindow();
  }

  template <typename T>
  T* Find(const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) qFatal("no widget %s", name);
    return widget;
  }
  QPlainTextEdit* Output() { return Find<QPlainTextEdit>("RichEdit1"); }
  QLineEdit* FileName() { return Find<QLineEdit>("Edit1"); }
  void SetMode(int index) { Find<lintaro::qt::TRadioGroup>("RadioGroup1")->Item(index)->click(); }

  // The user chooses `path` in the dialog (or cancels, given nothing).
  void Choose(std::optional<QString> path, int filter_index = 1) {
    dialog->answers.push_back(path ? std::optional(OpenFileAnswer{*path, filter_index}) : std::nullopt);
    QTest::mouseClick(Find<QPushButton>("Button1"), Qt::LeftButton);
  }
};

QString CoreFixture(const char* name) { return QStringLiteral(LINTARO_CORE_FIXTURES "/") + QString::fromUtf8(name); }

// A click on a radio button's mark: only the mark and the text take it.
void ClickMark(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// lintaro-convert's drawing code of `path` with `arguments`, as the output
// area shows it: one string a line.
QStringList ConverterLines(const QString& path, const QStringList& arguments) {
  QProcess converter;
  converter.start(QStringLiteral(LINTARO_CONVERT), arguments + QStringList{QStringLiteral("--encoding=utf-8"), path});
  if (!converter.waitForFinished(30000) || converter.exitCode() != 0) qFatal("lintaro-convert failed");
  QString text = QString::fromUtf8(converter.readAllStandardOutput());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.split(u'\n', Qt::SkipEmptyParts);
}

const QString kHeader3D = QStringLiteral("#VAR\n　n\n#DRAW\n");

// Whether some pixel of `image` shows the colour `rgb` drawn on the white
// background: antialiased lines of one pixel mostly cover a pixel in part,
// which blends their colour with the white.
bool HasColour(const QImage& image, std::uint32_t rgb) {
  const QColor wanted = QColor::fromRgb(static_cast<QRgb>(rgb));
  const int wanted_channels[] = {wanted.red(), wanted.green(), wanted.blue()};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int channels[] = {c.red(), c.green(), c.blue()};
      // How much of the colour covers the pixel, from the channel that tells most.
      double cover = 0;
      double spread = 0;
      for (int i = 0; i < 3; ++i) {
        const double span = 255.0 - wanted_channels[i];
        if (span > spread) {
          spread = span;
          cover = (255.0 - channels[i]) / span;
        }
      }
      if (cover < 0.4) continue;
      bool blend = true;
      for (int i = 0; i < 3; ++i)
        blend = blend && std::abs(255 - cover * (255 - wanted_channels[i]) - channels[i]) < 16;
      if (blend) return true;
    }
  }
  return false;
}

}  // namespace

// The system's text for `error` in the locale's language.
QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether the test runs under a Japanese locale, where the system's texts
// are Japanese: the entry that sets one says so.
bool JapaneseExpected() {
  const char* language = std::getenv("LINTARO_EXPECTED_LANGUAGE");
  return language != nullptr && std::string_view(language) == "ja";
}

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layout_data();
  void layout();
  void startState();
  void tabOrder();
  void convertThroughDialog_data();
  void convertThroughDialog();
  void convertPathWithJapaneseCharacters();
  void enterPressesFocusedButton_data();
  void enterPressesFocusedButton();
  void options_data();
  void options();
  void cancelLeavesEverything();
  void dialogRemembersPathAndFilter();
  void nameFiltersIgnoreCase_data();
  void nameFiltersIgnoreCase();
  void qtDialogAnswers();
  void selectAllCopiesWholeBlock();
  void unopenableFileShowsErrorBox();
  void errorTextFullStop_data();
  void errorTextFullStop();
  void stopWarning_data();
  void stopWarning();
  void dropConverts_data();
  void dropConverts();
  void closeEndsApplication();
  void outputMenuEntries();
  void menuBar();
  void settingsDialog();
  void settingsOverAFileGone();
  void settingsOkConvertsAgain();
  void simaFromTheSettings_data();
  void simaFromTheSettings();
  void simaLookingFileConvertsAgainAsSima();
  void previewFollowsConversions();
  void previewZoomPanFit();
};

void WindowTest::layout_data() {
  QTest::addColumn<int>("row");
  for (const lintaro::window::ControlLayout& control : lintaro::window::kControls) {
    QTest::newRow(control.name.data()) << static_cast<int>(control.id);
  }
}

// Each control of the layout's table as the window renders it: its kind,
// place, size, caption, acting, and a glyph for every character of it.
void WindowTest::layout() {
  QFETCH(int, row);
  using lintaro::window::ControlKind;
  const lintaro::window::ControlLayout& control = lintaro::window::kControls[static_cast<std::size_t>(row)];
  Window window;
  QWidget* widget = window.form.findChild<QWidget*>(AsQString(control.name));
  QVERIFY(widget != nullptr);
  QCOMPARE(QByteArray(widget->metaObject()->className()), QByteArray(ClassOf(control.kind)));
  const QRect geometry(control.bounds.left, control.bounds.top, control.bounds.width, control.bounds.height);
  const QString caption = AsQString(control.caption);
  if (control.kind == ControlKind::kLabel) {
    // Labels are as wide as their text needs.
    QCOMPARE(widget->geometry().topLeft(), geometry.topLeft());
    QCOMPARE(widget->height(), geometry.height());
  } else {
    QCOMPARE(widget->geometry(), geometry);
  }
  QCOMPARE(CaptionOf(widget), caption);
  QVERIFY(widget->isEnabled());

  // Every character of the caption has a glyph in the window's font: no
  // boxes in place of Japanese text.
  const QFontMetrics metrics(widget->font());
  for (const QChar c : caption) QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
}

void WindowTest::startState() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  TForm1& form = window.form;
  QCOMPARE(form.objectName(), QStringLiteral("Form1"));
  QCOMPARE(form.windowTitle(), QStringLiteral("Lintaro　座標ファイルからVextalコードへの変換"));
  // The client area under the menu bar keeps the form's size.
  QCOMPARE(window.Find<QWidget>("Client")->size(), QSize(569, 401));
  QCOMPARE(form.size(), QSize(569, 401 + window.Find<QMenuBar>("MenuBar")->height()));
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  // The icon in every size the desktops show; the smallest is the image
  // drawn for 16 pixels, in fewer than 16 colours, not a larger one shrunk.
  QCOMPARE(form.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {256, 256}}));
  const QImage small = form.windowIcon().pixmap(QSize(16, 16), 1.0).toImage();
  QCOMPARE(small.size(), QSize(16, 16));
  QSet<QRgb> colours;
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) colours.insert(small.pixel(x, y));
  }
  QVERIFY2(colours.size() < 16, qPrintable(QString::number(colours.size())));

  const QFontInfo font(form.font());
  QCOMPARE(font.pixelSize(), 12);
  QVERIFY2(QStringList({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}).contains(font.family()),
           qPrintable(font.family()));

  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button1"));
  QVERIFY(window.FileName()->text().isEmpty());
  QVERIFY(window.FileName()->isReadOnly());
  QVERIFY(window.Output()->toPlainText().isEmpty());
  QVERIFY(!window.Output()->isReadOnly());
  QCOMPARE(window.Output()->lineWrapMode(), QPlainTextEdit::NoWrap);
  auto* mode = window.Find<lintaro::qt::TRadioGroup>("RadioGroup1");
  QCOMPARE(mode->ItemIndex(), lintaro::window::kStartModeIndex);
  QCOMPARE(mode->Item(0)->text(), AsQString(lintaro::window::kModeItems[0]));
  QCOMPARE(mode->Item(1)->text(), AsQString(lintaro::window::kModeItems[1]));
  QVERIFY(!window.Find<QCheckBox>("CheckBox1")->isChecked());
  QVERIFY(!window.Find<QCheckBox>("CheckBox2")->isChecked());
  QVERIFY(form.findChild<lintaro::qt::TOpenDialog*>("OpenDialog1") != nullptr);

  // The output area's edge is sunken, two pixels deep: each ring darker
  // above and to the left than below and to the right.
  QCOMPARE(window.Output()->frameWidth(), 2);
  const QImage output = window.Output()->grab().toImage();
  for (const int ring : {0, 1}) {
    const QColor top_left = output.pixelColor(ring, ring);
    const QColor bottom_right = output.pixelColor(output.width() - 1 - ring, output.height() - 1 - ring);
    QVERIFY2(top_left.lightness() < bottom_right.lightness(), qPrintable(QString::number(ring)));
  }
}

void WindowTest::tabOrder() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  auto* mode = window.Find<lintaro::qt::TRadioGroup>("RadioGroup1");
  // The mode group is one stop: its chosen item takes the focus.
  const QList<QWidget*> order = {
      window.Find<QPushButton>("Button1"), window.FileName(), mode->Item(1), window.Find<QCheckBox>("CheckBox1"),
      window.Find<QCheckBox>("CheckBox2"), window.Output()};
  order.front()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), order.front());
  for (qsizetype i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), order[i]);
  }
  // The arrow keys move the choice inside the group, which stays one stop.
  mode->Item(1)->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), mode->Item(1));
  QTest::keyClick(mode->Item(1), Qt::Key_Up);
  QTRY_COMPARE(QApplication::focusWidget(), mode->Item(0));
  QCOMPARE(mode->ItemIndex(), 0);
  QTest::keyClick(mode->Item(0), Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QCheckBox>("CheckBox1"));
  window.Output()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), window.Output());

  // In the output area the Tab key types a tab; Ctrl+Tab leaves it and
  // Ctrl+Shift+Tab goes back.
  QTest::keyClick(window.Output(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), window.Output());
  QCOMPARE(window.Output()->toPlainText(), QStringLiteral("\t"));
  QTest::keyClick(window.Output(), Qt::Key_Tab, Qt::ControlModifier);
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button3"));
  window.Output()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), window.Output());
  QTest::keyClick(window.Output(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QCheckBox>("CheckBox2"));
  QCOMPARE(window.Output()->toPlainText(), QStringLiteral("\t"));

  window.Find<QPushButton>("Button3")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button1"));
}

void WindowTest::convertThroughDialog_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("expected");
  QTest::newRow("start mode is Vextal3D") << -1
                                          << kHeader3D +
                                                 "　LINE2D　n, 0,0, 1,0\n　LINE2D　n, 1,0, 1,1\n"
                                                 "　LINE2D　n, 2,2, 3,3\n";
  QTest::newRow("Vextal") << 0 << QStringLiteral("#DRAW\n　LINE　0,0, 1,0\n　LINE　1,0, 1,1\n　LINE　2,2, 3,3\n");
  QTest::newRow("Vextal3D") << 1 << kHeader3D + "　LINE2D　n, 0,0, 1,0\n　LINE2D　n, 1,0, 1,1\n　LINE2D　n, 2,2, 3,3\n";
}

void WindowTest::convertThroughDialog() {
  QFETCH(int, mode);
  QFETCH(QString, expected);
  Window window;
  if (mode >= 0) window.SetMode(mode);
  const QString path = Fixture("two_polylines.csv");
  window.Choose(path);
  QCOMPARE(window.FileName()->text(), path);
  QCOMPARE(window.Output()->toPlainText(), expected);
  QCOMPARE(window.Output()->document()->blockCount(), expected.count(u'\n') + 1);
  QVERIFY(window.boxes->shown.empty());
  QVERIFY(QApplication::overrideCursor() == nullptr);
}

void WindowTest::convertPathWithJapaneseCharacters() {
  // A Japanese folder and file name, as under a Japanese user name.
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("座標データ")));
  const QString path = folder.filePath(QStringLiteral("座標データ/測点①.csv"));
  QVERIFY(QFile::copy(Fixture("two_polylines.csv"), path));
  Window window;
  window.SetMode(0);
  window.Choose(path);
  QVERIFY(window.boxes->shown.empty());
  QCOMPARE(window.FileName()->text(), QDir::toNativeSeparators(path));
  QCOMPARE(window.Output()->toPlainText(),
           QStringLiteral("#DRAW\n　LINE　0,0, 1,0\n　LINE　1,0, 1,1\n　LINE　2,2, 3,3\n"));
}

void WindowTest::enterPressesFocusedButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  for (const char* button : {"Button1", "Button3", "Button2"}) {
    QTest::addRow("%s Return", button) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("%s keypad Enter", button) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::addRow("%s Space", button) << button << int(Qt::Key_Space) << int(Qt::NoModifier);
  }
}

void WindowTest::enterPressesFocusedButton() {
  QFETCH(QString, button);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  auto* pressed = window.Find<QPushButton>(qPrintable(button));
  pressed->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), pressed);
  QSignalSpy clicks(pressed, &QPushButton::clicked);
  QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(clicks.count(), 1);
  // The button's own handler ran.
  if (button == u"Button1") QCOMPARE(window.dialog->requests.size(), 1u);
  if (button == u"Button3") QTRY_COMPARE(QApplication::focusWidget(), window.Output());
  if (button == u"Button2") QVERIFY(!window.form.isVisible());
}

void WindowTest::options_data() {
  QTest::addColumn<bool>("skip_first_line");
  QTest::addColumn<bool>("skip_first_column");
  QTest::addColumn<QString>("expected");
  // The heading "No,X,Y" reads as the point 0,0; the first column is a label.
  QTest::newRow("neither") << false << false << QStringLiteral("#DRAW\n　LINE　0,0, 1,2\n　LINE　1,2, 2,2\n");
  QTest::newRow("first line") << true << false << QStringLiteral("#DRAW\n　LINE　1,2, 2,2\n");
  QTest::newRow("first column") << false << true << QStringLiteral("#DRAW\n　LINE　0,0, 2,0\n　LINE　2,0, 2,2\n");
  QTest::newRow("both") << true << true << QStringLiteral("#DRAW\n　LINE　2,0, 2,2\n");
}

void WindowTest::options() {
  QFETCH(bool, skip_first_line);
  QFETCH(bool, skip_first_column);
  QFETCH(QString, expected);
  Window window;
  window.SetMode(0);
  if (skip_first_line) QTest::mouseClick(window.Find<QCheckBox>("CheckBox1"), Qt::LeftButton);
  if (skip_first_column) QTest::mouseClick(window.Find<QCheckBox>("CheckBox2"), Qt::LeftButton);
  QCOMPARE(window.Output()->toPlainText(), QString());  // changing an option does not convert
  window.Choose(Fixture("labelled_points.csv"));
  QCOMPARE(window.Output()->toPlainText(), expected);
}

void WindowTest::cancelLeavesEverything() {
  Window window;
  const QString path = Fixture("two_polylines.csv");
  window.Choose(path);
  window.Output()->appendPlainText(QStringLiteral("edited by hand"));
  const QString text = window.Output()->toPlainText();
  window.SetMode(0);

  window.Choose(std::nullopt);
  QCOMPARE(window.dialog->requests.size(), 2u);
  QCOMPARE(window.FileName()->text(), path);
  QCOMPARE(window.Output()->toPlainText(), text);
  QVERIFY(window.boxes->shown.empty());
}

void WindowTest::dialogRemembersPathAndFilter() {
  Window window;
  const QString first = Fixture("two_polylines.csv");
  window.Choose(first, 2);
  window.Choose(Fixture("labelled_points.csv"), 1);
  window.Choose(std::nullopt);

  const std::vector<OpenFileRequest>& requests = window.dialog->requests;
  QCOMPARE(requests.size(), 3u);
  QCOMPARE(requests[0].directory, QCoreApplication::applicationDirPath());
  QVERIFY(!requests[0].directory.endsWith(u'/'));
  QVERIFY(requests[0].file_name.isEmpty());
  QCOMPARE(requests[0].filter_index, 1);
  QCOMPARE(requests[0].owner, &window.form);
  QCOMPARE(requests[0].name_filters.size(), 2);
  QVERIFY(requests[0].name_filters[0].startsWith(QStringLiteral("CSV、TXT、DATファイル (")));
  QVERIFY(requests[0].name_filters[1].startsWith(QStringLiteral("All Files(*.*) (")));
  QCOMPARE(requests[1].file_name, first);
  QCOMPARE(requests[1].filter_index, 2);
  QCOMPARE(requests[2].file_name, Fixture("labelled_points.csv"));
  QCOMPARE(requests[2].filter_index, 1);
}

void WindowTest::nameFiltersIgnoreCase_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<bool>("in_first_entry");
  QTest::newRow("csv") << "points.csv" << true;
  QTest::newRow("CSV") << "POINTS.CSV" << true;
  QTest::newRow("Txt") << "survey.Txt" << true;
  QTest::newRow("txt") << "survey.txt" << true;
  QTest::newRow("DAT") << "run.DAT" << true;
  QTest::newRow("other extension") << "sheet.xls" << false;
  QTest::newRow("extension inside") << "points.csv.bak" << false;
  QTest::newRow("no extension") << "README" << false;
}

void WindowTest::nameFiltersIgnoreCase() {
  QFETCH(QString, file);
  QFETCH(bool, in_first_entry);
  const QStringList entries = NameFiltersFromBarList(lintaro::window::kOpenDialogFilter);
  QCOMPARE(entries.size(), 2);
  // Matches as Qt's dialog does: the patterns between the last parentheses,
  // as wildcards, telling case apart where the file system does.
#ifdef Q_OS_WIN
  const auto options = QRegularExpression::CaseInsensitiveOption;
#else
  const auto options = QRegularExpression::NoPatternOption;
#endif
  const auto matches = [&file, options](const QString& entry) {
    const QString patterns = entry.mid(entry.lastIndexOf(u'(') + 1).chopped(1);
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern), options)
              .match(file)
              .hasMatch()) {
        return true;
      }
    }
    return false;
  };
  QCOMPARE(matches(entries[0]), in_first_entry);
  QVERIFY(matches(entries[1]));  // "*.*" is every file, names without a dot too
}

void WindowTest::qtDialogAnswers() {
  // Qt's own dialog, answered from a timer once it is up.
  const QString path = Fixture("two_polylines.csv");
  OpenFileRequest request;
  request.directory = QCoreApplication::applicationDirPath();
  request.file_name = path;
  request.name_filters = NameFiltersFromBarList(lintaro::window::kOpenDialogFilter);
  request.filter_index = 2;
  for (const bool accept : {true, false}) {
    QString seen_filter;
    QStringList seen_files;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr);
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      seen_filter = dialog->selectedNameFilter();
      seen_files = dialog->selectedFiles();
      modality = dialog->windowModality();
      dialog->selectNameFilter(request.name_filters[0]);
      if (accept) {
        static_cast<QDialog*>(dialog)->accept();
      } else {
        dialog->reject();
      }
    });
    const std::optional<OpenFileAnswer> answer = QtFileChooser().Choose(request);
    QCOMPARE(seen_filter, QStringLiteral("All Files(*.*)"));  // shown as the description alone
    QCOMPARE(seen_files, QStringList{path});
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(answer.has_value(), accept);
    if (answer) {
      QCOMPARE(answer->path, path);
      QCOMPARE(answer->filter_index, 1);
    }
  }
}

void WindowTest::selectAllCopiesWholeBlock() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  window.Choose(Fixture("two_polylines.csv"));
  QTest::mouseClick(window.Find<QPushButton>("Button3"), Qt::LeftButton);
  QTRY_COMPARE(QApplication::focusWidget(), window.Output());
  const QString whole = window.Output()->toPlainText();
  QVERIFY(whole.startsWith(kHeader3D));
  QCOMPARE(window.Output()->textCursor().selectionStart(), 0);
  QCOMPARE(window.Output()->textCursor().selectionEnd(), whole.size());
  window.Output()->copy();
  QTRY_COMPARE(QApplication::clipboard()->text(), whole);

  // The selection shows only while the output area has the focus.
  const QColor highlight = window.Output()->palette().color(QPalette::Active, QPalette::Highlight);
  const auto shows_highlight = [&window, &highlight] {
    const QImage image = window.Output()->viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == highlight) return true;
      }
    }
    return false;
  };
  QVERIFY(shows_highlight());
  window.Find<QPushButton>("Button1")->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), window.Find<QPushButton>("Button1"));
  QVERIFY(!shows_highlight());
  QVERIFY(window.Output()->textCursor().hasSelection());  // hidden, not lost
}

void WindowTest::unopenableFileShowsErrorBox() {
  Window window;
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("gone.csv"));
  QString text_while_shown;
  bool busy_while_shown = true;
  window.boxes->on_show = [&] {
    text_while_shown = window.Output()->toPlainText();
    busy_while_shown = QApplication::overrideCursor() != nullptr;
  };
  window.Output()->setPlainText(QStringLiteral("earlier output"));
  window.Choose(missing);

  QCOMPARE(window.boxes->shown.size(), 1u);
  const Message& box = window.boxes->shown.front();
  QCOMPARE(box.icon, Message::Icon::kStop);
  QCOMPARE(AsQString(box.caption), QStringLiteral("Lintaro"));
  // The first line as it always was; below it the file and the system's
  // reason.
  const QStringList lines = AsQString(box.text).split(u'\n');
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines[0], QStringLiteral("I/O エラー (103)"));
  QCOMPARE(lines[1], QDir::toNativeSeparators(missing));
  QCOMPARE(lines[2], SystemReason(ENOENT));
  // "そのようなファイルやディレクトリはありません"
  if (JapaneseExpected()) QVERIFY2(lines[2].contains(QStringLiteral("ファイル")), qPrintable(lines[2]));
  QCOMPARE(text_while_shown, kHeader3D);
  QVERIFY(!busy_while_shown);
  QCOMPARE(window.FileName()->text(), missing);

  // The window stays usable.
  window.Choose(Fixture("two_polylines.csv"));
  QCOMPARE(window.boxes->shown.size(), 1u);
  QVERIFY(window.Output()->toPlainText().endsWith(QStringLiteral("　LINE2D　n, 2,2, 3,3\n")));
}

void WindowTest::errorTextFullStop_data() {
  QTest::addColumn<QByteArray>("what");  // code page 932
  QTest::addColumn<QString>("shown");
  QTest::newRow("closing parenthesis") << QByteArray("I/O \x83G\x83\x89\x81[ (103)") << "I/O エラー (103)";
  QTest::newRow("letter") << QByteArray("out of memory") << "out of memory.";
  QTest::newRow("two-byte character") << QByteArray("\x83G\x83\x89\x81[") << "エラー.";
  QTest::newRow("half-width katakana") << QByteArray("\xb4\xd7\xb0") << "ｴﾗｰ.";
  QTest::newRow("full stop") << QByteArray("done.") << "done.";
  QTest::newRow("sorts before the full stop") << QByteArray("stop!") << "stop!";
  QTest::newRow("slash sorts after it") << QByteArray("a/") << "a/.";
  QTest::newRow("empty") << QByteArray() << "";
}

void WindowTest::errorTextFullStop() {
  QFETCH(QByteArray, what);
  QFETCH(QString, shown);
  const Message message = ErrorMessage(std::runtime_error(what.toStdString()));
  QCOMPARE(AsQString(message.text), shown);
  QCOMPARE(AsQString(message.caption), QStringLiteral("Lintaro"));
  QCOMPARE(message.icon, Message::Icon::kStop);
}

void WindowTest::stopWarning_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("reason");
  QTest::addColumn<QString>("kept_end");
  QTest::newRow("number out of range") << Fixture("overflow_at_line_3.csv") << "3"
                                       << QStringView(lintaro::window::kReasonNumberOutOfRange).toString()
                                       << kHeader3D + "　LINE2D　n, 0,0, 1,1\n";
  QTest::newRow("output area full") << QString() << "" << QStringLiteral("出力が上限の 4,096,000 バイトに達しました。")
                                    << "";
}

void WindowTest::stopWarning() {
  QFETCH(QString, file);
  QFETCH(QString, line);
  QFETCH(QString, reason);
  QFETCH(QString, kept_end);
  QTemporaryDir folder;
  if (file.isEmpty()) file = lintaro::qt::WriteOverfullInput(folder);
  Window window;
  QString text_while_shown;
  window.boxes->on_show = [&] { text_while_shown = window.Output()->toPlainText(); };
  window.Choose(file);

  QCOMPARE(window.boxes->shown.size(), 1u);
  const Message& box = window.boxes->shown.front();
  QCOMPARE(box.icon, Message::Icon::kWarning);
  QCOMPARE(AsQString(box.caption), QStringLiteral("Lintaro"));
  const QString text = AsQString(box.text);
  QVERIFY2(text.contains(reason), qPrintable(text));
  QVERIFY2(text.contains(u"中断"), qPrintable(text));
  const QString output = window.Output()->toPlainText();
  QCOMPARE(text_while_shown, output);  // the output so far is in place before the box
  if (!line.isEmpty()) {
    QVERIFY2(text.contains(line + QStringLiteral(" 行目")), qPrintable(text));
    QCOMPARE(output, kept_end);
  } else {
    // Whole lines up to the capacity, each line end counting two bytes.
    const qsizetype bytes = output.toUtf8().size() - output.count(u'　') + output.count(u'\n');
    QVERIFY2(bytes <= 4096000 && bytes > 4096000 - 100, qPrintable(QString::number(bytes)));
    QVERIFY(output.endsWith(u'\n'));
    const qsizetype at = text.indexOf(QStringLiteral(" 行目"));
    QVERIFY(at > 0);
    const QString stop_line = text.left(at).section(u' ', -1);
    // Every line of the input before the stop drew one segment.
    QCOMPARE(stop_line.toLongLong(), output.count(u'\n') - 3 + 2);
  }
}

void WindowTest::dropConverts_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("expected");
  const QString plain = QStringLiteral("#DRAW\n　LINE　0,0, 1,0\n　LINE　1,0, 1,1\n　LINE　2,2, 3,3\n");
  const QString with_3d =
      kHeader3D + QStringLiteral("　LINE2D　n, 0,0, 1,0\n　LINE2D　n, 1,0, 1,1\n　LINE2D　n, 2,2, 3,3\n");
  QTest::newRow("on a label, Vextal") << "Label5" << 0 << plain;
  QTest::newRow("on the output area, Vextal3D") << "RichEdit1" << 1 << with_3d;
  QTest::newRow("on the file-name box, Vextal3D") << "Edit1" << 1 << with_3d;
}

void WindowTest::dropConverts() {
  QFETCH(QString, target);
  QFETCH(int, mode);
  QFETCH(QString, expected);
  Window window;
  QVERIFY(QTest::qWaitForWindowExposed(&window.form));
  window.SetMode(mode);
  QWidget* widget = window.form.findChild<QWidget*>(target);
  QVERIFY(widget != nullptr);
  if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) widget = editor->viewport();
  const QString path = Fixture("two_polylines.csv");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  data.setText(QUrl::fromLocalFile(path).toString());  // as file managers offer it
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);

  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  QVERIFY(drop.isAccepted());

  QCOMPARE(window.FileName()->text(), path);
  QCOMPARE(window.Output()->toPlainText(), expected);
  QVERIFY(window.boxes->shown.empty());
  QVERIFY(window.dialog->requests.empty());

  // Of several files the first converts, and the window says so.
  data.setUrls({QUrl::fromLocalFile(Fixture("mixed_kinds.csv")), QUrl::fromLocalFile(path)});
  QDragEnterEvent second_enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &second_enter);
  QVERIFY(second_enter.isAccepted());
  QDropEvent second(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &second);
  QCOMPARE(window.FileName()->text(), Fixture("mixed_kinds.csv"));
  // The note of the files dropped, and the warning of the heading No,X,Y
  // read as a point.
  QCOMPARE(window.boxes->shown.size(), 2u);
  const auto shown = [&](const QString& start) {
    return std::any_of(window.boxes->shown.begin(), window.boxes->shown.end(),
                       [&](const Message& box) { return AsQString(box.text).startsWith(start); });
  };
  QVERIFY(shown(QStringLiteral("2 個のファイル")));
  QVERIFY(shown(QStringLiteral("変換は最後まで終わりましたが")));
}

void WindowTest::closeEndsApplication() {
  // Closing the window ends the application's message loop, as it would end
  // the program; both the close button and the title bar's close box.
  for (const bool by_button : {true, false}) {
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    window.Choose(Fixture("two_polylines.csv"));
    QTimer::singleShot(0, &window.form, [&window, by_button] {
      if (by_button) {
        QTest::mouseClick(window.Find<QPushButton>("Button2"), Qt::LeftButton);
      } else {
        window.form.close();
      }
    });
    bool timed_out = false;
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [&timed_out] {
      timed_out = true;
      QApplication::exit(1);
    });
    give_up.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timed_out);
    QVERIFY(!window.form.isVisible());
    QVERIFY(window.boxes->shown.empty());  // no confirmation
  }
}

void WindowTest::outputMenuEntries() {
  Window window;
  const std::unique_ptr<QMenu> standard(window.Output()->createStandardContextMenu());
  const std::unique_ptr<QMenu> before(window.form.CreateOutputMenu());
  QVERIFY(!before->actions()[1]->isEnabled());  // no report before the first conversion
  window.Choose(Fixture("two_polylines.csv"));
  const std::unique_ptr<QMenu> menu(window.form.CreateOutputMenu());
  const QList<QAction*> actions = menu->actions();
  QCOMPARE(actions.size(), standard->actions().size() + 3);
  QCOMPARE(actions[0]->text(), AsQString(lintaro::window::kPreviewMenuEntry));
  QCOMPARE(actions[1]->text(), AsQString(lintaro::window::kCopyReportMenuEntry));
  QVERIFY(actions[0]->isEnabled() && actions[1]->isEnabled());
  QVERIFY(actions[2]->isSeparator());
  for (qsizetype i = 0; i < standard->actions().size(); ++i) {
    QCOMPARE(actions[i + 3]->text(), standard->actions()[i]->text());
  }

  actions[1]->trigger();
  QTRY_COMPARE(QApplication::clipboard()->text(),
               QStringLiteral("6 行を読み込み（見出し 0 行、空行 1 行、数値が足りず無視 0 行）\n"
                              "線分 3 本を出力（LINE2D 3 本、LINE3D 0 本）、長さ 0 で省略 0 本"));
  QVERIFY(window.form.Preview() == nullptr);  // copying opens nothing
}

// Triggers the entry of `command` on the menu bar, as a click on it does.
void Trigger(QMenuBar* bar, lintaro::window::Command command) {
  for (const QAction* menu : bar->actions()) {
    for (QAction* action : menu->menu()->actions()) {
      if (!action->isSeparator() && action->data().toInt() == static_cast<int>(command)) return action->trigger();
    }
  }
  QFAIL("no entry of the command");
}

void WindowTest::menuBar() {
  using lintaro::window::Command;
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  auto* bar = window.Find<QMenuBar>("MenuBar");
  // Each menu and entry of the table, with its key and its command.
  QCOMPARE(bar->actions().size(), static_cast<qsizetype>(lintaro::window::kMenuBar.size()));
  for (std::size_t i = 0; i < lintaro::window::kMenuBar.size(); ++i) {
    const lintaro::window::Menu& menu = lintaro::window::kMenuBar[i];
    QCOMPARE(bar->actions()[static_cast<qsizetype>(i)]->text(), AsQString(menu.caption));
    QList<QAction*> actions = bar->actions()[static_cast<qsizetype>(i)]->menu()->actions();
    for (const lintaro::window::MenuItem& item : menu.items) {
      QVERIFY(!actions.isEmpty());
      if (item.separator_before) QVERIFY(actions.takeFirst()->isSeparator());
      const QAction* action = actions.takeFirst();
      QCOMPARE(action->text(), AsQString(item.caption));
      const QString keys = item.shortcut ? QStringLiteral("Ctrl+") + QChar::fromLatin1(item.shortcut->key) : QString();
      QCOMPARE(action->shortcut().toString(), keys);
      QCOMPARE(action->data().toInt(), static_cast<int>(item.command));
    }
    QVERIFY(actions.isEmpty());
  }

  // Ctrl+O from anywhere in the window opens the dialog, as 「ファイル参照」 does.
  window.dialog->answers.push_back(OpenFileAnswer{Fixture("two_polylines.csv"), 1});
  QTest::keyClick(window.Find<QCheckBox>("CheckBox1"), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(window.dialog->requests.size(), 1u);
  QCOMPARE(window.FileName()->text(), Fixture("two_polylines.csv"));

  // The view menu's entries act as the context menu's do.
  Trigger(bar, Command::kCopyReport);
  QTRY_VERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("6 行を読み込み")));
  Trigger(bar, Command::kPreview);
  QVERIFY(window.form.Preview() != nullptr);

  // The About box names the program, its version, its licence and Qt's.
  Trigger(bar, Command::kAbout);
  QCOMPARE(window.boxes->shown.size(), 1u);
  const Message& about = window.boxes->shown.front();
  QCOMPARE(about.icon, Message::Icon::kInformation);
  QCOMPARE(AsQString(about.caption), QStringLiteral("バージョン情報 - Lintaro"));
  const QString about_text = AsQString(about.text);
  QVERIFY2(about_text.startsWith(QStringLiteral("Lintaro 0.")), qPrintable(about_text));
  QVERIFY(about_text.contains(QStringLiteral("MIT License")));
  QVERIFY(about_text.contains(QStringLiteral("Copyright (c) ")));
  QVERIFY(about_text.endsWith(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));

  // 設定 opens the reading settings over the file chosen last; the columns
  // chosen there read the next file by its cells.
  QTimer::singleShot(0, [] {
    QTRY_VERIFY(qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget());
    QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("Grid"))->rowCount(), 6);
    dialog->ClickColumn(1);
    dialog->ClickColumn(0);
    dialog->accept();
  });
  Trigger(bar, Command::kSettings);
  window.Choose(Fixture("two_polylines.csv"));
  QVERIFY2(window.Output()->toPlainText().startsWith(kHeader3D + QStringLiteral("　LINE2D　n, 0,0, 0,1\n")),
           qPrintable(window.Output()->toPlainText()));
}

void WindowTest::settingsDialog() {
  // A point, northing, easting, elevation, description file's first rows.
  const std::vector<std::vector<std::u16string>> rows = {{u"17", u"412305.118", u"1288410.502", u"52.37", u"TOP WALL"},
                                                         {u"18", u"412307.5", u"1288412.25", u"52.4", u"KERB"}};
  // Read as UTF-8, the same file gives other cells.
  const std::vector<std::vector<std::u16string>> utf8_rows = {{u"17", u"412305.118", u"1288410.502", u"52.37", u"塀"}};
  const auto read_grid = [&](const lintaro::window::SettingsDraft& draft) {
    return lintaro::window::SettingsGrid{draft.Encoding() == lintaro::InputEncoding::kUtf8 ? utf8_rows : rows, {}};
  };
  lintaro::qt::SettingsDialog dialog(nullptr, lintaro::window::SettingsDraft(), read_grid);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.windowTitle(), AsQString(lintaro::window::kSettingsDialog.caption));
  QCOMPARE(dialog.size(),
           QSize(lintaro::window::kSettingsDialog.client_width, lintaro::window::kSettingsDialog.client_height));
  ExpectDialogAsTable(dialog);
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("Grid"));
  QCOMPARE(grid->rowCount(), 2);
  QCOMPARE(grid->columnCount(), 5);
  QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("TOP WALL"));
  auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Ok"));
  QVERIFY(ok->isEnabled());  // automatic at first

  // A click on a column's head assigns X, then Y, then Z: x = easting.
  QHeaderView* heads = grid->horizontalHeader();
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, QPoint(heads->sectionViewportPosition(2) + 5, 5));
  QVERIFY(!ok->isEnabled());
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, QPoint(heads->sectionViewportPosition(1) + 5, 5));
  dialog.ClickColumn(3);
  QVERIFY(ok->isEnabled());
  QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("3 (X)"));
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Choice"))->text(),
           QStringLiteral("X: 3 列目、Y: 2 列目、Z: 4 列目"));
  ExpectDialogAsTable(dialog);
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SwapXY")), Qt::LeftButton);
  QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("2 (X)"));
  dialog.findChild<QRadioButton*>(QStringLiteral("Encoding1"))->click();
  QCOMPARE(grid->rowCount(), 1);
  QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("塀"));
  QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("2 (X)"));
  const auto columns = dialog.Draft().Columns();
  QVERIFY(columns.has_value());
  QCOMPARE(columns->x, 1u);
  QCOMPARE(columns->y, 2u);
  QCOMPARE(dialog.Draft().Encoding(), lintaro::InputEncoding::kUtf8);

  // Read as SIMA or automatic, the columns do not apply and stand disabled,
  // and SIMA's axes can be chosen; back to the text of coordinates, the
  // columns chosen are there again.
  auto* xy = dialog.findChild<QRadioButton*>(QStringLiteral("SimaAxes1"));
  dialog.ClickColumn(0);
  dialog.ClickColumn(0);  // Y takes X's column: OK waits for X
  QVERIFY(!ok->isEnabled());
  using lintaro::window::ReadingFormat;
  const std::pair<const char*, ReadingFormat> formats[] = {{"Format1", ReadingFormat::kSima},
                                                           {"Format2", ReadingFormat::kAuto}};
  for (const auto& [item, format] : formats) {
    ClickMark(dialog.findChild<QRadioButton*>(QString::fromLatin1(item)));
    QCOMPARE(dialog.Draft().Format(), format);
    ExpectDialogAsTable(dialog);
  }
  ClickMark(xy);
  QCOMPARE(dialog.Draft().Axes(), lintaro::SimaAxes::kXY);
  dialog.findChild<QRadioButton*>(QStringLiteral("Format0"))->click();
  QCOMPARE(dialog.Draft().Format(), ReadingFormat::kCoordinates);
  ExpectDialogAsTable(dialog);
  QVERIFY(!ok->isEnabled());

  // A dialog opened on SIMA settings shows them.
  lintaro::window::ReadingSettings sima;
  sima.layout = lintaro::AsSima{lintaro::SimaAxes::kXY};
  lintaro::qt::SettingsDialog again(nullptr, lintaro::window::SettingsDraft(sima), read_grid);
  QCOMPARE(again.Draft().Format(), ReadingFormat::kSima);
  ExpectDialogAsTable(again);
  QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("SimaAxes1"))->isChecked());
}

// The file chosen last gone: the settings open all the same, the grid's
// place saying why, in Japanese, with the system's reason.
void WindowTest::settingsOverAFileGone() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("座標.csv"));
  QVERIFY(QFile::copy(Fixture("two_polylines.csv"), path));
  Window window;
  window.Choose(path);
  QVERIFY(QFile::remove(path));
  QString why;
  bool grid_shown = true;
  QTimer::singleShot(0, [&] {
    QTRY_VERIFY(qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget());
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("GridWhyEmpty"));
    why = label->isVisible() ? label->text() : QString();
    grid_shown = dialog->findChild<QTableWidget*>(QStringLiteral("Grid"))->isVisible();
    dialog->reject();
  });
  window.form.ShowSettings();
  QVERIFY(window.boxes->shown.empty());
  QVERIFY(!grid_shown);
  QCOMPARE(why,
           QDir::toNativeSeparators(path) + QStringLiteral(" を読み込めませんでした。\n理由: ") + SystemReason(ENOENT));
  if (JapaneseExpected()) QVERIFY2(SystemReason(ENOENT).contains(QStringLiteral("ファイル")), qPrintable(why));
}

// OK in the reading settings converts the file shown again with them, and
// the window shows the answer as after a choice of the file: the columns
// chosen in the grid by the pointer, swapped, then OK.
void WindowTest::settingsOkConvertsAgain() {
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  const QString path = CoreFixture("point_northing_easting_elevation_description.csv");
  window.Choose(path);
  QCOMPARE(window.boxes->shown.size(), 1u);  // doubtful, read by its lines
  const QStringList by_lines = window.Output()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  QTimer::singleShot(0, [] {
    QTRY_VERIFY(qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget());
    QHeaderView* heads = dialog->findChild<QTableWidget*>(QStringLiteral("Grid"))->horizontalHeader();
    for (const int column : {2, 1, 3}) {
      QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, QPoint(heads->sectionViewportPosition(column) + 5, 5));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SwapXY")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
  });
  window.form.ShowSettings();
  const QStringList shown = window.Output()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  QVERIFY(shown != by_lines);
  QCOMPARE(shown, ConverterLines(path, {QStringLiteral("--columns=2,3,4")}));
  QCOMPARE(window.boxes->shown.size(), 1u);  // read by the columns chosen: nothing doubtful
  QCOMPARE(window.FileName()->text(), QDir::toNativeSeparators(path));
  QVERIFY(window.form.LastConversion()->result.report.Columns() != nullptr);
}

void WindowTest::simaFromTheSettings_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("converter_mode");
  QTest::newRow("Vextal") << 0 << QStringLiteral("--mode=vextal");
  QTest::newRow("Vextal3D") << 1 << QStringLiteral("--mode=vextal3d");
}

// SIMA chosen in the settings dialog: the file is read by its parcels, each
// segment as lintaro-convert --format=sima writes it, and the settings last
// for the next conversion.
void WindowTest::simaFromTheSettings() {
  QFETCH(int, mode);
  QFETCH(QString, converter_mode);
  Window window;
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  window.SetMode(mode);
  QTimer::singleShot(0, [] {
    QTRY_VERIFY(qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget()) != nullptr);
    auto* dialog = qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget());
    ClickMark(dialog->findChild<QRadioButton*>(QStringLiteral("Format1")));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
  });
  window.form.ShowSettings();
  const QString path = CoreFixture("sima_adjacent_parcels.sim");
  const QStringList expected = ConverterLines(path, {converter_mode, QStringLiteral("--format=sima")});
  QCOMPARE(expected.size(), (mode == 0 ? 1 : 3) + 8);  // the header, then two parcels of four sides
  for (int conversion = 0; conversion < 2; ++conversion) {
    window.Choose(path, 2);  // with the filter's entry All Files(*.*)
    const QStringList shown = window.Output()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i) QCOMPARE(shown[i], expected[i]);
    QVERIFY(window.boxes->shown.empty());
  }
  QCOMPARE(window.form.LastConversion()->segments.size(), 8u);
  // The second opening shows the entry chosen, the filter's list as it was.
  QCOMPARE(window.dialog->requests.back().filter_index, 2);
  QCOMPARE(window.dialog->requests.back().name_filters,
           NameFiltersFromBarList(QStringView(lintaro::window::kOpenDialogFilter).toString()));
}

// A SIMA file read the default way: the warning says it looks like SIMA
// and its button converts the file again as SIMA, once; the settings stay.
// Another doubtful drawing's button opens the reading settings.
void WindowTest::simaLookingFileConvertsAgainAsSima() {
  Window window;
  const QString path = CoreFixture("sima_adjacent_parcels.sim");
  const QStringList by_lines = ConverterLines(path, {});
  const QStringList as_sima = ConverterLines(path, {QStringLiteral("--format=sima")});
  const auto shown = [&window] { return window.Output()->toPlainText().split(u'\n', Qt::SkipEmptyParts); };

  // Not pressed: the lines' drawing stays.
  window.Choose(path);
  QCOMPARE(window.boxes->shown.size(), 1u);
  QCOMPARE(window.boxes->offered, std::vector<std::size_t>{0});
  QCOMPARE(AsQString(window.boxes->shown[0].button), QStringLiteral("SIMAとして変換し直す"));
  QCOMPARE(window.boxes->shown[0].icon, Message::Icon::kWarning);
  QVERIFY(AsQString(window.boxes->shown[0].text).contains(QStringLiteral("・SIMAファイルのようですが")));
  QCOMPARE(shown(), by_lines);

  // Pressed: the SIMA drawing, and no box after it.
  window.boxes->press_offered = true;
  window.Choose(path);
  QCOMPARE(window.boxes->shown.size(), 2u);
  QCOMPARE(shown(), as_sima);
  QVERIFY(window.form.LastConversion()->result.report.Sima() != nullptr);

  // The settings were not changed: the next conversion reads the lines again.
  window.boxes->press_offered = false;
  window.Choose(path);
  QCOMPARE(window.boxes->shown.size(), 3u);
  QCOMPARE(shown(), by_lines);

  // Other doubtful drawings offer the reading settings, and the press opens
  // them.
  bool settings_opened = false;
  QTimer::singleShot(0, [&settings_opened] {
    QTRY_VERIFY(qobject_cast<lintaro::qt::SettingsDialog*>(QApplication::activeModalWidget()) != nullptr);
    settings_opened = true;
    qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
  });
  window.boxes->press_offered = true;
  window.Choose(Fixture("mixed_kinds.csv"));
  QCOMPARE(AsQString(window.boxes->shown.back().button), QStringLiteral("読み込みの設定..."));
  QVERIFY(settings_opened);
  QCOMPARE(window.boxes->shown.size(), 4u);
}

void WindowTest::previewFollowsConversions() {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));
  QVERIFY(window.form.Preview() == nullptr);  // nothing opens by itself
  const std::unique_ptr<QMenu> menu(window.form.CreateOutputMenu());
  menu->actions()[0]->trigger();
  PreviewWindow* preview = window.form.Preview();
  QVERIFY(preview != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(preview));
  QVERIFY(preview->isWindow());
  // Beside the main window, where window::PreviewPlace puts it: here the
  // screen has room below it.
  const QRect main_frame = window.form.frameGeometry();
  const QRect work = window.form.screen()->availableGeometry();
  const QRect at = preview->frameGeometry();
  const lintaro::window::Point place = lintaro::window::PreviewPlace(
      {work.x(), work.y(), work.width(), work.height()},
      {main_frame.x(), main_frame.y(), main_frame.width(), main_frame.height()}, at.width(), at.height());
  QCOMPARE(at.topLeft(), QPoint(place.x, place.y));
  QVERIFY(!at.intersects(main_frame));
  QCOMPARE(preview->size(), QSize(lintaro::window::kPreviewClientWidth, lintaro::window::kPreviewClientHeight));
  QCOMPARE(preview->windowModality(), Qt::NonModal);
  QVERIFY(preview->minimumSize() != preview->maximumSize());
  QCOMPARE(preview->windowTitle(), QStringLiteral("図形の確認 - Lintaro"));
  auto* report = preview->findChild<QLabel*>(QStringLiteral("PreviewReport"));
  QCOMPARE(report->text(), QStringLiteral("6 行を読み込み（見出し 0 行、空行 1 行、数値が足りず無視 0 行）\n"
                                          "線分 3 本を出力（LINE2D 3 本、LINE3D 0 本）、長さ 0 で省略 0 本"));
  QImage image = preview->Canvas()->grab().toImage();
  QVERIFY(HasColour(image, lintaro::kFlatSegmentColour));
  QVERIFY(HasColour(image, lintaro::kPolylineStartColour));
  QVERIFY(!HasColour(image, lintaro::k3DSegmentColour));

  // The main window stays usable and the preview follows its next conversion.
  window.Choose(Fixture("mixed_kinds.csv"));
  QCOMPARE(window.form.Preview(), preview);
  QVERIFY(preview->isVisible());
  QCOMPARE(report->text(), QStringLiteral("7 行を読み込み（見出し 0 行、空行 1 行、数値が足りず無視 1 行: 4 行目）\n"
                                          "線分 3 本を出力（LINE2D 2 本、LINE3D 1 本）、長さ 0 で省略 1 本\n"
                                          "数字のない欄から読んだ座標 3 個: 1 行目"));
  // The same counts and segments as the core's own conversion of the file.
  lintaro::SegmentList segments;
  lintaro::ConversionOptions options;
  options.observer = &segments;
  lintaro::OutputArea output;
  const lintaro::ConversionReport core =
      lintaro::ConvertLines3D(Fixture("mixed_kinds.csv").toStdString(), options, output).report;
  const lintaro::ConversionReport& shown = window.form.LastConversion()->result.report;
  QCOMPARE(shown.lines_read, core.lines_read);
  QCOMPARE(shown.ignored_lines.first_lines, core.ignored_lines.first_lines);
  QCOMPARE(shown.line2d_commands, core.line2d_commands);
  QCOMPARE(shown.line3d_commands, core.line3d_commands);
  QCOMPARE(shown.zero_length_segments, core.zero_length_segments);
  QCOMPARE(window.form.LastConversion()->segments.size(), segments.Segments().size());
  image = preview->Canvas()->grab().toImage();
  QVERIFY(HasColour(image, lintaro::k3DSegmentColour));

  QTemporaryDir folder;
  window.Choose(folder.filePath(QStringLiteral("gone.csv")));
  QCOMPARE(window.boxes->shown.size(), 2u);  // the heading's warning, then the error box
  QCOMPARE(report->text(), QStringLiteral("ファイルを開けませんでした。"));
  image = preview->Canvas()->grab().toImage();
  QVERIFY(!HasColour(image, lintaro::kFlatSegmentColour));
}

void WindowTest::previewZoomPanFit() {
  Window window;
  window.Choose(Fixture("two_polylines.csv"));  // from (0, 0) to (3, 3)
  window.form.ShowPreview();
  PlanCanvas* canvas = window.form.Preview()->Canvas();
  QVERIFY(QTest::qWaitForWindowExposed(window.form.Preview()));
  const lintaro::PlanView fitted = canvas->View();
  // Fitted: the whole drawing inside, with the margin, and centred.
  for (const QPointF corner : {canvas->ToPixels(0, 0), canvas->ToPixels(3, 3)}) {
    QVERIFY(corner.x() >= lintaro::kMarginPixels - 1e-9 &&
            corner.x() <= canvas->width() - lintaro::kMarginPixels + 1e-9);
    QVERIFY(corner.y() >= lintaro::kMarginPixels - 1e-9 &&
            corner.y() <= canvas->height() - lintaro::kMarginPixels + 1e-9);
  }
  QVERIFY(canvas->ToPixels(0, 0).y() > canvas->ToPixels(3, 3).y());  // y up

  // Two notches of the wheel zoom about the cursor: the point under it stays.
  const QPointF cursor = canvas->ToPixels(1, 0);
  QWheelEvent wheel(cursor, canvas->mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas, &wheel);
  QCOMPARE(canvas->View().pixels_per_unit, fitted.pixels_per_unit * 1.25 * 1.25);
  QVERIFY((canvas->ToPixels(1, 0) - cursor).manhattanLength() < 1e-6);

  // Dragging moves the drawing with the mouse.
  const QPoint start = cursor.toPoint();
  QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(canvas, start + QPoint(30, -20));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, -20));
  QVERIFY((canvas->ToPixels(1, 0) - (cursor + QPointF(30, -20))).manhattanLength() < 1e-6);

  // A double click fits again, as does the Home key; so does a resize, to the new size.
  QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, start);
  QCOMPARE(canvas->View().pixels_per_unit, fitted.pixels_per_unit);
  QCOMPARE(canvas->View().centre_x, fitted.centre_x);
  QApplication::sendEvent(canvas, &wheel);
  QTest::keyClick(canvas, Qt::Key_Home);
  QCOMPARE(canvas->View().pixels_per_unit, fitted.pixels_per_unit);
  window.form.Preview()->resize(window.form.Preview()->width() * 2, window.form.Preview()->height() * 2);
  QTRY_VERIFY(canvas->View().pixels_per_unit > fitted.pixels_per_unit * 1.5);
}

QTEST_MAIN(WindowTest)
#include "main_window_test.moc"
