/*
 * Checks how pick lists are built from joined text, stored records and built-in items, and how
 * damaged old pictures are cleared. The database tests start from a newly opened file and fresh
 * global state, store rows, call a builder and then look at the global list and counter it fills.
 * Clearing pictures is a separate step: building the service list writes nothing, and the repair
 * runs once per file. The remaining tests need no database and cover splitting, sorting and the
 * fuse choices.
 */
#include "data/PickLists.h"
#include "data/records/t_parts.h"
#include "data/records/t_service.h"
#include "data/records/t_vehicle.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include <algorithm>

using namespace GlobalModule;

namespace {

TEST(ListTextTest, JoinAndSplitStopAtTheFirstEmptyField)
{
    // Starts with an entry, so the empty text proves that splitting clears what the list held
    // before.
    QStringList list{QStringLiteral("stale")};
    struct Case {
        const char* text;
        QStringList entries;
    };
    // Splitting ends at the first empty field: "Cash**Check" yields Cash alone, and "*Cash" yields
    // nothing because its first field is already empty.
    const Case cases[] = {
        {"", {}},
        {"Cash*Check", {"Cash", "Check"}},
        {"Cash**Check", {"Cash"}},
        {"*Cash", {}},
        {"Cash*", {"Cash"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildArray(QString::fromLatin1(c.text), list), c.entries.size()) << c.text;
        EXPECT_EQ(list, c.entries) << c.text;
    }
    // Joining does not stop at an empty entry but writes it as nothing between two stars.
    // "Open**Hold" would therefore split back to Open alone.
    const QStringList three{QStringLiteral("Open"), QString(), QStringLiteral("Hold")};
    // The number says how many entries to join. Stars stand only between entries, so two give
    // "Open*": Open, a star and the empty second entry.
    EXPECT_EQ(BuildString_Array(three, 3), QStringLiteral("Open**Hold"));
    EXPECT_EQ(BuildString_Array(three, 2), QStringLiteral("Open*"));
    EXPECT_EQ(BuildString_Array(three, 0), QString());
    EXPECT_EQ(BuildString_Array(three, 99), QStringLiteral("Open**Hold"));   // never past the end
    EXPECT_EQ(BuildUSList().size(), 50);
    EXPECT_EQ(BuildCAList().size(), 13);
    EXPECT_EQ(BuildCAList().last(), QStringLiteral("YT"));
}

class PickListsTest : public OpenDataFixture {};

TEST_F(PickListsTest, RecordListsAreTrimmedSortedAndCounted)
{
    // "Big Rig " and "Big Rig" become equal once trimmed, and both stay in the list and the count.
    // "apple" comes first because the order ignores letter case.
    for (const char* name : {"Toad", "Big Rig ", "Big Rig", "apple"}) {
        Data::t_vehicle v;
        v.sname = QString::fromLatin1(name);
        v.Save();
    }
    BuildListVehicle();
    EXPECT_EQ(VehicleList, (QStringList{"apple", "Big Rig", "Big Rig", "Toad"}));
    EXPECT_EQ(NumOfVehicleRecords, 4);

    // While the database is marked as not open, the builder must leave the list as it was rather
    // than empty it.
    MainDBOpen = false;
    VehicleList = QStringList{QStringLiteral("kept")};
    BuildListVehicle();
    EXPECT_EQ(VehicleList, QStringList{QStringLiteral("kept")});
}

TEST_F(PickListsTest, ComponentNamesAreNeverRewritten)
{
    Data::t_parts p;
    // The spaces matter twice: the list must show the name without them while the row keeps them,
    // and the repair clears a component's pictures only when its name needs trimming.
    p.sname = QStringLiteral(" Water Pump ");
    p.spic3 = QByteArray("GetSaveFolderItem(filter x");
    p.Save();
    const QString stamped = scalar(QStringLiteral("SELECT mod_time FROM t_parts")).toString();
    // Moved a day ahead, so that a modification time stamped during the build or the repair would
    // differ from the one just read.
    clock.time = clock.time.addDays(1);
    BuildListPart();
    RepairOldPictureColumns();
    EXPECT_EQ(PartList, QStringList{QStringLiteral("Water Pump")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM t_parts")).toString(), QStringLiteral(" Water Pump "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT mod_time FROM t_parts")).toString(), stamped);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pic3 FROM t_parts")).toBytes().isEmpty());   // damage cleared
}

TEST_F(PickListsTest, ServiceRepairWritesOnlyDamagedRows)
{
    Data::t_service clean, damaged;
    clean.svehicle = QStringLiteral("Toad");
    clean.spic1 = QByteArray("\x89PNG good", 9);
    clean.Save();
    damaged.spic10 = QByteArray("..GetSaveFolderItem(filter..");
    damaged.Save();
    // The trigger below notes the id of each service row that is updated, which shows even a write
    // that leaves the contents the same. It is created after both saves, so they are not counted.
    exec(QStringLiteral("CREATE TABLE writes (id integer)"));
    exec(QStringLiteral("CREATE TRIGGER count_writes AFTER UPDATE ON t_service BEGIN "
                        "INSERT INTO writes VALUES (new.id); END"));
    BuildListService();
    EXPECT_EQ(ServiceList, (IdList{clean.iid, damaged.iid}));
    EXPECT_EQ(gEnhDict.value(damaged.iid), damaged.iid);
    EXPECT_EQ(NumOfServiceRecords, 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM writes")).toInt64(), 0);   // the lists write nothing
    RepairOldPictureColumns();
    // With a single row noted, group_concat gives just that id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id) FROM writes")).toInt64(), damaged.iid);
    // The first service saved has id 1 and no damage, so its bytes must come back unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pic1 FROM t_service WHERE id = 1")).toBytes(), clean.spic1);
}

TEST_F(PickListsTest, OldPicturesAreRepairedOncePerFile)
{
    Data::t_service damaged;
    damaged.spic2 = QByteArray("GetSaveFolderItem(filter a");
    damaged.Save();
    RepairOldPictureColumns();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT pic2 FROM t_service")).toBytes().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_app_control WHERE keyfield = 'old picture columns repaired'"))
                  .toInt64(),
              1);
    // Recorded: later starts read no picture column at all.
    exec(QStringLiteral("UPDATE t_service SET pic2 = 'GetSaveFolderItem(filter b'"));
    // The record in t_app_control decides whether the repair runs, not the state of the pictures,
    // so damage put in afterwards stays.
    RepairOldPictureColumns();
    EXPECT_EQ(scalar(QStringLiteral("SELECT pic2 FROM t_service")).toString(), QStringLiteral("GetSaveFolderItem(filter b"));
}

TEST_F(PickListsTest, LocationsGrowByDistinctTexts)
{
    // Five calls leave three entries: the repeated Quartzsite and the second empty text add
    // nothing, but one empty text is an entry of its own and sorts first.
    AddLocTab(QStringLiteral("Quartzsite"));
    AddLocTab(QStringLiteral("Elko"));
    AddLocTab(QStringLiteral("Quartzsite"));
    AddLocTab(QString());
    AddLocTab(QString());
    EXPECT_EQ(arLocationTable, (QStringList{QString(), QStringLiteral("Elko"), QStringLiteral("Quartzsite")}));
    EXPECT_EQ(countLocTab, 3);
}

TEST_F(PickListsTest, ManyLocationsAtOnceGiveWhatOneAtATimeGives)
{
    // Mixes a repeat, an empty text, an accented name and two spellings that differ only in letter
    // case, where adding in bulk could most easily part from adding singly.
    const QStringList names{QStringLiteral("moab"), QStringLiteral("Elko"), QStringLiteral("Moab"), QString(),
                            QStringLiteral("Elko"), QStringLiteral("Española"), QStringLiteral("bend")};
    arLocationTable = {QStringLiteral("Yuma")};
    for (const QString& n : names)
        AddLocTab(n);
    const QStringList oneByOne = arLocationTable;
    const qint64 counted = countLocTab;
    // Back to the same starting list, so the bulk call has to merge the names around an existing
    // entry just as the single calls did.
    arLocationTable = {QStringLiteral("Yuma")};
    countLocTab = 0;
    AddLocTabs(names);
    EXPECT_EQ(arLocationTable, oneByOne);
    EXPECT_EQ(countLocTab, counted);
    // Each name is already there by now, so a second bulk call must not raise the count.
    AddLocTabs(names);
    EXPECT_EQ(countLocTab, counted);
}

TEST_F(PickListsTest, CampgroundListsHoldBuiltInItemsAndTheUsersAdditions)
{
    // The arlist column says which list an addition belongs to, and arlist_item holds that key and
    // the item run together.
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, arlist, item) VALUES "
                        "('arCGSiteHot Tub', 'arCGSite', 'Hot Tub'), ('arCGSiteAardvark', 'arCGSite', 'Aardvark'), "
                        "('arCGTypeSiteZ', 'arCGTypeSite', 'Z'), ('arCGTypeSiteA', 'arCGTypeSite', 'A')"));
    BuildAllPickLists();
    // Additions go to the separate lists with a 2 in their names, so these sizes count built-in
    // items alone and the rows stored above must not change them.
    const std::pair<const QStringList*, int> sizes[] = {
        {&arCGSiteList, 20}, {&arCGFacList, 21}, {&arCGSvcList, 27}, {&arCGFeeList, 4},
        {&arCGPayMethList, 9}, {&arCGTypeSiteList, 11}, {&arCGElectList, 5}, {&arCGDiscountList, 9},
        {&arCGRentList, 11}, {&arCGActivesList, 35}, {&arCGAddFeeList, 15}, {&arCGRulesList, 8}};
    for (const auto& [list, n] : sizes)
        EXPECT_EQ(list->size(), n);
    // Stored as Hot Tub and then Aardvark, so the additions to this list are sorted, unlike those
    // of the site types below.
    EXPECT_EQ(arCGSite2List, (QStringList{"Aardvark", "Hot Tub"}));
    EXPECT_TRUE(arCGFac2List.isEmpty());
    EXPECT_EQ(arCGTypeSiteList.last(), QStringLiteral("CG TOTAL SITES"));
    EXPECT_EQ(arCGTypeSite2List, (QStringList{"Z", "A"}));   // stored order
    // Sorted as text and not by number, which puts "100 Amp" before "20 Amp".
    EXPECT_EQ(arCGElectList, (QStringList{"100 Amp", "20 Amp", "30 Amp", "50 Amp", "None"}));
    EXPECT_EQ(arCGCoverage.first(), QStringLiteral("10"));
    EXPECT_EQ(arCGCoverage.last(), QStringLiteral("0"));
    EXPECT_EQ(arCGType.size(), 9);
    EXPECT_EQ(arCGType.first(), QStringLiteral("Private"));

    // Without the table the read of the additions fails: the user is told, the additions end up
    // empty and the built-in items are still all there.
    exec(QStringLiteral("DROP TABLE CGarListAdds"));
    dialogs.expect(QStringLiteral("CGarListAdds table error: "));
    BuildListCGRent();
    EXPECT_EQ(arCGRentList.size(), 11);
    EXPECT_TRUE(arCGRent2List.isEmpty());
    // The fees read their additions under two keys, yet say it once.
    dialogs.expect(QStringLiteral("CGarListAdds table error: "));
    // Dialogs shown earlier stay in the record, so only the difference tells how many this build
    // added.
    const size_t before = dialogs.shown().size();
    BuildListCGAddFee();
    EXPECT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_EQ(arCGAddFeeList.size(), 15);
    EXPECT_TRUE(arCGAddFee2List.isEmpty());
}

// A read of the user's additions that the database refuses: the message in
// the routine's words, that list's additions empty, its built-in items all
// there, and the stored additions untouched, so the next build finds them.
TEST_F(PickListsTest, ARefusedReadOfTheAdditionsIsSaidAndLosesNothing)
{
    // One row per builder: the function, the built-in list with its expected size, the list for
    // the user's additions, and the key under which those are stored.
    struct Case {
        void (*build)();
        QStringList* builtIn;
        int builtInCount;
        QStringList* additions;
        const char* key;
    };
    const Case cases[] = {
        {BuildListCGSite, &arCGSiteList, 20, &arCGSite2List, "arCGSite"},
        {BuildListCGFac, &arCGFacList, 21, &arCGFac2List, "arCGFac"},
        {BuildListCGSvc, &arCGSvcList, 27, &arCGSvc2List, "arCGSvc"},
        {BuildListCGPaymenth, &arCGPayMethList, 9, &arCGPayMeth2List, "arCGPayMeth"},
        {BuildListCGTypeSite, &arCGTypeSiteList, 11, &arCGTypeSite2List, "arCGTypeSite"},
        {BuildListCGElect, &arCGElectList, 5, &arCGElect2List, "arCGElect"},
        {BuildListCGDiscount, &arCGDiscountList, 9, &arCGDiscount2List, "arCGDiscount"},
        {BuildListCGRent, &arCGRentList, 11, &arCGRent2List, "arCGRent"},
        {BuildListCGActives, &arCGActivesList, 35, &arCGActives2List, "arCGActives"},
        {BuildListCGAddFee, &arCGAddFeeList, 15, &arCGAddFee2List, "arCGAddFee"},
        {BuildListCGRules, &arCGRulesList, 8, &arCGRules2List, "arCGRules"},
    };
    // Each round stores one addition, puts a stale entry in the list, builds while the read is
    // refused and then builds again. The refused build must drop the stale entry, and the second
    // must find the stored one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, arlist, item) VALUES ('%1Own', '%1', 'Own')")
                 .arg(key));
        *c.additions = QStringList{QStringLiteral("stale")};
        {
            // Lives only inside this block, so the second build below reads the table normally.
            testing_support::StatementFault refuse(Data::MainDB->handle(), "SELECT * FROM CGarListAdds");
            dialogs.expect(QStringLiteral("CGarListAdds table error: interrupted\nGlobalModule.AddCGsubList"));
            c.build();
            EXPECT_EQ(refuse.fired(), 1);
        }
        EXPECT_EQ(c.builtIn->size(), c.builtInCount);
        EXPECT_TRUE(c.additions->isEmpty());
        c.build();
        EXPECT_EQ(*c.additions, QStringList{QStringLiteral("Own")});
    }
    // One message per builder, so the repeated builds said nothing.
    EXPECT_EQ(dialogs.shown().size(), std::size(cases));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGarListAdds")).toInt64(), qint64(std::size(cases)));
}

} // namespace

// A pick list reads as a case-blind comparison orders it; texts equal but for
// letter case stand capitals first, and equal texts keep their order.
TEST(SortListTest, OrdersAsTheCaseBlindComparisonWithCapitalsFirstOnATie)
{
    // Holds repeats, pairs differing only in case, accented and special letters and an empty text.
    // Digits compare as characters, so "air filter 10" goes before "Air Filter 2".
    QStringList names{QStringLiteral("pump"),    QStringLiteral("Pump"),     QStringLiteral("RV Storage"),
                      QStringLiteral("Recreation Room"), QStringLiteral("\u00c9tagere"), QStringLiteral("etagere"),
                      QStringLiteral("Stra\u00dfe"), QStringLiteral("STRASSE"), QStringLiteral(""),
                      QStringLiteral("air filter 10"), QStringLiteral("Air Filter 2"), QStringLiteral("pump"),
                      QStringLiteral("\u0130stanbul"), QStringLiteral("istanbul"), QStringLiteral("Zulu"),
                      QStringLiteral("zulu")};
    QStringList expected = names;
    // States the rule directly: compare without regard to case, and on a tie compare exactly.
    // Capitals have lower codes than small letters, so "Pump" goes before both entries of "pump".
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    SortList(names);
    EXPECT_EQ(names, expected);
}

TEST(FuseTypeListTest, TheBuiltInFuseChoicesAreSetUpInOfferOrder)
{
    GlobalModule::ResetState();
    // Empty after the reset, so the entries checked below can only come from the build.
    EXPECT_TRUE(GlobalModule::arFusesType.isEmpty());
    GlobalModule::BuildarFuseType();
    // The sizes are not in alphabetical order, as Regular stands before Maxi, so sorting these
    // lists would break the order in which they are offered.
    EXPECT_EQ(GlobalModule::arFusesType, (QStringList{"Blade", "Glass"}));
    EXPECT_EQ(GlobalModule::arFusesSize, (QStringList{"Regular", "Maxi", "Mini", "Low-Profile Mini", "Micro2", "Micro3"}));
    // Amperages are kept as text but run by value: "7.5" is the seventh entry and "120" the last,
    // where a text sort would put "120" before "7.5".
    EXPECT_EQ(GlobalModule::arFusesAmp.size(), 21);
    EXPECT_EQ(GlobalModule::arFusesAmp.first(), QStringLiteral("0.5"));
    EXPECT_EQ(GlobalModule::arFusesAmp.at(6), QStringLiteral("7.5"));
    EXPECT_EQ(GlobalModule::arFusesAmp.last(), QStringLiteral("120"));
    // Clears the global fuse lists again, so that later tests do not find them filled.
    GlobalModule::ResetState();
}
