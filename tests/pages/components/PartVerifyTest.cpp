/*
 * Drives PartVerify, which checks the typed fields of a component and yields either an entry
 * holding the parsed numbers or an empty optional when it refuses them. The tests start from a
 * part built by the fixture, change a few fields and compare the outcome with the dialogs shown.
 * Answers must be scripted before the call, because the dialogs open while PartVerify runs.
 * Message boxes go through the inherited dialogs script, and the blank manufacturer window through
 * modals.
 */
#include "pages/components/PartVerify.h"

#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "shared/MyDialogWin.h"

#include "../../data/OpenDataFixture.h"
#include "../../shared/ModalScript.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using platform::Button;
using namespace ComponentRecords;

class PartVerifyTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        // The lists are assigned after the base setup, so each test sees exactly one vendor and
        // one vehicle whatever the base put there.
        OpenDataFixture::SetUp();
        GlobalModule::VendorList = {QStringLiteral("Dometic")};
        GlobalModule::VehicleList = {QStringLiteral("Bounder")};
    }
    // Leaves the manufacturer blank, which the blank manufacturer test relies on; stocked() fills
    // it in for the others.
    PartFields part()
    {
        PartFields f;
        f.name = QStringLiteral("Roof Air");
        f.vehicle = QStringLiteral("Bounder");
        return f;
    }
    // A component whose maker and vehicle are both listed.
    PartFields stocked()
    {
        PartFields f = part();
        f.manufacturer = QStringLiteral("Dometic");
        f.type = QStringLiteral("Appliance");
        return f;
    }
    // Row count of the component table, used to show that refused input stored nothing.
    qint64 parts() { return scalar(QStringLiteral("SELECT count(*) FROM t_parts")).toInt64(); }
    testing_support::ModalScript modals;
};

TEST_F(PartVerifyTest, EachCheckRefusesWithItsOwnMessage)
{
    // Each edit breaks one rule on an otherwise acceptable part. The two PM cases each supply one
    // half of what PM needs, a schedule or a next due value, so only the missing half can be
    // reported. A comma must set off three digits, so "5,00" and "12,50" fail, while "100,000,000"
    // is well formed but too large.
    struct Case {
        const char* message;
        std::function<void(PartFields&)> edit;
    } cases[] = {
        {"Component name missing, please correct.", [](PartFields& f) { f.name = QStringLiteral("  "); }},
        {"Cost not a number, please correct.", [](PartFields& f) { f.cost = QStringLiteral("12 dollars"); }},
        {"Cost not a number, please correct.", [](PartFields& f) { f.cost = QStringLiteral("(12.50"); }},
        {"Cost not a number, please correct.", [](PartFields& f) { f.cost = QStringLiteral("1.2.3"); }},
        {"Cost not a number, please correct.", [](PartFields& f) { f.cost = QStringLiteral("12,50"); }},
        {"Cost not a number, please correct.", [](PartFields& f) { f.cost = QStringLiteral("100,000,000"); }},
        {"Schedule Odometer not a number, please correct.",
         [](PartFields& f) { f.pmOdometer = QStringLiteral("5,00"); }},
        {"Next Due Odometer not a number, please correct.",
         [](PartFields& f) { f.nextOdometer = QStringLiteral("12345678901234567890123"); }},
        {"PM is 'Yes', Next PM date or meter must be set.",
         [](PartFields& f) { f.pmRequired = true; f.pmMonths = QStringLiteral("6"); }},
        {"PM is 'Yes', PM must have a schedule, months and/or odometer.",
         [](PartFields& f) { f.pmRequired = true; f.nextDate = QStringLiteral("1/1/2027"); }},
        {"Vehicle blank, please correct", [](PartFields& f) { f.vehicle = QString(); }},
    };
    for (const Case& c : cases) {
        // A fresh part for each case keeps one edit from causing the refusal expected of the next.
        PartFields f = stocked();
        c.edit(f);
        dialogs.expect(QString::fromUtf8(c.message));
        EXPECT_FALSE(PartVerify(f, {})) << c.message;
        // The script also accepts a fragment of the text, as the quick add test uses it, so the
        // whole message is compared here.
        EXPECT_EQ(dialogs.shown().back().text, QString::fromUtf8(c.message));
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(parts(), 0);

    // The odometer alone satisfies both PM rules: 7,500 is the schedule and 12,000 the next due
    // reading, with months and date left empty.
    PartFields ok = stocked();
    ok.cost = QStringLiteral("$1,200.50");
    ok.pmRequired = true;
    ok.pmOdometer = QStringLiteral("7,500");
    ok.nextOdometer = QStringLiteral("12,000");
    EXPECT_TRUE(PartVerify(ok, {}));
}

// What the check passes is read once into the numbers the add and update
// store; an untouched cost is the stored one, not its rounded text.
TEST_F(PartVerifyTest, TheCheckReadsTheFiguresTheWriteStores)
{
    const std::optional<double> none;
    // Odometer text loses its commas and fraction, so "12,345.9" gives 12345. Months are read only
    // up to the first character that does not fit: "1,200" gives 1 and " 6 months" gives 6. Where
    // untouched is set it wins over the text, so "$1,234.57" still stores 1234.5678.
    const struct {
        const char* cost;
        std::optional<double> untouched;
        const char* odometer;
        const char* months;
        double storedCost;
        qint64 storedOdometer;
        qint64 storedMonths;
    } cases[] = {
        {"$1,200.50", none, "7,500", "6", 1200.5, 7500, 6},
        {"", none, "", "", 0, 0, 0},
        {"$1,234.57", 1234.5678, "12,345.9", "7.9", 1234.5678, 12345, 7},
        {"($3.13)", -3.125, "0", "1,200", -3.125, 0, 1},
        {"", none, "", " 6 months", 0, 0, 6},
        {"\u00a31,234.50", none, "", "", 1234.5, 0, 0},
        {"\u20ac1,234.50", none, "", "", 1234.5, 0, 0},
    };
    for (const auto& c : cases) {
        PartFields f = stocked();
        f.cost = QString::fromUtf8(c.cost);
        f.untouchedCost = c.untouched;
        // Both odometer fields get the same text, so one expected figure serves for the two.
        f.pmOdometer = QString::fromUtf8(c.odometer);
        f.nextOdometer = QString::fromUtf8(c.odometer);
        f.pmMonths = QString::fromUtf8(c.months);
        const std::optional<PartEntry> e = PartVerify(f, {});
        // ASSERT leaves the test on a refusal, before the empty optional would be dereferenced
        // below.
        ASSERT_TRUE(e) << c.cost;
        EXPECT_DOUBLE_EQ(e->cost, c.storedCost) << c.cost;
        EXPECT_EQ(e->pmOdometer, c.storedOdometer) << c.cost;
        EXPECT_EQ(e->nextOdometer, c.storedOdometer) << c.cost;
        EXPECT_EQ(e->pmMonths, c.storedMonths) << c.cost;
        EXPECT_EQ(e->fields.cost, f.cost) << c.cost;
    }
    // An untouched cost past the bound a typed one has is refused alike.
    PartFields f = stocked();
    f.cost = QStringLiteral("$1,000,000,000,000.00");
    f.untouchedCost = 1e12;
    dialogs.expect(QStringLiteral("Cost not a number, please correct."));
    EXPECT_FALSE(PartVerify(f, {}));
    dialogs.verifyAllShown();
}

TEST_F(PartVerifyTest, AManufacturerOrVehicleThatIsMissingIsOfferedForAQuickAdd)
{
    QStringList added;
    // The hooks report success but leave the lists alone, so 'Atwood' stays unlisted and is asked
    // about again on every call.
    VerifyHooks hooks{[&](const QString& n) { added << QStringLiteral("vendor ") + n; return true; },
                      [&](const QString& n) { added << QStringLiteral("vehicle ") + n; return true; }};
    PartFields f = stocked();
    f.manufacturer = QStringLiteral("Atwood");
    dialogs.expect(QStringLiteral("You entered: 'Atwood' for the Manufacturer, which is not in the Vendor database."),
                   Button::Cancel);
    EXPECT_FALSE(PartVerify(f, hooks));
    dialogs.expect(QStringLiteral("You entered: 'Atwood' for the Manufacturer"));
    EXPECT_TRUE(PartVerify(f, hooks));
    // With both names unlisted, the manufacturer question comes first and the vehicle question
    // second.
    f.vehicle = QStringLiteral("Toad");
    dialogs.expect(QStringLiteral("for the Manufacturer"));
    dialogs.expect(QStringLiteral("You entered: 'Toad' for the Vehicle, which is not in the Vehicle database."));
    EXPECT_TRUE(PartVerify(f, hooks));
    dialogs.verifyAllShown();
    // The cancelled question adds nothing; the two accepted calls for 'Atwood' and the one for
    // 'Toad' make these three.
    EXPECT_EQ(added, (QStringList{"vendor Atwood", "vendor Atwood", "vehicle Toad"}));
    EXPECT_EQ(dialogs.shown().front().text,
              QStringLiteral("You entered: 'Atwood' for the Manufacturer, which is not in the Vendor database.\n\n"
                             "Do you wish to add 'Atwood' to the Vendor database?"));
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("You entered: 'Toad' for the Vehicle, which is not in the Vehicle database.\n\n"
                             "Do you wish to add 'Toad' to the vehicle database?"));
    EXPECT_EQ(dialogs.shown().back().icon, platform::Icon::Question);
    // Letter case does not make another vendor here.
    f = stocked();
    f.manufacturer = QStringLiteral("DOMETIC");
    EXPECT_TRUE(PartVerify(f, hooks));
    // Nor do blanks around a listed name: the quick add would refuse the
    // trimmed name as taken, and the component could not be saved.
    f.manufacturer = QStringLiteral(" Dometic ");
    f.vehicle = QStringLiteral("Bounder ");
    EXPECT_TRUE(PartVerify(f, hooks));
    // Still three, so neither the upper case name nor the padded ones reached a hook.
    EXPECT_EQ(added.size(), 3);
}

TEST_F(PartVerifyTest, ABlankManufacturerIsRefusedUntilTheUserChoosesToIgnoreIt)
{
    QString title;
    // Runs while the window is open inside PartVerify, and reads the labels before the click that
    // ends it.
    modals.expect<MyDialogWin>([&](MyDialogWin& w) {
        title = w.Title->text() + QStringLiteral(" / ") + w.Message->text();
        w.PushButton1->click();
    });
    EXPECT_FALSE(PartVerify(part(), {}));
    EXPECT_EQ(title, QStringLiteral("Manufacture Field Error / Manufacture field blank, please correct."));
    EXPECT_FALSE(GlobalModule::PrefPartVendorIgnor);

    // The box is ticked before the button is pressed. The call is still refused, but the choice
    // now holds in memory and in t_preferences.
    modals.expect<MyDialogWin>([](MyDialogWin& w) {
        w.CheckBox1->click();
        w.PushButton1->click();
    });
    EXPECT_FALSE(PartVerify(part(), {}));
    EXPECT_TRUE(GlobalModule::PrefPartVendorIgnor);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prefpartvendorignor FROM t_preferences")).toInt64(), 1);
    // From now on a blank manufacturer passes, the vehicle unchecked.
    PartFields f = part();
    // A blank vehicle is refused when the manufacturer is filled in, as the first test shows; here
    // it passes along with the ignored manufacturer.
    f.vehicle.clear();
    EXPECT_TRUE(PartVerify(f, {}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PartVerifyTest, CostTextMustReadAsAnAmount)
{
    auto passes = [this](const char* cost) {
        PartFields f = stocked();
        f.cost = QString::fromUtf8(cost);
        return PartVerify(f, {}).has_value();
    };
    // "($12.50)" is how a stored negative cost is shown: it reads back.
    // Pounds and euros read as dollars do, whatever symbol is chosen.
    for (const char* good : {"", "$1,234.50", "-3", "12.5", "99,999,999.99", "($12.50)", "(12.50)", "£1,234.50",
                             "€1,234.50", "12 €"})
        EXPECT_TRUE(passes(good)) << good;
    // "100000000" lies just past the bound that "99,999,999.99" keeps within. "¥12" fails while
    // the yen sign is not the chosen symbol.
    for (const char* bad : {"(12.50", "abc", "12 dollars", "¥12", "1.2.3", "..5", "12,50", "100000000"}) {
        dialogs.expect(QStringLiteral("Cost not a number, please correct."));
        EXPECT_FALSE(passes(bad)) << bad;
    }
    dialogs.verifyAllShown();
    // Set only after the loop, since choosing this symbol makes yen amounts acceptable.
    GlobalModule::prefcurrencysysmbol = QStringLiteral("¥");
    EXPECT_TRUE(passes("¥1,200.00"));
}

} // namespace
