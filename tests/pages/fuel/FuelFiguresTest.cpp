/*
 * Tests the arithmetic and text handling of FuelFigures without opening a page. The tests follow a
 * fill's path: typed fields are read and refused or accepted by ReadEntry, rows are sorted by
 * SortKey and ListOrder, RunChain links each reading to the one before it, and Totals sums the
 * result for display. Formatting and headings depend on static settings in GlobalModule, so the
 * fixture resets them around each test. Several tests compare a direct calculation with the
 * pattern formatter, so the two must be changed together.
 */
#include "pages/fuel/FuelFigures.h"

#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "data/TextHelpers.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace FuelFigures;

// Tests here change the currency symbol and the unit names, which are static. Resetting on both
// sides keeps a test independent of what ran earlier and leaves nothing behind for other suites.
class FuelFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalModule::ResetState(); }
    void TearDown() override { GlobalModule::ResetState(); }
};

TEST_F(FuelFiguresTest, FillFigures)
{
    struct Dist {
        double odometer, previous;
        bool exclude;
        double cost;
        qint64 units;
        double expected;
    };
    // A fill with no previous reading, no cost and no whole unit is a starting point and has
    // distance 0. The units are passed as a whole number, so 0.9 of a unit arrives as 0 and still
    // counts as none. In the last row the distance is 1250 - 1000 = 250.
    const Dist dist[] = {
        {1250, 1000, true, 40, 10, 0},      // excluded
        {5000, 0, false, 0, 0, 0},          // starting point
        {5000, 0, false, 0, WholeUnits(0.9), 0},
        {5000, 0, false, 10, 0, 5000},      // a cost makes it a real fill
        {400, 500, false, 10, 3, -100},     // previous above: negative
        {1250, 1000, false, 40, 10, 250},
    };
    for (const Dist& d : dist)
        EXPECT_EQ(CalDist(d.odometer, d.previous, d.exclude, d.cost, d.units), d.expected) << d.odometer;

    // The APU units come off the quantity before dividing: 300 / (12 - 2) = 30.
    EXPECT_EQ(CalMPG(300, 12, 2, false), 30);
    EXPECT_EQ(CalMPG(300, 0, 0, false), 0);
    EXPECT_EQ(CalMPG(300, 12, 0, true), 0);
    // APU fuel that took the whole purchase leaves nothing to divide by.
    EXPECT_EQ(CalMPG(300, 6, 6, false), 0);
    // Here 6 - 8 leaves -2 units, and the result is 0 and not -150. The next case shows that a
    // negative quantity is divided when no APU fuel is involved.
    EXPECT_EQ(CalMPG(300, 6, 8, false), 0);
    // Without APU fuel a negative quantity divides like any other.
    EXPECT_EQ(CalMPG(300, -2, 0, false), -150);
    EXPECT_EQ(CalMPG(300, -2, -2, false), 0);
    EXPECT_EQ(CalCPG(45, 12, false), 3.75);
    EXPECT_EQ(CalCPG(45, 0, false), 0);
    EXPECT_EQ(CalCPG(45, 12, true), 0);
    // The quantity comes first in the two text functions and the distance or cost second, the
    // reverse of CalMPG and CalCPG: 300 / 12 gives 25.00.
    EXPECT_EQ(MilesPerGal(0, 300), QStringLiteral("0.00"));
    EXPECT_EQ(MilesPerGal(12, 300), QStringLiteral("25.00"));
    EXPECT_EQ(PricePerGal(12, 45), QStringLiteral("$3.75"));
    // The fraction is cut off towards zero, not rounded: -0.9 gives 0 and 12.99 gives 12.
    EXPECT_EQ(WholeUnits(-0.9), 0);
    EXPECT_EQ(WholeUnits(12.99), 12);
    EXPECT_EQ(OneDecimal(12345.67), 12345.7);
}

TEST_F(FuelFiguresTest, OneDecimalAgreesWithTheListsNumberTexts)
{
    // The chain hands on what the list shows: the same rounding as the texts.
    std::mt19937_64 rng(7);
    // The seed above is fixed, so the same readings are drawn on each run and a failing value can
    // be reproduced.
    std::uniform_real_distribution<double> reading(0, 2e6);
    // Chosen around the rounding edge of one decimal: values ending in 5 at the second place, one
    // just below such an edge (12345.649999), a tiny one and a negative one.
    std::vector<double> values{0.05, 0.15, 2.25, 12345.65, 12345.649999, 1e-9, -3.25, 999999.95, 0};
    // Rounding the draws to three decimals makes exact-looking halves such as x.x50 turn up about
    // once in a hundred, where two rounding methods would most likely differ.
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::round(reading(rng) * 1000) / 1000);
    for (double v : values) {
        // The sign is put back by hand, and fabs below makes the comparison hold whether or not
        // KillDSCM keeps the minus.
        const double viaText = GlobalModule::KillDSCM(platform::FormatNumber(v, QStringLiteral("###,##0.0")))
                               * (v < 0 ? -1 : 1);
        ASSERT_EQ(OneDecimal(v), v < 0 ? -std::fabs(viaText) : viaText) << v;
        // The reading is padded to eleven digits before the point, so keys of one vehicle compare
        // as text in the order of their readings. 500 becomes V00000000500.000 and sorts before
        // V00000001000.000, while the plain texts 500 and 1000 would sort the other way.
        ASSERT_EQ(SortKey(QStringLiteral("V"), v),
                  QStringLiteral("V") + platform::FormatNumber(OneDecimal(v), QStringLiteral("00000000000.000")))
            << v;
    }
}

TEST_F(FuelFiguresTest, ListNumbersAreWhatTheListsPatternsWrite)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> any(-2e6, 2e6);
    // Includes negative zero and -0.004, which rounds to zero, because the sign written for them
    // must match the pattern's too. 0.005, 2.675 and 999999.995 sit at the rounding edge of two
    // decimals.
    std::vector<double> values{0, -0.0, 0.05, 0.005, -0.004, 2.675, 999.95, 999999.995, 1e15, 1e-9, 12345.67};
    for (int i = 0; i < 5000; ++i) {
        values.push_back(any(rng));
        values.push_back(std::round(any(rng) * 1000) / 1000);
    }
    for (const QString& symbol : {QString(), QStringLiteral("CHF")}) {
        // The symbol is assigned before SetCurrencySymbol is called, and the money patterns are
        // used only after that, so both sides of each comparison are made under the same symbol.
        GlobalModule::prefcurrencysysmbol = symbol;
        GlobalModule::SetCurrencySymbol();
        for (double v : values) {
            ASSERT_EQ(ListNumber(v, 1, false), platform::FormatNumber(v, QStringLiteral("##0.0"))) << v;
            ASSERT_EQ(ListNumber(v, 1, true), platform::FormatNumber(v, QStringLiteral("###,###0.0"))) << v;
            ASSERT_EQ(ListNumber(v, 2, false), platform::FormatNumber(v, QStringLiteral("##0.00"))) << v;
            // The third argument asks for thousands separators: with them the text must match
            // gDolMask3, without them gDolMask1.
            ASSERT_EQ(ListNumber(v, 2, true, GlobalModule::prefcurrencysysmbol),
                      platform::FormatNumber(v, GlobalModule::gDolMask3)) << v;
            ASSERT_EQ(ListNumber(v, 2, false, GlobalModule::prefcurrencysysmbol),
                      platform::FormatNumber(v, GlobalModule::gDolMask1)) << v;
        }
    }
}

TEST_F(FuelFiguresTest, NumbersReadAsExactlyOneNumber)
{
    // An empty optional means the text is refused. Refusal covers the whole text: "12 gal" does
    // not read as 12, and "12,50" fails although "12,345" passes, because a comma must be followed
    // by a group of three digits. The two readers also differ in range: 99,999,999.99 is accepted
    // as money but not as a reading, and 100,000,000 is refused by both.
    struct Case {
        const char* text;
        std::optional<double> money;
        std::optional<double> reading;
    };
    // An amount takes the chosen currency symbol; a reading drops "$", "£"
    // and "€" and may carry a sign.
    const Case cases[] = {
        {"12,345", 12345, 12345},       {"12345.5", 12345.5, 12345.5}, {"$45.10", 45.1, 45.1},
        {"-$5", -5, -5},                {" 7 ", 7, 7},                  {"1,234,567.25", 1234567.25, 1234567.25},
        {"\u20AC12", std::nullopt, 12}, {"\u00A31,234.5", std::nullopt, 1234.5},
        {"-12", -12, -12},              {"+1,234.5", 1234.5, 1234.5},
        {"99,999,999.99", 99999999.99, std::nullopt},
        {"", std::nullopt, std::nullopt},        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},     {"1.2.3", std::nullopt, std::nullopt},
        {"..5", std::nullopt, std::nullopt},     {"12,50", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},     {"12 gal", std::nullopt, std::nullopt},
        {"$", std::nullopt, std::nullopt},       {"--5", std::nullopt, std::nullopt},
        {"100,000,000", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadMoneyText(QString::fromUtf8(c.text)), c.money) << c.text;
        EXPECT_EQ(ReadSignedReadingText(QString::fromUtf8(c.text)), c.reading) << c.text;
    }
}

TEST_F(FuelFiguresTest, ChecksRunInOrderAndStopAtTheFirst)
{
    // Each row gives the five typed texts and the one message expected. All four fields are
    // checked for being entered before any is checked for being a number, then the readings are
    // compared, and the date comes last. So a row whose later fields are also bad still gets the
    // earlier message. An empty message means the entry passes.
    struct Case {
        const char* odometer;
        const char* previous;
        const char* units;
        const char* cost;
        const char* date;
        const char* message;
    };
    // A previous reading of two blanks counts as entered and fails as not numeric. Equal readings
    // of 500 are refused, so the odometer must be strictly greater. The last row passes its euro
    // sign in a reading but fails on the pound sign in the cost, because a cost accepts only the
    // chosen symbol.
    const Case cases[] = {
        {"", "", "", "", "", "Odometer not entered, please correct."},
        {"1", "", "", "", "", "Pervious odometer not entered, please correct."},
        {"1", "0", "", "", "", "Gallons not entered, please correct."},
        {"1", "0", "2", "", "", "Cost not entered, please correct."},
        {"1x", "0", "2", "3", "", "Odometer not numeric, please correct."},
        {"1", "  ", "2", "3", "", "Pervious odometer not numeric, please correct."},
        {"1", "0", "gal", "3", "", "Gallons not numeric, please correct."},
        {"1", "0", "2", "1.2.3", "", "Cost not numeric, please correct."},
        {"500", "500", "2", "3", "", "Odometer not greater than previous odometer, please correct."},
        {"400", "500", "2", "3", "", "Odometer not greater than previous odometer, please correct."},
        {"12,345", "12,000", "2", "$45.10", "13/45/2024", "Date not valid, please correct."},
        {"12,345", "12,000", "2", "$45.10", " 3/14/2024 ", ""},
        {"12,345", "12,000", "2", "$45.10", "", ""},
        {"$12,345", "-5", "2", "-$45.10", "", ""},
        {"+12,345", "\u20AC12,000", "2", "\u00A345.10", "", "Cost not numeric, please correct."},
    };
    // The empty second member means no stored figure, so ReadEntry has to read the text.
    auto text = [](const char* t) { return FieldValue{QString::fromUtf8(t), std::nullopt}; };
    for (const Case& c : cases) {
        const EntryRead read = ReadEntry({text(c.odometer), text(c.previous), text(c.units), text(c.cost),
                                          QString::fromUtf8(c.date), false, {}, {}});
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.message)) << c.message;
        // An entry gives either a refusal or figures, never both and never neither, in each of
        // these cases.
        EXPECT_EQ(read.figures.has_value(), read.refusal.isEmpty()) << c.message;
    }

    // What passes is what is written: every figure and the month it posts in.
    const EntryRead good = ReadEntry({text("12,345"), text("12,000"), text("2"), text("$45.10"),
                                      QStringLiteral(" 3/14/2024 "), false, {}, {}});
    // An assertion that stops the test, since the lines below dereference the optional.
    ASSERT_TRUE(good.figures);
    EXPECT_EQ(good.figures->odometer, 12345);
    EXPECT_EQ(good.figures->previous, 12000);
    EXPECT_EQ(good.figures->units, 2);
    EXPECT_EQ(good.figures->cost, 45.10);
    // The blanks round the typed date are removed. The month comes first in the text, so 3/14/2024
    // posts in year 2024, month 3.
    EXPECT_EQ(good.figures->date, QStringLiteral("3/14/2024"));
    EXPECT_EQ(good.figures->yearMonth, std::make_pair(2024, 3));
}

TEST_F(FuelFiguresTest, UntouchedFieldsKeepTheirStoredFiguresAndApuFiguresAreOptional)
{
    // A stored figure stands whatever its field shows: the rounded text is
    // never read back.
    const FieldValue odometer{QStringLiteral("12,345.7"), 12345.66};
    const FieldValue previous{QStringLiteral("12,000.0"), 12000.04};
    const FieldValue units{QStringLiteral("20.1"), 20.125};
    // The text is empty but a stored figure is present, so the field does not count as missing and
    // 61.2345 is used.
    const FieldValue cost{QString(), 61.2345};
    EntryFields fields{odometer, previous, units, cost, QString(), true, {}, {}};
    const EntryRead read = ReadEntry(fields);
    ASSERT_TRUE(read.figures) << read.refusal.toStdString();
    EXPECT_EQ(read.figures->odometer, 12345.66);
    EXPECT_EQ(read.figures->previous, 12000.04);
    EXPECT_EQ(read.figures->units, 20.125);
    EXPECT_EQ(read.figures->cost, 61.2345);
    // The APU fields are switched on but empty, and this yields 0 instead of a refusal.
    EXPECT_EQ(read.figures->apuPerHour, 0);
    // An empty date posts in the month of today.
    EXPECT_TRUE(read.figures->yearMonth.has_value());

    // Even stored figures are checked against each other.
    fields.previous = FieldValue{QStringLiteral("12,345.7"), 12345.66};
    // Both fields now hold the stored 12345.66, so the comparison of readings refuses them as
    // equal.
    EXPECT_EQ(ReadEntry(fields).refusal, QStringLiteral("Odometer not greater than previous odometer, please correct."));
    // Put back so that the cases below can be refused only for their APU fields.
    fields.previous = previous;

    // used is the expected product of the two figures, 1.5 * 4 = 6. Blanks alone in an APU field
    // count as not entered, unlike blanks in the previous odometer, which are refused.
    struct Case {
        const char* perHour;
        const char* hours;
        const char* message;
        double used;
    };
    const Case cases[] = {
        {"", " ", "", 0},
        {"1.5", "4", "", 6},
        {"lots", "4", "APU fuel per hour not numeric, please correct.", 0},
        {"1.5", "4h", "APU hours not numeric, please correct.", 0},
    };
    for (const Case& c : cases) {
        fields.apuPerHour = FieldValue{QString::fromUtf8(c.perHour), std::nullopt};
        fields.apuHours = FieldValue{QString::fromUtf8(c.hours), std::nullopt};
        const EntryRead r = ReadEntry(fields);
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.message)) << c.perHour << " " << c.hours;
        // Refused cases have no figures, so their used value of 0 is not compared.
        if (r.figures) {
            EXPECT_EQ(r.figures->apuPerHour * r.figures->apuHours, c.used) << c.perHour;
        }
    }
    // The DEF tab has no APU fields: whatever they hold is not read.
    fields.apu = false;
    // The fields still hold "4h" from the last case, which was refused while apu was true.
    EXPECT_TRUE(ReadEntry(fields).figures);
}

// Builds a row as it stands before any chain has run: the previous reading, distance, MPG, CPG and
// APU units stay at ChainRow's own defaults.
ChainRow fill(const char* vehicle, double odometer, double cost, double units, bool exclude = false)
{
    ChainRow r;
    r.vehicle = QString::fromUtf8(vehicle);
    r.odometer = odometer;
    r.cost = cost;
    r.units = units;
    r.exclude = exclude;
    return r;
}

// Names differing only in letter case sort together but do not mix: each
// vehicle's fills stay one run, so its chain is its own.
TEST_F(FuelFiguresTest, TheListKeepsEachVehiclesFillsTogether)
{
    // order lists indexes into fills. In the mixed case, Bus at 1000 and 1200 comes first and bus
    // at 500 and 1500 follows, giving 1, 3, 0, 2; sorting by reading across both spellings would
    // break each chain. Descending is that order exactly reversed. Bus and bus both come before
    // Busy because the digit that follows the name in their keys sorts before the letter y.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, double>> fills;   // vehicle, odometer, in stored order
        bool descending;
        std::vector<int> order;
    } cases[] = {
        {"one name", {{"Bus", 900}, {"Bus", 500}}, false, {1, 0}},
        {"names apart", {{"Van", 100}, {"Bus", 900}, {"Bus", 500}}, false, {2, 1, 0}},
        {"two cases mixed by their readings", {{"bus", 500}, {"Bus", 1000}, {"bus", 1500}, {"Bus", 1200}}, false,
         {1, 3, 0, 2}},
        {"the same, descending", {{"bus", 500}, {"Bus", 1000}, {"bus", 1500}, {"Bus", 1200}}, true, {2, 0, 3, 1}},
        {"beyond A to Z", {{"überland", 50}, {"Überland", 70}, {"überland", 90}}, false, {1, 0, 2}},
        {"a name that starts another stays by its key", {{"Bus", 500}, {"Busy", 100}, {"bus", 700}}, false,
         {0, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QString> vehicles, keys;
        for (const auto& [vehicle, odometer] : c.fills) {
            vehicles.push_back(QString::fromUtf8(vehicle));
            keys.push_back(SortKey(vehicles.back(), odometer));
        }
        // ListOrder gets a count and two lookups instead of the rows. The lookups return
        // references into keys and vehicles, so both vectors are filled first and not changed
        // during the call.
        const std::vector<int> order = ListOrder(
            int(keys.size()), [&](int i) -> const QString& { return keys[size_t(i)]; },
            [&](int i) -> const QString& { return vehicles[size_t(i)]; }, c.descending);
        EXPECT_EQ(order, c.order);
        // CompareListed is checked against the ascending order only, because in the descending one
        // each neighbouring pair would compare the other way round.
        if (c.descending)
            continue;
        // A row placed by comparison lands where the order puts it.
        for (size_t i = 1; i < order.size(); ++i)
            EXPECT_LT(CompareListed(keys[size_t(order[i - 1])], vehicles[size_t(order[i - 1])],
                                    keys[size_t(order[i])], vehicles[size_t(order[i])]),
                      0);
    }
}

TEST_F(FuelFiguresTest, ChainLinksEachFillToTheOneAbove)
{
    // Three fills; then the middle one deleted; then excluded.
    std::vector<ChainRow> rows{fill("Bus", 1000, 80, 20), fill("Bus", 1250, 100, 25), fill("Bus", 1600, 140, 35)};
    // For the third fill the distance is 1600 - 1250 = 350, the MPG 350 / 35 = 10 and the cost per
    // unit 140 / 35 = 4.
    std::vector<ChainFigures> f = RunChain(rows);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].previous, 0);
    EXPECT_EQ(f[1].previous, 1000);
    EXPECT_EQ(f[2].previous, 1250);
    EXPECT_EQ(f[0].distance, 1000);   // a cost: not a starting point
    EXPECT_EQ(f[2].distance, 350);
    EXPECT_EQ(f[2].mpg, 10);
    EXPECT_EQ(f[2].cpg, 4);
    EXPECT_TRUE(f[0].changed);

    // With the middle fill gone the third links to the first, so its distance grows to 1600 - 1000
    // = 600.
    std::vector<ChainRow> gap{rows[0], rows[2]};
    f = RunChain(gap);
    EXPECT_EQ(f[1].previous, 1000);
    EXPECT_EQ(f[1].distance, 600);

    // Excluding a fill zeroes its own distance and MPG but leaves it in the chain, unlike deleting
    // it.
    rows[1].exclude = true;
    f = RunChain(rows);
    EXPECT_EQ(f[1].previous, 1000);
    EXPECT_EQ(f[1].distance, 0);
    EXPECT_EQ(f[1].mpg, 0);
    EXPECT_EQ(f[2].previous, 1250);   // the excluded fill still hands its reading on
    EXPECT_EQ(f[2].distance, 350);

    // A starting point with half a unit and no cost stays a starting point.
    f = RunChain({fill("Bus", 5000, 0, 0.5)});
    EXPECT_EQ(f[0].distance, 0);
    // Readings are handed on at one decimal; APU fuel comes off the units.
    std::vector<ChainRow> apu{fill("Bus", 12345.67, 10, 5), fill("Bus", 12545.7, 40, 10)};
    // Six of the ten units are APU fuel, so four are left to divide by. The distance is about
    // 12545.7 - 12345.7 = 200, taken from the rounded reading and not from 12345.67, which makes
    // the MPG about 50.
    apu[1].apuUnits = 6;
    f = RunChain(apu);
    EXPECT_EQ(f[1].previous, 12345.7);
    // Compared with a tolerance because tenths have no exact binary form; the handed-on reading
    // above is compared exactly.
    EXPECT_DOUBLE_EQ(f[1].mpg, f[1].distance / 4);
}

TEST_F(FuelFiguresTest, ChainStartsAgainAtEachVehicleAndReportsOnlyChanges)
{
    std::vector<ChainRow> rows{fill("Bus", 1000, 80, 20), fill("Bus", 1250, 100, 25), fill("Car", 300, 30, 10),
                               fill("Car", 600, 30, 10)};
    std::vector<ChainFigures> f = RunChain(rows);
    // The first Car fill starts from 0 and not from the 1250 of the Bus fill above it. This relies
    // on the rows arriving grouped by vehicle, as ListOrder leaves them.
    EXPECT_EQ(f[2].previous, 0);
    EXPECT_EQ(f[3].previous, 300);
    // Stored as computed: a second run changes nothing.
    for (size_t i = 0; i < rows.size(); ++i) {
        // The four computed figures are copied back as a save would store them. The second run
        // must then compute equal values, or unchanged rows would be reported as changed.
        rows[i].previous = f[i].previous;
        rows[i].distance = f[i].distance;
        rows[i].mpg = f[i].mpg;
        rows[i].cpg = f[i].cpg;
    }
    for (const ChainFigures& again : RunChain(rows))
        EXPECT_FALSE(again.changed);
    // An empty list gives an empty result.
    EXPECT_TRUE(RunChain({}).empty());
}

TEST_F(FuelFiguresTest, TotalsOfTheListAndOfSelectedLines)
{
    Totals t;
    // The arguments are units, cost, distance and odometer. The first fill's distance equals its
    // reading and is left out of the distance total, so 250 + 350 = 600, but its units and cost
    // still count: 80 units, $320.00, hence 320 / 600 = $0.53 and 600 / 80 = 7.50.
    t.add(20, 80, 1000, 1000);   // first fill: its distance is its reading
    t.add(25, 100, 250, 1250);
    t.add(35, 140, 350, 1600);
    TotalsTexts x = FormatTotals(t);
    EXPECT_EQ(x.distance, QStringLiteral("600.0"));
    EXPECT_EQ(x.units, QStringLiteral("80.0"));
    EXPECT_EQ(x.cost, QStringLiteral("$320.00"));
    EXPECT_EQ(x.costPerUnit, QStringLiteral("$4.00"));
    EXPECT_EQ(x.costPerDistance, QStringLiteral("$0.53"));
    EXPECT_EQ(x.distancePerUnit, QStringLiteral("7.50"));

    Totals s;
    // The cells come in list order, with the odometer before the distance, the reverse of
    // Totals::add. Here both distances differ from their readings and are summed: 200 + 250 = 450,
    // so 70 / 450 gives $0.16 and 450 / 22 gives 20.45.
    AddCells(s, QStringLiteral("10.0"), QStringLiteral("$30.00"), QStringLiteral("1,200.0"), QStringLiteral("200.0"));
    AddCells(s, QStringLiteral("12.0"), QStringLiteral("$40.00"), QStringLiteral("1,450.0"), QStringLiteral("250.0"));
    x = FormatTotals(s);
    EXPECT_EQ(x.cost, QStringLiteral("$70.00"));
    EXPECT_EQ(x.units, QStringLiteral("22.0"));
    EXPECT_EQ(x.distance, QStringLiteral("450.0"));
    EXPECT_EQ(x.costPerUnit, QStringLiteral("$3.18"));
    EXPECT_EQ(x.costPerDistance, QStringLiteral("$0.16"));
    EXPECT_EQ(x.distancePerUnit, QStringLiteral("20.45"));

    // With nothing added the divisors are zero, and the quotient still has to come out as a plain
    // 0.00.
    x = FormatTotals(Totals());
    EXPECT_EQ(x.cost, QStringLiteral("$0.00"));
    EXPECT_EQ(x.units, QStringLiteral("00.0"));
    EXPECT_EQ(x.distancePerUnit, QStringLiteral("0.00"));
    Totals big;
    AddCells(big, QStringLiteral("1.0"), QStringLiteral("$1.00"), QStringLiteral("9,000.0"), QStringLiteral("1,234.5"));
    // The separators are dropped when a cell is read, so 1,234.5 counts as 1234.5 and not as 1.
    EXPECT_EQ(big.distance, 1234.5);
}

TEST_F(FuelFiguresTest, ApuCellsAndHeadings)
{
    StoredFill f;
    f.units = 50;
    f.cost = 200;
    f.apuPerHour = 2;
    f.apuHours = 3;
    QString used, cost;
    // Used is 2 * 3 = 6 units, costed at the fill's own price of 200 / 50 = 4 per unit, which
    // gives $24.00.
    ApuCells(f, used, cost);
    EXPECT_EQ(used, QStringLiteral("6.00"));
    EXPECT_EQ(cost, QStringLiteral("$24.00"));
    f.apuHours = 0;
    // The two strings still hold the earlier results, so this also shows that ApuCells clears its
    // outputs when there is no APU use.
    ApuCells(f, used, cost);
    EXPECT_EQ(used, QString());
    EXPECT_EQ(cost, QString());
    f.apuHours = 3;
    // Without units there is no price per unit, so the cost cell stays empty instead of dividing
    // by zero.
    f.units = 0;
    ApuCells(f, used, cost);
    EXPECT_EQ(cost, QString());

    EXPECT_EQ(FuelListHeadings()[7], QStringLiteral("MPG"));
    // The headings are built from the current unit settings on each call, so a change shows at
    // once. The fixture's TearDown resets these settings.
    GlobalModule::PrefUnitFuel = QStringLiteral("Liter");
    GlobalModule::prefUnitDis = QStringLiteral("Kilometer");
    EXPECT_EQ(FuelListHeadings()[2], QStringLiteral("Liters"));
    EXPECT_EQ(FuelListHeadings()[7], QStringLiteral("KPL"));
}

} // namespace
