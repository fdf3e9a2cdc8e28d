// The stand-ins of tests/window/test_doubles.h over the Win32 window's seams.
#pragma once

#include <windows.h>

#include "message_box.h"
#include "open_dialog.h"
#include "window/test_doubles.h"

namespace lintaro::win32::testing {

using DialogScript = window::testing::DialogScript<OpenFileRequest, OpenFileAnswer>;
using ScriptedFileChooser = window::testing::ScriptedFileChooser<FileChooser, OpenFileRequest, OpenFileAnswer>;
using BoxRecord = window::testing::BoxRecord<HWND, window::Message>;
using RecordingMessageDisplay = window::testing::RecordingMessageBox<MessageDisplay, HWND, window::Message>;

}  // namespace lintaro::win32::testing
