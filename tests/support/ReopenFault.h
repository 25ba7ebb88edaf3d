#pragma once

// While it lives, a database file that one connection has opened and let go
// of cannot be opened again: the next connection to it is refused, as when
// another program takes the file or the disk goes away in between.

#include "WrappedVfs.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace testing_support {

class ReopenFault {
public:
    explicit ReopenFault(const QString& file)
    {
        Hooks::file = "/" + QFileInfo(file).fileName().toUtf8();   // however the folder is spelt
        Hooks::letGo = false;
        Hooks::refused = 0;
    }

    // The next open is refused as well, however the connection open now
    // (made before the fault) lets go of the file.
    void refuseNow() { Hooks::letGo = true; }

    // How many opens were refused.
    int refused() const { return Hooks::refused; }

private:
    struct Hooks {
        static inline QByteArray file;
        static inline bool letGo = false;
        static inline int refused = 0;
        static bool watches(const char* name, int flags)
        {
            return (flags & SQLITE_OPEN_MAIN_DB) && QByteArray(name).endsWith(file);
        }
        static bool refusesOpen()
        {
            if (letGo)
                ++refused;
            return letGo;
        }
        static void closed() { letGo = true; }
        static void beforeRead() {}
    };
    WrappedVfs<Hooks> m_vfs{"reopen-fault"};
};

} // namespace testing_support
