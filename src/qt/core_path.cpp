#include "core_path.h"

#include <QFile>

namespace lintaro::qt {

std::string CorePath(const QString& path) {
#ifdef Q_OS_WIN
  // QFile::encodeName would give the ANSI code page here, which cannot hold
  // every name.
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace lintaro::qt
