// The main window: the file-selection button, the read-only file-name box,
// the mode group, the two options, the instruction labels, the output area
// and the select-all and close buttons. Choosing a file converts it at once.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "message_box.h"
#include "open_dialog.h"
#include "radio_group.h"
#include "window/form.h"
#include "window/form_layout.h"
#include "window/menus.h"
#include "window/settings_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace lintaro::qt {

class PreviewWindow;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QPushButton* Button1;
  QLineEdit* Edit1;
  TRadioGroup* RadioGroup1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPlainTextEdit* RichEdit1;
  QPushButton* Button3;
  QPushButton* Button2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  TOpenDialog* OpenDialog1;

  // Where message boxes go; tests record them instead.
  void SetMessageBox(std::unique_ptr<MessageBox> message_box);

  // The output area's context menu: the preview and the copy of the report,
  // then the area's standard entries. The caller owns it.
  QMenu* CreateOutputMenu();
  // Runs a command of the menus.
  void RunCommand(window::Command command);
  // The reading settings dialog, over the first rows of the file shown;
  // OK keeps its settings for the next conversions and converts that file
  // again with them (window::Form::SettingsChosen).
  void ShowSettings();
  // The About box's line of the toolkit: "Qt 6.4.2".
  static std::u16string QtLine();
  // Opens the preview of the last conversion, or brings it to the front.
  void ShowPreview();
  // The preview, once it has been opened.
  PreviewWindow* Preview() const { return preview_; }
  // What the last conversion did, or nothing before the first.
  const std::shared_ptr<const window::ConversionSummary>& LastConversion() const { return form_.LastConversion(); }

 public slots:
  void FormShow();
  void Button1Click();
  void Button3Click();
  void Button2Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenuBar* CreateMenuBar();
  window::CommandState CommandState() const;
  // Builds the control `layout` describes, named as it names it.
  QWidget* CreateControl(const window::ControlLayout& layout);
  QPlainTextEdit* CreateOutputArea();
  void SetTabOrder();
  // The control of the layout's row `id`.
  template <typename Widget>
  Widget* Control(window::ControlId id) const {
    return qobject_cast<Widget*>(controls_[static_cast<std::size_t>(id)]);
  }

  // Convert `path` in the mode Vextal and Vextal3D, with the check boxes'
  // options.
  void ConvertLines(const QString& path);
  void ConvertLines3D(const QString& path);
  // Converts `path` in the selected mode, as after a choice in the dialog,
  // and shows the form's answer.
  void ConvertChosen(const QString& path);
  void Convert(const QString& path, DrawingMode mode);
  // The options of the check boxes, for the next conversion.
  window::FormChoices Choices() const;
  // Shows what `ask` answers, asked under the busy cursor, and follows it:
  // what it opens, its box, and a press of the box's own button.
  void Answer(const std::function<window::FormAnswer()>& ask);
  // Shows the output area's text, all at once: one layout of the document,
  // however long.
  void ShowOutput(const OutputArea& output);
  void ShowMessage(const window::Message& message);
  // Runs an event handler; an error that leaves it is shown in the error box.
  void Guarded(const std::function<void()>& handler);
  void ReadDecimalSeparator();

  window::Form form_;
  // Where the controls stand, below the menu bar.
  QWidget* client_ = nullptr;
  std::array<QWidget*, window::kControlCount> controls_{};
  std::unique_ptr<MessageBox> message_box_;
  PreviewWindow* preview_ = nullptr;
  // The last conversion's text as given to the output area. Its room serves
  // the next conversion: taking 8 MB of fresh memory each time costs more
  // than decoding into it, 145-150 -> 120 ms for a full output area (see
  // "Speed tricks" in the README).
  QString shown_text_;
};

}  // namespace lintaro::qt
