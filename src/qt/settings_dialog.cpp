#include "settings_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <map>
#include <utility>

namespace lintaro::qt {
namespace {

using window::SettingsControlKind;
using window::SettingsControlLayout;

QString Text(std::u16string_view text) { return QStringView(text).toString(); }

}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner, const window::SettingsDraft& draft, window::GridReader read_grid)
    : QDialog(owner), draft_(draft), read_grid_(std::move(read_grid)), grid_draft_(draft) {
  using window::kSettingsDialog;
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(Text(kSettingsDialog.caption));
  setFixedSize(kSettingsDialog.client_width, kSettingsDialog.client_height);

  // The items of each choice are exclusive among themselves, whatever group
  // box they share with another choice's.
  std::map<window::Choice, QButtonGroup*> choices;
  for (const SettingsControlLayout& row : window::kSettingsControls) {
    QWidget* parent = row.group ? controls_[static_cast<std::size_t>(*row.group)] : this;
    QWidget* control = CreateControl(row, parent);
    controls_[static_cast<std::size_t>(row.id)] = control;
    // A child of the dialog at its place, though a group box stands around
    // it.
    const window::Bounds origin = row.group ? window::Control(*row.group).bounds : window::Bounds{};
    control->setObjectName(QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())));
    control->setGeometry(row.bounds.left - origin.left, row.bounds.top - origin.top, row.bounds.width,
                         row.bounds.height);
    if (control == grid_) why_empty_->setGeometry(control->geometry());
    if (row.kind == SettingsControlKind::kRadioItem) {
      QButtonGroup*& group = choices[row.choice];
      if (group == nullptr) group = new QButtonGroup(this);
      group->addButton(static_cast<QRadioButton*>(control), row.item);
    }
  }
  Fill(read_grid_(draft_));
  Refresh();
}

QWidget* SettingsDialog::CreateControl(const SettingsControlLayout& row, QWidget* parent) {
  const QString caption = Text(row.caption);
  switch (row.kind) {
    case SettingsControlKind::kGroup:
      return new QGroupBox(caption, parent);
    case SettingsControlKind::kLabel:
    case SettingsControlKind::kChoiceText:
      return new QLabel(caption, parent);
    case SettingsControlKind::kRadioItem:
      return Pressing(new QRadioButton(caption, parent), row);
    case SettingsControlKind::kPushButton:
      return Pressing(new QPushButton(caption, parent), row);
    case SettingsControlKind::kGrid:
      return grid_ = CreateGrid(parent);
    case SettingsControlKind::kOk: {
      auto* ok = new QPushButton(caption, parent);
      ok->setDefault(true);
      connect(ok, &QPushButton::clicked, this, &QDialog::accept);
      return ok;
    }
    case SettingsControlKind::kCancel: {
      auto* cancel = new QPushButton(caption, parent);
      connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
      return cancel;
    }
  }
  return nullptr;
}

QTableWidget* SettingsDialog::CreateGrid(QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->verticalHeader()->setDefaultSectionSize(18);
  grid->horizontalHeader()->setSectionsClickable(true);
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &SettingsDialog::ClickColumn);
  // In the grid's place while it has no rows, on the grid's colour.
  why_empty_ = new QLabel(parent);
  why_empty_->setObjectName(QStringLiteral("GridWhyEmpty"));
  why_empty_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  why_empty_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  why_empty_->setWordWrap(true);
  why_empty_->setMargin(12);
  why_empty_->setBackgroundRole(QPalette::Base);
  why_empty_->setAutoFillBackground(true);
  return grid;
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

QAbstractButton* SettingsDialog::Pressing(QAbstractButton* button, const SettingsControlLayout& row) {
  connect(button, &QAbstractButton::clicked, this, [this, &row] {
    window::Press(row, draft_);
    Refresh();
  });
  return button;
}

void SettingsDialog::ClickColumn(int column) {
  if (column < 0) return;
  draft_.ClickColumn(static_cast<std::size_t>(column));
  Refresh();
}

void SettingsDialog::Refresh() {
  if (window::GridChanged(grid_draft_, draft_)) {
    Fill(read_grid_(draft_));
    grid_draft_ = draft_;
  }
  for (const SettingsControlLayout& row : window::kSettingsControls) {
    QWidget* control = controls_[static_cast<std::size_t>(row.id)];
    control->setEnabled(window::Acts(row, draft_));
    if (row.kind == SettingsControlKind::kRadioItem && window::Chosen(row, draft_)) {
      static_cast<QRadioButton*>(control)->setChecked(true);
    }
    if (row.kind == SettingsControlKind::kChoiceText) {
      static_cast<QLabel*>(control)->setText(QString::fromStdU16String(window::ChoiceText(draft_)));
    }
  }
  QStringList heads;
  for (int c = 0; c < grid_->columnCount(); ++c) {
    heads += QString::fromStdU16String(window::ColumnHead(draft_, static_cast<std::size_t>(c)));
  }
  grid_->setHorizontalHeaderLabels(heads);
}

}  // namespace lintaro::qt
