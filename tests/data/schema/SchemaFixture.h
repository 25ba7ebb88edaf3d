#pragma once

// A support folder of its own per test, a preparation object named as the
// program names it, and a few ways to look into a database file from a
// second connection.

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"

#include "TestFixture.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace schema_test {

class SchemaFixture : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Data::MainDB.reset();
        GlobalModule::ResetState();
        prep.UseProgramNames(QStringLiteral("Wendmoor"));
    }

    void TearDown() override
    {
        Data::MainDB.reset();
        GlobalModule::ResetState();
        AppFixture::TearDown();
    }

    // The whole preparation on the database file of the support folder.
    void openB() { prep.OpenB(databasePath()); }

    // Points Data::MainDB at a new, empty file, as the repairs find it.
    platform::Database& mainOn(const QString& path)
    {
        Data::MainDB = std::make_shared<platform::Database>();
        Data::MainDB->setDatabaseFile(path);
        EXPECT_TRUE(Data::MainDB->createDatabaseFile()) << Data::MainDB->errorMessage().toStdString();
        return *Data::MainDB;
    }

    // A second connection to look at (or tamper with) a file.
    static std::unique_ptr<platform::Database> open(const QString& path)
    {
        auto db = std::make_unique<platform::Database>();
        db->setDatabaseFile(path);
        EXPECT_TRUE(db->connect()) << db->errorMessage().toStdString();
        return db;
    }

    static void exec(platform::Database& db, const QString& sql)
    {
        db.sqlExecute(sql);
        ASSERT_FALSE(db.error()) << sql.toStdString() << ": " << db.errorMessage().toStdString();
    }

    static qint64 scalar(platform::Database& db, const QString& sql)
    {
        platform::RecordSet rs = db.sqlSelect(sql);
        EXPECT_FALSE(db.error()) << sql.toStdString() << ": " << db.errorMessage().toStdString();
        return rs.column(0).toInt64();
    }

    static QStringList tableNames(platform::Database& db)
    {
        QStringList names;
        platform::RecordSet rs =
            db.sqlSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (; !rs.eof(); rs.moveNext())
            names << rs.column(0).toString();
        return names;
    }

    // name and declared type of each column, in order
    static QStringList columnsOf(platform::Database& db, const QString& table)
    {
        QStringList out;
        auto st = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
        st->bindText(0, table);
        platform::RecordSet rs = st->select();
        for (; !rs.eof(); rs.moveNext())
            out << rs.column(0).toString() + QLatin1Char(' ') + rs.column(1).toString();
        return out;
    }

    // The statement sqlite_master keeps for a table.
    static QString storedSql(platform::Database& db, const QString& table)
    {
        auto st = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        st->bindText(0, table);
        return st->select().column(0).toString();
    }

    // Lists compared as one readable text.
    static std::string joined(const QStringList& list) { return list.join(QStringLiteral(", ")).toStdString(); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QString pathFilePath() const { return QDir(supportFolder()).filePath(QStringLiteral("wmrl Path.txt")); }

    PrepareDB prep;
};

} // namespace schema_test
