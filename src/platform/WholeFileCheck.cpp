#include "platform/WholeFileCheck.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace platform {

struct WholeFileCheck::Shared {
    explicit Shared(std::chrono::milliseconds q) : quiet(q) {}
    const std::chrono::milliseconds quiet;
    std::mutex mutex;
    std::condition_variable wake;   // told of a stop or a finish
    sqlite3* running = nullptr;     // the check's connection while it runs
    bool stopped = false;
    // The running pass was interrupted for a writer: its finding is not whole.
    bool yielded = false;
    std::optional<std::chrono::steady_clock::time_point> lastYield;
    std::optional<FileCheckResult> result;
};

namespace {

// How long the check waits for another connection's commit to end.
constexpr int kWaitForWriterMs = 2000;

bool damageCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

FileCheckResult notChecked(const QString& why)
{
    return {FileCheckResult::Outcome::NotChecked, why};
}

FileCheckResult failed(sqlite3* db, int code)
{
    const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if (damageCode(code))
        return {FileCheckResult::Outcome::Damaged, why};
    return notChecked(why);
}

} // namespace

// Runs on the check's own thread, on a read-only connection of its own and
// with SQLite's own calls only, so it shares nothing with the program.
FileCheckResult WholeFileCheck::run(const QString& file, Shared& shared)
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK) {
        const FileCheckResult result = failed(db, opened);
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, kWaitForWriterMs);
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    FileCheckResult result;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(shared.mutex);
            // After a yield, the program is left to write until it has left
            // the file alone for a while.
            while (!shared.stopped && shared.lastYield
                   && std::chrono::steady_clock::now() < *shared.lastYield + shared.quiet)
                shared.wake.wait_until(lock, *shared.lastYield + shared.quiet);
            if (shared.stopped) {
                sqlite3_finalize(statement);
                sqlite3_close(db);
                return notChecked(QStringLiteral("stopped"));
            }
            shared.running = db;
            shared.yielded = false;
        }
        // One row "ok" for a sound file; otherwise the first row names what
        // is wrong, or an error tells the damage stopped the check itself.
        if (statement)
            code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const QString first = QString::fromUtf8(text ? text : "");
            result = first == QLatin1String("ok") ? FileCheckResult{FileCheckResult::Outcome::Sound, QString()}
                                                  : FileCheckResult{FileCheckResult::Outcome::Damaged, first};
        } else {
            result = failed(db, code == SQLITE_DONE ? SQLITE_ERROR : code);
        }
        sqlite3_reset(statement);   // the read lock goes with it
        bool again = false;
        {
            const std::lock_guard<std::mutex> lock(shared.mutex);
            shared.running = nullptr;
            // An interrupted walk can end early with a row that looks sound.
            again = shared.yielded && !shared.stopped;
        }
        if (!again)
            break;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

WholeFileCheck::WholeFileCheck(std::chrono::milliseconds quiet) : m_quiet(quiet) {}

WholeFileCheck::~WholeFileCheck()
{
    stop();
}

void WholeFileCheck::start(const QString& file, std::function<void(const FileCheckResult&)> done)
{
    stop();
    m_shared = std::make_shared<Shared>(m_quiet);
    m_done = std::move(done);
    const quint64 generation = ++m_generation;
    std::shared_ptr<Shared> shared = m_shared;
    m_thread = std::thread([this, shared, file, generation] {
        FileCheckResult result = run(file, *shared);
        {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->result = std::move(result);
        }
        // m_receiver outlives the thread: stop() joins before anything is destroyed.
        QMetaObject::invokeMethod(&m_receiver, [this, generation] { deliver(generation); }, Qt::QueuedConnection);
    });
}

void WholeFileCheck::finish()
{
    if (m_thread.joinable()) {
        {
            // Waited for now: the pause after a yield ends.
            const std::lock_guard<std::mutex> lock(m_shared->mutex);
            m_shared->lastYield.reset();
        }
        m_shared->wake.notify_all();
    }
    deliver(m_generation);
}

void WholeFileCheck::deliver(quint64 generation)
{
    if (generation != m_generation || !m_done)
        return;
    if (m_thread.joinable())
        m_thread.join();
    std::optional<FileCheckResult> result;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        result = m_shared->result;
    }
    // Taken first: what `done` does may start or stop a check.
    const auto done = std::move(m_done);
    m_done = nullptr;
    if (result)
        done(*result);
}

void WholeFileCheck::stop()
{
    ++m_generation;   // a hand-over already queued finds itself outdated
    m_done = nullptr;
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopped = true;
        if (m_shared->running)
            sqlite3_interrupt(m_shared->running);
    }
    m_shared->wake.notify_all();
    m_thread.join();
}

void WholeFileCheck::yield()
{
    if (!m_thread.joinable())
        return;
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->lastYield = std::chrono::steady_clock::now();
    if (m_shared->running) {
        m_shared->yielded = true;
        sqlite3_interrupt(m_shared->running);
    }
}

} // namespace platform
