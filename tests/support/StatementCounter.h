#pragma once

// Counts, while it lives, the statements a connection runs whose text holds
// a given part: how often a list or a record was read.

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

class StatementCounter {
public:
    StatementCounter(sqlite3* db, std::string part) : m_db(db), m_part(std::move(part))
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCounter::seen, this);
    }
    ~StatementCounter() { stop(); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    void stop() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    int count = 0;
    std::vector<std::string> statements;   // the ones counted

private:
    static int seen(unsigned, void* self, void*, void* sql)
    {
        auto* counter = static_cast<StatementCounter*>(self);
        if (std::strstr(static_cast<const char*>(sql), counter->m_part.c_str())) {
            ++counter->count;
            counter->statements.emplace_back(static_cast<const char*>(sql));
        }
        return 0;
    }

    sqlite3* m_db;
    std::string m_part;
};

} // namespace testing_support
