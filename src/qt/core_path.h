// A file's path in the form the core's file opener takes.
#pragma once

#include <QString>
#include <string>

namespace lintaro::qt {

// On Windows UTF-8, which the core widens for the wide file API, so that any
// name opens whatever the ANSI code page; elsewhere the file system's own
// bytes for the name.
std::string CorePath(const QString& path);

}  // namespace lintaro::qt
