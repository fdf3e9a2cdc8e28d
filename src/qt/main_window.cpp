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
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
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
#include "texts.h"
#include "window/form_layout.h"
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

// The one local file a drag carries, or nothing.
std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      message_box_(std::make_unique<QtMessageBox>()) {
  setObjectName(Name(kForm.name));
  setWindowTitle(Text(kForm.caption));
  setWindowIcon(QIcon(QStringLiteral(":/lintaro/lintaro.xpm")));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  QFont form_font = font();
  form_font.setFamilies(kFontFamilies);
  form_font.setPixelSize(kForm.font_pixels);
  form_font.setWeight(QFont::Normal);
  setFont(form_font);
  setFixedSize(kForm.client_width, kForm.client_height);
  move(kForm.left, kForm.top);
  setAcceptDrops(true);

  constexpr const ControlLayout& button1 = window::Control("Button1");
  Button1 = Placed(new QPushButton(Text(button1.caption), this), button1);

  Edit1 = Placed(new QLineEdit(this), window::Control("Edit1"));
  Edit1->setReadOnly(true);

  constexpr const ControlLayout& group = window::Control("RadioGroup1");
  RadioGroup1 = Placed(new TRadioGroup(group.caption, window::kModeItems, this), group);
  RadioGroup1->SetItemIndex(window::kStartModeIndex);

  constexpr const ControlLayout& check1 = window::Control("CheckBox1");
  CheckBox1 = Placed(new QCheckBox(Text(check1.caption), this), check1);
  constexpr const ControlLayout& check2 = window::Control("CheckBox2");
  CheckBox2 = Placed(new QCheckBox(Text(check2.caption), this), check2);

  RichEdit1 = Placed(new QPlainTextEdit(this), window::Control("RichEdit1"));
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RichEdit1->setTabChangesFocus(false);
  // The system's sunken edge, two pixels, drawn alike by every style.
  RichEdit1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  {
    // The selection shows only while the output area has the focus: without
    // it the selection is painted in the inactive colours, here those of
    // plain text.
    QPalette palette = RichEdit1->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    RichEdit1->setPalette(palette);
  }
  RichEdit1->viewport()->installEventFilter(this);
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    QMenu* menu = CreateOutputMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(RichEdit1->viewport()->mapToGlobal(position));
  });

  constexpr const ControlLayout& button3 = window::Control("Button3");
  Button3 = Placed(new QPushButton(Text(button3.caption), this), button3);
  constexpr const ControlLayout& button2 = window::Control("Button2");
  Button2 = Placed(new QPushButton(Text(button2.caption), this), button2);

  QLabel** const labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9};
  std::size_t next_label = 0;
  std::vector<std::pair<int, QWidget*>> tab_stops;
  for (const ControlLayout& layout : window::kControls) {
    if (layout.kind == ControlKind::kLabel) {
      *labels[next_label++] = Placed(new QLabel(Text(layout.caption), this), layout);
    } else if (layout.tab_order) {
      tab_stops.emplace_back(*layout.tab_order, findChild<QWidget*>(Name(layout.name)));
    }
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
  Button1->setFocus();
  // Enter presses the focused button, as in a dialog-style window; Qt does
  // that by itself only inside a dialog.
  for (QPushButton* button : {Button1, Button3, Button2}) button->setAutoDefault(true);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->SetFilter(window::kOpenDialogFilter);

  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });

  ReadDecimalSeparator();
}

TForm1::~TForm1() = default;

void TForm1::SetMessageBox(std::unique_ptr<MessageBox> message_box) { message_box_ = std::move(message_box); }

QMenu* TForm1::CreateOutputMenu() {
  QMenu* menu = RichEdit1->createStandardContextMenu();
  QAction* first_standard = menu->actions().value(0);
  auto* preview = new QAction(kPreviewMenuEntry.toString(), menu);
  preview->setObjectName(QStringLiteral("PreviewAction"));
  connect(preview, &QAction::triggered, this, [this] { ShowPreview(); });
  auto* copy_report = new QAction(kCopyReportMenuEntry.toString(), menu);
  copy_report->setObjectName(QStringLiteral("CopyReportAction"));
  copy_report->setEnabled(last_conversion_ != nullptr);
  connect(copy_report, &QAction::triggered, this, [this] {
    if (last_conversion_) QApplication::clipboard()->setText(ReportText(*last_conversion_));
  });
  menu->insertAction(first_standard, preview);
  menu->insertAction(first_standard, copy_report);
  menu->insertSeparator(first_standard);
  return menu;
}

void TForm1::ShowPreview() {
  if (preview_ == nullptr) {
    preview_ = new PreviewWindow(this);
    preview_->SetSummary(last_conversion_);
  }
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
}

void TForm1::SetLastConversion(std::shared_ptr<const ConversionSummary> summary) {
  last_conversion_ = std::move(summary);
  if (preview_ != nullptr) preview_->SetSummary(last_conversion_);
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
  if (RadioGroup1->ItemIndex() == 0) {
    ConvertLines(path);
  } else {
    ConvertLines3D(path);
  }
}

void TForm1::ConvertLines(const QString& path) { Convert(&lintaro::ConvertLines, path); }

void TForm1::ConvertLines3D(const QString& path) { Convert(&lintaro::ConvertLines3D, path); }

void TForm1::Convert(Conversion conversion, const QString& path) {
  ConversionOptions options;
  options.skip_first_line = CheckBox1->isChecked();
  options.skip_first_column = CheckBox2->isChecked();
  options.decimal_separator = decimal_separator_;
  SegmentList segments;
  options.observer = &segments;
  OutputArea output;
  auto summary = std::make_shared<ConversionSummary>();
  summary->plain_mode = conversion == static_cast<Conversion>(&lintaro::ConvertLines);
  {
    BusyCursor busy;
    try {
      summary->result = conversion(CorePath(path), options, output);
    } catch (const InOutError&) {
      // The header lines were written before the file failed to open.
      ShowOutput(output);
      summary->opened = false;
      SetLastConversion(std::move(summary));
      throw;
    }
    ShowOutput(output);
    summary->segments = segments.TakeSegments();
    SetLastConversion(summary);
  }
  if (!summary->result.Completed()) ShowStopWarning(summary->result);
}

void TForm1::ShowOutput(const OutputArea& output) {
  Cp932ToText(output.Text(), shown_text_);
  RichEdit1->setPlainText(shown_text_);
}

void TForm1::ShowStopWarning(const ConversionResult& result) {
  message_box_->Show(this, Message{Message::Icon::kWarning, Text(window::kApplicationTitle),
                                   QString::fromStdU16String(window::StopWarningText(result))});
}

void TForm1::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    message_box_->Show(this, ErrorMessage(error));
  }
}

void TForm1::ReadDecimalSeparator() { decimal_separator_ = SystemDecimalSeparator(); }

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
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  Guarded([this, &path] { ConvertChosen(*path); });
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
        if (!DroppedFile(drop->mimeData())) break;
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
  return QWidget::eventFilter(watched, event);
}

}  // namespace lintaro::qt
