// Qt's own texts (the open dialog, its buttons and its messages) in the
// system's language, from the catalogues that come with Qt.
#pragma once

class QCoreApplication;

namespace lintaro::qt {

// Installs Qt's catalogue for the system's language into `application`, which
// keeps it for its lifetime. Without a catalogue for that language Qt's own
// texts stay in English.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace lintaro::qt
