#pragma once

// Makes the first statement a connection runs whose text begins with a given
// prefix (letter case ignored) fail as an interrupted one would, while the
// fault lives; every other statement runs as usual. `times` such statements
// fail, one after another.

#include <QByteArray>

#include <sqlite3.h>

namespace testing_support {

class SqlFault {
public:
    SqlFault(sqlite3* db, const char* prefix, int times = 1) : m_db(db), m_prefix(prefix), m_left(times)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SqlFault::started, this);
        sqlite3_progress_handler(m_db, 1, &SqlFault::step, this);
    }
    ~SqlFault()
    {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    SqlFault(const SqlFault&) = delete;
    SqlFault& operator=(const SqlFault&) = delete;

    // How many statements failed so far.
    int fired() const { return m_fired; }

private:
    static int started(unsigned, void* self, void*, void* sql)
    {
        auto* f = static_cast<SqlFault*>(self);
        const QByteArray text = QByteArray(static_cast<const char*>(sql)).trimmed();
        f->m_armed = f->m_left > 0 && text.left(f->m_prefix.size()).compare(f->m_prefix, Qt::CaseInsensitive) == 0;
        return 0;
    }
    static int step(void* self)
    {
        auto* f = static_cast<SqlFault*>(self);
        if (!f->m_armed)
            return 0;
        f->m_armed = false;
        --f->m_left;
        ++f->m_fired;
        return 1;
    }

    sqlite3* m_db;
    QByteArray m_prefix;
    int m_left;
    int m_fired = 0;
    bool m_armed = false;
};

} // namespace testing_support
