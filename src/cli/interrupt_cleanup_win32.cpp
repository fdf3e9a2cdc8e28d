#include <windows.h>

#include <atomic>
#include <cwchar>
#include <optional>

#include "core/utf16.h"
#include "interrupt_cleanup.h"

namespace lintaro {
namespace {

// The code's output and the picture's.
constexpr int kSlots = 2;

struct Slot {
  std::atomic<bool> set{false};
  wchar_t path[32768];
};
Slot slots[kSlots];

// Runs on a thread of its own while the conversion goes on. The temporary
// files are created shared for deletion, so DeleteFileW succeeds on a file
// still open: it goes when the process ends and its handle closes. FALSE
// hands the event on to the default handler, which ends the process.
BOOL WINAPI RemoveOnControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      for (Slot& slot : slots) {
        if (slot.set.load()) DeleteFileW(slot.path);
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void RemoveTemporariesOnInterrupt() { SetConsoleCtrlHandler(RemoveOnControlEvent, TRUE); }

int RemoveOnInterrupt(const std::string& path) {
  const std::optional<std::wstring> wide = Utf8ToUtf16(path);
  if (!wide) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[i];
    if (slot.set.load() || wide->size() >= sizeof slot.path / sizeof slot.path[0]) continue;
    std::wmemcpy(slot.path, wide->c_str(), wide->size() + 1);
    slot.set.store(true);
    return i;
  }
  return -1;
}

void ForgetOnInterrupt(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].set.store(false);
}

}  // namespace lintaro
