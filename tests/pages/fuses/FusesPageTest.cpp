/*
 * Runs the fuses page as a user would: choose a vehicle, select a row, press "+" or "-",
 * double-click to edit, export. The fixture stores vehicles and fuses, opens the page and collects
 * the fuse windows that it opens; the tests then compare the rows listed with the rows in the
 * table. Two editors are covered, the separate fuse window and the page's own hidden one, which
 * follows the selected row. A fuse window's save or a delete reads the list again, in stored
 * order, and a failing read is staged with StatementFault and must be told once.
 */
#include "PageFixture.h"
#include "StoredRecords.h"
#include "StatementFault.h"
#include "UserInput.h"

#include "data/DependentDeletes.h"
#include "data/PrefStore.h"
#include "data/schema/DatabaseSchema.h"
#include "pages/PageTable.h"
#include "pages/fuses/AmpsSwatch.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/fuses/FuseEditWindow.h"
#include "pages/fuses/FuseRecords.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/UpDownArrows.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

using testing_support::PageFixture;
using testing_support::settle;

class FusesPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The table the start makes.
        DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
    }
    void addVehicles()
    {
        // The vehicles get the ids 1 and 2, which the tests use as they stand. The pick lists are
        // built once the vehicles are stored, so that they can hold them.
        testing_support::storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep \"Big\" Straße")});
        GlobalModule::BuildAllPickLists();
    }
    // Returns the new fuse's id, or -1 after marking the test as failed when nothing was stored.
    qint64 addFuse(qint64 vehicle, const QString& size, double amps, qint64 installed = 4, qint64 spare = 2)
    {
        const auto id = FuseRecords::FuseInsert(vehicle, {QStringLiteral("Blade"), size, amps, installed, spare});
        EXPECT_TRUE(id);
        return id.value_or(-1);
    }
    std::unique_ptr<FuseContainerControl> open()
    {
        auto page = openPage<FuseContainerControl>(Pages::Fuses);
        // The page announces its fuse windows by this signal, so a test can reach them; the
        // connection is made before a click can open one.
        QObject::connect(page.get(), &FuseContainerControl::editWindowOpened,
                         [this](FuseEditWindow* w) { windows.push_back(w); });
        return page;
    }
    // Sets the row whose text equals the name; with no such row the choice stays as it was, so a
    // name must be in the list first.
    static void chooseVehicle(FuseContainerControl& p, const QString& name)
    {
        for (int r = 0; r < p.VehiclePopup()->ListCount(); ++r)
            if (p.VehiclePopup()->RowText(r) == name)
                p.VehiclePopup()->SetListIndex(r);
    }
    // Joins the six cells of a row as vehicle, type, size, amperage, installed and spare; rows
    // come in the order listed, which a sorted heading may change.
    static QStringList shown(FuseContainerControl& p)
    {
        QStringList out;
        for (int r = 0; r < p.FusesListBox->ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << p.FusesListBox->Cell(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    qint64 fuses() { return count(QStringLiteral("Fuses")); }
    // In the order opened. A window deletes itself after it closes, and its entry then turns null.
    std::vector<QPointer<FuseEditWindow>> windows;
};

TEST_F(FusesPageTest, ChoosingAVehicleListsItsFusesAndSharesTheChoice)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(2, QStringLiteral("Maxi"), 10, 0, 1);
    addFuse(1, QStringLiteral("Regular"), 0.5);
    auto page = open();
    // Nothing stored chosen: every fuse, none selected.
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Mini|7.5|4|2", "Jeep \"Big\" Straße|Blade|Maxi|10|0|1",
                                         "Bounder|Blade|Regular|0.5|4|2"}));
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);

    // The choice must reach the rest of the program: the host is asked for one refresh, and the
    // vehicle names that other pages keep follow it.
    const int refreshes = host.vehiclePopupRefreshes;
    chooseVehicle(*page, QStringLiteral("Bounder"));
    EXPECT_EQ(host.vehiclePopupRefreshes, refreshes + 1);
    EXPECT_EQ(host.selectedId, 1);
    for (const QString* name : {&GlobalModule::PartVehicle, &GlobalModule::PMSelectVehicle, &GlobalModule::ServiceVehicle,
                                &GlobalModule::TireVehicle, &GlobalModule::FuelVehicle})
        EXPECT_EQ(*name, QStringLiteral("Bounder"));
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Mini|7.5|4|2", "Bounder|Blade|Regular|0.5|4|2"}));
    // A flag left on after the fill would outlast the choice, so it has to be off again here.
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);

    // A vehicle with no fuses: the editor's empty state.
    exec(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (3, 'Toad')"));
    // The popup doesn't know the vehicle inserted behind its back until it is filled again.
    page->RefreshFilterPopups();
    chooseVehicle(*page, QStringLiteral("Toad"));
    EXPECT_EQ(page->FusesListBox->ListCount(), 0);
    // isHidden() tells whether the button itself was hidden; isVisible() would be false for as
    // long as the editor round it is out of sight.
    EXPECT_FALSE(page->CancelButton->isHidden());
    EXPECT_EQ(page->UpdateButton->text(), QStringLiteral("Save"));
    EXPECT_FALSE(page->FusesGroupBox->isEnabled());
}

// A stored vehicle that is gone chooses no row: the list stays empty until
// the user chooses one.
TEST_F(FusesPageTest, AStoredVehicleThatIsGoneListsNothingUntilOneIsChosen)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    // Vehicle 9 isn't stored, yet a fuse refers to it: neither that fuse nor the whole list may
    // appear in place of an empty one.
    addFuse(9, QStringLiteral("Maxi"), 10);
    host.selectedId = 9;
    auto page = open();
    settle();
    EXPECT_EQ(page->VehiclePopup()->ListIndex(), -1);
    EXPECT_EQ(page->FusesListBox->ListCount(), 0);
    EXPECT_EQ(host.selectedId, 9);
    chooseVehicle(*page, QStringLiteral("Bounder"));
    EXPECT_EQ(shown(*page), QStringList{"Bounder|Blade|Mini|7.5|4|2"});
}

TEST_F(FusesPageTest, SelectingARowLoadsTheHiddenEditorAndTheRememberedRowRule)
{
    addVehicles();
    for (double amps : {5.0, 90.0, 15.0, 20.0, 30.0})
        addFuse(1, QStringLiteral("Mini"), amps);
    auto page = open();
    page->FusesListBox->SetListIndex(1);
    EXPECT_EQ(page->LastSelectedRow, 1);
    EXPECT_EQ(page->AmpsPopupMenu->Text(), QStringLiteral("90"));
    EXPECT_EQ(page->AmpsCanvas->FillColour(), QColor(Qt::black));
    page->FusesListBox->SetListIndex(2);
    EXPECT_EQ(page->AmpsCanvas->FillColour(), QColor::fromRgb(0x009CCE));
    // Row 4 is remembered. Two of the five fuses then go, leaving rows 0 to 2, so 4 is past the
    // end and row 0 is selected. The second refill finds row 1 in range and selects nothing.
    page->FusesListBox->SetListIndex(4);
    // A refill with the remembered row past its end selects the first row.
    exec(QStringLiteral("DELETE FROM Fuses WHERE Amps IN (20, 30)"));
    page->RefreshAll();
    EXPECT_EQ(page->FusesListBox->ListIndex(), 0);
    // Within it, nothing is selected.
    page->FusesListBox->SetListIndex(1);
    page->RefreshAll();
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
}

TEST_F(FusesPageTest, ReturnOnThePageWritesNothing)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    auto page = open();
    chooseVehicle(*page, QStringLiteral("Bounder"));
    page->FusesListBox->SetListIndex(0);
    const double modified = scalar(QStringLiteral("SELECT Modified FROM Fuses")).toDouble();
    // The clock moves on so that a write, even of the same values, would change Modified and be
    // noticed.
    clock.time = clock.time.addSecs(100);
    // Return is sent to the list, the page and the "+" button, where a default button or a pressed
    // "+" might answer it.
    for (QWidget* w : std::initializer_list<QWidget*>{page->FusesListBox, page.get(), page->AddSegment})
        testing_support::key(w, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_EQ(fuses(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Modified FROM Fuses")).toDouble(), modified);
    EXPECT_FALSE(page->UpdateButton->isDefault());
    // The editor out of sight takes no focus.
    EXPECT_EQ(page->UpdateButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(page->TypePopupMenu->focusPolicy(), Qt::NoFocus);
}

TEST_F(FusesPageTest, MinusRemovesTheSelectedFuseAtOnceAndWithoutOneOnlyRefills)
{
    addVehicles();
    const qint64 a = addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(1, QStringLiteral("Maxi"), 50);
    addFuse(2, QStringLiteral("Micro2"), 5);
    auto page = open();
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
    page->DeleteSegment->click();
    EXPECT_EQ(fuses(), 3);
    EXPECT_EQ(page->FusesListBox->ListCount(), 3);

    page->FusesListBox->SetListIndex(0);
    page->DeleteSegment->click();
    EXPECT_EQ(fuses(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Fuses WHERE ID = %1").arg(a)).toInt64(), 0);
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Maxi|50|4|2", "Jeep \"Big\" Straße|Blade|Micro2|5|4|2"}));
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);

    // A refused delete is told and leaves the row; the list is read again,
    // as after any delete, with no row selected.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Fuses BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    page->FusesListBox->SetListIndex(1);
    // Changed behind the page's back: the 7 shows up in the list only if the refused delete has
    // read it again.
    exec(QStringLiteral("UPDATE Fuses SET Spare = 7 WHERE Size = 'Micro2'"));
    dialogs.expect(QStringLiteral("DB Error: kept"));
    page->DeleteSegment->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FusesListBox->ListCount(), 2);
    EXPECT_EQ(shown(*page).at(1), QStringLiteral("Jeep \"Big\" Straße|Blade|Micro2|5|4|7"));
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
    EXPECT_EQ(fuses(), 2);
}

TEST_F(FusesPageTest, ARefusedMinusLogsTheDatabasesWordsAndCodeAndKeepsTheFuse)
{
    struct Case {
        const char* name;
        // A function, so that the fault is made right before the delete and is gone after it; for
        // the trigger case it gives none.
        std::function<std::unique_ptr<testing_support::StatementFault>()> fault;
        QString trigger;
        QString logged;
    };
    // The log line ends with the database's code: 1811 is SQLite's extended code for a constraint
    // raised by a trigger and 9 its code for an interrupted statement.
    const std::vector<Case> cases = {
        {"trigger refuses the row", [] { return nullptr; },
         QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Fuses BEGIN SELECT RAISE(ABORT, 'kept'); END"),
         QStringLiteral("DB Error: kept 1811")},
        {"delete interrupted",
         [] { return std::make_unique<testing_support::StatementFault>(Data::MainDB->handle(), "DELETE from Fuses"); },
         QString(), QStringLiteral("DB Error: interrupted 9")},
    };
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    auto page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.trigger.isEmpty())
            exec(c.trigger);
        page->FusesListBox->SetListIndex(0);
        log.lines.clear();
        dialogs.expect(QStringLiteral("DB Error: "));
        {
            const auto fault = c.fault();
            page->DeleteSegment->click();
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(log.lines.contains(c.logged)) << log.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fuses(), 1);
        EXPECT_EQ(page->FusesListBox->ListCount(), 1);
        // The second case makes no trigger, hence IF EXISTS; the first one's would otherwise
        // refuse the next delete with the wrong code.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS keep"));
    }
}

TEST_F(FusesPageTest, MinusUnderAHeadingsOrderListsTheFusesAgainInStoredOrder)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(1, QStringLiteral("Maxi"), 50);
    addFuse(2, QStringLiteral("ATC"), 5);
    auto page = open();
    // Emitting the header's signal does what a click on the size heading does. The rows then read
    // ATC, Maxi, Mini, so row 1 is Maxi. A list still sorted after the delete would show ATC
    // before Mini, where the stored order has Mini first.
    page->FusesListBox->header()->sectionClicked(2);
    ASSERT_EQ(page->FusesListBox->Cell(0, 2), QStringLiteral("ATC"));
    page->FusesListBox->SetListIndex(1);   // Maxi
    page->DeleteSegment->click();
    EXPECT_EQ(fuses(), 2);
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Mini|7.5|4|2", "Jeep \"Big\" Straße|Blade|ATC|5|4|2"}));
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
}

// A save in the fuse window, like any refill, lists the fuses in stored
// order again and marks no heading.
TEST_F(FusesPageTest, UnderAHeadingsOrderAFuseWindowSaveListsTheFusesInStoredOrder)
{
    enum class Step { Edit, Add, Filter };
    const QStringList stored{"Bounder|Blade|Mini|7.5|4|2", "Bounder|Blade|Maxi|50|4|2", "Bounder|Blade|ATC|5|4|2"};
    // The added fuse takes the window's first choices, Regular and 0.5, with installed stepped
    // from empty to 1 and spare 0. The edit takes Mini's installed count from 4 to 5.
    const struct {
        Step step;
        QStringList rows;
    } cases[] = {
        {Step::Edit, {"Bounder|Blade|Mini|7.5|5|2", stored[1], stored[2]}},
        {Step::Add, stored + QStringList{"Bounder|Blade|Regular|0.5|1|0"}},
        {Step::Filter, stored},
    };
    addVehicles();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM Fuses"));
        addFuse(1, QStringLiteral("Mini"), 7.5);
        addFuse(1, QStringLiteral("Maxi"), 50);
        addFuse(1, QStringLiteral("ATC"), 5);
        windows.clear();
        auto page = open();
        chooseVehicle(*page, QStringLiteral("Bounder"));
        page->FusesListBox->header()->sectionClicked(2);
        ASSERT_EQ(page->FusesListBox->Cell(0, 2), QStringLiteral("ATC"));
        ASSERT_TRUE(page->FusesListBox->header()->isSortIndicatorShown());
        if (c.step == Step::Filter) {
            // Going to another vehicle and back fills the list twice, with no window involved.
            chooseVehicle(*page, QStringLiteral("Jeep \"Big\" Straße"));
            chooseVehicle(*page, QStringLiteral("Bounder"));
        } else {
            if (c.step == Step::Add) {
                page->AddSegment->click();
            } else {
                page->FusesListBox->SetListIndex(2);   // Mini
                emit page->FusesListBox->doubleClick();
            }
            ASSERT_EQ(windows.size(), 1u);
            windows[0]->InstalledArrows->UpButton()->click();
            windows[0]->UpdateButton->click();
            settle();
        }
        EXPECT_EQ(shown(*page), c.rows);
        // The heading's mark must go with the order, or it would claim an order that the rows no
        // longer have.
        EXPECT_EQ(page->FusesListBox->SortedColumn(), -1);
        EXPECT_FALSE(page->FusesListBox->header()->isSortIndicatorShown());
    }
}

TEST_F(FusesPageTest, PlusOpensANewFuseWindowWhoseSaveShowsTheFuse)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    auto page = open();
    chooseVehicle(*page, QStringLiteral("Bounder"));
    page->AddSegment->click();
    ASSERT_EQ(windows.size(), 1u);
    FuseEditWindow* w = windows[0];
    EXPECT_EQ(w->windowTitle(), QStringLiteral("New Fuse"));
    EXPECT_EQ(w->UpdateButton->text(), QStringLiteral("Save"));
    EXPECT_TRUE(w->VehiclePopupMenu->isEnabled());
    w->GlassRadioButton->setChecked(true);
    w->SizePopupMenu->SetListIndex(FuseRecords::FuseSizes().indexOf(QStringLiteral("Micro3")));
    w->AmpsPopupMenu->SetListIndex(FuseRecords::FuseAmps().indexOf(QStringLiteral("20")));
    // Spare "3.9" is stored as 3 and the untouched, empty installed count as 0, as the listed row
    // below shows.
    w->SpareField->setText(QStringLiteral("3.9"));
    w->UpdateButton->click();
    settle();
    EXPECT_TRUE(windows[0].isNull());
    EXPECT_EQ(fuses(), 2);
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Mini|7.5|4|2", "Bounder|Glass|Micro3|20|0|3"}));

    // A fuse of another vehicle than the one listed is stored, not listed.
    page->AddSegment->click();
    ASSERT_EQ(windows.size(), 2u);
    // The window's list has no entry for all vehicles, so row 1 is the second vehicle, the Jeep;
    // in the page's own list it is row 2.
    windows[1]->VehiclePopupMenu->SetListIndex(1);
    windows[1]->UpdateButton->click();
    EXPECT_EQ(fuses(), 3);
    EXPECT_EQ(page->FusesListBox->ListCount(), 2);
}

// Both openers return at once with the window up and modal to the page's
// window, so the pages behind it can't delete its fuse or its vehicle
// until it is closed.
TEST_F(FusesPageTest, TheFuseWindowHoldsThePagesWindowUntilItCloses)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    auto page = open();
    chooseVehicle(*page, QStringLiteral("Bounder"));
    // The two ways to open a fuse window share the checks below, and each has to return with the
    // window still open: a call that waited for it would not reach them.
    const std::vector<std::pair<const char*, std::function<void()>>> openers{
        {"plus", [&] { page->AddSegment->click(); }},
        {"double-click",
         [&] {
             page->FusesListBox->SetListIndex(0);
             emit page->FusesListBox->doubleClick();
         }},
    };
    for (const auto& [name, openWindow] : openers) {
        SCOPED_TRACE(name);
        windows.clear();
        openWindow();
        ASSERT_EQ(windows.size(), 1u);
        QPointer<FuseEditWindow> w = windows[0];
        EXPECT_TRUE(w->isVisible());
        // Qt::WindowModal blocks input to the parent window, so the parent must be the page's own
        // window for the pages behind to be held.
        EXPECT_EQ(w->windowModality(), Qt::WindowModal);
        EXPECT_EQ(w->parentWidget(), page->window());
        EXPECT_EQ(QApplication::activeModalWidget(), w.data());
        w->CancelButton->click();
        settle();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(fuses(), 1);
}

TEST_F(FusesPageTest, ADoubleClickEditsTheFuseInItsWindowOnItsVehicle)
{
    addVehicles();
    addFuse(2, QStringLiteral("Mini"), 7.5);
    const qint64 b = addFuse(2, QStringLiteral("Maxi"), 60, 1, 1);
    auto page = open();
    page->FusesListBox->SetListIndex(1);
    emit page->FusesListBox->doubleClick();
    ASSERT_EQ(windows.size(), 1u);
    FuseEditWindow* w = windows[0];
    // Row 1 must open the fuse in that row and not the first of its vehicle, since both fuses
    // belong to vehicle 2.
    EXPECT_EQ(w->FuseID, b);
    EXPECT_EQ(w->UpdateButton->text(), QStringLiteral("Update"));
    EXPECT_EQ(w->VehiclePopupMenu->Text(), QStringLiteral("Jeep \"Big\" Straße"));
    EXPECT_FALSE(w->VehiclePopupMenu->isEnabled());
    EXPECT_EQ(w->AmpsCanvas->FillColour(), QColor::fromRgb(0x009CCE));
    w->InstalledArrows->UpButton()->click();
    w->UpdateButton->click();
    EXPECT_EQ(shown(*page).at(1), QStringLiteral("Jeep \"Big\" Straße|Blade|Maxi|60|2|1"));
    // The save writes the counts but leaves the fuse with its vehicle.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VehicleID FROM Fuses WHERE ID = %1").arg(b)).toInt64(), 2);
}

// A fuse removed with "-" while its window is open is not saved as if it
// were: Update says so and the window keeps what was typed; the other
// fuse's window still saves its own fuse.
TEST_F(FusesPageTest, UpdateOnAFuseRemovedSinceItsWindowOpenedSaysNothingWasSaved)
{
    addVehicles();
    const qint64 a = addFuse(1, QStringLiteral("Mini"), 7.5);
    const qint64 b = addFuse(1, QStringLiteral("Maxi"), 60, 1, 1);
    auto page = open();
    // The signal is emitted directly, so the second window opens although the first is modal and
    // would hold back a real double-click.
    for (int row : {0, 1}) {
        page->FusesListBox->SetListIndex(row);
        emit page->FusesListBox->doubleClick();
    }
    ASSERT_EQ(windows.size(), 2u);
    // Row 0 is the fuse of the first window. Deleting it leaves that window with an id that no row
    // has.
    page->FusesListBox->SetListIndex(0);
    page->DeleteSegment->click();
    ASSERT_EQ(fuses(), 1);

    QPointer<FuseEditWindow> gone = windows[0];
    ASSERT_EQ(gone->FuseID, a);
    gone->SpareField->setText(QStringLiteral("9"));
    dialogs.expect(QStringLiteral("This fuse is no longer stored; nothing was saved."));
    gone->UpdateButton->click();
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(gone.isNull());
    EXPECT_TRUE(gone->isVisible());
    // The typed 9 stays in the field, so the user loses nothing by the refusal; Cancel still
    // closes the window.
    EXPECT_EQ(gone->SpareField->text(), QStringLiteral("9"));
    EXPECT_EQ(fuses(), 1);
    EXPECT_EQ(shown(*page), QStringList{"Bounder|Blade|Maxi|60|1|1"});
    gone->CancelButton->click();
    settle();
    EXPECT_TRUE(gone.isNull() || !gone->isVisible());

    // The other window holds its own id, so it saves its fuse as usual: spare goes from 1 to 2.
    windows[1]->SpareArrows->UpButton()->click();
    windows[1]->UpdateButton->click();
    settle();
    EXPECT_TRUE(windows[1].isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Spare FROM Fuses WHERE ID = %1").arg(b)).toInt64(), 2);
    EXPECT_EQ(shown(*page), QStringList{"Bounder|Blade|Maxi|60|1|2"});
}

// A fuse removed with "-" while its window is open, whose id a fuse added
// since took, is not written over by that window: Update says nothing was
// saved and the added fuse keeps its values. A fuse stored without a
// creation time is still saved from its window.
TEST_F(FusesPageTest, UpdateOnARemovedFuseWhoseIdAnotherFuseTookWritesNothing)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    // This fuse has the highest id. Once it is deleted, the next insert gets that id again, so the
    // first window's id leads to another fuse.
    const qint64 b = addFuse(1, QStringLiteral("Maxi"), 60, 1, 1);
    auto page = open();
    page->FusesListBox->SetListIndex(1);
    emit page->FusesListBox->doubleClick();
    ASSERT_EQ(windows.size(), 1u);
    page->FusesListBox->SetListIndex(1);
    page->DeleteSegment->click();
    // The clock moves on so that the added fuse has another creation time than the removed one;
    // with the same id, that time is what tells them apart.
    clock.time = clock.time.addSecs(90);
    page->AddSegment->click();
    ASSERT_EQ(windows.size(), 2u);
    windows[1]->GlassRadioButton->click();
    windows[1]->SpareField->setText(QStringLiteral("7"));
    windows[1]->UpdateButton->click();
    settle();
    // Makes sure that the id was taken again; without that the rest would test just a missing
    // fuse.
    ASSERT_EQ(scalar(QStringLiteral("SELECT max(ID) FROM Fuses")).toInt64(), b);
    // The new fuse keeps the first choices Regular and 0.5, with the empty installed count stored
    // as 0.
    const QStringList added{"Bounder|Blade|Mini|7.5|4|2", "Bounder|Glass|Regular|0.5|0|7"};
    ASSERT_EQ(shown(*page), added);

    QPointer<FuseEditWindow> stale = windows[0];
    stale->InstalledField->setText(QStringLiteral("3"));
    dialogs.expect(QStringLiteral("This fuse is no longer stored; nothing was saved."));
    stale->UpdateButton->click();
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(stale.isNull());
    EXPECT_TRUE(stale->isVisible());
    EXPECT_EQ(shown(*page), added);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Type || '|' || Size || '|' || Amps || '|' || Installed || '|' || Spare "
                                    "FROM Fuses WHERE ID = %1").arg(b)).toString(),
              QStringLiteral("Glass|Regular|0.5|0|7"));
    stale->CancelButton->click();
    settle();

    // With no creation time stored there is nothing to compare, and that alone must not block the
    // save: spare goes from 7 to 8.
    exec(QStringLiteral("UPDATE Fuses SET Created = NULL WHERE ID = %1").arg(b));
    page->FusesListBox->SetListIndex(1);
    emit page->FusesListBox->doubleClick();
    ASSERT_EQ(windows.size(), 3u);
    windows[2]->SpareArrows->UpButton()->click();
    windows[2]->UpdateButton->click();
    settle();
    EXPECT_TRUE(windows[2].isNull());
    EXPECT_EQ(shown(*page), (QStringList{"Bounder|Blade|Mini|7.5|4|2", "Bounder|Glass|Regular|0.5|0|8"}));
}

// Without a vehicle "+" still opens the fuse window; its Save says why it
// stores nothing.
TEST_F(FusesPageTest, WithoutAVehicleTheFuseWindowStoresNothing)
{
    auto page = open();
    EXPECT_FALSE(page->VehiclePopup()->isEnabled());
    // The count is taken before the click to show that opening the window itself says nothing; the
    // message comes with Save.
    const size_t before = dialogs.shown().size();
    page->AddSegment->click();
    EXPECT_EQ(dialogs.shown().size(), before);
    ASSERT_EQ(windows.size(), 1u);
    FuseEditWindow* w = windows[0];
    EXPECT_EQ(w->VehiclePopupMenu->ListCount(), 0);
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    w->UpdateButton->click();
    dialogs.verifyAllShown();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(fuses(), 0);
    w->close();
}

TEST_F(FusesPageTest, TheHiddenEditorAddsUpdatesAndRefusesAFuseForAll)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    auto page = open();
    // Under "All" the add control does nothing, and an insert is refused.
    page->AddCanvas->click();
    EXPECT_TRUE(page->CancelButton->isHidden());
    dialogs.expect(FuseRecords::kNoVehicleText);
    page->UpdateButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(fuses(), 1);

    chooseVehicle(*page, QStringLiteral("Bounder"));
    // The hidden editor loads the row, steps spare from 2 to 3 and updates in place, and the row
    // stays selected after the save.
    page->FusesListBox->SetListIndex(0);
    page->SpareArrows->UpButton()->click();
    page->UpdateButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Spare FROM Fuses")).toInt64(), 3);
    EXPECT_EQ(page->FusesListBox->ListIndex(), 0);

    // With a vehicle chosen the same control starts a new record. The list is disabled and nothing
    // selected until it is saved, which selects the new fuse, row 1, and puts the button back on
    // "Update".
    page->AddCanvas->click();
    EXPECT_EQ(page->HowToUpdateLabel->text(), QStringLiteral("Adding a new record"));
    EXPECT_FALSE(page->FusesListBox->isEnabled());
    EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
    page->UpdateButton->click();
    EXPECT_EQ(fuses(), 2);
    EXPECT_EQ(page->FusesListBox->ListIndex(), 1);
    EXPECT_EQ(page->UpdateButton->text(), QStringLiteral("Update"));
    EXPECT_TRUE(page->CancelButton->isHidden());
    // SQLite gives 1 for a true comparison, so this says that both times of the newest fuse are
    // equal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Created = Modified FROM Fuses WHERE ID = (SELECT max(ID) FROM Fuses)"))
                  .toInt64(),
              1);
}

// A cell is matched to a choice by its exact text; any other text, also one
// in another letter case, leaves that choice on what it showed.
TEST_F(FusesPageTest, TheHiddenEditorTakesOnlyCellsThatReadAsAChoice)
{
    addVehicles();
    // The second row has a type that isn't offered and a size in lower case, the third a type in
    // lower case; the amperages and counts can all be read.
    exec(QStringLiteral("INSERT INTO Fuses (VehicleID, Type, Size, Amps, Installed, Spare) VALUES "
                        "(1, 'Glass', 'Maxi', 10, 1, 2), (1, 'Cartridge', 'mini', 90, 3, 4), "
                        "(1, 'blade', 'Micro3', 7.5, 5, 6)"));
    auto page = open();
    struct Case {
        int row;
        const char* type;
        const char* size;
        const char* amps;
        int ampsRow;
        const char* installed;
    };
    // The cases build on each other, so their order matters. Row 1 keeps Glass and Maxi from row
    // 0, because "Cartridge" and "mini" match nothing; row 2 keeps Glass over "blade" but takes
    // Micro3. The amperage rows count from 0: 0.5, 1, 2, 3, 4, 5 and 7.5 come first, so 10 is row
    // 7.
    const Case cases[] = {
        {0, "Glass", "Maxi", "10", 7, "1"},
        {1, "Glass", "Maxi", "90", 18, "3"},
        {2, "Glass", "Micro3", "7.5", 6, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        page->FusesListBox->SetListIndex(c.row);
        EXPECT_EQ(page->TypePopupMenu->Text(), QString::fromLatin1(c.type));
        EXPECT_EQ(page->SizePopupMenu->Text(), QString::fromLatin1(c.size));
        EXPECT_EQ(page->AmpsPopupMenu->Text(), QString::fromLatin1(c.amps));
        EXPECT_EQ(page->AmpsPopupMenu->ListIndex(), c.ampsRow);
        EXPECT_EQ(page->InstalledLabel->text(), QString::fromLatin1(c.installed));
    }
}

TEST_F(FusesPageTest, AVehicleDeleteAsksNothingAboutItsFusesAndKeepsThem)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(1, QStringLiteral("Maxi"), 40);
    addFuse(2, QStringLiteral("Micro2"), 5);
    auto page = open();
    ASSERT_EQ(page->FusesListBox->ListCount(), 3);
    // The delete is handed over as a function, here a plain SQL delete of vehicle 1. No message is
    // expected, so a question about the two fuses of that vehicle would be out of place, and the
    // fuses stay although their vehicle is gone.
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] {
                                             Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vehicle WHERE id = 1"));
                                             return true;
                                         }));
    dialogs.verifyAllShown();
    EXPECT_EQ(fuses(), 3);
}

TEST_F(FusesPageTest, TheExportWritesTheListedFuses)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5, 4, 2);
    auto page = open();
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuse records exported: 1"));
    // The page's command writes the file that FuseRecords::HandleExport writes, with the same name
    // and heading line.
    page->HandleExport();
    dialogs.verifyAllShown();
    QFile f(QDir(folder).filePath(QStringLiteral("WMRL Export FuseDBT.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("0 type,1 size,2 amp,3 installed,4 spare\nBlade,Mini,7.5,4,2\n"));
}

// A list that cannot be read is told once and shows nothing, also when the
// read fails only once; when only the vehicles' names are missing the fuses
// are listed without them, told once.
TEST_F(FusesPageTest, AListThatCannotBeReadIsToldOnce)
{
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(1, QStringLiteral("Mini"), 10);
    auto page = open();
    chooseVehicle(*page, QStringLiteral("All"));
    ASSERT_EQ(shown(*page).size(), 2);
    // A failed read of the fuses gives no rows; a failed read of the names still gives both. The
    // fault fires once, so a second try would succeed and show rows where none are expected.
    const struct {
        const char* failing;
        int times;
        const char* told;
        int listed;
    } cases[] = {
        {"SELECT ID, VehicleID", 1, "Database Error: ", 0},
        {"SELECT id, name FROM t_vehicle WHERE", 1, "Error: ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        const size_t before = dialogs.shown().size();
        dialogs.expect(QString::fromLatin1(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing, c.times);
            page->RefreshAll();
            EXPECT_EQ(fault.fired(), c.times);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shown().size(), before + 1) << "told once";
        EXPECT_EQ(shown(*page).size(), c.listed);
        if (c.listed) {
            // The empty cell before the first "|" is the missing vehicle's name.
            EXPECT_TRUE(shown(*page).first().startsWith(QStringLiteral("|Blade|Mini|7.5")));
        }
        // The editor stays as it was, even beside an emptied list.
        EXPECT_EQ(page->UpdateButton->text(), QStringLiteral("Update"));
        EXPECT_TRUE(page->CancelButton->isHidden());
        EXPECT_TRUE(page->FusesGroupBox->isEnabled());
    }
    // With the fault gone the next fill brings back rows and names; the failure leaves nothing
    // behind.
    page->RefreshAll();
    EXPECT_EQ(shown(*page), (QStringList{QStringLiteral("Bounder|Blade|Mini|7.5|4|2"), QStringLiteral("Bounder|Blade|Mini|10|4|2")}));
}

// After a fuse window's save the list is read again as any fill reads it:
// a failed read of the fuses empties it, missing names list them nameless.
TEST_F(FusesPageTest, AFuseWindowSaveReadsTheListAgainAsAnyFillDoes)
{
    const struct {
        const char* failing;
        const char* told;
        QStringList rows;
    } cases[] = {
        {"SELECT ID, VehicleID", "Database Error: ", {}},
        {"SELECT id, name FROM t_vehicle WHERE", "Error: ", {"|Blade|Mini|7.5|5|2", "|Blade|Maxi|60|1|1"}},
    };
    addVehicles();
    addFuse(1, QStringLiteral("Mini"), 7.5);
    addFuse(2, QStringLiteral("Maxi"), 60, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // Each case steps the installed count from 4 to 5, so it is put back first.
        Data::MainDB->sqlExecute(QStringLiteral("UPDATE Fuses SET Installed = 4 WHERE Size = 'Mini'"));
        windows.clear();
        auto page = open();
        chooseVehicle(*page, QStringLiteral("All"));
        page->FusesListBox->SetListIndex(0);
        emit page->FusesListBox->doubleClick();
        ASSERT_EQ(windows.size(), 1u);
        windows[0]->InstalledArrows->UpButton()->click();
        const size_t before = dialogs.shown().size();
        dialogs.expect(QString::fromLatin1(c.told));
        {
            // The fault starts after the edit and before Update: the save itself goes through, as
            // the stored 5 below shows, and just the list's read afterwards fails.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            windows[0]->UpdateButton->click();
            settle();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shown().size(), before + 1) << "told once";
        EXPECT_EQ(shown(*page), c.rows);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Installed FROM Fuses WHERE Size = 'Mini'")).toInt64(), 5);
        // The editor stays as it was beside an emptied list.
        EXPECT_EQ(page->UpdateButton->text(), QStringLiteral("Update"));
        EXPECT_TRUE(page->FusesGroupBox->isEnabled());
    }
}

// A delete after a fill that listed the fuses without their vehicles' names
// reads the list again: the names come back, or their failed read is told
// again, rather than the rows staying nameless until the next fill.
TEST_F(FusesPageTest, ADeleteAfterTheNamesCouldNotBeReadReadsTheListAgain)
{
    const struct {
        const char* how;
        bool namesFailAgain;
        QStringList rows;
    } cases[] = {
        {"the names are read", false, {"Bounder|Blade|Maxi|60|1|1"}},
        {"the names fail again", true, {"|Blade|Maxi|60|1|1"}},
    };
    addVehicles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM Fuses"));
        addFuse(1, QStringLiteral("Mini"), 7.5);
        addFuse(1, QStringLiteral("Maxi"), 60, 1, 1);
        auto page = open();
        chooseVehicle(*page, QStringLiteral("All"));
        dialogs.expect(QStringLiteral("Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, name FROM t_vehicle WHERE");
            page->RefreshAll();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        // Both rows are nameless now. A delete that just took its row out of the list would leave
        // the other one so; reading again gives it back its name.
        ASSERT_EQ(shown(*page), (QStringList{QStringLiteral("|Blade|Mini|7.5|4|2"), QStringLiteral("|Blade|Maxi|60|1|1")}));
        page->FusesListBox->SetListIndex(0);
        // An optional, because the second fault has to last across the delete in one case and not
        // exist in the other; it is reset before the table is queried again.
        std::optional<testing_support::StatementFault> again;
        if (c.namesFailAgain) {
            dialogs.expect(QStringLiteral("Error: "));
            again.emplace(Data::MainDB->handle(), "SELECT id, name FROM t_vehicle WHERE");
        }
        page->DeleteSegment->click();
        if (again) {
            EXPECT_EQ(again->fired(), 1);
            again.reset();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(fuses(), 1);
        EXPECT_EQ(shown(*page), c.rows);
        EXPECT_EQ(page->FusesListBox->ListIndex(), -1);
    }
}

TEST_F(FusesPageTest, AVehicleReadThatFailsPartWayKeepsTheVehiclesReadBeforeIt)
{
    testing_support::storeVehicles({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")});
    auto page = open();
    platform::PopupMenu& popup = *page->VehiclePopup();
    // Six vehicles and the "All" row.
    ASSERT_EQ(popup.ListCount(), 7);
    // Counted once in full, then failed half way through its rows.
    const char* const read = "SELECT id, name FROM t_vehicle";
    int steps = 0;
    {
        // The limit of 2^30 steps isn't reached, so this run only counts the steps of a full read;
        // half of them then stop the same read among its rows.
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->RefreshFilterPopups();
        steps = counting.steps();
    }
    ASSERT_GT(steps, 12);
    dialogs.expect(QStringLiteral("Error: "));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, steps / 2);
        page->RefreshFilterPopups();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    // More than "All" and one vehicle, but fewer than "All" and six: the read was cut among the
    // vehicles, and those read before stay.
    ASSERT_GT(popup.ListCount(), 2);
    ASSERT_LT(popup.ListCount(), 7);
    EXPECT_TRUE(popup.isEnabled());
    // Row 0 is "All", so row r holds the vehicle with id r: row 1 is A, row 2 is B.
    for (int r = 1; r < popup.ListCount(); ++r) {
        EXPECT_EQ(popup.RowText(r), QString(QChar(u'A' + r - 1)));
        EXPECT_EQ(popup.RowTag(r).toLongLong(), r);
    }
}

// Under the list's lower-left corner: "+" and "-", 23 wide each, no tooltip;
// the list draws lines between its columns.
TEST_F(FusesPageTest, TheSegmentsStandUnderTheListAndTheListHasColumnLines)
{
    addVehicles();
    auto page = open();
    // The place depends on the page's size, so that is fixed first. At 680 high the segments end
    // at 636 + 24 = 660, 20 above the page's lower edge, and 47 wide is two buttons of 23 and 1
    // more.
    page->resize(1150, 680);
    testing_support::settle();
    EXPECT_EQ(QRect(page->AddDeleteSegmented->mapTo(page.get(), QPoint(0, 0)), page->AddDeleteSegmented->size()),
              QRect(20, 636, 47, 24));
    const struct {
        QToolButton* segment;
        const char* caption;
    } cases[] = {{page->AddSegment, "+"}, {page->DeleteSegment, "-"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.segment->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(c.segment->width(), 23) << c.caption;
        EXPECT_TRUE(c.segment->toolTip().isEmpty()) << c.caption;
        // A bare "+" or "-" says little when read aloud, so a screen reader needs the name.
        EXPECT_FALSE(c.segment->accessibleName().isEmpty()) << c.caption;
    }
    EXPECT_TRUE(page->FusesListBox->VerticalGridLines());
    EXPECT_FALSE(page->FusesListBox->HorizontalGridLines());
}

TEST_F(FusesPageTest, ThePageEnablesNoRecordItems)
{
    addVehicles();
    auto page = open();
    QStringList enabled;
    // The page names the menu items it wants enabled through this function; here it names none,
    // and it also turns down the New command.
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.isEmpty());
    EXPECT_FALSE(page->RecordMenuCommand(RecordCommand::New));
    EXPECT_TRUE(page->SaveAtQuit());
}

} // namespace
