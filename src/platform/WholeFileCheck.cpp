#include "platform/WholeFileCheck.h"

#include <sqlite3.h>

#include <mutex>
#include <optional>

namespace platform {

struct WholeFileCheck::Shared {
    std::mutex mutex;
    sqlite3* running = nullptr;   // the check's connection while it runs
    bool stopped = false;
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
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.stopped) {
            sqlite3_close(db);
            return notChecked(QStringLiteral("stopped"));
        }
        shared.running = db;
    }
    // One row "ok" for a sound file; otherwise the first row names what is
    // wrong, or an error tells the damage stopped the check itself.
    FileCheckResult result;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString first = QString::fromUtf8(text ? text : "");
        result = first == QLatin1String("ok") ? FileCheckResult{FileCheckResult::Outcome::Sound, QString()}
                                              : FileCheckResult{FileCheckResult::Outcome::Damaged, first};
    } else {
        result = failed(db, code == SQLITE_DONE ? SQLITE_ERROR : code);
    }
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.running = nullptr;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

WholeFileCheck::WholeFileCheck() = default;

WholeFileCheck::~WholeFileCheck()
{
    stop();
}

void WholeFileCheck::start(const QString& file, std::function<void(const FileCheckResult&)> done)
{
    stop();
    m_shared = std::make_shared<Shared>();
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
    m_thread.join();
}

} // namespace platform
