#pragma once

// While it lives, a database file that one connection has opened and let go
// of cannot be opened again: the next connection to it is refused, as when
// another program takes the file or the disk goes away in between.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

namespace testing_support {

class ReopenFault {
public:
    explicit ReopenFault(const QString& file)
    {
        s_file = "/" + QFileInfo(file).fileName().toUtf8();   // however the folder is spelt
        s_closed = false;
        s_refused = 0;
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "reopen-fault";
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~ReopenFault()
    {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    ReopenFault(const ReopenFault&) = delete;
    ReopenFault& operator=(const ReopenFault&) = delete;

    // The next open is refused as well, however the connection open now
    // (made before the fault) lets go of the file.
    void refuseNow() { s_closed = true; }

    // How many opens were refused.
    int refused() const { return s_refused; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        bool watched;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->watched = name && (flags & SQLITE_OPEN_MAIN_DB) && QByteArray(name).endsWith(s_file);
        if (file->watched && s_closed) {
            ++s_refused;
            file->base.pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK ? &s_methods : nullptr;
        return rc;
    }
    static int close(sqlite3_file* f)
    {
        if (reinterpret_cast<File*>(f)->watched)
            s_closed = true;
        return real(f)->pMethods->xClose(real(f));
    }

    static inline QByteArray s_file;
    static inline bool s_closed = false;
    static inline int s_refused = 0;
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline const sqlite3_io_methods s_methods = {
        1,
        &close,
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); },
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

} // namespace testing_support
