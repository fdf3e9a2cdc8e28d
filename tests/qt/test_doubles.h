// Stand-ins for the open-file dialog and the message boxes, so that no test
// waits for a person: the dialog gives prepared answers, the boxes are
// recorded.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qt/message_box.h"
#include "qt/open_dialog.h"

namespace lintaro::qt::testing {

struct DialogScript {
  std::deque<OpenFileAnswer> answers;  // an empty path: the user cancels
  std::vector<OpenFileRequest> requests;
};

class ScriptedFileChooser final : public FileChooser {
 public:
  explicit ScriptedFileChooser(std::shared_ptr<DialogScript> script) : script_(std::move(script)) {}
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) override {
    script_->requests.push_back(request);
    if (script_->answers.empty()) return std::nullopt;
    const OpenFileAnswer answer = script_->answers.front();
    script_->answers.pop_front();
    if (answer.path.isEmpty()) return std::nullopt;
    return answer;
  }

 private:
  std::shared_ptr<DialogScript> script_;
};

struct BoxRecord {
  std::vector<Message> shown;
  // Runs while a box would be up, to look at the window at that moment.
  std::function<void()> on_show;
};

class RecordingMessageBox final : public MessageBox {
 public:
  explicit RecordingMessageBox(std::shared_ptr<BoxRecord> record) : record_(std::move(record)) {}
  void Show(QWidget*, const Message& message) override {
    record_->shown.push_back(message);
    if (record_->on_show) record_->on_show();
  }

 private:
  std::shared_ptr<BoxRecord> record_;
};

}  // namespace lintaro::qt::testing
