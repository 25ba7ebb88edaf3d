#pragma once

// The seams as the running program has them: real dialogs, the desktop's
// handlers, the system clock.

#include "platform/Seams.h"

class QWidget;

namespace platform {

class QtDialogs final : public Dialogs {
public:
    Button show(const Message& m) override;
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
};

class QtOpener final : public Opener {
public:
    bool openUrl(const QUrl& url) override;
    bool openDocument(const QString& path) override;
    bool revealInFileManager(const QString& path) override;
};

// Installs the Qt implementations for the whole program.
void installQtSeams();

} // namespace platform
