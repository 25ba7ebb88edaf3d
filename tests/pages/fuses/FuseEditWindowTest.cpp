/*
 * Drives the window that adds or edits one fuse, from opening to the row it leaves in the Fuses
 * table. The fixture's open() sets the window up, the tests then act on its controls and press
 * Update, and the result is read back by SQL and from the list of reported saves. Much of it
 * guards one rule: a stored value that the controls can't show exactly goes back unchanged unless
 * the user touches its control. Failures are staged with SQLite triggers that refuse a write and
 * with StatementFault, which makes a chosen read fail.
 */
#include "pages/fuses/FuseEditWindow.h"

#include "data/schema/DatabaseSchema.h"
#include "pages/fuses/AmpsSwatch.h"
#include "pages/fuses/FuseRecords.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/UpDownArrows.h"

#include "../../data/OpenDataFixture.h"
#include "StatementFault.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace {

class FuseEditWindowTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
        // The ids 3 and 5 differ from the list rows 0 and 1, so a list row stored in place of a
        // vehicle's id would show: row 1 must be stored as 5.
        exec(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (3, 'Bounder'), (5, 'Jeep')"));
    }
    // A window opened as the page opens it; it deletes itself when closed.
    QPointer<FuseEditWindow> open(qint64 fuseId = -1)
    {
        auto* w = new FuseEditWindow;
        // FuseID must be set before RefreshAll, which loads the fuse with that id; -1 stands for a
        // new fuse and skips the load.
        w->FuseID = fuseId;
        w->onSaved = [this](std::optional<qint64> added) { saved.push_back(added); };
        if (fuseId != -1)
            w->RefreshAll();
        w->show();
        return w;
    }
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    // One entry for a reported save: the new fuse's id after an insert, no value after an update.
    std::vector<std::optional<qint64>> saved;
};

// With FuseID left at -1 the window shows the first entry of its lists: the vehicle with id 3,
// Regular and 0.5. Installed starts empty while Spare starts at 0.
TEST_F(FuseEditWindowTest, ANewFuseStartsFromTheFirstVehicleAndTheFirstChoices)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("New Fuse"));
    EXPECT_EQ(w->VehiclePopupMenu->Text(), QStringLiteral("Bounder"));
    EXPECT_TRUE(w->VehiclePopupMenu->isEnabled());
    EXPECT_TRUE(w->BladeRadioButton->isChecked());
    EXPECT_EQ(w->SizePopupMenu->Text(), QStringLiteral("Regular"));
    EXPECT_EQ(w->AmpsPopupMenu->Text(), QStringLiteral("0.5"));
    EXPECT_EQ(w->AmpsCanvas->FillColour(), QColor::fromRgb(0x2D3092));
    EXPECT_EQ(w->InstalledField->text(), QString());
    EXPECT_EQ(w->SpareField->text(), QStringLiteral("0"));
    EXPECT_EQ(w->UpdateButton->text(), QStringLiteral("Save"));
    EXPECT_TRUE(w->UpdateButton->isDefault());

    // The swatch follows the amperage chosen.
    w->AmpsPopupMenu->SetListIndex(FuseRecords::FuseAmps().indexOf(QStringLiteral("15")));
    EXPECT_EQ(w->AmpsCanvas->FillColour(), QColor::fromRgb(0x009CCE));
    w->AmpsPopupMenu->SetListIndex(FuseRecords::FuseAmps().indexOf(QStringLiteral("20")));
    EXPECT_EQ(w->AmpsCanvas->FillColour(), QColor::fromRgb(0xFFEA3D));
    w->close();
}

TEST_F(FuseEditWindowTest, CountsStepByTheArrowsAndSaveCutToWholeNumbers)
{
    auto w = open();
    // A step first cuts the text to a whole number toward zero, so "3.9" counts as 3 and goes to 4
    // or 2. Down stops at zero and leaves the text as it is: "0", "-2" and "abc", which counts as
    // 0, stay, while up takes "-2" to "-1". The last two rows show that counts are 64 bits wide
    // and that the largest one does not wrap round.
    const struct {
        const char* typed;
        int by;
        const char* shown;
    } steps[] = {{"3.9", 1, "4"}, {"3.9", -1, "2"}, {"0", -1, "0"}, {"-2", -1, "-2"}, {"-2", 1, "-1"},
                 {"999", 1, "1000"}, {"", 1, "1"}, {"abc", -1, "abc"},
                 {"5000000000", 1, "5000000001"}, {"9223372036854775807", 1, "9223372036854775807"}};
    for (const auto& s : steps) {
        w->SpareField->setText(QString::fromUtf8(s.typed));
        (s.by > 0 ? w->SpareArrows->UpButton() : w->SpareArrows->DownButton())->click();
        EXPECT_EQ(w->SpareField->text(), QString::fromUtf8(s.shown)) << s.typed << " " << s.by;
    }
    // The installed field takes digits only.
    w->InstalledField->setFocus();
    w->InstalledField->clear();
    w->InstalledField->insert(QStringLiteral("12"));
    w->InstalledArrows->UpButton()->click();
    EXPECT_EQ(w->InstalledField->text(), QStringLiteral("13"));

    // Row 1 is vehicle 5, size row 2 is Mini and amperage row 6 is 7.5. Installed is emptied and
    // Spare holds a fraction to see how a save reads them: the empty text is stored as 0 and "3.9"
    // as 3.
    w->VehiclePopupMenu->SetListIndex(1);
    w->GlassRadioButton->setChecked(true);
    w->SizePopupMenu->SetListIndex(2);
    w->AmpsPopupMenu->SetListIndex(6);
    w->InstalledField->clear();
    w->SpareField->setText(QStringLiteral("3.9"));
    w->UpdateButton->click();
    // The window deletes itself once closed, perhaps not until events are handled, so either a
    // null pointer or a hidden window counts as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_TRUE(saved[0]);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VehicleID || '|' || Type || '|' || Size || '|' || Amps || '|' || Installed"
                                    " || '|' || Spare FROM Fuses"))
                  .toString(),
              QStringLiteral("5|Glass|Mini|7.5|0|3"));
    // A new fuse gets one time for both columns; an update, tested below, moves only Modified.
    EXPECT_EQ(number("SELECT Created FROM Fuses"), number("SELECT Modified FROM Fuses"));
}

TEST_F(FuseEditWindowTest, AStoredFuseOpensWithItsValuesAndStaysOnItsVehicle)
{
    const auto id = FuseRecords::FuseInsert(5, {QStringLiteral("Glass"), QStringLiteral("Micro3"), 7.5, 4, 2});
    ASSERT_TRUE(id);
    const double created = number("SELECT Created FROM Fuses");
    auto w = open(*id);
    EXPECT_EQ(w->UpdateButton->text(), QStringLiteral("Update"));
    EXPECT_EQ(w->VehiclePopupMenu->Text(), QStringLiteral("Jeep"));
    EXPECT_FALSE(w->VehiclePopupMenu->isEnabled());
    EXPECT_TRUE(w->GlassRadioButton->isChecked());
    EXPECT_EQ(w->SizePopupMenu->Text(), QStringLiteral("Micro3"));
    EXPECT_EQ(w->AmpsPopupMenu->Text(), QStringLiteral("7.5"));
    EXPECT_EQ(w->AmpsCanvas->FillColour(), QColor::fromRgb(0xA95842));
    EXPECT_EQ(w->InstalledField->text(), QStringLiteral("4"));
    EXPECT_EQ(w->SpareField->text(), QStringLiteral("2"));

    // The fixture's clock moves on by a minute before the save, so Modified must end 60 seconds
    // later while Created keeps its value. Without the step an update that stamps nothing would
    // pass.
    clock.time = clock.time.addSecs(60);
    w->SpareArrows->UpButton()->click();
    w->UpdateButton->click();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_FALSE(saved[0]);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VehicleID || '|' || Spare FROM Fuses")).toString(), QStringLiteral("5|3"));
    EXPECT_EQ(number("SELECT Created FROM Fuses"), created);
    EXPECT_EQ(number("SELECT Modified FROM Fuses"), created + 60);
}

TEST_F(FuseEditWindowTest, OddStoredValuesOpenOnTheirNearestChoices)
{
    // Fuse 1 holds nothing the window offers: vehicle 99, type Cartridge, size Huge and 6.5 amps.
    // Fuse 2 has an empty type and a size in lower case, with 90 amps, an offered amperage without
    // a colour.
    exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                        " (1, 99, 'Cartridge', 'Huge', 6.5, 1, 1), (2, 3, '', 'mini', 90, 0, 0)"));
    auto w = open(1);
    // No vehicle has id 99: the first one stays; the type reads as Glass.
    EXPECT_EQ(w->VehiclePopupMenu->Text(), QStringLiteral("Bounder"));
    EXPECT_TRUE(w->GlassRadioButton->isChecked());
    EXPECT_EQ(w->SizePopupMenu->Text(), QStringLiteral("Regular"));
    EXPECT_EQ(w->AmpsPopupMenu->Text(), QStringLiteral("0.5"));
    w->close();
    auto w2 = open(2);
    EXPECT_TRUE(w2->GlassRadioButton->isChecked());
    EXPECT_EQ(w2->SizePopupMenu->Text(), QStringLiteral("Mini")) << "a size matches whatever its letter case";
    EXPECT_EQ(w2->AmpsPopupMenu->Text(), QStringLiteral("90"));
    EXPECT_EQ(w2->AmpsCanvas->FillColour(), QColor(Qt::black));
    w2->close();
}

// A stored type, size or amperage no choice shows is written back by a save
// of another field; one the user picks is stored as picked.
TEST_F(FuseEditWindowTest, AStoredValueNoChoiceShowsIsKeptUntilTheUserPicksOne)
{
    // pick stands for what the user does before saving; stored is the row expected afterwards, as
    // type, size, amperage, installed and spare.
    struct Case {
        const char* name;
        std::function<void(FuseEditWindow&)> pick;
        const char* stored;
    };
    // The window shows Glass, Regular and 0.5 for these unknown values. A click on the already
    // checked Glass still counts as a choice, and one key Down moves from Regular to Maxi or from
    // 0.5 to 1, which the column gives back as 1.0. Spare ends at 2 in each case because of the
    // step below.
    const Case cases[] = {
        {"untouched", [](FuseEditWindow&) {}, "Cartridge|Huge|6.25|1|2"},
        {"type", [](FuseEditWindow& w) { w.GlassRadioButton->click(); }, "Glass|Huge|6.25|1|2"},
        {"size", [](FuseEditWindow& w) { testing_support::key(w.SizePopupMenu, Qt::Key_Down); }, "Cartridge|Maxi|6.25|1|2"},
        {"amps", [](FuseEditWindow& w) { testing_support::key(w.AmpsPopupMenu, Qt::Key_Down); }, "Cartridge|Huge|1.0|1|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Fuses"));
        exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                            " (1, 3, 'Cartridge', 'Huge', 6.25, 1, 1)"));
        auto w = open(1);
        c.pick(*w);
        w->SpareArrows->UpButton()->click();
        w->UpdateButton->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Type || '|' || Size || '|' || Amps || '|' || Installed || '|' || Spare "
                                        "FROM Fuses"))
                      .toString(),
                  QLatin1String(c.stored));
    }
}

// An amperage or count stored as none, as no figure or with decimals shows
// as the nearest choice or a whole number; left alone it is written back as
// stored by an update of the type, and a count stepped is stored as shown.
TEST_F(FuseEditWindowTest, AStoredAmperageOrCountThatIsNoFigureIsKeptUntilTheUserChangesIt)
{
    // The first three rows read as 0, so one step up stores 1; a spare of 1.5 is cut to 1 and
    // steps to 2. The installed count is left alone and must come back as it was, 2.7 included.
    const struct {
        const char* amps;
        const char* installed;
        const char* spare;
        const char* stepped;   // the spare stored after one step up
    } cases[] = {{"NULL", "NULL", "NULL", "1"},
                 {"'TBD'", "'TBD'", "'TBD'", "1"},
                 {"''", "''", "''", "1"},
                 {"10", "2.7", "1.5", "2"}};
    // quote() keeps a NULL, an empty text and a number apart, and keeps a NULL from turning the
    // whole joined text into NULL.
    const QString stored = QStringLiteral("SELECT quote(Amps) || '|' || quote(Installed) || '|' || quote(Spare) FROM Fuses");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amps) + " " + c.installed + " " + c.spare);
        exec(QStringLiteral("DELETE FROM Fuses"));
        exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                            " (1, 3, 'Blade', 'Mini', %1, %2, %3)")
                 .arg(QLatin1String(c.amps), QLatin1String(c.installed), QLatin1String(c.spare)));
        // The row is read back after the insert because the column's type may change how a value
        // is held, as when 10 becomes 10.0; the save is compared with what was really stored.
        const QString before = scalar(stored).toString();
        auto w = open(1);
        w->GlassRadioButton->click();
        w->UpdateButton->click();
        EXPECT_EQ(scalar(stored).toString(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Type FROM Fuses")).toString(), QStringLiteral("Glass"));
        auto w2 = open(1);
        w2->SpareArrows->UpButton()->click();
        w2->UpdateButton->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT quote(Installed) || '|' || quote(Spare) FROM Fuses")).toString(),
                  before.section(QLatin1Char('|'), 1, 1) + QLatin1Char('|') + QLatin1String(c.stepped));
    }
}

// A stored type or size in another letter case than its choice is saved as
// stored while the user leaves it alone.
TEST_F(FuseEditWindowTest, AStoredTypeOrSizeInAnotherCaseIsKeptUntilTheUserPicksOne)
{
    struct Case {
        const char* name;
        std::function<void(FuseEditWindow&)> pick;
        const char* stored;
    };
    // The lower-case type still checks Blade, so the second case clicks a button that is already
    // checked, and the click alone turns blade into Blade. The third moves one up from Mini, which
    // is Maxi.
    const Case cases[] = {
        {"untouched", [](FuseEditWindow&) {}, "blade|mini"},
        {"type", [](FuseEditWindow& w) { w.BladeRadioButton->click(); }, "Blade|mini"},
        {"size", [](FuseEditWindow& w) { testing_support::key(w.SizePopupMenu, Qt::Key_Up); }, "blade|Maxi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Fuses"));
        exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                            " (1, 3, 'blade', 'mini', 10, 1, 1)"));
        auto w = open(1);
        EXPECT_TRUE(w->BladeRadioButton->isChecked());
        EXPECT_EQ(w->SizePopupMenu->Text(), QStringLiteral("Mini"));
        c.pick(*w);
        w->SpareArrows->UpButton()->click();
        w->UpdateButton->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Type || '|' || Size FROM Fuses")).toString(), QLatin1String(c.stored));
    }
}

// A type or size an older file left NULL stays NULL through a save of
// another field, and takes the choice the user picks.
TEST_F(FuseEditWindowTest, ANullTypeOrSizeStaysNullUntilTheUserPicksOne)
{
    struct Case {
        const char* name;
        std::function<void(FuseEditWindow&)> pick;
        const char* stored;
    };
    const Case cases[] = {
        {"untouched", [](FuseEditWindow&) {}, "NULL|NULL"},
        {"type", [](FuseEditWindow& w) { w.BladeRadioButton->click(); }, "'Blade'|NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Fuses"));
        exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                            " (1, 3, NULL, NULL, 10, 1, 1)"));
        auto w = open(1);
        c.pick(*w);
        w->SpareArrows->UpButton()->click();
        w->UpdateButton->click();
        // quote() gives the word NULL for a NULL and puts quotes round a text, hence 'Blade' with
        // its quotes in the table; the added "|2" is the stepped spare, proof that the save took
        // place.
        EXPECT_EQ(scalar(QStringLiteral("SELECT quote(Type) || '|' || quote(Size) || '|' || Spare FROM Fuses")).toString(),
                  QLatin1String(c.stored) + QStringLiteral("|2"));
    }
}

// The window keeps its size; each control stands where the window places it.
TEST_F(FuseEditWindowTest, TheWindowStandsAsLaidOut)
{
    auto w = open();
    EXPECT_EQ(w->size(), QSize(524, 335));
    // Equal limits mean that the user can't resize the window, so the fixed places below hold.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(w.data(), QPoint(0, 0)), c->size()); };
    struct Case {
        const QWidget* control;
        QRect expected;
    };
    const Case cases[] = {
        {w->VehiclePopupMenu, QRect(209, 40, 163, 20)}, {w->BladeRadioButton, QRect(209, 72, 100, 20)},
        {w->GlassRadioButton, QRect(209, 92, 100, 20)}, {w->SizePopupMenu, QRect(209, 124, 163, 20)},
        {w->AmpsPopupMenu, QRect(209, 156, 72, 20)},    {w->AmpsCanvas, QRect(286, 156, 20, 20)},
        {w->InstalledField, QRect(209, 205, 50, 22)},   {w->InstalledArrows, QRect(263, 204, 13, 23)},
        {w->SpareField, QRect(209, 238, 50, 22)},       {w->SpareArrows, QRect(263, 238, 13, 23)},
        {w->CancelButton, QRect(332, 295, 80, 20)},     {w->UpdateButton, QRect(424, 295, 80, 20)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame(c.control), c.expected) << c.control->objectName().toStdString();
    w->close();
}

TEST_F(FuseEditWindowTest, AFailedOrImpossibleSaveKeepsTheWindowOpen)
{
    // The trigger makes SQLite refuse the insert with the text 'disk full', which brings up the
    // window's real error path without a full disk.
    exec(QStringLiteral("CREATE TRIGGER nope BEFORE INSERT ON Fuses BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto w = open();
    dialogs.expect(QStringLiteral("DB Error: disk full"));
    w->UpdateButton->click();
    dialogs.verifyAllShown();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(saved.empty());
    w->close();

    // The trigger is still in place: an insert tried here would bring up its text and not the
    // vehicle message, so the missing vehicle must stop the save before the table is written.
    exec(QStringLiteral("DELETE FROM t_vehicle"));
    auto none = open();
    EXPECT_EQ(none->VehiclePopupMenu->ListCount(), 0);
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    none->UpdateButton->click();
    dialogs.verifyAllShown();
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Fuses")).toInt64(), 0);
    none->CancelButton->click();
    EXPECT_TRUE(none.isNull() || !none->isVisible());
}

// A stored fuse that cannot be read is not written over by the window's
// first choices: Update stays off until a read succeeds.
TEST_F(FuseEditWindowTest, AStoredFuseThatCannotBeReadIsNotUpdated)
{
    exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) "
                        "VALUES (8, 3, 'Glass', 'Mini', 10, 2, 1)"));
    QPointer<FuseEditWindow> w;
    {
        // The fuse's read is run twice while open() brings the window up, and both runs have to
        // fail: after one good read Update would be on. The block ends the fault before the reads
        // below.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, VehicleID, Type", 2);
        dialogs.expect(QStringLiteral("FuseEditWindow.RefreshAll database error: "));
        dialogs.expect(QStringLiteral("FuseEditWindow.RefreshAll database error: "));
        w = open(8);
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 2);
    }
    EXPECT_FALSE(w->UpdateButton->isEnabled());
    // click() on a disabled button does nothing, so the row must keep its values.
    w->UpdateButton->click();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Type || '|' || Size || '|' || Amps || '|' || Installed || '|' || Spare "
                                    "FROM Fuses"))
                  .toString(),
              QStringLiteral("Glass|Mini|10.0|2|1"));
    // The same window recovers: with the fault gone this read succeeds and loads Glass.
    w->RefreshAll();
    EXPECT_TRUE(w->UpdateButton->isEnabled());
    EXPECT_TRUE(w->GlassRadioButton->isChecked());
    w->close();
}

// A refused insert or update goes to the system log as "DB Error: " with
// the database's words, besides the box; nothing is stored.
TEST_F(FuseEditWindowTest, ARefusedSaveIsWrittenToTheSystemLog)
{
    exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) "
                        "VALUES (8, 3, 'Blade', 'Mini', 10, 2, 1)"));
    struct Case {
        const char* name;
        qint64 fuseId;
        QString trigger;
    };
    const std::vector<Case> cases = {
        {"new fuse", -1,
         QStringLiteral("CREATE TRIGGER nope BEFORE INSERT ON Fuses BEGIN SELECT RAISE(ABORT, 'disk full'); END")},
        {"stored fuse", 8,
         QStringLiteral("CREATE TRIGGER nope BEFORE UPDATE ON Fuses BEGIN SELECT RAISE(ABORT, 'disk full'); END")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(c.trigger);
        auto w = open(c.fuseId);
        w->SpareField->setText(QStringLiteral("6"));
        // Cleared after the window is open, so the log holds just what the save writes.
        log.lines.clear();
        dialogs.expect(QStringLiteral("DB Error: disk full"));
        w->UpdateButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("DB Error: disk full")});
        // One look covers both cases: a new fuse stored anyway would give "1,6" and an update "6".
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Spare) FROM Fuses")).toString(), QStringLiteral("1"));
        w->close();
        exec(QStringLiteral("DROP TRIGGER nope"));
    }
}

// A vehicle read that fails part way offers the vehicles read before the
// error, told once.
TEST_F(FuseEditWindowTest, AVehicleReadThatFailsPartWayOffersTheVehiclesReadBeforeIt)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (6, 'C'), (7, 'D'), (8, 'E'), (9, 'F')"));
    const char* const read = "SELECT id, name FROM t_vehicle";
    int steps = 0;
    {
        // With a limit of 2^30 steps the fault does not come about and only counts what a full
        // read takes. Half that number later stops the same read among its rows, without a step
        // count written into the test.
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        auto w = open();
        ASSERT_EQ(w->VehiclePopupMenu->ListCount(), 6);
        steps = counting.steps();
        w->close();
    }
    ASSERT_GT(steps, 12);
    dialogs.expect(QStringLiteral("Error: "));
    testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, steps / 2);
    auto w = open();
    EXPECT_EQ(fault.fired(), 1);
    dialogs.verifyAllShown();
    const int rows = w->VehiclePopupMenu->ListCount();
    EXPECT_GT(rows, 1);
    EXPECT_LT(rows, 6);
    EXPECT_EQ(w->VehiclePopupMenu->ListIndex(), 0);
    EXPECT_EQ(w->VehiclePopupMenu->Text(), QStringLiteral("Bounder"));
    const qint64 ids[] = {3, 5, 6, 7, 8};
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(w->VehiclePopupMenu->RowTag(r).toLongLong(), ids[r]);
    w->close();
}

} // namespace
