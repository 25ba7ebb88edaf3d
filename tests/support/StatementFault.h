#pragma once

// Makes a statement a connection runs, while the fault lives, fail as an
// interrupted one would (a disk or power fault in the middle of a write):
// the n-th statement, or the first `times` statements whose text begins with
// given words (letter case ignored), at its first step or, when asked, part
// way through at its n-th step; those a test spares first run as usual. Every
// other statement runs as usual.

#include <QByteArray>

#include <sqlite3.h>

#include <utility>

namespace testing_support {

class StatementFault {
public:
    StatementFault(sqlite3* db, int failing) : m_db(db), m_failing(failing), m_left(1) { install(); }
    StatementFault(sqlite3* db, const char* prefix, int times = 1, int atStep = 1)
        : m_db(db), m_prefix(prefix), m_left(times), m_atStep(atStep)
    {
        install();
    }
    ~StatementFault()
    {
        if (!m_db)
            return;
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementFault(const StatementFault&) = delete;
    StatementFault& operator=(const StatementFault&) = delete;

    // The first `n` statements beginning with the words run as usual: the
    // fault reaches a later read of the same kind.
    void spareFirst(int n) { m_spared = n; }

    // Once those have failed, the first statement beginning with `prefix`
    // fails too: a second read that fails right after the first.
    void thenFail(const char* prefix) { m_then = prefix; }

    // The connection was closed under the fault: there is nothing to undo.
    void forgetConnection() { m_db = nullptr; }

    // The statements started so far, and how many failed.
    int started() const { return m_started; }
    int fired() const { return m_fired; }
    // The steps the last chosen statement took.
    int steps() const { return m_steps; }

private:
    void install()
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementFault::onStart, this);
        sqlite3_progress_handler(m_db, 1, &StatementFault::onStep, this);
    }
    bool chosen(const char* sql) const
    {
        if (m_prefix.isEmpty())
            return m_started == m_failing;
        const QByteArray text = QByteArray(sql).trimmed();
        return text.left(m_prefix.size()).compare(m_prefix, Qt::CaseInsensitive) == 0;
    }
    static int onStart(unsigned, void* self, void*, void* sql)
    {
        auto* f = static_cast<StatementFault*>(self);
        ++f->m_started;
        f->m_armed = f->m_left > 0 && f->chosen(static_cast<const char*>(sql));
        if (f->m_armed && f->m_spared > 0) {
            --f->m_spared;
            f->m_armed = false;
        }
        if (f->m_armed)
            f->m_steps = 0;
        return 0;
    }
    static int onStep(void* self)
    {
        auto* f = static_cast<StatementFault*>(self);
        if (!f->m_armed || ++f->m_steps < f->m_atStep)
            return 0;
        f->m_armed = false;
        --f->m_left;
        ++f->m_fired;
        if (f->m_left == 0 && !f->m_then.isEmpty()) {
            f->m_prefix = std::exchange(f->m_then, QByteArray());
            f->m_left = 1;
            f->m_atStep = 1;
        }
        return 1;
    }

    sqlite3* m_db;
    QByteArray m_prefix;
    QByteArray m_then;
    int m_failing = 0;
    int m_left;
    int m_atStep = 1;
    int m_steps = 0;
    int m_started = 0;
    int m_fired = 0;
    int m_spared = 0;
    bool m_armed = false;
};

// The steps the last statement beginning with `prefix` takes while `run`
// runs: where a fault at a later step breaks its read off part way.
template <class Run>
int StepsOf(sqlite3* db, const char* prefix, Run run)
{
    StatementFault counting(db, prefix, 1, 1 << 30);
    run();
    return counting.steps();
}

} // namespace testing_support
