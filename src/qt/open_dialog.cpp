#include "open_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QScreen>
#include <QWidget>

namespace lintaro::qt {
namespace {

// "*.csv" as "*.[cC][sS][vV]": most file systems outside Windows tell case
// apart, the dialog's patterns must not. "*.*" is every file, as on Windows,
// names without a dot too.
QString CaseBlindPattern(const QString& pattern) {
  if (pattern == u"*.*") return QStringLiteral("*");
#ifdef Q_OS_WIN
  // Windows' own dialog matches without regard to case and knows no sets.
  return pattern;
#endif
  QString blind;
  for (const QChar c : pattern) {
    if (c.isLetter() && c.toLower() != c.toUpper()) {
      blind += u'[';
      blind += c.toLower();
      blind += c.toUpper();
      blind += u']';
    } else {
      blind += c;
    }
  }
  return blind;
}

}  // namespace

QStringList NameFiltersFromBarList(QStringView filter) {
  const QList<QStringView> parts = filter.split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QStringView pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      patterns += CaseBlindPattern(pattern.trimmed().toString());
    }
    entries += parts[i].toString() + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return entries;
}

std::optional<OpenFileAnswer> QtFileChooser::Choose(const OpenFileRequest& request) {
  QFileDialog dialog(request.owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The entries show their descriptions only, as they stand.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setNameFilters(request.name_filters);
  if (request.filter_index >= 1 && request.filter_index <= request.name_filters.size()) {
    dialog.selectNameFilter(request.name_filters[request.filter_index - 1]);
  }
  if (!request.directory.isEmpty()) dialog.setDirectory(request.directory);
  if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);

  QWidget* active = QApplication::activeWindow();
  QScreen* screen = active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect free = screen->availableGeometry();
    const QSize size = dialog.sizeHint();
    dialog.move(free.left() + (free.width() - size.width()) / 2, free.top() + (free.height() - size.height()) / 3);
  }

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // With the details hidden the dialog names the entry by its description.
  const QString chosen = dialog.selectedNameFilter();
  int chosen_index = 0;
  for (qsizetype i = 0; i < request.name_filters.size(); ++i) {
    const QString& entry = request.name_filters[i];
    if (entry == chosen || entry.left(entry.lastIndexOf(u'(')).trimmed() == chosen) {
      chosen_index = static_cast<int>(i) + 1;
      break;
    }
  }
  return OpenFileAnswer{files.front(), chosen_index};
}

TOpenDialog::TOpenDialog(QWidget* owner, window::OpenDialogMemory& memory)
    : QObject(owner), owner_(owner), memory_(memory), chooser_(std::make_unique<QtFileChooser>()) {}

TOpenDialog::~TOpenDialog() = default;

void TOpenDialog::SetChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

bool TOpenDialog::Execute() {
  OpenFileRequest request;
  request.owner = owner_;
  request.directory = QString::fromStdU16String(memory_.initial_dir);
  request.file_name = FileName();
  request.name_filters = NameFiltersFromBarList(filter_);
  request.filter_index = memory_.filter_index;
  const std::optional<OpenFileAnswer> answer = chooser_->Choose(request);
  if (!answer) return false;
  memory_.Remember(answer->path.toStdU16String(), answer->filter_index);
  return true;
}

}  // namespace lintaro::qt
