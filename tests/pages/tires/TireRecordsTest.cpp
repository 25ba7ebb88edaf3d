/*
 * Exercises the tire table's add, load, update, delete and list filling against a real database.
 * Records go in through the functions under test and are mostly read back with plain SQL, so a
 * mistake shared by writing and reading can't hide. Where a call is meant to fail, the expected
 * message is queued before the call and checked off after it. The list tests hand in the current
 * time, since the notice column depends on it.
 */
#include "pages/tires/TireRecords.h"

#include "../../data/OpenDataFixture.h"
#include "platform/RowReader.h"
#include "platform/widgets/ListBox.h"

namespace {

using namespace TireRecords;

// A vehicle's name with quotes, a comma and letters beyond ASCII.
const QString kOdd = QStringLiteral("O'Neil \"Big\", Straße");

class TireRecordsTest : public OpenDataFixture {
protected:
    // The blanks round the maker and the PSI are there to show trimming. With DOT 2319 and a life
    // of 6 the tire is made on 6/11/2019 and to be replaced by 6/3/2025, one day after the default
    // time in fill.
    TireFields tire(const QString& position, const QString& dot = QStringLiteral("2319"))
    {
        TireFields f;
        f.position = position;
        f.manf = QStringLiteral(" Goodyear ");
        f.maxPsi = QStringLiteral("110 psi");
        f.psi = QStringLiteral(" 95 ");
        f.wheelDiameter = QStringLiteral("22.5");
        f.size = QStringLiteral("275/80R22.5");
        f.brand = QStringLiteral("G670");
        f.dot = dot;
        f.notify = QStringLiteral("6");
        return f;
    }
    // Most callers select without a WHERE, which is only clear while the table holds a single
    // tire.
    QString text(const QString& sql) { return scalar(sql).toString(); }
    // The list as the filter fills it, as of `now`.
    bool fill(platform::ListBox& list, const QString& filter, qint64& total,
              const platform::XDate& now = platform::XDate(2025, 6, 2, 12, 0, 0))
    {
        // Eight columns, 0 to 7, are set up before rows are added; the last carries the tire's id,
        // which the tests use to tell rows apart.
        list.SetColumnCount(8);
        list.SetColumnFormat(7, platform::ListBox::Appender::kIdPattern);
        platform::ListBox::Appender add(list);
        return FillList(add, filter, now, total);
    }
    // The list as the filter shows it: id and vehicle of each row.
    QStringList listed(const QString& filter, qint64* total = nullptr)
    {
        platform::ListBox list;
        // Starts at -1, which no count can be, so a total that was not written shows up.
        qint64 n = -1;
        EXPECT_TRUE(fill(list, filter, n));
        QStringList out;
        for (int row = 0; row < list.ListCount(); ++row)
            out << list.Cell(row, 7) + ":" + list.Cell(row, 0);
        if (total)
            *total = n;
        return out;
    }
    static QStringList cells(const platform::ListBox& list, int row)
    {
        QStringList out;
        for (int c = 0; c < list.ColumnCount(); ++c)
            out << list.Cell(row, c);
        return out;
    }
};

TEST_F(TireRecordsTest, AddStoresTrimmedTextsAndTheDotSplitLoadJoinsItAgain)
{
    const auto id = TireAdd(kOdd, tire(QStringLiteral(" Front, curb side ")));
    ASSERT_TRUE(id);
    EXPECT_EQ(text("SELECT position FROM tires"), QStringLiteral("Front, curb side"));
    EXPECT_EQ(text("SELECT manf FROM tires"), QStringLiteral("Goodyear"));
    EXPECT_EQ(text("SELECT psi FROM tires"), QStringLiteral("95"));
    EXPECT_EQ(text("SELECT max_psi FROM tires"), QStringLiteral("110 psi"));
    EXPECT_EQ(text("SELECT dot_week_of_manf || '|' || dot_year_of_manf FROM tires"), QStringLiteral("23|19"));
    EXPECT_EQ(text("SELECT vehicle FROM tires"), kOdd);
    EXPECT_EQ(text("SELECT mod_time FROM tires"), QStringLiteral("2026-03-14 09:26:53"));
    // The add leaves this column null rather than storing an empty text.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TI_version FROM tires")).isNull());

    const auto stored = TireLoad(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vehicle, kOdd);
    EXPECT_EQ(stored->fields.dot, QStringLiteral("2319"));
    EXPECT_EQ(stored->fields.position, QStringLiteral("Front, curb side"));
    EXPECT_FALSE(TireLoad(*id + 1));
}

TEST_F(TireRecordsTest, UpdateWritesTheFormButKeepsTheTiresVehicle)
{
    const auto id = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral("Spare")));
    ASSERT_TRUE(id);
    // Moves the clock on a day so the time written by the update, 15 March, can be told from the
    // one the add wrote, 14 March.
    clock.time = clock.time.addDays(1);
    TireFields f = tire(QStringLiteral("Spare2"), QStringLiteral("0121"));
    ASSERT_TRUE(TireUpdate(*id, f));
    EXPECT_EQ(text("SELECT vehicle FROM tires"), QStringLiteral("Bounder"));
    EXPECT_EQ(text("SELECT position FROM tires"), QStringLiteral("Spare2"));
    EXPECT_EQ(text("SELECT dot_week_of_manf || dot_year_of_manf FROM tires"), QStringLiteral("0121"));
    EXPECT_EQ(text("SELECT mod_time FROM tires"), QStringLiteral("2026-03-15 09:26:53"));

    // A tire deleted meanwhile: told, nothing written.
    exec(QStringLiteral("DELETE FROM tires"));
    dialogs.expect(QStringLiteral("Error updating Tire record=TireContainerControl.TireUpdate"));
    EXPECT_FALSE(TireUpdate(*id, f));
    dialogs.verifyAllShown();
    // An update of a missing id must not turn into an insert.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tires")).toInt64(), 0);
}

// Of the five tires only Bounder and BOUNDER match the filter. The total stays 5 for each filter,
// even one that lists nothing. The name with an apostrophe and double quotes must match as it
// stands, so it can't be pasted bare into SQL.
TEST_F(TireRecordsTest, TheFilterListsOneVehiclesTiresWhileTheTotalCountsAll)
{
    const auto a = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral("Spare")));
    const auto b = TireAdd(QStringLiteral("Jeep"), tire(QStringLiteral("Spare")));
    const auto c = TireAdd(QStringLiteral("BOUNDER"), tire(QStringLiteral("Spare")));
    const auto d = TireAdd(QStringLiteral("Bounder "), tire(QStringLiteral("Spare")));
    const auto e = TireAdd(kOdd, tire(QStringLiteral("Spare")));
    // The ids are dereferenced below, so a failed add has to stop the test here.
    ASSERT_TRUE(a && b && c && d && e);
    qint64 total = 0;
    // Letter case is ignored; a trailing blank makes another name.
    EXPECT_EQ(listed(QStringLiteral("Bounder"), &total),
              (QStringList{QString::number(*a) + ":Bounder", QString::number(*c) + ":BOUNDER"}));
    EXPECT_EQ(total, 5);
    EXPECT_EQ(listed(kOdd), QStringList{QString::number(*e) + ":" + kOdd});
    EXPECT_EQ(listed(QStringLiteral("all"), &total).size(), 5);
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(listed(QStringLiteral("Nobody"), &total).isEmpty());
    EXPECT_EQ(total, 5);
}

TEST_F(TireRecordsTest, AFailedReadIsToldAndListsNothing)
{
    exec(QStringLiteral("DROP TABLE tires"));
    dialogs.expect(QStringLiteral("Could not fill Tires list: no such table: tires\nTireContainerControl.TirePopListBox"));
    // Starts at 7 so the 0 expected below proves that a failed read resets the total instead of
    // leaving the old one.
    qint64 total = 7;
    platform::ListBox list;
    EXPECT_FALSE(fill(list, QStringLiteral("All"), total));
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(total, 0);
    dialogs.verifyAllShown();
}

TEST_F(TireRecordsTest, DeleteRemovesOneTireAndTellsWhenItIsGone)
{
    const auto a = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral("Spare")));
    const auto b = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral("Spare2")));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(TireDelete(*a));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id) FROM tires")).toString(), QString::number(*b));
    dialogs.expect(QStringLiteral("Could not find Tires in database: \nTireContainerControl.TireDelete"));
    // The second delete of the same id finds no row; it returns false and tells the user rather
    // than passing as done.
    EXPECT_FALSE(TireDelete(*a));
    dialogs.verifyAllShown();
}

TEST_F(TireRecordsTest, ListCellsCarryTheDatesTheNoticeAndTheIdAndASavedRowReadsAsFilled)
{
    const auto id = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral(" Spare ")));
    // A year that makes no date: the row is still there, without dates.
    const auto odd = TireAdd(QStringLiteral("Bounder"), tire(QStringLiteral("Spare"), QStringLiteral("0777")));
    ASSERT_TRUE(id && odd);
    // Written by SQL because the split can't give this: 0777 is stored as 07 and 77, and 77 reads
    // as the year 2077. A single digit makes no year, so the row gets no dates.
    exec(QStringLiteral("UPDATE tires SET dot_week_of_manf = '7', dot_year_of_manf = '7' WHERE id = ") + QString::number(*odd));
    qint64 total = 0;
    platform::ListBox list;
    ASSERT_TRUE(fill(list, QStringLiteral("All"), total));
    ASSERT_EQ(list.ListCount(), 2);
    // The time is noon on 2 June 2025, a day before the replace-by date, so the notice in column 5
    // is still empty.
    EXPECT_EQ(cells(list, 0), (QStringList{"Bounder", "Spare", "95", "6/11/2019", "6/3/2025", "", "", QString::number(*id)}));
    EXPECT_EQ(cells(list, 1), (QStringList{"Bounder", "Spare", "95", "", "", "", "", QString::number(*odd)}));
    platform::ListBox later;
    // The same tire a day later, now on its replace-by day.
    ASSERT_TRUE(fill(later, QStringLiteral("Bounder"), total, platform::XDate(2025, 6, 3, 12, 0, 0)));
    EXPECT_EQ(later.Cell(0, 5), kNotice);

    // A row written in place over another tire's row is that tire's filled
    // row, the notice cleared with the rest.
    const std::unique_ptr<platform::RowReader> rs = ReadListRow(*odd);
    // The reader has to be moved onto its row before ListCells takes values from it.
    ASSERT_TRUE(rs->next());
    ListShared shared(platform::XDate(2025, 6, 3, 12, 0, 0));
    {
        // Row 0 still shows the first tire with its notice. The block ends the life of the cell
        // writer before the row is compared.
        platform::ListBox::RowCells out(later, 0);
        ListCells(out, shared, *rs);
    }
    // The two lists were filled for different days, yet the rows can be equal because a tire
    // without dates gets no notice on either. Equality also proves that the old dates, notice and
    // id were all replaced.
    EXPECT_EQ(cells(later, 0), cells(list, 1));
}

} // namespace
