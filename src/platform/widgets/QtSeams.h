#pragma once

// The seams as the running program has them: real dialogs, the desktop's
// handlers, the system clock.

#include "platform/Seams.h"

#include <memory>

class QFileDialog;
class QMessageBox;
class QPrinter;
class QProgressDialog;
class QWidget;

namespace platform {

class QtDialogs final : public Dialogs {
public:
    Button show(const Message& m) override;
    // The box show() runs, built but not shown.
    static std::unique_ptr<QMessageBox> makeBox(const Message& m);
    // The button of the message that the box's clicked button stands for.
    static Button answer(const QMessageBox& box);
};

class QtFileDialogs final : public FileDialogs {
public:
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    QString openFileWith(const QString& title, const QString& folder, const QString& filter,
                         const FileDialogExtras& extras) override;
    QString saveFileWith(const QString& title, const QString& suggestedPath, const QString& filter,
                         const FileDialogExtras& extras) override;
    QString chooseFolderWith(const QString& title, const QString& folder, const FileDialogExtras& extras) override;
    // The dialog saveFileWith runs, built but not shown.
    static std::unique_ptr<QFileDialog> makeSaveDialog(const QString& title, const QString& suggestedPath,
                                                       const QString& filter, const FileDialogExtras& extras);
};

class QtOpener final : public Opener {
public:
    bool openUrl(const QUrl& url) override;
    bool openDocument(const QString& path) override;
    bool revealInFileManager(const QString& path) override;
};

class QtPrinter final : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;
    bool pageSetup() override;
    bool print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint) override;
    void abort(QPagedPaintDevice& device) override;

private:
    QPrinter& device();
    bool m_aborted = false;

    std::unique_ptr<QPrinter> m_printer;   // carries the page set-up from job to job
};

class QtProgressWindow final : public ProgressWindow {
public:
    QtProgressWindow();
    ~QtProgressWindow() override;
    void open(const QString& label, qint64 total, bool cancellable) override;
    bool update(qint64 done) override;
    void close() override;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    qint64 m_total = 0;
    bool m_cancellable = true;
};

class QtQuitter final : public Quitter {
public:
    void quit(int exitCode) override;
    // Set once the event loop runs.
    static inline bool m_loopRunning = false;
};

// Installs the Qt implementations for the whole program.
void installQtSeams();

} // namespace platform
