/*
 * Fills the program's shared pick lists from names and ids read from the database and from fixed
 * word lists, some with a second list of stored additions beside them. A builder replaces its
 * global lists whole, so it can be run again after the data changed. BuildAllPickLists runs the
 * builders but only forgets the service ids; EnsureServiceList reads them when they are needed.
 * The one routine here that changes stored data is RepairOldPictureColumns, which records its
 * success in the file.
 */
#include "data/PickLists.h"

#include "data/AppControl.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PictureRepair.h"
#include "data/PictureText.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/TextFold.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace GlobalModule {

// Pick lists sort the way a person reads them: letter case does not split
// "RV Storage" from "Recreation Room".
void SortList(QStringList& list)
{
    // Ordered by their characters first, so that the case-blind order, which
    // keeps equal texts as it finds them, stands capitals first on a tie.
    std::stable_sort(list.begin(), list.end());
    // CaseBlindOrder answers with positions rather than strings. For "bus" and "Pool" the
    // character sort puts "Pool" first, since capitals have lower codes; the order is then {1, 0}
    // and the result reads "bus", "Pool".
    const std::vector<int> order = platform::CaseBlindOrder(
        int(list.size()), [&list](int i) -> const QString& { return list[i]; }, false);
    QStringList sorted;
    sorted.reserve(list.size());
    for (int i : order)
        sorted.append(std::move(list[i]));
    list = std::move(sorted);
}

namespace {

// Where a file records that its old picture columns were repaired.
const QString kOldPicturesRepairedKey = QStringLiteral("old picture columns repaired");

// The rows of a select on the shared connection with `bound` as its one
// value, if given. A failure is logged with the database's message, as the
// record look-ups do, and gives no rows.
platform::RecordSet selectRows(const QString& sql, const QByteArray& bound = QByteArray())
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(sql)) {
        if (!bound.isNull())
            st->bindBlob(0, bound);
        rs = st->select();
    }
    // Asked after the select, so it covers a statement that could not be prepared as well as one
    // that failed while running. A caller that must tell failure from an empty result has to ask
    // db.error() itself.
    if (db.error()) {
        platform::systemLog().info(db.errorMessage());
        return platform::RecordSet();
    }
    return rs;
}

// A list of the names in a table's name column, trimmed and sorted; only that
// one column is read.
void buildNameList(QStringList& names, qint64& count, const char* table)
{
    // Emptied before the read, so a failed select leaves an empty list and a count of 0. Duplicate
    // and blank names stay in and are counted, which keeps the count equal to the list's size.
    names.clear();
    count = 0;
    platform::RecordSet rs = selectRows(QStringLiteral("SELECT name FROM ") + QLatin1String(table));
    names.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext()) {
        names.append(rs.cell(0).toString().trimmed());
        ++count;
    }
    SortList(names);
}

// The rows whose old picture columns hold the text an old version wrote
// instead of a picture, found by the database: only such rows are read and
// repaired, and no picture is loaded to find them.
platform::RecordSet damagedPictureRows(const char* keyColumn, const char* table)
{
    QStringList found;
    // Each column is cast to a blob so that instr searches bytes rather than text. A NULL picture
    // makes its term NULL, which does not satisfy the OR. All ten terms name ?1, so the mark is
    // bound once.
    for (int i = 1; i <= 10; ++i)
        found << QStringLiteral("instr(CAST(pic%1 AS BLOB), ?1) > 0").arg(i);
    return selectRows(QStringLiteral("SELECT ") + QLatin1String(keyColumn) + QStringLiteral(" FROM ")
                          + QLatin1String(table) + QStringLiteral(" WHERE ") + found.join(QStringLiteral(" OR ")),
                      QByteArray(kDamagedPictureMark));
}

} // namespace

// The fifty states, in the order of their full names and not of their codes: AK (Alaska) follows
// AL (Alabama).
QStringList BuildUSList()
{
    return QStringList{
        QStringLiteral("AL"), QStringLiteral("AK"), QStringLiteral("AZ"), QStringLiteral("AR"), QStringLiteral("CA"),
        QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DE"), QStringLiteral("FL"), QStringLiteral("GA"),
        QStringLiteral("HI"), QStringLiteral("ID"), QStringLiteral("IL"), QStringLiteral("IN"), QStringLiteral("IA"),
        QStringLiteral("KS"), QStringLiteral("KY"), QStringLiteral("LA"), QStringLiteral("ME"), QStringLiteral("MD"),
        QStringLiteral("MA"), QStringLiteral("MI"), QStringLiteral("MN"), QStringLiteral("MS"), QStringLiteral("MO"),
        QStringLiteral("MT"), QStringLiteral("NE"), QStringLiteral("NV"), QStringLiteral("NH"), QStringLiteral("NJ"),
        QStringLiteral("NM"), QStringLiteral("NY"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("OH"),
        QStringLiteral("OK"), QStringLiteral("OR"), QStringLiteral("PA"), QStringLiteral("RI"), QStringLiteral("SC"),
        QStringLiteral("SD"), QStringLiteral("TN"), QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VT"),
        QStringLiteral("VA"), QStringLiteral("WA"), QStringLiteral("WV"), QStringLiteral("WI"), QStringLiteral("WY"),
    };
}

QStringList BuildCAList()
{
    return QStringList{
        QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("MB"), QStringLiteral("NB"), QStringLiteral("NL"),
        QStringLiteral("NT"), QStringLiteral("NS"), QStringLiteral("NU"), QStringLiteral("ON"), QStringLiteral("PE"),
        QStringLiteral("QC"), QStringLiteral("SK"), QStringLiteral("YT"),
    };
}

// Joins the first `count` entries with asterisks. The count is clamped to the list: for "a", "b",
// "c" a count of 2 gives "a*b", 9 gives "a*b*c" and -1 gives an empty text. An entry "x*y" would
// come back from BuildArray as two.
QString BuildString_Array(const QStringList& list, qint64 count)
{
    const qint64 n = qBound<qint64>(0, count, list.size());
    return list.mid(0, static_cast<qsizetype>(n)).join(QLatin1Char('*'));
}

qint64 BuildArray(const QString& text, QStringList& list)
{
    list.clear();
    const QStringList fields = text.split(QLatin1Char('*'));
    for (const QString& f : fields) {
        // The first empty field ends the list: "a*b**c" gives "a" and "b" and returns 2. An empty
        // text splits into one empty field, so it gives 0.
        if (f.isEmpty())
            break;
        list.append(f);
    }
    return list.size();
}

void BuildCGTypes()
{
    arCGType = QStringList{QStringLiteral("Private"), QStringLiteral("State"), QStringLiteral("National Park"),
                           QStringLiteral("COE"), QStringLiteral("BLM"), QStringLiteral("National Forest"),
                           QStringLiteral("County"), QStringLiteral("Municipal"), QStringLiteral("Military")};
}

void BuildListVehicle()
{
    if (!MainDBOpen)
        return;
    buildNameList(VehicleList, NumOfVehicleRecords, "t_vehicle");
}

void BuildListVendor()
{
    if (!MainDBOpen)
        return;
    buildNameList(VendorList, NumOfVendorRecords, "t_vendor");
}

void BuildListPart()
{
    if (!MainDBOpen)
        return;
    // Stored names are never rewritten here: records of other tables refer
    // to a component by its name as stored.
    buildNameList(PartList, NumOfPartRecords, "t_parts");
}

namespace {
// Tells a list that was never read from one read and found empty; the size of ServiceList cannot.
bool g_serviceListBuilt = false;
} // namespace

bool ServiceListBuilt()
{
    return g_serviceListBuilt;
}

// While the database is closed BuildListService returns before it sets the flag, so the next call
// here tries again.
void EnsureServiceList()
{
    if (!g_serviceListBuilt)
        BuildListService();
}

// The flag must fall together with the lists, or EnsureServiceList would take the emptied list for
// a built one and not read the ids anew.
void ForgetServiceList()
{
    g_serviceListBuilt = false;
    ServiceList.clear();
    gEnhDict = IdDictionary();
}

void BuildListService()
{
    if (!MainDBOpen)
        return;
    // Set before the read, so a select that fails also counts as built: EnsureServiceList does not
    // repeat it until ForgetServiceList is called.
    g_serviceListBuilt = true;
    gEnhDict = IdDictionary();
    ServiceList.clear();
    NumOfServiceRecords = 0;
    // Without an order SQLite reads the ids from the smallest index, a
    // fraction of the table's size; they are put in order here.
    platform::RecordSet rs = selectRows(QStringLiteral("SELECT id FROM t_service"));
    ServiceList.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        ServiceList.append(rs.cell(0).toInt64());
    std::sort(ServiceList.begin(), ServiceList.end());
    gEnhDict.reserve(ServiceList.size());
    // Each id maps to itself, which makes the hash a set: whether an id is known is answered
    // without walking ServiceList.
    for (qint64 id : std::as_const(ServiceList))
        gEnhDict.insert(id, id);
    NumOfServiceRecords = ServiceList.size();
}

void RepairOldPictureColumns()
{
    if (!MainDBOpen || !Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    // Nothing writes the damaged text any more: a file repaired once stays
    // so. A file that cannot be written is asked again next time.
    if (db.isReadOnly() || db.refusesWrites() || AppControl::isRecorded(db, kOldPicturesRepairedKey))
        return;
    platform::RecordSet parts = damagedPictureRows("name", "t_parts");
    // A failed read looks like a table without damaged rows, so the error is asked for separately;
    // otherwise the file would be recorded as repaired without having been searched.
    bool repaired = !db.error();
    for (; !parts.eof(); parts.moveNext()) {
        const QString name = parts.cell(0).toString();
        // Only names with blanks round them go to BLOBFixPart; other rows are passed over and do
        // not hold back the record. The call stands left of && so that it still runs after an
        // earlier repair failed.
        if (name.trimmed() != name)
            repaired = BLOBFixPart(name) && repaired;
    }
    platform::RecordSet services = damagedPictureRows("id", "t_service");
    repaired = repaired && !db.error();
    for (; !services.eof(); services.moveNext())
        repaired = BLOBFixService(services.cell(0).toInt64()) && repaired;
    // Recorded only after both reads and the repairs they led to succeeded; otherwise the next
    // call searches again. A record that cannot be written is just logged, with the same effect.
    if (repaired && !AppControl::record(db, kOldPicturesRepairedKey))
        platform::systemLog().info(QStringLiteral("GlobalModule.RepairOldPictureColumns ") + db.errorMessage());
}

// Matches letter for letter, so "Shed" and "shed" are two locations. The list is sorted again at
// each addition; AddLocTabs sorts once for many.
void AddLocTab(const QString& location)
{
    if (arLocationTable.contains(location))
        return;
    arLocationTable.append(location);
    SortList(arLocationTable);
    ++countLocTab;
}

void AddLocTabs(const QStringList& locations)
{
    QSet<QString> known(arLocationTable.cbegin(), arLocationTable.cend());
    const qint64 before = arLocationTable.size();
    for (const QString& location : locations)
        if (!known.contains(location)) {
            // Also catches repeats within `locations`: with "Attic" known, "Attic", "Shed", "Shed"
            // adds one entry and raises countLocTab by 1.
            known.insert(location);
            arLocationTable.append(location);
        }
    if (arLocationTable.size() == before)
        return;
    countLocTab += arLocationTable.size() - before;
    SortList(arLocationTable);
}

// Appends to `additions` without clearing it, so the results of several keys can be gathered in
// one list. Without an open database there is nothing to add, which counts as success; false means
// that the read failed and the user was told.
bool AddCGsubList(const QString& key, QStringList& additions)
{
    if (!MainDBOpen || !Data::MainDB)
        return true;
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(QStringLiteral("SELECT * FROM CGarListAdds WHERE arlist = ? "))) {
        st->bindText(0, key);
        rs = st->select();
    }
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("CGarListAdds table error: ") + db.errorMessage()
                                   + QStringLiteral("\nGlobalModule.AddCGsubList"));
        return false;
    }
    for (; !rs.eof(); rs.moveNext())
        additions.append(rs.field(QStringLiteral("item")).toString());
    return true;
}

namespace {

// One campground list and how to build it. The builders fill it by position, so the order of the
// fields must not change without them.
struct CGList {
    QStringList* builtIn;
    QStringList items;
    bool sortBuiltIn;
    QStringList* additions;   // nullptr: the list takes no additions
    // The value of the arlist column that marks this list's additions in CGarListAdds; not read
    // when `additions` is nullptr.
    const char* key;
    bool sortAdditions;
};

// False when the additions could not be read.
bool buildCG(const CGList& l)
{
    *l.builtIn = l.items;
    if (l.sortBuiltIn)
        SortList(*l.builtIn);
    if (!l.additions)
        return true;
    // AddCGsubList appends, so without this a second build would double the additions.
    l.additions->clear();
    const bool read = AddCGsubList(QString::fromLatin1(l.key), *l.additions);
    if (l.sortAdditions)
        SortList(*l.additions);
    return read;
}

QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* w : list)
        out.append(QString::fromUtf8(w));
    return out;
}

} // namespace

// The built-in items and the additions go to two separate lists. The quoted key must equal the
// arlist value under which the additions are stored, since it is the only link to them.
void BuildListCGSite()
{
    buildCG({&arCGSiteList,
             words({"Escort To Site", "Phone", "Pets", "Wi-Fi", "Cable TV", "Water", "Sewer", "20A", "30A", "50A",
                    "Cable Internet", "With Shade Trees", "Without Trees", "Family Friendly", "Pull-Thru",
                    "BBQ Grill", "Patio", "Fire Pit", "Firewood", "High Speed Internet"}),
             true, &arCGSite2List, "arCGSite", true});
}

void BuildListCGFac()
{
    buildCG({&arCGFacList,
             words({"Phone", "Pet Run", "Wi-Fi", "Family Friendly", "Bathhouse", "Picnic Table", "Pavilion",
                    "Recreation Open to Public", "Recreation Room", "Card Room", "RV Storage",
                    "Security Access Gate", "Snackbar", "Restauraant", "Tenting Available", "Fire Pits", "Firewood",
                    "High Speed Internet", "Entertainment", "Activites-Director", "Bingo or simular actives"}),
             true, &arCGFac2List, "arCGFac", true});
}

void BuildListCGSvc()
{
    buildCG({&arCGSvcList,
             words({"Park Model Rentals", "Cabin/Cottae Rental", "Fishing Bait", "Fishing Supplies",
                    "Full Service Store", "Grocery", "Laundry", "Outdoor Movie Theater", "Newspaper Box", "Recycling",
                    "Store Ice", "Honeywagon", "Dump Station", "Non Guest Dumping", "Fishing(Campground)", "Bus Stop",
                    "LP Gas Filling", "LP Gas Exchange", "Easy Public Transportation", "Guided Tours Available",
                    "Tour Maps", "ATM", "Babysitter Available", "Petsitter Abailable", "Security Patrolled",
                    "Church Services", "Facilities for Rallies"}),
             true, &arCGSvc2List, "arCGSvc", true});
}

// Takes no additions, so the key stays unused. Those stored under "arCGFee" are read by
// BuildListCGAddFee instead.
void BuildListCGFee()
{
    buildCG({&arCGFeeList, words({"Full-hook-up", "Electric only", "No hook ups", "Tent"}), true, nullptr, "", false});
}

void BuildListCGPaymenth()
{
    buildCG({&arCGPayMethList,
             words({"Cash", "Visa Card", "Personal Checks", "Master Card", "Money Order", "Discover Card",
                    "Traveler's Check", "Debit Card", "American Express"}),
             true, &arCGPayMeth2List, "arCGPayMeth", true});
}

void BuildListCGTypeSite()
{
    // The total row stays last, so neither list is sorted.
    buildCG({&arCGTypeSiteList,
             words({"Primitive", "Electric Only", "Water/Electric", "Full Hookups", "Pull Throughs", "Extended Stay",
                    "Pond View", "River View", "Lake View", "Ocean View", "CG TOTAL SITES"}),
             false, &arCGTypeSite2List, "arCGTypeSite", false});
}

void BuildListCGElect()
{
    buildCG({&arCGElectList, words({"None", "20 Amp", "30 Amp", "50 Amp", "100 Amp"}), true, &arCGElect2List,
             "arCGElect", false});
    // The remaining lists are plain assignments: they take no additions and keep the order written
    // here. Code that needs them must run this builder, although its name speaks of one list.
    arCGElectPL = words({"Low", "OK", "High"});
    arCGFirePit = words({"On Site", "Community"});
    arCGCoverage = words({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"});
    arCGSiteFrontage = words({"Water", "non-Water"});
    arCGPowerLevel = words({"good", "High", "Low"});
    arCGSiteTrrain = words({"Pavement Level", "Pavement unLevel", "Grass/Dirt unLevel", "Grass/Dirt Level"});
    arCGTreeCoverage = words({"None", "Some", "Covered"});
    arCGWaterPressure = words({"Below 30lb", "Below 40lb", "Below 50lb", "Above 60lb", "Very High", "Very Low"});
    arCGWether = words({"Sunny Warm", "Sunny Cold", "Sunny Hot", "Cloudy Cold", "Cloudy Warm", "Rain Cold", "Rain"});
}

void BuildListCGDiscount()
{
    buildCG({&arCGDiscountList,
             words({"AAA", "AARP", "Escapees", "KOA", "Coast to Coast", "Club Discounts", "Memberships", "Good Sam",
                    "PastPort American"}),
             true, &arCGDiscount2List, "arCGDiscount", true});
}

void BuildListCGRent()
{
    buildCG({&arCGRentList,
             words({"Kayaks", "Canoes", "Life Jacket", "Water Skis", "Pontoons", "Rowboats", "Pedalboats",
                    "Motorboats", "JetSkis", "Boat Charters", "Bikes"}),
             true, &arCGRent2List, "arCGRent", true});
}

void BuildListCGActives()
{
    buildCG({&arCGActivesList,
             words({"Activity Room", "Basketball", "Bike Trails", "Bike Rental", "Boat Launch", "Boat Rental",
                    "Coin Games", "Docks", "Fitness Room", "Golf Near By", "Game Room", "Hay Rides", "Horseshoes",
                    "Hiking Trails", "Innertubes", "Lake Access", "Lake Fishing", "Lake Swimming", "Local Tours",
                    "Lake Toys", "Miniature Golf", "Playground", "Pool", "Sauna", "Motor Boats Allowed",
                    "Planned Group Activities", "River Access", "River Fishing", "River Swimming", "Swimming Pool",
                    "Shuffleboard", "Tennis", "Volleyball", "Whiripool", "Fishing License Required"}),
             true, &arCGActives2List, "arCGActives", true});
}

void BuildListCGAddFee()
{
    const bool read = buildCG({&arCGAddFeeList,
             words({"Cable", "Air/Fan", "Heater", "Shower", "Pavilion", "Permit", "Visitors", "Extra Per Person",
                    "Extra Per Adults", "Extra Per Child", "Boat Launch Fee", "Dump Station Fee Camper",
                    "Dump Station fee Non Camper", "Reservation Fee", "Cancellation Fee"}),
             true, &arCGAddFee2List, "arCGAddFee", true});
    // The fees the user adds are kept under "arCGFee"; both keys are read,
    // the second only when the table answered the first.
    if (!read || !AddCGsubList(QStringLiteral("arCGFee"), arCGAddFee2List))
        return;
    // Both reads may hold the same fee, and the second batch stands unsorted behind the first.
    // "Permit" followed by "Early Fee", "Permit" becomes "Permit", "Early Fee" and is then sorted.
    // Fees that differ in letter case both stay.
    arCGAddFee2List.removeDuplicates();
    SortList(arCGAddFee2List);
}

void BuildListCGRules()
{
    buildCG({&arCGRulesList,
             words({"Air/Fan", "Alcohol Not Allowed", "Handicap Access", "Tenting Allowed with RV",
                    "Clubs & Groups Welcome", "Accommodates Big Rigs", "Allow Full Hookup Units Only",
                    "Pets Welcome"}),
             true, &arCGRules2List, "arCGRules", true});
}

const QStringList& FuseTypeItems()
{
    static const QStringList list{QStringLiteral("Blade"), QStringLiteral("Glass")};
    return list;
}

const QStringList& FuseSizeItems()
{
    static const QStringList list{QStringLiteral("Regular"), QStringLiteral("Maxi"),   QStringLiteral("Mini"),
                                  QStringLiteral("Low-Profile Mini"), QStringLiteral("Micro2"),
                                  QStringLiteral("Micro3")};
    return list;
}

// The ratings are texts, in rising order as written; sorting them by their characters would put
// "10" before "2".
const QStringList& FuseAmpItems()
{
    static const QStringList list{
        QStringLiteral("0.5"), QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
        QStringLiteral("5"),   QStringLiteral("7.5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
        QStringLiteral("25"),  QStringLiteral("30"), QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("50"),
        QStringLiteral("60"),  QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("100"),
        QStringLiteral("120")};
    return list;
}

void BuildarFuseType()
{
    arFusesType = FuseTypeItems();
    arFusesSize = FuseSizeItems();
    arFusesAmp = FuseAmpItems();
}

// With the database closed, the vehicle, vendor and component lists keep their old contents, while
// the campground lists are still built, with empty additions.
void BuildAllPickLists()
{
    BuildListVehicle();
    BuildListVendor();
    BuildListPart();
    ForgetServiceList();
    BuildarFuseType();
    BuildCampgroundLists();
}

// The order of the calls does not matter, because no two of these builders write the same list.
// Each reports its own failed read, so an unreadable CGarListAdds shows a message for each list
// that takes additions.
void BuildCampgroundLists()
{
    BuildListCGSite();
    BuildListCGFac();
    BuildListCGSvc();
    BuildListCGFee();
    BuildListCGPaymenth();
    BuildListCGTypeSite();
    BuildListCGElect();
    BuildListCGDiscount();
    BuildListCGRent();
    BuildListCGActives();
    BuildListCGAddFee();
    BuildListCGRules();
    BuildCGTypes();
}

} // namespace GlobalModule
