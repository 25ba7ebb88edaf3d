#pragma once

// Starts the whole program on the test's own support folder, as main() does,
// and takes it down again.

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "app/ProgramState.h"
#include "data/Data.h"
#include "data/GlobalModule.h"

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
