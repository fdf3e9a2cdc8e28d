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

// The signals whose default action ends the process (with or without a core
// dump) and that a handler can take (SIGKILL cannot be taken). Those
// that end it only on Linux, and are ignored by default elsewhere (SIGIO on
// the BSDs), are taken on Linux alone: raised again there, they would leave
// the program running without its temporary file. The real-time signals
// come on top.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef __linux__
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGIO,     SIGPWR,
#endif
};

struct Slot {
  volatile std::sig_atomic_t set = 0;
  char path[8192];
};
Slot slots[kSlots];

// Only async-signal-safe calls: unlink, signal and raise. Every signal is
// blocked while the handler runs, so the raise takes effect once it
// returns, with the default action, and the program ends by the signal as
// it would have without the handler: its exit status, and its core dump
// where the signal makes one. After a fault of the program's own (SIGSEGV
// at a bad address) the raised signal ends it before the faulting
// instruction would run again.
extern "C" void RemoveAndRaise(int signal_number) {
  for (Slot& slot : slots) {
    if (slot.set != 0) ::unlink(slot.path);
  }
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Takes `signal_number` unless its action is already another than the
// default: ignored from the start (nohup, a background job), or handled by
// something else in the process (a sanitizer's fault handler).
void Take(int signal_number, const struct sigaction& action) {
  struct sigaction previous {};
  if (::sigaction(signal_number, nullptr, &previous) != 0) return;
  if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) return;
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = RemoveAndRaise;
  ::sigfillset(&action.sa_mask);
  for (const int signal_number : kEndingSignals) Take(signal_number, action);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) Take(signal_number, action);
#endif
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
