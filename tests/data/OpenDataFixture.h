#pragma once

// A database file prepared as at start and opened as the shared connection,
// with every record class registered and program-wide state fresh.

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"

#include "TestFixture.h"

class OpenDataFixture : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Data::MainDB.reset();
        GlobalModule::ResetState();
        PrepareDB prep;
        prep.UseProgramNames(QStringLiteral("Wendmoor"));
        prep.OpenB(databasePath());
        ASSERT_TRUE(Data::OpenDB(databasePath()));
        GlobalModule::MainDBOpen = true;
        GlobalModule::dbshellpath = databasePath();
    }

    void TearDown() override
    {
        Data::CloseDB();
        Data::MainDB.reset();
        GlobalModule::ResetState();
        AppFixture::TearDown();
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
};
