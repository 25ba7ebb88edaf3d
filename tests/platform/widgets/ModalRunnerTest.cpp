/*
 * Checks that RunModal hands its dialog to the installed runner, and that with none it returns at
 * once, leaving the dialog hidden and one line logged.
 */
#include "platform/widgets/ModalRunner.h"

#include "TestFixture.h"

#include <QDialog>

using namespace testing_support;

namespace {

using ModalRunnerTest = AppFixture;

TEST_F(ModalRunnerTest, WithoutARunnerNothingBlocksAndTheAttemptIsLogged)
{
    QDialog d;
    d.setWindowTitle(QStringLiteral("Choose"));
    platform::RunModal(d);
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("Choose")));
}

TEST_F(ModalRunnerTest, TheInstalledRunnerShowsTheDialogUntilAnEmptyOneRemovesIt)
{
    QList<QDialog*> ran;
    platform::SetModalRunner([&](QDialog& d) { ran << &d; });
    QDialog d;
    platform::RunModal(d);
    EXPECT_EQ(ran, QList<QDialog*>({&d}));
    // The lambda holds ran by reference, so it must not be called once this test has returned.
    platform::SetModalRunner({});
    platform::RunModal(d);
    EXPECT_EQ(ran.size(), 1);
}

} // namespace
