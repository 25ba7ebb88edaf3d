#pragma once

// Makes a background reader of a database file slow, and tells when one
// holds the file: to try what the program does while its whole-file check
// runs, on a file small enough for a test.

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
    SlowReadsElsewhere()
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "slow-reads-elsewhere";
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        s_testThread = std::this_thread::get_id();
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~SlowReadsElsewhere()
    {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    SlowReadsElsewhere(const SlowReadsElsewhere&) = delete;
    SlowReadsElsewhere& operator=(const SlowReadsElsewhere&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK ? &s_methods : nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
    {
        if (std::this_thread::get_id() != s_testThread)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::thread::id s_testThread;
    static inline const sqlite3_io_methods s_methods = {
        1,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        &read,
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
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
