// Storing, loading, listing and deleting weighings straight through the
// record routines.

#include "pages/weight/WeightRecords.h"

#include "data/GlobalModule.h"
#include "platform/NumberFormat.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include "../../data/OpenDataFixture.h"

namespace {

using namespace WeightRecords;

// The tests write through the record routines and read back with plain SQL, so a mistake that Save
// and Load had in common would still show in the table.
class WeightRecordsTest : public OpenDataFixture {
protected:
    // Fills one value for each column of the kind: MH gets 5000, 101 and so on up to 118, TT goes
    // on to 123. As the numbers differ, a value that lands in the wrong column is noticed.
    Weighing weighing(Kind kind, const QString& vehicle, const QString& date, const QString& first = QStringLiteral("5000"))
    {
        Weighing w;
        w.vehicle = vehicle;
        w.towVehicle = QStringLiteral("Jeep");
        w.date = date;
        w.vendor = QStringLiteral("CAT Scale");
        for (size_t i = 0; i < Columns(kind).size(); ++i)
            w.values << QString::number(100 + int(i));
        w.values[0] = first;
        w.diesel = true;
        return w;
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
};

TEST_F(WeightRecordsTest, ColumnsNameTheirControlsAfterThePanelPrefix)
{
    EXPECT_EQ(Columns(Kind::MH).size(), 19u);
    EXPECT_EQ(Columns(Kind::TT).size(), 24u);
    for (const Kind kind : {Kind::MH, Kind::TT}) {
        for (const Column& c : Columns(kind)) {
            EXPECT_TRUE(c.column.endsWith(c.control, Qt::CaseInsensitive)) << c.column.toStdString();
            // Every column exists in its table.
            EXPECT_FALSE(scalar("SELECT count(" + c.column + ") FROM " + Table(kind)).isNull());
        }
    }
}

TEST_F(WeightRecordsTest, SaveKeysByVehicleAndDateAsTyped)
{
    for (const Kind kind : {Kind::MH, Kind::TT}) {
        const QString table = Table(kind);
        ASSERT_TRUE(Save(kind, table.toUpper(), weighing(kind, "Bounder", "6/15/2020"), "W.Save"));
        const qint64 id = number("SELECT ID FROM " + table);
        // The same key again writes over the row and keeps its id.
        Weighing again = weighing(kind, "Bounder", "6/15/2020", "04500");
        // Blanked fields must be written too: a save that skipped empty values would leave Jeep
        // and the diesel mark of the first weighing in the row.
        again.towVehicle.clear();
        again.diesel = false;
        ASSERT_TRUE(Save(kind, table, again, "W.Save"));
        EXPECT_EQ(number("SELECT count(*) FROM " + table), 1);
        EXPECT_EQ(number("SELECT ID FROM " + table), id);
        // QString() compares equal to an empty string, so this does not tell a NULL tow_vehicle
        // from an empty one.
        EXPECT_EQ(text("SELECT tow_vehicle FROM " + table), QString());
        EXPECT_EQ(number("SELECT FYR_rbFuel FROM " + table), 0);
        EXPECT_TRUE(scalar("SELECT version FROM " + table).isNull());
        EXPECT_FALSE(text("SELECT mod_time FROM " + table).isEmpty());
        // One day written two ways, or a name in other letters, is another weighing.
        ASSERT_TRUE(Save(kind, table, weighing(kind, "Bounder", "06/15/2020"), "W.Save"));
        ASSERT_TRUE(Save(kind, table, weighing(kind, "BOUNDER", "6/15/2020"), "W.Save"));
        EXPECT_EQ(CountStored(kind, table, "Bounder", "6/15/2020", "W.Count"), 1);
        EXPECT_EQ(number("SELECT count(*) FROM " + table), 3);
    }
}

TEST_F(WeightRecordsTest, FieldsComeBackAsTyped)
{
    Weighing w = weighing(Kind::TT, "F-250", "5/1/2024");
    w.values[0] = "04500";
    w.values[1] = "12,500";
    w.values[2] = "";
    w.values[3] = "abc";
    ASSERT_TRUE(Save(Kind::TT, "weight_TT", w, "W.Save"));
    // In SQLite the comparison gives 1 or 0, which number() can read. The text 04500 went in as
    // the integer 4500, so its leading zero is gone after loading.
    EXPECT_EQ(number("SELECT typeof(trk_tfTrkFrontGAWR) = 'integer' FROM weight_tt"), 1);
    const auto loaded = Load(Kind::TT, "F-250", "5/1/2024");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1u);
    const Weighing& back = loaded->front();
    EXPECT_EQ(back.values[0], "4500");
    // A figure with a comma is no number to the column, so it stays as text instead of being cut
    // to 12.
    EXPECT_EQ(back.values[1], "12,500");
    EXPECT_EQ(back.values[2], "");
    EXPECT_EQ(back.values[3], "abc");
    EXPECT_EQ(back.values.mid(4), w.values.mid(4));
    EXPECT_EQ(back.towVehicle, "Jeep");
    EXPECT_EQ(back.vendor, "CAT Scale");
    EXPECT_TRUE(back.diesel);
    // Each kind has its own table, so a TT key is not found under MH. The answer is then an empty
    // list, not a missing one.
    EXPECT_TRUE(Load(Kind::MH, "F-250", "5/1/2024")->empty());
}

TEST_F(WeightRecordsTest, KeyChecksOneAtATime)
{
    // Starts with nothing filled in, yet one message at a time is expected: the check stops at the
    // first gap, in the order vehicle, vendor, date.
    Weighing w;
    dialogs.expect("Vehicle not selected. Please correct.");
    EXPECT_FALSE(CheckKey(w));
    w.vehicle = "Bounder";
    dialogs.expect("Vendor not selected. Please correct.");
    EXPECT_FALSE(CheckKey(w));
    w.vendor = "CAT";
    dialogs.expect("Date missing. Please correct.");
    EXPECT_FALSE(CheckKey(w));
    // The check asks for some text, not for a real date, so x will do.
    w.date = "x";
    EXPECT_TRUE(CheckKey(w));
    dialogs.verifyAllShown();
}

TEST_F(WeightRecordsTest, DeleteTakesOneRowOfTheKey)
{
    // Written with plain SQL because Save would write the second weighing of the same key over the
    // first.
    exec("INSERT INTO weight_mh (vehicle, date) VALUES ('Bounder', '1/2/2024'), ('Bounder', '1/2/2024'), "
         "('Bounder', '1/3/2024')");
    EXPECT_TRUE(DeleteRecord("weight_MH", "Bounder", "1/2/2024"));
    EXPECT_EQ(number("SELECT count(*) FROM weight_mh WHERE date = '1/2/2024'"), 1);
    dialogs.expect("Error weight_MH record=WeightContainerControl.DeleteRecord");
    // The stored text is 1/3/2024 and the key is compared as typed, so no row is found and the two
    // remaining rows stay.
    EXPECT_FALSE(DeleteRecord("weight_MH", "Bounder", "01/03/2024"));
    EXPECT_EQ(number("SELECT count(*) FROM weight_mh"), 2);
    dialogs.verifyAllShown();
}

TEST_F(WeightRecordsTest, ListHoldsBothKindsOldestFirst)
{
    // 6/15/2020 is 42535 days after 1/1/1904, and times 86400 seconds that makes 3675024000.
    // Padding to eleven digits lets text order follow date order; even 12/31/4999, about 97.7
    // billion seconds, still fits.
    EXPECT_EQ(DateKey("6/15/2020"), "03675024000.0");
    // The calendar's short form and the general date reader give one key.
    for (const char* d : {"1/1/1904", "3/1/1904", "06/15/2020", "12/31/2099", "2/29/2024", "2/29/2000", "3/1/2100",
                          "12/31/4999", "2020-06-15", "June 15, 2020"}) {
        platform::XDate x;
        ASSERT_TRUE(platform::ParseDate(QLatin1String(d), x)) << d;
        EXPECT_EQ(DateKey(QLatin1String(d)), platform::FormatNumber(x.totalSeconds(), "00000000000.0")) << d;
    }
    // 2100 is no leap year, being divisible by 100 but not by 400. A text that names no day comes
    // back unchanged as its own key.
    for (const char* notADay : {"2/30/2024", "2/29/2100", "13/1/2024", "0/10/2024"})
        EXPECT_EQ(DateKey(QLatin1String(notADay)), QLatin1String(notADay)) << notADay;
    EXPECT_EQ(DateKey(""), "");
    // Letters sort after digits, so such a date goes behind the real ones in the list, while an
    // empty one goes before them.
    EXPECT_EQ(DateKey("spring"), "spring");
    exec("INSERT INTO weight_mh (vehicle, tow_vehicle, date) VALUES ('Bounder', 'Jeep', '6/15/2020'), "
         "('Bounder', NULL, ''), ('Bounder', 'Jeep', '3/1/2019')");
    exec("INSERT INTO weight_tt (vehicle, tow_vehicle, date) VALUES ('F-250', 'Airstream', '1/1/2020'), "
         "('Bounder', 'Jeep', '6/15/2020')");
    platform::ListBox list;
    list.SetColumnCount(5);
    // Sorting goes by column 3, the date key. Column 2 holds the date as typed, where 1/1/2020
    // would come before 3/1/2019.
    list.SetSortedColumn(3);
    FillList(list);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 5);
    ASSERT_EQ(list.ListCount(), 5);
    QStringList order;
    for (int r = 0; r < 5; ++r)
        order << list.Cell(r, 2) + "/" + list.Cell(r, 4);
    // The last two rows share one key, so their order is left unchecked.
    EXPECT_EQ(order.mid(0, 3), QStringList({"/MH", "3/1/2019/MH", "1/1/2020/TT"}));
    EXPECT_EQ(list.Cell(0, 1), "");
    EXPECT_EQ(list.Cell(3, 3), "03675024000.0");

    // A date in another form takes its place among the others; a list the
    // user sorted the other way stays so.
    exec("INSERT INTO weight_tt (vehicle, date) VALUES ('F-250', '2020-06-14'), ('F-250', 'spring')");
    FillList(list);
    order.clear();
    for (int r = 0; r < list.ListCount(); ++r)
        order << list.Cell(r, 2);
    EXPECT_EQ(order, QStringList({"", "3/1/2019", "1/1/2020", "2020-06-14", "6/15/2020", "6/15/2020", "spring"}));
    list.SetColumnSortDirection(3, platform::ListBox::Descending);
    FillList(list);
    EXPECT_EQ(list.Cell(0, 2), "spring");
    EXPECT_EQ(list.Cell(6, 2), "");
}

TEST_F(WeightRecordsTest, ListFillReportsAMissingTable)
{
    exec("INSERT INTO weight_mh (vehicle, date) VALUES ('Bounder', '1/1/2020')");
    exec("DROP TABLE weight_tt");
    platform::ListBox list;
    list.SetColumnCount(5);
    dialogs.expect("weigh_tt table error: ");
    FillList(list);
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 1);
    exec("DROP TABLE weight_mh");
    dialogs.expect("weigh_mh table error: ");
    FillList(list);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfWeighRecords, 0);
    dialogs.verifyAllShown();
}

TEST_F(WeightRecordsTest, AFailedWriteLeavesTheFileAsItWas)
{
    ASSERT_TRUE(Save(Kind::MH, "weight_mh", weighing(Kind::MH, "Bounder", "1/1/2020"), "W.Save"));
    // The trigger is made after the first save, which inserts. It fires on UPDATE alone, so the
    // test depends on Save using an UPDATE for a key that is already stored.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON weight_mh BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs.expect("Database Error: ");
    EXPECT_FALSE(Save(Kind::MH, "weight_mh", weighing(Kind::MH, "Bounder", "1/1/2020", "1"), "W.Save"));
    EXPECT_EQ(text("SELECT MH_tfMHfrontcurb FROM weight_mh"), "5000");
    dialogs.verifyAllShown();
}

} // namespace
