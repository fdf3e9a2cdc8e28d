#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "interrupt_cleanup.h"

namespace lintaro {
namespace {

// The code's output and the picture's.
constexpr int kSlots = 2;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
  volatile std::sig_atomic_t set = 0;
  char path[8192];
};
Slot slots[kSlots];

// Only async-signal-safe calls: unlink, signal and raise. The signal is
// blocked while the handler runs, so the raise takes effect once it
// returns, with the default action, and the program ends by the signal as
// it would have without the handler.
extern "C" void RemoveAndRaise(int signal_number) {
  for (Slot& slot : slots) {
    if (slot.set != 0) ::unlink(slot.path);
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = RemoveAndRaise;
  ::sigemptyset(&action.sa_mask);
  for (const int signal_number : kSignals) ::sigaddset(&action.sa_mask, signal_number);
  for (const int signal_number : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal_number, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      ::sigaction(signal_number, &previous, nullptr);
    }
  }
}

int RemoveOnInterrupt(const std::string& path) {
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[i];
    if (slot.set != 0 || path.size() >= sizeof slot.path) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    // The path is whole before the handler may look at it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.set = 1;
    return i;
  }
  return -1;
}

void ForgetOnInterrupt(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots[slot].set = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace lintaro
