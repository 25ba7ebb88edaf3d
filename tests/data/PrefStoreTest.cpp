/*
 * Checks how row 1 of t_preferences travels between the database and the GlobalModule globals.
 * PrefLoad fills the globals from the row and PrefTableSave writes them back, while raw SQL
 * damages the row or a planted fault makes a statement fail. The globals are shared by the whole
 * process, so start values hold only until a load or an assignment changes them. A save stores
 * nothing until some load has read the row, and several tests rest on that order. The last two
 * tests need no database: they cover the text form of colours and the masks for money.
 */
#include "data/PickLists.h"
#include "data/PrefStore.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include "platform/NumberFormat.h"

#include <limits>

using namespace GlobalModule;

namespace {

class PrefStoreTest : public OpenDataFixture {};

// Several start values differ on purpose from those of a fresh row: the tool tip switch goes from
// off to on, the backup switch from on to off, the part colour from black to white. A load that
// did nothing would therefore fail here.
TEST_F(PrefStoreTest, StartValuesBeforeTheLoadAndTheFreshRowAfterIt)
{
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Gallon"));
    EXPECT_EQ(prefUnitDis, QStringLiteral("Mile"));
    EXPECT_FALSE(PrefToolTip);
    EXPECT_TRUE(PrefSaveDbBu);
    EXPECT_EQ(prefcolorPart, QColor(Qt::black));

    PrefLoad();
    // Fatal, because without a row the values below would only be start values and the failures
    // would mislead.
    ASSERT_TRUE(oPref);
    EXPECT_TRUE(PrefToolTip);
    EXPECT_FALSE(PrefSaveDbBu);
    EXPECT_EQ(prefcolorPart, QColor(Qt::white));
    EXPECT_EQ(PrefWindowHeight, 700);
    EXPECT_EQ(PrefWindowWidth, 1100);
    EXPECT_EQ(FuelVehicle, QStringLiteral("all"));
    EXPECT_EQ(prefcurrencysysmbol, QStringLiteral("$"));
    EXPECT_EQ(arspcCnt, 63);
    EXPECT_EQ(arspc.first(), QStringLiteral("AL"));
    EXPECT_EQ(arPayType, (QStringList{"Cash", "Cash Card", "Check", "Credit Card", "Debit Card", "Other"}));
    EXPECT_EQ(arServiceStatus, (QStringList{"Open", "Closed", "Hold"}));
    EXPECT_EQ(arInventoryReportsCnt, 2);
}

TEST_F(PrefStoreTest, EmptyAndOutOfRangeValuesLoadAsTheirDefaults)
{
    // One statement plants several kinds of bad value. The list 'Open**Hold' splits at the stars
    // into Open, an empty entry and Hold, and the load is expected to stop at the empty entry,
    // which leaves Open alone. The stored report names x, y and z are dropped for the two fixed
    // ones.
    exec(QStringLiteral("UPDATE t_preferences SET prefitemlbwidth = '', prefitemlb2width = '', "
                        "prefcurrencysysmbol = '', prefwindowtop = 10, prefwindowleft = -30, "
                        "arservicestatus = 'Open**Hold', arinventoryreports = 'x*y*z', "
                        "prefstartwin = 1e30, preftabpanelpartwin = -1e30 WHERE id = 1"));
    PrefLoad();
    // Figures past the whole numbers: the nearest bound.
    EXPECT_EQ(PrefStartWin, std::numeric_limits<qint64>::max());
    EXPECT_EQ(PrefTabPanelPartWin, std::numeric_limits<qint64>::min());
    EXPECT_EQ(PrefItemLBWidth, QStringLiteral("200,050,400"));
    EXPECT_EQ(PrefItemLB2Width, QStringLiteral("300,080,900"));
    EXPECT_EQ(prefcurrencysysmbol, QStringLiteral("$"));
    EXPECT_EQ(PrefWindowTop, 50);
    EXPECT_EQ(PrefWindowLeft, 20);
    EXPECT_EQ(arServiceStatus, QStringList{QStringLiteral("Open")});
    EXPECT_EQ(arInventoryReports.size(), 2);

    // The save writes what memory holds, so the row ends up with the repaired values: the top of
    // 10 is now stored as 50 and the left of -30 as 20.
    PrefTableSave();
    platform::RecordSet row = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM t_preferences WHERE id = 1"));
    EXPECT_EQ(row.field(QStringLiteral("prefwindowtop")).toInt64(), 50);
    EXPECT_EQ(row.field(QStringLiteral("prefwindowleft")).toInt64(), 20);
    EXPECT_EQ(row.field(QStringLiteral("arservicestatus")).toString(), QStringLiteral("Open"));
    // Lists are stored as one text joined with stars. This one was not damaged above, so it shows
    // that a save leaves good columns as they were.
    EXPECT_EQ(row.field(QStringLiteral("arpaytype")).toString(),
              QStringLiteral("Cash*Cash Card*Check*Credit Card*Debit Card*Other"));
    EXPECT_EQ(row.field(QStringLiteral("arinventoryreports")).toString(),
              QStringLiteral("CA->US Boarder Crossing Inventory List*US->CA Boarder Crossing Inventory List"));
    EXPECT_EQ(row.field(QStringLiteral("prefcurrencysysmbol")).toString(), QStringLiteral("$"));
    EXPECT_EQ(row.field(QStringLiteral("name")).toString(), QStringLiteral("pref_one"));
    // An exact time can only match while the clock is held still. The test does not do that
    // itself, so it relies on its fixture for it.
    EXPECT_EQ(row.field(QStringLiteral("mod_time")).toString(), QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_EQ(row.field(QStringLiteral("os")).toString(), OperatingSystemText());
    // Nothing stands between the word Version and the comma because the version text is empty in
    // the test process.
    EXPECT_TRUE(row.field(QStringLiteral("app_version")).toString().startsWith(QStringLiteral("Version ,  Creation Date:")));
}

TEST_F(PrefStoreTest, DamagedColumnsKeepTheStartValues)
{
    // NULL, a word in a switch, a word in a number and an unreadable colour go in together, to
    // show that one bad column does not stop the others from loading. A NULL list loads as an
    // empty list, not as the usual choices.
    exec(QStringLiteral("UPDATE t_preferences SET prefunitfuel = NULL, preftooltip = 'maybe', "
                        "prefwindowheight = 'tall', prefcolorpart = 'not a colour', arpaytype = NULL WHERE id = 1"));
    // With the column gone the row has no such field at all, which the load must survive just as
    // it survives a NULL.
    exec(QStringLiteral("ALTER TABLE t_preferences DROP COLUMN prefunitdis"));
    PrefLoad();
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Gallon"));
    EXPECT_EQ(prefUnitDis, QStringLiteral("Mile"));
    EXPECT_FALSE(PrefToolTip);
    EXPECT_EQ(PrefWindowHeight, 0);
    EXPECT_EQ(prefcolorPart, QColor(Qt::black));
    EXPECT_TRUE(arPayType.isEmpty());
    EXPECT_EQ(PrefWindowWidth, 1100);   // the good columns still load
}

// A switch whose cell holds no answer is off, as the backup at quit is in a
// fresh row, though it is on before any row is read.
TEST_F(PrefStoreTest, ASwitchWithoutAnAnswerLoadsAsOff)
{
    const struct {
        // Put into the statement as raw SQL, so a text carries its own single quotes while NULL
        // and 1 stand bare.
        const char* stored;
        bool loaded;
    } cases[] = {
        {"NULL", false}, {"'maybe'", false}, {"''", false}, {"'true'", true}, {"1", true}, {"'false'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_preferences SET prefsavedbbu = %1 WHERE id = 1").arg(QLatin1String(c.stored)));
        // Set to on before the load, so that an off result can only come from the load itself and
        // not from a value left by the previous case.
        PrefSaveDbBu = true;
        PrefLoad();
        EXPECT_EQ(PrefSaveDbBu, c.loaded);
    }
}

TEST_F(PrefStoreTest, ValuesSurviveASaveAndTheNextLoad)
{
    PrefLoad();
    PrefUnitFuel = QStringLiteral("Liter");
    PrefToolTip = false;
    // The alpha of 40 is there to show that transparency is stored too, not just red, green and
    // blue.
    prefcolorTrip = QColor(10, 20, 30, 40);
    ServiceStatus = QStringLiteral("Open");
    NumOfFuelRecords = 5;
    NumOfTripRecords = 0;
    // Changes the row behind the back of memory: the row now says 9 while NumOfTripRecords is 0,
    // so the save has to choose between them.
    exec(QStringLiteral("UPDATE t_preferences SET trip_records = 9 WHERE id = 1"));
    PrefTableSave();
    // The load before it adds nothing to this count.
    EXPECT_EQ(PrefTableSaveCnt, 1);

    // Puts the globals back but leaves the database alone, so the values checked below must have
    // come from the row. MainDBOpen is set again by hand before the load.
    GlobalModule::ResetState();
    MainDBOpen = true;
    PrefLoad();
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Liter"));
    EXPECT_FALSE(PrefToolTip);
    EXPECT_EQ(prefcolorTrip, QColor(10, 20, 30, 40));
    EXPECT_EQ(ServiceStatus, QStringLiteral("Open"));
    EXPECT_EQ(NumOfFuelRecords, 5);
    EXPECT_EQ(NumOfTripRecords, 9);   // a count of 0 left the stored one alone
}

TEST_F(PrefStoreTest, WithoutRowOneNothingIsWrittenOrShown)
{
    exec(QStringLiteral("DELETE FROM t_preferences"));
    PrefLoad();
    EXPECT_FALSE(oPref);
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Gallon"));
    // Saves twice, so that neither the first call nor a later one brings the missing row back with
    // an insert.
    PrefTableSave();
    PrefTableSave();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_preferences")).toInt64(), 0);
}

TEST_F(PrefStoreTest, AFailedSaveIsReportedOnceAndNotPassedOn)
{
    PrefLoad();
    // The trigger lets the row be read but aborts an update of it, so the save gets as far as its
    // write and fails there with this text.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON t_preferences "
                        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    dialogs.expect(QStringLiteral("disk says no"));
    PrefTableSave();
    // Fatal, since the checks below index the first dialog.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.startsWith(QStringLiteral("Database Error: ")));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("GlobalModule.PrefTableSave")));
    // A transaction left open after the failed write would still be in force for the next
    // statements on this connection.
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

// The preferences row when the database refuses a statement: a refused
// read shows nothing (the log has it) and writes nothing; a refused write is
// said once and leaves the stored row as it was; either way the settings
// in memory are kept, so the next save stores them.
TEST_F(PrefStoreTest, ARefusedReadOrWriteOfTheRowLosesNoSetting)
{
    struct Case {
        const char* name;
        bool load;             // PrefLoad, else PrefTableSave
        const char* refused;   // first words of the statement refused once
        const char* message;   // nullptr: nothing is shown
        // A refused read leaves one line in the log and no dialog; a refused write shows a dialog
        // and leaves no line.
        int logLines;
    };
    // The fault matches on the opening words. In the last case the save's own read therefore
    // passes and only its update is refused; in the second the save fails before it gets to write.
    const Case cases[] = {
        {"load, read refused", true, "SELECT * FROM t_preferences", nullptr, 1},
        {"save, read refused", false, "SELECT * FROM t_preferences", nullptr, 1},
        {"save, write refused", false, "UPDATE t_preferences", "interrupted\nGlobalModule.PrefTableSave", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended with Liter stored, so the row is put back to Gallon. Row and
        // memory must differ for the checks below to tell which one changed.
        exec(QStringLiteral("UPDATE t_preferences SET prefunitfuel = 'Gallon' WHERE id = 1"));
        PrefLoad();
        PrefUnitFuel = QStringLiteral("Liter");   // as the preferences window sets it
        log.lines.clear();
        // Dialogs add up over the cases, so only the difference counts, whereas the log is simply
        // emptied.
        const size_t shownBefore = dialogs.shown().size();
        {
            // Lives only inside this block, so the checks and the second save after it meet a
            // working database.
            testing_support::StatementFault refuse(Data::MainDB->handle(), c.refused);
            if (c.message)
                dialogs.expect(QString::fromLatin1(c.message));
            if (c.load)
                PrefLoad();
            else
                PrefTableSave();
            // Shows that the refused statement was really reached; without it a call that never
            // touched the row would pass as well.
            EXPECT_EQ(refuse.fired(), 1);
        }
        EXPECT_EQ(dialogs.shown().size() - shownBefore, c.message ? 1u : 0u);
        EXPECT_EQ(log.lines.size(), c.logLines);
        EXPECT_EQ(scalar(QStringLiteral("SELECT prefunitfuel FROM t_preferences WHERE id = 1")).toString(),
                  QStringLiteral("Gallon"));
        EXPECT_EQ(PrefUnitFuel, QStringLiteral("Liter"));
        EXPECT_FALSE(Data::MainDB->inTransaction());
        // The earlier load still counts after a refused one, so this save may write. Compare the
        // next test, where no load has succeeded yet.
        PrefTableSave();
        EXPECT_EQ(scalar(QStringLiteral("SELECT prefunitfuel FROM t_preferences WHERE id = 1")).toString(),
                  QStringLiteral("Liter"));
    }
}

// A row that cannot be read at start leaves only start values in memory:
// no save stores them over the user's settings, and once a load reads the
// row the saves go on as usual.
TEST_F(PrefStoreTest, SettingsUnreadAtStartAreNotStoredOverTheUsersOwn)
{
    // Both values differ from the start values, Gallon and the dollar sign, so a save of unread
    // settings would show in the row.
    exec(QStringLiteral("UPDATE t_preferences SET prefunitfuel = 'Liter', prefcurrencysysmbol = '\u20ac' WHERE id = 1"));
    {
        testing_support::StatementFault refuse(Data::MainDB->handle(), "SELECT * FROM t_preferences");
        PrefLoad();
        EXPECT_EQ(refuse.fired(), 1);
    }
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Gallon"));
    PrefTableSave();
    PrefTableSave();
    EXPECT_EQ(scalar(QStringLiteral("SELECT prefunitfuel || prefcurrencysysmbol FROM t_preferences WHERE id = 1")).toString(),
              QStringLiteral("Liter\u20ac"));
    EXPECT_TRUE(dialogs.shown().empty());

    PrefLoad();
    EXPECT_EQ(PrefUnitFuel, QStringLiteral("Liter"));
    // Changes one setting only. Liter must come back beside it, which shows that the save stores
    // what the second load read.
    prefUnitDis = QStringLiteral("Kilometer");
    PrefTableSave();
    EXPECT_EQ(scalar(QStringLiteral("SELECT prefunitfuel || prefunitdis FROM t_preferences WHERE id = 1")).toString(),
              QStringLiteral("LiterKilometer"));
}

TEST(ColourTextTest, RoundTripsAndReadsOldForms)
{
    // The list covers opaque, nearly clear and fully clear colours, as alpha is the part most
    // easily lost in text.
    for (const QColor& c : {QColor(Qt::white), QColor(1, 2, 3, 4), QColor(255, 0, 128, 255), QColor(0, 0, 0, 0)})
        EXPECT_EQ(Pref2Color(Color2String(c).toString()), c);
    EXPECT_EQ(Pref2Color(QString()), QColor(Qt::black));
    EXPECT_EQ(Pref2Color(QStringLiteral("garbage")), QColor(Qt::black));
    EXPECT_EQ(Pref2Color(QStringLiteral("#ffffff")), QColor(Qt::white));
    // In this form the first pair of digits is transparency, the reverse of alpha: 00 gives alpha
    // 255 and FF gives 0. The other pairs are red, green and blue, so FF8000 reads as 255, 128, 0.
    EXPECT_EQ(Pref2Color(QStringLiteral("&h00FF8000")), QColor(255, 128, 0, 255));
    EXPECT_EQ(Pref2Color(QStringLiteral("&hFF000000")).alpha(), 0);
}

TEST(CurrencySymbolTest, MasksCarryTheChosenSymbol)
{
    GlobalModule::ResetState();
    // The masks are built from prefcurrencysysmbol at this call, so it has to be repeated after
    // each change of the symbol.
    SetCurrencySymbol();
    // The mask text is a backslash, the symbol and then the number pattern; the backslash makes
    // the symbol a literal character.
    EXPECT_EQ(gDolMask1, QStringLiteral("\\$##0.00"));
    EXPECT_EQ(platform::FormatNumber(0.5, gDolMask1), QStringLiteral("$0.50"));
    EXPECT_EQ(platform::FormatNumber(1234.5, gDolMask3), QStringLiteral("$1,234.50"));
    EXPECT_EQ(platform::FormatNumber(-1234.5, gDolMask4), QStringLiteral("($1,234.50)"));

    prefcurrencysysmbol = QStringLiteral("\u20ac");
    SetCurrencySymbol();
    EXPECT_EQ(platform::FormatNumber(0.5, gDolMask1), QStringLiteral("\u20ac0.50"));
    EXPECT_EQ(platform::FormatNumber(-1234.5, gDolMask4), QStringLiteral("(\u20ac1,234.50)"));
    prefcurrencysysmbol = QStringLiteral("\u00a3");
    SetCurrencySymbol();
    // The masks must be built anew and not patched, or the earlier symbol would linger in them.
    EXPECT_FALSE(gDolMask4.contains(QStringLiteral("\u20ac")));
    EXPECT_EQ(platform::FormatNumber(1234.5, gDolMask2), QStringLiteral("\u00a31,234.50"));
    // A symbol of several characters, or a pattern character, stays literal.
    prefcurrencysysmbol = QStringLiteral("CHF#");
    // A bare # is a digit place in a mask, so it has to be escaped like the letters to be shown as
    // itself.
    SetCurrencySymbol();
    EXPECT_EQ(platform::FormatNumber(2, gDolMask5), QStringLiteral("CHF#2.00"));
    // There is no fixture here to clean up, so the test clears the symbol itself before others
    // run.
    GlobalModule::ResetState();
}

} // namespace
