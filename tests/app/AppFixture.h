#pragma once

// Starts the whole program on the test's own support folder, as main() does,
// and takes it down again.

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "app/ProgramState.h"
#include "data/Data.h"
#include "data/GlobalModule.h"

#include "TenYearFile.h"
#include "TestFixture.h"

#include <QDir>

class StartedAppFixture : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ResetProgramState();
    }
    void TearDown() override
    {
        ResetProgramState();
        AppFixture::TearDown();
    }

    QString dbFile() const { return QDir(supportFolder()).filePath(QStringLiteral("WendmoorDB.wmrl")); }

    // A small ten-year file where the program looks for its file: the
    // generator's error, empty when the file was made.
    static constexpr double kTenYearScale = 0.02;
    QString writeTenYearFile()
    {
        QDir().mkpath(supportFolder());
        tenyear::Options o;
        o.path = dbFile();
        o.scale = kTenYearScale;
        return tenyear::Generate(o);
    }

    // The first start on a new file shows the welcome message.
    bool startExpectingWelcome()
    {
        dialogs.expect(QStringLiteral("Welcome to Wendmoor 4"));
        return App::instance().Event_Open();
    }

    // Quits as the program does, then forgets everything in memory.
    void quit()
    {
        App::instance().Event_Close();
        ResetProgramState();
    }
};
