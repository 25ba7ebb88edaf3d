#pragma once

// Everything that would block on a person or reach outside the program goes
// through one of these interfaces. The program installs the Qt
// implementations at start; tests install scripted ones.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace platform {

enum class Icon { None, Note, Caution, Stop, Question };

// A modal message with up to three buttons.
struct Message {
    QString text;          // the main message
    QString explanation;   // smaller text below it
    QString actionButton = QStringLiteral("OK");   // default button
    QString cancelButton;     // empty: no such button
    QString alternateButton;  // empty: no such button
    Icon icon = Icon::None;
    QString title;            // empty: no title
    QWidget* parent = nullptr;   // modal within this widget's window; none: application-modal
    bool alternateIsDefault = false;   // Return presses the alternate button, not the action button
};

// A message with its texts and buttons; the rest as a Message starts.
inline Message MakeMessage(const QString& text, const QString& explanation, const QString& action,
                           const QString& cancel = QString(), const QString& alternate = QString())
{
    Message m;
    m.text = text;
    m.explanation = explanation;
    m.actionButton = action;
    m.cancelButton = cancel;
    m.alternateButton = alternate;
    return m;
}

enum class Button { Action, Cancel, Alternate };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the message and returns the button pressed.
    virtual Button show(const Message& m) = 0;
    // A plain message box with one OK button.
    void msgBox(const QString& text)
    {
        Message m;
        m.text = text;
        show(m);
    }
};

// What a file dialog may show besides its title.
struct FileDialogExtras {
    QString prompt;                // tells the user what to choose
    QString acceptButton;          // caption of the accept button; empty: the platform's
    bool confirmOverwrite = true;  // a save dialog asks before it names an existing file
    QWidget* sheetOf = nullptr;    // a sheet of this control's window, modal to it alone; none: to the program
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Each returns the chosen path, or an empty text when the user cancelled.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // The same with extras; an implementation that can't show them drops them.
    virtual QString openFileWith(const QString& title, const QString& folder, const QString& filter,
                                 const FileDialogExtras& extras)
    {
        (void)extras;
        return openFile(title, folder, filter);
    }
    virtual QString saveFileWith(const QString& title, const QString& suggestedPath, const QString& filter,
                                 const FileDialogExtras& extras)
    {
        (void)extras;
        return saveFile(title, suggestedPath, filter);
    }
    virtual QString chooseFolderWith(const QString& title, const QString& folder, const FileDialogExtras& extras)
    {
        (void)extras;
        return chooseFolder(title, folder);
    }
};

// Hands things to the desktop's handlers; never through a shell.
class Opener {
public:
    virtual ~Opener() = default;
    virtual bool openUrl(const QUrl& url) = 0;          // http, https and mailto
    virtual bool openDocument(const QString& path) = 0;
    virtual bool revealInFileManager(const QString& path) = 0;
};

class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual void info(const QString& line) = 0;
    virtual void warning(const QString& line) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that only runs forward (for how long a task
    // has run, not what time it is).
    virtual qint64 elapsedMs() const;
};

// What ends the program outside the event loop (the quit of a fatal start-up
// error). Tests record the request instead of exiting.
class Quitter {
public:
    virtual ~Quitter() = default;
    virtual void quit(int exitCode) = 0;
};

// The system's beep. Tests count the beeps instead.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// Printing. The page set-up is kept between jobs. A job paints every page on
// the device it is given, calling newPage() between pages; the device's
// pageLayout() gives the printable area.
class Printer {
public:
    virtual ~Printer() = default;
    // The page set-up dialog; false when the user cancelled it.
    virtual bool pageSetup() = 0;
    // The print dialog, then the job titled `title`; false when the user
    // cancelled and nothing was printed.
    virtual bool print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint) = 0;
    // Called while a job paints, when the user has stopped it: what was
    // painted is dropped (a file is removed; a printer is asked to drop the
    // job, which not every printer can), and print() answers false.
    virtual void abort(QPagedPaintDevice& device) = 0;
};

// One HTTP GET at a time per call. Exactly one of the two handlers runs
// later, on the event loop, never inside get(); `received` gets the status
// and the body, `failed` the reason in words (refused, timed out, an address
// that is not allowed).
class Http {
public:
    virtual ~Http() = default;
    virtual void get(const QUrl& url, int timeoutSeconds,
                     std::function<void(int status, const QByteArray& body)> received,
                     std::function<void(const QString& error)> failed) = 0;
};

// The window that shows how far a long task has come and lets the user stop
// it. It is modal while open; update() lets it repaint and take a press.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Opens it with `label`; `total` steps, or 0 when the number is unknown.
    // Without `cancellable` it has no Cancel button (work that must finish).
    virtual void open(const QString& label, qint64 total, bool cancellable) = 0;
    // Shows `done` steps; false once the user has pressed Cancel.
    virtual bool update(qint64 done) = 0;
    virtual void close() = 0;
};

struct Seams {
    Dialogs* dialogs = nullptr;
    FileDialogs* files = nullptr;
    Opener* opener = nullptr;
    SystemLog* log = nullptr;
    Clock* clock = nullptr;
    Quitter* quitter = nullptr;
    Printer* printer = nullptr;
    Http* http = nullptr;
    ProgressWindow* progress = nullptr;
    Beeper* beeper = nullptr;
};

// The installed seams. Unset ones fall back to quiet defaults that never
// block: dialogs press the default button, file dialogs cancel, the opener
// opens nothing, the log goes to Qt's message handler, the clock is real,
// the printer's dialogs cancel.
Seams& seams();
Dialogs& dialogs();
FileDialogs& fileDialogs();
Opener& opener();
SystemLog& systemLog();
Clock& clock();
Quitter& quitter();
Printer& printer();
// Unset: every fetch fails ("No network access").
Http& http();
// Unset: never shown, never cancelled.
ProgressWindow& progressWindow();
// Unset: silent.
Beeper& beeper();

} // namespace platform
