// The Area Business tab driven as a user would: a campground's businesses
// listed by name and loaded from the list, added and updated by name, the
// tag pick list with every stored tag, tags added once and no blank typed,
// the search by tag, deletes, names whose joined key another pair of names
// shares, and businesses stored under the campground's name in other letter
// case.

#include "CampgroundPageSupport.h"
#include "PageLayout.h"
#include "StatementFault.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

using platform::Button;
using testing_support::key;
using testing_support::settle;
using testing_support::type;
using namespace campgrounds_test;

class AreaBusinessTabTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        for (const char* name : {"Aspen", "Big", "BigSky"})
            testing_support::storeCampground(QString::fromLatin1(name));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
    }

    std::unique_ptr<CampgroundContainerControl> open()
    {
        auto page = openPage<CampgroundContainerControl>(Pages::Campgrounds);
        page->CampgroundPanel->setCurrentIndex(6);
        return page;
    }

    void business(const QString& campground, const QString& item, const QString& rate, const QString& tag,
                  const QString& note = QString())
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) VALUES (?, ?, ?, ?, ?, ?)"));
        const QStringList values{campground + item, campground, item, rate, tag, note};
        for (int i = 0; i < values.size(); ++i)
            st->bindText(i, values[i]);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    }

    QString stored(const QString& column, const QString& campground, const QString& item)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column
                                        + QStringLiteral(" FROM CGBuz WHERE campground = ? AND item = ?"));
        st->bindText(0, campground);
        st->bindText(1, item);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QStringLiteral("(none)") : rs.column(0).toString();
    }

    static QStringList names(ccCGBuz& b) { return firstColumn(*b.lbList); }

    static int tagRow(ccCGBuz& b, const QString& tag)
    {
        for (int row = 0; row < b.pumTags->ListCount(); ++row)
            if (b.pumTags->RowText(row) == tag)
                return row;
        return -1;
    }
};

TEST_F(AreaBusinessTabTest, TheCampgroundsBusinessesListByNameAndTheFirstIsLoadedFromItsRow)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Zed's Tacos"), QStringLiteral("7"), QStringLiteral("Food,Good"),
             QStringLiteral("open late"));
    business(QStringLiteral("Aspen"), QStringLiteral("bait shop"), QStringLiteral("15"), QStringLiteral("Fun"));
    business(QStringLiteral("Aspen"), QString::fromUtf8("Älpler Café"), QStringLiteral("x"), QString());
    // The campground's name with a blank after it, and another campground's tags.
    business(QStringLiteral("Aspen "), QStringLiteral("Hidden"), QStringLiteral("1"), QStringLiteral("Secret"));
    business(QStringLiteral("Big"), QStringLiteral("Trailhead"), QStringLiteral("9"), QStringLiteral("hiking,FOOD"));
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("bait shop"), QStringLiteral("Zed's Tacos"),
                                     QString::fromUtf8("Älpler Café")}));
    EXPECT_EQ(b.lbList->Heading(0), QStringLiteral("@Local Area"));
    EXPECT_EQ(b.lbList->ColumnAlignment(1), platform::ListBox::Alignment::Center);
    // Thin lines between the columns only.
    EXPECT_TRUE(b.lbList->VerticalGridLines());
    EXPECT_FALSE(b.lbList->HorizontalGridLines());
    EXPECT_EQ(b.lbList->ListIndex(), 0);
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("bait shop"));
    // A stored rating past 10 shows as 10; one that is no number as 0.
    EXPECT_EQ(b.lbList->Cell(0, 1), QStringLiteral("15"));
    EXPECT_EQ(b.pumRate->Text(), QStringLiteral("10"));
    b.lbList->SetListIndex(2);
    EXPECT_EQ(b.pumRate->Text(), QStringLiteral("0"));
    b.lbList->SetListIndex(1);
    EXPECT_EQ(b.pumRate->Text(), QStringLiteral("7"));
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food,Good"));
    EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("open late"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kDelete);
    // The pick list: the defaults and the tags of every campground, once each.
    EXPECT_EQ(b.pumTags->RowText(0), QString());
    EXPECT_EQ(b.pumTags->ListIndex(), 0);
    EXPECT_GE(tagRow(b, QStringLiteral("hiking")), 0);
    EXPECT_GE(tagRow(b, QStringLiteral("Secret")), 0);
    EXPECT_EQ(b.pumTags->ListCount(), 17 + 2);

    showCampground(*page, QStringLiteral("Big"));
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Trailhead")});
    showCampground(*page, QStringLiteral("BigSky"));
    EXPECT_EQ(b.lbList->ListCount(), 0);
    EXPECT_EQ(b.tfSelName->text(), QString());
}

// A table that cannot be read is told once and lists nothing; the stored
// tags reach the pick list at the next fill that reads them.
TEST_F(AreaBusinessTabTest, AFailedReadIsToldOnceAndTheNextFillOffersTheStoredTags)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Mill"), QStringLiteral("5"), QStringLiteral("Secret"));
    struct Case {
        const char* fault;   // the statement that fails, or none: the table is away
    };
    const Case cases[] = {{"SELECT DISTINCT tag"}, {nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "table away");
        std::unique_ptr<CampgroundContainerControl> page;
        const std::size_t before = dialogs.shown().size();
        dialogs.expect(QStringLiteral("CGBuz table error (BuzPopLB): "));
        if (c.fault) {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.fault);
            page = open();
        } else {
            exec(QStringLiteral("ALTER TABLE CGBuz RENAME TO CGBuzAway"));
            page = open();
            exec(QStringLiteral("ALTER TABLE CGBuzAway RENAME TO CGBuz"));
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_TRUE(dialogs.shown().back().text.endsWith(QStringLiteral("\nccCGBuz.BuzPopLB")))
            << dialogs.shown().back().text.toStdString();
        ccCGBuz& b = *page->ccCGBuz1;
        EXPECT_EQ(b.lbList->ListCount(), 0);
        EXPECT_LT(tagRow(b, QStringLiteral("Secret")), 0);

        showCampground(*page, QStringLiteral("Big"));
        showCampground(*page, QStringLiteral("Aspen"));
        EXPECT_EQ(names(b), QStringList{QStringLiteral("Mill")});
        EXPECT_GE(tagRow(b, QStringLiteral("Secret")), 0);
        EXPECT_EQ(dialogs.shown().size(), before + 1);
    }
}

// Each list fill offers the pick list from its empty row, so the tag chosen
// last at one campground is chosen anew, and added, at the next.
TEST_F(AreaBusinessTabTest, EveryListFillOffersThePickListFromItsEmptyRow)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Mill"), QStringLiteral("5"), QStringLiteral("Food"));
    business(QStringLiteral("Big"), QStringLiteral("Grill"), QStringLiteral("4"), QString());
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    const int food = tagRow(b, QStringLiteral("Food"));
    b.pumTags->SetListIndex(food);   // held already: nothing added, nothing edited
    ASSERT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    ASSERT_EQ(b.pumTags->Text(), QStringLiteral("Food"));

    showCampground(*page, QStringLiteral("Big"));
    ASSERT_EQ(b.tfSelName->text(), QStringLiteral("Grill"));
    EXPECT_EQ(b.pumTags->ListIndex(), 0);
    EXPECT_EQ(b.pumTags->Text(), QString());
    b.pumTags->SetListIndex(tagRow(b, QStringLiteral("Food")));
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
}

TEST_F(AreaBusinessTabTest, SavedTwiceItIsAddedThenUpdatedAndARenamedBusinessIsASecondOne)
{
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    b.pbBuzSave->click();   // New
    const QString name = QString::fromUtf8("Joe's \"Crêpe\" Diner");
    retype(b.tfSelName, name);
    b.pumRate->SetListIndex(8);
    b.taSelCom->setPlainText(QStringLiteral("breakfast\nall day"));
    b.taSelTag->setPlainText(QStringLiteral("Food,Brunch"));
    ASSERT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
    b.pbBuzSave->click();   // Save
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    EXPECT_EQ(stored(QStringLiteral("cg_item"), QStringLiteral("Aspen"), name), QStringLiteral("Aspen") + name);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), name), QStringLiteral("8"));
    EXPECT_EQ(stored(QStringLiteral("typeof(rate)"), QStringLiteral("Aspen"), name), QStringLiteral("integer"));
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), name), QStringLiteral("breakfast\nall day"));
    EXPECT_FALSE(stored(QStringLiteral("mod_time"), QStringLiteral("Aspen"), name).isEmpty());
    EXPECT_EQ(names(b), QStringList{name});
    EXPECT_EQ(b.lbList->Cell(0, 1), QStringLiteral("8"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kDelete);
    // The saved tags join the pick list.
    EXPECT_GE(tagRow(b, QStringLiteral("Brunch")), 0);

    b.pumRate->SetListIndex(9);
    b.pbBuzSave->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), name), QStringLiteral("9"));
    EXPECT_EQ(b.lbList->Cell(0, 1), QStringLiteral("9"));

    // Renamed: a second business; the first stays as it was.
    retype(b.tfSelName, QStringLiteral("Alpine Diner"));
    b.pbBuzSave->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), name), QStringLiteral("9"));
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("Alpine Diner"), name}));
    EXPECT_EQ(b.lbList->ListIndex(), 0);
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Alpine Diner"));

    // New under a name already listed updates that business, listed once.
    b.pbBuzSave->click();
    retype(b.tfSelName, QStringLiteral("Alpine Diner"));
    b.taSelCom->setPlainText(QStringLiteral("closed Mondays"));
    b.pbBuzSave->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Alpine Diner")),
              QStringLiteral("closed Mondays"));
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("Alpine Diner"), name}));

    // A campground not yet stored takes no business.
    page->SaveButton->click();
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
    b.pbBuzSave->click();
    retype(b.tfSelName, QStringLiteral("Nowhere"));
    dialogs.expect(QStringLiteral("Please save the new campground first."));
    b.pbBuzSave->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);
    dialogs.verifyAllShown();
}

// A rating another program stored outside 0-10 shows as the nearest choice
// and stays as stored while the pop-up is left alone; a choice replaces it.
// A save whose refill of the list cannot read it says so and keeps the
// business just saved on show: a further save updates it, and no business
// without a name is stored from an emptied form.
TEST_F(AreaBusinessTabTest, ARefillThatFailsAfterASaveKeepsTheSavedBusinessOnShow)
{
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "added" : "updated");
        exec(QStringLiteral("DELETE FROM CGBuz"));
        business(QStringLiteral("Aspen"), QStringLiteral("Bakery"), QStringLiteral("5"), QStringLiteral("Food"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        const QString name = adding ? QStringLiteral("Deli") : QStringLiteral("Bakery");
        if (adding) {
            b.pbBuzSave->click();   // New
            retype(b.tfSelName, name);
        }
        b.taSelCom->setPlainText(QStringLiteral("first"));
        ASSERT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
        {
            // Every read of the list fails; the save's one refill tells so once.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT item, rate, tag, note,", 3);
            dialogs.expect(QStringLiteral("CGBuz table error (BuzPopLB): interrupted\nccCGBuz.BuzPopLB"));
            b.pbBuzSave->click();
            settle();
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), name), QStringLiteral("first"));
        EXPECT_EQ(b.lbList->ListCount(), 0);
        EXPECT_EQ(b.tfSelName->text(), name);
        EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("first"));
        EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
        b.taSelCom->setPlainText(QStringLiteral("second"));
        b.pbBuzSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), adding ? 2 : 1);
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), name), QStringLiteral("second"));
    }
}

TEST_F(AreaBusinessTabTest, AStoredRatingOutsideTheChoicesIsKeptUntilTheUserPicksOne)
{
    struct Case {
        const char* stored;   // nullptr: NULL
        int shown;
        int picked;   // -1: the pop-up left alone
        const char* saved;    // as SQL quotes it
    };
    const Case cases[] = {
        {"15", 10, -1, "15"},
        {"-2", 0, -1, "-2"},
        {"7", 7, -1, "7"},
        {"15", 10, 4, "4"},
        // None or no figure stays as stored while left alone.
        {nullptr, 0, -1, "NULL"},
        {"", 0, -1, "''"},
        {"x", 0, -1, "'x'"},
        {"7.5", 7, -1, "7.5"},
        {"x", 0, 3, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "NULL");
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM CGBuz"));
        business(QStringLiteral("Aspen"), QStringLiteral("Diner"), QString::fromLatin1(c.stored), QStringLiteral("Food"));
        if (!c.stored)
            exec(QStringLiteral("UPDATE CGBuz SET rate = NULL"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        ASSERT_EQ(names(b), QStringList{QStringLiteral("Diner")});
        EXPECT_EQ(b.pumRate->ListIndex(), c.shown);
        b.taSelCom->setPlainText(QStringLiteral("open late"));
        if (c.picked >= 0)
            b.pumRate->SetListIndex(c.picked);
        ASSERT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
        b.pbBuzSave->click();
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Diner")),
                  QStringLiteral("open late"));
        EXPECT_EQ(stored(QStringLiteral("quote(rate)"), QStringLiteral("Aspen"), QStringLiteral("Diner")),
                  QString::fromLatin1(c.saved));
    }
    // Retyped to another stored business's name, that business takes the
    // rating on show.
    Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM CGBuz"));
    business(QStringLiteral("Aspen"), QStringLiteral("Alpha"), QStringLiteral("3"), QString());
    business(QStringLiteral("Aspen"), QStringLiteral("Bravo"), QStringLiteral("5"), QString());
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    ASSERT_EQ(b.tfSelName->text(), QStringLiteral("Alpha"));
    retype(b.tfSelName, QStringLiteral("Bravo"));
    b.pbBuzSave->click();
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), QStringLiteral("Bravo")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), QStringLiteral("Alpha")), QStringLiteral("3"));
}

// Tags and a comment an older file stored as none (NULL) stay none through
// a save that left them alone; the one the user typed is written.
TEST_F(AreaBusinessTabTest, StoredTagsAndCommentOfNoneLeftAloneStayNone)
{
    struct Case {
        const char* edit;
        const char* tag;    // as SQL quotes them after the save
        const char* note;
    };
    const Case cases[] = {
        {"rating", "NULL", "NULL"},
        {"comment", "NULL", "'open late'"},
        {"tags", "'Food'", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM CGBuz"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) "
                            "VALUES ('AspenDiner', 'Aspen', 'Diner', 3, NULL, NULL)"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        ASSERT_EQ(names(b), QStringList{QStringLiteral("Diner")});
        const QString edit = QString::fromLatin1(c.edit);
        if (edit == QLatin1String("rating"))
            b.pumRate->SetListIndex(5);
        else if (edit == QLatin1String("comment"))
            b.taSelCom->setPlainText(QStringLiteral("open late"));
        else
            b.taSelTag->setPlainText(QStringLiteral("Food"));
        ASSERT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
        b.pbBuzSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("quote(tag)"), QStringLiteral("Aspen"), QStringLiteral("Diner")),
                  QString::fromLatin1(c.tag));
        EXPECT_EQ(stored(QStringLiteral("quote(note)"), QStringLiteral("Aspen"), QStringLiteral("Diner")),
                  QString::fromLatin1(c.note));
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    }
}

// A save whose commit fails names the tab's save routine, stores nothing and
// leaves the typed business to be saved again, adding or updating.
TEST_F(AreaBusinessTabTest, AFailedCommitNamesTheTabsSave)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Diner"), QStringLiteral("5"), QString());
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "add" : "update");
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        if (adding) {
            b.pbBuzSave->click();   // New
            retype(b.tfSelName, QStringLiteral("Grocer"));
        }
        b.taSelCom->setPlainText(QStringLiteral("typed"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: "));
            b.pbBuzSave->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("\nccCGBuz.BuzUpdate\n")))
            << dialogs.shown().back().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Diner")), QString());
        EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
        EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("typed"));
    }
}

// A first business rolled back at its commit leaves the campground with
// none: Cancel then rests as it does after a new entry never saved, with
// nothing to delete.
TEST_F(AreaBusinessTabTest, AFirstBusinessRolledBackLeavesNoneToDelete)
{
    for (const bool failedSave : {false, true}) {
        SCOPED_TRACE(failedSave ? "rolled back" : "never saved");
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        ASSERT_EQ(b.lbList->ListCount(), 0);
        b.pbBuzSave->click();   // New
        retype(b.tfSelName, QStringLiteral("Deli"));
        if (failedSave) {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: "));
            b.pbBuzSave->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 0);
        b.pbBuzDel->click();   // Cancel
        settle();
        EXPECT_EQ(b.tfSelName->text(), QString());
        EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
        EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kCancel);
        // Pressed again it only empties the form: no row to ask about.
        b.pbBuzDel->click();
        settle();
        dialogs.verifyAllShown();
    }
}

// Save stores the form, fills the list again (a search's rows give way to
// every business) and shows the first business; New empties the fields, an
// edit when they held a business.
TEST_F(AreaBusinessTabTest, ASaveShowsTheFirstBusinessAndNewOnAShownOneIsAnEdit)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Alpha"), QStringLiteral("1"), QStringLiteral("Food"));
    business(QStringLiteral("Aspen"), QStringLiteral("Bravo"), QStringLiteral("1"), QStringLiteral("Fun"));
    business(QStringLiteral("Aspen"), QStringLiteral("Charlie"), QStringLiteral("1"), QStringLiteral("Food"));
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    b.tfFind->setText(QStringLiteral("food"));
    b.pbBuzFind->click();
    b.lbList->SetListIndex(1);
    ASSERT_EQ(b.tfSelName->text(), QStringLiteral("Charlie"));
    b.taSelCom->setPlainText(QStringLiteral("saved"));
    b.pbBuzSave->click();
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Charlie")), QStringLiteral("saved"));
    EXPECT_EQ(names(b), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}));
    EXPECT_EQ(b.lbList->ListIndex(), 0);
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kDelete);

    // New on the business on show: emptied, and Save is offered at once.
    b.pbBuzSave->click();
    EXPECT_EQ(b.tfSelName->text(), QString());
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(b.lbList->ListIndex(), 0);

    // On fields already empty the button starts over until the first edit.
    dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Alternate);
    showCampground(*page, QStringLiteral("Big"));
    dialogs.verifyAllShown();
    ASSERT_EQ(b.lbList->ListCount(), 0);
    ASSERT_EQ(b.tfSelName->text(), QString());
    b.pbBuzSave->click();
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kCancel);
}

TEST_F(AreaBusinessTabTest, AJoinedKeyAnotherPairSharesNeverReachesTheOtherCampground)
{
    // "Big" + "SkyDiner" and "BigSky" + "Diner" both join to "BigSkyDiner".
    business(QStringLiteral("Big"), QStringLiteral("SkyDiner"), QStringLiteral("3"), QStringLiteral("Food"));
    // Stored with a key of another make-up, which a save keeps.
    exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag) "
                        "VALUES ('legacy 7', 'BigSky', 'Gas', 2, 'Fuel')"));
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    showCampground(*page, QStringLiteral("BigSky"));
    ASSERT_EQ(names(b), QStringList{QStringLiteral("Gas")});
    b.pumRate->SetListIndex(6);
    b.pbBuzSave->click();
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("BigSky"), QStringLiteral("Gas")), QStringLiteral("6"));
    EXPECT_EQ(stored(QStringLiteral("cg_item"), QStringLiteral("BigSky"), QStringLiteral("Gas")), QStringLiteral("legacy 7"));

    b.pbBuzSave->click();
    retype(b.tfSelName, QStringLiteral("Diner"));
    b.pumRate->SetListIndex(1);
    dialogs.expect(QStringLiteral("ccCGBuz.BuzUpdate"));
    b.pbBuzSave->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Big"), QStringLiteral("SkyDiner")), QStringLiteral("3"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Gas")});

    // Deleting BigSky's business leaves Big's alone.
    b.pbBuzDel->click();   // Cancel
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    b.pbBuzDel->click();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Big"), QStringLiteral("SkyDiner")), QStringLiteral("3"));

    // A failing existence check writes nothing: it says so without a
    // routine, then the update it goes on to names the save.
    exec(QStringLiteral("ALTER TABLE CGBuz RENAME TO CGBuzAway"));
    b.pbBuzSave->click();
    retype(b.tfSelName, QStringLiteral("Marina"));
    dialogs.expect(QStringLiteral("no such table: CGBuz\n\n\n"));
    dialogs.expect(QStringLiteral("no such table: CGBuz\nccCGBuz.BuzUpdate"));
    b.pbBuzSave->click();
    exec(QStringLiteral("ALTER TABLE CGBuzAway RENAME TO CGBuz"));
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    dialogs.verifyAllShown();
}

// A business stored under the shown campground's name in other letter case
// is listed and found with it and is saved and deleted there as its own
// stored row; one under a twin campground's exact name, or under the name
// with blanks round it, is not listed.
TEST_F(AreaBusinessTabTest, BusinessesUnderTheNameInOtherLetterCaseAreListedSavedAndDeletedUnlessATwinOwnsThem)
{
    struct Case {
        const char* campground;    // the campground stored and shown
        const char* storedUnder;   // the business's campground text
        const char* twin;          // another stored campground, or none
        bool listed;
    };
    const Case cases[] = {
        {"Pine Grove", "Pine Grove", nullptr, true},
        {"Pine Grove", "pine grove", nullptr, true},
        {"Pine Grove", "PINE GROVE", nullptr, true},
        {"Pine Lake", "PINE LAKE", "PINE LAKE", false},
        {"PINE LAKE", "PINE LAKE", "Pine Lake", true},
        {"PINE LAKE", "pine lake", "Pine Lake", true},
        // Stored with a blank after its name, its businesses under the trimmed one.
        {"Pine Cove ", "PINE COVE", nullptr, true},
        {"Pine Grove", " Pine Grove", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campground) + " / " + c.storedUnder);
        exec(QStringLiteral("DELETE FROM CampGround"));
        exec(QStringLiteral("DELETE FROM CGBuz"));
        const QString campground = QLatin1String(c.campground);
        const QString under = QLatin1String(c.storedUnder);
        testing_support::storeCampground(campground);
        if (c.twin)
            testing_support::storeCampground(QLatin1String(c.twin));
        business(under, QStringLiteral("Diner"), QStringLiteral("4"), QStringLiteral("Food"), QStringLiteral("old"));
        auto page = open();
        for (int row = 0; row < page->LBCGName->ListCount(); ++row)
            if (page->LBCGName->Cell(row, 0).trimmed() == campground.trimmed())
                page->LBCGName->SetListIndex(row);
        settle();
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text().trimmed(), campground.trimmed());
        ccCGBuz& b = *page->ccCGBuz1;
        b.tfFind->setText(QString());
        b.pbBuzFind->click();
        EXPECT_EQ(names(b), c.listed ? QStringList{QStringLiteral("Diner")} : QStringList());
        showCampground(*page, page->LBCGName->Cell(page->LBCGName->ListIndex(), 0));
        if (!c.listed) {
            EXPECT_EQ(b.lbList->ListCount(), 0);
            EXPECT_EQ(b.tfSelName->text(), QString());
            continue;
        }
        ASSERT_EQ(names(b), QStringList{QStringLiteral("Diner")});
        EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("old"));

        // Saved there, its own row is rewritten: no second one is stored.
        b.taSelCom->setPlainText(QStringLiteral("new"));
        b.pbBuzSave->click();
        settle();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
        EXPECT_EQ(stored(QStringLiteral("note"), under, QStringLiteral("Diner")), QStringLiteral("new"));
        EXPECT_EQ(stored(QStringLiteral("cg_item"), under, QStringLiteral("Diner")), under + QStringLiteral("Diner"));
        // Typed anew after New, the listed business is updated too.
        b.pbBuzSave->click();
        type(b.tfSelName, QStringLiteral("Diner"));
        b.taSelCom->setPlainText(QStringLiteral("typed"));
        b.pbBuzSave->click();
        settle();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
        EXPECT_EQ(stored(QStringLiteral("note"), under, QStringLiteral("Diner")), QStringLiteral("typed"));

        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        b.pbBuzDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 0);
        EXPECT_EQ(b.lbList->ListCount(), 0);
    }
}

// Two listed businesses of one name, stored under two spellings of the
// campground: each is saved, also at the question before another row, and
// deleted as itself.
TEST_F(AreaBusinessTabTest, TwoListedBusinessesOfOneNameAreEachSavedAndDeletedAsThemselves)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Diner"), QStringLiteral("1"), QString(), QStringLiteral("exact"));
    business(QStringLiteral("ASPEN"), QStringLiteral("Diner"), QStringLiteral("2"), QString(), QStringLiteral("upper"));
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    ASSERT_EQ(names(b), (QStringList{QStringLiteral("Diner"), QStringLiteral("Diner")}));
    const int upper = b.lbList->Cell(0, 3) == QStringLiteral("upper") ? 0 : 1;
    const int exact = 1 - upper;

    b.lbList->SetListIndex(upper);
    b.taSelCom->setPlainText(QStringLiteral("upper saved"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Action);
    b.lbList->SetListIndex(exact);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("ASPEN"), QStringLiteral("Diner")),
              QStringLiteral("upper saved"));
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Diner")), QStringLiteral("exact"));
    // The row saved shows what was stored; the one chosen keeps its own.
    EXPECT_EQ(b.lbList->Cell(upper, 3), QStringLiteral("upper saved"));
    EXPECT_EQ(b.lbList->Cell(exact, 3), QStringLiteral("exact"));
    EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("exact"));

    b.pumRate->SetListIndex(9);
    b.pbBuzSave->click();
    settle();
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), QStringLiteral("Diner")), QStringLiteral("9"));
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("ASPEN"), QStringLiteral("Diner")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);

    for (int row = 0; row < b.lbList->ListCount(); ++row)
        if (b.lbList->Cell(row, 3) == QStringLiteral("upper saved"))
            b.lbList->SetListIndex(row);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    b.pbBuzDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
    EXPECT_EQ(stored(QStringLiteral("rate"), QStringLiteral("Aspen"), QStringLiteral("Diner")), QStringLiteral("9"));
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Diner")});
}

TEST_F(AreaBusinessTabTest, ChosenTagsAreAddedOnceAndNoBlankCanBeTyped)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Mill"), QStringLiteral("5"), QString());
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    ASSERT_EQ(b.taSelTag->toPlainText(), QString());
    b.pumTags->SetListIndex(tagRow(b, QStringLiteral("Food")));
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
    b.pumTags->SetListIndex(tagRow(b, QStringLiteral("Fun")));
    b.pumTags->SetListIndex(tagRow(b, QStringLiteral("Food")));
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food,Fun"));
    b.pumTags->SetListIndex(0);   // the empty row
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food,Fun"));

    // Typed: every key but the blank.
    b.taSelTag->moveCursor(QTextCursor::End);
    type(b.taSelTag, QStringLiteral(",Sea View"));
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Food,Fun,SeaView"));
    type(b.tfSelName, QStringLiteral(" Works"));
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Mill Works"));

    // Only a change of the row adds: the same tag chosen again after it was taken out adds nothing.
    b.taSelTag->setPlainText(QStringLiteral("Fun"));
    const int food = tagRow(b, QStringLiteral("Food"));
    b.pumTags->SetListIndex(food);
    b.taSelTag->setPlainText(QStringLiteral("Fun"));
    emit b.pumTags->activated(food);
    EXPECT_EQ(b.taSelTag->toPlainText(), QStringLiteral("Fun"));
}

TEST_F(AreaBusinessTabTest, FindListsTheBusinessesWhoseTagsHoldTheTextInStoredOrder)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Zed's"), QStringLiteral("7"), QStringLiteral("Food,Good"));
    business(QStringLiteral("Aspen"), QStringLiteral("Clippers"), QStringLiteral("6"), QStringLiteral("Barber_Shop"));
    business(QStringLiteral("Aspen"), QStringLiteral("Arcade"), QStringLiteral("4"), QStringLiteral("Fun"));
    business(QStringLiteral("Big"), QStringLiteral("Grill"), QStringLiteral("4"), QStringLiteral("Food"));
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    b.taSelCom->setPlainText(QStringLiteral("edit kept"));
    struct Case {
        const char* search;
        QStringList found;
    };
    const Case cases[] = {
        {"food", {QStringLiteral("Zed's")}},
        {"Bar", {QStringLiteral("Clippers")}},
        {"", {QStringLiteral("Zed's"), QStringLiteral("Clippers"), QStringLiteral("Arcade")}},
        {"o", {QStringLiteral("Zed's"), QStringLiteral("Clippers")}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        b.tfFind->setText(QString::fromLatin1(c.search));
        b.pbBuzFind->click();
        EXPECT_EQ(names(b), c.found) << c.search;
        EXPECT_EQ(b.lbList->ListIndex(), -1) << c.search;
    }
    // The entry fields and buttons stay as they were.
    EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("edit kept"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
}

TEST_F(AreaBusinessTabTest, TheLastRowDeletedEmptiesTheFormAndAFailedDeleteSaysWhy)
{
    for (const char* name : {"Bravo", "Charlie"})
        business(QStringLiteral("Aspen"), QString::fromLatin1(name), QStringLiteral("1"), QString());
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;

    // The last row deleted: no row stands at its place, none is selected
    // and the form keeps nothing of the deleted business.
    b.lbList->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    b.pbBuzDel->click();
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Bravo")});
    EXPECT_EQ(b.lbList->ListIndex(), -1);
    EXPECT_EQ(b.tfSelName->text(), QString());
    EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kDelete);

    b.lbList->SetListIndex(0);
    exec(QStringLiteral("CREATE TRIGGER kept BEFORE DELETE ON CGBuz BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("Could not delete Buz Record: kept"));
    b.pbBuzDel->click();
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Bravo")});
    exec(QStringLiteral("DROP TRIGGER kept"));
    {
        // The business sought fails to read: the routine is named, nothing goes.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("interrupted\nccCGBuz.BuzDelete"));
        b.pbBuzDel->click();
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(names(b), QStringList{QStringLiteral("Bravo")});
    EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    b.pbBuzDel->click();
    EXPECT_EQ(b.lbList->ListCount(), 0);
    EXPECT_EQ(b.tfSelName->text(), QString());
    dialogs.verifyAllShown();
}

TEST_F(AreaBusinessTabTest, AnotherRowWithEditsAsksAndAnEditIsNeverStoredUnderTheNextCampground)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Alpha"), QStringLiteral("1"), QString());
    business(QStringLiteral("Aspen"), QStringLiteral("Bravo"), QStringLiteral("2"), QString());
    auto page = open();
    ccCGBuz& b = *page->ccCGBuz1;
    b.taSelCom->setPlainText(QStringLiteral("edited"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Cancel);
    b.lbList->SetListIndex(1);
    settle();
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("edited"));
    EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kSave);
    // No row is selected while the edits wait.
    EXPECT_EQ(b.lbList->ListIndex(), -1);

    dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Action);
    b.lbList->SetListIndex(1);
    settle();
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Alpha")), QStringLiteral("edited"));
    EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Bravo"));

    b.taSelCom->setPlainText(QStringLiteral("dropped"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Alternate);
    showCampground(*page, QStringLiteral("Big"));
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Big"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGBuz WHERE campground <> 'Aspen'")).toInt64(), 0);
    EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Bravo")), QString());
    dialogs.verifyAllShown();
}

// A business stored with no name is chosen at the question before its row
// like any other: each answer ends on it, the edits stored or dropped.
TEST_F(AreaBusinessTabTest, ANamelessBusinessRowIsChosenLikeAnyOtherAtTheQuestion)
{
    for (const Button answer : {Button::Action, Button::Alternate}) {
        SCOPED_TRACE(answer == Button::Action ? "Save" : "Don't Save");
        exec(QStringLiteral("DELETE FROM CGBuz"));
        business(QStringLiteral("Aspen"), QString(), QStringLiteral("1"), QString(), QStringLiteral("nameless"));
        business(QStringLiteral("Aspen"), QStringLiteral("Diner"), QStringLiteral("2"), QString(), QStringLiteral("diner"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        ASSERT_EQ(firstColumn(*b.lbList), (QStringList{QString(), QStringLiteral("Diner")}));
        b.lbList->SetListIndex(1);
        settle();
        b.taSelCom->setPlainText(QStringLiteral("typed"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), answer);
        b.lbList->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), QStringLiteral("Diner")),
                  answer == Button::Action ? QStringLiteral("typed") : QStringLiteral("diner"));
        EXPECT_EQ(b.lbList->ListIndex(), 0);
        EXPECT_EQ(b.tfSelName->text(), QString());
        EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("nameless"));
        EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
        EXPECT_EQ(b.pbBuzDel->text(), RecordEditor::kDelete);
        EXPECT_FALSE(b.Editor().HasUnsavedEdits());
    }
}

// A business an older file stores with no name at all (NULL) is listed
// with an empty one, and is that business to its Save and Delete: a Save
// wrote a second nameless business (or was refused by its key) and a Delete
// took the row away while the business stayed stored.
TEST_F(AreaBusinessTabTest, ABusinessStoredWithNoNameIsSavedAndDeletedAsItself)
{
    struct Case {
        const char* key;   // the row's own key, as the older file made it
        const char* what;
    };
    for (const Case c : {Case{"Aspen", "keyed by the campground"}, Case{"AspenOld", "keyed otherwise"}}) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGBuz"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) VALUES ('")
             + QLatin1String(c.key) + QStringLiteral("', 'Aspen', NULL, 4, 'Food', 'unnamed')"));
        business(QStringLiteral("Aspen"), QStringLiteral("Diner"), QStringLiteral("2"), QString(), QStringLiteral("diner"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        ASSERT_EQ(names(b), (QStringList{QString(), QStringLiteral("Diner")}));
        ASSERT_EQ(b.taSelCom->toPlainText(), QStringLiteral("unnamed"));
        b.taSelCom->setPlainText(QStringLiteral("edited"));
        b.pbBuzSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM CGBuz WHERE item IS NULL")).toString(), QStringLiteral("edited"));
        EXPECT_EQ(names(b), (QStringList{QString(), QStringLiteral("Diner")}));

        b.lbList->SetListIndex(0);
        settle();
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        b.pbBuzDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGBuz")), 1);
        EXPECT_EQ(names(b), QStringList{QStringLiteral("Diner")});
    }
}

// Sorted by a heading, a save at the question before another row changes
// only the cells of a listed business, where it stands; one added (also
// under a new name) is listed at the next fill. The row chosen is shown.
TEST_F(AreaBusinessTabTest, SavedAtTheRowQuestionUnderAHeadingSortOnlyAListedRowChangesInPlace)
{
    struct Case {
        const char* what;
        bool newEntry;      // New pressed first; else Charlie is edited
        const char* name;   // empty: the name stays
        const char* note;
        int changedRow;     // the row whose comment reads `note`, -1 for none
    };
    const Case cases[] = {
        {"update", false, "", "zz", 0},
        {"new", true, "Delta", "b", -1},
        {"renamed", false, "Charly", "q", -1},
        {"new under a listed name", true, "Alpha", "y", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGBuz"));
        business(QStringLiteral("Aspen"), QStringLiteral("Alpha"), QStringLiteral("1"), QString(), QStringLiteral("z"));
        business(QStringLiteral("Aspen"), QStringLiteral("Bravo"), QStringLiteral("2"), QString(), QStringLiteral("m"));
        business(QStringLiteral("Aspen"), QStringLiteral("Charlie"), QStringLiteral("3"), QString(),
                 QStringLiteral("a"));
        auto page = open();
        ccCGBuz& b = *page->ccCGBuz1;
        b.lbList->header()->sectionClicked(3);
        ASSERT_EQ(names(b), (QStringList{"Charlie", "Bravo", "Alpha"}));
        b.lbList->SetListIndex(0);
        settle();
        ASSERT_EQ(b.tfSelName->text(), QStringLiteral("Charlie"));
        if (c.newEntry)
            b.pbBuzSave->click();   // New
        const QString name = *c.name ? QString::fromLatin1(c.name) : QStringLiteral("Charlie");
        if (*c.name)
            retype(b.tfSelName, name);
        b.taSelCom->setPlainText(QString::fromLatin1(c.note));
        dialogs.expect(QStringLiteral("Do you want to save changes to Business Record?"), Button::Action);
        b.lbList->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("note"), QStringLiteral("Aspen"), name), QString::fromLatin1(c.note));
        EXPECT_EQ(names(b), (QStringList{"Charlie", "Bravo", "Alpha"}));
        const QStringList notes{c.changedRow == 0 ? QString::fromLatin1(c.note) : QStringLiteral("a"),
                                QStringLiteral("m"),
                                c.changedRow == 2 ? QString::fromLatin1(c.note) : QStringLiteral("z")};
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(b.lbList->Cell(row, 3), notes.at(row)) << row;
        EXPECT_EQ(b.lbList->ListIndex(), 1);
        EXPECT_EQ(b.tfSelName->text(), QStringLiteral("Bravo"));
        EXPECT_EQ(b.pbBuzSave->text(), RecordEditor::kNew);
    }
}

TEST_F(AreaBusinessTabTest, TheTabFitsTheSmallestWindowWithEveryControlNamed)
{
    business(QStringLiteral("Aspen"), QStringLiteral("Alpha"), QStringLiteral("1"), QStringLiteral("Food"));
    auto page = open();
    page->resize(1150, 596);
    settle();
    ccCGBuz& b = *page->ccCGBuz1;
    testing_support::ExpectFitsWithoutOverlap(b);
    if (qEnvironmentVariableIsSet("WENDMOOR_SHOT"))
        page->grab().save(QStringLiteral("/tmp/shots-resv/area-business.png"));
    testing_support::ExpectDirectControlsNamed(b);

    const int listHeight = b.lbList->height();
    page->resize(1400, 800);
    settle();
    EXPECT_GT(b.lbList->height(), listHeight);
    testing_support::ExpectFitsWithoutOverlap(b);
}

} // namespace
