#include "settings_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <utility>

namespace lintaro::qt {
namespace {

QString Text(std::u16string_view text) { return QStringView(text).toString(); }

template <typename Widget>
Widget* Placed(Widget* widget, const window::Bounds& at, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(at.left, at.top, at.width, at.height);
  return widget;
}

// A child of the dialog at its place, though a group box stands around it.
template <typename Widget>
Widget* PlacedIn(Widget* widget, const window::Bounds& at, const window::Bounds& group, const char* name) {
  return Placed(widget, window::Bounds{at.left - group.left, at.top - group.top, at.width, at.height}, name);
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner, const window::SettingsDraft& draft, window::GridReader read_grid)
    : QDialog(owner), draft_(draft), read_grid_(std::move(read_grid)), grid_draft_(draft) {
  using window::kSettingsDialog;
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(Text(window::kSettingsCaption));
  setFixedSize(kSettingsDialog.client_width, kSettingsDialog.client_height);

  auto* format = Placed(new QGroupBox(Text(window::kFormatCaption), this), kSettingsDialog.format_group, "FormatGroup");
  formats_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < window::kFormatItems.size(); ++i) {
    auto* item = PlacedIn(new QRadioButton(Text(window::kFormatItems[i]), format), kSettingsDialog.format_items[i],
                          kSettingsDialog.format_group, "Format");
    item->setObjectName(QStringLiteral("Format%1").arg(i));
    formats_->addButton(item, static_cast<int>(i));
  }
  formats_->button(window::ItemOfFormat(draft_.Format()))->setChecked(true);
  connect(formats_, &QButtonGroup::idClicked, this, [this](int index) {
    draft_.SetFormat(window::FormatOfItem(index));
    Refresh();
  });
  axes_caption_ = PlacedIn(new QLabel(Text(window::kSimaAxesCaption), format), kSettingsDialog.sima_axes_caption,
                           kSettingsDialog.format_group, "SimaAxesCaption");
  axes_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < window::kSimaAxesItems.size(); ++i) {
    auto* item = PlacedIn(new QRadioButton(Text(window::kSimaAxesItems[i]), format), kSettingsDialog.sima_axes_items[i],
                          kSettingsDialog.format_group, "SimaAxes");
    item->setObjectName(QStringLiteral("SimaAxes%1").arg(i));
    axes_->addButton(item, static_cast<int>(i));
  }
  axes_->button(window::ItemOfAxes(draft_.Axes()))->setChecked(true);
  connect(axes_, &QButtonGroup::idClicked, this, [this](int index) { draft_.SetAxes(window::AxesOfItem(index)); });

  auto* columns =
      Placed(new QGroupBox(Text(window::kColumnsGroupCaption), this), kSettingsDialog.columns_group, "ColumnsGroup");
  columns_ = columns;
  const window::Bounds& group = kSettingsDialog.columns_group;
  automatic_ = PlacedIn(new QRadioButton(Text(window::kColumnsAutomatic), columns), kSettingsDialog.automatic, group,
                        "AutomaticColumns");
  chosen_ =
      PlacedIn(new QRadioButton(Text(window::kColumnsChosen), columns), kSettingsDialog.chosen, group, "ChosenColumns");
  PlacedIn(new QLabel(Text(window::kGridHint), columns), kSettingsDialog.hint, group, "GridHint");

  grid_ = PlacedIn(new QTableWidget(columns), kSettingsDialog.grid, group, "Grid");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->verticalHeader()->setDefaultSectionSize(18);
  grid_->horizontalHeader()->setSectionsClickable(true);
  // In the grid's place while it has no rows, on the grid's colour.
  why_empty_ = PlacedIn(new QLabel(columns), kSettingsDialog.grid, group, "GridWhyEmpty");
  why_empty_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  why_empty_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  why_empty_->setWordWrap(true);
  why_empty_->setMargin(12);
  why_empty_->setBackgroundRole(QPalette::Base);
  why_empty_->setAutoFillBackground(true);
  Fill(read_grid_(draft_));
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &SettingsDialog::ClickColumn);

  choice_ = PlacedIn(new QLabel(columns), kSettingsDialog.choice, group, "Choice");
  auto* swap = PlacedIn(new QPushButton(Text(window::kSwapXYButton), columns), kSettingsDialog.swap, group, "SwapXY");
  auto* clear_z = PlacedIn(new QPushButton(Text(window::kClearZ), columns), kSettingsDialog.clear_z, group, "ClearZ");
  connect(swap, &QPushButton::clicked, this, [this] {
    draft_.SwapXAndY();
    Refresh();
  });
  connect(clear_z, &QPushButton::clicked, this, [this] {
    draft_.ClearZ();
    Refresh();
  });
  connect(automatic_, &QRadioButton::clicked, this, [this] {
    draft_.SetAutomatic(true);
    Refresh();
  });
  connect(chosen_, &QRadioButton::clicked, this, [this] {
    draft_.SetAutomatic(false);
    Refresh();
  });

  auto* encoding = Placed(new QGroupBox(Text(window::kEncodingCaption), this), kSettingsDialog.encoding_group,
                          "EncodingGroup");
  encodings_ = new QButtonGroup(this);
  for (std::size_t i = 0; i < window::kEncodingItems.size(); ++i) {
    auto* item = PlacedIn(new QRadioButton(Text(window::kEncodingItems[i]), encoding),
                          kSettingsDialog.encoding_items[i], kSettingsDialog.encoding_group, "Encoding");
    item->setObjectName(QStringLiteral("Encoding%1").arg(i));
    encodings_->addButton(item, static_cast<int>(i));
  }
  encodings_->button(window::ItemOfEncoding(draft_.Encoding()))->setChecked(true);
  connect(encodings_, &QButtonGroup::idClicked, this, [this](int index) {
    draft_.SetEncoding(window::EncodingOfItem(index));
    Refresh();
  });

  ok_ = Placed(new QPushButton(Text(window::kOk), this), kSettingsDialog.ok, "Ok");
  ok_->setDefault(true);
  auto* cancel = Placed(new QPushButton(Text(window::kCancel), this), kSettingsDialog.cancel, "Cancel");
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Refresh();
}

void SettingsDialog::ClickColumn(int column) {
  if (column < 0) return;
  draft_.ClickColumn(static_cast<std::size_t>(column));
  Refresh();
}

void SettingsDialog::Fill(const window::SettingsGrid& grid) {
  std::size_t width = 0;
  for (const auto& row : grid.rows) width = std::max(width, row.size());
  grid_->clear();
  grid_->setRowCount(static_cast<int>(grid.rows.size()));
  grid_->setColumnCount(static_cast<int>(width));
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    for (std::size_t c = 0; c < grid.rows[r].size(); ++c) {
      grid_->setItem(static_cast<int>(r), static_cast<int>(c),
                     new QTableWidgetItem(QString::fromStdU16String(grid.rows[r][c])));
    }
  }
  why_empty_->setText(QString::fromStdU16String(grid.why_empty));
  grid_->setVisible(width != 0);
  why_empty_->setVisible(width == 0);
}

void SettingsDialog::Refresh() {
  if (window::GridChanged(grid_draft_, draft_)) {
    Fill(read_grid_(draft_));
    grid_draft_ = draft_;
  }
  columns_->setEnabled(draft_.ColumnsApply());
  axes_caption_->setEnabled(draft_.AxesApply());
  for (QAbstractButton* item : axes_->buttons()) item->setEnabled(draft_.AxesApply());
  automatic_->setChecked(draft_.Automatic());
  chosen_->setChecked(!draft_.Automatic());
  QStringList heads;
  for (int c = 0; c < grid_->columnCount(); ++c) {
    heads += QString::fromStdU16String(window::ColumnHead(draft_, static_cast<std::size_t>(c)));
  }
  grid_->setHorizontalHeaderLabels(heads);
  choice_->setText(QString::fromStdU16String(window::ChoiceText(draft_)));
  ok_->setEnabled(draft_.Complete());
}

}  // namespace lintaro::qt
