// Temporary files that an interrupt or a termination removes before the
// program ends by it: on POSIX every signal whose default action ends the
// process and that can be caught (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
// SIGXFSZ from a file size limit, SIGXCPU, the timers' SIGALRM, SIGVTALRM
// and SIGPROF, SIGUSR1, SIGUSR2, SIGABRT, the faults, the real-time
// signals, …); on Windows Ctrl+C, Ctrl+Break and the closing of the console
// (or the session). So Ctrl+C, a kill or a full quota during a conversion
// into -o FILE leaves FILE as it was and no .lintaro-XXXXXX beside it. A
// signal that the program was started with ignored (nohup, a background
// job), or that something else in the process handles (a sanitizer), is
// left as it was. SIGKILL cannot be caught: it leaves the temporary file,
// and FILE as it was.
#pragma once

#include <string>

namespace lintaro {

// Installs the handlers; once, before any temporary file is made.
void RemoveTemporariesOnInterrupt();

// Registers the file at `path` to be removed on an interrupt, until
// ForgetOnInterrupt(slot). Returns the slot, or -1 when none is free or the
// path is too long to keep (the file is then not removed on an interrupt).
// The handler reads the path from a static buffer: nothing it calls
// allocates or takes a lock.
int RemoveOnInterrupt(const std::string& path);
void ForgetOnInterrupt(int slot);

}  // namespace lintaro
