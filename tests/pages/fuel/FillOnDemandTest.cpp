// The Fuel and DEF lists of every vehicle read a vehicle's fills when they
// are first drawn or asked for: what the user sees (rows, order, totals,
// count, selection, places offered) is what reading every fill gives, and
// files whose fills could interleave across vehicles are read whole.

#include "FuelPageSupport.h"
#include "StatementFault.h"

#include "pages/fuel/DEFForm.h"
#include "pages/fuel/FillCheck.h"
#include "pages/fuel/FillForm.h"
#include "pages/fuel/FuelForm.h"
#include "pages/fuel/FuelRecords.h"
#include "data/records/MonthlyCounters.h"
#include "platform/widgets/ComboBox.h"

#include <QLabel>

namespace {

using namespace fuel_test;
using testing_support::settle;

struct StoredFill {
    const char* vehicle;
    double odometer;
    double units;
    double cost;
    const char* location;   // null: none stored
};

// What a tab shows the user.
struct Shown {
    QList<QStringList> rows;
    QStringList totals;
    int selected = -1;
    QString form;   // the selected fill's id and reading in the form
    QStringList places;
};

class FillOnDemandTest : public TwoVehicles {
protected:
    void store(const char* table, const char* costColumn, const StoredFill& f)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO %1 (vehicle, odometer, prevodmeter, gal, %2, date, "
                                                       "distance, location) VALUES (?, ?, 0, ?, ?, '3/5/2024', 0, ?)")
                                            .arg(QLatin1String(table), QLatin1String(costColumn)));
        st->bindText(0, QString::fromUtf8(f.vehicle));
        st->bindDouble(1, f.odometer);
        st->bindDouble(2, f.units);
        st->bindDouble(3, f.cost);
        if (f.location)
            st->bindText(4, QString::fromUtf8(f.location));
        else
            st->bindNull(4);
        st->execute();
    }

    static Shown shown(FillForm& form)
    {
        const FillControls& c = form.Controls();
        Shown s;
        s.selected = c.list->ListIndex();
        s.form = c.id->text() + QLatin1Char(' ') + c.odometer->text();
        s.totals = {c.totCost->text(),           c.totUnits->text(),           c.totDistance->text(),
                    c.totCostPerUnit->text(),    c.totCostPerDistance->text(), c.totDistancePerUnit->text(),
                    c.recordCount->text()};
        s.places = GlobalModule::arLocationTable;
        for (int row = 0; row < c.list->ListCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < c.list->ColumnCount(); ++col)
                cells << c.list->Cell(row, col);
            s.rows << cells;
        }
        return s;
    }

    static void expectSame(const Shown& a, const Shown& b)
    {
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.totals, b.totals);
        EXPECT_EQ(a.selected, b.selected);
        EXPECT_EQ(a.form, b.form);
        EXPECT_EQ(a.places, b.places);
    }
};

struct FileCase {
    const char* name;
    std::vector<StoredFill> fills;
    bool onDemand;
    const char* after = nullptr;   // run on both tables ("%1") once stored
};

// Names in mixed case, equal readings of one vehicle (kept in the order
// stored), a first fill whose distance is its whole reading, places with
// blanks around them and none.
std::vector<StoredFill> mixedFills()
{
    std::vector<StoredFill> fills = {
        {"motorhome", 5000, 40, 160.40, " Pilot "},
        {"Bus", 1300, 30, 120.20, "Loves"},
        {"car", 300, 10, 30.30, nullptr},
        {"Bus", 1000, 20, 80.10, "Pilot"},
        {"Zephyr", 70, 5, 20, "pilot"},
        {"Bus", 1000, 22, 88.80, "Loves"},
        {"car", 250, 9.5, 28.25, "Shell"},
        {"motorhome", 4700, 38.5, 150.15, "Loves"},
        {"Bus", 1600, 30, 0, "Shell"},
    };
    // Enough of the last vehicle's for the others to lie out of sight when
    // the list shows its last row.
    for (int i = 0; i < 60; ++i)
        fills.push_back({"Zephyr", 100.0 + 100 * i, 10, 30.0 + i, i % 2 ? "Shell" : "Loves"});
    return fills;
}

std::vector<FileCase> fileCases()
{
    std::vector<FileCase> cases = {{"four vehicles", mixedFills(), true}};
    // One name starts another: "Bus 1…" sorts between "Bus 1000.0" and
    // "Bus 1300.0" of the other.
    std::vector<StoredFill> prefix = mixedFills();
    prefix.push_back({"Bus 1", 50, 5, 20, "Pilot"});
    cases.push_back({"one name starting another", prefix, false});
    std::vector<StoredFill> cased = mixedFills();
    cased.push_back({"BUS", 1100, 5, 20, "Pilot"});
    cases.push_back({"two names equal but for case", cased, false});
    std::vector<StoredFill> blanks = mixedFills();
    blanks.push_back({"Zephyr ", 60, 5, 20, "Pilot"});
    cases.push_back({"two names equal once trimmed", blanks, false});
    // SQL would add this figure as 12; a read of the fill takes it as none.
    cases.push_back({"a figure stored as text", mixedFills(), true, "UPDATE %1 SET gal = '12 gal' WHERE odometer = 300"});
    return cases;
}

TEST_F(FillOnDemandTest, EveryVehicleListedOnDemandShowsWhatReadingEveryFillShows)
{
    for (const FileCase& fc : fileCases()) {
        SCOPED_TRACE(fc.name);
        for (const char* table : {"t_fuel", "t_def", "t_app_control"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const StoredFill& f : fc.fills) {
            store("t_fuel", "cost", f);
            store("t_def", "paid", f);
        }
        if (fc.after)
            for (const char* table : {"t_fuel", "t_def"})
                exec(QString::fromLatin1(fc.after).arg(QLatin1String(table)));
        chooseVehicle(*this, -1, QStringLiteral("All"));

        // The first opening settles the file and lists what it read whole.
        GlobalModule::arLocationTable.clear();
        std::vector<Shown> whole;
        {
            auto page = openPage<FuelContainerControl>(Pages::Fuel);
            settle();
            whole.push_back(shown(page->ccFuel_Data1->Form()));
            whole.push_back(shown(page->ccFuel_DEF1->Form()));
        }
        ASSERT_EQ(whole[0].rows.size(), int(fc.fills.size()));

        // The next opening of the settled file: on demand where the order allows.
        GlobalModule::arLocationTable.clear();
        auto page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
        FillForm* forms[] = {&page->ccFuel_Data1->Form(), &page->ccFuel_DEF1->Form()};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "Fuel" : "DEF");
            const FillControls& c = forms[i]->Controls();
            EXPECT_EQ(c.list->SegmentsLeft() > 0, fc.onDemand);
            if (fc.onDemand) {
                // The last row is selected and shown; car's rows wait.
                EXPECT_TRUE(c.list->RowLoaded(c.list->ListCount() - 1));
                EXPECT_FALSE(c.list->RowLoaded(4));
            }
            expectSame(shown(*forms[i]), whole[i]);
            EXPECT_TRUE(forms[i]->Marks().empty());
        }
    }
}

// A DEF fill changed and another deleted under "All" while most rows still
// wait: the list and totals follow as a refill shows them.
TEST_F(FillOnDemandTest, WritesUnderAllKeepTheListAsARefillShowsIt)
{
    for (const StoredFill& f : mixedFills())
        store("t_def", "paid", f);
    // First in the list, so the view's look at its first row loads no other.
    store("t_def", "paid", {"Alpha", 10, 1, 4, "Pilot"});
    chooseVehicle(*this, -1, QStringLiteral("All"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    page->RefreshAll();
    settle();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    page->FuelTab->setCurrentWidget(d.parentWidget());
    FillForm& form = d.Form();
    ASSERT_GT(d.LBDEF->SegmentsLeft(), 0);

    // motorhome's first fill (rows: Alpha's, Bus's four, car's two, then
    // motorhome's 4700 and 5000) read higher: it stays in place, and the
    // chain of the fill after it follows. Its vehicle is not offered: it
    // keeps its own.
    const int row = 7;
    d.LBDEF->SetListIndex(row);
    ASSERT_EQ(d.LBDEF->Cell(row, 0), QStringLiteral("motorhome"));
    ASSERT_EQ(d.LBDEF->Cell(row, 4), QStringLiteral("4,700.0"));
    retype(d.tfDEFodom, QStringLiteral("4800"));
    d.BtnDEFSave->click();
    settle();
    Shown saved = shown(form);
    d.Editor().RefillList();
    d.LBDEF->SetListIndex(saved.selected);
    Shown refilled = shown(form);
    expectSame(saved, refilled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT prevodmeter FROM t_def WHERE odometer = 5000")).toDouble(), 4800);

    // A fill given to a vehicle whose rows still wait (Bus's, out of
    // sight), read between two of its fills: they are read before the
    // write, as the list showed them.
    d.Editor().RefillList();
    ASSERT_FALSE(d.LBDEF->RowLoaded(1));
    d.LBDEF->SetListIndex(row + 1);
    ASSERT_EQ(d.LBDEF->Cell(row + 1, 4), QStringLiteral("5,000.0"));
    GlobalModule::SetPopUpMenuItem(QStringLiteral("Bus"), d.puDEFveh);
    retype(d.TFDEFPrevOD, QStringLiteral("1000"));
    retype(d.tfDEFodom, QStringLiteral("1100"));
    d.BtnDEFSave->click();
    settle();
    saved = shown(form);
    d.Editor().RefillList();
    d.LBDEF->SetListIndex(saved.selected);
    expectSame(saved, shown(form));
    EXPECT_EQ(scalar(QStringLiteral("SELECT prevodmeter FROM t_def WHERE odometer = 1300")).toDouble(), 1100);

    // A delete with rows waiting again.
    d.Editor().RefillList();
    ASSERT_GT(d.LBDEF->SegmentsLeft(), 0);
    d.LBDEF->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    d.BtnDEFDel->click();
    settle();
    dialogs.verifyAllShown();
    saved = shown(form);
    d.Editor().RefillList();
    d.LBDEF->SetListIndex(saved.selected);
    expectSame(saved, shown(form));
    EXPECT_EQ(saved.rows.size(), 69);

    // Listed again, with the totals and count the writes kept up: what
    // reading every fill shows once another write made the form read them.
    page->RefreshAll();
    settle();
    ASSERT_GT(d.LBDEF->SegmentsLeft(), 0);
    const Shown kept = shown(form);
    exec(QStringLiteral("UPDATE t_def SET vehicle = vehicle"));
    page->RefreshAll();
    settle();
    EXPECT_EQ(d.LBDEF->SegmentsLeft(), 0);
    expectSame(kept, shown(form));
    EXPECT_EQ(kept.totals.last(), QStringLiteral("69"));
}

// A vehicle's fills that cannot be read when their rows are first needed:
// the tab says so in its list-fill words, once, and lists nothing, as a fill
// that could not read the table does; blank rows were left on show without
// a word. The next fill lists them again.
TEST_F(FillOnDemandTest, AVehiclesFillsThatCannotBeReadLeaveTheListEmptyWithItsMessage)
{
    struct TabCase {
        const char* table;
        const char* costColumn;
        const char* read;   // a vehicle's fills
        const char* message;
    };
    const TabCase tabs[] = {
        {"t_fuel", "cost",
         "SELECT id, vehicle, date, gal, cost, odometer, prevodmeter, distance, mpg, cost_per_gal, APUHrGal, APUuse, "
         "location, paytype, Exclude, FuelAPU FROM t_fuel WHERE vehicle",
         "Could not fill Fuel list(PopulateFuelListBox): "},
        {"t_def", "paid",
         "SELECT id, vehicle, date, gal, paid, odometer, prevodmeter, distance, mpg, cost_per_gal, 0, 0, "
         "location, paytype, Exclude, 0 FROM t_def WHERE vehicle",
         "Could not fill DEF list(PopulateDEFListBox): "},
    };
    for (const StoredFill& f : mixedFills())
        for (const TabCase& tab : tabs)
            store(tab.table, tab.costColumn, f);
    chooseVehicle(*this, -1, QStringLiteral("All"));
    {
        auto page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
    }
    for (size_t i = 0; i < 2; ++i) {
        const TabCase& tab = tabs[i];
        SCOPED_TRACE(tab.table);
        std::unique_ptr<FuelContainerControl> page;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), tab.read, 100);
            dialogs.expect(QString::fromLatin1(tab.message));
            page = openPage<FuelContainerControl>(Pages::Fuel);
            settle();
            dialogs.verifyAllShown();
            ASSERT_GT(fault.fired(), 0);
        }
        FillForm* forms[] = {&page->ccFuel_Data1->Form(), &page->ccFuel_DEF1->Form()};
        const FillControls& c = forms[i]->Controls();
        EXPECT_EQ(c.list->ListCount(), 0);
        EXPECT_EQ(forms[1 - i]->Controls().list->ListCount(), int(mixedFills().size()));
        EXPECT_EQ(c.list->ListIndex(), -1);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        page->RefreshAll();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(c.list->ListCount(), int(mixedFills().size()));
        EXPECT_EQ(c.list->Cell(c.list->ListCount() - 1, 0), QStringLiteral("Zephyr"));
    }
}

// A DEF fill added after a vehicle's fills could not be read when first
// drawn lists every fill again, the new one chosen. Before, it stood alone in
// the emptied list, every other fill out of reach until the filter changed.
// (Under "All" the Fuel tab adds no fill.)
TEST_F(FillOnDemandTest, AFillAddedAfterAnUnreadVehicleListsEveryFillAgain)
{
    for (const StoredFill& f : mixedFills())
        store("t_def", "paid", f);
    chooseVehicle(*this, -1, QStringLiteral("All"));
    {
        auto page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
    }
    std::unique_ptr<FuelContainerControl> page;
    {
        testing_support::StatementFault fault(
            Data::MainDB->handle(),
            "SELECT id, vehicle, date, gal, paid, odometer, prevodmeter, distance, mpg, cost_per_gal, 0, 0, "
            "location, paytype, Exclude, 0 FROM t_def WHERE vehicle",
            100);
        dialogs.expect(QStringLiteral("Could not fill DEF list(PopulateDEFListBox): "));
        page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
        dialogs.verifyAllShown();
    }
    const FillControls& c = page->ccFuel_DEF1->Form().Controls();
    page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
    ASSERT_EQ(c.list->ListCount(), 0);
    c.saveButton->click();
    FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Bus"));
    retype(c.previous, QStringLiteral("1600"));
    retype(c.odometer, QStringLiteral("1700"));
    retype(c.units, QStringLiteral("10"));
    retype(c.cost, QStringLiteral("30"));
    retype(c.date, QStringLiteral("3/20/2024"));
    c.saveButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(c.list->ListCount(), int(mixedFills().size()) + 1);
    ASSERT_GE(c.list->ListIndex(), 0);
    EXPECT_EQ(c.list->Cell(c.list->ListIndex(), 0), QStringLiteral("Bus"));
    EXPECT_EQ(c.list->Cell(c.list->ListIndex(), 4), QStringLiteral("1,700.0"));
    EXPECT_EQ(c.odometer->text(), QStringLiteral("1,700.0"));
}

} // namespace
