// The stand-ins of tests/window/test_doubles.h over the Qt window's seams.
#pragma once

#include <QWidget>

#include "qt/message_box.h"
#include "qt/open_dialog.h"
#include "window/test_doubles.h"

namespace lintaro::qt::testing {

using DialogScript = window::testing::DialogScript<OpenFileRequest, OpenFileAnswer>;
using ScriptedFileChooser = window::testing::ScriptedFileChooser<FileChooser, OpenFileRequest, OpenFileAnswer>;
using BoxRecord = window::testing::BoxRecord<QWidget*, window::Message>;
using RecordingMessageBox = window::testing::RecordingMessageBox<MessageBox, QWidget*, window::Message>;

}  // namespace lintaro::qt::testing
