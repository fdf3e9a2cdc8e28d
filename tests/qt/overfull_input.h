// The input that more than fills the output area, for the window's tests and
// its benchmark.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace lintaro::qt {

// A file whose conversion needs more than the 4,096,000 bytes of the output
// area: points far enough apart to be drawn, with 15 significant digits.
inline QString WriteOverfullInput(const QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("overfull.csv"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  QByteArray lines;
  for (int i = 0; i < 60000; ++i) {
    lines += QByteArray::number(100000 + i * 0.123456789, 'f', 9) + ',' +
             QByteArray::number(200000 - i * 0.987654321, 'f', 9) + '\n';
  }
  file.write(lines);
  return path;
}

}  // namespace lintaro::qt
