#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/plan_view.h"
#include "core_path.h"
#include "cp932_text.h"
#include "decimal_separator.h"
#include "preview_window.h"
#include "settings_dialog.h"
#include "window/conversion_summary.h"
#include "window/form_layout.h"
#include "window/menus.h"
#include "window/preview_rows.h"
#include "window/message_texts.h"
#include "window/texts.h"

namespace lintaro::qt {
namespace {

using window::ControlKind;
using window::ControlLayout;
using window::kForm;

QString Text(std::u16string_view text) { return QStringView(text).toString(); }

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// The window's font where it exists, else IPA's proportional Gothic, which
// was made to the same metrics and covers the same characters.
const QStringList kFontFamilies = {Text(kForm.font_face), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")};

template <typename Widget>
Widget* Placed(Widget* widget, const ControlLayout& layout) {
  widget->setObjectName(Name(layout.name));
  widget->setGeometry(layout.bounds.left, layout.bounds.top, layout.bounds.width, layout.bounds.height);
  return widget;
}

// The busy cursor for the length of a conversion, taken back on every path.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The local files a drag carries, in its order; empty when it carries none.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files += url.toLocalFile();
  }
  return files;
}

QKeySequence KeysOf(const window::Shortcut& shortcut) {
  const QKeyCombination key(shortcut.control ? Qt::ControlModifier : Qt::NoModifier,
                           static_cast<Qt::Key>(Qt::Key_A + (shortcut.key - 'A')));
  return QKeySequence(key);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_({Cp932ToUtf16, Utf8ToUtf16Text}),
      message_box_(std::make_unique<QtMessageBox>()) {
  setObjectName(Name(kForm.name));
  setWindowTitle(Text(kForm.caption));
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/lintaro/lintaro_%1.png").arg(size), QSize(size, size));
  }
  setWindowIcon(icon);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  QFont form_font = font();
  form_font.setFamilies(kFontFamilies);
  form_font.setPixelSize(kForm.font_pixels);
  form_font.setWeight(QFont::Normal);
  setFont(form_font);
  move(kForm.left, kForm.top);
  setAcceptDrops(true);

  // The menu bar above the client area, which keeps the form's size; the
  // window grows by the menu's height.
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  frame->setSizeConstraint(QLayout::SetFixedSize);
  frame->setMenuBar(CreateMenuBar());
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setFixedSize(kForm.client_width, kForm.client_height);
  frame->addWidget(client_);

  for (const ControlLayout& layout : window::kControls) {
    controls_[static_cast<std::size_t>(layout.id)] = CreateControl(layout);
  }
  using window::ControlId;
  Button1 = Control<QPushButton>(ControlId::kButton1);
  Edit1 = Control<QLineEdit>(ControlId::kEdit1);
  RadioGroup1 = Control<TRadioGroup>(ControlId::kRadioGroup1);
  CheckBox1 = Control<QCheckBox>(ControlId::kCheckBox1);
  CheckBox2 = Control<QCheckBox>(ControlId::kCheckBox2);
  RichEdit1 = Control<QPlainTextEdit>(ControlId::kRichEdit1);
  Button3 = Control<QPushButton>(ControlId::kButton3);
  Button2 = Control<QPushButton>(ControlId::kButton2);
  Label1 = Control<QLabel>(ControlId::kLabel1);
  Label2 = Control<QLabel>(ControlId::kLabel2);
  Label3 = Control<QLabel>(ControlId::kLabel3);
  Label4 = Control<QLabel>(ControlId::kLabel4);
  Label5 = Control<QLabel>(ControlId::kLabel5);
  Label6 = Control<QLabel>(ControlId::kLabel6);
  Label7 = Control<QLabel>(ControlId::kLabel7);
  Label8 = Control<QLabel>(ControlId::kLabel8);
  Label9 = Control<QLabel>(ControlId::kLabel9);
  SetTabOrder();
  Button1->setFocus();

  OpenDialog1 = new TOpenDialog(this, form_.dialog);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->SetFilter(window::kOpenDialogFilter);

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });

  ReadDecimalSeparator();
}

TForm1::~TForm1() = default;

QWidget* TForm1::CreateControl(const ControlLayout& layout) {
  const QString caption = Text(layout.caption);
  switch (layout.kind) {
    case ControlKind::kPushButton: {
      auto* button = new QPushButton(caption, client_);
      // Enter presses the focused button, as in a dialog-style window; Qt
      // does that by itself only inside a dialog.
      button->setAutoDefault(true);
      return Placed(button, layout);
    }
    case ControlKind::kEdit: {
      auto* edit = new QLineEdit(client_);
      edit->setReadOnly(true);
      return Placed(edit, layout);
    }
    case ControlKind::kRadioGroup: {
      auto* group = new TRadioGroup(layout.caption, window::kModeItems, client_);
      group->SetItemIndex(window::kStartModeIndex);
      return Placed(group, layout);
    }
    case ControlKind::kCheckBox:
      return Placed(new QCheckBox(caption, client_), layout);
    case ControlKind::kRichEdit:
      return Placed(CreateOutputArea(), layout);
    case ControlKind::kLabel:
      return Placed(new QLabel(caption, client_), layout);
  }
  return nullptr;
}

QPlainTextEdit* TForm1::CreateOutputArea() {
  auto* area = new QPlainTextEdit(client_);
  area->setLineWrapMode(QPlainTextEdit::NoWrap);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setTabChangesFocus(false);
  // The system's sunken edge, two pixels, drawn alike by every style.
  area->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // The selection shows only while the output area has the focus: without
  // it the selection is painted in the inactive colours, here those of plain
  // text.
  QPalette palette = area->palette();
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
  palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
  area->setPalette(palette);
  area->viewport()->installEventFilter(this);
  area->installEventFilter(this);
  area->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(area, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    QMenu* menu = CreateOutputMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(RichEdit1->viewport()->mapToGlobal(position));
  });
  return area;
}

void TForm1::SetTabOrder() {
  std::vector<std::pair<int, QWidget*>> tab_stops;
  for (const ControlLayout& layout : window::kControls) {
    if (layout.tab_order) tab_stops.emplace_back(*layout.tab_order, Control<QWidget>(layout.id));
  }
  std::sort(tab_stops.begin(), tab_stops.end());
  QWidget* previous = nullptr;
  for (const auto& [order, widget] : tab_stops) {
    const std::vector<QWidget*> stops =
        widget == RadioGroup1 ? std::vector<QWidget*>{RadioGroup1, RadioGroup1->Item(0), RadioGroup1->Item(1)}
                              : std::vector<QWidget*>{widget};
    for (QWidget* stop : stops) {
      if (previous != nullptr) QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
  }
}

void TForm1::SetMessageBox(std::unique_ptr<MessageBox> message_box) { message_box_ = std::move(message_box); }

QMenuBar* TForm1::CreateMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MenuBar"));
  for (const window::Menu& menu : window::kMenuBar) {
    QMenu* entries = bar->addMenu(Text(menu.caption));
    for (const window::MenuItem& item : menu.items) {
      if (item.separator_before) entries->addSeparator();
      QAction* action = entries->addAction(Text(item.caption));
      action->setData(static_cast<int>(item.command));
      if (item.shortcut) action->setShortcut(KeysOf(*item.shortcut));
      connect(action, &QAction::triggered, this, [this, command = item.command] { RunCommand(command); });
    }
    // Greyed out what cannot act while the menu is open; its keys stay
    // pressable, and each command checks for itself.
    connect(entries, &QMenu::aboutToShow, this, [this, entries] {
      const window::CommandState state = CommandState();
      for (QAction* action : entries->actions()) {
        if (!action->isSeparator()) {
          action->setEnabled(window::Enabled(static_cast<window::Command>(action->data().toInt()), state));
        }
      }
    });
    connect(entries, &QMenu::aboutToHide, this, [entries] {
      for (QAction* action : entries->actions()) action->setEnabled(true);
    });
  }
  return bar;
}

window::CommandState TForm1::CommandState() const {
  return {RichEdit1->document()->isUndoAvailable(), RichEdit1->textCursor().hasSelection(), RichEdit1->canPaste(),
          !RichEdit1->document()->isEmpty(), LastConversion() != nullptr};
}

void TForm1::RunCommand(window::Command command) {
  using window::Command;
  switch (command) {
    case Command::kChooseFile:
      return Guarded([this] { Button1Click(); });
    case Command::kClose:
      return Guarded([this] { Button2Click(); });
    case Command::kUndo:
      return RichEdit1->undo();
    case Command::kCut:
      return RichEdit1->cut();
    case Command::kCopy:
      return RichEdit1->copy();
    case Command::kPaste:
      return RichEdit1->paste();
    case Command::kDelete:
      return RichEdit1->textCursor().removeSelectedText();
    case Command::kSelectAll:
      return Guarded([this] { Button3Click(); });
    case Command::kPreview:
      return ShowPreview();
    case Command::kCopyReport:
      if (LastConversion()) QApplication::clipboard()->setText(Text(window::ReportText(*LastConversion())));
      return;
    case Command::kSettings:
      return Guarded([this] { ShowSettings(); });
    case Command::kHelp: {
      const QString read_me = QDir(QCoreApplication::applicationDirPath()).filePath(Text(window::kReadMeName));
      if (!QFileInfo::exists(read_me) || !QDesktopServices::openUrl(QUrl::fromLocalFile(read_me))) {
        ShowMessage(window::ReadMeMissingMessage(QDir::toNativeSeparators(read_me).toStdU16String()));
      }
      return;
    }
    case Command::kAbout:
      ShowMessage(window::AboutMessage(QtLine()));
      return;
    case Command::kCount:
      return;
  }
}

std::u16string TForm1::QtLine() { return QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())).toStdU16String(); }

QMenu* TForm1::CreateOutputMenu() {
  QMenu* menu = RichEdit1->createStandardContextMenu();
  QAction* first_standard = menu->actions().value(0);
  auto* preview = new QAction(Text(window::kPreviewMenuEntry), menu);
  preview->setObjectName(QStringLiteral("PreviewAction"));
  connect(preview, &QAction::triggered, this, [this] { ShowPreview(); });
  auto* copy_report = new QAction(Text(window::kCopyReportMenuEntry), menu);
  copy_report->setObjectName(QStringLiteral("CopyReportAction"));
  copy_report->setEnabled(LastConversion() != nullptr);
  connect(copy_report, &QAction::triggered, this, [this] {
    if (LastConversion()) QApplication::clipboard()->setText(Text(window::ReportText(*LastConversion())));
  });
  menu->insertAction(first_standard, preview);
  menu->insertAction(first_standard, copy_report);
  menu->insertSeparator(first_standard);
  return menu;
}

void TForm1::ShowPreview() {
  if (preview_ == nullptr) {
    preview_ = new PreviewWindow(this);
    preview_->SetSummary(LastConversion());
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

void TForm1::FormShow() { OpenDialog1->SetInitialDir(QCoreApplication::applicationDirPath()); }

void TForm1::Button1Click() {
  if (!OpenDialog1->Execute()) return;
  ConvertChosen(OpenDialog1->FileName());
}

void TForm1::Button3Click() {
  RichEdit1->setFocus();
  RichEdit1->selectAll();
}

void TForm1::Button2Click() { close(); }

void TForm1::FormClose() {}

void TForm1::ConvertChosen(const QString& path) {
  Edit1->setText(QDir::toNativeSeparators(path));
  if (window::ModeOfItem(RadioGroup1->ItemIndex()) == DrawingMode::kVextal) {
    ConvertLines(path);
  } else {
    ConvertLines3D(path);
  }
}

void TForm1::ConvertLines(const QString& path) { Convert(path, DrawingMode::kVextal); }

void TForm1::ConvertLines3D(const QString& path) { Convert(path, DrawingMode::kVextal3D); }

window::FormChoices TForm1::Choices() const { return {CheckBox1->isChecked(), CheckBox2->isChecked()}; }

void TForm1::Convert(const QString& path, DrawingMode mode) {
  const window::FormChoices choices = Choices();
  Answer(
      [&] { return form_.FileChosen(CorePath(path), QDir::toNativeSeparators(path).toStdU16String(), mode, choices); });
}

void TForm1::Answer(const std::function<window::FormAnswer()>& ask) {
  window::FormAnswer answer;
  {
    BusyCursor busy;
    answer = ask();
    if (answer.output) ShowOutput(*answer.output);
  }
  if (answer.output && preview_ != nullptr) preview_->SetSummary(LastConversion());
  if (answer.open == window::Open::kReadingSettings) ShowSettings();
  if (answer.message && message_box_->Show(this, *answer.message)) {
    Answer([this] { return form_.BoxButtonPressed(); });
  }
}

void TForm1::ShowSettings() {
  const window::ReadingSettings settings = form_.reading;
  SettingsDialog dialog(this, window::SettingsDraft(settings), [&](const window::SettingsDraft& draft) {
    return form_.SettingsGridOf(draft.Applied(settings));
  });
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return;
  const window::ReadingSettings chosen = dialog.Draft().Applied(settings);
  const DrawingMode mode = window::ModeOfItem(RadioGroup1->ItemIndex());
  const window::FormChoices choices = Choices();
  Answer([&] { return form_.SettingsChosen(chosen, mode, choices); });
}

void TForm1::ShowOutput(const OutputArea& output) {
  Cp932ToText(output.Text(), shown_text_);
  RichEdit1->setPlainText(shown_text_);
}

void TForm1::ShowMessage(const window::Message& message) { message_box_->Show(this, message); }

void TForm1::Guarded(const std::function<void()>& handler) {
  form_.Guarded(handler, [this](const window::Message& message) { ShowMessage(message); });
}

void TForm1::ReadDecimalSeparator() { form_.decimal_separator = SystemDecimalSeparator(); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown by the program, not brought back from the task bar.
  if (!event->spontaneous()) Guarded([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
  Guarded([this] { FormClose(); });
  event->accept();
  if (preview_ != nullptr) preview_->close();
}

void TForm1::changeEvent(QEvent* event) {
  // The application passes a change of the regional settings on to its
  // windows as a locale change.
  if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
  QWidget::changeEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  Guarded([this, &files] {
    ConvertChosen(files.front());
    // The others are named, so that nobody thinks them converted.
    if (files.size() > 1) {
      ShowMessage(window::OnlyFirstDroppedMessage(static_cast<std::uint64_t>(files.size()),
                                                  QDir::toNativeSeparators(files.front()).toStdU16String()));
    }
  });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // A file dropped on the output area converts like one dropped anywhere else
  // on the window, instead of its name being typed into the text; dragged
  // text goes on to the editor.
  if (watched == RichEdit1->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (DroppedFiles(drop->mimeData()).isEmpty()) break;
        if (event->type() == QEvent::Drop) {
          dropEvent(drop);
        } else {
          drop->acceptProposedAction();
        }
        return true;
      }
      default:
        break;
    }
  }
  // Tab types a tab in the output area; Ctrl+Tab and Ctrl+Shift+Tab leave
  // it, as in every edit control that takes the Tab key.
  if (watched == RichEdit1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      focusNextPrevChild(!back);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lintaro::qt
