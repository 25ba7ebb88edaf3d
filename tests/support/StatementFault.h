#pragma once

// Makes the n-th statement a connection runs, while it lives, fail as an
// interrupted one would (a disk or power fault in the middle of a write);
// every statement before and after it runs as usual.

#include <sqlite3.h>

namespace testing_support {

class StatementFault {
public:
    StatementFault(sqlite3* db, int failing) : m_db(db), m_failing(failing)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementFault::started, this);
        sqlite3_progress_handler(m_db, 1, &StatementFault::step, this);
    }
    ~StatementFault()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementFault(const StatementFault&) = delete;
    StatementFault& operator=(const StatementFault&) = delete;

    // The statements started so far, and whether the failing one came.
    int started() const { return m_started; }
    bool fired() const { return m_fired; }

private:
    static int started(unsigned, void* self, void*, void*)
    {
        auto* f = static_cast<StatementFault*>(self);
        f->m_armed = ++f->m_started == f->m_failing;
        return 0;
    }
    static int step(void* self)
    {
        auto* f = static_cast<StatementFault*>(self);
        if (!f->m_armed)
            return 0;
        f->m_armed = false;
        f->m_fired = true;
        return 1;
    }

    sqlite3* m_db;
    int m_failing;
    int m_started = 0;
    bool m_armed = false;
    bool m_fired = false;
};

} // namespace testing_support
