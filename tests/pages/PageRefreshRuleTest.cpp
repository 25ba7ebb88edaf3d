// The page frame's one rule for a list that must follow a change made
// elsewhere: at once when the page is shown and no editor holds edits,
// otherwise when it is next shown or when the edits end. Driven through the
// Tires page (an editor whose edits must survive) and the Fuses page (none).

#include "tires/TirePageSupport.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/schema/DatabaseSchema.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/fuses/FuseRecords.h"
#include "pages/tires/TireRecords.h"

namespace {

using namespace tires_test;

enum class Trigger { FilterChange, VehicleDeleted };

struct Case {
    bool shown;
    bool edits;
    Trigger trigger;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    return std::string(c.shown ? "Shown" : "Hidden") + (c.edits ? "WithEdits" : "NoEdits")
        + (c.trigger == Trigger::FilterChange ? "FilterChange" : "VehicleDeleted");
}

std::vector<Case> allCases(bool withEdits, bool withVehicleDelete = true)
{
    std::vector<Case> out;
    for (bool shown : {true, false})
        for (bool edits : {false, true})
            for (Trigger t : {Trigger::FilterChange, Trigger::VehicleDeleted})
                if ((withEdits || !edits) && (withVehicleDelete || t != Trigger::VehicleDeleted))
                    out.push_back({shown, edits, t});
    return out;
}

QStringList column(const platform::ListBox& list, int c)
{
    QStringList out;
    for (int r = 0; r < list.ListCount(); ++r)
        out << list.Cell(r, c);
    return out;
}

// The change made elsewhere, the page shown or hidden: the Jeep chosen in
// the shared filter, or the Jeep and its records (of `kind`) deleted from
// the Vehicles page.
void makeChange(const Case& c, PageContainer& page, testing_support::ScriptedDialogs& dialogs, const QString& kind)
{
    if (!c.shown)
        page.hide();
    if (c.trigger == Trigger::FilterChange) {
        platform::PopupMenu& popup = *page.VehiclePopup();
        for (int r = 0; r < popup.ListCount(); ++r)
            if (popup.RowText(r) == QStringLiteral("Jeep \"Big\" Straße"))
                popup.SetListIndex(r);
        return;
    }
    dialogs.expect(QStringLiteral("There is 1 ") + kind + QStringLiteral(" record that use this Vehicle Record."));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep \"Big\" Straße"),
                                         QStringLiteral("Vehicle"), [] {
                                             Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_vehicle WHERE id = 2"));
                                             return true;
                                         }));
    dialogs.verifyAllShown();
}

class TiresRefreshRule : public PageFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TiresRefreshRule, TheListFollowsOnlyWhenShownAndFreeOfEdits)
{
    const Case c = GetParam();
    addVehicles(*this);
    for (auto [vehicle, psi] : {std::pair{"Bounder", "100"}, std::pair{"Jeep \"Big\" Straße", "35"}}) {
        TireRecords::TireFields f;
        f.position = QStringLiteral("Spare");
        f.psi = QString::fromUtf8(psi);
        f.dot = QStringLiteral("2319");
        ASSERT_TRUE(TireRecords::TireAdd(QString::fromUtf8(vehicle), f));
    }
    // A filter change goes from the Bounder to the Jeep; a delete takes the
    // Jeep's tire from a list of all.
    if (c.trigger == Trigger::VehicleDeleted) {
        pageHost().selectedId = -1;
        pageHost().selectedName = QStringLiteral("All");
        GlobalModule::TireVehicle = QStringLiteral("All");
    }
    auto page = openPage<TireContainerControl>(Pages::Tires);
    auto psis = [&] { return column(*page->LBTire, 2); };
    const QStringList before = c.trigger == Trigger::FilterChange ? QStringList{"100"} : QStringList{"100", "35"};
    ASSERT_EQ(psis(), before);
    if (c.edits)
        retype(page->TFTirePSI, QStringLiteral("101"));
    makeChange(c, *page, dialogs, QStringLiteral("Tires"));

    const QStringList after = c.trigger == Trigger::FilterChange ? QStringList{"35"} : QStringList{c.edits ? "101" : "100"};
    if (c.shown && !c.edits) {
        EXPECT_EQ(psis(), after);
        return;
    }
    EXPECT_EQ(psis(), before) << "nothing follows yet";
    if (c.edits) {
        // The edited tire stays on show with its edits until they are saved.
        EXPECT_EQ(page->TFTirePSI->text(), QStringLiteral("101"));
        page->BtntireSave->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT psi FROM tires WHERE vehicle = 'Bounder'")).toString(),
                  QStringLiteral("101"));
        if (c.shown) {
            EXPECT_EQ(psis(), after) << "the save ended the edits";
            return;
        }
        EXPECT_NE(psis(), after) << "out of sight the list still waits";
    }
    page->show();
    EXPECT_EQ(psis(), after);
}

INSTANTIATE_TEST_SUITE_P(PageFrame, TiresRefreshRule, ::testing::ValuesIn(allCases(true)), caseName);

class TiresRowQuestion : public PageFixture {};

// Edits ended by the question asked when another row is chosen end the wait
// too, once the chosen row is on show.
TEST_F(TiresRowQuestion, EditsEndedByTheRowQuestionLetTheListFollow)
{
    addVehicles(*this);
    for (auto [vehicle, position, psi] : {std::tuple{"Bounder", "Spare", "100"}, std::tuple{"Bounder", "Front", "90"},
                                          std::tuple{"Jeep \"Big\" Straße", "Spare", "35"}}) {
        TireRecords::TireFields f;
        f.position = QString::fromUtf8(position);
        f.psi = QString::fromUtf8(psi);
        f.dot = QStringLiteral("2319");
        ASSERT_TRUE(TireRecords::TireAdd(QString::fromUtf8(vehicle), f));
    }
    auto page = openPage<TireContainerControl>(Pages::Tires);
    platform::ListBox& list = *page->LBTire;
    ASSERT_EQ(list.ListCount(), 2);
    retype(page->TFTirePSI, QStringLiteral("101"));
    makeChange({true, true, Trigger::FilterChange}, *page, dialogs, QStringLiteral("Tires"));
    ASSERT_EQ(list.ListCount(), 2) << "the edited tire holds the list";

    dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Alternate);
    list.SetListIndex(list.ListIndex() == 0 ? 1 : 0);
    // The row change asks its question from the event loop; the waiting
    // refresh follows in the turn after.
    testing_support::settle();
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(list, 2), QStringList{"35"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tires WHERE psi = '101'")).toInt64(), 0);
}


class FusesRefreshRule : public PageFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(FusesRefreshRule, AListWithoutEditorFollowsWhenShown)
{
    const Case c = GetParam();
    DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
    exec(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep \"Big\" Straße')"));
    GlobalModule::BuildAllPickLists();
    for (auto [vehicle, size] : {std::pair{1, "Mini"}, std::pair{2, "Maxi"}})
        ASSERT_TRUE(FuseRecords::FuseInsert(vehicle, {QStringLiteral("Blade"), QString::fromLatin1(size), 5, 4, 2}));
    if (c.trigger == Trigger::FilterChange) {
        pageHost().selectedId = 1;
        pageHost().selectedName = QStringLiteral("Bounder");
    }
    auto page = openPage<FuseContainerControl>(Pages::Fuses);
    auto sizes = [&] { return column(*page->FusesListBox, 2); };
    const QStringList before = c.trigger == Trigger::FilterChange ? QStringList{"Mini"} : QStringList{"Mini", "Maxi"};
    ASSERT_EQ(sizes(), before);
    makeChange(c, *page, dialogs, QStringLiteral("Fuses"));

    const QStringList after = c.trigger == Trigger::FilterChange ? QStringList{"Maxi"} : QStringList{"Mini"};
    EXPECT_EQ(sizes(), c.shown ? after : before);
    page->show();
    EXPECT_EQ(sizes(), after);
}

// A vehicle delete leaves its fuses stored: only the filter moves the list.
INSTANTIATE_TEST_SUITE_P(PageFrame, FusesRefreshRule, ::testing::ValuesIn(allCases(false, false)), caseName);

} // namespace
