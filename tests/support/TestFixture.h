#pragma once

// Each test gets its own support folder (the XDG data home points into a
// fresh temporary folder) and scripted seams, so nothing a test does can
// block on a window or touch the user's files.

#include "ScriptedSeams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_support {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's temporary folder.
    QString tempPath(const QString& name) const;
    // The program's support folder (created).
    QString supportFolder() const;
    // The test's own database file path in the support folder (not created).
    QString databasePath() const;

    QTemporaryDir tmp;
    ScriptedDialogs dialogs;
    ScriptedFiles files;
    ScriptedOpener opener;
    RecordingLog log;
    FixedClock clock;
    RecordingQuitter quitter;
    CountingBeeper beeper;
    ScriptedPrinter printer;
    ScriptedHttp http;
    ScriptedProgress progress;
};

} // namespace testing_support
