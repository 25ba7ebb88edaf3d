/*
 * Checks sorting of list rows by date and by amount. The routines turn cell values into text keys
 * of fixed width, let the list sort by text, and then show the cells in their normal form again,
 * so the first tests cover the keys and the later ones whole lists. A global flag and a global
 * direction are shared with the heading handlers of pages, and the fixture resets them around each
 * test.
 */
#include "shared/modSort.h"

#include "data/GlobalModule.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include "TestFixture.h"

#include <algorithm>
#include <vector>

using platform::ListBox;

namespace {

TEST(SortKeysTest, KeysHaveTheirFixedForm)
{
    struct Case {
        double value;
        const char* date;
        const char* number;
    };
    // A key has eleven whole digits, then one decimal for dates or three for numbers. A negative
    // value is written as a minus sign and 100000000000 plus the value: -5 gives 99999999995, so a
    // value further below zero gets smaller digits and sorts earlier. Values too large for eleven
    // digits stop at the highest key, and those too far below zero stop at all zeros.
    const Case cases[] = {
        {0, "00000000000.0", "00000000000.000"},
        {1234.5, "00000001234.5", "00000001234.500"},
        {3029529600, "03029529600.0", "03029529600.000"},
        {99999999999.999, "99999999999.9", "99999999999.999"},
        {123456789012.5, "99999999999.9", "99999999999.999"},   // beyond eleven digits
        {-5, "-99999999995.0", "-99999999995.000"},
        {-10.25, "-99999999989.8", "-99999999989.750"},
        {-2e11, "-00000000000.0", "-00000000000.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(modSort::DateKey(c.value).toStdString(), c.date);
        EXPECT_EQ(modSort::NumberKey(c.value).toStdString(), c.number);
    }
    // The count starts at 1 January 1904. From there to 1 January 2000 is 35064 days, and 35064 *
    // 86400 = 3029529600 seconds.
    EXPECT_EQ(modSort::DateKey(platform::XDate(2000, 1, 1).totalSeconds()), QStringLiteral("03029529600.0"));
}

TEST(SortKeysTest, KeysOrderAsTheirValues)
{
    // The list runs upwards, so comparing neighbours as text is enough. It crosses zero, where the
    // minus sign must sort before the digits, and stops within eleven digits, because values
    // beyond that share one key and could not compare as less.
    const std::vector<double> values = {-1e6, -1234.5, -95.5, -0.25, 0, 0.5, 9.99, 95.5, 100, 1200, 1234.5,
                                        3029529600, 99999999999.0};
    for (size_t i = 1; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_LT(modSort::NumberKey(values[i - 1]), modSort::NumberKey(values[i]));
        EXPECT_LT(modSort::DateKey(values[i - 1]), modSort::DateKey(values[i]));
    }
}

class ModSortTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The flag, the direction and the currency settings are globals, so a test that failed
        // half way could otherwise affect this one.
        GlobalModule::ResetState();
        modSort::ResetState();
        // The Service page's list: Vehicle, Component, Date, Facility, Status, Cost, hidden id.
        list.SetColumnCount(7);
        list.SetColumnWidths(QStringLiteral("*,*,*,*,*,*,0"));
    }
    void TearDown() override
    {
        GlobalModule::ResetState();
        modSort::ResetState();
        AppFixture::TearDown();
    }

    void addService(const QString& vehicle, const QString& date, const QString& cost, int id)
    {
        list.AddRow({vehicle, QStringLiteral("Brakes"), date, QStringLiteral("Shop"), QStringLiteral("Done"), cost,
                     QString::number(id)});
        // The id is kept twice, in the hidden cell and as the row tag, so that a test can see
        // whether both travel with the row.
        list.SetRowTag(list.LastIndex(), id);
    }

    QStringList column(int c) const
    {
        // Read from the top down, so the result shows the present row order.
        QStringList out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.Cell(r, c);
        return out;
    }

    QList<int> rowTags() const
    {
        QList<int> out;
        for (int r = 0; r < list.ListCount(); ++r)
            out << list.RowTag(r).toInt();
        return out;
    }

    ListBox list;
};

TEST_F(ModSortTest, DatesSortByDayAndShowTheShortDateAgain)
{
    addService(QStringLiteral("Bus"), QStringLiteral("01/12/2021"), QStringLiteral("$1.00"), 1);
    addService(QStringLiteral("Van"), QString(), QStringLiteral("$2.00"), 2);
    addService(QStringLiteral("Car"), QStringLiteral("3/5/2020"), QStringLiteral("$3.00"), 3);
    addService(QStringLiteral("Rig"), QStringLiteral("10/2/2020"), QStringLiteral("$4.00"), 4);

    // The direction is -1 for descending and 1 for ascending. As text, "3/5/2020" would come first
    // in descending order; by day, January 2021 comes before October and March 2020.
    modSort::SortDate(list, 2, -1);
    // The dates are written anew from their values, which is why "01/12/2021" loses its leading
    // zero.
    EXPECT_EQ(column(2), QStringList({"1/12/2021", "10/2/2020", "3/5/2020", ""}));
    // Whole rows move: the other cells, the hidden id and the row tag.
    EXPECT_EQ(column(0), QStringList({"Bus", "Rig", "Car", "Van"}));
    EXPECT_EQ(column(6), QStringList({"1", "4", "3", "2"}));
    EXPECT_EQ(column(5), QStringList({"$1.00", "$4.00", "$3.00", "$2.00"}));
    EXPECT_EQ(rowTags(), QList<int>({1, 4, 3, 2}));
    EXPECT_EQ(list.SortedColumn(), 2);
    EXPECT_EQ(list.ColumnSortDirection(2), ListBox::Descending);

    modSort::SortDate(list, 2, 1);
    EXPECT_EQ(column(2), QStringList({"", "3/5/2020", "10/2/2020", "1/12/2021"}));
    EXPECT_EQ(list.ColumnSortDirection(2), ListBox::Ascending);
    // Called directly, without a heading handler, the sort leaves the flag down.
    EXPECT_FALSE(modSort::gSortActive);
}

TEST_F(ModSortTest, TheEmptyDateSortsFirstAndIsShownEmpty)
{
    addService(QStringLiteral("A"), QStringLiteral("2/3/1904"), {}, 1);
    addService(QStringLiteral("B"), QStringLiteral("1/1/1904"), {}, 2);
    addService(QStringLiteral("C"), QStringLiteral("7/4/1850"), {}, 3);
    addService(QStringLiteral("D"), QStringLiteral("March 5, 2024"), {}, 4);
    // An empty cell counts as 1/1/1904, the zero of the date count, and that date is in turn shown
    // as an empty cell. The date in 1850 has a negative key, so its minus sign puts it in front.
    modSort::SortDate(list, 2, 1);
    // A date before 1904 still comes before it.
    EXPECT_EQ(column(0), QStringList({"C", "B", "A", "D"}));
    EXPECT_EQ(column(2), QStringList({"7/4/1850", "", "2/3/1904", "3/5/2024"}));
}

// A text that is no date is its own key: after the keys of the dates
// (which begin with digits from "0") unless it sorts before them as text.
TEST_F(ModSortTest, CellsHoldingNoDateKeepTheirTextAndSortByIt)
{
    addService(QStringLiteral("A"), QStringLiteral("Pending"), {}, 1);
    addService(QStringLiteral("B"), QStringLiteral("5/6/2022"), {}, 2);
    addService(QStringLiteral("C"), QStringLiteral("20210315"), {}, 3);
    addService(QStringLiteral("D"), QStringLiteral("2021"), {}, 4);
    addService(QStringLiteral("E"), QString(), {}, 5);
    addService(QStringLiteral("F"), QStringLiteral("1/1/1904"), {}, 6);
    modSort::SortDate(list, 2, 1);
    // The key of 5/6/2022 starts with "0", so it comes before "2021". That text is the beginning
    // of "20210315" and so sorts ahead of it, and letters follow digits. None of the three texts
    // is rewritten.
    EXPECT_EQ(column(2), QStringList({"", "", "5/6/2022", "2021", "20210315", "Pending"}));
    EXPECT_EQ(column(0), QStringList({"E", "F", "B", "D", "C", "A"}));
    // The empty date is an empty cell now, keyed as one.
    modSort::SortDate(list, 2, -1);
    // E and F have equal keys and stay in that order in both directions: a descending sort does
    // not turn tied rows round.
    EXPECT_EQ(column(0), QStringList({"A", "C", "D", "B", "E", "F"}));
}

TEST_F(ModSortTest, AmountsSortByValueAndShowTheMoneyMask)
{
    addService(QStringLiteral("A"), {}, QStringLiteral("$1,200.00"), 1);
    addService(QStringLiteral("B"), {}, QStringLiteral("$95.50"), 2);
    addService(QStringLiteral("C"), {}, QString(), 3);
    addService(QStringLiteral("D"), {}, QStringLiteral("-$20.00"), 4);
    addService(QStringLiteral("E"), {}, QStringLiteral("-$5.00"), 5);
    addService(QStringLiteral("F"), {}, QStringLiteral("$2,345,678.9"), 6);

    modSort::SortNumber(list, 5, 1);
    EXPECT_EQ(column(0), QStringList({"D", "E", "C", "B", "A", "F"}));
    // An empty amount counts as zero and is then written out as $0.00, unlike an empty date. The
    // mask also completes "$2,345,678.9" to two decimals.
    EXPECT_EQ(column(5), QStringList({"-$20.00", "-$5.00", "$0.00", "$95.50", "$1,200.00", "$2,345,678.90"}));
    EXPECT_EQ(list.SortedColumn(), 5);

    modSort::SortNumber(list, 5, -1);
    EXPECT_EQ(column(0), QStringList({"F", "A", "B", "C", "E", "D"}));
    EXPECT_EQ(list.ColumnSortDirection(5), ListBox::Descending);
    // The date column was not touched.
    EXPECT_EQ(column(2), QStringList({"", "", "", "", "", ""}));
}

TEST_F(ModSortTest, AmountsInThePreferredCurrencyKeepIt)
{
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20ac");
    GlobalModule::gDolMask3 = QStringLiteral("\\\u20ac##,###,##0.00");
    addService(QStringLiteral("A"), {}, QStringLiteral("\u20ac1,200.00"), 1);
    addService(QStringLiteral("B"), {}, QStringLiteral("\u20ac95.50"), 2);
    modSort::SortNumber(list, 5, 1);
    // Sorted as text, the amount starting with 1 would come before the one starting with 9; 95.50
    // in front shows that the values were read despite the euro sign.
    EXPECT_EQ(column(5), QStringList({"\u20ac95.50", "\u20ac1,200.00"}));
}

TEST_F(ModSortTest, AnEmptyListOnlyTakesTheSort)
{
    modSort::SortDate(list, 2, -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.SortedColumn(), 2);
    EXPECT_EQ(list.ColumnSortDirection(2), ListBox::Descending);
    modSort::SortNumber(list, 9, 1);   // no such column
    // The list has seven columns, so 9 is ignored and the sort taken before stays in place.
    EXPECT_EQ(list.SortedColumn(), 2);
}

// The Service page's heading handler as pages build it on these routines:
// the list's own sort runs inside it, re-entering the hook while the flag is up.
TEST_F(ModSortTest, HeadingHandlersShareOneDirectionAndStepAsideWhileASortRuns)
{
    addService(QStringLiteral("A"), QStringLiteral("1/12/2021"), QStringLiteral("$95.50"), 1);
    addService(QStringLiteral("B"), QStringLiteral("3/5/2020"), QStringLiteral("$1,200.00"), 2);
    addService(QStringLiteral("C"), QString(), QString(), 3);
    QList<bool> flagSeen;
    // Returning true tells the list that the sort has been done; returning false leaves it to the
    // list's own text sort.
    list.onSortColumn = [&](int column) {
        flagSeen << modSort::gSortActive;
        if (modSort::gSortActive || (column != 2 && column != 5))
            return false;
        // Must be raised before either sort below. Both run the list's sort, which calls this hook
        // again; with the flag down, that inner call would start another sort and so on without
        // end.
        modSort::gSortActive = true;
        // One direction serves both columns, so a click on a heading turns it even when the
        // previous click was on the other one.
        modSort::gSortDirSv = modSort::gSortDirSv == 1 ? -1 : 1;
        if (column == 2)
            modSort::SortDate(list, 2, static_cast<int>(modSort::gSortDirSv));
        else
            modSort::SortNumber(list, 5, static_cast<int>(modSort::gSortDirSv));
        modSort::gSortActive = false;
        return true;
    };

    list.SetSortedColumn(2);
    list.Sort();
    EXPECT_EQ(column(0), QStringList({"A", "B", "C"}));   // first click: descending, empty last
    // One click makes two calls: the outer one finds the flag down and does the work, the inner
    // one finds it up and lets the text sort order the keys.
    EXPECT_EQ(flagSeen, QList<bool>({false, true}));
    list.SetSortedColumn(5);
    list.Sort();
    EXPECT_EQ(column(0), QStringList({"C", "A", "B"}));   // then the other way
    EXPECT_EQ(column(5), QStringList({"$0.00", "$95.50", "$1,200.00"}));
    EXPECT_EQ(column(2), QStringList({"", "1/12/2021", "3/5/2020"}));
    EXPECT_FALSE(modSort::gSortActive);

    // A sort under way leaves a heading click to the list's text sort.
    modSort::gSortActive = true;
    list.SetSortedColumn(2);
    list.SetColumnSortDirection(2, 1);
    list.Sort();
    // This is text order: as dates, March 2020 would come before January 2021. The hook returned
    // before touching the direction, so it keeps the 1 from the second click.
    EXPECT_EQ(column(2), QStringList({"", "1/12/2021", "3/5/2020"}));
    EXPECT_EQ(modSort::gSortDirSv, 1);
}

} // namespace
