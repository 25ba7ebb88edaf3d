#pragma once

// Makes a background reader of a database file slow, and tells when one
// holds the file: to try what the program does while its whole-file check
// runs, on a file small enough for a test.

#include "WrappedVfs.h"

#include <QElapsedTimer>
#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace testing_support {

// While it lives, every page read on a thread other than the test's takes
// 20 ms: the check of even a small file then takes a second or more.
class SlowReadsElsewhere {
public:
    SlowReadsElsewhere() { Hooks::testThread = std::this_thread::get_id(); }

private:
    struct Hooks {
        static inline std::thread::id testThread;
        static bool watches(const char*, int) { return false; }
        static bool refusesOpen() { return false; }
        static void closed() {}
        static void beforeRead()
        {
            if (std::this_thread::get_id() != testThread)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    WrappedVfs<Hooks> m_vfs{"slow-reads-elsewhere"};
};

// Until some other connection holds a read lock on `file` (a connection
// of its own tries to take the whole file and is refused; five seconds at most).
inline bool readLocked(const QString& file)
{
    sqlite3* probe = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &probe, SQLITE_OPEN_READWRITE, nullptr);
    bool locked = false;
    QElapsedTimer waited;
    waited.start();
    while (!locked && waited.elapsed() < 5000) {
        locked = sqlite3_exec(probe, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(probe);
    return locked;
}

// Until a whole-file check reads `file`: locked, and locked still once the
// reading of its statement is long over.
inline bool waitUntilChecking(const QString& file)
{
    if (!readLocked(file))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return readLocked(file);
}

} // namespace testing_support
