// The open-file dialog of the window. It keeps what the dialog remembers
// between openings (the last full path and the last filter entry) and hands
// the running of the dialog to a FileChooser, which tests replace.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

class QWidget;

namespace lintaro::qt {

struct OpenFileRequest {
  QWidget* owner = nullptr;
  QString directory;         // the folder shown first
  QString file_name;         // pre-filled in the file-name box; may be empty
  QStringList name_filters;  // in Qt's form: "Description (*.a *.b)"
  int selected_filter = 0;   // index into name_filters
};

struct OpenFileAnswer {
  QString path;  // full path of an existing file
  int selected_filter = 0;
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
  explicit TOpenDialog(QWidget* owner);
  ~TOpenDialog() override;

  void SetFilter(QStringView filter) { filter_ = filter.toString(); }
  // 1-based entry of the filter, the first one until the user chooses another.
  void SetInitialDir(const QString& folder) { initial_dir_ = folder; }
  // The full path chosen last; empty before the first choice.
  const QString& FileName() const { return file_name_; }

  // Runs the dialog. True when the user chose a file, which FileName() then
  // holds; false when the user cancelled.
  bool Execute();

  void SetChooser(std::unique_ptr<FileChooser> chooser);

 private:
  QWidget* owner_;
  std::unique_ptr<FileChooser> chooser_;
  QString filter_;
  int filter_index_ = 1;
  QString initial_dir_;
  QString file_name_;
};

}  // namespace lintaro::qt
