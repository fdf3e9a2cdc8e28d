// Temporary files that an interrupt or a termination removes before the
// program ends by it: SIGINT, SIGTERM and SIGHUP on POSIX; Ctrl+C,
// Ctrl+Break and the closing of the console (or the session) on Windows. So
// Ctrl+C during a conversion into -o FILE leaves FILE as it was and no
// .lintaro-XXXXXX beside it. A signal that the program was started with
// ignored (nohup, a background job) stays ignored.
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
