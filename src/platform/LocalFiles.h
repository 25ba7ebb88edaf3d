#pragma once

// Reading and writing the small files the program keeps beside its database
// (the path file, the preferences file) so that a FIFO, a device, a huge file
// or a symbolic link in their place can neither block, flood nor redirect it.

#include <QByteArray>
#include <QString>

namespace platform {

enum class SmallFileRead { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads the whole file when it is a regular file (a link to one counts) of at
// most `maxBytes`; never blocks on a FIFO or device. `why` says what went
// wrong for anything but Ok and Missing.
SmallFileRead readSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why = nullptr);

// Writes `bytes` to a temporary file and renames it into place, so a failed
// write leaves the old file whole. A symbolic link at `path` is replaced by
// the new file; the file it pointed to is never written.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// True when the file's permission bits deny the user writing it. Decided by
// the bits alone, so a file marked read-only counts as such for the
// superuser too, who could otherwise write it regardless.
bool isWriteProtected(const QString& path);
// The same for reading it.
bool isReadProtected(const QString& path);

} // namespace platform
