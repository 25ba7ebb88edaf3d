/*
 * Writes wrong bytes straight into a SQLite file at fixed offsets of its format, bypassing the
 * library so that it cannot object.
 */
#include "DamagedFiles.h"

#include "platform/Database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

void damageFreeList(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // For pages of 1024 bytes or more this lies past the end: 8192 bytes give page 1008, stored
    // big-endian as 00 00 03 F0.
    const quint32 beyond = quint32(f.size() / 1024 + 1000);
    const char bytes[8] = {char(beyond >> 24), char(beyond >> 16), char(beyond >> 8), char(beyond), 0, 0, 0, 3};
    f.seek(32);
    f.write(bytes, 8);
}

void damageTablePage(const QString& file, const QString& table)
{
    qint64 root = 0;
    qint64 pageSize = 0;
    {
        platform::Database db;
        db.setDatabaseFile(file);
        ASSERT_TRUE(db.connect());
        auto st = db.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"));
        ASSERT_TRUE(st);
        st->bindText(0, table);
        root = st->select().column(0).toInt64();
        pageSize = db.sqlSelect(QStringLiteral("PRAGMA page_size")).column(0).toInt64();
    }
    // Zero means no such table; page 1 starts with the file header, so the offset below would miss
    // its cell count.
    ASSERT_GT(root, 1);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The page's count of cells, far more than a page can hold.
    f.seek((root - 1) * pageSize + 3);
    f.write("\x7f\xff", 2);
}

} // namespace testing_support
