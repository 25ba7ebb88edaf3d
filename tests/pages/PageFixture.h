#pragma once

// What a page test needs: a database prepared as at start in the test's own
// support folder and opened as the shared connection, the pick lists built,
// a fake main window, scripted dialogs and modal windows, and a restart that
// closes and reopens the file the way quitting and starting again would.

#include "FakePageHost.h"
#include "../shared/ModalScript.h"
#include "TestFixture.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"

#include <memory>

namespace testing_support {

class PageFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        openDatabase();
    }

    void TearDown() override
    {
        closeDatabase();
        AppFixture::TearDown();
    }

    // Opens the page the way the main window does at start: installed,
    // opened while start-up runs, then start-up is done.
    template <class Page>
    std::unique_ptr<Page> openPage(int index)
    {
        auto page = std::make_unique<Page>();
        page->resize(1150, 680);
        host.install(index, page.get());
        page->Event_Open();
        GlobalModule::gStartDone = true;
        return page;
    }

    // Quits and starts again on the same file: the connection and the whole
    // program state go; the caller opens its page anew.
    void restart()
    {
        host = FakePageHost();
        closeDatabase();
        openDatabase();
    }

    void exec(const QString& sql)
    {
        Data::MainDB->sqlExecute(sql);
        ASSERT_FALSE(Data::MainDB->error()) << sql.toStdString() << ": " << Data::MainDB->errorMessage().toStdString();
    }

    // The first column of the first row, as text ("" when there is none).
    QString scalar(const QString& sql)
    {
        platform::RecordSet rs = Data::MainDB->sqlSelect(sql);
        EXPECT_FALSE(Data::MainDB->error()) << sql.toStdString();
        return rs.eof() ? QString() : rs.column(0).toString();
    }

    qint64 count(const QString& table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }

    FakePageHost host;
    ModalScript modals;

public:
    // For the helpers that prepare a page's data from outside the test.
    FakePageHost& pageHost() { return host; }

private:
    void openDatabase()
    {
        Data::MainDB.reset();
        GlobalModule::ResetState();
        PrepareDB prep;
        prep.UseProgramNames(QStringLiteral("Wendmoor"));
        prep.OpenB(databasePath());
        ASSERT_TRUE(Data::OpenDB(databasePath()));
        GlobalModule::MainDBOpen = true;
        GlobalModule::dbshellpath = databasePath();
        GlobalModule::BuildAllPickLists();
    }

    void closeDatabase()
    {
        Data::CloseDB();
        Data::MainDB.reset();
        GlobalModule::ResetState();
    }
};

} // namespace testing_support
