// The Weight page's arithmetic, as tables of typed texts against the texts
// and colours the fields must show.

#include "pages/weight/WeightCalc.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace WeightCalc;

// Runs the page's arithmetic without any widget: each test hands typed texts to a calculator and
// compares what comes back. ReaderOf turns a map of field names and texts into the calculator's
// input, and a field left out of the map reads as empty. The calculators answer with Results, an
// ordered list of fields with their text and sometimes a colour, which asMap and colourOf below
// search by field name. The text readers are tested first, since the expected figures of the
// motorhome, truck and hitch tables rest on their rules. The content calculator has its own,
// different reading rules and is tested last.
QHash<QString, QString> asMap(const Results& results)
{
    QHash<QString, QString> m;
    // A field written twice would keep its last text here, while colourOf stops at the first, so
    // counts and order are checked on the Results and not on this map.
    for (const Written& w : results)
        m.insert(w.field, w.text);
    return m;
}

// Gives an invalid colour both for a field that was not written and for one written without a
// colour, so either fails a comparison with the over or under colour.
QColor colourOf(const Results& results, const QString& field)
{
    for (const Written& w : results)
        if (w.field == field)
            return w.coloured ? w.colour : QColor();
    return QColor();
}

TEST(WeightText, ReadsTheLeadingWholeNumber)
{
    // Dollars and commas are dropped wherever they stand, so "1,2,3" reads 123. Reading then stops
    // at the first character that cannot belong to a whole number: "12abc" gives 12 and "1e5"
    // gives 1. Fractions are cut towards zero, so "-3.9" gives -3, and a number too long for 64
    // bits stays at the nearer limit.
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {
        {"", 0},           {"1,234", 1234},   {"$2,500", 2500},  {"1,2,3", 123},     {"$", 0},
        {"-150", -150},    {"12.7", 12},      {"-3.9", -3},      {"-0.5", 0},        {"12abc", 12},
        {"abc", 0},        {"5000.9", 5000},  {"$1,600.9", 1600}, {" 42", 42},       {"04500", 4500},
        {"+7", 7},         {"1e5", 1},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkDSCM(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(WeightText, KillAndColour)
{
    EXPECT_EQ(KillDSCM(QStringLiteral("$1,234.50")), QStringLiteral("1234.50"));
    // Blanks are not stripped here, though vkDSCM still reads past a leading one.
    EXPECT_EQ(KillDSCM(QStringLiteral(" 5 ")), QStringLiteral(" 5 "));
    // QString compares a null and an empty text as equal, so this does not tell which of the two
    // comes back.
    EXPECT_EQ(KillDSCM(QString()), QString());
    EXPECT_EQ(DifColor(QStringLiteral("-1")), kOverColour);
    // The colour follows the whole number read, not the sign typed: "-0.5" reads 0 and so counts
    // as under.
    for (const char* t : {"0", "-0.5", "", "1,500"})
        EXPECT_EQ(DifColor(QString::fromLatin1(t)), kUnderColour) << t;
}

TEST(WeightText, HugeSumsStayAtTheEnds)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Add(max, 1), max);
    EXPECT_EQ(Sub(std::numeric_limits<qint64>::min(), 1), std::numeric_limits<qint64>::min());
    // Thirty nines read as the maximum, and adding two of them stays there. The rating is empty
    // and reads 0, so the difference is 0 - max, which still fits because the minimum lies one
    // lower.
    const Results r = MHDoCal(ReaderOf({{"tfMHfrontcurb", QString(30, '9')}, {"tfMHfrontstreet", QString(30, '9')}}));
    EXPECT_EQ(asMap(r).value("tfMHfrontaxle"), QString::number(max));
    EXPECT_EQ(asMap(r).value("tfMHFrontGAWRDif"), QString::number(-max));
}

TEST(MotorhomeCalc, WorkedFigures)
{
    // "out" lists only the fields a case cares about, while "red" must be complete: a difference
    // not named there has to show the under colour. In the first case 5000 + 5200 gives an axle of
    // 10200, and the rating 10000 - 10200 gives -200. The towed car adds 1500 + 1600 = 3100 to
    // 18500, which makes 21600.
    const struct {
        QHash<QString, QString> in;
        QHash<QString, QString> out;
        QStringList red;
    } cases[] = {
        // Front axle only, against its rating.
        {{{"tfMHfrontcurb", "5000"}, {"tfMHfrontstreet", "5200"}, {"tfMHFrontGAWR", "10000"}},
         {{"tfMHfrontaxle", "10200"}, {"tfMHFrontGAWRDif", "-200"}, {"tfMHA", "10200"}, {"tfTotA", "10200"},
          {"tfMHGVWR", "10000"}, {"tfMHGVWRDif", "-200"}, {"tfNHTagraxle", "0"}, {"tfMHTagGAWRDif", "0"},
          {"tfTowB", "0"}, {"tfGCW", "10200"}},
         {"tfMHFrontGAWRDif", "tfMHGVWRDif"}},
        // Commas, dollars and fractions read as whole numbers.
        {{{"tfMHfrontcurb", "5,000"}, {"tfMHfrontstreet", "$5000"}, {"tfMHRearcurb", "5000.9"}},
         {{"tfMHfrontaxle", "10000"}, {"tfMHRearaxle", "5000"}, {"tfMHA", "15000"}},
         {"tfMHFrontGAWRDif", "tfMHRearGAWRDif", "tfMHGVWRDif"}},
        // A towed car: (B) and the combination weight.
        {{{"tfMHfrontcurb", "9000"}, {"tfMHRearcurb", "9500"}, {"tfTowfrontcurb", "1500"},
          {"tfTowfrontstreet", "1600"}},
         {{"tfMHA", "18500"}, {"tfTowfrontaxle", "3100"}, {"tfTowrearaxle", "0"}, {"tfTowB", "3100"},
          {"tfTotB", "3100"}, {"tfGCW", "21600"}},
         {"tfMHFrontGAWRDif", "tfMHRearGAWRDif", "tfMHGVWRDif"}},
        // A tag rating with no tag axle adds to the rating total.
        {{{"tfMHTagGAWR", "4000"}}, {{"tfMHTagGAWRDif", "4000"}, {"tfMHGVWR", "4000"}, {"tfMHGVWRDif", "4000"}}, {}},
        // Everything empty: zeros, all navy.
        {{}, {{"tfMHfrontaxle", "0"}, {"tfMHA", "0"}, {"tfMHGVWRDif", "0"}, {"tfGCW", "0"}}, {}},
    };
    for (const auto& c : cases) {
        const Results r = MHDoCal(ReaderOf(c.in));
        // All 15 fields are written whatever the input, even when everything is empty.
        ASSERT_EQ(r.size(), 15u);
        const auto m = asMap(r);
        for (auto it = c.out.begin(); it != c.out.end(); ++it)
            EXPECT_EQ(m.value(it.key()), it.value()) << it.key().toStdString();
        for (const char* f : {"tfMHFrontGAWRDif", "tfMHRearGAWRDif", "tfMHTagGAWRDif", "tfMHGVWRDif"})
            EXPECT_EQ(colourOf(r, QLatin1String(f)), c.red.contains(QLatin1String(f)) ? kOverColour : kUnderColour) << f;
        // Figures must stay plain digits because they can be read again as input: vkDSCM would
        // take "1e5" for 1.
        for (const Written& w : r) {
            EXPECT_FALSE(w.text.contains(QLatin1Char(',')) || w.text.contains(QLatin1Char('.'))
                         || w.text.contains(QLatin1Char('e')));
        }
    }
}

TEST(MotorhomeCalc, NameMarkStopsIt)
{
    // A field holding its own name stops the whole calculation, so nothing is written although the
    // rear weight of 5 could be used.
    EXPECT_TRUE(MHDoCal(ReaderOf({{"tfMHfrontcurb", "tfMHfrontcurb"}, {"tfMHRearcurb", "5"}})).empty());
    // Another field's name is no such mark; it is ordinary text, and the calculation goes on.
    EXPECT_FALSE(MHDoCal(ReaderOf({{"tfMHfrontcurb", "tfMHRearcurb"}})).empty());
    EXPECT_TRUE(TrkDoCal(ReaderOf({{"tfTrkfrontcurb", "tfTrkfrontcurb"}})).empty());
    EXPECT_TRUE(TTDoCal(ReaderOf({{"tfTTfrontcurb", "tfTTfrontcurb"}})).empty());
}

TEST(TruckCalc, WorkedFiguresAndOrder)
{
    // Front: 1600 + 1500 = 3100 against 3000 leaves -100. Rear: 2400 + 2450 = 4850 against 5200
    // leaves 350.
    const Results r = TrkDoCal(ReaderOf({{"tfTrkfrontcurb", "1,600"},
                                         {"tfTrkfrontstreet", "1500"},
                                         {"tfTrkFrontGAWR", "3000"},
                                         {"tfTrkRearcurb", "2400"},
                                         {"tfTrkRearstreet", "2450"},
                                         {"tfTrkRearGAWR", "5200"}}));
    const auto m = asMap(r);
    EXPECT_EQ(m.value("tfTrkfrontaxle"), "3100");
    EXPECT_EQ(m.value("tfTrkFrontGAWRDif"), "-100");
    EXPECT_EQ(colourOf(r, "tfTrkFrontGAWRDif"), kOverColour);
    EXPECT_EQ(m.value("tfTrkRearaxle"), "4850");
    EXPECT_EQ(m.value("tfTrkRearGAWRDif"), "350");
    EXPECT_EQ(colourOf(r, "tfTrkRearGAWRDif"), kUnderColour);
    EXPECT_EQ(m.value("tfTrkA"), "7950");
    EXPECT_EQ(m.value("tfTrkGVWR"), "8200");
    // The total is judged by itself: 8200 - 7950 = 250 is under, although the front axle alone is
    // over.
    EXPECT_EQ(m.value("tfTrkGVWRDif"), "250");
    EXPECT_EQ(colourOf(r, "tfTrkGVWRDif"), kUnderColour);
    QStringList order;
    for (const Written& w : r)
        order << w.field;
    // The truck's total (A) comes before the axle differences, whereas the trailer's total below
    // comes after them. A change in the order of writing fails here even when the figures stay
    // right.
    EXPECT_EQ(order, QStringList({"tfTrkfrontaxle", "tfTrkRearaxle", "tfTrkA", "tfTrkFrontGAWRDif",
                                  "tfTrkRearGAWRDif", "tfTrkGVWR", "tfTrkGVWRDif"}));
    order.clear();
    // An empty reader is enough for the order, since all seven trailer fields are written without
    // any input.
    for (const Written& w : TTDoCal(ReaderOf({})))
        order << w.field;
    EXPECT_EQ(order, QStringList({"tfTTfrontaxle", "tfTTRearaxle", "tfTTFrontGAWRDif", "tfTTRearGAWRDif", "tfTTB",
                                  "tfTTGVWR", "tfTTGVWRDif"}));
}

TEST(HitchCalc, WorkedRig)
{
    // With (A) at 9000, D is 9000 - 8200 = 800 and the trailer's loaded weight 6500 + 800 = 7300.
    // The hitch keeps 1000 - 800 = 200, the tow rating 7000 - 7300 = -300. The combined weight is
    // 9000 + 6500 = 15500, against 16000.
    QHash<QString, QString> rig{{"tfTrkA", "9000"},   {"tfTrkOnly", "8200"}, {"tfTTB", "6500"},
                                {"tfhvr", "1000"},    {"tfttHTowR", "7000"}, {"tfTkGVWRa", "9500"},
                                {"tfTTGVWRa", "7000"}, {"tfGCWRa", "16000"}};
    const struct {
        const char* a;
        QHash<QString, QString> out;
        QStringList red;
    } cases[] = {
        {"9000",
         {{"tfAB", "9000"}, {"tfD", "800"}, {"tfCD", "7300"}, {"tfHvrDif", "200"}, {"tfTralHTowRDif", "-300"},
          {"tfTkGVWRw", "9000"}, {"tfTkGVWRDif", "500"}, {"tfTTGVWRw", "7300"}, {"tfTTGVWRDif", "-300"},
          {"tfGCWRw", "15500"}, {"tfGCWRDif", "500"}},
         {"tfTralHTowRDif", "tfTTGVWRDif"}},
        // (A) raised: D follows the new (A) in the same calculation.
        {"9100",
         {{"tfAB", "9100"}, {"tfD", "900"}, {"tfCD", "7400"}, {"tfHvrDif", "100"}, {"tfTralHTowRDif", "-400"},
          {"tfTkGVWRw", "9100"}, {"tfTTGVWRw", "7400"}, {"tfGCWRw", "15600"}},
         {"tfTralHTowRDif", "tfTTGVWRDif"}},
        // An empty truck total is copied as it is and reads 0.
        {"",
         {{"tfAB", ""}, {"tfD", "-8200"}, {"tfTkGVWRw", "0"}, {"tfCD", "-1700"}, {"tfHvrDif", "9200"}},
         {}},
    };
    for (const auto& c : cases) {
        // Only (A) changes between the cases; the other seven inputs stay as set above.
        rig["tfTrkA"] = QLatin1String(c.a);
        const Results r = TIDoCal(ReaderOf(rig));
        // The count is checked first because a missing field would look up as an empty text, which
        // is just what the last case expects of tfAB.
        ASSERT_EQ(r.size(), 11u);
        const auto m = asMap(r);
        for (auto it = c.out.begin(); it != c.out.end(); ++it)
            EXPECT_EQ(m.value(it.key()), it.value()) << c.a << " " << it.key().toStdString();
        for (const char* f : {"tfHvrDif", "tfTralHTowRDif", "tfTkGVWRDif", "tfTTGVWRDif", "tfGCWRDif"}) {
            // Unlike the motorhome table, "red" is checked one way only: the colours of
            // differences it does not name are not compared.
            if (c.red.contains(QLatin1String(f))) {
                EXPECT_EQ(colourOf(r, QLatin1String(f)), kOverColour) << c.a << " " << f;
            }
        }
    }
    // With no truck weighed alone the combined weight is still A + C.
    const auto noB = asMap(TIDoCal(ReaderOf({{"tfTrkA", "9000"}, {"tfTTB", "6500"}})));
    EXPECT_EQ(noB.value("tfD"), "9000");
    EXPECT_EQ(noB.value("tfGCWRw"), "15500");
}

TEST(ContentCalc, WorkedLoads)
{
    using ContentCalc::Quantity;
    // Each weight is quantity times factor, such as 20 × 4.2 = 84 for the first row in pounds. The
    // sixth weight is the fuel, 50 × 7.3 = 365, and the total adds all six.
    const struct {
        bool kg;
        const char* weights[6];
        const char* total;
    } cases[] = {
        {false, {"84lb", "332lb", "83lb", "83lb", "308lb", "365lb"}, "Total 1255lb"},
        {true, {"10kg", "40kg", "10kg", "10kg", "140kg", "45kg"}, "Total 255kg"},
    };
    // These rows, the inputs below and the first five weights of a case share one index, so they
    // must be reordered together.
    const Quantity rows[] = {Quantity::Propane, Quantity::Fresh, Quantity::Gray, Quantity::Black, Quantity::Passengers};
    const char* inputs[] = {"20", "40", "10", "10", "2"};
    for (const auto& c : cases) {
        QStringList weights;
        for (int i = 0; i < 5; ++i) {
            weights << ContentCalc::WeightText(QLatin1String(inputs[i]), ContentCalc::Factor(rows[i], c.kg), c.kg);
            EXPECT_EQ(weights.last(), QLatin1String(c.weights[i]));
        }
        // Fuel is worked out apart from the loop because its factor depends on the kind of fuel as
        // well as the unit.
        weights << ContentCalc::WeightText(QStringLiteral("50"), ContentCalc::FuelFactor(true, c.kg), c.kg);
        EXPECT_EQ(weights.last(), QLatin1String(c.weights[5]));
        EXPECT_EQ(ContentCalc::TotalText(weights, c.kg), QLatin1String(c.total));
    }
    EXPECT_EQ(ContentCalc::WeightText("10", ContentCalc::FuelFactor(true, false), false), "73lb");
    EXPECT_EQ(ContentCalc::WeightText("10", ContentCalc::FuelFactor(true, true), true), "9kg");
    EXPECT_EQ(ContentCalc::WeightText("", 4.2, false), "0lb");
    // A fraction is kept in the weight, and a negative quantity is not refused: -3 × 8.3 = -24.9.
    EXPECT_EQ(ContentCalc::WeightText("-3", 8.3, false), "-24.9lb");
    // A one with 400 zeros is beyond the range of a double and weighs 0 instead of showing as
    // infinite.
    EXPECT_EQ(ContentCalc::WeightText("1" + QString("0").repeated(400), 8.3, false), "0lb");
    EXPECT_FALSE(ContentCalc::WeightText("1e30", 8.3, false).contains('e'));
}

TEST(ContentCalc, ReadsQuantitiesLeniently)
{
    // The reading stops at the first character that is no part of a number, and here "$" and ","
    // are not dropped first. So "$5" gives 0 and "1,500" gives 1, where vkDSCM would read 5 and
    // 1500.
    EXPECT_EQ(ContentCalc::ReadQuantity("12 gal"), 12);
    EXPECT_EQ(ContentCalc::ReadQuantity("$5"), 0);
    EXPECT_EQ(ContentCalc::ReadQuantity("1,500"), 1);
    // A weight in the other unit still gives its leading number to the total.
    EXPECT_EQ(ContentCalc::TotalText({"10kg", "5lb", "", "2"}, false), "Total 17lb");
}

TEST(ContentCalc, Captions)
{
    EXPECT_EQ(ContentCalc::FuelCaption(true, false, false), "@ 7.3lb per gal =");
    EXPECT_EQ(ContentCalc::FuelCaption(true, true, true), "@ .9kg per liter =");
    // This call and the next differ only in the last argument, which takes the "kg" out of the
    // caption. The captions are compared character by character, spacing included.
    EXPECT_EQ(ContentCalc::FuelCaption(false, true, true), "@ .7 per liter =");
    EXPECT_EQ(ContentCalc::FuelCaption(false, true, false), "@ .7kg per liter =");
    EXPECT_EQ(ContentCalc::QuantityCaption(ContentCalc::Quantity::Propane, true), "@ .5kg per liters=");
    EXPECT_EQ(ContentCalc::QuantityCaption(ContentCalc::Quantity::Passengers, false), "@ 154lb per gal =");
}

} // namespace
