#pragma once

// A test's own SQLite file layer in front of the default one, for as long as
// it lives: every call goes on to the default layer, but `Hooks` may refuse
// an open of a file it watches, learn when such a file is closed, and act
// before every read. Connections opened before it keep the default layer.
//
// Hooks provides, all static:
//   bool watches(const char* name, int flags);   // a file worth the two below
//   bool refusesOpen();                          // asked for a watched file
//   void closed();                               // a watched file let go of
//   void beforeRead();                           // any file

#include <sqlite3.h>

namespace testing_support {

template <class Hooks>
class WrappedVfs {
public:
    explicit WrappedVfs(const char* name)
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = name;
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~WrappedVfs()
    {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    WrappedVfs(const WrappedVfs&) = delete;
    WrappedVfs& operator=(const WrappedVfs&) = delete;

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
        file->watched = name && Hooks::watches(name, flags);
        if (file->watched && Hooks::refusesOpen()) {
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
            Hooks::closed();
        return real(f)->pMethods->xClose(real(f));
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
    {
        Hooks::beforeRead();
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline const sqlite3_io_methods s_methods = {
        1,
        &close,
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

} // namespace testing_support
