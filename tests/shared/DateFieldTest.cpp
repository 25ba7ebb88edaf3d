// A date field: the calendar opens from a click or from the keyboard, the
// clear gesture empties it where allowed, and a field that is off or
// read-only is left alone.

#include "shared/CalendarWindow.h"
#include "shared/DateField.h"

#include "ModalScript.h"
#include "TestFixture.h"
#include "UserInput.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QToolButton>

using namespace testing_support;

namespace {

class DateFieldTest : public AppFixture {
protected:
    void TearDown() override
    {
        settle();
        AppFixture::TearDown();
    }

    // Chooses the 20th of the month on show.
    static void chooseTwentieth(CalendarWindow& w)
    {
        for (QToolButton* b : w.BevelButton1)
            if (!b->isHidden() && b->text() == QLatin1String("20")) {
                click(b, b->rect().center());
                return;
            }
        ADD_FAILURE() << "no 20th";
    }

    ModalScript modal;
};

TEST_F(DateFieldTest, ClickOrKeyboardOpensTheCalendarAndTheChosenDayIsWritten)
{
    QLineEdit field;
    int picked = 0;
    GlobalModule::MakeDateField(&field, GlobalModule::DateClear::Allowed, [&] { ++picked; });
    field.setText(QStringLiteral("3/5/2024"));

    modal.expect<CalendarWindow>(chooseTwentieth);
    click(&field, {3, 3});
    EXPECT_EQ(field.text(), QStringLiteral("3/20/2024"));

    field.setText(QStringLiteral("7/1/2023"));
    modal.expect<CalendarWindow>(chooseTwentieth);
    key(&field, Qt::Key_F4);
    EXPECT_EQ(field.text(), QStringLiteral("7/20/2023"));

    // Leaving the calendar keeps the date, and still reports the pick.
    modal.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
    key(&field, Qt::Key_Down, {}, Qt::AltModifier);
    EXPECT_EQ(field.text(), QStringLiteral("7/20/2023"));
    EXPECT_EQ(picked, 3);
}

TEST_F(DateFieldTest, TheClearGestureEmptiesOnlyWhereAllowed)
{
    QLineEdit clearable, kept;
    GlobalModule::MakeDateField(&clearable);
    GlobalModule::MakeDateField(&kept, GlobalModule::DateClear::Never);
    for (QLineEdit* f : {&clearable, &kept}) {
        f->setText(QStringLiteral("1/2/2020"));
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(f, &menu);
    }
    EXPECT_EQ(clearable.text(), QString());
    EXPECT_EQ(kept.text(), QStringLiteral("1/2/2020"));
    // Only the field the gesture empties goes without the edit menu.
    EXPECT_EQ(clearable.contextMenuPolicy(), Qt::PreventContextMenu);
    EXPECT_EQ(kept.contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(DateFieldTest, AFieldThatIsOffOrReadOnlyOpensNothing)
{
    QLineEdit off, readOnly;
    GlobalModule::MakeDateField(&off);
    GlobalModule::MakeDateField(&readOnly);
    off.setEnabled(false);
    readOnly.setReadOnly(true);
    readOnly.setText(QStringLiteral("1/2/2020"));
    click(&off, {3, 3});   // no calendar expected: the script fails on one
    click(&readOnly, {3, 3});
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(&readOnly, &menu);
    EXPECT_EQ(readOnly.text(), QStringLiteral("1/2/2020"));
}

} // namespace
