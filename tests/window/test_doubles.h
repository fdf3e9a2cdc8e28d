// Stand-ins for the open-file dialog and the message boxes of either
// toolkit, so that no test waits for a person: the dialog gives prepared
// answers, the boxes are recorded. Each toolkit names them over its own
// seams (tests/qt/test_doubles.h, tests/win32/test_doubles.h).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <cstddef>
#include <vector>

namespace lintaro::window::testing {

template <class Request, class Answer>
struct DialogScript {
  std::deque<std::optional<Answer>> answers;  // nothing: the user cancels
  std::vector<Request> requests;
  // Runs while the dialog would be up, to look at the window at that moment.
  std::function<void()> on_show;
};

// `Chooser` is the toolkit's FileChooser: Choose(request) -> optional<answer>.
template <class Chooser, class Request, class Answer>
class ScriptedFileChooser final : public Chooser {
 public:
  using Script = DialogScript<Request, Answer>;
  explicit ScriptedFileChooser(std::shared_ptr<Script> script) : script_(std::move(script)) {}
  std::optional<Answer> Choose(const Request& request) override {
    script_->requests.push_back(request);
    if (script_->on_show) script_->on_show();
    if (script_->answers.empty()) return std::nullopt;
    const bool cancels = !script_->answers.front().has_value();
    if (cancels) {
      script_->answers.pop_front();
      return std::nullopt;
    }
    Answer answer = std::move(*script_->answers.front());
    script_->answers.pop_front();
    return answer;
  }

 private:
  std::shared_ptr<Script> script_;
};

template <class Owner, class Message>
struct BoxRecord {
  std::vector<Message> shown;
  std::vector<Owner> owners;
  // Of the boxes shown, those that offered a button of their own, and
  // whether the user presses it.
  std::vector<std::size_t> offered;
  bool press_offered = false;
  // Runs while a box would be up, to look at the window at that moment.
  std::function<void()> on_show;
};

// `Display` is the toolkit's message box: Show(owner, message), which
// answers whether the box's own button (message.button) was pressed.
template <class Display, class Owner, class Message>
class RecordingMessageBox final : public Display {
 public:
  using Record = BoxRecord<Owner, Message>;
  explicit RecordingMessageBox(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  bool Show(Owner owner, const Message& message) override {
    const bool offers = !message.button.empty();
    if (offers) record_->offered.push_back(record_->shown.size());
    record_->shown.push_back(message);
    record_->owners.push_back(owner);
    if (record_->on_show) record_->on_show();
    return offers && record_->press_offered;
  }

 private:
  std::shared_ptr<Record> record_;
};

}  // namespace lintaro::window::testing
