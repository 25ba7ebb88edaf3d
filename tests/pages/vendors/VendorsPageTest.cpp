#include "CostBlockChart.h"
#include "DarkAppearance.h"
#include "ListStripe.h"
#include "RefusedWrites.h"
#include "StatementCounter.h"
#include "StatementFault.h"
#include "VendorPageSupport.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/VendorQuickAdd.h"
#include "shared/CostContainerControl.h"
#include "platform/Rtf.h"
#include "platform/XDate.h"
#include "platform/widgets/PopupMenu.h"

#include "shared/CalendarWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using platform::Button;
using namespace vendors_test;
using testing_support::click;

const QString kOdd = QStringLiteral("O'Brien \"Ltd\", Müller & Søn");

class VendorsPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        GlobalModule::BuildArray(QStringLiteral("Self*RV Dealer*RV Service*Other"), GlobalModule::arVenType);
    }

    std::unique_ptr<VendorContainerControl> open() { return openPage<VendorContainerControl>(Pages::Vendors); }

    void addVendor(const QString& name, const QString& type = QString(), const QString& last = QString())
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO t_vendor (name, type, tfLastContact, tfLastContactsw) VALUES (?, ?, ?, ?)"));
        st->bindText(0, name);
        st->bindText(1, type);
        st->bindText(2, last);
        st->bindInt64(3, last.isEmpty() ? 0 : 1);
        st->execute();
        GlobalModule::BuildListVendor();
    }

    int rowOf(VendorContainerControl& page, const QString& name)
    {
        for (int row = 0; row < page.VendorsListbox->ListCount(); ++row)
            if (page.VendorsListbox->Cell(row, 0) == name)
                return row;
        return -1;
    }

    QString stored(const QString& column, const QString& name)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM t_vendor WHERE name = ?"));
        st->bindText(0, name);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QStringLiteral("<none>") : rs.column(0).toString();
    }
};

TEST_F(VendorsPageTest, OpensSortedWithTheFirstVendorShown)
{
    addVendor(QStringLiteral("Zeta"));
    addVendor(QStringLiteral("Alpha"), QStringLiteral("RV Dealer"));
    exec("INSERT INTO t_service (serv_vendor, serv_comp_date) VALUES ('Alpha', '6/1/2024')");
    // The services are read for the shown vendor's last contact once.
    testing_support::StatementCounter serviceReads(Data::MainDB->handle(), "FROM t_service");
    auto page = open();
    serviceReads.stop();
    EXPECT_EQ(serviceReads.count, 1);
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("6/1/2024"));
    EXPECT_EQ(stored(QStringLiteral("tfLastContact"), QStringLiteral("Alpha")), QStringLiteral("6/1/2024"));
    ASSERT_EQ(page->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(page->VendorsListbox->Cell(0, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), 0);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->PumVenType->Text(), QStringLiteral("RV Dealer"));
    EXPECT_EQ(page->VendorsListbox->Heading(4), QStringLiteral("Type."));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
    EXPECT_EQ(page->BtnVenDel->text(), QStringLiteral("Delete"));
    EXPECT_EQ(page->CostContainer->TotalCostField->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
}

TEST_F(VendorsPageTest, ANewVendorIsAddedTrimmedListedAndOfferedToOtherPages)
{
    addVendor(QStringLiteral("Alpha"));
    auto page = open();
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(page->BtnVenDel->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(page->FldVenName->isReadOnly());
    EXPECT_TRUE(page->FldVenName->text().isEmpty());
    retype(page->FldVenName, QStringLiteral("  ") + kOdd + QStringLiteral(" "));
    retype(page->FldVenContact, QStringLiteral("Ann"));
    retype(page->tfLastContact, QStringLiteral("4/5/2024"));
    ASSERT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("contact", kOdd), QStringLiteral("Ann"));
    EXPECT_EQ(stored("tfLastContact", kOdd), QStringLiteral("4/5/2024"));
    const int row = rowOf(*page, kOdd);
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->VendorsListbox->ListIndex(), row);
    EXPECT_EQ(page->FldVenName->text(), kOdd);
    EXPECT_TRUE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_TRUE(GlobalModule::VendorList.contains(kOdd));
    EXPECT_GE(host.vendorMenuRefreshes, 1);

    // A stored vendor's name is its key: typing into it changes nothing.
    retype(page->FldVenName, QStringLiteral("Renamed"));
    EXPECT_EQ(page->FldVenName->text(), kOdd);
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
}

// Sorted by a heading, the list keeps an updated vendor's row where it
// stands, selected; an added vendor is sorted in by that heading.
TEST_F(VendorsPageTest, UnderAHeadingSortAnUpdateKeepsItsRowAndAnAddIsSortedIn)
{
    for (const auto& [name, city] : {std::pair{"A", "Zeta"}, {"B", "Alpha"}, {"C", "Mid"}}) {
        addVendor(QString::fromLatin1(name));
        exec(QStringLiteral("UPDATE t_vendor SET city = '%1' WHERE name = '%2'")
                 .arg(QLatin1String(city), QLatin1String(name)));
    }
    auto page = open();
    platform::ListBox& list = *page->VendorsListbox;
    const auto names = [&list] {
        QStringList out;
        for (int row = 0; row < list.ListCount(); ++row)
            out << list.Cell(row, 0);
        return out;
    };
    const QHeaderView* heading = list.header();
    click(heading->viewport(), QPoint(heading->sectionViewportPosition(5) + heading->sectionSize(5) / 2,
                                      heading->height() / 2));
    ASSERT_EQ(names(), (QStringList{"B", "C", "A"}));
    list.SetListIndex(0);
    ASSERT_EQ(page->FldVenName->text(), QStringLiteral("B"));

    struct Step {
        const char* name;   // empty: update the vendor on show
        const char* city;
        QStringList rows;
        int selected;
    };
    const Step steps[] = {
        {"", "Zzz", {"B", "C", "A"}, 0},
        {"D", "Beta", {"D", "C", "A", "B"}, 0},
        {"", "Nob", {"D", "C", "A", "B"}, 0},
    };
    for (const Step& step : steps) {
        const QString name = QString::fromLatin1(step.name);
        SCOPED_TRACE(name.isEmpty() ? "update" : "add");
        if (!name.isEmpty()) {
            click(page->BtnVenSave, {5, 5});
            retype(page->FldVenName, name);
        }
        const QString shown = name.isEmpty() ? page->FldVenName->text() : name;
        retype(page->FldVenCity, QString::fromLatin1(step.city));
        click(page->BtnVenSave, {5, 5});
        EXPECT_EQ(stored("city", shown), QString::fromLatin1(step.city));
        EXPECT_EQ(names(), step.rows);
        EXPECT_EQ(list.ListIndex(), step.selected);
        EXPECT_EQ(list.Cell(step.selected, 5), QString::fromLatin1(step.city));
        EXPECT_EQ(page->FldVenName->text(), shown);
        EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
    }
}

TEST_F(VendorsPageTest, AnAddOrADeleteHandsTheKeyboardToTheListAnUpdateDoesNot)
{
    addVendor(QStringLiteral("Alpha"));
    auto page = open();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    click(page->BtnVenSave, {5, 5});   // New
    retype(page->FldVenName, QStringLiteral("Beta"));
    page->BtnVenSave->click();
    EXPECT_TRUE(page->VendorsListbox->hasFocus());

    page->FldVenContact->setFocus();
    retype(page->FldVenContact, QStringLiteral("Ann"));
    page->BtnVenSave->click();
    EXPECT_EQ(stored("contact", QStringLiteral("Beta")), QStringLiteral("Ann"));
    EXPECT_TRUE(page->FldVenContact->hasFocus());

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnVenDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored("name", QStringLiteral("Beta")), QStringLiteral("<none>"));
    EXPECT_TRUE(page->VendorsListbox->hasFocus());
}

// A save that fails at any of its statements tells the database error, stores
// nothing and keeps the edits; the vendor list other pages offer and the count
// stay as stored, and saving again stores the vendor once.
TEST_F(VendorsPageTest, ASaveThatFailsAtAnyStatementStoresNothingAndOffersNoVendorTwice)
{
    const struct {
        bool adding;
        const char* statement;
        const char* routine;
    } cases[] = {
        {true, "SELECT count(*) FROM t_vendor", "VendorContainerControl.VendorAdd"},
        {true, "INSERT INTO t_vendor", "VendorContainerControl.HandleSave"},
        {true, "COMMIT", "VendorContainerControl.HandleSave"},
        {false, "SELECT * FROM t_vendor", "VendorContainerControl.VendorUpdate"},
        {false, "UPDATE t_vendor", "VendorContainerControl.HandleSave"},
        {false, "COMMIT", "VendorContainerControl.HandleSave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adding ? "add, " : "update, ") + c.statement);
        exec(QStringLiteral("DELETE FROM t_vendor"));
        addVendor(QStringLiteral("Alpha"));
        auto page = open();
        const QString name = c.adding ? QStringLiteral("Beta") : QStringLiteral("Alpha");
        if (c.adding) {
            click(page->BtnVenSave, {5, 5});
            retype(page->FldVenName, name);
        }
        retype(page->FldVenContact, QStringLiteral("Bob"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            click(page->BtnVenSave, {5, 5});
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shownTexts().last().contains(QLatin1Char('\n') + QLatin1String(c.routine) + QLatin1Char('\n')));
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name || ':' || ifnull(contact, '')) FROM t_vendor")).toString(),
                  QStringLiteral("Alpha:"));
        EXPECT_EQ(GlobalModule::VendorList, QStringList{QStringLiteral("Alpha")});
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
        EXPECT_EQ(page->FldVenName->text(), name);
        EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Bob"));
        EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
        click(page->BtnVenSave, {5, 5});
        EXPECT_EQ(stored(QStringLiteral("contact"), name), QStringLiteral("Bob"));
        EXPECT_EQ(count("t_vendor"), c.adding ? 2 : 1);
        EXPECT_EQ(GlobalModule::VendorList.count(name), 1);
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, c.adding ? 2 : 1);
    }
}

TEST_F(VendorsPageTest, RefusedAddsKeepWhatWasTyped)
{
    addVendor(kOdd);
    auto page = open();
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenContact, QStringLiteral("Bob"));
    dialogs.expect(QStringLiteral("Vendor must have a name.\nPlease Correct"));
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenName, kOdd);
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    click(page->BtnVenSave, {5, 5});
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 1);
    EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Bob"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->BtnVenDel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(page->Editor().NewFlag());
}

// Services name a vendor stored with blanks round its name by the trimmed
// name the pick lists offer: no vendor added here or from another page may
// take that name from it; another letter case is another vendor.
TEST_F(VendorsPageTest, NoVendorMayTakeTheTrimmedNameOfOneStoredWithBlanksRoundIt)
{
    const struct {
        const char* how;
        bool quickAdd;
        const char* name;
        bool refused;
    } cases[] = {
        {"added here", false, "Acme", true},
        {"added here with other blanks", false, "Acme ", true},
        {"added here in another letter case", false, "ACME", false},
        {"added from another page", true, "Acme", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral(" Acme"));
        auto page = open();
        if (c.refused)
            dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
        else if (c.quickAdd)
            dialogs.expect(QStringLiteral("A VENDOR record"));
        if (c.quickAdd) {
            EXPECT_EQ(VendorAddOther(&pageHost(), QLatin1String(c.name)), !c.refused);
        } else {
            click(page->BtnVenSave, {5, 5});
            retype(page->FldVenName, QLatin1String(c.name));
            click(page->BtnVenSave, {5, 5});
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(count("t_vendor"), c.refused ? 1 : 2);
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, c.refused ? 1 : 2);
    }
}

TEST_F(VendorsPageTest, ASettledLastContactStaysUntilTheVendorIsSavedAsContactedToday)
{
    addVendor(QStringLiteral("Alpha"), QStringLiteral("Self"), QStringLiteral("1/2/2020"));
    addVendor(QStringLiteral("Beta"));
    exec("INSERT INTO t_service (serv_vendor, serv_comp_date) VALUES ('Alpha', '6/1/2024')");
    // A settled date is shown as stored: later services neither move it nor are read.
    testing_support::StatementCounter serviceReads(Data::MainDB->handle(), "FROM t_service");
    auto page = open();
    serviceReads.stop();
    EXPECT_EQ(serviceReads.count, 0);
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("1/2/2020"));
    EXPECT_EQ(stored(QStringLiteral("tfLastContact"), QStringLiteral("Alpha")), QStringLiteral("1/2/2020"));

    // Saving the vendor with the date left alone stamps today's.
    retype(page->FldVenPhone1, QStringLiteral("555"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored(QStringLiteral("tfLastContact"), QStringLiteral("Alpha")), QStringLiteral("3/14/2026"));
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("3/14/2026"));

    // Not settled and no dated service: the field is empty, nothing stored.
    exec("UPDATE t_vendor SET tfLastContact = '5/5/2015' WHERE name = 'Beta'");
    page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Beta")));
    EXPECT_EQ(page->tfLastContact->text(), QString());
    EXPECT_EQ(stored(QStringLiteral("tfLastContactsw"), QStringLiteral("Beta")), QStringLiteral("0"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
}

// A vendor an older file stores with no name, or with blanks alone, is not
// the vendor of the services stored without one: its last contact is not
// taken from them (it showed and stored the newest of those dates).
TEST_F(VendorsPageTest, ANamelessVendorsLastContactIsNotTakenFromServicesWithNoVendor)
{
    const struct {
        const char* name;
        const char* serviceVendor;
        const char* shown;
    } cases[] = {
        {"", "", ""},
        {"  ", "", ""},
        {"  ", "  ", "6/1/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.name + "' beside a service of '" + c.serviceVendor + "'");
        exec("DELETE FROM t_vendor");
        exec("DELETE FROM t_service");
        addVendor(QString::fromLatin1(c.name));
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO t_service (serv_vendor, serv_comp_date) VALUES (?, '6/1/2024')"));
        st->bindText(0, QString::fromLatin1(c.serviceVendor));
        st->execute();
        auto page = open();
        ASSERT_EQ(page->VendorsListbox->ListCount(), 1);
        EXPECT_EQ(page->tfLastContact->text(), QLatin1String(c.shown));
        EXPECT_EQ(stored(QStringLiteral("tfLastContactsw"), QString::fromLatin1(c.name)),
                  QLatin1String(*c.shown ? "1" : "0"));
    }
}

// An update stores today's date as the last contact and the field shows it,
// also when the vendor cannot be read back; one rolled back at its commit
// leaves the date as the file keeps it.
TEST_F(VendorsPageTest, TheLastContactAnUpdateStoresIsShownOnlyOnceCommitted)
{
    const struct {
        const char* fault;
        int spared;
        QString shown;
    } cases[] = {
        {"SELECT * FROM t_vendor WHERE", 1, QStringLiteral("3/14/2026")},
        {"COMMIT", 0, QStringLiteral("1/2/2020")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Alpha"), QString(), QStringLiteral("1/2/2020"));
        auto page = open();
        retype(page->FldVenPhone1, QStringLiteral("555"));
        if (c.spared == 0)
            dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.fault);
            fault.spareFirst(c.spared);
            click(page->BtnVenSave, {5, 5});
            testing_support::settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->tfLastContact->text(), c.shown);
        EXPECT_EQ(stored(QStringLiteral("tfLastContact"), QStringLiteral("Alpha")), c.shown);
    }
}

TEST_F(VendorsPageTest, AVendorGoneBehindThePageIsSaidAndTheEditsStay)
{
    // A read that failed is named as such, not as a vendor gone.
    const struct {
        const char* name;
        bool readFails;
        const char* message;
    } cases[] = {
        {"deleted behind the page", false, "The vendor 'Alpha' is no longer in the database; nothing was saved."},
        {"read fails", true, "interrupted\nVendorContainerControl.VendorUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Alpha"));
        auto page = open();
        retype(page->FldVenPhone1, QStringLiteral("555"));
        dialogs.expect(QString::fromLatin1(c.message));
        if (c.readFails) {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
            click(page->BtnVenSave, {5, 5});
            EXPECT_TRUE(fault.fired());
        } else {
            exec("DELETE FROM t_vendor");
            click(page->BtnVenSave, {5, 5});
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->FldVenPhone1->text(), QStringLiteral("555"));
        EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
        EXPECT_EQ(page->BtnVenDel->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vendor WHERE phone1 = '555'")).toInt64(), 0);
        page->BtnVenDel->click();   // Cancel
    }
}

TEST_F(VendorsPageTest, AnUpdateKeepsTheLastContactTheUserTyped)
{
    addVendor(kOdd, QStringLiteral("Self"), QStringLiteral("1/2/2020"));
    auto page = open();
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("1/2/2020"));
    retype(page->tfLastContact, QStringLiteral("7/8/2023"));
    retype(page->FldVenPhone1, QStringLiteral("555"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("tfLastContact", kOdd), QStringLiteral("7/8/2023"));
    EXPECT_EQ(stored("phone1", kOdd), QStringLiteral("555"));
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("7/8/2023"));
    EXPECT_EQ(page->VendorsListbox->Cell(0, 2), QStringLiteral("555"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
}

TEST_F(VendorsPageTest, AnEmptyTypeShowsTheFirstAndAnUnknownOneNoneAndBothStayAsStored)
{
    addVendor(QStringLiteral("Alpha"));
    addVendor(QStringLiteral("Beta"), QStringLiteral("Gone Type"));
    auto page = open();
    EXPECT_EQ(page->PumVenType->ListIndex(), 0);
    EXPECT_EQ(page->PumVenType->Text(), QStringLiteral("Self"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
    retype(page->FldVenCity, QStringLiteral("Bend"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("type", QStringLiteral("Alpha")), QString());
    page->VendorsListbox->SetListIndex(1);
    EXPECT_EQ(page->PumVenType->ListIndex(), -1);
    retype(page->FldVenCity, QStringLiteral("Elkhart"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("type", QStringLiteral("Beta")), QStringLiteral("Gone Type"));
    // A type chosen is stored.
    page->VendorsListbox->SetListIndex(0);
    page->PumVenType->SetListIndex(2);
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("type", QStringLiteral("Alpha")), QStringLiteral("RV Service"));
}

// A note kept only as plain text (no styled copy) shows, and survives an
// edit of another field.
TEST_F(VendorsPageTest, ANoteKeptOnlyAsPlainTextShowsAndIsKept)
{
    addVendor(QStringLiteral("Alpha"));
    exec(QStringLiteral("UPDATE t_vendor SET notes = 'Gate code 1234', notes_rtf = '' WHERE name = 'Alpha'"));
    auto page = open();
    EXPECT_EQ(page->ftcVendorNote->toPlainText(), QStringLiteral("Gate code 1234"));
    retype(page->FldVenCity, QStringLiteral("Elkhart"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored("notes", QStringLiteral("Alpha")), QStringLiteral("Gate code 1234"));
    EXPECT_EQ(stored("city", QStringLiteral("Alpha")), QStringLiteral("Elkhart"));
    page.reset();
    page = open();
    EXPECT_EQ(page->ftcVendorNote->toPlainText(), QStringLiteral("Gate code 1234"));
}

// A styled note shows its styles; saved untouched it is kept as stored, and
// an edit keeps the styles it did not touch.
TEST_F(VendorsPageTest, AStyledNoteShowsItsStylesAndKeepsThemThroughAnEdit)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Gate {\\b code} 1234}");
    auto boldAt = [](const QTextDocument& doc, int position) {
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        c.setPosition(position + 1);
        return c.charFormat().fontWeight() >= QFont::Bold;
    };
    struct Case {
        const char* name;
        QString typed;   // added at the note's end; none: the city is edited instead
    };
    for (const Case& c : {Case{"note untouched", QString()}, Case{"note edited", QStringLiteral(" ok")}}) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vendor"));
        addVendor(QStringLiteral("Alpha"));
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vendor SET notes = 'Gate code 1234', notes_rtf = ?"));
        st->bindText(0, rtf);
        st->execute();
        auto page = open();
        const QTextDocument& shown = *page->ftcVendorNote->document();
        ASSERT_EQ(shown.toPlainText(), QStringLiteral("Gate code 1234"));
        EXPECT_TRUE(boldAt(shown, 5));
        EXPECT_FALSE(boldAt(shown, 0));
        if (c.typed.isEmpty()) {
            retype(page->FldVenCity, QStringLiteral("Elkhart"));
        } else {
            QTextCursor end(page->ftcVendorNote->document());
            end.movePosition(QTextCursor::End);
            page->ftcVendorNote->setTextCursor(end);
            page->ftcVendorNote->insertPlainText(c.typed);
        }
        ASSERT_EQ(page->BtnVenSave->text(), RecordEditor::kSave);
        click(page->BtnVenSave, {5, 5});
        const QString savedRtf = stored(QStringLiteral("notes_rtf"), QStringLiteral("Alpha"));
        EXPECT_EQ(stored(QStringLiteral("notes"), QStringLiteral("Alpha")), QStringLiteral("Gate code 1234") + c.typed);
        if (c.typed.isEmpty()) {
            EXPECT_EQ(savedRtf, rtf);
        }
        QTextDocument saved;
        platform::RtfToDocument(savedRtf, saved);
        EXPECT_EQ(saved.toPlainText(), QStringLiteral("Gate code 1234") + c.typed);
        EXPECT_TRUE(boldAt(saved, 5));
        EXPECT_FALSE(boldAt(saved, 0));
    }
}

TEST_F(VendorsPageTest, DeleteAsksAboutTheRecordsThatNameTheVendor)
{
    addVendor(kOdd);
    addVendor(QStringLiteral("Zeta"));
    for (const char* sql : {"INSERT INTO t_parts (name, manf) VALUES ('Roof', ?1), ('Awning', ?1)",
                            "INSERT INTO t_service (component, serv_vendor) VALUES ('Roof', ?1)",
                            "INSERT INTO weight_tt (vehicle, vendor) VALUES ('Bounder', ?1)"}) {
        auto st = Data::MainDB->prepare(QString::fromUtf8(sql));
        st->bindText(0, kOdd);
        st->execute();
    }
    auto page = open();
    ASSERT_EQ(page->FldVenName->text(), kOdd);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There are 2 Components records that use this Vendor Record."));
    dialogs.expect(QStringLiteral("There is 1 Service record that use this Vendor Record."));
    dialogs.expect(QStringLiteral("There is 1 Weight record that use this Vendor Record."), Button::Cancel);
    click(page->BtnVenDel, {5, 5});
    EXPECT_EQ(count("t_vendor"), 2);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There are 2 Components records"));
    dialogs.expect(QStringLiteral("There is 1 Service record"));
    dialogs.expect(QStringLiteral("There is 1 Weight record"));
    click(page->BtnVenDel, {5, 5});
    dialogs.verifyAllShown();
    EXPECT_EQ(stored("name", kOdd), QStringLiteral("<none>"));
    EXPECT_EQ(rowOf(*page, kOdd), -1);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Zeta"));
    EXPECT_FALSE(GlobalModule::VendorList.contains(kOdd));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
    EXPECT_EQ(count("t_parts"), 2);
    EXPECT_EQ(count("weight_tt"), 0);
}

// A vendor stored with blanks round its name is offered trimmed by the pick
// lists, so services and weighings name it so: its delete counts them and
// takes the weighings with its own, unless another vendor is stored under,
// or trims to, that name. Rows under another letter case are no one's.
TEST_F(VendorsPageTest, APaddedVendorsDeleteCountsAndTakesTheRecordsUnderItsTrimmedNameUnlessATwinNeedsThem)
{
    const struct {
        const char* name;
        QStringList others;
        const char* serviceQuestion;
        const char* weightQuestion;
        const char* weighingsLeft;
    } cases[] = {
        {"alone", {}, "There are 2 Service records", "There are 2 Weight records", "ACME"},
        {"beside the trimmed name's vendor", {QStringLiteral("Acme")}, "There is 1 Service record",
         "There is 1 Weight record", "ACME,Acme"},
        {"beside a twin stored with other blanks", {QStringLiteral("Acme ")}, "There is 1 Service record",
         "There is 1 Weight record", "ACME,Acme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"t_vendor", "t_service", "weight_mh"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        addVendor(QStringLiteral(" Acme"));
        for (const QString& other : c.others)
            addVendor(other);
        exec("INSERT INTO t_service (component, serv_vendor) VALUES ('Roof', ' Acme'), ('Roof', 'Acme'), "
             "('Roof', 'ACME')");
        exec("INSERT INTO weight_mh (vehicle, vendor) VALUES ('Bounder', ' Acme'), ('Bounder', 'Acme'), "
             "('Bounder', 'ACME')");
        auto page = open();
        page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral(" Acme")));
        testing_support::settle();
        ASSERT_EQ(page->FldVenName->text(), QStringLiteral(" Acme"));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QLatin1String(c.serviceQuestion));
        dialogs.expect(QLatin1String(c.weightQuestion));
        click(page->BtnVenDel, {5, 5});
        dialogs.verifyAllShown();
        EXPECT_EQ(stored("name", QStringLiteral(" Acme")), QStringLiteral("<none>"));
        EXPECT_EQ(count("t_service"), 3);
        EXPECT_EQ(scalar("SELECT group_concat(vendor) FROM (SELECT vendor FROM weight_mh ORDER BY vendor)").toString(),
                  QLatin1String(c.weighingsLeft));
    }
}

TEST_F(VendorsPageTest, ShiftClicksOpenOnlyWebAndMailAddresses)
{
    addVendor(QStringLiteral("Alpha"));
    auto page = open();
    struct Case {
        const char* web;
        const char* opened;
    } cases[] = {
        {"example.com/shop", "http://example.com/shop"},
        {"javascript:alert('http')", nullptr},
        {"file:///etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        page->FldVenurl->setText(QString::fromUtf8(c.web));
        opener.opened.clear();
        if (!c.opened)
            dialogs.expect(QStringLiteral("Please enter a valid URL."));
        click(page->FldVenurl, {5, 5}, Qt::ShiftModifier);
        EXPECT_EQ(opener.opened, c.opened ? QStringList{QString::fromUtf8(c.opened)} : QStringList()) << c.web;
        // The Shift-click also reaches the field: it selects back to the click.
        if (c.opened) {
            EXPECT_TRUE(page->FldVenurl->hasSelectedText()) << c.web;
        }
    }
    // A plain click edits the field.
    opener.opened.clear();
    click(page->FldVenurl, {5, 5});
    EXPECT_TRUE(opener.opened.isEmpty());

    dialogs.expect(QStringLiteral("Please enter a email address."));
    click(page->FldVenemail, {5, 5}, Qt::ShiftModifier);
    page->FldVenemail->setText(QStringLiteral("ann@example.com?bcc=x@y.com"));
    click(page->FldVenemail, {5, 5}, Qt::ShiftModifier);
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("mailto:ann@example.com%3Fbcc=x@y.com")});
    EXPECT_TRUE(page->FldVenemail->hasSelectedText());

    opener.opened.clear();
    EXPECT_EQ(page->pbvenmap->text(), QStringLiteral("Google Map"));
    page->FldVenStreet->setText(QStringLiteral("1 Main St"));
    page->FldVenCity->setText(QStringLiteral("Elkhart"));
    click(page->pbvenmap, {5, 5});
    EXPECT_EQ(opener.opened,
              QStringList{QUrl(QStringLiteral("http://maps.google.com/maps?q=1%20Main%20St%2C%20Elkhart%2C%20%20")).toString()});
    dialogs.verifyAllShown();
}

TEST_F(VendorsPageTest, ASecondaryClickEmptiesTheLastContact)
{
    addVendor(QStringLiteral("Alpha"), QString(), QStringLiteral("1/2/2020"));
    auto page = open();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(page->tfLastContact, &press);
    EXPECT_TRUE(page->tfLastContact->text().isEmpty());
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
}

// Counter rows kept under another letter case are the vendor's own, as its
// chart reads them; never a stored twin's nor the grand total's, and the
// shares are those of the total's row.
TEST_F(VendorsPageTest, TheCostBlockShowsWhatTheVendorsChartDraws)
{
    const struct {
        const char* name;
        QStringList vendors;
        const char* rows;   // name and amount, also the year 2020's
        const char* labor;
        const char* tax;
    } cases[] = {
        {"kept in capitals", {QStringLiteral("Acme")}, "('ACME', 90), ('ACME_labor', 60), ('ACME_tax', 30)",
         "$60.00", "$30.00"},
        {"the exact total lacks a share", {QStringLiteral("Acme")},
         "('Acme', 50), ('Acme_labor', 50), ('ACME', 90), ('ACME_tax', 30)", "$50.00", "$0.00"},
        {"a twin's rows", {QStringLiteral("Acme"), QStringLiteral("ACME")},
         "('ACME', 90), ('ACME_labor', 60), ('ACME_tax', 30)", "$0.00", "$0.00"},
        {"the grand total", {QStringLiteral("Total")}, "('total', 90), ('total_labor', 60), ('total_tax', 30)",
         "$0.00", "$0.00"},
        // Stored with blanks round it, its services post under the name the
        // pick lists offer.
        {"stored with blanks", {QStringLiteral(" Acme ")}, "('Acme', 90), ('Acme_labor', 60), ('Acme_tax', 30)",
         "$60.00", "$30.00"},
        {"stored with blanks, its own rows first", {QStringLiteral(" Acme ")},
         "(' Acme ', 9), (' Acme _labor', 4), ('Acme', 90), ('Acme_labor', 60), ('Acme_tax', 30)", "$4.00", "$0.00"},
        {"stored with blanks beside the trimmed name's vendor", {QStringLiteral(" Acme "), QStringLiteral("Acme")},
         "('Acme', 90), ('Acme_labor', 60), ('Acme_tax', 30)", "$0.00", "$0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_vendor");
        exec("DELETE FROM vendorcounters");
        for (const QString& v : c.vendors)
            addVendor(v);
        exec(QStringLiteral("INSERT INTO vendorcounters (name, total) VALUES ") + QString::fromLatin1(c.rows));
        exec("UPDATE vendorcounters SET cost_2020 = total");
        auto page = open();
        page->VendorsListbox->SetListIndex(rowOf(*page, c.vendors.front()));
        testing_support::settle();
        ASSERT_EQ(page->FldVenName->text(), c.vendors.front());
        EXPECT_EQ(page->CostContainer->LaborCostField->text(), QString::fromLatin1(c.labor));
        EXPECT_EQ(page->CostContainer->TaxCostField->text(), QString::fromLatin1(c.tax));
        EXPECT_EQ(testing_support::ExpectCostBlockAsCharted(*page->CostContainer, c.vendors.front(),
                                                            QStringLiteral("Vendorcounters"), QStringLiteral("Vendor"),
                                                            2020),
                  QString::fromLatin1(c.labor) != QLatin1String("$0.00"));
    }
}

TEST_F(VendorsPageTest, AVendorAddedFromAnotherPageIsListedAndSelected)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    addVendor(QStringLiteral("Alpha"));
    page->VendorAdded(QStringLiteral("Alpha"));
    EXPECT_EQ(page->VendorsListbox->Cell(1, 0), QStringLiteral("Alpha"));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), 1);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Alpha"));
    // The row is the stored vendor's, as a fill lists it.
    {
        auto refilled = open();
        EXPECT_EQ(page->VendorsListbox->Rows().at(1),
                  refilled->VendorsListbox->Rows().at(rowOf(*refilled, QStringLiteral("Alpha"))));
    }
}

// The row of a vendor added by name is made from the name: a read of the
// list that fails then still lists the stored vendor, last, and chooses it.
TEST_F(VendorsPageTest, AVendorAddedFromAnotherPageIsListedWhenTheListCannotBeRead)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    dialogs.expect(QStringLiteral("A VENDOR record, 'Alpha' has been been added"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, contact", 3);
        EXPECT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Alpha")));
        testing_support::settle();
    }
    dialogs.verifyAllShown();
    ASSERT_EQ(page->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(page->VendorsListbox->Rows().at(1),
              (QStringList{QStringLiteral("Alpha"), QString(), QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), 1);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
}

// Added from another page while the list lacks the vendors it could not
// read: the list is filled again, so the others can be chosen too; when
// that fill fails as well, the added vendor is listed by its name.
TEST_F(VendorsPageTest, AVendorAddedFromAnotherPageAfterAListThatCouldNotBeReadListsEveryVendorAgain)
{
    const struct {
        const char* how;
        int failedFills;
        QStringList listed;
    } cases[] = {
        {"the refill reads", 1, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}},
        {"the refill fails too", 2, {QStringLiteral("Alpha")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Zeta"));
        addVendor(QStringLiteral("Beta"));
        std::unique_ptr<VendorContainerControl> page;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, contact", c.failedFills);
            page = open();
            ASSERT_EQ(page->VendorsListbox->ListCount(), 0);
            dialogs.expect(QStringLiteral("A VENDOR record, 'Alpha' has been been added"));
            EXPECT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Alpha")));
            testing_support::settle();
            EXPECT_EQ(fault.fired(), c.failedFills);
        }
        dialogs.verifyAllShown();
        QStringList listed;
        for (int row = 0; row < page->VendorsListbox->ListCount(); ++row)
            listed << page->VendorsListbox->Cell(row, 0);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, c.listed.size());
        EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Alpha")));
        EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    }
}

// That vendor, listed alone because the list stayed unread, is deleted: the
// list is filled again with the vendors left. Taken out of its row alone,
// it left none listed, the count at 0 and the emptied form edited while
// they were still stored.
TEST_F(VendorsPageTest, ADeleteOfAVendorAddedFromAnotherPageAndListedAloneListsTheVendorsLeft)
{
    addVendor(QStringLiteral("Zeta"));
    addVendor(QStringLiteral("Beta"));
    std::unique_ptr<VendorContainerControl> page;
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, contact", 2);
        page = open();
        dialogs.expect(QStringLiteral("A VENDOR record, 'Alpha' has been been added"));
        EXPECT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Alpha")));
        testing_support::settle();
        EXPECT_EQ(fault.fired(), 2);
    }
    ASSERT_EQ(page->VendorsListbox->ListCount(), 1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    click(page->BtnVenDel, {5, 5});
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("name"), QStringLiteral("Alpha")), QStringLiteral("<none>"));
    QStringList listed;
    for (int row = 0; row < page->VendorsListbox->ListCount(); ++row)
        listed << page->VendorsListbox->Cell(row, 0);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Beta"));
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kDelete);
}

// Vendors added by name before the page first listed its vendors (the page
// not made yet, or made but not shown) stand last in the order added, the
// last of them chosen, until the list is next filled.
TEST_F(VendorsPageTest, VendorsAddedElsewhereBeforeTheFirstListingStandLastAndTheLastIsChosen)
{
    const struct {
        const char* how;
        bool pageMade;
    } cases[] = {{"no page yet", false}, {"page made, not shown", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Zeta"));
        addVendor(QStringLiteral("Alpha"));
        std::unique_ptr<VendorContainerControl> page;
        if (c.pageMade) {
            page = std::make_unique<VendorContainerControl>();
            page->resize(1150, 680);
            host.install(Pages::Vendors, page.get());
            page->Open();
        }
        for (const char* name : {"Mid", "Bravo"}) {
            dialogs.expect(QStringLiteral("A VENDOR record, '") + QLatin1String(name));
            EXPECT_TRUE(VendorAddOther(&pageHost(), QLatin1String(name)));
        }
        dialogs.verifyAllShown();
        if (c.pageMade)
            page->show();
        else
            page = open();
        testing_support::settle();
        QStringList listed;
        for (int row = 0; row < page->VendorsListbox->ListCount(); ++row)
            listed << page->VendorsListbox->Cell(row, 0);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta"), QStringLiteral("Mid"),
                                       QStringLiteral("Bravo")}));
        EXPECT_EQ(page->VendorsListbox->ListIndex(), 3);
        EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Bravo"));
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
        EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kDelete);
        host.install(Pages::Vendors, nullptr);
        page.reset();
        // Listed once: the next listing is sorted and shows the first.
        auto again = open();
        EXPECT_EQ(again->VendorsListbox->Cell(3, 0), QStringLiteral("Zeta"));
        EXPECT_EQ(again->FldVenName->text(), QStringLiteral("Alpha"));
        host.install(Pages::Vendors, nullptr);
    }
}

// Listed but not read back: the vendor on show stays chosen, at rest.
TEST_F(VendorsPageTest, AVendorAddedFromAnotherPageThatCannotBeReadLeavesTheShownOneAtRest)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    addVendor(QStringLiteral("Alpha"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
        page->VendorAdded(QStringLiteral("Alpha"));
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Zeta"));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Zeta")));
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kDelete);
}

// Cancel of a new vendor shows the chosen vendor again, and it cannot be
// read: the new vendor stays new with its entries open, so Save adds it
// rather than looking for it as a stored vendor.
TEST_F(VendorsPageTest, ACancelledNewVendorWhoseChosenVendorCannotBeReadStaysNew)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    page->BtnVenSave->click();   // New
    retype(page->FldVenName, QStringLiteral("Acme"));
    retype(page->FldVenPhone1, QStringLiteral("555"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
        page->BtnVenDel->click();   // Cancel
        testing_support::settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(page->Editor().NewFlag());
    click(page->BtnVenSave, {5, 5});
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name || '/' || ifnull(phone1, '')) "
                                    "FROM (SELECT * FROM t_vendor ORDER BY id)"))
                  .toString(),
              QStringLiteral("Zeta/,Acme/555"));
    EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
}

TEST_F(VendorsPageTest, AVendorAddedFromAnotherPageIsChosenAfterTheQuestionAboutEdits)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    // Save stores the edits, Don't Save drops them, both then show the new
    // vendor; Cancel keeps the edits on show. The question comes before the
    // quick add's own message.
    struct Case {
        const char* name;
        Button answer;
        QString storedContact;
        QString shown;
    };
    const Case cases[] = {
        {"Bravo", Button::Action, QStringLiteral("Ann"), QStringLiteral("Bravo")},
        {"Charlie", Button::Alternate, QString(), QStringLiteral("Charlie")},
        {"Delta", Button::Cancel, QString(), QStringLiteral("Zeta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("UPDATE t_vendor SET contact = '' WHERE name = 'Zeta'");
        page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Zeta")));
        testing_support::settle();
        retype(page->FldVenContact, QStringLiteral("Ann"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"), c.answer);
        dialogs.expect(QStringLiteral("A VENDOR record, '") + QString::fromLatin1(c.name) + QStringLiteral("'"));
        EXPECT_TRUE(VendorAddOther(&pageHost(), QString::fromLatin1(c.name)));
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Zeta")), c.storedContact);
        EXPECT_GE(rowOf(*page, QString::fromLatin1(c.name)), 0);
        EXPECT_EQ(page->FldVenName->text(), c.shown);
        EXPECT_EQ(page->VendorsListbox->Cell(page->VendorsListbox->ListIndex(), 0), c.shown);
        const bool kept = c.answer == Button::Cancel;
        EXPECT_EQ(page->FldVenContact->text(), kept ? QStringLiteral("Ann") : QString());
        EXPECT_EQ(page->BtnVenSave->text(), kept ? QStringLiteral("Save") : QStringLiteral("New"));
        if (kept)
            page->BtnVenDel->click();   // Cancel
    }

    // A new vendor the question's Save stores stays on show with its row, as
    // after a click on another row; the one added by name is listed.
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenName, QStringLiteral("Echo"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Foxtrot'"));
    EXPECT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Foxtrot")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 6);
    EXPECT_GE(rowOf(*page, QStringLiteral("Foxtrot")), 0);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Echo"));
    EXPECT_EQ(page->VendorsListbox->Cell(page->VendorsListbox->ListIndex(), 0), QStringLiteral("Echo"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));

    // One the Save refuses keeps what was typed, the row added by name
    // selected under it.
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenContact, QStringLiteral("Bob"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"));
    dialogs.expect(QStringLiteral("Vendor must have a name."));
    dialogs.expect(QStringLiteral("A VENDOR record, 'Golf'"));
    EXPECT_TRUE(VendorAddOther(&pageHost(), QStringLiteral("Golf")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Bob"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->VendorsListbox->Cell(page->VendorsListbox->ListIndex(), 0), QStringLiteral("Golf"));
}

TEST_F(VendorsPageTest, SavingANewVendorFromTheRowQuestionShowsOneRecordInListAndForm)
{
    addVendor(QStringLiteral("Alpha"));
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenName, QStringLiteral("Mid"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"));
    page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Zeta")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 3);
    EXPECT_FALSE(page->Editor().NewFlag());
    const int shown = page->VendorsListbox->ListIndex();
    ASSERT_GE(shown, 0);
    EXPECT_EQ(page->VendorsListbox->Cell(shown, 0), page->FldVenName->text());
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Mid"));   // the new vendor, not the row chosen
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));

    // Cancel after New shows the selected vendor again, nothing stored.
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenName, QStringLiteral("Dropped"));
    click(page->BtnVenDel, {5, 5});
    EXPECT_EQ(count("t_vendor"), 3);
    EXPECT_FALSE(page->FldVenName->text().isEmpty());
    EXPECT_TRUE(page->FldVenName->isReadOnly());

    // Refused there, the new vendor stays typed in and the row chosen stays selected.
    click(page->BtnVenSave, {5, 5});
    retype(page->FldVenContact, QStringLiteral("Nameless"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"));
    dialogs.expect(QStringLiteral("Vendor must have a name."));
    page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Alpha")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 3);
    EXPECT_TRUE(page->Editor().NewFlag());
    EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Nameless"));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Alpha")));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
}

TEST_F(VendorsPageTest, QuittingWithEditsShowsThePageAndAsks)
{
    addVendor(QStringLiteral("Alpha"));
    auto page = open();
    EXPECT_TRUE(page->SaveAtQuit());
    retype(page->FldVenContact, QStringLiteral("Ann"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"), Button::Cancel);
    EXPECT_FALSE(page->SaveAtQuit());
    EXPECT_EQ(host.shown, int(Pages::Vendors));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"));
    EXPECT_TRUE(page->SaveAtQuit());
    dialogs.verifyAllShown();
    EXPECT_EQ(dialogs.shown().back().explanation, QStringLiteral("If you don't save, your changes will be lost.(2)"));
    EXPECT_EQ(stored("contact", QStringLiteral("Alpha")), QStringLiteral("Ann"));
    // Nothing is left to save before the program closes.
    EXPECT_EQ(page->BtnVenSave->text(), QString());

    // "Don't Save" stores nothing and leaves the caption empty too.
    page->VendorsListbox->SetListIndex(0);
    retype(page->FldVenContact, QStringLiteral("Bob"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"), Button::Alternate);
    EXPECT_TRUE(page->SaveAtQuit());
    EXPECT_EQ(stored("contact", QStringLiteral("Alpha")), QStringLiteral("Ann"));
    EXPECT_EQ(page->BtnVenSave->text(), QString());
}

TEST_F(VendorsPageTest, DatePickerChartPrintAndStripes)
{
    addVendor(QStringLiteral("Alpha"), QString(), QStringLiteral("1/2/2020"));
    addVendor(QStringLiteral("Beta"));
    auto page = open();
    // Leaving the calendar without a day keeps the date and marks an edit.
    modals.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
    click(page->tfLastContact, {5, 5});
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("1/2/2020"));
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("Save"));
    page->BtnVenDel->click();   // Cancel

    dialogs.expect(QStringLiteral("Do you want Chart for Vendor or Grand Total?"));
    dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"));
    dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
    page->ChartButton->click();
    dialogs.verifyAllShown();
    // A cost table that cannot be read is named as the chart asks for it.
    exec(QStringLiteral("ALTER TABLE vendorcounters RENAME TO vendorcounters_gone"));
    dialogs.expect(QStringLiteral("Do you want Chart for Vendor or Grand Total?"));
    for (const char* key : {"Alpha\n", "Alpha_labor", "Alpha_parts", "Alpha_shop", "Alpha_tax"})
        dialogs.expect(QStringLiteral("Could not find Vendorcounters data for: ") + QLatin1String(key));
    dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"));
    dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
    page->ChartButton->click();
    dialogs.verifyAllShown();
    exec(QStringLiteral("ALTER TABLE vendorcounters_gone RENAME TO vendorcounters"));

    printer.cancelPrint = true;
    page->pbVehPrt->click();
    EXPECT_TRUE(printer.lastFile.isEmpty());
    printer.cancelPrint = false;
    page->pbVehPrt->click();
    EXPECT_FALSE(printer.lastFile.isEmpty());

    EXPECT_EQ(testing_support::StripeColour(*page->VendorsListbox, 0, 6), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(testing_support::StripeColour(*page->VendorsListbox, 1, 6), QColor(Qt::magenta));
}

TEST_F(VendorsPageTest, TheListDrawsThinLinesBetweenItsColumnsOnly)
{
    addVendor(QStringLiteral("Alpha"));
    addVendor(QStringLiteral("Beta"));
    auto page = open();
    platform::ListBox& list = *page->VendorsListbox;
    list.SetColumnWidths(QStringLiteral("100,100,100,100,100,100,100"));
    list.resize(760, 200);
    const QImage shot = list.viewport()->grab().toImage();
    const QRgb line = list.palette().color(QPalette::Mid).rgb();
    const int y = list.rowViewportPosition(1) + 3;   // an unstriped row
    EXPECT_EQ(shot.pixel(list.columnViewportPosition(1) - 1, y), line);
    EXPECT_NE(shot.pixel(list.columnViewportPosition(1) - 20, y), line);
    EXPECT_NE(shot.pixel(list.columnViewportPosition(6) + list.columnWidth(6) - 1, y), line);
}

// The text fields and the note are white with black text in a dark
// appearance too; the list keeps the appearance's colours.
TEST_F(VendorsPageTest, FieldsAndTheNoteStayWhiteWithBlackTextInADarkAppearance)
{
    auto page = open();
    testing_support::goDark(page.get());
    testing_support::expectWhiteWithBlackText({page->FldVenName,   page->FldVenContact, page->FldVenPhone1, page->FldVenPhone2,
                                       page->FldVenFAX,    page->tfLastContact, page->FldVenStreet, page->FldVenCity,
                                       page->FldVenState,  page->FldVenZIP,     page->FldVenemail,  page->FldVenurl,
                                       page->ftcVendorNote});
    EXPECT_EQ(page->VendorsListbox->palette().color(QPalette::Base), testing_support::kDarkFill);
}

TEST_F(VendorsPageTest, OpenedWithNoVendorTheFormWaitsForNew)
{
    auto page = open();
    EXPECT_EQ(page->VendorsListbox->ListCount(), 0);
    EXPECT_TRUE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->PumVenType->ListIndex(), -1);
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kDelete);
    page->BtnVenSave->click();   // New
    EXPECT_FALSE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->PumVenType->Text(), QStringLiteral("Self"));
    // Choosing the first type where none was chosen is an edit.
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kCancel);
    retype(page->FldVenName, QStringLiteral("Acme"));
    click(page->BtnVenSave, {5, 5});
    EXPECT_EQ(stored(QStringLiteral("type"), QStringLiteral("Acme")), QStringLiteral("Self"));
    // Shown again later, the form is left as it is.
    page->hide();
    page->show();
    EXPECT_TRUE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
}

// With no vendor left the form is emptied; a form that still showed a
// vendor reads edited afterwards, an empty one does not.
TEST_F(VendorsPageTest, EmptyingTheFormForWantOfVendorsReadsAsAnEditOnlyWhenItHeldOne)
{
    struct Case {
        const char* name;
        bool storedFirst;   // a vendor on show, deleted; else one typed after New, cancelled
    };
    for (const Case& c : {Case{"last vendor deleted", true}, Case{"new vendor cancelled", false}}) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vendor"));
        GlobalModule::BuildListVendor();
        if (c.storedFirst)
            addVendor(QStringLiteral("Acme"), QStringLiteral("RV Service"));
        auto page = open();
        if (c.storedFirst) {
            ASSERT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->BtnVenDel->click();
        } else {
            page->BtnVenSave->click();   // New
            page->FldVenName->setText(QStringLiteral("Typed"));
            page->FldVenCity->setText(QStringLiteral("Bend"));
            page->BtnVenDel->click();    // Cancel
        }
        EXPECT_EQ(page->VendorsListbox->ListCount(), 0);
        EXPECT_TRUE(page->FldVenName->text().isEmpty());
        EXPECT_TRUE(page->FldVenCity->text().isEmpty());
        EXPECT_FALSE(page->FldVenName->isReadOnly());
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kCancel);

        // Saving the emptied form is refused; nothing is stored.
        dialogs.expect(QStringLiteral("Vendor must have a name.\nPlease Correct"));
        page->BtnVenSave->click();
        EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT COUNT(*) FROM t_vendor")).column(0).toInt64(), 0);

        // Cancel on the empty form: nothing was emptied, so New; Cancel stays.
        page->BtnVenDel->click();
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
        EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kCancel);
        dialogs.verifyAllShown();
    }
}

TEST_F(VendorsPageTest, TheRecordMenuFollowsTheButtons)
{
    addVendor(QStringLiteral("Alpha"));
    auto page = open();
    QStringList enabled;
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_EQ(enabled, (QStringList{"RecordNew", "RecordDelete"}));
    retype(page->FldVenContact, QStringLiteral("x"));
    enabled.clear();
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_EQ(enabled, (QStringList{"RecordSave", "RecordCancel"}));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Cancel));
    EXPECT_EQ(page->FldVenContact->text(), QString());
    EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
}

// Each refused read or write says so in the page's words (or, where the
// read is only logged, shows nothing) and loses nothing: the form keeps the
// vendor on show and what was typed, the table what it held.
TEST_F(VendorsPageTest, EveryRefusedReadOrWriteLosesNothing)
{
    addVendor(QStringLiteral("Acme"), QStringLiteral("RV Service"), QStringLiteral("3/1/2024"));
    addVendor(QStringLiteral("Bolt"), QStringLiteral("Other"), QStringLiteral("4/2/2024"));
    exec(QStringLiteral("UPDATE t_vendor SET city = 'Bend' WHERE name = 'Acme'"));
    auto page = open();
    ASSERT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    auto choose = [&](const QString& name) { page->VendorsListbox->SetListIndex(rowOf(*page, name)); };

    // The load of another vendor fails: logged, and Acme stays on show under
    // its own name and selected, so Save and Delete still take Acme.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        choose(QStringLiteral("Bolt"));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(log.lines.isEmpty());
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    EXPECT_EQ(page->FldVenCity->text(), QStringLiteral("Bend"));
    EXPECT_EQ(page->PumVenType->Text(), QStringLiteral("RV Service"));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Acme")));
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    page->FldVenCity->setText(QStringLiteral("Bend 2"));
    page->BtnVenSave->click();
    EXPECT_EQ(stored(QStringLiteral("city"), QStringLiteral("Acme")), QStringLiteral("Bend 2"));
    EXPECT_EQ(stored(QStringLiteral("city"), QStringLiteral("Bolt")), QString());

    // Cost totals and services that cannot be read are named; the vendor is
    // still shown with the last contact it has.
    exec(QStringLiteral("ALTER TABLE vendorcounters RENAME TO vendorcounters_gone"));
    for (const char* key : {"Bolt\n", "Bolt_labor", "Bolt_parts", "Bolt_shop", "Bolt_tax", "Bolt_disc"})
        dialogs.expect(QStringLiteral("Could not find vendorcounters data for: ") + QLatin1String(key));
    choose(QStringLiteral("Bolt"));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Bolt"));
    exec(QStringLiteral("ALTER TABLE vendorcounters_gone RENAME TO vendorcounters"));
    exec(QStringLiteral("UPDATE t_vendor SET tfLastContactsw = 0"));
    exec(QStringLiteral("ALTER TABLE t_service RENAME TO t_service_gone"));
    dialogs.expect(QStringLiteral("DB Error service table: no such table: t_service\nVendorContainerControl.SetLastContact"));
    choose(QStringLiteral("Acme"));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    // Acme's last contact is the day it was saved above.
    EXPECT_EQ(page->tfLastContact->text(), QStringLiteral("3/14/2026"));
    EXPECT_EQ(stored(QStringLiteral("tfLastContact"), QStringLiteral("Acme")), QStringLiteral("3/14/2026"));
    exec(QStringLiteral("ALTER TABLE t_service_gone RENAME TO t_service"));
    choose(QStringLiteral("Bolt"));
    choose(QStringLiteral("Acme"));

    // Writes the file refuses: the error names the routine, nothing is
    // stored, the typed text stays and the record still reads edited.
    for (const auto& w : testing_support::refusedWrites(QStringLiteral("VendorContainerControl.HandleSave"),
                                                        QStringLiteral("GlobalModule.DeleteSub"))) {
        SCOPED_TRACE(w.name);
        exec(w.trigger(QStringLiteral("t_vendor")));
        const QString& expected = w.message;
        if (w.isDelete()) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(expected);
            page->BtnVenDel->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
            EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
            EXPECT_EQ(page->BtnVenDel->text(), RecordEditor::kDelete);
        } else {
            if (w.isAdd()) {
                page->BtnVenSave->click();   // New
                page->FldVenName->setText(QStringLiteral("Cord"));
            } else {
                page->FldVenCity->setText(QStringLiteral("Bend 3"));
            }
            const QString typedName = page->FldVenName->text();
            dialogs.expect(expected);
            page->BtnVenSave->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->FldVenName->text(), typedName);
            EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kSave);
            EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
            page->BtnVenDel->click();   // Cancel
        }
        EXPECT_EQ(count(QStringLiteral("t_vendor")), 2);
        EXPECT_EQ(stored(QStringLiteral("city"), QStringLiteral("Acme")), QStringLiteral("Bend 2"));
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    // A dependent table that cannot be counted is named; nothing is deleted.
    exec(QStringLiteral("ALTER TABLE t_parts RENAME TO t_parts_gone"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("GlobalModule.DeleteRecordCheck"));
    page->BtnVenDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 2);
    EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
    exec(QStringLiteral("ALTER TABLE t_parts_gone RENAME TO t_parts"));

    // The vendor itself cannot be looked up once its weighings were agreed
    // to: the error is named, the weighings stay and the vendor is still
    // listed and offered.
    exec(QStringLiteral("INSERT INTO weight_mh (vehicle, vendor) VALUES ('Bounder', 'Acme')"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Weight record that use this Vendor Record."));
    dialogs.expect(QStringLiteral("VendorContainerControl.VendorDelete"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor");
        page->BtnVenDel->click();
        EXPECT_TRUE(fault.fired());
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 2);
    EXPECT_EQ(count(QStringLiteral("weight_mh")), 1);
    EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    EXPECT_TRUE(GlobalModule::VendorList.contains(QStringLiteral("Acme")));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
    exec(QStringLiteral("DELETE FROM weight_mh"));

    // A list read that fails, at once or part way, lists no vendor: the
    // form is emptied as for an empty directory, and the log has the
    // database's words alone.
    const char* const read = "SELECT name, contact";
    int steps = 0;
    {
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->Editor().PopLB();
        steps = counting.steps();
    }
    for (const int atStep : {1, steps * 3 / 4}) {
        page->Editor().PopLB();
        ASSERT_EQ(page->VendorsListbox->ListCount(), 2);
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            page->Editor().PopLB();
            EXPECT_EQ(fault.fired(), 1) << atStep;
        }
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")}) << atStep;
        EXPECT_EQ(page->VendorsListbox->ListCount(), 0) << atStep;
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, 0) << atStep;
        EXPECT_TRUE(page->FldVenName->text().isEmpty()) << atStep;
        EXPECT_FALSE(page->FldVenName->isReadOnly()) << atStep;
    }
    EXPECT_EQ(count(QStringLiteral("t_vendor")), 2);
}

// A delete the database rolls back at its end leaves the vendor offered and
// counted, as it is still stored: the other pages' checks find it, the
// Weight page, refreshed without its weighings, reads them back, and the
// next delete takes it out once.
TEST_F(VendorsPageTest, ADeleteRolledBackAtItsCommitKeepsTheVendorOfferedAndCounted)
{
    addVendor(QStringLiteral("Acme"));
    addVendor(QStringLiteral("Zeta"));
    exec(QStringLiteral("INSERT INTO weight_mh (vehicle, vendor) VALUES ('Bounder', 'Acme')"));
    QList<qint64> weighings;
    GlobalModule::SetDeleteRefresh(QStringLiteral("weight_mh"),
                                   [this, &weighings] { weighings << count(QStringLiteral("weight_mh")); });
    auto page = open();
    ASSERT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Weight record"));
    dialogs.expect(QStringLiteral("interrupted\nVendorContainerControl.HandleDelete"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        click(page->BtnVenDel, {5, 5});
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 2);
    EXPECT_EQ(page->VendorsListbox->ListCount(), 2);
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Acme"));
    EXPECT_EQ(GlobalModule::VendorList, (QStringList{QStringLiteral("Acme"), QStringLiteral("Zeta")}));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
    EXPECT_EQ(weighings, (QList<qint64>{0, 1}));

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("There is 1 Weight record"));
    click(page->BtnVenDel, {5, 5});
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 1);
    EXPECT_EQ(GlobalModule::VendorList, QStringList{QStringLiteral("Zeta")});
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
    EXPECT_EQ(weighings, (QList<qint64>{0, 1, 0}));
    GlobalModule::ClearDeleteRefresh();
}

// A vendor stored with blanks round its name stays on show after a save,
// its row rewritten: the blanks are part of the key other records use. A
// name of blanks alone is saved too: only a new vendor's name is checked.
TEST_F(VendorsPageTest, AVendorStoredWithBlanksRoundItsNameStaysOnShowAfterASave)
{
    for (const QString& name : {QStringLiteral("Bolt "), QStringLiteral("Cord  Co  "), QStringLiteral("  ")}) {
        SCOPED_TRACE(name.toStdString());
        exec(QStringLiteral("DELETE FROM t_vendor"));
        addVendor(QStringLiteral("Acme"));
        addVendor(name);
        auto page = open();
        page->VendorsListbox->SetListIndex(rowOf(*page, name));
        ASSERT_EQ(page->FldVenName->text(), name);
        retype(page->FldVenContact, QStringLiteral("Sam"));
        page->BtnVenSave->click();
        EXPECT_EQ(stored(QStringLiteral("contact"), name), QStringLiteral("Sam"));
        EXPECT_EQ(page->FldVenName->text(), name);
        EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Sam"));
        ASSERT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, name));
        EXPECT_EQ(page->VendorsListbox->Cell(page->VendorsListbox->ListIndex(), 1), QStringLiteral("Sam"));
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    }
}

TEST_F(VendorsPageTest, AStoredContactLongerThanAFieldsDefaultCapIsSavedWhole)
{
    const QString longContact = QStringLiteral("Sam at the parts counter, ").repeated(1600) + QStringLiteral("Sam");
    ASSERT_GT(longContact.size(), 32767);
    addVendor(QStringLiteral("Acme"));
    exec(QStringLiteral("UPDATE t_vendor SET contact = '") + longContact + QStringLiteral("'"));
    auto page = open();
    page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Acme")));
    EXPECT_EQ(page->FldVenContact->text().size(), longContact.size());

    retype(page->FldVenPhone1, QStringLiteral("555-0100"));
    page->BtnVenSave->click();
    EXPECT_EQ(stored(QStringLiteral("phone1"), QStringLiteral("Acme")), QStringLiteral("555-0100"));
    EXPECT_TRUE(stored(QStringLiteral("contact"), QStringLiteral("Acme")) == longContact);

    page->FldVenContact->setFocus();
    testing_support::key(page->FldVenContact, Qt::Key_End);
    testing_support::type(page->FldVenContact, QStringLiteral("s"));
    page->BtnVenSave->click();
    EXPECT_TRUE(stored(QStringLiteral("contact"), QStringLiteral("Acme")) == longContact + QStringLiteral("s"));
}

// A delete whose read of the vendor moved into its place fails shows no
// vendor: the deleted one is gone from the file, and Delete then asks for a row.
TEST_F(VendorsPageTest, ADeleteWhoseNextVendorCannotBeReadShowsNoVendor)
{
    addVendor(QStringLiteral("Alpha"));
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    ASSERT_EQ(page->FldVenName->text(), QStringLiteral("Alpha"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
        fault.spareFirst(1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        click(page->BtnVenDel, {5, 5});
        testing_support::settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 1);
    EXPECT_EQ(rowOf(*page, QStringLiteral("Alpha")), -1);
    EXPECT_EQ(page->VendorsListbox->ListIndex(), -1);
    EXPECT_TRUE(page->FldVenName->text().isEmpty());
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    click(page->BtnVenDel, {5, 5});
    dialogs.verifyAllShown();
    EXPECT_EQ(count("t_vendor"), 1);
}

// A vendor added that cannot be read back stays on show under its stored
// name, which is fixed from then on: typed over, it would send the next
// save over the vendor of that name.
TEST_F(VendorsPageTest, AnAddedVendorThatCannotBeReadBackKeepsItsNameFixed)
{
    addVendor(QStringLiteral("Zeta"));
    auto page = open();
    click(page->BtnVenSave, {5, 5});   // New
    retype(page->FldVenName, QStringLiteral(" Mid "));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
        click(page->BtnVenSave, {5, 5});   // Save
        testing_support::settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Mid"));
    EXPECT_TRUE(page->FldVenName->isReadOnly());
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->VendorsListbox->Cell(page->VendorsListbox->ListIndex(), 0), QStringLiteral("Mid"));

    retype(page->FldVenContact, QStringLiteral("Ann"));
    click(page->BtnVenSave, {5, 5});   // Save
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Mid")), QStringLiteral("Ann"));
    EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Zeta")), QString());
    EXPECT_EQ(count("t_vendor"), 2);
}

// A vendor added or updated whose row and then the whole list cannot be
// read leaves no vendor listed and the form emptied for want of vendors: it
// takes a name, and Save adds what is typed there, with no last contact of
// its own, and lists every vendor again. Left showing the added name, fixed,
// over emptied fields, every save was refused as a duplicate; left showing
// the date the update stored, the vendor typed there was added with that
// date settled; listed alone, it left the others where none could be chosen.
TEST_F(VendorsPageTest, ASaveWhoseListCannotBeReadLeavesAnEmptyFormThatAdds)
{
    const QString today = platform::XDate::today().shortDate();
    const struct {
        const char* how;
        bool update;
        QString stored;   // name/phone/contact/last contact/settled, in id order
        QStringList listed;
    } cases[] = {
        {"add", false, QStringLiteral("Zeta///1/1/2020/1,Mid/555///0,Oscar//Ann//0"),
         {QStringLiteral("Mid"), QStringLiteral("Oscar"), QStringLiteral("Zeta")}},
        {"update", true, QStringLiteral("Zeta/555//") + today + QStringLiteral("/1,Oscar//Ann//0"),
         {QStringLiteral("Oscar"), QStringLiteral("Zeta")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Zeta"), QString(), QStringLiteral("1/1/2020"));
        auto page = open();
        if (c.update) {
            page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Zeta")));
            ASSERT_EQ(page->tfLastContact->text(), QStringLiteral("1/1/2020"));
        } else {
            click(page->BtnVenSave, {5, 5});   // New
            retype(page->FldVenName, QStringLiteral("Mid"));
        }
        retype(page->FldVenPhone1, QStringLiteral("555"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, contact", 2);
            click(page->BtnVenSave, {5, 5});   // Save
            testing_support::settle();
            ASSERT_EQ(fault.fired(), 2);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->VendorsListbox->ListCount(), 0);
        EXPECT_EQ(page->FldVenName->text(), QString());
        ASSERT_FALSE(page->FldVenName->isReadOnly());
        EXPECT_EQ(page->tfLastContact->text(), QString());

        retype(page->FldVenName, QStringLiteral("Oscar"));
        retype(page->FldVenContact, QStringLiteral("Ann"));
        click(page->BtnVenSave, {5, 5});   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name || '/' || ifnull(phone1, '') || '/' || ifnull(contact, '')"
                                        " || '/' || ifnull(tfLastContact, '') || '/' || tfLastContactsw)"
                                        " FROM (SELECT * FROM t_vendor ORDER BY id)"))
                      .toString(),
                  c.stored);
        EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Oscar"));
        EXPECT_TRUE(page->FldVenName->isReadOnly());
        QStringList listed;
        for (int row = 0; row < page->VendorsListbox->ListCount(); ++row)
            listed << page->VendorsListbox->Cell(row, 0);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Oscar")));
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, c.listed.size());
    }
}

// A vendor added after the first fill could not read the list lists every
// stored vendor, the added one chosen: appended alone, it left the others
// out of the list, where none could be chosen, for the rest of the run.
TEST_F(VendorsPageTest, AVendorAddedAfterAFirstFillThatFailedListsEveryVendor)
{
    addVendor(QStringLiteral("Alpha"));
    addVendor(QStringLiteral("Beta"));
    std::unique_ptr<VendorContainerControl> page;
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name, contact");
        page = open();
        ASSERT_EQ(fault.fired(), 1);
    }
    ASSERT_EQ(page->VendorsListbox->ListCount(), 0);
    click(page->BtnVenSave, {5, 5});   // New
    retype(page->FldVenName, QStringLiteral("Oscar"));
    click(page->BtnVenSave, {5, 5});   // Save
    testing_support::settle();
    dialogs.verifyAllShown();
    QStringList listed;
    for (int row = 0; row < page->VendorsListbox->ListCount(); ++row)
        listed << page->VendorsListbox->Cell(row, 0);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Oscar")}));
    EXPECT_EQ(page->VendorsListbox->ListIndex(), rowOf(*page, QStringLiteral("Oscar")));
    EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Oscar"));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 3);
    EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);
}

// A form emptied with no vendor open (a new one cancelled with no row
// chosen, a delete whose next vendor cannot be read) takes a name, and Save
// adds what is typed there: a stored vendor's name typed there is refused
// as taken, never written over.
TEST_F(VendorsPageTest, AFormEmptiedWithNoVendorOpenAddsWhatIsTypedThere)
{
    const struct {
        const char* how;
        bool cancelNew;
    } cases[] = {{"new cancelled with no row", true}, {"next vendor unread after a delete", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_vendor");
        addVendor(QStringLiteral("Alpha"));
        addVendor(QStringLiteral("Mike"));
        addVendor(QStringLiteral("Zeta"));
        auto page = open();
        if (c.cancelNew) {
            click(page->BtnVenSave, {5, 5});   // New
            retype(page->FldVenName, QStringLiteral("Mid"));
            page->VendorsListbox->SetListIndex(-1);
            testing_support::settle();
            click(page->BtnVenDel, {5, 5});   // Cancel
        } else {
            page->VendorsListbox->SetListIndex(rowOf(*page, QStringLiteral("Mike")));
            testing_support::settle();
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor WHERE");
            fault.spareFirst(1);
            click(page->BtnVenDel, {5, 5});   // Delete
            testing_support::settle();
            EXPECT_EQ(fault.fired(), 1);
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(page->VendorsListbox->ListIndex(), -1);
        EXPECT_EQ(page->FldVenName->text(), QString());
        ASSERT_FALSE(page->FldVenName->isReadOnly());
        EXPECT_EQ(page->BtnVenSave->text(), RecordEditor::kNew);

        retype(page->FldVenName, QStringLiteral("Zeta"));
        retype(page->FldVenContact, QStringLiteral("Clobber"));
        dialogs.expect(QStringLiteral("A record with this name already exists."));
        click(page->BtnVenSave, {5, 5});   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Zeta")), QString());

        retype(page->FldVenName, QStringLiteral("Oscar"));
        click(page->BtnVenSave, {5, 5});   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Oscar")), QStringLiteral("Clobber"));
        EXPECT_EQ(page->FldVenName->text(), QStringLiteral("Oscar"));
        EXPECT_TRUE(page->FldVenName->isReadOnly());
    }
}

// A vendor an older file stores with an empty name is chosen at the
// question before its row like any other.
TEST_F(VendorsPageTest, AVendorStoredWithNoNameIsChosenAtTheQuestionLikeAnyOther)
{
    addVendor(QString());
    addVendor(QStringLiteral("Zeta"));
    exec("UPDATE t_vendor SET contact = 'Nameless' WHERE name = ''");
    auto page = open();
    ASSERT_EQ(page->VendorsListbox->Cell(0, 0), QString());
    struct Case {
        const char* what;
        Button answer;
        QString storedContact;   // Zeta's, afterwards
    };
    const Case cases[] = {
        {"Save", Button::Action, QStringLiteral("Ann")},
        {"Don't Save", Button::Alternate, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE t_vendor SET contact = '' WHERE name = 'Zeta'");
        page->VendorsListbox->SetListIndex(1);
        testing_support::settle();
        retype(page->FldVenContact, QStringLiteral("Ann"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"), c.answer);
        page->VendorsListbox->SetListIndex(0);
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Zeta")), c.storedContact);
        EXPECT_EQ(page->VendorsListbox->ListIndex(), 0);
        EXPECT_EQ(page->FldVenName->text(), QString());
        EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Nameless"));
        EXPECT_EQ(page->BtnVenSave->text(), QStringLiteral("New"));
        // A save of it stays with it.
        retype(page->FldVenContact, QStringLiteral("Typed"));
        click(page->BtnVenSave, {5, 5});
        testing_support::settle();
        EXPECT_EQ(stored(QStringLiteral("contact"), QString()), QStringLiteral("Typed"));
        EXPECT_EQ(stored(QStringLiteral("contact"), QStringLiteral("Zeta")), c.storedContact);
        EXPECT_EQ(page->VendorsListbox->ListIndex(), 0);
        EXPECT_EQ(page->FldVenContact->text(), QStringLiteral("Typed"));
        exec("UPDATE t_vendor SET contact = 'Nameless' WHERE name = ''");
    }
    // Delete takes the nameless vendor and no other. Records stored with no
    // vendor are not its own: nothing is asked about them, and the weighings
    // stay (they went with it, or Cancel left it undeletable).
    exec("INSERT INTO t_parts (name, manf) VALUES ('Awning', '')");
    exec("INSERT INTO t_vehicle (name, make, chassis_mf) VALUES ('Bus', '', '')");
    exec("INSERT INTO t_service (component, serv_vendor, Recc_serv_vendor) VALUES ('Awning', '', '')");
    exec("INSERT INTO weight_mh (vehicle, vendor) VALUES ('Bus', ''), ('Bus', 'Zeta')");
    exec("INSERT INTO weight_tt (vehicle, vendor) VALUES ('Bus', '')");
    page->VendorsListbox->SetListIndex(0);
    testing_support::settle();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    click(page->BtnVenDel, {5, 5});
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("name"), QString()), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("name"), QStringLiteral("Zeta")), QStringLiteral("Zeta"));
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM weight_mh) + (SELECT count(*) FROM weight_tt)").toInt64(), 3);
    EXPECT_EQ(page->VendorsListbox->ListCount(), 1);
}

} // namespace
