// A pop-up as a screen reader reads it: named by what it is, with the row
// it shows as its value, and otherwise read as Qt reads any combo box.

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/PopupMenu.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::ComboBox;
using platform::PopupMenu;

namespace {

// Qt creates the interface on the first query and caches it, so later queries for the same widget
// give the same pointer. Qt owns it: the tests must not delete it, and may compare interfaces by
// address.
QAccessibleInterface* reading(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

class PopupMenuAccessibleTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        layout = new QVBoxLayout(&window);
        window.show();
    }

    // The layout already belongs to the window, so adding the menu makes it the window's child,
    // which the window deletes. The window is visible by then, and Qt shows a child added to it
    // through a queued call, so events must settle before a caller relies on the menu's visibility
    // or position.
    template <class Menu>
    Menu* add(const QStringList& rows)
    {
        auto* menu = new Menu;
        layout->addWidget(menu);
        menu->AddRows(rows);
        testing_support::settle();
        return menu;
    }

    QWidget window;
    QVBoxLayout* layout = nullptr;
};

TEST_F(PopupMenuAccessibleTest, NamedByItsNameOrCaptionNeverByTheRowItShows)
{
    const QStringList months{QStringLiteral("January"), QStringLiteral("February")};
    auto* named = add<PopupMenu>(months);
    named->setAccessibleName(QStringLiteral("Month"));
    auto* captioned = add<PopupMenu>(months);
    // The ampersand only marks the shortcut letter, so the expected name is "Year:", with the
    // colon kept.
    auto* caption = new QLabel(QStringLiteral("&Year:"));
    caption->setBuddy(captioned);
    layout->addWidget(caption);
    // A name given wins over a caption beside it.
    auto* both = add<PopupMenu>(months);
    both->setAccessibleName(QStringLiteral("From"));
    auto* other = new QLabel(QStringLiteral("Units:"));
    other->setBuddy(both);
    layout->addWidget(other);
    auto* boxed = new QGroupBox(QStringLiteral("Fuel type"));
    layout->addWidget(boxed);
    // This menu has neither a name of its own nor a buddy label, which leaves the title of the
    // group box round it as its name.
    auto* inBox = new PopupMenu(boxed);
    inBox->AddRows(months);

    struct Case {
        PopupMenu* menu;
        const char* name;
    };
    for (const Case& c : {Case{named, "Month"}, Case{captioned, "Year:"}, Case{both, "From"},
                          Case{inBox, "Fuel type"}}) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = reading(c.menu);
        ASSERT_NE(iface, nullptr);
        // Filling chooses no row, so the value starts empty. A plain QComboBox would already show
        // its first row here.
        EXPECT_EQ(iface->text(QAccessible::Value), QString());
        // The name is read again after each choice: "February", "January" and then no row must
        // change the value alone.
        for (int row : {1, 0, -1}) {
            c.menu->SetListIndex(row);
            EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.name)) << "row " << row;
            // Row -1 stands for no choice and is no index into months, so it is tested before the
            // list is read.
            EXPECT_EQ(iface->text(QAccessible::Value), row < 0 ? QString() : months[row]);
        }
    }
}

TEST_F(PopupMenuAccessibleTest, AFieldToTypeInIsValuedByItsTextAndReadAsAChild)
{
    auto* box = add<ComboBox>({QStringLiteral("Propane"), QStringLiteral("Diesel")});
    box->setAccessibleName(QStringLiteral("Fuel"));
    // This text is in neither row, so the value can only come from the field.
    box->SetText(QStringLiteral("Gasoline"));
    QAccessibleInterface* iface = reading(box);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Fuel"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Gasoline"));
    // An editable box has two children: the list at index 0 and the field at index 1.
    ASSERT_EQ(iface->childCount(), 2);
    EXPECT_EQ(iface->child(1)->object(), box->lineEdit());
    EXPECT_EQ(iface->indexOfChild(iface->child(1)), 1);
    EXPECT_EQ(iface->child(1)->parent(), iface);
    // childAt takes screen coordinates, so the middle of the field is mapped from the field's own.
    // This needs the box shown and laid out, which add has seen to.
    const QPoint inField = box->lineEdit()->mapToGlobal(box->lineEdit()->rect().center());
    EXPECT_EQ(iface->childAt(inField.x(), inField.y()), iface->child(1));
    // Choosing a row replaces the text in the field, and the value follows it from "Gasoline" to
    // "Diesel".
    box->SetListIndex(1);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Diesel"));
}

TEST_F(PopupMenuAccessibleTest, RoleStatesChildrenAndActionsAreQtsOwn)
{
    const QStringList rows{QStringLiteral("All"), QStringLiteral("Bounder")};
    auto* menu = add<PopupMenu>(rows);
    menu->setAccessibleName(QStringLiteral("Vehicle"));
    menu->SetListIndex(1);
    // The plain box is the yardstick: it gets the same rows, the same choice and the same window,
    // so a difference in the readings comes from the class alone.
    auto* plain = new QComboBox;
    layout->addWidget(plain);
    plain->addItems(rows);
    plain->setCurrentIndex(1);
    testing_support::settle();
    QAccessibleInterface* mine = reading(menu);
    QAccessibleInterface* qts = reading(plain);
    ASSERT_TRUE(mine && qts);
    EXPECT_EQ(mine->role(), qts->role());
    EXPECT_EQ(mine->role(), QAccessible::ComboBox);
    ASSERT_EQ(mine->childCount(), qts->childCount());
    EXPECT_EQ(mine->child(0)->object(), menu->view());
    EXPECT_EQ(mine->child(0)->role(), qts->child(0)->role());
    EXPECT_EQ(mine->indexOfChild(mine->child(0)), 0);
    ASSERT_NE(mine->actionInterface(), nullptr);
    EXPECT_EQ(mine->actionInterface()->actionNames(), qts->actionInterface()->actionNames());

    // Reads both states afresh on each call, because a State is a copy that does not follow its
    // widget. The text passed in names the step in a failure.
    const auto sameStates = [&](const char* when) {
        const QAccessible::State a = mine->state();
        const QAccessible::State b = qts->state();
        EXPECT_EQ(a.expandable, b.expandable) << when;
        EXPECT_EQ(a.expanded, b.expanded) << when;
        EXPECT_EQ(a.collapsed, b.collapsed) << when;
        EXPECT_EQ(a.focusable, b.focusable) << when;
        EXPECT_EQ(a.disabled, b.disabled) << when;
        EXPECT_EQ(a.editable, b.editable) << when;
    };
    sameStates("closed");
    EXPECT_TRUE(mine->state().expandable);
    // Its actions open and close the list as Qt's do.
    mine->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    testing_support::settle();
    EXPECT_TRUE(menu->view()->isVisible());
    EXPECT_TRUE(mine->state().expanded);
    // The plain list opens second, and the comparison fails if that leaves only one of the two
    // open.
    qts->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    testing_support::settle();
    sameStates("open");
    // A press works as a toggle: on an open list it closes it.
    mine->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    qts->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    testing_support::settle();
    EXPECT_FALSE(menu->view()->isVisible());
    sameStates("closed again");
    menu->setEnabled(false);
    plain->setEnabled(false);
    sameStates("disabled");
    // Opening the list chooses nothing.
    EXPECT_EQ(menu->ListIndex(), 1);
}

} // namespace
