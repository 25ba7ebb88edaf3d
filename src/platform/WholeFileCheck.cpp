#include "platform/WholeFileCheck.h"

#include "platform/Database.h"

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

bool damageCode(int code)
{
    const int primary = code & 0xff;
    return primary == Database::kCorruptCode || primary == Database::kNotADatabaseCode;
}

FileCheckResult notChecked(const QString& why)
{
    return {FileCheckResult::Outcome::NotChecked, why};
}

} // namespace

// Runs on the check's own thread; touches nothing but its own connection.
FileCheckResult WholeFileCheck::run(const QString& file, Shared& shared)
{
    Database db;
    db.setDatabaseFile(file);
    if (!db.connect()) {
        if (damageCode(db.errorCode()))
            return {FileCheckResult::Outcome::Damaged, db.errorMessage()};
        return notChecked(db.errorMessage());
    }
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        if (shared.stopped)
            return notChecked(QStringLiteral("stopped"));
        shared.running = db.handle();
    }
    // One row "ok" for a sound file; otherwise rows naming what is wrong,
    // or an error when the damage stops the check itself.
    RecordSet rows = db.sqlSelect(QStringLiteral("PRAGMA quick_check"));
    const int code = db.errorCode();
    const QString message = db.errorMessage();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.running = nullptr;
    }
    const QString first = rows.eof() ? QString() : rows.column(0).toString();
    if (!first.isEmpty() && first != QLatin1String("ok"))
        return {FileCheckResult::Outcome::Damaged, first};
    if (code != 0)
        return damageCode(code) ? FileCheckResult{FileCheckResult::Outcome::Damaged, message} : notChecked(message);
    if (first.isEmpty())
        return notChecked(QStringLiteral("no result"));
    return {FileCheckResult::Outcome::Sound, QString()};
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
