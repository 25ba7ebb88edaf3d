/*
 * Runs service forms through checking, totalling, saving, loading, clearing and deleting, and
 * compares the results with what SQL finds in the tables. A form of raw text goes through
 * ReadService, which yields either an entry or a refusal text; ServiceAdd and ServUpdate take that
 * entry, write the t_service row and post its costs to the part, vehicle and vendor counters for
 * the completion year. ServVerify applies the check to a form and shows the refusal as a dialog.
 * The tests share the open database, the scripted dialogs and the GlobalModule globals, so the
 * base set-up must run before any row is inserted.
 */
#include "pages/service/ServiceRecords.h"

#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "platform/XDate.h"

#include "../../data/OpenDataFixture.h"

#include <functional>

namespace {

using namespace ServiceRecords;


// Holds the seeded rows and the short cuts the tests share. The helpers go through the real check
// before saving, so a form that the check refuses fails the test at that point instead of reaching
// the database.
class ServiceRecordsTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need the open database.
        OpenDataFixture::SetUp();
        // The order in both lists is part of the test data: the clearing test expects "Hold" and
        // "Unscheduled" as defaults, and neither is the first entry of its list.
        GlobalModule::arServiceStatus = {QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Hold")};
        GlobalModule::arServSUE = {QStringLiteral("Scheduled"), QStringLiteral("Unscheduled"),
                                   QStringLiteral("Emergency")};
        exec("INSERT INTO t_vehicle (name) VALUES ('Bounder')");
        exec("INSERT INTO t_vehicle (name) VALUES ('Jeep')");
        // The stored due values agree with the intervals: 12000 + 5000 = 17000, and 3/15/2021 plus
        // 6 months is 9/15/2021. The spaces around "Change oil" are deliberate, since one way of
        // showing the values trims them and the other does not.
        exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_odometer, pm_months, pm_info, pm_last_cost,"
             " pm_last_odometer, pm_next_odometer, pm_next_date, pm_last_date)"
             " VALUES ('Oil Filter', 'Bounder', 'Yes', 5000, 6, ' Change oil ', 1234.5, 12000, 17000,"
             " '9/15/2021', '3/15/2021')");
        // A second part on the other vehicle, without PM. It lets tests tell the two vehicles'
        // costs apart and covers a component that needs no PM.
        exec("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Generator', 'Jeep', 'No')");
    }

    // A valid open service of the oil filter without costs.
    ServiceFields service()
    {
        ServiceFields f;
        f.component = QStringLiteral("Oil Filter");
        f.status = QStringLiteral("Open");
        f.warranty = QStringLiteral("No");
        f.recurred = QStringLiteral("No");
        f.schedule = QStringLiteral("Scheduled");
        return f;
    }
    // Adds a facility and five amounts to the valid form. The total is 100 + 50 + 10 + 5 - 20 =
    // 145, of which everything but labor makes 45; tests that vary the labor therefore expect
    // labor + 45. Changing an amount here shifts those figures throughout.
    ServiceFields costed(const QString& date)
    {
        ServiceFields f = service();
        f.completedDate = date;
        f.servicedBy = QStringLiteral("Joe's Garage");
        f.labor = QStringLiteral("100");
        f.parts = QStringLiteral("50");
        f.shop = QStringLiteral("10");
        f.discount = QStringLiteral("20");
        f.tax = QStringLiteral("5");
        return f;
    }
    // The form as its check reads it; an empty entry (no id) when refused.
    ServiceEntry checked(const ServiceFields& f)
    {
        // Uses EXPECT and value_or because a fatal ASSERT can't be used in a function that returns
        // a value; the test is marked failed with the refusal text and carries on with an empty
        // entry.
        ServiceRead read = ReadService(f);
        EXPECT_TRUE(read.entry) << read.refusal.toStdString();
        return read.entry.value_or(ServiceEntry{});
    }
    // Returns the new row's id, or 0 when the add failed. The filter stands for the vehicle chosen
    // on the page and matters when the component itself has no vehicle.
    qint64 add(const ServiceFields& f, const QString& filter = QStringLiteral("All"))
    {
        ServiceEntry e = checked(f);
        const std::optional<qint64> id = ServiceAdd(e, filter);
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }
    // The record to overwrite is found by the id text in the form, so a test must set f.id first;
    // otherwise the result is NotFound.
    UpdateResult update(const ServiceFields& f) { return ServUpdate(checked(f)); }
    // The column name is spliced into the SQL because a name cannot be bound as a parameter.
    // Values come back as text, so tests can see exactly how a number was written, such as "12345"
    // and not "12,345".
    QString column(qint64 id, const char* name)
    {
        return scalar(QStringLiteral("SELECT ") + QLatin1String(name) + QStringLiteral(" FROM t_service WHERE id = ")
                      + QString::number(id))
            .toString();
    }
    // Reads the column of one year, for example cost_2021, for one counter row. The sum with
    // ifnull turns "no such row" into 0, so a test needn't know whether a row was emptied or never
    // made.
    double counter(const char* table, const QString& row, int year)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ifnull(sum(cost_") + QString::number(year)
                                        + QStringLiteral("), 0) FROM ") + QLatin1String(table)
                                        + QStringLiteral(" WHERE name = ?"));
        EXPECT_TRUE(st);
        // The row name is bound, not spliced in, because names such as Joe's Garage contain an
        // apostrophe that would end an SQL string.
        st->bindText(0, row);
        return st->select().column(0).toDouble();
    }
    qint64 services() { return scalar(QStringLiteral("SELECT count(*) FROM t_service")).toInt64(); }
};

// A typed labor amount as the Service check reads it.
bool typedAmountReads(const QString& text)
{
    ServiceFields f;
    f.component = QStringLiteral("Oil Filter");
    f.status = QStringLiteral("Open");
    // A form with a cost needs a completion date. Without this line a readable amount would be
    // refused for the missing date, and the result would no longer tell whether the amount was
    // read.
    f.completedDate = QStringLiteral("3/15/2021");
    f.labor = text;
    return ReadService(f).entry.has_value();
}

// The order of the checks matters where a form has two faults. The first case spoils both labor
// and tax and must report labor; the lowercase "closed" case lacks both facility and date and must
// ask for the facility first.
TEST_F(ServiceRecordsTest, ChecksRefuseOneFaultAtATimeWithTheirOwnMessage)
{
    // Each edit spoils a form that is otherwise valid. Blank text counts as missing, a discount
    // alone counts as a cost, and a comma must group three digits, so "12,50" is refused. The 400
    // nines are more than a double can hold, so they test overflow as well as size.
    struct Case {
        const char* message;
        std::function<void(ServiceFields&)> edit;
    } cases[] = {
        {"Labor Cost not a number, please correct.",
         [](ServiceFields& f) { f.labor = QStringLiteral("abc"); f.tax = QStringLiteral("xyz"); }},
        {"Parts Cost not a number, please correct.", [](ServiceFields& f) { f.parts = QStringLiteral("12abc"); }},
        {"Shop Cost not a number, please correct.", [](ServiceFields& f) { f.shop = QStringLiteral("(12.50"); }},
        {"Discount Cost not a number, please correct.",
         [](ServiceFields& f) { f.discount = QStringLiteral("¥12"); }},
        {"Tax Cost not a number, please correct.", [](ServiceFields& f) { f.tax = QStringLiteral("1e3"); }},
        {"Has cost, must also have completion date, please correct",
         [](ServiceFields& f) { f.labor = QStringLiteral("10"); f.completedDate = QStringLiteral("   "); }},
        {"Has cost, must also have completion date, please correct",
         [](ServiceFields& f) { f.discount = QStringLiteral("5"); }},
        {"Component field blank, please correct.", [](ServiceFields& f) { f.component = QStringLiteral("   "); }},
        {"Closed Status must have Service Facility, please correct.",
         [](ServiceFields& f) { f.status = QStringLiteral("closed"); }},
        {"Closed Status must have Completion date, please correct.",
         [](ServiceFields& f) { f.status = QStringLiteral("Closed"); f.servicedBy = QStringLiteral("Joe"); }},
        {"Completion date invalid, must be between 2000 and 2027.\n\nPlease correct.",
         [](ServiceFields& f) { f.completedDate = QStringLiteral("12/31/1999"); }},
        {"Completion date invalid, must be between 2000 and 2027.\n\nPlease correct.",
         [](ServiceFields& f) { f.completedDate = QStringLiteral("1/1/2028"); }},
        {"Completion date invalid, must be between 2000 and 2027.\n\nPlease correct.",
         [](ServiceFields& f) { f.completedDate = QStringLiteral("7/4/1800"); }},
        {"Completion date invalid, must be between 2000 and 2027.\n\nPlease correct.",
         [](ServiceFields& f) { f.completedDate = QStringLiteral("abc"); }},
        {"Odometer at service date invalid, please correct.",
         [](ServiceFields& f) { f.serviceOdometer = QStringLiteral("-5"); }},
        {"Odometer at service date invalid, please correct.",
         [](ServiceFields& f) { f.serviceOdometer = QStringLiteral("1000000000000"); }},
        {"Odometer at problem date invalid, please correct.",
         [](ServiceFields& f) { f.problemOdometer = QStringLiteral("lots"); }},
        {"Odometer at service date invalid, please correct.",
         [](ServiceFields& f) { f.serviceOdometer = QStringLiteral("12,50"); }},
        {"Odometer at problem date invalid, please correct.",
         [](ServiceFields& f) { f.problemOdometer = QStringLiteral("100,000,000"); }},
        {"Labor Cost not a number, please correct.", [](ServiceFields& f) { f.labor = QStringLiteral("1.2.3"); }},
        {"Parts Cost not a number, please correct.",
         [](ServiceFields& f) { f.parts = QString(400, QLatin1Char('9')); }},
    };
    for (const Case& c : cases) {
        // Starts from a fresh form for each case, so that one case's fault can't hide the next
        // one's.
        ServiceFields f = service();
        c.edit(f);
        // The dialog has to be announced before the check that raises it.
        dialogs.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(ServVerify(f)) << c.message;
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().back().text, QString::fromUtf8(c.message));
    }
    dialogs.verifyAllShown();
    // One dialog per case: the check stops at its first fault and does not list several.
    EXPECT_EQ(dialogs.shown().size(), std::size(cases));
    // Checking alone must not write, neither a service row nor a counter row.
    EXPECT_EQ(services(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM partcounters")).toInt64(), 0);
}

TEST_F(ServiceRecordsTest, ChecksPassMoneyTextTheYearsAllowedAndACostThatSumsToZero)
{
    // The dates 1/1/2000 and 12/31/2027 are the first and last days allowed, so both ends count as
    // valid. Labor 10 with discount -10 passes without a completion date because the plain sum of
    // the amounts is 0, although the total, which subtracts the discount, would be 20.
    const std::function<void(ServiceFields&)> passing[] = {
        [](ServiceFields&) {},
        [](ServiceFields& f) {
            f.labor = QStringLiteral("$1,234.50");
            f.parts = QStringLiteral("-$12");
            f.shop = QStringLiteral("$ 7.");
            f.tax = QStringLiteral("1,000");
            f.completedDate = QStringLiteral("1/1/2000");
        },
        [](ServiceFields& f) { f.labor = QStringLiteral("10"); f.discount = QStringLiteral("-10"); },
        [](ServiceFields& f) { f.completedDate = QStringLiteral("12/31/2027"); f.status = QStringLiteral("CLOSED");
                               f.servicedBy = QStringLiteral("Joe"); },
        [](ServiceFields& f) { f.serviceOdometer = QStringLiteral("12,345.6"); f.problemOdometer = QStringLiteral(" "); },
    };
    for (const auto& edit : passing) {
        ServiceFields f = service();
        edit(f);
        EXPECT_TRUE(ServVerify(f));
    }
    // A form that passes must not raise any dialog.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ServiceRecordsTest, CostNumberTest)
{
    // Signs and points without a digit read as nothing to pay.
    for (const char* good : {"", "12", "12.50", "-5", "+7", "$1,234.50", ".5", "99,999,999.99", ".", "$", ",",
                             "$.,", "1,000"})
        EXPECT_TRUE(typedAmountReads(QString::fromUtf8(good))) << good;
    // The bound lies between 99,999,999.99, which reads, and 100000000, which does not. Brackets,
    // exponents, inner spaces and trailing letters are refused outright and not cut down to their
    // leading figures. A lone "-" is refused too, although a lone "." or "$" reads.
    for (const char* bad : {"12abc", "(12)", "(12.00)", "($12.00)", "((12))", "-", "1 2", "1e3", "abc", "1.2.3",
                            "..5", "12,50", "¥12", "£12", "€7", "100000000", "99999999999999999999"})
        EXPECT_FALSE(typedAmountReads(QString::fromUtf8(bad))) << bad;
}

// An amount reads with the chosen currency symbol before it and with no
// other: "€12" under "$" is no amount of dollars.
TEST_F(ServiceRecordsTest, AmountsReadWithTheChosenCurrencySymbolOnly)
{
    // The symbol may have several letters, as in "CHF 12", and a minus sign goes before it. Even
    // the chosen symbol is refused after the figure, as "12 €" under "€" shows.
    const struct {
        const char* chosen;
        const char* typed;
        bool reads;
    } cases[] = {
        {"$", "$12", true},        {"$", "-$1,200.50", true},  {"£", "£12", true},        {"€", "€7", true},
        {"CHF", "CHF 12", true},   {"¥", "¥1,200", true},      {"$", "£12", false},       {"$", "€7", false},
        {"$", "-£1,200.50", false}, {"$", "(€3.00)", false},   {"$", "¥12", false},       {"$", "£€12", false},
        {"£", "$12", false},       {"£", "€12", false},        {"CHF", "£12", false},     {"CHF", "$ 12", false},
        {"¥", "€1,200", false},    {"€", "12 €", false},       {"$", "-12£", false},      {"$", "1£2", false},
        {"¥", "12¥", false},
    };
    for (const auto& c : cases) {
        // The texts are decoded as UTF-8 because £, € and ¥ take more than one byte there; read
        // byte by byte, the symbol would not match.
        GlobalModule::prefcurrencysysmbol = QString::fromUtf8(c.chosen);
        EXPECT_EQ(typedAmountReads(QString::fromUtf8(c.typed)), c.reads) << c.chosen << " " << c.typed;
    }
    // The symbol is a global that outlives this test, so it is emptied again for the tests that
    // follow.
    GlobalModule::prefcurrencysysmbol.clear();
}

// What the check passes is what is stored and posted; what it refuses
// leaves the record and the counters as they were.
TEST_F(ServiceRecordsTest, TheCheckTheRecordAndTheCountersReadEachAmountAlike)
{
    const qint64 id = add(costed(QStringLiteral("3/15/2021")));
    // The refused cases compare with this figure, so the record must hold its 145 again whenever
    // such a case runs.
    const double before = counter("vehiclecounters", QStringLiteral("Bounder"), 2021);
    ASSERT_DOUBLE_EQ(before, 145);
    const std::optional<double> refused;
    // An empty stored value marks a text the check must refuse. Amounts keep four decimals:
    // 1234.5678 is stored unchanged, while 1.23456 becomes 1.2346.
    struct Case {
        const char* labor;
        std::optional<double> stored;
    } cases[] = {
        {"$1,234.5678", 1234.5678}, {"1.23456", 1.2346}, {"99,999,999.99", 99999999.99}, {"-3", -3},
        {"99999999999999999999", refused}, {"1.2.3", refused}, {"..5", refused}, {"12,50", refused},
        {"€12", refused}, {"£1,000.25", refused}, {"¥12", refused}, {"100,000,000", refused},
    };
    for (const Case& c : cases) {
        ServiceFields f = costed(QStringLiteral("3/15/2021"));
        f.id = QString::number(id);
        f.labor = QString::fromUtf8(c.labor);
        if (!c.stored) {
            dialogs.expect(QStringLiteral("Labor Cost not a number, please correct."));
            EXPECT_FALSE(ServVerify(f)) << c.labor;
            // The record keeps the labor of 100 it was added with, because nothing is written for
            // a refused form.
            EXPECT_DOUBLE_EQ(column(id, "cost_labor").toDouble(), 100) << c.labor;
            EXPECT_DOUBLE_EQ(counter("vehiclecounters", QStringLiteral("Bounder"), 2021), before) << c.labor;
            continue;
        }
        ASSERT_TRUE(ServVerify(f)) << c.labor;
        ASSERT_EQ(update(f), UpdateResult::Updated) << c.labor;
        const double labor = *c.stored;
        EXPECT_DOUBLE_EQ(column(id, "cost_labor").toDouble(), labor) << c.labor;
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_service")).toDouble(), labor + 45) << c.labor;
        // The counter must equal the new total alone. For labor -3 that is 42; if the update added
        // the new cost without first taking off the old 145, it would show 187.
        EXPECT_DOUBLE_EQ(counter("vehiclecounters", QStringLiteral("Bounder"), 2021), labor + 45) << c.labor;
        // Put back for the next case.
        ServiceFields back = costed(QStringLiteral("3/15/2021"));
        // The form needs the record's id, or this update would find nothing to restore.
        back.id = f.id;
        ASSERT_EQ(update(back), UpdateResult::Updated);
    }
    dialogs.verifyAllShown();
}

// An amount the user left alone is the stored number, not its rounded text;
// it is held to the bound a typed amount is.
TEST_F(ServiceRecordsTest, AnUntouchedAmountIsStoredAsItWasNotAsShown)
{
    const qint64 id = add(costed(QStringLiteral("3/15/2021")));
    const std::optional<double> refused;
    // The second text is what the field shows, the first the number behind it. "$1,234.57" must
    // store 1234.5678, and 0.00004 is rounded to four decimals and becomes 0. "($3.13)" would be
    // refused if typed, yet passes here because the number is used and not the text.
    const struct {
        double untouched;
        const char* shown;
        std::optional<double> stored;
    } cases[] = {
        {1234.5678, "$1,234.57", 1234.5678},
        {0.00004, "$0.00", 0},
        {-3.125, "($3.13)", -3.125},
        {1e12, "$1,000,000,000,000.00", refused},
    };
    for (const auto& c : cases) {
        ServiceFields f = costed(QStringLiteral("3/15/2021"));
        f.id = QString::number(id);
        f.labor = QString::fromUtf8(c.shown);
        // Slot 0 belongs to labor. A number set here tells the check that the user did not edit
        // the field.
        f.untouchedCosts[0] = c.untouched;
        const ServiceRead read = ReadService(f);
        if (!c.stored) {
            EXPECT_FALSE(read.entry) << c.shown;
            // The reason is taken from the result itself, since ReadService hands back the text
            // that ServVerify puts in its dialog.
            EXPECT_EQ(read.refusal, QStringLiteral("Labor Cost not a number, please correct.")) << c.shown;
            continue;
        }
        ASSERT_TRUE(read.entry) << c.shown;
        // The total uses the same rounded number as the record: 1234.5678 gives 1279.5678, and
        // 0.00004 gives 45, so the form's total and the saved cost agree.
        EXPECT_DOUBLE_EQ(TotalCost(f), *c.stored + 45) << c.shown;
        ASSERT_EQ(ServUpdate(*read.entry), UpdateResult::Updated) << c.shown;
        EXPECT_DOUBLE_EQ(column(id, "cost_labor").toDouble(), *c.stored) << c.shown;
        // No reset is needed between these cases, as each update replaces the cost posted by the
        // previous one.
        EXPECT_DOUBLE_EQ(counter("vehiclecounters", QStringLiteral("Bounder"), 2021), *c.stored + 45) << c.shown;
    }
}

TEST_F(ServiceRecordsTest, NextDueDateRaisesTheMonthAndCarriesPastTheMonthsEnd)
{
    // Days beyond the end of the target month run on into the next. From 1/31/2024 one month leads
    // to 31 February; that month has 29 days, so the due date is 3/2/2024. QDate::addMonths would
    // stop at 2/29/2024 instead, so it can't simply take over this calculation. An unreadable date
    // gives empty text, whereas an unreadable interval counts as 0 months.
    const struct {
        const char* date;
        const char* months;
        const char* due;
    } cases[] = {
        {"3/15/2021", "6", "9/15/2021"},
        {"11/10/2021", "3", "2/10/2022"},      // into the next year
        {"1/31/2024", "1", "3/2/2024"},        // 31 February of a leap year
        {"1/31/2023", "1", "3/3/2023"},
        {"2/29/2024", "12", "3/1/2025"},       // no 29 February next year
        {"2/29/2024", "48", "2/29/2028"},
        {"12/31/2024", "2", "3/3/2025"},
        {"3/15/2024", "12", "3/15/2025"},
        {"3/15/2024", "10", "1/15/2025"},
        {"3/15/2024", "", "3/15/2024"},        // no interval: the date itself
        {"3/15/2024", "abc", "3/15/2024"},
        {"3/15/2024", "1.5", "4/15/2024"},     // the month number's fraction dropped
        {"abc", "6", ""},
        {"", "6", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDueDate(platform::XDate::parse(QString::fromUtf8(c.date)), QString::fromUtf8(c.months)),
                  QString::fromUtf8(c.due))
            << c.date << " + " << c.months;
}

TEST_F(ServiceRecordsTest, NextDueOdometerAndStoredOdometers)
{
    // The interval may carry commas, but the result is plain digits: 12345 + 5,000 gives "17345".
    // An empty interval adds nothing.
    EXPECT_EQ(NextDueOdometer(12345, QStringLiteral("5,000")), QStringLiteral("17345"));
    EXPECT_EQ(NextDueOdometer(12000, QString()), QStringLiteral("12000"));
    // The fraction is cut off and not rounded, so 12345.9 does not become 12346.
    EXPECT_EQ(NextDueOdometer(12345.9, QStringLiteral("0")), QStringLiteral("12345"));
    // The odometers are stored as the reading written plainly; empty is 0.
    ServiceFields f = service();
    f.serviceOdometer = QStringLiteral(" 12,345 ");
    const qint64 id = add(f);
    EXPECT_EQ(column(id, "odmeter_serv"), QStringLiteral("12345"));
    EXPECT_EQ(column(id, "problem_odmeter"), QStringLiteral("0"));
}

TEST_F(ServiceRecordsTest, TotalIsLaborPartsShopAndTaxLessTheDiscount)
{
    // The form has no component or status and would not pass the check; the total can still be
    // worked out while a form is being filled in. The blank shop amount counts as 0.
    ServiceFields f;
    f.labor = QStringLiteral("100");
    f.parts = QStringLiteral("$1,250.50");
    f.discount = QStringLiteral("10");
    f.tax = QStringLiteral("7.25");
    // 100 + 1250.50 + 7.25 - 10 = 1347.75.
    EXPECT_DOUBLE_EQ(TotalCost(f), 1347.75);
    EXPECT_EQ(TotalCostText(f), QStringLiteral("$1,347.75"));
    f.discount = QStringLiteral("2000");
    // A discount above the costs gives a negative total, 1357.75 - 2000 = -642.25, written with
    // the minus before the symbol and without brackets.
    EXPECT_EQ(TotalCostText(f), QStringLiteral("-$642.25"));
}

// The total reads an amount the save refuses by its leading figures, as the
// field shows it: it is not dropped from the sum.
TEST_F(ServiceRecordsTest, TheTotalCountsAnAmountTheSaveRefusesByItsLeadingFigures)
{
    // "1.2.3" counts as 1.2 and "12abc" as 12, each plus the 45 from the other amounts. In the
    // last case the untouched number is over the bound for saving but still counts in full.
    const struct {
        const char* labor;
        std::optional<double> untouched;
        double total;
    } cases[] = {
        {"1.2.3", std::nullopt, 1.2 + 45},
        {"99999999999", std::nullopt, 99999999999.0 + 45},
        {"12abc", std::nullopt, 12 + 45},
        {"$1,000,000,000,000.00", 1e12, 1e12 + 45},
    };
    for (const auto& c : cases) {
        ServiceFields f = costed(QStringLiteral("3/15/2021"));
        f.labor = QString::fromUtf8(c.labor);
        f.untouchedCosts[0] = c.untouched;
        // Makes sure the case really is one the save refuses; otherwise the total below would
        // prove nothing.
        ASSERT_FALSE(ReadService(f).entry) << c.labor;
        EXPECT_DOUBLE_EQ(TotalCost(f), c.total) << c.labor;
    }
}

TEST_F(ServiceRecordsTest, AddStoresTheFormWithItsComputedTotalAndPostsIt)
{
    // The date and the vendor names lose their outer spaces when stored, while the problem text
    // keeps them, as the checks on "6/1/2026" and "  Leaks " below show.
    ServiceFields f = costed(QStringLiteral(" 6/1/2026 "));
    f.total = QStringLiteral("$9,999.00");   // never read
    f.serviceOdometer = QStringLiteral("12,345");
    f.problem = QStringLiteral("  Leaks ");
    f.recurredVendor = QStringLiteral(" Other Shop ");
    GlobalModule::EnsureServiceList();   // a list read already gains the new one
    // Taken before the add so that the global count can be checked by its difference.
    const qint64 before = GlobalModule::NumOfServiceRecords;
    const qint64 id = add(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_service")).toDouble(), 145);
    EXPECT_EQ(column(id, "odmeter_serv"), QStringLiteral("12345"));
    EXPECT_EQ(column(id, "serv_comp_date"), QStringLiteral("6/1/2026"));
    EXPECT_EQ(column(id, "problem"), QStringLiteral("  Leaks "));
    EXPECT_EQ(column(id, "Recc_serv_vendor"), QStringLiteral("Other Shop"));
    EXPECT_EQ(column(id, "serv_vendor"), QStringLiteral("Joe's Garage"));
    // The vehicle comes from the part's row, as the form sets none and the filter is "All".
    EXPECT_EQ(column(id, "vehicle"), QStringLiteral("Bounder"));
    EXPECT_EQ(column(id, "pm"), QStringLiteral("No"));
    // The PM box is not ticked, so the due date stays empty although the part has intervals and
    // the service has a date.
    EXPECT_EQ(column(id, "pm_due_Date"), QString());
    EXPECT_EQ(column(id, "version"), QStringLiteral("277"));
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, before + 1);
    EXPECT_TRUE(GlobalModule::ServiceList.contains(id));
    // A year after the newest column gets its own.
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter"), 2026), 145);
    // A plain name holds the total cost, and suffixes such as _disc and _labor hold the single
    // amounts. The row "total" sums over all names in the table.
    EXPECT_EQ(counter("vehiclecounters", QStringLiteral("Bounder_disc"), 2026), 20);
    EXPECT_EQ(counter("vendorcounters", QStringLiteral("Joe's Garage_labor"), 2026), 100);
    EXPECT_EQ(counter("vendorcounters", QStringLiteral("total"), 2026), 145);
}

TEST_F(ServiceRecordsTest, AServiceBelongsToItsComponentsVehicleElseToTheFilteredVehicle)
{
    ServiceFields f = service();
    // The part's own vehicle wins over the filter: Oil Filter belongs to Bounder even while Jeep
    // is being shown.
    EXPECT_EQ(column(add(f, QStringLiteral("Jeep")), "vehicle"), QStringLiteral("Bounder"));
    // No part has this name, so the filter decides. "All" is no vehicle, and the service is then
    // stored with an empty one.
    f.component = QStringLiteral("Typed Part");
    EXPECT_EQ(column(add(f, QStringLiteral("Jeep")), "vehicle"), QStringLiteral("Jeep"));
    EXPECT_EQ(column(add(f, QStringLiteral("All")), "vehicle"), QString());
}

TEST_F(ServiceRecordsTest, AnUpdateKeepsTheVehicleTheServiceWasStoredWith)
{
    // Stored under one vehicle, then its component moved to another, and a
    // service stored under none: an update leaves each where it was, and its
    // costs stay with that vehicle.
    const qint64 moved = add(costed(QStringLiteral("3/15/2021")));
    // Moves the part after its service was stored. An update that looked the vehicle up again
    // would now find Jeep and shift the costs there.
    exec("UPDATE t_parts SET vehicle = 'Jeep' WHERE name = 'Oil Filter'");
    ServiceFields typed = costed(QStringLiteral("3/15/2021"));
    typed.component = QStringLiteral("Typed Part");
    const qint64 none = add(typed, QStringLiteral("All"));
    struct Case {
        qint64 id;
        const char* vehicle;
    } cases[] = {{moved, "Bounder"}, {none, ""}};
    for (const Case& c : cases) {
        // Loads the stored record as the page would and changes just the labor.
        std::optional<ServiceFields> f = ServLoad(c.id);
        ASSERT_TRUE(f) << c.id;
        f->labor = QStringLiteral("200");
        EXPECT_EQ(update(*f), UpdateResult::Updated) << c.id;
        EXPECT_EQ(column(c.id, "vehicle"), QLatin1String(c.vehicle)) << c.id;
    }
    // 200 + 45 = 245 comes from the moved service alone. The service without a vehicle has the
    // same cost but must not appear under Bounder or Jeep.
    EXPECT_DOUBLE_EQ(counter("vehiclecounters", QStringLiteral("Bounder"), 2021), 245);
    EXPECT_DOUBLE_EQ(counter("vehiclecounters", QStringLiteral("Jeep"), 2021), 0);
}

TEST_F(ServiceRecordsTest, APMServiceStoresItsDueValuesFromTheComponentsIntervals)
{
    ServiceFields f = service();
    f.pm = true;
    f.completedDate = QStringLiteral("3/15/2021");
    f.serviceOdometer = QStringLiteral("12,000");
    // The form's own PM values are blank here, so an add takes the intervals from the part's row:
    // 12000 + 5000 = 17000, and six months after 3/15/2021 is 9/15/2021.
    const qint64 id = add(f);
    EXPECT_EQ(column(id, "pm"), QStringLiteral("Yes"));
    EXPECT_EQ(column(id, "pm_odometer"), QStringLiteral("12000"));
    EXPECT_EQ(column(id, "pm_Date"), QStringLiteral("3/15/2021"));
    EXPECT_EQ(column(id, "pm_due_odometer"), QStringLiteral("17000"));
    EXPECT_EQ(column(id, "pm_due_Date"), QStringLiteral("9/15/2021"));

    // Ticked without a completion date: nothing to count from.
    f.completedDate.clear();
    const qint64 undated = add(f);
    EXPECT_EQ(column(undated, "pm"), QStringLiteral("Yes"));
    // The box itself stays "Yes"; just the four values derived from the service are left empty.
    for (const char* c : {"pm_odometer", "pm_Date", "pm_due_odometer", "pm_due_Date"})
        EXPECT_EQ(column(undated, c), QString()) << c;

    // An update takes the intervals the PM tab shows and recomputes.
    f = *ServLoad(id);
    f.componentPM = *ComponentPMInfo(f.component, PMShown::RecordLoad);
    f.completedDate = QStringLiteral("3/15/2024");
    f.serviceOdometer = QStringLiteral("12,345");
    // Differs from the part's stored 6 months, which shows that the update uses the form's value:
    // ten months after 3/15/2024 is 1/15/2025. The odometer interval is still 5,000, hence 12345 +
    // 5000 = 17345.
    f.componentPM.monthsInterval = QStringLiteral("10");
    ASSERT_EQ(update(f), UpdateResult::Updated);
    EXPECT_EQ(column(id, "pm_due_odometer"), QStringLiteral("17345"));
    EXPECT_EQ(column(id, "pm_due_Date"), QStringLiteral("1/15/2025"));
    // Unticking the box must also empty the values stored earlier, or an old due date would stay
    // with a service that is no longer PM.
    f.pm = false;
    ASSERT_EQ(update(f), UpdateResult::Updated);
    for (const char* c : {"pm_odometer", "pm_Date", "pm_due_odometer", "pm_due_Date"})
        EXPECT_EQ(column(id, c), QString()) << c;
}

TEST_F(ServiceRecordsTest, UpdateMovesTheCostsBetweenYearsNamesAndAmounts)
{
    ServiceFields f = service();
    f.completedDate = QStringLiteral("5/1/2019");
    f.servicedBy = QStringLiteral("Joe's Garage");
    f.labor = QStringLiteral("100");
    // The same form is reused for the updates below, so it needs the id of the record it created.
    f.id = QString::number(add(f));

    f.discount = QStringLiteral("10");
    ASSERT_EQ(update(f), UpdateResult::Updated);
    // The discount lowers the cost to 100 - 10 = 90 and is also posted as a positive 10 in its own
    // row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_service")).toDouble(), 90);
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter"), 2019), 90);
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter_disc"), 2019), 10);

    // Year and vendor change in one update. The old 90 must come off under the stored year and
    // vendor, not under those now in the form, or 2019 would keep a cost that no service has.
    f.completedDate = QStringLiteral("5/1/2020");
    f.servicedBy = QStringLiteral("Camping World");
    ASSERT_EQ(update(f), UpdateResult::Updated);
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter"), 2019), 0);
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter"), 2020), 90);
    EXPECT_EQ(counter("vendorcounters", QStringLiteral("Joe's Garage"), 2020), 0);
    EXPECT_EQ(counter("vendorcounters", QStringLiteral("Camping World"), 2020), 90);
    EXPECT_EQ(counter("vendorcounters", QStringLiteral("total_labor"), 2020), 100);
}

TEST_F(ServiceRecordsTest, AnUpdateThatIsRefusedOrFindsNoRecordWritesNothing)
{
    ServiceFields f = costed(QStringLiteral("5/1/2021"));
    const qint64 id = add(f);
    // The modification time shows whether the row was written at all, even if every other value
    // happened to stay the same.
    const QString modTime = column(id, "mod_time");
    f.id = QString::number(id);
    f.labor = QStringLiteral("12abc");
    dialogs.expect(QStringLiteral("Labor Cost not a number, please correct."));
    EXPECT_FALSE(ServVerify(f));
    // Labor is made readable again because update() runs the check first, and this part is about
    // the missing record.
    f.labor = QStringLiteral("300");
    f.id = QStringLiteral("999");
    dialogs.expect(QStringLiteral("The service record '999' is no longer in the database; nothing was saved."));
    EXPECT_EQ(update(f), UpdateResult::NotFound);
    // An empty id is treated like an unknown one and reports NotFound; it does not create a new
    // record.
    f.id.clear();
    EXPECT_EQ(update(f), UpdateResult::NotFound);
    EXPECT_EQ(column(id, "cost_labor"), QStringLiteral("100"));
    EXPECT_EQ(column(id, "mod_time"), modTime);
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter_labor"), 2021), 100);
    dialogs.verifyAllShown();
}

TEST_F(ServiceRecordsTest, DeleteTakesItsCostsAndOnlyItsOwnPicturesAway)
{
    const qint64 id = add(costed(QStringLiteral("5/1/2021")));
    const qint64 other = add(costed(QStringLiteral("6/1/2021")));
    // Picture 'b' has the same owner id but belongs to a part, so deleting by id alone would take
    // it too. Picture 'c' belongs to the other service. The first arg() fills both %1 places, the
    // second fills %2.
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('serv', %1, 'a'),"
                        " ('part', %1, 'b'), ('serv', %2, 'c')")
             .arg(id)
             .arg(other));
    const qint64 count = GlobalModule::NumOfServiceRecords;
    // The list must have been read before the delete; otherwise its losing the id would not be
    // tested.
    GlobalModule::EnsureServiceList();
    ASSERT_TRUE(GlobalModule::ServiceList.contains(id));

    EXPECT_TRUE(ServDelete(id));
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(picturename) FROM t_picture277")).toString(),
              QStringLiteral("b,c"));
    // Both services posted labor 100 and tax 5, so one share of each must remain.
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter_labor"), 2021), 100);
    EXPECT_EQ(counter("vehiclecounters", QStringLiteral("total_tax"), 2021), 5);
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, count - 1);
    EXPECT_FALSE(GlobalModule::ServiceList.contains(id));

    // Gone behind the page: nothing to take out, nothing counted, and only
    // a picture left of it goes.
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('serv', %1, 'd')").arg(id));
    // Deleting a record that is already gone counts as success, but must not lower the counters or
    // the record count a second time.
    EXPECT_TRUE(ServDelete(id));
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(picturename) FROM t_picture277")).toString(),
              QStringLiteral("b,c"));
    EXPECT_EQ(counter("partcounters", QStringLiteral("Oil Filter_labor"), 2021), 100);
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, count - 1);
    dialogs.verifyAllShown();
}

TEST_F(ServiceRecordsTest, DeletingAVehiclesServicesTakesTheirCostsAndPicturesToo)
{
    const qint64 id = add(costed(QStringLiteral("5/1/2021")));
    ServiceFields jeep = costed(QStringLiteral("5/1/2021"));
    // Generator belongs to Jeep, so this service must survive the deletion of Bounder's.
    jeep.component = QStringLiteral("Generator");
    add(jeep);
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('serv', %1, 'a')").arg(id));
    EXPECT_TRUE(ServdeleteVehicle(QStringLiteral("Bounder")));
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_picture277")).toInt64(), 0);
    EXPECT_EQ(counter("vehiclecounters", QStringLiteral("Bounder"), 2021), 0);
    // Each service cost 145, so the table's total drops from 290 to 145 along with Bounder's own
    // row.
    EXPECT_EQ(counter("vehiclecounters", QStringLiteral("total"), 2021), 145);
}

TEST_F(ServiceRecordsTest, LoadShowsTheStoredServiceWithMoneyAndOdometerPatterns)
{
    // Inserted by SQL because the form could not produce this row: its cost of 1 contradicts its
    // amounts, and 'abc' is no odometer reading.
    exec("INSERT INTO t_service (id, component, cost, cost_labor, cost_disc, odmeter_serv, problem_odmeter, pm,"
         " recocurrance, serv_vendor, pm_due_odometer, pm_odometer, pm_due_Date, serv_comp_date)"
         " VALUES (7, 'Oil Filter', 1, 1234.5, 4.5, '12345', 'abc', 'yes', 'Yes', 'Joe', '17345', '12345',"
         " '9/1/2024', '3/1/2024')");
    const std::optional<ServiceFields> f = ServLoad(7);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, QStringLiteral("7"));
    EXPECT_EQ(f->labor, QStringLiteral("$1,234.50"));
    // The parts cost was left out of the insert and shows as zero money, not as an empty field.
    EXPECT_EQ(f->parts, QStringLiteral("$0.00"));
    EXPECT_EQ(f->total, QStringLiteral("$1,230.00"));   // recomputed, not the stored 1
    EXPECT_EQ(f->serviceOdometer, QStringLiteral("12,345"));
    // Kept as stored, for the check to ask for a correction, never saved as 0.
    EXPECT_EQ(f->problemOdometer, QStringLiteral("abc"));
    // The stored lowercase 'yes' ticks the box, while the PM text beside it keeps its stored
    // spelling.
    EXPECT_TRUE(f->pm);
    EXPECT_EQ(f->servicePM.pm, QStringLiteral("yes"));
    EXPECT_EQ(f->servicePM.nextOdometer, QStringLiteral("17,345"));
    EXPECT_EQ(f->servicePM.nextDate, QStringLiteral("9/1/2024"));
    EXPECT_EQ(f->servicePM.lastOdometer, QStringLiteral("12,345"));
    // An id without a row gives an empty result and not a blank form.
    EXPECT_FALSE(ServLoad(8));

    // An old version's grouped or spelled-out reading is not read as another number.
    exec("INSERT INTO t_service (id, component, odmeter_serv, problem_odmeter) VALUES (9, 'Oil Filter', '12,345.0',"
         " '12 mi')");
    const std::optional<ServiceFields> old = ServLoad(9);
    ASSERT_TRUE(old);
    // A reading that is a valid number is shown in the usual pattern, so "12,345.0" becomes
    // "12,345". "12 mi" is left as it is; cutting it to 12 would turn it into a different reading.
    EXPECT_EQ(old->serviceOdometer, QStringLiteral("12,345"));
    EXPECT_EQ(old->problemOdometer, QStringLiteral("12 mi"));
}

TEST_F(ServiceRecordsTest, ComponentPMValuesAsTheChoiceAndTheLoadShowThem)
{
    // The same part is shown in two ways. After a choice the info text is trimmed and the last
    // cost has the currency symbol; on loading a record the text keeps its spaces and the cost has
    // no symbol.
    const std::optional<ComponentPM> chosen = ComponentPMInfo(QStringLiteral("Oil Filter"), PMShown::ComponentChoice);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->info, QStringLiteral("Change oil"));
    EXPECT_EQ(chosen->required, QStringLiteral("Yes"));
    EXPECT_TRUE(chosen->needsPM);
    EXPECT_EQ(chosen->odometerInterval, QStringLiteral("5,000"));
    EXPECT_EQ(chosen->monthsInterval, QStringLiteral("6"));
    EXPECT_EQ(chosen->lastOdometer, QStringLiteral("12,000"));
    EXPECT_EQ(chosen->lastCost, QStringLiteral("$1,234.50"));
    EXPECT_EQ(chosen->nextOdometer, QStringLiteral("17,000"));
    EXPECT_EQ(chosen->nextDate, QStringLiteral("9/15/2021"));
    const std::optional<ComponentPM> loaded = ComponentPMInfo(QStringLiteral("Oil Filter"), PMShown::RecordLoad);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->info, QStringLiteral(" Change oil "));
    EXPECT_EQ(loaded->lastCost, QStringLiteral("1,234.50"));
    // Names are matched exactly.
    EXPECT_FALSE(ComponentPMInfo(QStringLiteral("oil filter"), PMShown::ComponentChoice));
    EXPECT_FALSE(ComponentPMInfo(QStringLiteral("Oil Filter "), PMShown::RecordLoad));
    EXPECT_FALSE(ComponentPMInfo(QStringLiteral("Generator"), PMShown::ComponentChoice)->needsPM);
    // These return the stored interval without commas, unlike the "5,000" shown on the form, and
    // give empty text for an unknown part.
    EXPECT_EQ(GetPMDataODPM(QStringLiteral("Oil Filter")), QStringLiteral("5000"));
    EXPECT_EQ(GetPMDataMOPM(QStringLiteral("Oil Filter")), QStringLiteral("6"));
    EXPECT_EQ(GetPMDataODPM(QStringLiteral("Nothing")), QString());
}

TEST_F(ServiceRecordsTest, ClearingAndCloningEmptyTheFormToItsDefaults)
{
    ServiceFields f = costed(QStringLiteral("3/1/2024"));
    f.id = QStringLiteral("5");
    f.pm = true;
    f.docRef = QStringLiteral("invoice.pdf");
    f.componentPM = *ComponentPMInfo(f.component, PMShown::ComponentChoice);
    f.servicePM.nextDate = QStringLiteral("9/1/2024");
    // Clearing returns a new form and leaves the one passed in unchanged, so f can still be cloned
    // below.
    const ServiceFields cleared = ServDataClear(f);
    EXPECT_EQ(cleared.id, QString());
    EXPECT_EQ(cleared.component, QString());
    EXPECT_EQ(cleared.labor, QString());
    EXPECT_EQ(cleared.docRef, QString());
    EXPECT_FALSE(cleared.pm);
    EXPECT_EQ(cleared.status, QStringLiteral("Hold"));
    EXPECT_EQ(cleared.schedule, QStringLiteral("Unscheduled"));
    EXPECT_EQ(cleared.warranty, QStringLiteral("No"));
    EXPECT_EQ(cleared.recurred, QStringLiteral("No"));
    // Not everything is emptied: the component's name and last cost and the service's own PM
    // values stay, while the intervals go.
    EXPECT_EQ(cleared.componentPM.name, QStringLiteral("Oil Filter"));
    EXPECT_EQ(cleared.componentPM.lastCost, QStringLiteral("$1,234.50"));
    EXPECT_EQ(cleared.componentPM.odometerInterval, QString());
    EXPECT_EQ(cleared.servicePM.nextDate, QStringLiteral("9/1/2024"));
    ServiceFields clone = CloneFields(f);
    EXPECT_EQ(clone.component, QStringLiteral("Oil Filter"));
    clone.component.clear();
    // Compares the whole form: once its component is blanked, a clone must equal a cleared form,
    // so a clone keeps nothing else that clearing would drop.
    EXPECT_EQ(clone, cleared);
}

TEST_F(ServiceRecordsTest, APMServicePresetTakesTheComponentsValues)
{
    // Starts from a cleared form, as the preset fills in just the PM parts and relies on the
    // defaults for the rest.
    ServiceFields f = ServDataClear(ServiceFields());
    PresetPMService(f, QStringLiteral("Oil Filter"), QStringLiteral("4/2/2026"));
    EXPECT_EQ(f.component, QStringLiteral("Oil Filter"));
    EXPECT_EQ(f.problem, QStringLiteral("PM"));
    EXPECT_EQ(f.problemDate, QStringLiteral("4/2/2026"));
    EXPECT_TRUE(f.pm);
    EXPECT_EQ(f.componentPM.odometerInterval, QStringLiteral("5,000"));
}

} // namespace
