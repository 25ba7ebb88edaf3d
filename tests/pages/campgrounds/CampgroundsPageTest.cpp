#include "CampgroundPageSupport.h"
#include "ListStripe.h"
#include "PageLayout.h"
#include "StatementFault.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "pages/campgrounds/SeasonFeeGrid.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "pages/campgrounds/ccCGElect.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/ccCGHistList.h"
#include "pages/campgrounds/ccCGResv.h"
#include "pages/campgrounds/ccCGRules.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

using platform::Button;
using namespace campgrounds_test;
using testing_support::click;
using testing_support::settle;

const QString kOdd = QStringLiteral("O'Neil \"Lake\" & Sons #2 Señora");

// A tab holding a sub-record of the campground shown: where it stands, the
// record its question names, its stored value and how the user edits it.
struct HeldTab {
    int index;
    const char* question;
    const char* storedSql;
    const char* stored;
    QString (*shown)(CampgroundContainerControl&);
    void (*edit)(CampgroundContainerControl&);
};
const HeldTab heldVisits{8, "History", "SELECT tfSiteLoc FROM CGHist", "A1",
                     [](CampgroundContainerControl& p) { return p.ccCGHist1->tfSiteLoc->text(); },
                     [](CampgroundContainerControl& p) { retype(p.ccCGHist1->tfSiteLoc, QStringLiteral("Edited")); }};
const HeldTab heldReservations{7, "Reservation", "SELECT tfConfirm FROM CGReservations", "C1",
                           [](CampgroundContainerControl& p) { return p.ccCGResv1->tfConfirm->text(); },
                           [](CampgroundContainerControl& p) { retype(p.ccCGResv1->tfConfirm, QStringLiteral("Edited")); }};
const HeldTab heldBusinesses{6, "Business", "SELECT note FROM CGBuz", "Subs",
                         [](CampgroundContainerControl& p) { return p.ccCGBuz1->taSelCom->toPlainText(); },
                         [](CampgroundContainerControl& p) { p.ccCGBuz1->taSelCom->setPlainText(QStringLiteral("Edited")); }};

class CampgroundsPageTest : public PageFixture {
protected:
    // Birch (in the state given) and Aspen stored, Birch shown with an edit
    // held on the tab given and the General tab in front again.
    std::unique_ptr<CampgroundContainerControl> openWithEditHeldOn(const HeldTab& tab, const QString& birchState)
    {
        for (const char* table : {"CampGround", "CGHist", "CGReservations", "CGBuz"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
        addCampground(QStringLiteral("Birch"), birchState, QStringLiteral("Sisters"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate, tfSiteLoc) VALUES ('Birch', '7/4/2020', 'A1')"));
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, tfConfirm) VALUES ('Birch', '8/8/2022', 'C1')"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) "
                            "VALUES ('BirchDeli', 'Birch', 'Deli', 3, 'Food', 'Subs')"));
        auto page = open();
        showCampground(*page, QStringLiteral("Birch"));
        page->CampgroundPanel->setCurrentIndex(tab.index);
        tab.edit(*page);
        page->CampgroundPanel->setCurrentIndex(0);
        return page;
    }

    std::unique_ptr<CampgroundContainerControl> open()
    {
        return openPage<CampgroundContainerControl>(Pages::Campgrounds);
    }

    void addCampground(const QString& name, const QString& state = QStringLiteral("OR"),
                       const QString& city = QStringLiteral("Bend"))
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO CampGround (tfCGName, pumState, tfCGCity, pumPowerLevel, rules_tfMaxStay, pumCGType) "
            "VALUES (?, ?, ?, 'High', '14', 'BLM')"));
        st->bindText(0, name);
        st->bindText(1, state);
        st->bindText(2, city);
        st->execute();
    }

    int rowOf(CampgroundContainerControl& page, const QString& name)
    {
        for (int row = 0; row < page.LBCGName->ListCount(); ++row)
            if (page.LBCGName->Cell(row, 0) == name)
                return row;
        return -1;
    }

    QString stored(const QString& column, const QString& name)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column
                                        + QStringLiteral(" FROM CampGround WHERE tfCGName = ?"));
        st->bindText(0, name);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QStringLiteral("<none>") : rs.column(0).toString();
    }

    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }

    // Ticks a row of a checklist as the user does.
    void tick(ChecklistTab& tab, const QString& item, bool on = true)
    {
        const int row = int(tab.Titles().indexOf(item));
        ASSERT_GE(row, 0) << item.toStdString();
        tab.lbList->SetCellCheck(row, 0, on);
        tab.CellAction(row, 0);
    }

    bool ticked(ChecklistTab& tab, const QString& item)
    {
        const int row = int(tab.Titles().indexOf(item));
        return row >= 0 && tab.lbList->CellCheck(row, 0);
    }
};

TEST_F(CampgroundsPageTest, OpensWithTheFirstCampgroundOfTheStoredFilterLoadedIntoEveryTab)
{
    addCampground(QStringLiteral("Zion River"), QStringLiteral("UT"));
    addCampground(QStringLiteral("pine Lake"));
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"));
    exec(QStringLiteral("INSERT INTO CGSite (cg_item, campground, item, yes, rate) VALUES ('AspenWi-Fi', 'Aspen', 'Wi-Fi', 1, 6)"));
    exec(QStringLiteral("INSERT INTO CGRulesCB (cg_item, campground, item, yes, rate) VALUES ('AspenAir/Fan', 'Aspen', 'Air/Fan', 1, 0)"));
    GlobalModule::PrefCGSelState = QStringLiteral("OR");
    auto page = open();
    ASSERT_EQ(page->LBCGName->ListCount(), 2);
    EXPECT_EQ(page->LBCGName->Cell(0, 0), QStringLiteral("Aspen"));
    EXPECT_EQ(page->LBCGName->Cell(1, 0), QStringLiteral("pine Lake"));
    EXPECT_EQ(page->PU_States->Text(), QStringLiteral("OR"));
    EXPECT_EQ(page->PU_States->RowText(0), QStringLiteral("All"));
    // The filter's caption reads black in 10 pt against the band, right-aligned to its 14 pt pop-up.
    EXPECT_EQ(page->Label1->text(), QStringLiteral("State/Province:"));
    EXPECT_EQ(page->Label1->font().pixelSize(), 10);
    EXPECT_TRUE(page->Label1->alignment() & Qt::AlignRight);
    EXPECT_EQ(page->Label1->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(page->PU_States->font().pixelSize(), 14);
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 2);
    auto* g = page->CampgroundMainContainer;
    EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Aspen"));
    EXPECT_TRUE(g->tfCGName->isReadOnly());
    EXPECT_EQ(g->pumCGType->Text(), QStringLiteral("BLM"));
    EXPECT_EQ(page->ccCGElect1->pumPowerLevel->Text(), QStringLiteral("High"));
    EXPECT_EQ(page->ccCGRules1->tfMaxStay->text(), QStringLiteral("14"));
    ChecklistTab* sites = page->Checklist(QStringLiteral("ccCGSite1"));
    EXPECT_TRUE(ticked(*sites, QStringLiteral("Wi-Fi")));
    EXPECT_TRUE(ticked(*page->Checklist(QStringLiteral("ccCGRules1")), QStringLiteral("Air/Fan")));
    EXPECT_TRUE(page->ccCGBuz1->Editor().Started());
    EXPECT_TRUE(page->ccCGResv1->Editor().Started());
    EXPECT_TRUE(page->ccCGHist1->Editor().Started());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    EXPECT_EQ(testing_support::StripeColour(*page->LBCGName, 0), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(testing_support::StripeColour(*page->LBCGName, 1), QColor(Qt::magenta));
}

// The first showing lists the campgrounds as the program's start-up would
// have: the buttons keep their opening captions and, with none stored, the
// form stays as it opened, so New then empties it as an edit.
TEST_F(CampgroundsPageTest, TheFirstShowingKeepsTheOpeningButtonsAndForm)
{
    const struct {
        bool stored;
        QString name;
    } cases[] = {
        {true, QStringLiteral("Aspen")},
        {false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("DELETE FROM CampGround"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        if (c.stored)
            addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"));
        auto page = open();
        auto* g = page->CampgroundMainContainer;
        EXPECT_EQ(g->tfCGName->text(), c.name);
        EXPECT_EQ(g->tfCGName->isReadOnly(), c.stored);
        EXPECT_EQ(g->pumState->ListIndex(), c.stored ? int(GlobalModule::arspc.indexOf(QStringLiteral("OR"))) : -1);
        // Not emptied for a new campground: no rating cell reads "0".
        EXPECT_EQ(page->Checklist(QStringLiteral("ccCGSite1"))->lbList->Cell(0, 1), QString());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());

        page->SaveButton->click();   // New
        EXPECT_EQ(g->pumState->ListIndex(), 0);
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    }
}

// A file with no state choice stored: the start takes "All" without writing
// or listing anything on the hidden page; its first showing lists them.
TEST_F(CampgroundsPageTest, AHiddenPageTakesTheFirstStateChoiceWithoutListing)
{
    addCampground(QStringLiteral("Aspen"));
    GlobalModule::PrefCGSelState.clear();
    const qint64 saves = GlobalModule::PrefTableSaveCnt;
    CampgroundContainerControl page;
    page.resize(1150, 680);
    host.install(Pages::Campgrounds, &page);
    page.Open();
    EXPECT_EQ(GlobalModule::PrefCGSelState, QStringLiteral("All"));
    EXPECT_EQ(GlobalModule::PrefTableSaveCnt, saves);
    EXPECT_EQ(page.LBCGName->ListCount(), 0);
    GlobalModule::gStartDone = true;
    page.show();
    ASSERT_EQ(page.LBCGName->ListCount(), 1);
    EXPECT_EQ(page.CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
}

TEST_F(CampgroundsPageTest, NamesAreListedWithoutRegardToLetterCaseBeyondPlainLetters)
{
    for (const char* name : {"Éb", "éa", "zeta", "Alpha", "alpha"})
        addCampground(QString::fromUtf8(name));
    auto page = open();
    QStringList shown;
    for (int row = 0; row < page->LBCGName->ListCount(); ++row)
        shown << page->LBCGName->Cell(row, 0);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.mid(2), (QStringList{QStringLiteral("zeta"), QStringLiteral("éa"), QStringLiteral("Éb")}));
    EXPECT_EQ(shown.first().toLower(), QStringLiteral("alpha"));
}

TEST_F(CampgroundsPageTest, TheStateFilterIsStoredAndListsOnlyItsCampgrounds)
{
    addCampground(QStringLiteral("Zion River"), QStringLiteral("UT"));
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"));
    auto page = open();
    ASSERT_EQ(page->LBCGName->ListCount(), 2);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), page->PU_States);
    EXPECT_EQ(GlobalModule::PrefCGSelState, QStringLiteral("UT"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prefcgselstate FROM t_preferences")).toString(), QStringLiteral("UT"));
    ASSERT_EQ(page->LBCGName->ListCount(), 1);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Zion River"));
    // Edits on show are asked about first; Cancel keeps them and the filter.
    retype(page->CampgroundMainContainer->tfCGCounty, QStringLiteral("Kane"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Cancel);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("OR"), page->PU_States);
    EXPECT_EQ(GlobalModule::PrefCGSelState, QStringLiteral("UT"));
    EXPECT_EQ(page->PU_States->Text(), QStringLiteral("UT"));
    EXPECT_EQ(page->CampgroundMainContainer->tfCGCounty->text(), QStringLiteral("Kane"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Alternate);
    // A state with no campground leaves an empty page ready for a new one.
    GlobalModule::SetPopUpMenuItem(QStringLiteral("WY"), page->PU_States);
    EXPECT_EQ(page->LBCGName->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 0);
    EXPECT_TRUE(page->CampgroundMainContainer->tfCGName->text().isEmpty());
    EXPECT_FALSE(page->CampgroundMainContainer->tfCGName->isReadOnly());
}

TEST_F(CampgroundsPageTest, AddStoresTheCampgroundAndWhatWasTickedWhileItWasNew)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    page->SaveButton->click();   // New
    auto* g = page->CampgroundMainContainer;
    EXPECT_FALSE(g->tfCGName->isReadOnly());
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    // Clearing shows the first row of every choice, the power level too.
    EXPECT_EQ(g->pumCGType->Text(), QStringLiteral("Private"));
    EXPECT_EQ(g->pumCGSeasonal->Text(), QStringLiteral("No-Open All Year"));
    EXPECT_EQ(page->ccCGElect1->pumPowerLevel->Text(), QStringLiteral("Low"));
    EXPECT_EQ(page->Checklist(QStringLiteral("ccCGFac1"))->lbList->Cell(0, 1), QStringLiteral("0"));

    retype(g->tfCGName, QStringLiteral("  ") + kOdd + QStringLiteral(" "));
    retype(g->tfCGCity, QStringLiteral(" Sisters "));
    retype(page->ccCGRules1->tfPetSize, QStringLiteral(" small "));
    tick(*page->Checklist(QStringLiteral("ccCGSvc1")), QStringLiteral("ATM"));
    tick(*page->Checklist(QStringLiteral("ccCGRules1")), QStringLiteral("Pets Welcome"));
    ChecklistTab* fac = page->Checklist(QStringLiteral("ccCGFac1"));
    const int pool = int(fac->Titles().indexOf(QStringLiteral("Pavilion")));
    modals.expect<winCGRate>([](winCGRate& w) { w.rbRate[9]->click(); });
    fac->CellClick(pool, 1);
    // Nothing of a campground not yet stored is written.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGSvc")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGFac")), 0);

    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    page->SaveButton->click();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), kOdd), QStringLiteral("Sisters"));
    EXPECT_EQ(stored(QStringLiteral("rules_tfPetSize"), kOdd), QStringLiteral("small"));
    EXPECT_EQ(stored(QStringLiteral("pumPowerLevel"), kOdd), QStringLiteral("Low"));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGSvc WHERE campground = ? AND item = 'ATM' AND yes = 1")
                         .replace(QStringLiteral("?"), QStringLiteral("'%1'").arg(QString(kOdd).replace("'", "''")))),
              1);
    EXPECT_EQ(number(QStringLiteral("SELECT rate FROM CGFac WHERE item = 'Pavilion'")), 9);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGRulesCB WHERE item = 'Pets Welcome'")), 1);
    // Listed in its place, selected and shown as stored.
    EXPECT_EQ(page->LBCGName->ListCount(), 2);
    EXPECT_EQ(page->LBCGName->Cell(page->LBCGName->ListIndex(), 0), kOdd);
    EXPECT_EQ(g->tfCGName->text(), kOdd);
    EXPECT_TRUE(g->tfCGName->isReadOnly());
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 2);
    EXPECT_TRUE(ticked(*page->Checklist(QStringLiteral("ccCGSvc1")), QStringLiteral("ATM")));
    EXPECT_EQ(fac->lbList->Cell(pool, 1), QString());   // a rating shows on ticked items only
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);

    // Ticks on the stored campground are written at once, without Save.
    tick(*page->Checklist(QStringLiteral("ccCGActivites1")), QStringLiteral("Pool"));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGActivitylist WHERE item = 'Pool' AND yes = 1")), 1);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(CampgroundsPageTest, CancelOfANewCampgroundWritesNothingOfItsTicks)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    page->SaveButton->click();
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Dropped"));
    tick(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Pets"));
    page->DeleteButton->click();   // Cancel
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGSite")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
    EXPECT_FALSE(ticked(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Pets")));
}

// Cancel drops the edits and shows the list from its first campground, after
// an edit of another campground and after New alike.
TEST_F(CampgroundsPageTest, CancelShowsTheFirstCampgroundOfTheList)
{
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
    addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
    auto page = open();
    for (const bool startNew : {false, true}) {
        page->LBCGName->SetListIndex(rowOf(*page, QStringLiteral("Birch")));
        settle();
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
        if (startNew)
            page->SaveButton->click();
        retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Redmond"));
        page->DeleteButton->click();   // Cancel
        EXPECT_EQ(page->LBCGName->ListIndex(), 0) << startNew;
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen")) << startNew;
        EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->text(), QStringLiteral("Bend")) << startNew;
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew) << startNew;
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete) << startNew;
        EXPECT_FALSE(page->Editor().NewFlag()) << startNew;
    }
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
}

// A campground that cannot be read while the one on show is edited: its
// name, row and edits stay, with Save/Cancel, and the save writes to it.
TEST_F(CampgroundsPageTest, ACampgroundThatCannotBeReadLeavesTheRestAsItWas)
{
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
    addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
    auto page = open();
    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Redmond"));
    exec(QStringLiteral("ALTER TABLE CampGround RENAME TO cg_gone"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Alternate);
    dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopData"));
    page->LBCGName->SetListIndex(rowOf(*page, QStringLiteral("Birch")));
    settle();
    dialogs.verifyAllShown();
    // The name and the row stay those of the campground on show: a save
    // writes to it and Delete takes it.
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
    EXPECT_EQ(page->LBCGName->ListIndex(), rowOf(*page, QStringLiteral("Aspen")));
    EXPECT_TRUE(page->CampgroundMainContainer->tfCGName->isReadOnly());
    EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->text(), QStringLiteral("Redmond"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    exec(QStringLiteral("ALTER TABLE cg_gone RENAME TO CampGround"));
    page->SaveButton->click();
    settle();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Redmond"));
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
}

// A campground that cannot be read: the box names the load, and the
// campground on show stays as it was, under its own name and row, edits and
// buttons included, so that what is done next is done to it, not to the one
// chosen.
TEST_F(CampgroundsPageTest, ACampgroundThatCannotBeReadLeavesTheOneOnShowAsItWas)
{
    enum class Next { EditAndSave, Delete, Tick };
    for (const Next next : {Next::EditAndSave, Next::Delete, Next::Tick}) {
        SCOPED_TRACE(int(next));
        exec(QStringLiteral("DELETE FROM CampGround"));
        exec(QStringLiteral("DELETE FROM CGSite"));
        addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
        addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
        auto page = open();
        auto* g = page->CampgroundMainContainer;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM campground WHERE tfCGName");
            dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopData"));
            page->LBCGName->SetListIndex(rowOf(*page, QStringLiteral("Birch")));
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Aspen"));
        EXPECT_TRUE(g->tfCGName->isReadOnly());
        EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Bend"));
        EXPECT_EQ(page->LBCGName->ListIndex(), rowOf(*page, QStringLiteral("Aspen")));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        switch (next) {
        case Next::EditAndSave:
            retype(g->tfCGCity, QStringLiteral("Redmond"));
            page->SaveButton->click();
            EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Redmond"));
            EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
            break;
        case Next::Delete:
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            page->DeleteButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Aspen")), QStringLiteral("<none>"));
            EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Birch")), QStringLiteral("Birch"));
            break;
        case Next::Tick:
            tick(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Wi-Fi"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(campground) FROM CGSite")).toString(),
                      QStringLiteral("Aspen"));
            break;
        }
    }
}

// After an add or a delete the campground shown next cannot be read, or the
// write rolls back at its commit: a tick goes to the campground on show only
// while it is stored, so no rows are kept under a name no campground has,
// and an added one's name is fixed as a stored name is.
TEST_F(CampgroundsPageTest, AfterAnAddOrADeleteATickIsStoredOnlyForAStoredCampground)
{
    enum class Write { Add, Delete };
    const struct {
        Write write;
        const char* failing;
        const char* told;
        const char* ticksUnder;   // CGSvc's campgrounds after the tick
        bool nameFixed;
    } cases[] = {
        {Write::Add, "SELECT * FROM campground WHERE tfCGName", "CampgroundContainerControl.CGPopData", "Cedar", true},
        {Write::Add, "COMMIT", "CampgroundContainerControl.CGAdd", "", false},
        {Write::Delete, "SELECT * FROM campground WHERE tfCGName", "CampgroundContainerControl.CGPopData", "", false},
        {Write::Delete, "COMMIT", "CampgroundContainerControl.CGDelete", "Birch", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.write == Write::Add ? "add " : "delete ") + c.failing);
        exec(QStringLiteral("DELETE FROM CampGround"));
        exec(QStringLiteral("DELETE FROM CGSvc"));
        addCampground(QStringLiteral("Aspen"));
        addCampground(QStringLiteral("Birch"));
        auto page = open();
        showCampground(*page, QStringLiteral("Birch"));
        auto* g = page->CampgroundMainContainer;
        if (c.write == Write::Add) {
            page->SaveButton->click();   // New
            retype(g->tfCGName, QStringLiteral("Cedar"));
        } else {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        }
        dialogs.expect(QLatin1String(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            (c.write == Write::Add ? page->SaveButton : page->DeleteButton)->click();
            settle();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(g->tfCGName->isReadOnly(), c.nameFixed);
        tick(*page->Checklist(QStringLiteral("ccCGSvc1")), QStringLiteral("ATM"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(group_concat(campground), '') FROM CGSvc")).toString(),
                  QLatin1String(c.ticksUnder));
    }
}

// An added campground's row is its name as the add stored it: nothing is
// read back for it, so no read that fails can leave another campground
// chosen or the added one unlisted under another state's filter. When the
// campground itself cannot be read, it is still the one Delete takes.
TEST_F(CampgroundsPageTest, AnAddWhoseReadsBackFailLeavesTheAddedCampgroundTheOneActedOn)
{
    const struct {
        const char* filter;
        const char* state;     // of the campground added
        const char* failing;   // a read after the insert
        int fires;
        const char* told;      // nullptr: nothing
    } cases[] = {
        {"All", "OR", "SELECT * FROM campground WHERE tfCGName", 1, "CampgroundContainerControl.CGPopData"},
        {"All", "OR", "SELECT tfCGName FROM CampGround WHERE tfCGName", 0, nullptr},
        {"OR", "UT", "SELECT tfCGName FROM CampGround WHERE tfCGName", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.failing);
        exec(QStringLiteral("DELETE FROM CampGround"));
        addCampground(QStringLiteral("Aspen"));
        addCampground(QStringLiteral("Birch"));
        GlobalModule::PrefCGSelState = QLatin1String(c.filter);
        auto page = open();
        showCampground(*page, QStringLiteral("Birch"));
        auto* g = page->CampgroundMainContainer;
        page->SaveButton->click();   // New
        retype(g->tfCGName, QStringLiteral("Cedar"));
        retype(g->tfCGCity, QStringLiteral("Kanab"));
        GlobalModule::SetPopUpMenuItem(QLatin1String(c.state), g->pumState);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            if (c.told)
                dialogs.expect(QLatin1String(c.told));
            page->SaveButton->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), c.fires);
        }
        EXPECT_EQ(stored(QStringLiteral("pumState"), QStringLiteral("Cedar")), QLatin1String(c.state));
        EXPECT_EQ(firstColumn(*page->LBCGName),
                  (QStringList{QStringLiteral("Aspen"), QStringLiteral("Birch"), QStringLiteral("Cedar")}));
        EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Cedar"));
        EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Kanab"));
        const int row = page->LBCGName->ListIndex();
        EXPECT_EQ(row < 0 ? QString() : page->LBCGName->Cell(row, 0), QStringLiteral("Cedar"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(tfCGName) FROM (SELECT tfCGName FROM CampGround "
                                        "ORDER BY tfCGName)")).toString(),
                  QStringLiteral("Aspen,Birch"));
        EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Aspen"));
    }
}

// A campground added after the list could not be read lists the stored ones
// again; one added for a state the filter leaves out is listed and counted
// with them, as when it is appended to a list that was read. When the list
// cannot be read after the add either, the campground is listed alone and
// counted, at rest: an edit saved then updates it, not refused as a
// duplicate add.
TEST_F(CampgroundsPageTest, ACampgroundAddedAfterAnUnreadListIsListedWithEveryOther)
{
    for (const bool unreadAfter : {false, true}) {
        SCOPED_TRACE(unreadAfter ? "list unread after the add" : "list read after the add");
        exec(QStringLiteral("DELETE FROM CampGround"));
        addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
        addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
        GlobalModule::PrefCGSelState = QStringLiteral("OR");
        std::unique_ptr<CampgroundContainerControl> page;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfCGName FROM CampGround WHERE pumState");
            dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopLB"));
            page = open();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(page->LBCGName->ListCount(), 0);
        auto* g = page->CampgroundMainContainer;
        page->SaveButton->click();   // New
        retype(g->tfCGName, QStringLiteral("Cedar"));
        GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), g->pumState);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfCGName FROM CampGround WHERE pumState",
                                                  unreadAfter ? 1 : 0);
            if (unreadAfter)
                dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopLB"));
            page->SaveButton->click();   // Save
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), unreadAfter ? 1 : 0);
        }
        // Unread again, the list holds the added campground alone, counted,
        // as an add into a list that was read appends it.
        const QStringList listed = unreadAfter ? QStringList{QStringLiteral("Cedar")}
                                               : QStringList{QStringLiteral("Aspen"), QStringLiteral("Birch"),
                                                             QStringLiteral("Cedar")};
        EXPECT_EQ(firstColumn(*page->LBCGName), listed);
        const int row = page->LBCGName->ListIndex();
        EXPECT_EQ(row < 0 ? QString() : page->LBCGName->Cell(row, 0), QStringLiteral("Cedar"));
        EXPECT_EQ(GlobalModule::NumOfCGRecords, listed.size());
        EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Cedar"));
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete"));
        retype(g->tfCGCity, QStringLiteral("Moab"));
        page->SaveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Cedar")), QStringLiteral("Moab"));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 3);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

// A campground an older file stores with an empty name is chosen at the
// question before its row like any other: each answer ends on it, the edits
// of the one left stored or dropped, nothing left to save.
TEST_F(CampgroundsPageTest, ANamelessCampgroundIsChosenLikeAnyOtherAtTheQuestion)
{
    for (const Button answer : {Button::Action, Button::Alternate}) {
        SCOPED_TRACE(answer == Button::Action ? "Save" : "Don't Save");
        exec(QStringLiteral("DELETE FROM CampGround"));
        addCampground(QString(), QStringLiteral("OR"), QStringLiteral("Nowhere"));
        addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
        auto page = open();
        auto* g = page->CampgroundMainContainer;
        ASSERT_EQ(firstColumn(*page->LBCGName), (QStringList{QString(), QStringLiteral("Birch")}));
        showCampground(*page, QStringLiteral("Birch"));
        retype(g->tfCGCity, QStringLiteral("Redmond"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), answer);
        page->LBCGName->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")),
                  answer == Button::Action ? QStringLiteral("Redmond") : QStringLiteral("Sisters"));
        EXPECT_EQ(page->LBCGName->ListIndex(), 0);
        EXPECT_EQ(g->tfCGName->text(), QString());
        EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Nowhere"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        // Saved, the nameless one keeps its row and stays on show.
        retype(g->tfCGCity, QStringLiteral("Somewhere"));
        page->SaveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QString()), QStringLiteral("Somewhere"));
        EXPECT_EQ(page->LBCGName->ListIndex(), 0);
        EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Somewhere"));
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

// A campground an older file stores with an empty name keeps its
// reservations and businesses under that name, as any other does: they are
// listed, found and saved there, never refused as a new campground's. Its
// visits, kept by a name, are neither listed nor saved, without a word.
TEST_F(CampgroundsPageTest, ANamelessCampgroundKeepsItsReservationsAndBusinesses)
{
    addCampground(QString(), QStringLiteral("OR"), QStringLiteral("Nowhere"));
    addCampground(QStringLiteral("Birch"));
    GlobalModule::PrefCGSelState = QStringLiteral("All");
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate) VALUES ('', '7/4/2021')"));
    exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) "
                        "VALUES ('Deli', '', 'Deli', 3, 'Food', 'Subs')"));
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('', '7/4/2020')"));
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Birch', '5/5/2021')"));
    auto page = open();
    ASSERT_EQ(page->LBCGName->ListIndex(), 0);
    ccCGResv& r = *page->ccCGResv1;
    ccCGBuz& b = *page->ccCGBuz1;
    ccCGHist& h = *page->ccCGHist1;
    EXPECT_EQ(firstColumn(*r.lbListResv), QStringList{QStringLiteral("7/4/2021")});
    EXPECT_EQ(firstColumn(*b.lbList), QStringList{QStringLiteral("Deli")});
    EXPECT_EQ(b.taSelCom->toPlainText(), QStringLiteral("Subs"));
    EXPECT_EQ(h.lbLHist->ListCount(), 0);

    page->CampgroundPanel->setCurrentIndex(7);
    r.pbResSave->click();   // New
    retype(r.tfArrivalDate, QStringLiteral("8/1/2022"));
    r.pbResSave->click();
    settle();
    page->CampgroundPanel->setCurrentIndex(6);
    b.taSelCom->setPlainText(QStringLiteral("Subs and soup"));
    b.pbBuzSave->click();
    settle();
    b.tfFind->setText(QStringLiteral("food"));
    b.pbBuzFind->click();
    settle();
    EXPECT_EQ(firstColumn(*b.lbList), QStringList{QStringLiteral("Deli")});
    page->CampgroundPanel->setCurrentIndex(8);
    h.pbHistSave->click();   // New Visit
    retype(h.tfArrivalDate, QStringLiteral("9/9/2022"));
    h.pbHistSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGReservations WHERE campground = ''")), 2);
    EXPECT_EQ(firstColumn(*r.lbListResv), (QStringList{QStringLiteral("7/4/2021"), QStringLiteral("8/1/2022")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM CGBuz WHERE campground = '' AND item = 'Deli'")).toString(),
              QStringLiteral("Subs and soup"));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGHist WHERE campground = ''")), 1);
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("9/9/2022"));

    // A visit that cannot be kept is nothing to ask about at the quit or
    // before another campground, whose Save would be refused without a word.
    EXPECT_TRUE(page->Editor().SaveAtQuit());
    page->Editor().QuitAbandoned();
    // Another campground shows none of them, and its visits are not left
    // listed under the nameless one.
    showCampground(*page, QStringLiteral("Birch"));
    dialogs.verifyAllShown();
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(b.lbList->ListCount(), 0);
    EXPECT_EQ(firstColumn(*h.lbLHist), QStringList{QStringLiteral("5/5/2021")});
    page->LBCGName->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(h.lbLHist->ListCount(), 0);
    EXPECT_EQ(r.lbListResv->ListCount(), 2);
}

// New and Cancel of a stored campground empty its other tabs: a business,
// reservation or visit edited there and not saved is asked about first, on
// its own tab; Cancel at that question keeps every edit and the campground
// on show. Emptied unasked, the edits went out of sight and were lost.
TEST_F(CampgroundsPageTest, NewAndCancelAskFirstAboutEditsHeldOnTheOtherTabs)
{
    enum class Command { New, Cancel };
    const struct {
        const char* how;
        Command command;
        const HeldTab& tab;
        Button answer;
    } passes[] = {
        {"New, visit, Cancel", Command::New, heldVisits, Button::Cancel},
        {"New, visit, Don't Save", Command::New, heldVisits, Button::Alternate},
        {"New, visit, Save", Command::New, heldVisits, Button::Action},
        {"Cancel, visit, Cancel", Command::Cancel, heldVisits, Button::Cancel},
        {"Cancel, visit, Save", Command::Cancel, heldVisits, Button::Action},
        {"New, reservation, Cancel", Command::New, heldReservations, Button::Cancel},
        {"Cancel, reservation, Don't Save", Command::Cancel, heldReservations, Button::Alternate},
        {"New, business, Save", Command::New, heldBusinesses, Button::Action},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        auto page = openWithEditHeldOn(pass.tab, QStringLiteral("OR"));
        auto* g = page->CampgroundMainContainer;
        if (pass.command == Command::Cancel)
            retype(g->tfCGCity, QStringLiteral("Redmond"));
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + QLatin1String(pass.tab.question)
                           + QStringLiteral(" Record?"),
                       pass.answer);
        (pass.command == Command::New ? page->SaveButton : page->DeleteButton)->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QLatin1String(pass.tab.storedSql)).toString(),
                  pass.answer == Button::Action ? QStringLiteral("Edited") : QLatin1String(pass.tab.stored));
        if (pass.answer == Button::Cancel) {
            // Nothing emptied: the tab asked from stays forward with its edits.
            EXPECT_EQ(page->CampgroundPanel->currentIndex(), pass.tab.index);
            EXPECT_EQ(pass.tab.shown(*page), QStringLiteral("Edited"));
            EXPECT_EQ(g->tfCGName->text(), QStringLiteral("Birch"));
            EXPECT_EQ(g->tfCGCity->text(),
                      pass.command == Command::Cancel ? QStringLiteral("Redmond") : QStringLiteral("Sisters"));
            continue;
        }
        EXPECT_EQ(page->CampgroundPanel->currentIndex(), 0);
        EXPECT_EQ(g->tfCGName->text(), pass.command == Command::New ? QString() : QStringLiteral("Aspen"));
        EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
    }
}

// Another campground chosen, the state filter changed or the quit ask about
// a business, reservation or visit edited and not saved on its own tab,
// brought forward: asked from the General tab, the edits the question was
// about were out of sight. Cancel keeps them and the campground on show;
// saved or dropped, the tab the user was on comes back.
TEST_F(CampgroundsPageTest, LeavingACampgroundAsksAboutEditsHeldOnTheOtherTabsOnTheirTab)
{
    enum class Command { Row, Filter, Quit };
    const struct {
        const char* how;
        Command command;
        const HeldTab& tab;
        Button answer;
    } passes[] = {
        {"row, reservation, Cancel", Command::Row, heldReservations, Button::Cancel},
        {"row, visit, Don't Save", Command::Row, heldVisits, Button::Alternate},
        {"row, business, Save", Command::Row, heldBusinesses, Button::Action},
        {"filter, business, Cancel", Command::Filter, heldBusinesses, Button::Cancel},
        {"filter, reservation, Save", Command::Filter, heldReservations, Button::Action},
        {"quit, visit, Cancel", Command::Quit, heldVisits, Button::Cancel},
        {"quit, reservation, Don't Save", Command::Quit, heldReservations, Button::Alternate},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        auto page = openWithEditHeldOn(pass.tab, QStringLiteral("WA"));
        QList<int> tabsShown;
        QObject::connect(page->CampgroundPanel, &QTabWidget::currentChanged, page.get(),
                         [&tabsShown](int tab) { tabsShown << tab; });
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + QLatin1String(pass.tab.question)
                           + QStringLiteral(" Record?"),
                       pass.answer);
        switch (pass.command) {
        case Command::Row: showCampground(*page, QStringLiteral("Aspen")); break;
        case Command::Filter:
            page->PU_States->SetListIndex(page->PU_States->findText(QStringLiteral("OR")));
            break;
        case Command::Quit: EXPECT_EQ(page->SaveAtQuit(), pass.answer != Button::Cancel); break;
        }
        settle();
        dialogs.verifyAllShown();
        // Brought forward for the question; the General tab comes back once
        // the other campground is on show.
        const bool letGo = pass.answer != Button::Cancel && pass.command != Command::Quit;
        EXPECT_EQ(tabsShown, (letGo ? QList<int>{pass.tab.index, 0} : QList<int>{pass.tab.index}));
        EXPECT_EQ(scalar(QLatin1String(pass.tab.storedSql)).toString(),
                  pass.answer == Button::Action ? QStringLiteral("Edited") : QLatin1String(pass.tab.stored));
        if (pass.command == Command::Quit)
            page->Editor().QuitAbandoned();
        if (pass.answer == Button::Cancel || pass.command == Command::Quit) {
            EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
            EXPECT_EQ(pass.tab.shown(*page), QStringLiteral("Edited"));
        } else {
            EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
        }
    }
}

// Cancel at the question about a business, reservation or visit before
// another campground keeps the campground on show with its row marked: with
// none marked, its Delete asked the user to choose a row though it was on
// show, and choosing that row asked the question again. Cancel at the
// campground's own question leaves no row marked.
TEST_F(CampgroundsPageTest, CancelAtATabsQuestionKeepsTheCampgroundOnShowMarked)
{
    const struct {
        const char* how;
        const HeldTab& tab;
        bool campgroundEdited;
        Button tabAnswer;
        bool marked;
    } passes[] = {
        {"reservation kept", heldReservations, false, Button::Cancel, true},
        {"visit kept, campground edited", heldVisits, true, Button::Cancel, true},
        {"business dropped, campground kept", heldBusinesses, true, Button::Alternate, false},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        auto page = openWithEditHeldOn(pass.tab, QStringLiteral("OR"));
        if (pass.campgroundEdited)
            retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Redmond"));
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + QLatin1String(pass.tab.question)
                           + QStringLiteral(" Record?"),
                       pass.tabAnswer);
        if (pass.tabAnswer != Button::Cancel)
            dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Cancel);
        showCampground(*page, QStringLiteral("Aspen"));
        dialogs.verifyAllShown();
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
        EXPECT_EQ(pass.tab.shown(*page), QStringLiteral("Edited"));
        EXPECT_EQ(page->LBCGName->ListIndex(), pass.marked ? rowOf(*page, QStringLiteral("Birch")) : -1);
        if (!pass.marked || pass.campgroundEdited)
            continue;
        // The campground kept on show is the one its Delete takes.
        page->CampgroundPanel->setCurrentIndex(0);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround WHERE tfCGName = 'Birch'")), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGReservations")), 0);
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
    }
}

// An update leaves the name list as it is: no read of the names after it
// can empty the list and leave the stored campground at "Save", every
// further edit refused as a duplicate add.
TEST_F(CampgroundsPageTest, AnUpdateLeavesTheNameListAsItWas)
{
    addCampground(QStringLiteral("Aspen"));
    addCampground(QStringLiteral("Birch"));
    auto page = open();
    showCampground(*page, QStringLiteral("Birch"));
    auto* g = page->CampgroundMainContainer;
    retype(g->tfCGCity, QStringLiteral("Redmond"));
    {
        // Every read of the names after the update's own lookup fails.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfCGName FROM CampGround", 1 << 30);
        fault.spareFirst(1);
        page->SaveButton->click();
        settle();
        EXPECT_EQ(fault.fired(), 0);
    }
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Redmond"));
    EXPECT_EQ(firstColumn(*page->LBCGName), (QStringList{QStringLiteral("Aspen"), QStringLiteral("Birch")}));
    EXPECT_EQ(page->LBCGName->ListIndex(), 1);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    retype(g->tfCGCity, QStringLiteral("Salem"));
    page->SaveButton->click();
    settle();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Salem"));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 2);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

// Cancel lists the campgrounds again, or the state filter changes and the
// edits are let go ("Don't Save"), and the campground to show cannot be
// read: the edits stay open as edits ("Save"/"Cancel"), not at rest as if
// stored, so a later save neither writes them unasked nor writes a
// cancelled new campground over the stored one of its name.
TEST_F(CampgroundsPageTest, ACancelOrFilterChangeWhoseReadFailsLeavesTheEditsOpen)
{
    enum class Leave { Cancel, Filter };
    for (const Leave leave : {Leave::Cancel, Leave::Filter}) {
        for (const bool newOne : {false, true}) {
            SCOPED_TRACE(std::string(leave == Leave::Cancel ? "cancel " : "filter ") + (newOne ? "new" : "stored"));
            exec(QStringLiteral("DELETE FROM CampGround"));
            GlobalModule::PrefCGSelState = QStringLiteral("All");
            addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
            addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
            addCampground(QStringLiteral("Zion"), QStringLiteral("UT"), QStringLiteral("Kanab"));
            auto page = open();
            showCampground(*page, QStringLiteral("Birch"));
            auto* g = page->CampgroundMainContainer;
            if (newOne) {
                page->SaveButton->click();   // New
                retype(g->tfCGName, QStringLiteral("Aspen"));
            }
            retype(g->tfCGCity, QStringLiteral("Redmond"));
            if (leave == Leave::Filter)
                dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Alternate);
            {
                testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM campground WHERE tfCGName");
                dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopData"));
                if (leave == Leave::Cancel)
                    page->DeleteButton->click();   // Cancel
                else
                    GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), page->PU_States);
                settle();
                dialogs.verifyAllShown();
                EXPECT_EQ(fault.fired(), 1);
            }
            EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Redmond"));
            EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
            EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
            EXPECT_EQ(page->Editor().NewFlag(), newOne);
            if (newOne) {
                dialogs.expect(QStringLiteral("A record with this name already exists."));
                page->SaveButton->click();
                dialogs.verifyAllShown();
            }
            page->DeleteButton->click();   // Cancel again, read this time
            EXPECT_EQ(g->tfCGName->text(), leave == Leave::Cancel ? QStringLiteral("Aspen") : QStringLiteral("Zion"));
            EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
            EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Bend"));
            EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
            EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 3);
        }
    }
}

// The first campground cannot be read as the page opens: its name is not
// shown over the empty fields, so an edit saved then empties no campground.
TEST_F(CampgroundsPageTest, AFirstCampgroundThatCannotBeReadIsNotShownOverEmptyFields)
{
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
    std::unique_ptr<CampgroundContainerControl> page;
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM campground WHERE tfCGName");
        dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopData"));
        page = open();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    auto* g = page->CampgroundMainContainer;
    EXPECT_EQ(g->tfCGName->text(), QString());
    EXPECT_EQ(page->LBCGName->ListIndex(), -1);
    // The empty form holds no campground: what is typed there is a new one.
    retype(g->tfCGCity, QStringLiteral("Redmond"));
    dialogs.expect(QStringLiteral("Error: Campground name may not be empty, please correct."));
    page->SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Bend"));
    EXPECT_EQ(stored(QStringLiteral("pumCGType"), QStringLiteral("Aspen")), QStringLiteral("BLM"));
    retype(g->tfCGName, QStringLiteral("Cedar"));
    page->SaveButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Cedar")), QStringLiteral("Redmond"));
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Bend"));
}

// When no campground is left listed, emptying the page reads as an edit;
// Delete and Cancel then load the campground of no row, which puts "New"
// back, while a state filter with no campground leaves "Save".
TEST_F(CampgroundsPageTest, WithNoCampgroundLeftDeleteAndCancelRestAtNewAndAFilterAtSave)
{
    enum class Step { DeleteTheLast, CancelTyping, FilterToNone };
    const struct {
        Step step;
        QString save;
    } cases[] = {
        {Step::DeleteTheLast, RecordEditor::kNew},
        {Step::CancelTyping, RecordEditor::kNew},
        {Step::FilterToNone, RecordEditor::kSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        exec(QStringLiteral("DELETE FROM CampGround"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        if (c.step != Step::CancelTyping)
            addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
        auto page = open();
        auto* g = page->CampgroundMainContainer;
        switch (c.step) {
        case Step::DeleteTheLast:
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            page->DeleteButton->click();
            break;
        case Step::CancelTyping:
            retype(g->tfCGCity, QStringLiteral("Sisters"));
            ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
            page->DeleteButton->click();
            break;
        case Step::FilterToNone:
            GlobalModule::SetPopUpMenuItem(QStringLiteral("WY"), page->PU_States);
            break;
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->LBCGName->ListCount(), 0);
        EXPECT_TRUE(g->tfCGCity->text().isEmpty());
        EXPECT_FALSE(g->tfCGName->isReadOnly());
        EXPECT_EQ(page->SaveButton->text(), c.save);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        EXPECT_EQ(page->Editor().HasUnsavedEdits(), c.save == RecordEditor::kSave);
    }
}

TEST_F(CampgroundsPageTest, AnAddHandsTheKeyboardToTheListAndADeleteListsTheCampgroundsAgain)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    page->SaveButton->click();   // New
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Birch"));
    EXPECT_TRUE(page->CampgroundMainContainer->tfCGName->hasFocus());
    page->SaveButton->click();
    EXPECT_TRUE(page->LBCGName->hasFocus());

    // A campground stored meanwhile is listed by the refill after a delete.
    addCampground(QStringLiteral("Cedar"));
    showCampground(*page, QStringLiteral("Aspen"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(firstColumn(*page->LBCGName), (QStringList{QStringLiteral("Birch"), QStringLiteral("Cedar")}));
    EXPECT_EQ(page->LBCGName->ListIndex(), 0);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 2);
}

TEST_F(CampgroundsPageTest, AListThatCannotBeReadLeavesThePageAsItWas)
{
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"));
    addCampground(QStringLiteral("Birch"), QStringLiteral("UT"));
    auto page = open();
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfCGName FROM CampGround");
        dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopLB"));
        GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), page->PU_States);
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(page->LBCGName->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 0);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
    EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->text(), QStringLiteral("Bend"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
}

// A name read that breaks off part way lists no campground either: the
// names read before the break are not shown as the whole list.
TEST_F(CampgroundsPageTest, AListReadThatBreaksOffPartWayListsNoCampground)
{
    for (const char* name : {"Aspen", "Birch", "Cedar", "Dogwood", "Elm"})
        addCampground(QString::fromLatin1(name), QStringLiteral("UT"));
    auto page = open();
    const char* const read = "SELECT tfCGName FROM CampGround";
    GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), page->PU_States);
    // The list read alone.
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read, [&] { page->Editor().RefillList(); });
    ASSERT_GT(steps, 5);
    ASSERT_EQ(page->LBCGName->ListCount(), 5);
    for (const int atStep : {steps / 2, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        GlobalModule::SetPopUpMenuItem(QStringLiteral("All"), page->PU_States);
        ASSERT_EQ(page->LBCGName->ListCount(), 5);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopLB"));
            GlobalModule::SetPopUpMenuItem(QStringLiteral("UT"), page->PU_States);
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->LBCGName->ListCount(), 0);
        EXPECT_EQ(GlobalModule::NumOfCGRecords, 0);
    }
}

TEST_F(CampgroundsPageTest, TheSeasonFeesLoadRightAfterTheAdditionalServices)
{
    addCampground(QStringLiteral("Aspen"));
    addCampground(QStringLiteral("Birch"));
    auto page = open();
    exec(QStringLiteral("ALTER TABLE CGFee RENAME TO fee_gone"));
    exec(QStringLiteral("ALTER TABLE CGPayMeth RENAME TO pay_gone"));
    dialogs.expect(QStringLiteral("CampgroundContainerControl.PopFee"));
    dialogs.expect(QStringLiteral("CampgroundContainerControl.PopPayMeth"));
    showCampground(*page, QStringLiteral("Birch"));
    dialogs.verifyAllShown();
    exec(QStringLiteral("ALTER TABLE fee_gone RENAME TO CGFee"));
    exec(QStringLiteral("ALTER TABLE pay_gone RENAME TO CGPayMeth"));
}

TEST_F(CampgroundsPageTest, ARefusedAddKeepsWhatWasTypedAndTickedOnEveryTab)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    page->SaveButton->click();
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral(" Aspen "));
    retype(page->ccCGRules1->tfBreed, QStringLiteral("No pit bulls"));
    tick(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Pets"));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    page->SaveButton->click();
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral(" Aspen "));
    EXPECT_EQ(page->ccCGRules1->tfBreed->text(), QStringLiteral("No pit bulls"));
    EXPECT_TRUE(ticked(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Pets")));
    EXPECT_TRUE(page->Editor().NewFlag());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGSite")), 0);

    // An empty name is refused the same way; then a good one is added.
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("   "));
    dialogs.expect(QStringLiteral("Error: Campground name may not be empty, please correct."));
    page->SaveButton->click();
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("aspen"));
    page->SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGSite WHERE campground = 'aspen'")), 1);
    EXPECT_EQ(stored(QStringLiteral("rules_tfBreed"), QStringLiteral("aspen")), QStringLiteral("No pit bulls"));
}

TEST_F(CampgroundsPageTest, UpdateWritesTheEditsAndKeepsTheName)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    auto* g = page->CampgroundMainContainer;
    retype(g->tfCGCity, QStringLiteral(" Sisters "));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("OK"), page->ccCGElect1->pumPowerLevel);
    page->ccCGRules1->taRules->setPlainText(QStringLiteral("  Quiet after ten  "));
    page->SaveButton->click();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral(" Sisters "));
    EXPECT_EQ(stored(QStringLiteral("pumPowerLevel"), QStringLiteral("Aspen")), QStringLiteral("OK"));
    EXPECT_EQ(stored(QStringLiteral("rules_taRules"), QStringLiteral("Aspen")), QStringLiteral("Quiet after ten"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->LBCGName->ListCount(), 1);
}

// A campground an older file stored with a blank after its name, beside
// one stored without: the tabs hold its rows under the name without the
// blank, and they show, take its ticks and rates, and go with the last of
// the two. A save finds its own row by its name as stored and writes only
// that one.
TEST_F(CampgroundsPageTest, ANameStoredWithABlankAfterItShowsItsRowsAndSavesItsOwnRow)
{
    const QString padded = QStringLiteral("Pine Lake ");
    const QString plain = QStringLiteral("Pine Lake");
    addCampground(plain, QStringLiteral("OR"), QStringLiteral("Bend"));
    addCampground(padded, QStringLiteral("OR"), QStringLiteral("Sisters"));
    exec(QStringLiteral("INSERT INTO CGSite (cg_item, campground, item, yes, rate) VALUES "
                        "('Pine LakePets', 'Pine Lake', 'Pets', 1, 0)"));
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, mod_time) VALUES "
                        "('Pine LakeCabin', 'Pine Lake', 'm', 'Cabin', 55, '2024-01-01 10:00:00')"));
    for (const QString& table : CampgroundRecords::ChildTables()) {
        if (table == QLatin1String("CGSite") || table == QLatin1String("CGFee"))
            continue;
        const QString key = table == QLatin1String("CGHist") || table == QLatin1String("CGReservations")
                                ? QStringLiteral("tfArrivalDate")
                                : QStringLiteral("cg_item");
        exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('Pine Lake %1', 'Pine Lake')").arg(table, key));
    }
    auto page = open();
    showCampground(*page, padded);
    ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), padded);
    ChecklistTab& sites = *page->Checklist(QStringLiteral("ccCGSite1"));
    EXPECT_TRUE(ticked(sites, QStringLiteral("Pets")));
    EXPECT_FALSE(ticked(sites, QStringLiteral("Wi-Fi")));
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    int cabin = -1;
    for (int row = 0; row < prime.Grid->ListCount(); ++row)
        if (prime.Grid->Cell(row, 0) == QLatin1String("Cabin"))
            cabin = row;
    ASSERT_GE(cabin, 0);
    EXPECT_EQ(prime.Grid->Cell(cabin, 1), QStringLiteral("$55.00"));

    tick(sites, QStringLiteral("Wi-Fi"));
    prime.Grid->SetCell(cabin, 1, QStringLiteral("60"));
    prime.CellAction(cabin, 1);
    const auto rowsOf = [this](const char* table, const QString& campground) {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT group_concat(cg_item, '|') FROM (SELECT cg_item FROM ")
                                        + QLatin1String(table)
                                        + QStringLiteral(" WHERE campground = ? ORDER BY cg_item)"));
        st->bindText(0, campground);
        return st->select().column(0).toString();
    };
    EXPECT_EQ(rowsOf("CGSite", plain), QStringLiteral("Pine LakePets|Pine LakeWi-Fi"));
    EXPECT_EQ(rowsOf("CGSite", padded), QString());
    EXPECT_EQ(number(QStringLiteral("SELECT ps_daily FROM CGFee WHERE cg_item = 'Pine LakeCabin'")), 60);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGFee")), 1);

    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Redmond"));
    page->SaveButton->click();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), padded), QStringLiteral("Redmond"));
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), plain), QStringLiteral("Bend"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->LBCGName->Cell(page->LBCGName->ListIndex(), 0), padded);
    EXPECT_TRUE(ticked(sites, QStringLiteral("Wi-Fi")));

    // The rows stay while the other campground still shows them, and go
    // with it.
    const auto rowsOfThatName = [&] {
        qint64 n = 0;
        for (const QString& table : CampgroundRecords::ChildTables())
            n += number(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(campground) = 'Pine Lake'").arg(table));
        return n;
    };
    const qint64 childRows = rowsOfThatName();
    ASSERT_EQ(childRows, qint64(CampgroundRecords::ChildTables().size()) + 1);   // two ticks in one table
    for (const QString& name : {padded, plain}) {
        showCampground(*page, name);
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), name);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGName"), name), QStringLiteral("<none>"));
        EXPECT_EQ(rowsOfThatName(), name == padded ? childRows : 0) << name.toStdString();
    }
}

// Two stored campgrounds whose names differ only by a blank after one of
// them share the rows the tabs keep under the name without it: whichever
// is deleted first, the other keeps its ticks, fees, visits, reservations
// and businesses, and they go with the last of the two.
TEST_F(CampgroundsPageTest, DeletingOneOfTwoNamesDifferingByABlankKeepsTheRowsTheOtherShows)
{
    const QString padded = QStringLiteral("Pine Lake ");
    const QString plain = QStringLiteral("Pine Lake");
    const auto rowsOfThatName = [&] {
        qint64 n = 0;
        for (const QString& table : CampgroundRecords::ChildTables())
            n += number(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Pine Lake'").arg(table));
        return n;
    };
    for (const QString& first : {plain, padded}) {
        SCOPED_TRACE(first.toStdString());
        exec(QStringLiteral("DELETE FROM CampGround"));
        for (const QString& table : CampgroundRecords::ChildTables())
            exec(QStringLiteral("DELETE FROM ") + table);
        addCampground(plain);
        addCampground(padded);
        addCampground(QStringLiteral("Pine Lakes"));
        for (const QString& table : CampgroundRecords::ChildTables()) {
            const QString key = table == QLatin1String("CGHist") || table == QLatin1String("CGReservations")
                                    ? QStringLiteral("tfArrivalDate")
                                    : QStringLiteral("cg_item");
            exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('Pine Lake %1', 'Pine Lake')").arg(table, key));
        }
        exec(QStringLiteral("INSERT INTO CGSite (cg_item, campground, item, yes, rate) VALUES "
                            "('Pine LakePets', 'Pine Lake', 'Pets', 1, 0)"));
        const qint64 childRows = qint64(CampgroundRecords::ChildTables().size()) + 1;
        auto page = open();
        const QString second = first == plain ? padded : plain;
        showCampground(*page, first);
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), first);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGName"), first), QStringLiteral("<none>"));
        EXPECT_EQ(rowsOfThatName(), childRows);
        showCampground(*page, second);
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), second);
        EXPECT_TRUE(ticked(*page->Checklist(QStringLiteral("ccCGSite1")), QStringLiteral("Pets")));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(rowsOfThatName(), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
    }
}

// Two nameless campgrounds an older file holds, "" and one of blanks, list
// the same reservations and businesses (both are kept under the empty
// name): deleting either keeps them for the other, as for any two names
// differing by blanks; the last one's delete takes them. Deleting "" took
// the other's rows, and the one of blanks left them behind.
TEST_F(CampgroundsPageTest, DeletingOneOfTwoNamelessCampgroundsKeepsTheRowsTheOtherLists)
{
    const QString empty;
    const QString blanks = QStringLiteral("  ");
    const auto sharedRows = [&] {
        return number(QStringLiteral("SELECT count(*) FROM CGReservations WHERE campground = ''"))
            + number(QStringLiteral("SELECT count(*) FROM CGBuz WHERE campground = ''"));
    };
    for (const QString& first : {empty, blanks}) {
        SCOPED_TRACE(first.isEmpty() ? "empty first" : "blanks first");
        for (const QString& table : {QStringLiteral("CampGround"), QStringLiteral("CGReservations"), QStringLiteral("CGBuz")})
            exec(QStringLiteral("DELETE FROM ") + table);
        addCampground(empty);
        addCampground(blanks);
        addCampground(QStringLiteral("Birch"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate) VALUES ('', '7/4/2021')"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) "
                            "VALUES ('Deli', '', 'Deli', 3, 'Food', 'Subs')"));
        auto page = open();
        const QString second = first.isEmpty() ? blanks : empty;
        showCampground(*page, first);
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), first);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGName"), first), QStringLiteral("<none>"));
        EXPECT_EQ(sharedRows(), 2);
        showCampground(*page, second);
        ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), second);
        EXPECT_EQ(firstColumn(*page->ccCGResv1->lbListResv), QStringList{QStringLiteral("7/4/2021")});
        EXPECT_EQ(firstColumn(*page->ccCGBuz1->lbList), QStringList{QStringLiteral("Deli")});
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(sharedRows(), 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
    }
}

// A stored choice that its pop-up does not offer (a state since taken out
// of the list, a type from another program) shows no row and is kept when
// another field is saved; a row the user then picks is saved.
TEST_F(CampgroundsPageTest, AStoredChoiceThePopUpDoesNotOfferIsKeptWhenAnotherFieldIsSaved)
{
    const QStringList columns{QStringLiteral("pumState"), QStringLiteral("pumCGType"), QStringLiteral("pumCGSeasonal"),
                              QStringLiteral("pumCGOAExp"), QStringLiteral("pumPowerLevel")};
    addCampground(QStringLiteral("Aspen"));
    for (const QString& column : columns)
        exec(QStringLiteral("UPDATE CampGround SET ") + column + QStringLiteral(" = ' Unlisted ' "));
    auto page = open();
    const auto popup = [&](const QString& column) -> platform::PopupMenu* {
        for (const auto& [c, control] : page->ColumnControls())
            if (c == column)
                return qobject_cast<platform::PopupMenu*>(control);
        return nullptr;
    };
    for (const QString& column : columns) {
        ASSERT_NE(popup(column), nullptr) << column.toStdString();
        EXPECT_EQ(popup(column)->ListIndex(), -1) << column.toStdString();
    }
    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Sisters"));
    page->SaveButton->click();
    for (const QString& column : columns)
        EXPECT_EQ(stored(column, QStringLiteral("Aspen")), QStringLiteral(" Unlisted ")) << column.toStdString();

    popup(QStringLiteral("pumCGType"))->SetListIndex(1);
    const QString chosen = popup(QStringLiteral("pumCGType"))->Text();
    page->SaveButton->click();
    EXPECT_EQ(stored(QStringLiteral("pumCGType"), QStringLiteral("Aspen")), chosen);
    EXPECT_EQ(stored(QStringLiteral("pumState"), QStringLiteral("Aspen")), QStringLiteral(" Unlisted "));
}

// An older file's campground may store any of its fields as NULL: a save of
// another field keeps every such NULL, also at a second save; a field the
// user gives a value stores it, and one then emptied again stores nothing
// as an empty text. (An empty experience is stored as its first row, "None".)
TEST_F(CampgroundsPageTest, AFieldStoredAsNullStaysNullUntilTheUserGivesItAValue)
{
    addCampground(QStringLiteral("Aspen"));
    const QString experience = QStringLiteral("pumCGOAExp");
    const auto nullColumns = [&] {
        QStringList out;
        for (const CampgroundRecords::CampgroundColumn& c : CampgroundRecords::CampgroundColumns()) {
            const QString column = QLatin1String(c.column);
            if (column != experience
                && number(QStringLiteral("SELECT count(*) FROM CampGround WHERE %1 IS NULL").arg(column)) == 1)
                out << column;
        }
        return out;
    };
    const auto text = [](const QStringList& columns) { return columns.join(QLatin1Char(' ')).toStdString(); };
    const QStringList before = nullColumns();
    ASSERT_GE(before.size(), 30);
    auto page = open();
    QHash<QString, QWidget*> controls;
    for (const auto& [column, control] : page->ColumnControls())
        controls.insert(column, control);
    // Gives a field a value, or empties it, as the user does.
    const auto edit = [&](const QString& column, const QString& text) {
        QWidget* control = controls.value(column);
        if (auto* field = qobject_cast<QLineEdit*>(control))
            retype(field, text);
        else if (auto* note = qobject_cast<QTextEdit*>(control))
            note->setPlainText(text);
        else if (auto* popup = qobject_cast<platform::PopupMenu*>(control))
            popup->SetListIndex(1);
        else
            ADD_FAILURE() << column.toStdString();
    };
    const auto save = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        page->SaveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    };

    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Sisters"));
    save("the city edited");
    EXPECT_EQ(text(nullColumns()), text(before));
    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Redmond"));
    save("the city edited again");
    EXPECT_EQ(text(nullColumns()), text(before));

    // One field of each kind: a line, the note, a pop-up, a rule line, the other rules.
    const QStringList given{QStringLiteral("tfCGzip"), QStringLiteral("taQNote"), QStringLiteral("pumCGSeasonal"),
                            QStringLiteral("rules_tfBreed"), QStringLiteral("rules_taRules")};
    for (const QString& column : given) {
        ASSERT_TRUE(before.contains(column)) << column.toStdString();
        edit(column, QStringLiteral("Given"));
    }
    save("a value given");
    QStringList left = before;
    for (const QString& column : given) {
        left.removeOne(column);
        EXPECT_NE(stored(column, QStringLiteral("Aspen")), QString()) << column.toStdString();
    }
    EXPECT_EQ(text(nullColumns()), text(left));

    edit(QStringLiteral("tfCGzip"), QString());
    save("the zip emptied");
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround WHERE tfCGzip = ''")), 1);
    EXPECT_EQ(text(nullColumns()), text(left));
}

// The Policies & Rules tab places its checklist and fields where its form
// puts them, each caption's right edge against its column and level with its
// field; at the smallest window nothing overlaps, and a larger one only gives
// Other Rules more room.
TEST_F(CampgroundsPageTest, ThePoliciesTabPlacesItsControlsAtTheirFramesAndOnlyOtherRulesGrows)
{
    auto page = open();
    page->resize(1150, 596);
    page->CampgroundPanel->setCurrentIndex(5);
    settle();
    ccCGRules& r = *page->ccCGRules1;
    testing_support::ExpectFitsWithoutOverlap(r);
    EXPECT_EQ(r.Checklist->geometry(), QRect(20, 20, 338, 158));
    const struct {
        QWidget* field;
        QRect frame;
        int captionRight;
    } cases[] = {
        {r.tfQuiteTStart, {133, 200, 111, 28}, 121}, {r.tfQuiteTEnd, {133, 234, 111, 28}, 121},
        {r.tfRVPlacement, {133, 267, 111, 28}, 121}, {r.tfPetSize, {523, 20, 186, 28}, 511},
        {r.tfBreed, {523, 53, 186, 28}, 511},        {r.tfPetNum, {523, 86, 52, 28}, 511},
        {r.tfPerAge, {523, 119, 186, 28}, 511},      {r.tfMaxRVAge, {523, 152, 52, 28}, 511},
        {r.tfMimStay, {523, 185, 52, 28}, 511},      {r.tfMaxStay, {523, 218, 52, 28}, 511},
        {r.tfMaxPeople, {523, 251, 52, 28}, 511},    {r.tfMaxVeh, {523, 283, 52, 28}, 511},
    };
    auto captionOf = [&r](const QWidget* w) -> QLabel* {
        for (QLabel* l : r.findChildren<QLabel*>())
            if (l->buddy() == w)
                return l;
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        EXPECT_EQ(c.field->geometry(), c.frame);
        const QLabel* caption = captionOf(c.field);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->geometry().right() + 1, c.captionRight);
        EXPECT_EQ(caption->y(), c.frame.y() + 3);
        EXPECT_EQ(caption->height(), 20);
        EXPECT_TRUE(caption->alignment() & Qt::AlignRight);
    }
    const QLabel* other = captionOf(r.taRules);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->geometry(), QRect(20, 318, 101, 20));
    EXPECT_EQ(r.taRules->pos(), QPoint(133, 318));
    const QSize area = r.taRules->size();
    EXPECT_GE(area.width(), 576);
    EXPECT_GE(area.height(), 110);

    page->resize(1400, 800);
    settle();
    testing_support::ExpectFitsWithoutOverlap(r);
    EXPECT_EQ(r.Checklist->geometry(), QRect(20, 20, 338, 158));
    for (const auto& c : cases)
        EXPECT_EQ(c.field->geometry(), c.frame) << c.field->objectName().toStdString();
    EXPECT_EQ(r.taRules->pos(), QPoint(133, 318));
    EXPECT_GT(r.taRules->width(), area.width());
    EXPECT_GT(r.taRules->height(), area.height());
}

// The Electrical Service pane keeps its laid-out size, with its heading,
// list and power level where its form puts them; the caption keeps its
// whole text.
TEST_F(CampgroundsPageTest, TheElectricalPaneKeepsItsSizeAndPlaces)
{
    auto page = open();
    page->resize(1150, 596);
    page->CampgroundPanel->setCurrentIndex(4);
    settle();
    ccCGElect& e = *page->ccCGElect1;
    ASSERT_NE(e.Checklist, nullptr);
    EXPECT_EQ(e.size(), QSize(230, 156));
    testing_support::ExpectFitsWithoutOverlap(e);
    EXPECT_EQ(e.Checklist->Label1->geometry(), QRect(0, 0, 210, 20));
    EXPECT_EQ(e.Checklist->lbList->geometry(), QRect(20, 25, 190, 98));
    EXPECT_TRUE(e.Checklist->lbList->isVisible());
    EXPECT_EQ(e.Label2->geometry().topLeft(), QPoint(3, 135));
    EXPECT_GE(e.Label2->width(), std::max(67, e.Label2->sizeHint().width()));
    EXPECT_EQ(e.pumPowerLevel->y(), 135);
    EXPECT_EQ(e.pumPowerLevel->height(), 20);
    EXPECT_EQ(e.pumPowerLevel->geometry().right() + 1, 210);
    EXPECT_GE(e.pumPowerLevel->x(), 74);
    page->resize(1400, 800);
    settle();
    EXPECT_EQ(e.size(), QSize(230, 156));
}

// Styled text pasted into the Quick Comment or the Other Rules keeps its
// styles there; the campground stores its characters.
TEST_F(CampgroundsPageTest, StyledTextPastedInTheQuickCommentOrTheOtherRulesIsStoredAsItsCharacters)
{
    addCampground(QStringLiteral("Aspen"));
    const struct {
        const char* column;
        QTextEdit* (*area)(CampgroundContainerControl&);
    } cases[] = {
        {"taQNote", [](CampgroundContainerControl& p) { return p.CampgroundMainContainer->taQNote; }},
        {"rules_taRules", [](CampgroundContainerControl& p) { return p.ccCGRules1->taRules; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto page = open();
        EXPECT_TRUE(testing_support::pasteBoldWord(c.area(*page)));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        page->SaveButton->click();
        EXPECT_EQ(stored(QString::fromLatin1(c.column), QStringLiteral("Aspen")), QStringLiteral("Bold plain"));
    }
}

// A save whose commit fails names the add or the update, and what was typed
// stays to be saved again.
// A rule an older file keeps among the user's items stays listed after New:
// emptied to the built-in rules until the next start, every campground's
// tick of it went out of sight, the rules list being rebuilt only then.
TEST_F(CampgroundsPageTest, AUserRuleStaysListedAndTickedAfterNew)
{
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGRulesQuiet dogs', 'Quiet dogs', 'arCGRules')"));
    GlobalModule::BuildAllPickLists();
    addCampground(QStringLiteral("Aspen"));
    exec(QStringLiteral("INSERT INTO CGRulesCB (cg_item, campground, item, yes, rate) VALUES ('AspenQuiet dogs', 'Aspen', 'Quiet dogs', 1, 0)"));
    auto page = open();
    ChecklistTab* rules = page->Checklist(QStringLiteral("ccCGRules1"));
    ASSERT_TRUE(rules);
    EXPECT_TRUE(ticked(*rules, QStringLiteral("Quiet dogs")));
    page->SaveButton->click();   // New
    EXPECT_TRUE(rules->Titles().contains(QStringLiteral("Quiet dogs")));
    EXPECT_FALSE(ticked(*rules, QStringLiteral("Quiet dogs")));
    page->DeleteButton->click();   // Cancel
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));
    EXPECT_TRUE(ticked(*rules, QStringLiteral("Quiet dogs")));
}

TEST_F(CampgroundsPageTest, AFailedCommitNamesTheAddOrTheUpdate)
{
    addCampground(QStringLiteral("Aspen"));
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "add" : "update");
        auto page = open();
        auto* g = page->CampgroundMainContainer;
        if (adding) {
            page->SaveButton->click();   // New
            retype(g->tfCGName, QStringLiteral("Birch"));
        }
        retype(g->tfCGCity, QStringLiteral("Sisters"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: "));
            page->SaveButton->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().back().text.contains(
            adding ? QStringLiteral("\nCampgroundContainerControl.CGAdd\n")
                   : QStringLiteral("\nCampgroundContainerControl.CGUpdate\n")));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
        EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Aspen")), QStringLiteral("Bend"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(g->tfCGCity->text(), QStringLiteral("Sisters"));
    }
}

// A visit or reservation save whose transaction cannot begin or commit
// names the tab's own save, and what was typed stays to be saved again.
TEST_F(CampgroundsPageTest, AVisitOrReservationSaveWhoseTransactionFailsNamesTheTabsSave)
{
    addCampground(QStringLiteral("Aspen"));
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Aspen', '7/4/2021')"));
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate) VALUES ('Aspen', '7/4/2021')"));
    struct Tab {
        const char* name;
        QAbstractButton& (*save)(CampgroundContainerControl&);
        QAbstractButton& (*cancel)(CampgroundContainerControl&);
        void (*typeKey)(CampgroundContainerControl&, const QString&);
        void (*typeEdit)(CampgroundContainerControl&, const QString&);
        QString (*edited)(CampgroundContainerControl&);
        QString (*table)();
        const char* routine;
        const char* editedCaption;
    };
    const Tab tabs[] = {
        {"visit", &VisitsEditor::saveButton, &VisitsEditor::deleteButton, &VisitsEditor::typeNewRecord,
         &VisitsEditor::typeEdit, &VisitsEditor::editedValue, &VisitsEditor::table, "\nccCGHist.HistUpdate\n",
         "Save Visit"},
        {"reservation", &ReservationsEditor::saveButton, &ReservationsEditor::deleteButton,
         &ReservationsEditor::typeNewRecord, &ReservationsEditor::typeEdit, &ReservationsEditor::editedValue,
         &ReservationsEditor::table, "\nccCGResv.ResUpdate\n", "Save"},
    };
    auto page = open();
    for (const Tab& t : tabs)
        for (const char* failing : {"BEGIN", "COMMIT"})
            for (const bool adding : {false, true}) {
                SCOPED_TRACE(std::string(t.name) + " " + failing + (adding ? " add" : " update"));
                if (adding) {
                    t.save(*page).click();   // New
                    t.typeKey(*page, QStringLiteral("9/9/2022"));
                }
                t.typeEdit(*page, QStringLiteral("X1"));
                {
                    testing_support::StatementFault fault(Data::MainDB->handle(), failing);
                    dialogs.expect(QStringLiteral("Database Error: "));
                    t.save(*page).click();
                    settle();
                    dialogs.verifyAllShown();
                    ASSERT_EQ(fault.fired(), 1);
                }
                EXPECT_TRUE(dialogs.shown().back().text.contains(QLatin1String(t.routine)))
                    << dialogs.shown().back().text.toStdString();
                EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM ") + t.table()), 1);
                EXPECT_EQ(t.save(*page).text(), QLatin1String(t.editedCaption));
                EXPECT_EQ(t.edited(*page), QStringLiteral("X1"));
                t.cancel(*page).click();   // Cancel: the stored record again
                settle();
            }
}

TEST_F(CampgroundsPageTest, DeleteRemovesTheCampgroundWithEveryRowItOwnsAndKeepsTheUserItems)
{
    addCampground(QStringLiteral("Aspen"));
    addCampground(QStringLiteral("Birch"));
    for (const QString& table : CampgroundRecords::ChildTables()) {
        const QString key = table == QLatin1String("CGHist") || table == QLatin1String("CGReservations")
                                ? QStringLiteral("tfArrivalDate")
                                : QStringLiteral("cg_item");
        exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('Aspen1', 'Aspen')").arg(table, key));
        exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('Birch1', 'Birch')").arg(table, key));
    }
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGFacSauna', 'Sauna', 'arCGFac')"));
    auto page = open();
    ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Aspen"));

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Cancel);
    page->DeleteButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CampGround")), 2);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->DeleteButton->click();
    for (const QString& table : CampgroundRecords::ChildTables()) {
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Aspen'").arg(table)), 0) << table.toStdString();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Birch'").arg(table)), 1) << table.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Aspen")), QStringLiteral("<none>"));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);
    ASSERT_EQ(page->LBCGName->ListCount(), 1);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));

    // The last one: an empty page that adds on the next save.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->DeleteButton->click();
    EXPECT_EQ(page->LBCGName->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfCGRecords, 0);
    EXPECT_FALSE(page->CampgroundMainContainer->tfCGName->isReadOnly());
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
    page->SaveButton->click();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Cedar")), QStringLiteral("Cedar"));
}

TEST_F(CampgroundsPageTest, TheLinksGoToTheOpenerAsEncodedAddresses)
{
    addCampground(QStringLiteral("Pine Lake"), QStringLiteral("OR"), QStringLiteral("Bend"));
    auto page = open();
    auto* g = page->CampgroundMainContainer;
    g->show();
    click(g->tfCGName, QPoint(5, 5), Qt::ControlModifier);
    g->tfCGEMail->setText(QStringLiteral("info@pine.example?bcc=x@evil.example"));
    click(g->tfCGEMail, QPoint(5, 5), Qt::ShiftModifier);
    g->tfCGURL->setText(QStringLiteral("pine.example/book"));
    click(g->tfCGURL, QPoint(5, 5), Qt::ShiftModifier);
    g->tfCGGPS->setText(QStringLiteral("44.05"));
    g->tfCGGPS1->setText(QStringLiteral("-121.31"));
    click(g->tfCGGPS, QPoint(5, 5), Qt::ShiftModifier);
    // Once the address is handed on, the field takes the click as well: the
    // Shift-click selects up to where it landed.
    EXPECT_EQ(g->tfCGURL->selectedText(), QStringLiteral("pine.example/book"));
    EXPECT_EQ(g->tfCGGPS->selectedText(), QStringLiteral("44.05"));
    EXPECT_EQ(g->bbMap->text(), QStringLiteral("Google MAP"));
    g->bbMap->click();
    // Clicks without their key open nothing.
    click(g->tfCGName, QPoint(5, 5));
    click(g->tfCGURL, QPoint(5, 5));
    ASSERT_EQ(opener.opened.size(), 5);
    EXPECT_EQ(opener.opened[0], QStringLiteral("https://www.google.com/search?q=Pine+Lake+Bend+OR"));
    EXPECT_TRUE(opener.opened[1].startsWith(QStringLiteral("mailto:info@pine.example"))) << opener.opened[1].toStdString();
    EXPECT_FALSE(opener.opened[1].contains(QStringLiteral("?bcc")));
    EXPECT_EQ(opener.opened[2], QStringLiteral("http://pine.example/book"));
    EXPECT_EQ(opener.opened[3], QStringLiteral("http://maps.google.com/maps?q=44.05"));
    EXPECT_EQ(opener.opened[4], QStringLiteral("http://maps.google.com/maps?q=44.05%2C-121.31"));

    // Empty fields and other schemes are refused with their messages.
    g->tfCGURL->setText(QStringLiteral("javascript:alert(1)"));
    dialogs.expect(QStringLiteral("Please enter a valid URL."));
    click(g->tfCGURL, QPoint(5, 5), Qt::ShiftModifier);
    g->tfCGEMail->clear();
    dialogs.expect(QStringLiteral("Please enter a email address."));
    click(g->tfCGEMail, QPoint(5, 5), Qt::ShiftModifier);
    g->tfCGGPS->clear();
    g->tfCGGPS1->clear();
    dialogs.expect(QStringLiteral("Please enter a valid GPS Coordinates."));
    g->bbMap->click();
    dialogs.expect(QStringLiteral("Please enter a valid GPS Coordinates."));
    click(g->tfCGGPS, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(opener.opened.size(), 5);
}

TEST_F(CampgroundsPageTest, AClickInARatingCellOpensTheRatingWindowAndStoresTheRating)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    page->CampgroundPanel->setCurrentIndex(1);
    ChecklistTab* fac = page->Checklist(QStringLiteral("ccCGFac1"));
    const int row = int(fac->Titles().indexOf(QStringLiteral("Pavilion")));
    const QRect cell = fac->lbList->visualRect(fac->lbList->model()->index(row, 1));
    modals.expect<winCGRate>([](winCGRate& w) {
        EXPECT_EQ(w.laRateTitle->text(), QStringLiteral("Pavilion"));
        EXPECT_TRUE(w.rbRate[0]->isChecked());
        w.rbRate[6]->click();
    });
    click(fac->lbList->viewport(), cell.center());
    settle();
    EXPECT_EQ(fac->lbList->Cell(row, 1), QStringLiteral("6/10"));
    EXPECT_EQ(number(QStringLiteral("SELECT rate FROM CGFac WHERE cg_item = 'AspenPavilion'")), 6);
    EXPECT_EQ(number(QStringLiteral("SELECT yes FROM CGFac WHERE cg_item = 'AspenPavilion'")), 0);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(CampgroundsPageTest, TheButtonsShowOnTheGeneralTabOnlyAndTheHistoryListRefillsWhenShown)
{
    addCampground(QStringLiteral("Aspen"));
    auto page = open();
    retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Sisters"));
    const QRect panel = page->CampgroundPanel->geometry();
    page->CampgroundPanel->setCurrentIndex(1);
    settle();
    EXPECT_FALSE(page->SaveButton->isVisible());
    EXPECT_FALSE(page->DeleteButton->isVisible());
    // The tabs keep their frame: hiding the buttons leaves their room empty.
    EXPECT_EQ(page->CampgroundPanel->geometry(), panel);
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO CGHist (tfArrivalDate, campground, tfCampFee) VALUES ('7/4/2021', 'Aspen', '45')"));
    EXPECT_EQ(page->ccCGHistList1->lbList->ListCount(), 0);
    page->CampgroundPanel->setCurrentIndex(9);
    EXPECT_EQ(page->ccCGHistList1->lbList->ListCount(), 1);
    page->CampgroundPanel->setCurrentIndex(0);
    EXPECT_TRUE(page->SaveButton->isVisible());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->text(), QStringLiteral("Sisters"));
}

// The record buttons keep their distance to the page's right and bottom
// edges, the state filter and its caption theirs to the band's left edge.
TEST_F(CampgroundsPageTest, TheRecordButtonsAndTheStateFilterStandAtTheirFrames)
{
    auto page = open();
    const auto frame = [&page](const QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    for (const QSize size : {QSize(1150, 596), QSize(1400, 800)}) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        settle();
        EXPECT_EQ(frame(page->DeleteButton), QRect(size.width() - 192, size.height() - 40, 80, 20));
        EXPECT_EQ(frame(page->SaveButton), QRect(size.width() - 100, size.height() - 40, 80, 20));
        EXPECT_EQ(frame(page->Label1), QRect(904, 20, 97, 20));
        EXPECT_EQ(frame(page->PU_States), QRect(1009, 20, 70, 20));
        EXPECT_EQ(frame(page->Label4).topLeft(), QPoint(20, 13));
    }
}

TEST_F(CampgroundsPageTest, TooltipsFollowThePreferenceButTheSiteListsAreSetOnEveryLoad)
{
    addCampground(QStringLiteral("Aspen"));
    GlobalModule::PrefToolTip = true;
    {
        auto page = open();
        EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->toolTip(), QStringLiteral("\nOptional"));
        // An empty first line, the name's rule, then the search on its own line.
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->toolTip(),
                  QStringLiteral("\nCampground name. Must be unique.\nTaping while holding down the Control-Key will "
                                 "'Google' campground name and address in your web browser."));
        EXPECT_TRUE(page->Checklist(QStringLiteral("ccCGFac1"))->lbList->toolTip().isEmpty());
    }
    GlobalModule::PrefToolTip = false;
    auto page = open();
    EXPECT_TRUE(page->CampgroundMainContainer->tfCGCity->toolTip().isEmpty());
    EXPECT_TRUE(page->SaveButton->toolTip().isEmpty());
    ChecklistTab* sites = page->Checklist(QStringLiteral("ccCGSite1"));
    EXPECT_EQ(sites->lbList->toolTip(), QStringLiteral("\nCheck if item is available at campsite. You may also rate."));
    EXPECT_EQ(sites->bbAdd->toolTip(), QStringLiteral("\nAdd item to above list."));
}

TEST_F(CampgroundsPageTest, EveryControlHasANameAndTheKeyboardAloneAddsACampground)
{
    auto page = open();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page.get()) || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<platform::PopupMenu*>(w)
            || qobject_cast<platform::ListBox*>(w)) {
            const bool labelled = !w->accessibleName().isEmpty() || w->property("caption").isValid();
            bool buddy = labelled;
            for (QLabel* l : page->findChildren<QLabel*>())
                buddy = buddy || l->buddy() == w;
            EXPECT_TRUE(buddy) << w->objectName().toStdString();
        }
    }
    // With no campground stored the page waits for one: type a name, Return saves.
    EXPECT_FALSE(page->CampgroundMainContainer->tfCGName->isReadOnly());
    page->CampgroundMainContainer->tfCGName->setFocus();
    testing_support::type(page->CampgroundMainContainer->tfCGName, QStringLiteral("Keys"));
    testing_support::key(page->CampgroundMainContainer->tfCGName, Qt::Key_Return);
    settle();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Keys")), QStringLiteral("Keys"));
}

// At the smallest window every General field keeps its height and stands
// clear of the others; a larger window only gives the quick comment more
// room, which keeps its margins to the tab's edges.
TEST_F(CampgroundsPageTest, TheGeneralTabFitsTheSmallestWindowAndOnlyTheQuickCommentGrows)
{
    auto page = open();
    page->resize(1150, 596);
    settle();
    auto* g = page->CampgroundMainContainer;
    testing_support::ExpectFitsWithoutOverlap(*g);
    if (qEnvironmentVariableIsSet("WENDMOOR_SHOT"))
        page->grab().save(QStringLiteral("/tmp/shots-campgrounds/general.png"));
    for (QLineEdit* f : g->findChildren<QLineEdit*>())
        EXPECT_GE(f->height(), f->minimumSizeHint().height()) << f->objectName().toStdString();
    // The city row begins under the name and address, past the coordinates.
    EXPECT_EQ(g->tfCGCity->x(), g->tfCGName->x());
    QMap<QWidget*, QRect> before;
    for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(w, w->geometry());

    page->resize(1400, 800);
    settle();
    testing_support::ExpectFitsWithoutOverlap(*g);
    // A caption may run wider; it stays where it stood.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() == g->taQNote)
            continue;
        if (qobject_cast<QLabel*>(it.key()))
            EXPECT_EQ(it.key()->pos(), it.value().topLeft()) << qPrintable(it.key()->objectName());
        else
            EXPECT_EQ(it.key()->geometry(), it.value()) << qPrintable(it.key()->objectName());
    }
    const QRect note = g->taQNote->geometry();
    EXPECT_GT(note.height(), before.value(g->taQNote).height());
    EXPECT_EQ(note.left(), 19);
    EXPECT_EQ(g->width() - 1 - note.right(), 18);
    EXPECT_EQ(g->height() - 1 - note.bottom(), 22);
}

// A delete whose read of the campground shown next fails shows none: the
// deleted one is gone from the file, and Delete then asks for a row.
TEST_F(CampgroundsPageTest, ADeleteWhoseNextCampgroundCannotBeReadShowsNone)
{
    addCampground(QStringLiteral("Aspen"), QStringLiteral("OR"), QStringLiteral("Bend"));
    addCampground(QStringLiteral("Birch"), QStringLiteral("OR"), QStringLiteral("Sisters"));
    auto page = open();
    auto* g = page->CampgroundMainContainer;
    ASSERT_EQ(g->tfCGName->text(), QStringLiteral("Aspen"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM campground WHERE tfCGName");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("CampgroundContainerControl.CGPopData"));
        page->DeleteButton->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Aspen")), QStringLiteral("<none>"));
    EXPECT_EQ(page->LBCGName->ListCount(), 1);
    EXPECT_EQ(page->LBCGName->ListIndex(), -1);
    EXPECT_TRUE(g->tfCGName->text().isEmpty());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Birch")), QStringLiteral("Birch"));

    // The emptied form takes a campground typed there without New.
    retype(g->tfCGName, QStringLiteral("Cedar"));
    retype(g->tfCGCity, QStringLiteral("Bend"));
    page->SaveButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Cedar")), QStringLiteral("Bend"));
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Birch")), QStringLiteral("Sisters"));
    EXPECT_EQ(page->LBCGName->ListCount(), 2);
}

} // namespace

// At the quit, once a business, reservation or visit held on its own tab was
// saved or dropped there, the question about the campground's own edits is
// asked on the tab the user was on, as before another campground: asked on
// the sub-record's tab, Cancel left the campground's edits out of sight and
// its Save button hidden.
TEST_F(CampgroundsPageTest, AtTheQuitTheCampgroundsOwnQuestionComesBackToTheTabTheUserWasOn)
{
    const struct {
        const char* how;
        int tab;
        const char* question;
        void (*edit)(CampgroundContainerControl&);
        Button answer;
    } passes[] = {
        {"business saved", 6, "Business",
         [](CampgroundContainerControl& p) { p.ccCGBuz1->taSelCom->setPlainText(QStringLiteral("Edited")); },
         Button::Action},
        {"reservation dropped", 7, "Reservation",
         [](CampgroundContainerControl& p) { retype(p.ccCGResv1->tfConfirm, QStringLiteral("Edited")); },
         Button::Alternate},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        for (const char* table : {"CampGround", "CGHist", "CGReservations", "CGBuz"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        addCampground(QStringLiteral("Birch"), QStringLiteral("WA"), QStringLiteral("Sisters"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, tfConfirm) VALUES ('Birch', '8/8/2022', 'A1')"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) "
                            "VALUES ('BirchDeli', 'Birch', 'Deli', 3, 'Food', 'A1')"));
        auto page = open();
        showCampground(*page, QStringLiteral("Birch"));
        page->CampgroundPanel->setCurrentIndex(pass.tab);
        pass.edit(*page);
        page->CampgroundPanel->setCurrentIndex(0);
        retype(page->CampgroundMainContainer->tfCGCity, QStringLiteral("Bend"));
        QList<int> tabsShown;
        QObject::connect(page->CampgroundPanel, &QTabWidget::currentChanged, page.get(),
                         [&tabsShown](int tab) { tabsShown << tab; });
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + QLatin1String(pass.question)
                           + QStringLiteral(" Record?"),
                       pass.answer);
        dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Cancel);
        EXPECT_FALSE(page->SaveAtQuit());
        page->Editor().QuitAbandoned();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(tabsShown, (QList<int>{pass.tab, 0}));
        EXPECT_EQ(page->CampgroundMainContainer->tfCGCity->text(), QStringLiteral("Bend"));
        EXPECT_FALSE(page->SaveButton->isHidden());
        EXPECT_EQ(scalar(QStringLiteral("SELECT tfCGCity FROM CampGround")).toString(), QStringLiteral("Sisters"));
    }
}

// Reservations, visits and businesses stored under the campground's name in
// other letter case are listed as its own, so its delete takes them too: a
// campground added later under that name no longer shows them. A twin whose
// exact name they carry keeps them.
TEST_F(CampgroundsPageTest, DeleteTakesTheRowsListedUnderTheNameInOtherLetterCaseUnlessATwinOwnsThem)
{
    const auto left = [&] {
        return QStringList{QString::number(number(QStringLiteral("SELECT count(*) FROM CGReservations"))),
                           QString::number(number(QStringLiteral("SELECT count(*) FROM CGHist"))),
                           QString::number(number(QStringLiteral("SELECT count(*) FROM CGBuz")))}
            .join(QLatin1Char(' '));
    };
    const struct {
        const char* name;
        const char* twin;      // another stored campground, or none
        const char* remains;   // reservations, visits, businesses left
    } cases[] = {{"no twin", nullptr, "1 0 1"}, {"twin in capitals", "ASPEN", "2 1 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& table : {QStringLiteral("CampGround"), QStringLiteral("CGReservations"),
                                     QStringLiteral("CGBuz"), QStringLiteral("CGHist")})
            exec(QStringLiteral("DELETE FROM ") + table);
        addCampground(QStringLiteral("Aspen"));
        if (c.twin)
            addCampground(QString::fromUtf8(c.twin));
        addCampground(QStringLiteral("Birch"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate) VALUES "
                            "('ASPEN', '7/4/2021'), ('Aspen', '7/5/2021'), ('Birch', '7/6/2021')"));
        exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('ASPEN', '7/4/2020')"));
        exec(QStringLiteral("INSERT INTO CGBuz (cg_item, campground, item, rate, tag, note) VALUES "
                            "('ASPENDeli', 'ASPEN', 'Deli', 3, 'Food', 'Subs'), ('BirchDeli', 'Birch', 'Deli', 3, 'Food', 'Subs')"));
        auto page = open();
        showCampground(*page, QStringLiteral("Aspen"));
        EXPECT_EQ(firstColumn(*page->ccCGResv1->lbListResv).size(), c.twin ? 1 : 2);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Aspen")), QStringLiteral("<none>"));
        EXPECT_EQ(left(), QString::fromUtf8(c.remains));
        if (c.twin) {
            showCampground(*page, QString::fromUtf8(c.twin));
            EXPECT_EQ(firstColumn(*page->ccCGResv1->lbListResv), QStringList{QStringLiteral("7/4/2021")});
            EXPECT_EQ(firstColumn(*page->ccCGBuz1->lbList), QStringList{QStringLiteral("Deli")});
        }
    }

    // Those rows unread: the delete stops, rolled back, and keeps it all.
    addCampground(QStringLiteral("Aspen"));
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Aspen', '7/5/2020'), ('aspen', '7/6/2020')"));
    auto page = open();
    showCampground(*page, QStringLiteral("Aspen"));
    const QString before = left();
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT rowid FROM CGHist WHERE casefold");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("Error reading record: "));
        page->DeleteButton->click();
        settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Aspen")), QStringLiteral("Aspen"));
    EXPECT_EQ(left(), before);
}
