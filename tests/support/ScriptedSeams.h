#pragma once

// Scripted seams for tests: every dialog a test expects is queued with the
// button to press; any other dialog fails the test. Everything shown is
// recorded so a test can check the exact texts.

#include "platform/Seams.h"

#include <QPageSize>
#include <QStringList>

#include <deque>
#include <vector>

namespace testing_support {

class ScriptedDialogs final : public platform::Dialogs {
public:
    // The next dialog must contain `textPart` in its text; `press` is returned.
    void expect(const QString& textPart, platform::Button press = platform::Button::Action);
    platform::Button show(const platform::Message& m) override;
    const std::vector<platform::Message>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    // Fails the test if a queued expectation was never met.
    void verifyAllShown();

private:
    struct Expectation {
        QString textPart;
        platform::Button press;
    };
    std::deque<Expectation> m_expected;
    std::vector<platform::Message> m_shown;
};

class ScriptedFiles final : public platform::FileDialogs {
public:
    // Answers for the next calls, in order; an empty text is a cancel.
    std::deque<QString> answers;
    QStringList titles;
    QStringList starts;    // the starting folder or suggested path of each dialog
    QStringList filters;   // the filter of each open and save dialog
    std::vector<platform::FileDialogExtras> extras;   // of each dialog (defaults where none were given)
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& suggestedPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    QString openFileWith(const QString& title, const QString& folder, const QString& filter,
                         const platform::FileDialogExtras& extras) override;
    QString saveFileWith(const QString& title, const QString& suggestedPath, const QString& filter,
                         const platform::FileDialogExtras& extras) override;
    QString chooseFolderWith(const QString& title, const QString& folder,
                             const platform::FileDialogExtras& extras) override;

private:
    QString next(const QString& title, const QString& start, const platform::FileDialogExtras& extra);
};

class ScriptedOpener final : public platform::Opener {
public:
    QStringList opened;   // what was handed over, in order
    bool openUrl(const QUrl& url) override;
    bool openDocument(const QString& path) override;
    bool revealInFileManager(const QString& path) override;
};

// Answers each fetch from a queue, on the event loop as the real one does;
// a fetch with nothing queued fails with "no answer scripted".
class ScriptedHttp final : public platform::Http {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QString error;   // not empty: the fetch fails with it
    };
    std::vector<Answer> answers;
    QList<QUrl> requested;
    QList<int> timeouts;
    void get(const QUrl& url, int timeoutSeconds, std::function<void(int, const QByteArray&)> received,
             std::function<void(const QString&)> failed) override;
};

class RecordingLog final : public platform::SystemLog {
public:
    QStringList lines;
    void info(const QString& line) override { lines << line; }
    void warning(const QString& line) override { lines << line; }
};

class FixedClock final : public platform::Clock {
public:
    QDateTime time = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    QDateTime now() const override { return time; }
    // The running clock stands still unless a test makes each look at it
    // that many milliseconds later than the one before.
    qint64 msPerLook = 0;
    mutable qint64 ms = 0;
    qint64 elapsedMs() const override { return ms += msPerLook; }
};

// Records the progress window of a long task; a test may press its Cancel.
class ScriptedProgress final : public platform::ProgressWindow {
public:
    int cancelAtUpdate = 0;      // press Cancel at this update (from 1); 0: never
    QStringList labels;          // of every window opened
    QList<qint64> totals;        // of every window opened
    QList<bool> cancellable;     // of every window opened: whether it had Cancel
    QList<qint64> updates;       // the steps shown, in order
    int closes = 0;
    bool open_ = false;          // a window is open now
    void open(const QString& label, qint64 total, bool canCancel) override;
    bool update(qint64 done) override;
    void close() override;
};

class CountingBeeper final : public platform::Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class RecordingQuitter final : public platform::Quitter {
public:
    std::vector<int> requests;
    void quit(int exitCode) override { requests.push_back(exitCode); }
};

// Prints to PDF files in `folder` instead of a printer; the dialogs answer
// as scripted. Records what each job asked for and how many pages it made.
class ScriptedPrinter final : public platform::Printer {
public:
    QString folder;                 // set by the fixture: the test's temporary folder
    bool cancelPageSetup = false;
    bool cancelPrint = false;
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    int pageSetups = 0;             // page set-up dialogs shown
    QStringList titles;             // the title of every print dialog shown
    int pageCount = 0;              // pages of the last job printed
    QString lastFile;               // the PDF file of the last job printed
    int aborts = 0;                 // jobs stopped while they painted (their file is removed)

    bool pageSetup() override;
    bool print(const QString& title, const std::function<void(QPagedPaintDevice& device)>& paint) override;
    void abort(QPagedPaintDevice& device) override;

private:
    bool m_aborted = false;
};

} // namespace testing_support
