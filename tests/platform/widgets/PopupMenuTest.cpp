#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/PopupMenu.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

using platform::ComboBox;
using platform::PopupMenu;
using namespace testing_support;

namespace {

// The vehicle filter as the pages fill it: "All" with tag -1, then vehicles
// with their ids.
void fillVehicles(PopupMenu& menu)
{
    menu.DeleteAllRows();
    menu.AddRow(QStringLiteral("All"), -1);
    menu.AddRow(QStringLiteral("Bounder"), 7);
    menu.AddRow(QStringLiteral("Jeep"), 9);
}

class PopupMenuTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QObject::connect(&menu, &PopupMenu::change, [this] { changes << menu.ListIndex(); });
        menu.show();
    }

    PopupMenu menu;
    QList<int> changes;   // ListIndex at each change
};

TEST_F(PopupMenuTest, FillingIsSilentAndSelectsNothing)
{
    fillVehicles(menu);
    EXPECT_EQ(menu.ListCount(), 3);
    EXPECT_EQ(menu.ListIndex(), -1);
    EXPECT_EQ(menu.Text(), QString());
    EXPECT_EQ(menu.RowText(1), QStringLiteral("Bounder"));
    EXPECT_EQ(menu.RowTag(2), QVariant(9));
    EXPECT_FALSE(menu.RowTag(3).isValid());

    menu.SetListIndex(2);
    fillVehicles(menu);   // a refill drops the choice, silently
    EXPECT_EQ(menu.ListIndex(), -1);
    EXPECT_EQ(changes, QList<int>{2});
}

TEST_F(PopupMenuTest, ChoosingFromCodeRaisesChangeLikeTheUser)
{
    fillVehicles(menu);
    menu.SetListIndex(1);
    EXPECT_EQ(menu.Text(), QStringLiteral("Bounder"));
    EXPECT_EQ(menu.RowTag(menu.ListIndex()), QVariant(7));
    menu.SetListIndex(1);   // the same row: nothing changes
    key(&menu, Qt::Key_Down);   // the user picks the next row
    menu.SetListIndex(-1);
    menu.SetListIndex(5);   // beyond the list: none, already
    EXPECT_EQ(changes, (QList<int>{1, 2, -1}));
    EXPECT_EQ(menu.ListIndex(), -1);
}

TEST_F(PopupMenuTest, RowEditsKeepTheChoiceOrDropItSilently)
{
    fillVehicles(menu);
    menu.SetListIndex(1);
    menu.InsertRow(0, QStringLiteral("Trailer"), 3);
    EXPECT_EQ(menu.Text(), QStringLiteral("Bounder"));   // the same row, moved down
    menu.RemoveRow(3);
    EXPECT_EQ(menu.Text(), QStringLiteral("Bounder"));
    menu.RemoveRow(2);   // the chosen row: no row is chosen in its place
    EXPECT_EQ(menu.ListIndex(), -1);
    menu.SetRowTag(0, QStringLiteral("t"));
    EXPECT_EQ(menu.RowTag(0), QVariant(QStringLiteral("t")));
    EXPECT_EQ(changes, QList<int>{1});
}

TEST_F(PopupMenuTest, TheWheelChoosesNothing)
{
    fillVehicles(menu);
    menu.SetListIndex(0);
    const QPointF at(menu.rect().center());
    QWheelEvent wheel(at, menu.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&menu, &wheel);
    EXPECT_EQ(menu.ListIndex(), 0);
    EXPECT_EQ(changes, QList<int>{0});
}

TEST_F(PopupMenuTest, MouseDownHookRunsBeforeTheListOpens)
{
    int presses = 0;
    menu.onMouseDown = [&](int x, int y) {
        ++presses;
        EXPECT_TRUE(menu.rect().contains(x, y));
        fillVehicles(menu);   // the pages refill here
        return true;
    };
    click(&menu, menu.rect().center());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(menu.ListCount(), 3);
    EXPECT_TRUE(changes.isEmpty());
}

class ComboBoxTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        QObject::connect(&combo, &ComboBox::change, [this] { ++changes; });
        QObject::connect(&combo, &ComboBox::textChanged, [this](const QString& t) { texts << t; });
        combo.show();
    }

    void fill()
    {
        combo.DeleteAllRows();
        combo.AddRow(QString());
        combo.AddRow(QStringLiteral("Camping World"));
        combo.AddRow(QStringLiteral("Cummins"));
    }

    ComboBox combo;
    int changes = 0;
    QStringList texts;
};

TEST_F(ComboBoxTest, RefillKeepsTheTextSilently)
{
    combo.SetText(QStringLiteral("Hand typed"));
    fill();
    fill();
    EXPECT_EQ(combo.Text(), QStringLiteral("Hand typed"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(texts, QStringList{"Hand typed"});
    EXPECT_EQ(changes, 0);
}

TEST_F(ComboBoxTest, ChoosingARowShowsItsTextAndNoRowShowsNone)
{
    fill();
    combo.SetListIndex(2);
    EXPECT_EQ(combo.Text(), QStringLiteral("Cummins"));
    combo.SetListIndex(-1);
    EXPECT_EQ(combo.Text(), QString());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(texts, (QStringList{"Cummins", ""}));

    // A typed text is in no row; choosing no row empties it all the same.
    combo.SetText(QStringLiteral("Hand typed"));
    static_cast<PopupMenu&>(combo).SetListIndex(-1);
    EXPECT_EQ(combo.Text(), QString());
}

TEST_F(ComboBoxTest, TypingChangesTheTextButNeverAddsARow)
{
    fill();
    QLineEdit* field = combo.lineEdit();
    field->setFocus();
    type(field, QStringLiteral("Zed"));
    key(field, Qt::Key_Return);
    EXPECT_EQ(combo.Text(), QStringLiteral("Zed"));
    EXPECT_EQ(combo.ListCount(), 3);
    EXPECT_EQ(texts.last(), QStringLiteral("Zed"));
}

// Return chooses the row of the text typed: the row of exactly that text
// before one differing only in letter case; with none, the first of any case.
TEST_F(ComboBoxTest, ReturnChoosesTheRowOfExactlyTheTextTyped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CUMMINS", "CUMMINS"}, {"Cummins", "Cummins"}, {"cummins", "Cummins"}, {"Cumm", "Cumm"}};
    for (const auto& [typed, chosen] : cases) {
        SCOPED_TRACE(typed);
        fill();
        combo.AddRow(QStringLiteral("CUMMINS"));
        QLineEdit* field = combo.lineEdit();
        field->setFocus();
        field->clear();
        type(field, QString::fromLatin1(typed));
        key(field, Qt::Key_Return);
        EXPECT_EQ(combo.Text(), QString::fromLatin1(chosen));
    }
}

// Leaving the field chooses no row: a text shown in another letter case
// than its row (an older record's "cummins") stays as it is, and leaving
// is no change of the text. Typed or set from code alike.
TEST_F(ComboBoxTest, LeavingTheFieldKeepsATextShownInAnotherLetterCase)
{
    const struct {
        const char* text;
        bool typed;
    } cases[] = {{"cummins", false}, {"CAMPING world", false}, {"cummins", true}, {"Cummins", false}, {"Hand typed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.typed ? " typed" : ""));
        QWidget window;
        auto* box = new ComboBox(&window);
        auto* other = new QLineEdit(&window);
        box->AddRows({QString(), QStringLiteral("Camping World"), QStringLiteral("Cummins")});
        window.show();
        window.activateWindow();
        settle();
        QStringList seen;
        box->lineEdit()->setFocus();
        if (c.typed) {
            type(box->lineEdit(), QString::fromLatin1(c.text));
        } else {
            box->SetText(QString::fromLatin1(c.text));
        }
        QObject::connect(box, &ComboBox::textChanged, [&seen](const QString& t) { seen << t; });
        other->setFocus();
        settle();
        ASSERT_TRUE(other->hasFocus());
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(seen, QStringList());
    }
}

// Return as the user presses it reaches the box, the field's focus proxy.
// A text the user left as the box was given it stays, its row with it, and
// is no change; a text typed takes the row it names, of exactly that text
// before one in another letter case. Either way the key goes on to the
// default button.
TEST_F(ComboBoxTest, ReturnLeavesAGivenTextAndChoosesTheRowOfATypedOne)
{
    enum Given { Text, Row };
    const struct {
        const char* name;
        Given given;
        const char* value;   // the text set, or the row chosen as a number
        const char* typed;   // nullptr: nothing typed
        const char* shown;
        int row;
        bool changed;
    } cases[] = {
        {"stored in another case", Text, "GOODYEAR", nullptr, "GOODYEAR", -1, false},
        {"a row loaded", Row, "2", nullptr, "Michelin", 2, false},
        {"the empty row loaded", Row, "0", nullptr, "", 0, false},
        {"in no row", Text, "Tire Barn", nullptr, "Tire Barn", -1, false},
        {"typed in another case", Row, "2", "goodyear", "Goodyear", 1, true},
        {"typed as its twin", Row, "1", "GOODYEAR", "GOODYEAR", 3, true},
        {"typed in no row", Row, "2", "Tire Barn", "Tire Barn", 2, true},
        {"typed back as given", Text, "GOODYEAR", "GOODYEAR", "GOODYEAR", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* box = new ComboBox(&window);
        auto* save = new QPushButton(QStringLiteral("Save"), &window);
        (new platform::DefaultButtons(&window))->SetDefault(save);
        box->AddRows({QString(), QStringLiteral("Goodyear"), QStringLiteral("Michelin"), QStringLiteral("GOODYEAR")});
        if (c.given == Text)
            box->SetText(QString::fromLatin1(c.value));
        else
            box->SetListIndex(QByteArray(c.value).toInt());
        window.show();
        window.activateWindow();
        box->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        int presses = 0;
        QObject::connect(save, &QPushButton::clicked, [&presses] { ++presses; });
        if (c.typed) {
            box->lineEdit()->selectAll();
            key(box, Qt::Key_Delete);
            type(box, QString::fromLatin1(c.typed));
        }
        QStringList seen;
        QObject::connect(box, &QComboBox::editTextChanged, [&seen](const QString& t) { seen << t; });
        key(box, Qt::Key_Return);
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box->ListIndex(), c.row);
        EXPECT_EQ(!seen.isEmpty(), c.changed && QString::fromLatin1(c.typed) != QString::fromLatin1(c.shown));
        EXPECT_EQ(presses, 1);
        // A second Return finds the text settled.
        seen.clear();
        key(box, Qt::Key_Return);
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(seen, QStringList());
    }
}

TEST_F(ComboBoxTest, RowsAddedAtOnceWorkAsRowsAddedOneByOne)
{
    combo.SetText(QStringLiteral("Hand typed"));
    combo.AddRows({QString(), QStringLiteral("Camping World"), QStringLiteral("Cummins")});
    EXPECT_EQ(combo.Text(), QStringLiteral("Hand typed"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(texts, QStringList{"Hand typed"});
    EXPECT_EQ(combo.findText(QStringLiteral("cummins"), Qt::MatchFixedString), 2);

    // Tags and inserted rows on top of them.
    combo.SetRowTag(1, 5);
    combo.InsertRow(1, QStringLiteral("Alde"), 9);
    combo.AddRow(QStringLiteral("Zip Dee"), 4);
    EXPECT_EQ(combo.RowText(2), QStringLiteral("Camping World"));
    EXPECT_EQ(combo.RowTag(1), QVariant(9));
    EXPECT_EQ(combo.RowTag(2), QVariant(5));
    EXPECT_FALSE(combo.RowTag(3).isValid());
    EXPECT_EQ(combo.RowTag(4), QVariant(4));
    combo.RemoveRow(1);
    EXPECT_EQ(combo.RowTag(1), QVariant(5));

    // A row's text typed whole chooses that row.
    QLineEdit* field = combo.lineEdit();
    field->setFocus();
    field->clear();
    type(field, QStringLiteral("Cummins"));
    key(field, Qt::Key_Return);
    EXPECT_EQ(combo.Text(), QStringLiteral("Cummins"));
    EXPECT_EQ(combo.ListIndex(), 2);
}

TEST_F(ComboBoxTest, MouseDownInTheFieldCountsAsOnTheControl)
{
    int presses = 0;
    combo.onMouseDown = [&](int, int) {
        ++presses;
        return false;
    };
    click(combo.lineEdit(), QPoint(3, 3));
    EXPECT_EQ(presses, 1);
}

} // namespace
