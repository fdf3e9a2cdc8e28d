// Stand-ins for the open-file dialog and the message boxes, so that no test
// waits for a person: the dialog gives prepared answers, the boxes are
// recorded.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "message_box.h"
#include "open_dialog.h"

namespace lintaro::win32::testing {

struct DialogScript {
  std::deque<std::optional<OpenFileAnswer>> answers;  // nothing: the user cancels
  std::vector<OpenFileRequest> requests;
  // Runs while the dialog would be up, to look at the window at that moment.
  std::function<void()> on_show;
};

class ScriptedFileChooser final : public FileChooser {
 public:
  explicit ScriptedFileChooser(std::shared_ptr<DialogScript> script) : script_(std::move(script)) {}
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest& request) override {
    script_->requests.push_back(request);
    if (script_->on_show) script_->on_show();
    if (script_->answers.empty()) return std::nullopt;
    std::optional<OpenFileAnswer> answer = script_->answers.front();
    script_->answers.pop_front();
    return answer;
  }

 private:
  std::shared_ptr<DialogScript> script_;
};

struct BoxRecord {
  std::vector<Message> shown;
  std::vector<HWND> owners;
  std::function<void()> on_show;
};

class RecordingMessageDisplay final : public MessageDisplay {
 public:
  explicit RecordingMessageDisplay(std::shared_ptr<BoxRecord> record) : record_(std::move(record)) {}
  void Show(HWND owner, const Message& message) override {
    record_->shown.push_back(message);
    record_->owners.push_back(owner);
    if (record_->on_show) record_->on_show();
  }

 private:
  std::shared_ptr<BoxRecord> record_;
};

}  // namespace lintaro::win32::testing
