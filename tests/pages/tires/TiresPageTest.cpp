#include "TirePageSupport.h"
#include "StatementFault.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/tires/TireRecords.h"
#include "platform/widgets/ComboBox.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

using namespace tires_test;
using platform::Button;
using testing_support::retype;
using testing_support::settle;

class TiresPageTest : public PageFixture {
protected:
    std::unique_ptr<TireContainerControl> open() { return openPage<TireContainerControl>(Pages::Tires); }

    // Tires stored as an older session left them.
    void storeTire(const QString& vehicle, const QString& psi, const QString& dot = QStringLiteral("2319"),
                   const QString& life = QStringLiteral("6"))
    {
        TireRecords::TireFields f;
        f.position = QStringLiteral("Spare");
        f.psi = psi;
        f.dot = dot;
        f.notify = life;
        f.manf = QStringLiteral("Michelin");
        ASSERT_TRUE(TireRecords::TireAdd(vehicle, f));
    }
    // The list as shown: vehicle, PSI and the notice cell of each row.
    static QStringList shown(TireContainerControl& p)
    {
        QStringList out;
        for (int r = 0; r < p.LBTire->ListCount(); ++r)
            out << p.LBTire->Cell(r, 0) + "/" + p.LBTire->Cell(r, 2) + "/" + p.LBTire->Cell(r, 5);
        return out;
    }
    static void chooseVehicle(TireContainerControl& p, const QString& name)
    {
        for (int r = 0; r < p.VehiclePopup()->ListCount(); ++r)
            if (p.VehiclePopup()->RowText(r) == name)
                p.VehiclePopup()->SetListIndex(r);
    }
    qint64 tires() { return count(QStringLiteral("tires")); }
    // The Bounder's tires of PSI 1 and 3, the first on show.
    std::unique_ptr<TireContainerControl> openWithTwoTires()
    {
        addVehicles(*this);
        storeTire(QStringLiteral("Bounder"), QStringLiteral("1"));
        storeTire(QStringLiteral("Bounder"), QStringLiteral("3"));
        return open();
    }
};

TEST_F(TiresPageTest, WithoutAVehicleNothingIsStored)
{
    GlobalModule::PrefLoad();
    auto page = open();
    EXPECT_FALSE(page->VehiclePopup()->isEnabled());
    EXPECT_EQ(page->VehiclePopup()->Text(), QStringLiteral("All"));
    // New says so and starts nothing.
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    page->BtntireSave->click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);
    // Save says the same.
    retype(page->TFTirePSI, QStringLiteral("95"));
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    page->BtntireSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(tires(), 0);
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
}

TEST_F(TiresPageTest, TheFilterListsOneVehiclesTiresAndTheCountCountsAll)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    storeTire(QStringLiteral("Jeep \"Big\" Straße"), QStringLiteral("35"), QStringLiteral("0125"), QStringLiteral("5"));
    storeTire(QStringLiteral("BOUNDER"), QStringLiteral("95"));
    auto page = open();
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/100/<===Notice!", "BOUNDER/95/<===Notice!"}));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("3"));
    // The first tire is in the form, with its date and warning.
    EXPECT_EQ(page->LBTire->ListIndex(), 0);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("100"));
    EXPECT_EQ(page->TFTiredot->text(), QStringLiteral("2319"));
    EXPECT_EQ(page->LaTireDateofManf->text(), QStringLiteral("6/11/2019"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(page->LaTireDateofManf)->text(QAccessible::Name),
              QStringLiteral("Made week of: 6/11/2019"));
    EXPECT_FALSE(page->BBTireWarn->isHidden());
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);

    // Choosing another vehicle lists its tires at once.
    chooseVehicle(*page, QStringLiteral("Jeep \"Big\" Straße"));
    EXPECT_EQ(GlobalModule::TireVehicle, QStringLiteral("Jeep \"Big\" Straße"));
    EXPECT_EQ(shown(*page), QStringList{"Jeep \"Big\" Straße/35/"});
    EXPECT_EQ(page->LBTire->Cell(0, 3), QStringLiteral("1/8/2025"));
    EXPECT_EQ(page->LBTire->Cell(0, 4), QStringLiteral("1/2/2030"));
    EXPECT_TRUE(page->BBTireWarn->isHidden());
    chooseVehicle(*page, QStringLiteral("All"));
    EXPECT_EQ(page->LBTire->ListCount(), 3);
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("3"));
}

// The vehicle filter ignores the case of every letter, not of A to Z alone,
// and matches the whole name as stored; a tire stored with another
// vehicle's very name ("Bounder" beside "bounder") is that vehicle's.
TEST_F(TiresPageTest, TheFilterIgnoresTheCaseOfLettersBeyondAToZ)
{
    addVehicles(*this);
    testing_support::storeVehicles({QStringLiteral("Überland"), QStringLiteral("bounder"), QStringLiteral("Überlands")});
    GlobalModule::BuildAllPickLists();
    storeTire(QStringLiteral("üBERLAND"), QStringLiteral("1"));
    storeTire(QStringLiteral("ÜBERLAND"), QStringLiteral("2"));
    storeTire(QStringLiteral("Überland "), QStringLiteral("3"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("4"));
    auto page = open();
    const struct {
        const char* vehicle;
        QStringList psi;
    } cases[] = {{"Überland", {"1", "2"}}, {"bounder", {}}, {"Bounder", {"4"}}, {"Überlands", {}}};
    for (const auto& c : cases) {
        chooseVehicle(*page, QString::fromUtf8(c.vehicle));
        ASSERT_EQ(GlobalModule::TireVehicle, QString::fromUtf8(c.vehicle));
        QStringList psi;
        for (int r = 0; r < page->LBTire->ListCount(); ++r)
            psi << page->LBTire->Cell(r, 2);
        EXPECT_EQ(psi, c.psi) << c.vehicle;
    }
}

// Each fill marks the "Vehicle" heading as the sorted one and lists the
// tires in the table's order, also after the user sorted by another heading.
TEST_F(TiresPageTest, EachFillMarksTheVehicleHeadingAndKeepsTheTableOrder)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("90"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    EXPECT_EQ(page->LBTire->SortedColumn(), 0);
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/90/<===Notice!", "Bounder/100/<===Notice!"}));
    const QStringList tableOrder = shown(*page);
    for (int direction : {1, -1}) {
        page->LBTire->SetSortedColumn(2);
        page->LBTire->SetColumnSortDirection(2, direction);
        page->LBTire->Sort();
        if (shown(*page) != tableOrder)
            break;
    }
    ASSERT_NE(shown(*page), tableOrder);
    chooseVehicle(*page, QStringLiteral("All"));
    chooseVehicle(*page, QStringLiteral("Bounder"));
    EXPECT_EQ(page->LBTire->SortedColumn(), 0);
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/90/<===Notice!", "Bounder/100/<===Notice!"}));
}

// Under "All" the vehicles' tires stand mixed in the table, and the list
// shows them so, whatever heading was clicked before: the marked heading
// sorts nothing at a fill.
TEST_F(TiresPageTest, UnderAllEveryFillListsTheTiresInTableOrder)
{
    addVehicles(*this);
    const QString jeep = QStringLiteral("Jeep \"Big\" Straße");
    storeTire(jeep, QStringLiteral("30"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("90"));
    storeTire(jeep, QStringLiteral("35"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    const QStringList tableOrder{jeep + "/30", "Bounder/90", jeep + "/35", "Bounder/100"};
    struct Case {
        const char* name;
        QList<int> clicked;   // headings clicked before the refill
        int direction;
        QStringList rows;
    };
    const Case cases[] = {
        {"opened", {}, platform::ListBox::Ascending, tableOrder},
        {"after the PSI heading", {2}, platform::ListBox::Ascending, tableOrder},
        {"after the marked Vehicle heading", {0}, platform::ListBox::Descending, tableOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::TireVehicle = QStringLiteral("All");
        pageHost().selectedId = -1;
        pageHost().selectedName = QStringLiteral("All");
        auto page = open();
        for (int column : c.clicked)
            page->LBTire->header()->sectionClicked(column);
        chooseVehicle(*page, QStringLiteral("Bounder"));
        chooseVehicle(*page, QStringLiteral("All"));
        settle();
        QStringList rows;
        for (int r = 0; r < page->LBTire->ListCount(); ++r)
            rows << page->LBTire->Cell(r, 0) + "/" + page->LBTire->Cell(r, 2);
        EXPECT_EQ(page->LBTire->SortedColumn(), 0);
        EXPECT_EQ(page->LBTire->ColumnSortDirection(0), c.direction);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(TiresPageTest, AFilterChosenWhileATireIsEditedWaitsForTheSave)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    storeTire(QStringLiteral("Jeep \"Big\" Straße"), QStringLiteral("35"));
    auto page = open();
    retype(page->TFTirePSI, QStringLiteral("101"));
    chooseVehicle(*page, QStringLiteral("Jeep \"Big\" Straße"));
    // The edited tire stays on show with its edits.
    EXPECT_EQ(shown(*page), QStringList{"Bounder/100/<===Notice!"});
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("101"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
    page->BtntireSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires WHERE vehicle = 'Bounder'")).toString(), QStringLiteral("101"));
    EXPECT_EQ(shown(*page), QStringList{"Jeep \"Big\" Straße/35/<===Notice!"});

    // A page out of sight follows when it is shown again.
    page->hide();
    chooseVehicle(*page, QStringLiteral("All"));
    EXPECT_EQ(page->LBTire->ListCount(), 1);
    page->show();
    EXPECT_EQ(page->LBTire->ListCount(), 2);
}

TEST_F(TiresPageTest, NewAndSaveStoreATireOfTheFilterVehicleNeverUnderAll)
{
    addVehicles(*this);
    auto page = open();
    EXPECT_EQ(page->LBTire->ListCount(), 0);
    page->BtntireSave->click();   // New
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(page->PUTirepos->Text(), QStringLiteral("Front, curb side"));
    retype(page->TFTirePSI, QStringLiteral(" 95 psi "));
    retype(page->TFTiredot, QStringLiteral("0121"));
    retype(page->TFTireNage, QStringLiteral("6"));
    retype(page->CBTireManf, QStringLiteral("O'Hara \"Tires\""));
    page->BtntireSave->click();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || '|' || psi || '|' || dot_week_of_manf || '|' || "
                                    "dot_year_of_manf || '|' || manf FROM tires"))
                  .toString(),
              QStringLiteral("Bounder|95 psi|01|21|O'Hara \"Tires\""));
    // The first tire of an empty list is listed, unselected, and stays on show.
    EXPECT_EQ(shown(*page), QStringList{"Bounder/95 psi/"});
    EXPECT_EQ(page->LBTire->ListIndex(), -1);
    EXPECT_EQ(page->LBTire->Cell(0, 3), QStringLiteral("1/8/2021"));
    EXPECT_EQ(page->FTtiresID->text(), page->LBTire->Cell(0, 7));
    EXPECT_EQ(page->CBTireManf->Text(), QStringLiteral("O'Hara \"Tires\""));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);

    // Under "All" a new tire has no vehicle to belong to.
    chooseVehicle(*page, QStringLiteral("All"));
    page->BtntireSave->click();
    retype(page->TFTirePSI, QStringLiteral("80"));
    dialogs.expect(QStringLiteral("Select a vehicle from the menu to add a new tire record."));
    page->BtntireSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("80"));

    // An update under "All" keeps the tire's vehicle.
    page->BtnTireDel->click();   // Cancel
    page->LBTire->SetListIndex(0);
    retype(page->TFTireBrand, QStringLiteral("XZE"));
    page->BtntireSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || '|' || brand FROM tires")).toString(), QStringLiteral("Bounder|XZE"));
}

// A save leaves the list's order and selection as they were: a new tire's
// row is added last and unselected, an updated row keeps its place even in
// a list sorted by a heading, and the form then shows the row selected (with
// none selected, the tire just saved stays on show).
TEST_F(TiresPageTest, ASaveKeepsTheSelectionAndTheOrderAndAddsItsRowLast)
{
    const struct {
        const char* name;
        int selected;     // row selected before the save, -1 for none
        bool sorted;      // the list sorted by its PSI heading, highest first
        bool adding;      // New, or an edit of the selected tire
        const char* psi;  // typed
        QStringList after;
        int selectedAfter;
        const char* shownPsi;
    } cases[] = {
        {"add, first row selected", 0, false, true, "77", {"100", "90", "77"}, 0, "100"},
        {"add, second row selected", 1, false, true, "77", {"100", "90", "77"}, 1, "90"},
        {"add, no row selected", -1, false, true, "77", {"100", "90", "77"}, -1, "77"},
        {"add to a sorted list", 1, true, true, "99", {"90", "100", "99"}, 1, "100"},
        {"update in a sorted list", 0, true, false, "10", {"10", "100"}, 0, "10"},
    };
    addVehicles(*this);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tires"));
        storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
        storeTire(QStringLiteral("Bounder"), QStringLiteral("90"));
        auto page = open();
        if (c.sorted) {
            page->LBTire->SetSortedColumn(2);
            page->LBTire->SetColumnSortDirection(2, -1);
            page->LBTire->Sort();
        }
        page->LBTire->SetListIndex(c.selected);
        if (c.adding)
            page->BtntireSave->click();   // New
        retype(page->TFTirePSI, QString::fromLatin1(c.psi));
        page->BtntireSave->click();
        dialogs.verifyAllShown();
        QStringList listed;
        for (int r = 0; r < page->LBTire->ListCount(); ++r)
            listed << page->LBTire->Cell(r, 2);
        EXPECT_EQ(listed, c.after);
        EXPECT_EQ(page->LBTire->ListIndex(), c.selectedAfter);
        EXPECT_EQ(page->TFTirePSI->text(), QString::fromLatin1(c.shownPsi));
        EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires WHERE id = ") + page->FTtiresID->text()).toString(),
                  QString::fromLatin1(c.shownPsi));
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
        EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);
        EXPECT_EQ(page->fldtirerec->text(), c.adding ? QStringLiteral("3") : QStringLiteral("2"));
    }
}

// A tire added with no row selected stays on show: an edit of it updates it
// (its own row is rewritten, nothing is added) and Cancel at the question
// before another row goes back to no row.
TEST_F(TiresPageTest, ATireAddedWithNoRowSelectedIsTheOneEditedNext)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    page->LBTire->SetListIndex(-1);
    page->BtntireSave->click();   // New
    retype(page->TFTirePSI, QStringLiteral("77"));
    page->BtntireSave->click();
    ASSERT_EQ(page->LBTire->ListIndex(), -1);
    ASSERT_EQ(tires(), 2);

    retype(page->TFTirePSI, QStringLiteral("78"));
    page->BtntireSave->click();
    EXPECT_EQ(tires(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi) FROM (SELECT psi FROM tires ORDER BY id)")).toString(),
              QStringLiteral("100,78"));
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/100/<===Notice!", "Bounder/78/<===Notice!"}));
    EXPECT_EQ(page->LBTire->ListIndex(), -1);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("78"));

    retype(page->TFTirePSI, QStringLiteral("79"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), Button::Cancel);
    page->LBTire->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTire->ListIndex(), -1);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("79"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
}

// The tire kept on show after a save with no row selected shows the made-on
// date and the warning its own row shows, through an add and an update.
TEST_F(TiresPageTest, ATireSavedWithNoRowSelectedShowsItsDatesAsItsRowDoes)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"), QStringLiteral("0125"), QStringLiteral("20"));
    auto page = open();
    ASSERT_TRUE(page->BBTireWarn->isHidden());
    page->LBTire->SetListIndex(-1);
    page->BtntireSave->click();   // New
    const struct {
        const char* dot;
        const char* life;
        bool due;
    } saves[] = {{"2319", "6", true}, {"0125", "20", false}, {"4020", "1", true}};
    for (const auto& c : saves) {
        SCOPED_TRACE(c.dot);
        retype(page->TFTiredot, QString::fromLatin1(c.dot));
        retype(page->TFTireNage, QString::fromLatin1(c.life));
        page->BtntireSave->click();
        ASSERT_EQ(page->LBTire->ListIndex(), -1);
        ASSERT_EQ(page->LBTire->ListCount(), 2);
        EXPECT_FALSE(page->LBTire->Cell(1, 3).isEmpty());
        EXPECT_EQ(page->LaTireDateofManf->text(), page->LBTire->Cell(1, 3));
        EXPECT_EQ(page->LBTire->Cell(1, 5), c.due ? TireRecords::kNotice : QString());
        EXPECT_EQ(page->BBTireWarn->isHidden(), !c.due);
    }
}

TEST_F(TiresPageTest, AnUpdateWritesItsOneRowAndClearsTheNoticeWhenTheDateMovesOn)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("90"));
    auto page = open();
    page->LBTire->SetListIndex(1);
    EXPECT_FALSE(page->BBTireWarn->isHidden());
    retype(page->TFTireNage, QStringLiteral("8"));
    page->BtntireSave->click();
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/100/<===Notice!", "Bounder/90/"}));
    EXPECT_EQ(page->LBTire->Cell(1, 4), QStringLiteral("6/1/2027"));
    EXPECT_TRUE(page->BBTireWarn->isHidden());
    EXPECT_EQ(page->LBTire->ListIndex(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT notify FROM tires WHERE psi = '90'")).toString(), QStringLiteral("8"));

    // A failed update keeps the edits on show.
    exec(QStringLiteral("CREATE TRIGGER nope BEFORE UPDATE ON tires BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    retype(page->TFTirePSI, QStringLiteral("91"));
    dialogs.expect(QStringLiteral("locked"));
    page->BtntireSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("91"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->LBTire->Cell(1, 2), QStringLiteral("90"));
}

// Save at the question before another row stores the tire and opens the
// row chosen: Delete and Cancel then act on the tire on show.
TEST_F(TiresPageTest, ATireSavedFromTheQuestionIsStoredAndTheChosenRowOpens)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("90"));
    auto page = open();
    page->BtntireSave->click();   // New
    retype(page->TFTirePSI, QStringLiteral("77"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), Button::Action);
    page->LBTire->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    const auto psis = [this] {
        return scalar(QStringLiteral("SELECT group_concat(psi) FROM (SELECT psi FROM tires ORDER BY id)")).toString();
    };
    EXPECT_EQ(psis(), QStringLiteral("100,90,77"));
    EXPECT_EQ(page->LBTire->ListCount(), 3);
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("3"));
    EXPECT_EQ(page->LBTire->ListIndex(), 1);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("90"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);

    // An update saved there does the same.
    page->LBTire->SetListIndex(0);
    settle();
    retype(page->TFTirePSI, QStringLiteral("101"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), Button::Action);
    page->LBTire->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(psis(), QStringLiteral("101,90,77"));
    EXPECT_EQ(page->LBTire->ListIndex(), 1);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("90"));
    EXPECT_EQ(page->LBTire->Cell(0, 2), QStringLiteral("101"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);

    // Cancel after an edit shows that tire again; Delete removes it.
    retype(page->TFTirePSI, QStringLiteral("55"));
    page->BtnTireDel->click();   // Cancel
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("90"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTireDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(psis(), QStringLiteral("101,77"));
}

TEST_F(TiresPageTest, DeletingTheMiddleOfThreeSelectsTheLastAndAFailedDeleteKeepsTheRow)
{
    addVehicles(*this);
    for (const char* psi : {"1", "2", "3"})
        storeTire(QStringLiteral("Bounder"), QString::fromLatin1(psi));
    storeTire(QStringLiteral("Jeep \"Big\" Straße"), QStringLiteral("35"));
    auto page = open();
    page->LBTire->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTireDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(shown(*page), (QStringList{"Bounder/1/<===Notice!", "Bounder/3/<===Notice!"}));
    EXPECT_EQ(page->LBTire->ListIndex(), 1);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("3"));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("3"));

    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tires BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("Could not delete Tires data: kept\nTireContainerControl.TireDelete"));
    page->BtnTireDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTire->ListCount(), 2);
    EXPECT_EQ(page->LBTire->ListIndex(), 1);
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("3"));
    EXPECT_EQ(tires(), 3);
}

// A delete rolled back at its commit leaves the tire stored and counted: a
// save of it then updates it instead of adding a second copy.
TEST_F(TiresPageTest, ADeleteRolledBackAtItsCommitKeepsTheTireCounted)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("interrupted"));
        page->BtnTireDel->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->LBTire->ListCount(), 1);
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
    retype(page->TFTirePSI, QStringLiteral("90"));
    page->BtntireSave->click();
    settle();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires")).toString(), QStringLiteral("90"));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
}

// An add rolled back at its commit counts no tire: with none stored, a tire
// typed after Cancel is added, not refused as an update of a tire never
// stored.
TEST_F(TiresPageTest, AnAddRolledBackAtItsCommitCountsNoTire)
{
    addVehicles(*this);
    auto page = open();
    page->BtntireSave->click();   // New
    retype(page->TFTirePSI, QStringLiteral("77"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        dialogs.expect(QStringLiteral("interrupted"));
        page->BtntireSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    page->BtnTireDel->click();   // Cancel
    settle();
    EXPECT_EQ(tires(), 0);
    retype(page->TFTirePSI, QStringLiteral("78"));
    page->BtntireSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires")).toString(), QStringLiteral("78"));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
}

TEST_F(TiresPageTest, NewEmptiesTheTireButLeavesTheWarningAsItWasAndCancelShowsTheTireAgain)
{
    const struct {
        const char* dot;
        bool due;   // the shown tire's warning, kept through New
    } cases[] = {{"2319", true}, {"0125", false}};
    addVehicles(*this);
    for (const auto& c : cases)
        storeTire(QStringLiteral("Bounder"), QString::fromLatin1(c.dot), QString::fromLatin1(c.dot));
    auto page = open();
    for (int row = 0; row < 2; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.dot);
        page->LBTire->SetListIndex(row);
        settle();
        ASSERT_EQ(page->TFTiredot->text(), QString::fromLatin1(c.dot));
        ASSERT_EQ(page->BBTireWarn->isHidden(), !c.due);
        page->BtntireSave->click();   // New
        for (const QLineEdit* f : {page->TFTireWDiam, page->TFTireSize, page->TFTireBrand, page->TFTireMPSI,
                                   page->TFTirePSI, page->TFTiredot, page->TFTireNage})
            EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
        EXPECT_TRUE(page->LaTireDateofManf->text().isEmpty());
        EXPECT_EQ(page->PUTirepos->ListIndex(), 0);
        EXPECT_EQ(page->CBTireManf->ListIndex(), 0);
        EXPECT_EQ(page->BBTireWarn->isHidden(), !c.due);
        EXPECT_EQ(page->LBTire->ListIndex(), row);
        EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
        page->BtnTireDel->click();   // Cancel
        EXPECT_EQ(page->TFTiredot->text(), QString::fromLatin1(c.dot));
        EXPECT_EQ(page->BBTireWarn->isHidden(), !c.due);
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    }
}

TEST_F(TiresPageTest, DeletingTheLastTireOfAllEmptiesTheForm)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTireDel->click();
    EXPECT_EQ(page->LBTire->ListCount(), 0);
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("0"));
    EXPECT_EQ(page->TFTirePSI->text(), QString());
    // The warning sign stays as the deleted tire's load left it.
    EXPECT_FALSE(page->BBTireWarn->isHidden());
    // Emptying the deleted tire's values is an edit.
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
}

// New empties the form; each field it empties is edited, as if typed.
TEST_F(TiresPageTest, NewOnATireOnShowIsAnEditAndOnAnEmptyFormIsNot)
{
    addVehicles(*this);
    const struct {
        const char* name;
        bool tireStored;
        const char* saveAfter;
    } cases[] = {
        {"a tire on show", true, "Save"},
        {"an empty form", false, "New"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tires"));
        if (c.tireStored)
            storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
        auto page = open();
        page->BtntireSave->click();   // New
        EXPECT_TRUE(page->Editor().NewFlag());
        EXPECT_EQ(page->TFTirePSI->text(), QString());
        EXPECT_EQ(page->BtntireSave->text(), QString::fromLatin1(c.saveAfter));
        EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
    }
}

TEST_F(TiresPageTest, AVehicleDeletedWithItsTiresLeavesTheListAsStored)
{
    addVehicles(*this);
    for (const char* psi : {"1", "2", "3"})
        storeTire(QStringLiteral("Bounder"), QString::fromLatin1(psi));
    storeTire(QStringLiteral("Jeep \"Big\" Straße"), QStringLiteral("35"));
    auto page = open();
    chooseVehicle(*page, QStringLiteral("All"));
    ASSERT_EQ(page->LBTire->ListCount(), 4);
    dialogs.expect(QStringLiteral("There are 3 Tires records that use this Vehicle Record."));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] {
                                             Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vehicle WHERE id = 1"));
                                             return true;
                                         }));
    dialogs.verifyAllShown();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(shown(*page), QStringList{"Jeep \"Big\" Straße/35/<===Notice!"});
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("35"));
}

// A failed read keeps the form as it was, edits and buttons included; a
// vehicle delete names each tire it could not delete and deletes nothing.
TEST_F(TiresPageTest, AFailedLoadOrARefusedVehicleDeleteSaysWhereAndLosesNothing)
{
    addVehicles(*this);
    for (const char* psi : {"1", "2", "3"})
        storeTire(QStringLiteral("Bounder"), QString::fromLatin1(psi));
    auto page = open();
    retype(page->TFTirePSI, QStringLiteral("9"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), Button::Alternate);
        dialogs.expect(QStringLiteral("interrupted\nTireContainerControl.TirePop"));
        page->LBTire->SetListIndex(2);
        settle();
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("9"));
    EXPECT_EQ(page->FTtiresID->text(), page->LBTire->Cell(0, 7));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(page->LBTire->ListIndex(), 0);
    page->BtnTireDel->click();   // Cancel: the tire on show, as stored
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);

    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON tires BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("There are 3 Tires records that use this Vehicle Record."));
    for (int i = 0; i < 3; ++i)
        dialogs.expect(QStringLiteral("Error deleting tires record: kept\nTireContainerControl.TiresdeleteVehicle"));
    bool ownDeleted = false;
    EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                        QStringLiteral("Vehicle"), [&ownDeleted] { return ownDeleted = true; }));
    dialogs.verifyAllShown();
    EXPECT_FALSE(ownDeleted);
    EXPECT_EQ(tires(), 3);
    EXPECT_EQ(page->LBTire->ListCount(), 3);
}

// After a tire that cannot be read, Save stores the tire on show under its
// own id: the chosen row's tire keeps its values and each tire is listed once.
TEST_F(TiresPageTest, ASaveAfterAFailedLoadStoresTheTireOnShow)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("1"), QStringLiteral("2319"));
    storeTire(QStringLiteral("Bounder"), QStringLiteral("3"), QStringLiteral("0521"));
    auto page = open();
    retype(page->TFTirePSI, QStringLiteral("9"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
        dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), Button::Alternate);
        dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
        page->LBTire->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    page->BtntireSave->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi || '/' || dot_week_of_manf || dot_year_of_manf) "
                                    "FROM (SELECT * FROM tires ORDER BY id)"))
                  .toString(),
              QStringLiteral("9/2319,3/0521"));
    EXPECT_EQ(page->LBTire->Cell(0, 2) + "," + page->LBTire->Cell(1, 2), QStringLiteral("9,3"));
    EXPECT_NE(page->LBTire->Cell(0, 7), page->LBTire->Cell(1, 7));
    EXPECT_EQ(page->LBTire->ListIndex(), 0);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("9"));
}

// A tire added whose list row and then whose record cannot be read stays
// the open one with its own row chosen: Delete takes it, not the tire shown
// before New.
TEST_F(TiresPageTest, ATireAddedWhoseRowAndRecordCannotBeReadIsTheOneDeletedNext)
{
    auto page = openWithTwoTires();
    ASSERT_EQ(page->LBTire->ListIndex(), 0);
    page->BtntireSave->click();   // New
    retype(page->TFTirePSI, QStringLiteral("7"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(),
                                              "SELECT id, vehicle, position, psi, dot_week_of_manf, dot_year_of_manf, "
                                              "notify FROM tires WHERE");
        fault.thenFail("SELECT id, vehicle, position, manf");
        dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
        page->BtntireSave->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 2);
    }
    ASSERT_EQ(tires(), 3);
    EXPECT_EQ(page->LBTire->ListIndex(), 2);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("7"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTireDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi) FROM (SELECT psi FROM tires ORDER BY id)")).toString(),
              QStringLiteral("1,3"));
}

// After a tire that cannot be read, the row of the tire on show is chosen
// again: Delete takes that tire, never the unread one.
TEST_F(TiresPageTest, ADeleteAfterAFailedLoadTakesTheTireOnShow)
{
    auto page = openWithTwoTires();
    ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
        dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
        page->LBTire->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->LBTire->ListIndex(), 0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTireDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi) FROM tires")).toString(), QStringLiteral("3"));
}

// A delete whose read of the tire then chosen fails shows no tire: the
// deleted one is gone from the file, so it is neither on show nor saved
// again, Delete then asks for a row, and a tire typed there is added.
TEST_F(TiresPageTest, ADeleteWhoseNextTireCannotBeReadShowsNoTire)
{
    auto page = openWithTwoTires();
    ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
        page->BtnTireDel->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi) FROM tires")).toString(), QStringLiteral("3"));
    EXPECT_EQ(page->LBTire->ListCount(), 1);
    EXPECT_EQ(page->LBTire->ListIndex(), -1);
    EXPECT_TRUE(page->TFTirePSI->text().isEmpty());
    EXPECT_TRUE(page->FTtiresID->text().isEmpty());
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->BtnTireDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(tires(), 1);
    // A tire typed into the emptied form is added, without pressing New.
    retype(page->TFTirePSI, QStringLiteral("5"));
    page->BtntireSave->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi) FROM (SELECT psi FROM tires ORDER BY id)")).toString(),
              QStringLiteral("3,5"));
    EXPECT_EQ(page->LBTire->ListCount(), 2);
    EXPECT_FALSE(page->FTtiresID->text().isEmpty());
}

// A new tire begun and left blank stays new when the list, filled again for
// another vehicle, cannot read the tire it chooses: Cancel still ends the
// entry and a save adds it, the listed tires untouched. Delete read "Delete"
// beside the blank entry and took the chosen tire, which was not on show.
TEST_F(TiresPageTest, ANewTireBegunStaysNewWhenTheFilterChosenCannotReadItsFirstTire)
{
    addVehicles(*this);
    const QString jeep = QStringLiteral("Jeep \"Big\" Straße");
    storeTire(jeep, QStringLiteral("35"));
    storeTire(jeep, QStringLiteral("36"));
    const auto psis = [this] {
        return scalar(QStringLiteral("SELECT group_concat(psi) FROM (SELECT psi FROM tires ORDER BY id)")).toString();
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed and saved" : "cancelled");
        auto page = open();   // the Bounder's: none listed
        page->BtntireSave->click();   // New
        ASSERT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
            dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
            chooseVehicle(*page, jeep);
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(page->LBTire->ListCount(), 2);
        EXPECT_TRUE(page->Editor().NewFlag());
        EXPECT_TRUE(page->TFTirePSI->text().isEmpty());
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
        EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
        if (typed) {
            retype(page->TFTirePSI, QStringLiteral("40"));
            page->BtntireSave->click();
            settle();
            EXPECT_EQ(psis(), QStringLiteral("35,36,40"));
            EXPECT_EQ(page->LBTire->ListCount(), 3);
        } else {
            page->BtnTireDel->click();   // Cancel: no question, nothing deleted
            settle();
            EXPECT_FALSE(page->Editor().NewFlag());
            EXPECT_EQ(psis(), QStringLiteral("35,36"));
        }
        dialogs.verifyAllShown();
        chooseVehicle(*page, QStringLiteral("Bounder"));
        exec(QStringLiteral("DELETE FROM tires WHERE psi = '40'"));
    }
}

// A vehicle deleted with the tire on show takes it off the form, as the
// page's own delete does: what is typed there next is a new tire, where as
// an update of the tire gone its save was refused.
TEST_F(TiresPageTest, AVehicleDeletedWithTheTireOnShowLeavesNoTireOnShow)
{
    const QString jeep = QStringLiteral("Jeep \"Big\" Straße");
    const struct {
        const char* name;
        bool all;             // the list shows every vehicle's tires
        bool nextReadFails;   // the refill's read of the next tire
        const char* refusal;  // the save's message; none: the tire is added
        const char* stored;
    } cases[] = {
        {"the next vehicle chosen has no tires", false, false, nullptr, "Lance:2,Jeep \"Big\" Straße:7"},
        {"every tire listed, the next one unreadable", true, true,
         "Select a vehicle from the menu to add a new tire record.", "Lance:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM tires"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        addVehicles(*this);
        testing_support::storeVehicles({QStringLiteral("Lance")});
        storeTire(QStringLiteral("Bounder"), QStringLiteral("1"));
        storeTire(QStringLiteral("Lance"), QStringLiteral("2"));
        auto page = open();
        if (c.all)
            chooseVehicle(*page, QStringLiteral("All"));
        ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
        dialogs.expect(QStringLiteral("There is 1 Tires record that use this Vehicle Record."));
        {
            std::optional<testing_support::StatementFault> fault;
            if (c.nextReadFails) {
                fault.emplace(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
                dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
            }
            EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                                 QStringLiteral("Vehicle"), [] {
                                                     Data::MainDB->sqlExecute(
                                                         QStringLiteral("DELETE FROM t_vehicle WHERE id = 1"));
                                                     return true;
                                                 }));
            settle();
            dialogs.verifyAllShown();
        }
        if (!c.all)
            chooseVehicle(*page, jeep);
        settle();
        EXPECT_TRUE(page->TFTirePSI->text().isEmpty());
        EXPECT_TRUE(page->FTtiresID->text().isEmpty());
        EXPECT_EQ(page->LBTire->ListIndex(), -1);
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
        retype(page->TFTirePSI, QStringLiteral("7"));
        if (c.refusal)
            dialogs.expect(QString::fromUtf8(c.refusal));
        page->BtntireSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || psi) FROM (SELECT * FROM tires ORDER BY id)"))
                      .toString(),
                  QString::fromUtf8(c.stored));
    }
}

// A list fill that cannot read the tires leaves the list empty and the
// form, its tire and the count label as they were; that tire saved again is
// updated, never added a second time.
TEST_F(TiresPageTest, AFailedListFillKeepsTheFormAndItsTire)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("100"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle");
        dialogs.expect(QStringLiteral("Could not fill Tires list: interrupted\nTireContainerControl.TirePopListBox"));
        chooseVehicle(*page, QStringLiteral("All"));
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(page->LBTire->ListCount(), 0);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("100"));
    EXPECT_EQ(page->fldtirerec->text(), QStringLiteral("1"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kDelete);
    retype(page->TFTirePSI, QStringLiteral("101"));
    page->BtntireSave->click();
    EXPECT_EQ(tires(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires")).toString(), QStringLiteral("101"));
}

// A save that fails at any of its statements names the add or the update as a
// database error, and the typed tire stays to be saved again.
TEST_F(TiresPageTest, ASaveFailingAtAnyStatementNamesTheAddOrTheUpdate)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    const struct {
        bool adding;
        const char* statement;
    } cases[] = {
        {false, "UPDATE tires"}, {false, "SELECT changes()"}, {false, "COMMIT"},
        {true, "INSERT INTO \"tires\""}, {true, "COMMIT"},
    };
    for (const auto& [adding, statement] : cases) {
        SCOPED_TRACE(std::string(adding ? "add, " : "update, ") + statement);
        auto page = open();
        if (adding) {
            page->BtntireSave->click();   // New
            chooseVehicle(*page, QStringLiteral("Bounder"));
        }
        retype(page->TFTirePSI, QStringLiteral("101"));
        const QString id = page->FTtiresID->text();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), statement);
            dialogs.expect(QStringLiteral("Database Error: "));
            page->BtntireSave->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().back().text.contains(adding ? QStringLiteral("\nTireContainerControl.TireAdd\n")
                                                                : QStringLiteral("\nTireContainerControl.TireUpdate\n")));
        EXPECT_EQ(tires(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires")).toString(), QStringLiteral("100"));
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("101"));
        // Not shown under the id the rolled-back add was given.
        EXPECT_EQ(page->FTtiresID->text(), id);
    }
}

// Even rows are shaded down to the bottom of the list, the empty rows below
// the last tire included.
TEST_F(TiresPageTest, EvenRowsAreShadedBelowTheLastTireToo)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    page->resize(1150, 680);
    settle();
    const int h = page->LBTire->verticalHeader()->defaultSectionSize();
    const QImage shot = page->LBTire->viewport()->grab().toImage();
    ASSERT_GT(shot.height(), 4 * h);
    EXPECT_EQ(QColor(shot.pixel(5, 2 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(QColor(shot.pixel(5, 4 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_NE(QColor(shot.pixel(5, 3 * h + h / 2)), QColor(0xF3, 0xF6, 0xFA));
}

TEST_F(TiresPageTest, OddStoredValuesShowAsStored)
{
    addVehicles(*this);
    exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, psi, dot_week_of_manf, dot_year_of_manf, notify)"
                        " VALUES ('Bounder', 'Roof rack', 'Hand Made Tires', '60', '7', '7', 'x'),"
                        " ('Bounder', '', '', '61', '', '', '')"));
    GlobalModule::VendorList = {QStringLiteral("Goodyear")};
    auto page = open();
    // A maker typed by hand stays as it was stored; a lost position shows none.
    EXPECT_EQ(page->CBTireManf->Text(), QStringLiteral("Hand Made Tires"));
    EXPECT_EQ(page->PUTirepos->ListIndex(), -1);
    // Year "7" makes no date, in the list and in the form alike.
    EXPECT_EQ(page->LBTire->Cell(0, 3), QString());
    EXPECT_EQ(page->LaTireDateofManf->text(), QString());
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    page->LBTire->SetListIndex(1);
    EXPECT_EQ(page->CBTireManf->Text(), QString());
    EXPECT_EQ(page->CBTireManf->ListIndex(), 0);
    EXPECT_EQ(page->PUTirepos->ListIndex(), 0);
    // An empty DOT reads as the year 20: made 1 January 2020.
    EXPECT_EQ(page->LBTire->Cell(1, 3), QStringLiteral("1/1/2020"));
    // The maker list is the vendors', refilled as the box is pressed.
    GlobalModule::VendorList << QStringLiteral("Michelin");
    page->CBTireManf->onMouseDown(1, 1);
    EXPECT_EQ(page->CBTireManf->ListCount(), 3);
    EXPECT_EQ(page->CBTireManf->RowText(2), QStringLiteral("Michelin"));
}

// A position the pop-up no longer offers shows no choice and is kept by a
// save of another field; one the user then chooses is stored.
TEST_F(TiresPageTest, AStoredPositionTheListNoLongerOffersIsKept)
{
    addVehicles(*this);
    exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, psi, dot_week_of_manf, dot_year_of_manf, notify)"
                        " VALUES ('Bounder', 'Roof rack', '', '60', '23', '19', '6')"));
    auto page = open();
    ASSERT_EQ(page->PUTirepos->ListIndex(), -1);
    ASSERT_GT(page->PUTirepos->ListCount(), 0);
    const QString first = page->PUTirepos->RowText(0);
    const QString stored = QStringLiteral("SELECT position FROM tires");
    retype(page->TFTireBrand, QStringLiteral("Endurance"));
    page->BtntireSave->click();
    settle();
    EXPECT_EQ(scalar(stored).toString(), QStringLiteral("Roof rack"));
    EXPECT_EQ(page->PUTirepos->ListIndex(), -1);
    page->PUTirepos->SetListIndex(0);
    page->BtntireSave->click();
    settle();
    EXPECT_EQ(scalar(stored).toString(), first);
}

// Makers named alike but for letter case are two vendors: a tire shows its
// own, and a save of another field keeps it.
TEST_F(TiresPageTest, ATireKeepsItsOwnMakerBesideOneNamedInAnotherCase)
{
    addVehicles(*this);
    exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, psi, dot_week_of_manf, dot_year_of_manf, notify)"
                        " VALUES ('Bounder', 'Spare', 'GOODYEAR', '60', '23', '19', '6'),"
                        " ('Bounder', 'Spare', 'Goodyear', '61', '23', '19', '6')"));
    GlobalModule::VendorList = {QStringLiteral("GOODYEAR"), QStringLiteral("Goodyear")};
    auto page = open();
    ASSERT_EQ(page->LBTire->ListCount(), 2);
    for (const char* maker : {"GOODYEAR", "Goodyear"}) {
        SCOPED_TRACE(maker);
        const QString psi = QLatin1String(maker) == QLatin1String("GOODYEAR") ? QStringLiteral("60") : QStringLiteral("61");
        for (int r = 0; r < page->LBTire->ListCount(); ++r)
            if (page->LBTire->Cell(r, 2) == psi)
                page->LBTire->SetListIndex(r);
        settle();
        EXPECT_EQ(page->CBTireManf->Text(), QLatin1String(maker));
        retype(page->TFTireBrand, QStringLiteral("Endurance"));
        page->BtntireSave->click();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT manf FROM tires WHERE psi = '%1'").arg(psi)).toString(),
                  QLatin1String(maker));
    }
}

// A maker the user leaves alone is saved as stored, also when the maker box
// lists it only in another letter case or not at all.
TEST_F(TiresPageTest, AMakerLeftAloneIsSavedAsStored)
{
    addVehicles(*this);
    GlobalModule::VendorList = {QStringLiteral("Goodyear"), QStringLiteral("Michelin")};
    const struct {
        const char* stored;
        int row;   // the maker box's row chosen at the showing
    } cases[] = {{"GOODYEAR", 1}, {"Michelin", 2}, {"Tire Barn", -1}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM tires"));
        exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, psi, dot_week_of_manf, dot_year_of_manf, notify)"
                            " VALUES ('Bounder', 'Spare', '%1', '60', '23', '19', '6')")
                 .arg(QLatin1String(c.stored)));
        auto page = open();
        EXPECT_EQ(page->CBTireManf->ListIndex(), c.row);
        EXPECT_EQ(page->CBTireManf->Text(), QLatin1String(c.stored));
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
        retype(page->TFTireBrand, QStringLiteral("Endurance"));
        page->BtntireSave->click();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT manf FROM tires")).toString(), QLatin1String(c.stored));
    }
}

// Passing through the maker box (Tab in and out, or a press that lists the
// vendors again) leaves a stored maker as it is, also one the box lists only
// in another letter case: the tire is no edit and is saved with its own
// maker. A maker typed in another case takes the listed spelling.
TEST_F(TiresPageTest, PassingThroughTheMakerBoxChangesNoMaker)
{
    addVehicles(*this);
    GlobalModule::VendorList = {QStringLiteral("Goodyear"), QStringLiteral("Michelin")};
    exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, psi, dot_week_of_manf, dot_year_of_manf, notify)"
                        " VALUES ('Bounder', 'Spare', 'GOODYEAR', '60', '23', '19', '6'),"
                        " ('Bounder', 'Spare', 'Michelin', '61', '23', '19', '6'),"
                        " ('Bounder', 'Spare', 'Tire Barn', '62', '23', '19', '6')"));
    auto page = open();
    page->show();
    QApplication::setActiveWindow(page.get());
    settle();
    ASSERT_EQ(page->LBTire->ListCount(), 3);
    platform::ComboBox* box = page->CBTireManf;
    const auto leave = [&] {
        box->lineEdit()->setFocus();
        settle();
        page->TFTireBrand->setFocus();
        settle();
    };
    const struct {
        const char* way;
        std::function<void()> pass;
    } ways[] = {
        {"Tab", leave},
        {"press", [&] {
             testing_support::mouse(box, QEvent::MouseButtonPress, box->rect().center());
             box->hidePopup();
             testing_support::mouse(box, QEvent::MouseButtonRelease, box->rect().center());
             leave();
         }},
    };
    for (const auto& w : ways) {
        for (int row = 0; row < 3; ++row) {
            const QString maker = page->LBTire->Cell(row, 2) == QLatin1String("60") ? QStringLiteral("GOODYEAR")
                                  : page->LBTire->Cell(row, 2) == QLatin1String("61") ? QStringLiteral("Michelin")
                                                                                      : QStringLiteral("Tire Barn");
            SCOPED_TRACE(std::string(w.way) + " " + maker.toStdString());
            page->LBTire->SetListIndex(row);
            settle();
            ASSERT_EQ(box->Text(), maker);
            w.pass();
            EXPECT_EQ(box->Text(), maker);
            EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
            retype(page->TFTireBrand, QStringLiteral("Endurance"));
            page->BtntireSave->click();
            settle();
            EXPECT_EQ(scalar(QStringLiteral("SELECT manf FROM tires WHERE psi = '%1'").arg(page->TFTirePSI->text()))
                          .toString(),
                      maker);
        }
    }
    page->LBTire->SetListIndex(2);
    settle();
    box->lineEdit()->setFocus();
    settle();
    // A maker typed in another case than its row is kept as typed.
    retype(box, QStringLiteral("goodyear"));
    page->TFTireBrand->setFocus();
    settle();
    EXPECT_EQ(box->Text(), QStringLiteral("goodyear"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
}

// Return in the maker box presses the page's default button: New while the
// tire is untouched, Save once it holds edits. A maker the user typed
// nothing into goes on as stored, in its own letter case, and Return alone
// edits nothing; one typed takes the listed spelling.
TEST_F(TiresPageTest, ReturnInTheMakerBoxKeepsAMakerTheUserLeftAlone)
{
    addVehicles(*this);
    GlobalModule::VendorList = {QStringLiteral("Goodyear"), QStringLiteral("Michelin")};
    const struct {
        const char* stored;
        const char* typed;   // into the maker box; nullptr: nothing
        bool brandEdited;
        const char* saved;   // the maker stored after Return
        qint64 tires;        // Return at rest starts a new tire, saving none
    } cases[] = {
        {"GOODYEAR", nullptr, true, "GOODYEAR", 1},   {"Michelin", nullptr, true, "Michelin", 1},
        {"Tire Barn", nullptr, true, "Tire Barn", 1}, {"GOODYEAR", nullptr, false, "GOODYEAR", 1},
        {"Michelin", nullptr, false, "Michelin", 1},  {"Michelin", "goodyear", false, "Goodyear", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.typed ? " typed" : "") + (c.brandEdited ? " brand" : ""));
        exec(QStringLiteral("DELETE FROM tires"));
        exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, brand, psi, dot_week_of_manf, dot_year_of_manf,"
                            " notify) VALUES ('Bounder', 'Spare', '%1', 'Old', '60', '23', '19', '6')")
                 .arg(QLatin1String(c.stored)));
        auto page = open();
        page->show();
        QApplication::setActiveWindow(page.get());
        settle();
        platform::ComboBox* box = page->CBTireManf;
        ASSERT_EQ(box->Text(), QLatin1String(c.stored));
        if (c.brandEdited)
            retype(page->TFTireBrand, QStringLiteral("Endurance"));
        box->setFocus();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (c.typed) {
            box->lineEdit()->selectAll();
            testing_support::type(box, QLatin1String(c.typed));
        }
        const bool held = c.brandEdited || c.typed;
        ASSERT_EQ(page->BtntireSave->text(), held ? RecordEditor::kSave : RecordEditor::kNew);
        testing_support::key(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(tires(), c.tires);
        EXPECT_EQ(scalar(QStringLiteral("SELECT manf FROM tires")).toString(), QLatin1String(c.saved));
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand FROM tires")).toString(),
                  c.brandEdited ? QStringLiteral("Endurance") : QStringLiteral("Old"));
        if (!held) {   // New: the form empties for a tire to come
            EXPECT_EQ(box->Text(), QString());
        }
    }
}

// Every key in a figure field is an edit but Return: it presses New while
// the tire is untouched, writing nothing, and Save once it holds edits.
TEST_F(TiresPageTest, ReturnInAFigureFieldPressesNewOrSave)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("60"));
    exec(QStringLiteral("CREATE TABLE written (n)"));
    exec(QStringLiteral("CREATE TRIGGER written AFTER UPDATE ON tires BEGIN INSERT INTO written VALUES (1); END"));
    auto page = open();
    page->show();
    QApplication::setActiveWindow(page.get());
    settle();
    for (QLineEdit* field : {page->TFTireNage, page->TFTirePSI, page->TFTireSize, page->TFTiredot, page->TFTireWDiam,
                             page->TFTireMPSI}) {
        SCOPED_TRACE(field->objectName().toStdString());
        page->LBTire->SetListIndex(-1);
        page->LBTire->SetListIndex(0);
        settle();
        ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("60"));
        field->setFocus();
        testing_support::key(field, Qt::Key_Return, QStringLiteral("\r"));
        settle();
        EXPECT_EQ(count(QStringLiteral("written")), 0);
        EXPECT_EQ(page->TFTirePSI->text(), QString());   // a new tire
        page->BtnTireDel->click();   // Cancel it
        settle();
    }
    page->LBTire->SetListIndex(0);
    settle();
    retype(page->TFTireBrand, QStringLiteral("Endurance"));
    page->TFTirePSI->setFocus();
    testing_support::key(page->TFTirePSI, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT brand FROM tires")).toString(), QStringLiteral("Endurance"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
}

// Figures the user leaves alone are saved as stored: none, no number, empty
// and more decimals than a tire needs alike.
TEST_F(TiresPageTest, FiguresLeftAloneAreSavedAsStored)
{
    addVehicles(*this);
    const QString columns[] = {QStringLiteral("max_psi"), QStringLiteral("psi"), QStringLiteral("wheel_diameter"),
                               QStringLiteral("size"), QStringLiteral("dot_week_of_manf"),
                               QStringLiteral("dot_year_of_manf"), QStringLiteral("notify")};
    const struct {
        const char* stored;   // as SQL
        const char* quoted;   // quote() of the column after the save
    } cases[] = {{"NULL", "NULL"}, {"'TBD'", "'TBD'"}, {"''", "''"}, {"12.345", "'12.345'"}, {"' 35 '", "' 35 '"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM tires"));
        QStringList values;
        for (int i = 0; i < int(std::size(columns)); ++i)
            values << QLatin1String(c.stored);
        const QString names = QStringList(std::begin(columns), std::end(columns)).join(QStringLiteral(", "));
        exec(QStringLiteral("INSERT INTO tires (vehicle, position, manf, brand, %1) VALUES ('Bounder', 'Spare', '', 'Old', %2)")
                 .arg(names, values.join(QStringLiteral(", "))));
        auto page = open();
        retype(page->TFTireBrand, QStringLiteral("Endurance"));
        page->BtntireSave->click();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT brand FROM tires")).toString(), QStringLiteral("Endurance"));
        for (const QString& column : columns)
            EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM tires").arg(column)).toString(),
                      QLatin1String(c.quoted))
                << column.toStdString();
    }
}

TEST_F(TiresPageTest, TheHelpButtonOpensTheSidewallPageAndTooltipsFollowThePreference)
{
    addVehicles(*this);
    auto page = open();
    page->bbtireDOTinfo->click();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened.at(0).startsWith(QStringLiteral("https://")));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->PUTirepos->toolTip(),
              QStringLiteral("\nPosition tire is mounted.\n\nMenu option may be modified, see Options/Preference."));
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    for (QWidget* w : std::initializer_list<QWidget*>{page->LBTire, page->PUTirepos, page->TFTirePSI, page->BtntireSave})
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(page->VehiclePopup()->toolTip(), QStringLiteral("Select a vehicle to add or edit information."));
}

// A key in one of the six figure fields is an edit even when the text stays
// as it was; the brand is marked by its text alone.
TEST_F(TiresPageTest, AKeyInAFigureFieldMarksTheTireEdited)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    struct Field {
        QLineEdit* field;
        bool marks;
    };
    for (const Field& f : {Field{page->TFTireNage, true}, Field{page->TFTirePSI, true}, Field{page->TFTireSize, true},
                           Field{page->TFTiredot, true}, Field{page->TFTireWDiam, true}, Field{page->TFTireMPSI, true},
                           Field{page->TFTireBrand, false}}) {
        SCOPED_TRACE(f.field->objectName().toStdString());
        const QString before = f.field->text();
        testing_support::key(f.field, Qt::Key_Right);
        EXPECT_EQ(f.field->text(), before);
        EXPECT_EQ(page->BtntireSave->text(), f.marks ? RecordEditor::kSave : RecordEditor::kNew);
        if (f.marks)
            page->BtnTireDel->click();   // Cancel
    }
}

TEST_F(TiresPageTest, TheRecordMenuFollowsTheCaptions)
{
    addVehicles(*this);
    storeTire(QStringLiteral("Bounder"), QStringLiteral("100"));
    auto page = open();
    QStringList enabled;
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_EQ(enabled, (QStringList{"RecordNew", "RecordDelete"}));
    retype(page->TFTirePSI, QStringLiteral("99"));
    enabled.clear();
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_EQ(enabled, (QStringList{"RecordSave", "RecordCancel"}));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Save));
    EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires")).toString(), QStringLiteral("99"));
}

// Choosing the row of a tire deleted behind the page changes no field, and
// the tire on show stays the one a save writes, in its own row: before, the
// gone tire's id was taken and the save wrote the tire on show over the tire
// that took that id since.
TEST_F(TiresPageTest, ATireSavedWhileAGoneTiresRowIsChosenWritesTheTireOnShow)
{
    auto page = openWithTwoTires();
    ASSERT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
    const QString onShow = page->FTtiresID->text();
    const QString gone = page->LBTire->Cell(1, 7);
    exec(QStringLiteral("DELETE FROM tires WHERE id = ") + gone);
    page->LBTire->SetListIndex(1);
    settle();
    EXPECT_EQ(page->FTtiresID->text(), onShow);
    EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("1"));
    EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
    // Another tire takes the gone one's id.
    exec(QStringLiteral("INSERT INTO tires (vehicle, position, psi) VALUES ('Jeep', 'Spare', '9')"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT vehicle FROM tires WHERE id = ") + gone).toString(), QStringLiteral("Jeep"));
    retype(page->TFTirePSI, QStringLiteral("7"));
    page->BtntireSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || psi, ' ') FROM (SELECT * FROM tires ORDER BY id)"))
                  .toString(),
              QStringLiteral("Bounder:7 Jeep:9"));
    // The tire's own row shows what was saved; the gone row keeps its cells.
    ASSERT_EQ(page->LBTire->ListCount(), 2);
    EXPECT_EQ(page->LBTire->Cell(0, 7) + ":" + page->LBTire->Cell(0, 2), onShow + QStringLiteral(":7"));
    EXPECT_EQ(page->LBTire->Cell(1, 7) + ":" + page->LBTire->Cell(1, 2), gone + QStringLiteral(":3"));
}

} // namespace

// Cancel whose read of the chosen tire fails keeps the cancelled edits open
// as edits: a tire being entered stays new, so Save adds it rather than
// being refused as an update of a tire never stored.
TEST_F(TiresPageTest, ACancelWhoseReadFailsKeepsTheCancelledEditsOpen)
{
    for (const bool newTire : {true, false}) {
        SCOPED_TRACE(newTire ? "a new tire" : "the first tire edited");
        exec("DELETE FROM tires");
        auto page = openWithTwoTires();
        if (newTire)
            page->BtntireSave->click();   // New
        retype(page->TFTirePSI, QStringLiteral("7"));
        dialogs.expect(QStringLiteral("TireContainerControl.TirePop"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, position, manf");
            page->BtnTireDel->click();   // Cancel
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("7"));
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->BtnTireDel->text(), RecordEditor::kCancel);
        EXPECT_EQ(page->Editor().NewFlag(), newTire);
        page->BtntireSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(psi, ' ') FROM (SELECT psi FROM tires ORDER BY id)")).toString(),
                  newTire ? QStringLiteral("1 3 7") : QStringLiteral("7 3"));
        EXPECT_EQ(page->LBTire->ListCount(), newTire ? 3 : 2);
    }
}

namespace {

// A vehicle deleted while a tire is being edited leaves its tires listed
// (under All) until the edits end. The tire on show once the question about
// them is answered stays on show when the list follows; it is not replaced
// by the first row.
TEST_F(TiresPageTest, ATireChosenWhileTheListWaitsToFollowAVehiclesDeleteStaysOnShow)
{
    const struct {
        const char* what;
        Button answer;
        const char* storedPSI;
    } cases[] = {
        {"edits saved", Button::Action, "22"},
        {"edits dropped", Button::Alternate, "2"},
    };
    addVehicles(*this);
    const QString jeep = QStringLiteral("Jeep \"Big\" Straße");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM tires");
        for (const char* psi : {"1", "2", "3"})
            storeTire(QStringLiteral("Bounder"), QLatin1String(psi));
        storeTire(jeep, QStringLiteral("9"));
        auto page = open();
        chooseVehicle(*page, QStringLiteral("All"));
        const auto rowOfPSI = [&](const char* psi) {
            for (int r = 0; r < page->LBTire->ListCount(); ++r)
                if (page->LBTire->Cell(r, 2) == QLatin1String(psi))
                    return r;
            return -1;
        };
        ASSERT_EQ(page->LBTire->ListCount(), 4);
        page->LBTire->SetListIndex(rowOfPSI("2"));
        settle();
        retype(page->TFTirePSI, QStringLiteral("22"));
        page->hide();
        dialogs.expect(QStringLiteral("There is 1 Tires record that use this Vehicle Record."));
        GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), jeep, QStringLiteral("Vehicle"), [] { return true; });
        ASSERT_EQ(tires(), 3);
        settle();
        page->show();
        settle();
        ASSERT_EQ(page->LBTire->ListCount(), 4);
        dialogs.expect(QStringLiteral("Do you want to save changes to Tire Record?"), c.answer);
        page->LBTire->SetListIndex(rowOfPSI("3"));
        settle();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->LBTire->ListCount(), 3);
        EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("3"));
        ASSERT_GE(page->LBTire->ListIndex(), 0);
        EXPECT_EQ(page->LBTire->Cell(page->LBTire->ListIndex(), 2), QStringLiteral("3"));
        EXPECT_EQ(page->BtntireSave->text(), RecordEditor::kNew);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tires WHERE psi = '%1'").arg(QLatin1String(c.storedPSI)))
                      .toInt64(),
                  1);
    }
}

} // namespace
