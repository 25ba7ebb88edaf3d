#pragma once

// SQLite's quick check of every page of a database file, run on a connection
// and a thread of its own so that a large file is checked without holding up
// the program; the finding is handed back on the thread that asked for it.
// While it runs it holds a read lock that holds back another connection's
// commit, so the program asks it to yield when it wants to write: it lets go
// at once and starts again once the file has been left alone a while.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

struct FileCheckResult {
    enum class Outcome { Sound, Damaged, NotChecked };
    Outcome outcome = Outcome::NotChecked;
    // SQLite's first finding on a damaged file, or why the check did not run.
    QString detail;
};

class WholeFileCheck {
public:
    // `quiet`: how long the file must be left alone after a yield before
    // the check starts again.
    explicit WholeFileCheck(std::chrono::milliseconds quiet = std::chrono::seconds(2));
    // Stops a running check; its result is never handed over.
    ~WholeFileCheck();
    WholeFileCheck(const WholeFileCheck&) = delete;
    WholeFileCheck& operator=(const WholeFileCheck&) = delete;

    // Starts checking `file` (a check still running is stopped first).
    // `done` runs once, from the event loop of the calling thread, unless
    // stop() or finish() comes first.
    void start(const QString& file, std::function<void(const FileCheckResult&)> done);
    // A check was started and its result not handed over yet.
    bool pending() const { return bool(m_done); }
    // Waits for the running check and hands its result over now.
    void finish();
    // Interrupts the running check and waits for its thread; nothing is
    // handed over.
    void stop();
    // Lets go of the file at once, without waiting; the check runs again
    // from the start later. Does nothing when no check runs.
    void yield();

private:
    struct Shared;
    static FileCheckResult run(const QString& file, Shared& shared);
    void deliver(quint64 generation);

    QObject m_receiver;   // the queued hand-over goes through it
    std::thread m_thread;
    std::shared_ptr<Shared> m_shared;
    std::function<void(const FileCheckResult&)> m_done;
    quint64 m_generation = 0;
    const std::chrono::milliseconds m_quiet;
};

} // namespace platform
