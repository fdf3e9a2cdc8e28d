// The open-file dialog of the window. What the dialog remembers between
// openings (the last full path and the last filter entry) is the form's; the
// running of the dialog goes to a FileChooser, which tests replace.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

#include "window/form.h"

class QWidget;

namespace lintaro::qt {

struct OpenFileRequest {
  QWidget* owner = nullptr;
  QString directory;         // the folder shown first
  QString file_name;         // pre-filled in the file-name box; may be empty
  QStringList name_filters;  // in Qt's form: "Description (*.a *.b)"
  int filter_index = 1;      // 1-based entry of name_filters
};

struct OpenFileAnswer {
  QString path;  // full path of an existing file
  int filter_index = 1;  // 1-based entry it was chosen with; 0 when unknown
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Runs the dialog; nothing when the user cancels or the dialog fails.
  virtual std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) = 0;
};

// Qt's open-file dialog: existing files only, modal to the application,
// centred horizontally on the screen of the active window with a third of
// the free height above it (a platform's native dialog, where Qt uses one,
// places itself).
class QtFileChooser final : public FileChooser {
 public:
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) override;
};

// The entries of a filter "Description|*.a;*.b|Description|*.*" in Qt's
// form. Patterns match without regard to case, and "*.*" matches every file,
// names without a dot included.
QStringList NameFiltersFromBarList(QStringView filter);

class TOpenDialog : public QObject {
  Q_OBJECT

 public:
  // Remembers in `memory`, which must outlive it.
  TOpenDialog(QWidget* owner, window::OpenDialogMemory& memory);
  ~TOpenDialog() override;

  void SetFilter(QStringView filter) { filter_ = filter.toString(); }
  // 1-based entry of the filter, the first one until the user chooses another.
  int FilterIndex() const { return memory_.filter_index; }
  void SetInitialDir(const QString& folder) { memory_.initial_dir = folder.toStdU16String(); }
  // The full path chosen last; empty before the first choice.
  QString FileName() const { return QString::fromStdU16String(memory_.file_name); }

  // Runs the dialog. True when the user chose a file, which FileName() then
  // holds; false when the user cancelled.
  bool Execute();

  void SetChooser(std::unique_ptr<FileChooser> chooser);

 private:
  QWidget* owner_;
  window::OpenDialogMemory& memory_;
  std::unique_ptr<FileChooser> chooser_;
  QString filter_;
};

}  // namespace lintaro::qt
