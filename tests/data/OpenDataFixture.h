#pragma once

// A database file prepared as at start and opened as the shared connection,
// with every record class registered and program-wide state fresh.

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"

#include "StatementFault.h"
#include "TestFixture.h"

#include <functional>
#include <initializer_list>

class OpenDataFixture : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        openData();
    }

    void TearDown() override
    {
        closeData();
        AppFixture::TearDown();
    }

    // Prepares (when new) and opens the test's database as the shared connection.
    void openData()
    {
        Data::MainDB.reset();
        GlobalModule::ResetState();
        PrepareDB prep;
        prep.UseProgramNames(QStringLiteral("Wendmoor"));
        prep.OpenB(databasePath());
        ASSERT_TRUE(Data::OpenDB(databasePath()));
        GlobalModule::MainDBOpen = true;
        GlobalModule::dbshellpath = databasePath();
    }

    // Closes it and forgets the program's state, as quitting does.
    void closeData()
    {
        Data::CloseDB();
        Data::MainDB.reset();
        GlobalModule::ResetState();
    }

    void exec(const QString& sql)
    {
        Data::MainDB->sqlExecute(sql);
        ASSERT_FALSE(Data::MainDB->error()) << sql.toStdString() << ": " << Data::MainDB->errorMessage().toStdString();
    }

    platform::DbValue scalar(const QString& sql)
    {
        platform::RecordSet rs = Data::MainDB->sqlSelect(sql);
        EXPECT_FALSE(Data::MainDB->error()) << sql.toStdString();
        return rs.column(0);
    }

    // A read whose select fails finds nothing, shows nothing and leaves the
    // database's words alone in the log.
    struct FailingRead {
        const char* what;
        std::function<bool()> findsNothing;
    };
    void expectEachFailedReadLoggedAlone(std::initializer_list<FailingRead> reads)
    {
        for (const FailingRead& r : reads) {
            SCOPED_TRACE(r.what);
            log.lines.clear();
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT");
            EXPECT_TRUE(r.findsNothing());
            EXPECT_EQ(fault.fired(), 1);
            EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
        }
        EXPECT_TRUE(dialogs.shown().empty());
    }
};
