// The pick lists read only the columns they list. This compares them, on a
// generated ten-year file with awkward rows added, with the lists built the
// way they were before: from whole records.

#include "TenYearFile.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PictureRepair.h"
#include "data/PictureText.h"
#include "data/records/t_parts.h"
#include "data/records/t_service.h"
#include "data/records/t_vehicle.h"
#include "data/records/t_vendor.h"
#include "platform/Database.h"

#include "TestFixture.h"

#include <QFile>

#include <algorithm>

using namespace GlobalModule;

namespace {

// --- The lists as they were built from records --------------------------------

template <class Record>
bool referenceDamaged(const Record& r)
{
    // The mark counts wherever it stands in the bytes, so a picture column holding "x" and then
    // the mark is damaged too.
    for (const QByteArray* pic : {&r.spic1, &r.spic2, &r.spic3, &r.spic4, &r.spic5, &r.spic6, &r.spic7, &r.spic8,
                                  &r.spic9, &r.spic10})
        if (pic->contains(kDamagedPictureMark))
            return true;
    return false;
}

// Each record adds one entry and one to the count, so blank and repeated names are kept and the
// count equals the length of the list.
template <class Records>
void referenceNames(QStringList& names, qint64& count, const Records& records)
{
    names.clear();
    count = 0;
    for (const auto& r : records) {
        names.append(r->sname.trimmed());
        ++count;
    }
    // Sorted after trimming, since the spaces of a name such as " Toad" would otherwise affect its
    // place.
    SortList(names);
}

// Gives the expected side of the comparison. It fills the same global lists and counts as the real
// builders and repairs the open file, so its result has to be captured before another file is
// opened.
void referenceBuildAllPickLists()
{
    referenceNames(VehicleList, NumOfVehicleRecords, Data::t_vehicle::List());
    referenceNames(VendorList, NumOfVendorRecords, Data::t_vendor::List());
    const auto parts = Data::t_parts::List();
    referenceNames(PartList, NumOfPartRecords, parts);
    // A component is repaired only when trimming changes its name: "Wheel " and " Hub" qualify,
    // while "Axle" keeps its damaged picture. The stored, untrimmed name is the one passed on.
    for (const auto& p : parts)
        if (p->sname.trimmed() != p->sname && referenceDamaged(*p))
            BLOBFixPart(p->sname);
    gEnhDict = IdDictionary();
    ServiceList.clear();
    NumOfServiceRecords = 0;
    // Services have no such condition on a name: each damaged one is repaired, and each one,
    // damaged or not, is listed and entered in the dictionary under its own id.
    for (const auto& s : Data::t_service::List()) {
        ServiceList.append(s->iid);
        gEnhDict.insert(s->iid, s->iid);
        if (referenceDamaged(*s))
            BLOBFixService(s->iid);
        ++NumOfServiceRecords;
    }
    std::sort(ServiceList.begin(), ServiceList.end());
    // The campground lists were always read by the values they list.
    BuildCampgroundLists();
}

// --- What start-up leaves behind ---------------------------------------------------

struct StartState {
    // These are copies, because opening the second file resets the globals they are taken from.
    QStringList vehicles, vendors, parts;
    IdList services;
    IdDictionary enh;
    qint64 counts[4] = {};
    QList<QStringList> campgroundLists;
    QString pictureColumns;   // every old picture column of components and services

    bool operator==(const StartState& o) const
    {
        return vehicles == o.vehicles && vendors == o.vendors && parts == o.parts && services == o.services
            && enh == o.enh && std::equal(counts, counts + 4, o.counts) && campgroundLists == o.campgroundLists
            && pictureColumns == o.pictureColumns;
    }
};

// Takes the global lists and counts, and reads the picture columns from whichever file is open, so
// it must run after both the lists and the repairs are done.
StartState capture()
{
    StartState s;
    s.vehicles = VehicleList;
    s.vendors = VendorList;
    s.parts = PartList;
    s.services = ServiceList;
    s.enh = gEnhDict;
    s.counts[0] = NumOfVehicleRecords;
    s.counts[1] = NumOfVendorRecords;
    s.counts[2] = NumOfPartRecords;
    s.counts[3] = NumOfServiceRecords;
    s.campgroundLists = {arCGSiteList,   arCGSite2List,     arCGFacList,      arCGFac2List,     arCGSvcList,
                         arCGSvc2List,   arCGFeeList,       arCGPayMethList,  arCGPayMeth2List, arCGTypeSiteList,
                         arCGTypeSite2List, arCGElectList,  arCGElect2List,   arCGDiscountList, arCGDiscount2List,
                         arCGRentList,   arCGRent2List,     arCGActivesList,  arCGActives2List, arCGAddFeeList,
                         arCGAddFee2List, arCGRulesList,    arCGRules2List,   arCGType};
    // Rows whose ten picture columns are all null are left out. The id leads each row, so a
    // picture that ended up in the wrong row changes the text, and hex lets text and bytes be
    // compared alike.
    for (const char* table : {"t_parts", "t_service"}) {
        platform::RecordSet rs = Data::MainDB->sqlSelect(
            QStringLiteral("SELECT id, pic1, pic2, pic3, pic4, pic5, pic6, pic7, pic8, pic9, pic10 FROM %1 "
                           "WHERE coalesce(pic1, pic2, pic3, pic4, pic5, pic6, pic7, pic8, pic9, pic10) IS NOT NULL "
                           "ORDER BY id").arg(QLatin1String(table)));
        for (; !rs.eof(); rs.moveNext())
            for (int c = 0; c < rs.columnCount(); ++c)
                s.pictureColumns += QString::fromLatin1(rs.cell(c).toBytes().toHex()) + QLatin1Char('|');
    }
    return s;
}

class PickListsTenYearTest : public testing_support::AppFixture {
protected:
    // The shared connection is closed and released before the base fixture takes down its own
    // part.
    void TearDown() override
    {
        Data::CloseDB();
        Data::MainDB.reset();
        ResetState();
        AppFixture::TearDown();
    }

    // Moves the shared connection to another file and resets the lists, so nothing built from the
    // previous file can reach the next capture. The open flag is set after the reset because the
    // list builders look at it.
    void open(const QString& path)
    {
        Data::CloseDB();
        Data::MainDB.reset();
        ResetState();
        ASSERT_TRUE(Data::OpenDB(path));
        MainDBOpen = true;
    }
};

TEST_F(PickListsTenYearTest, ListsCountsAndRepairsAreAsWhenBuiltFromRecords)
{
    tenyear::Options o;
    o.path = tempPath(QStringLiteral("ten years.wmrl"));
    o.scale = 0.02;
    ASSERT_EQ(tenyear::Generate(o), QString());
    {
        // The awkward rows go in through a separate connection, whose scope ends before the file
        // is copied.
        platform::Database db;
        db.setDatabaseFile(o.path);
        ASSERT_TRUE(db.connect());
        const QString damaged = QString::fromLatin1(kDamagedPictureMark) + QStringLiteral(" Pictures)");
        for (const QString& sql : {
                 // Names that sort and trim in ways a plain SQL ordering would not.
                 QStringLiteral("INSERT INTO t_vehicle (name) VALUES (' Toad'), ('toad'), ('\tTab'), "
                                "('Ärger Wagen'), ('zebra'), ('Zebra'), ('2019')"),
                 QStringLiteral("INSERT INTO t_vendor (name) VALUES ('alpha '), ('Alpha'), ('ÉCOLE'), ('école')"),
                 // Damaged pictures: repaired on a trimmed-name component only,
                 // on every service, as text and as bytes.
                 QStringLiteral("INSERT INTO t_parts (name, pic3) VALUES ('Wheel ', '%1'), ('Axle', '%1')").arg(damaged),
                 QStringLiteral("INSERT INTO t_parts (name, pic10) VALUES (' Hub', CAST('%1' AS BLOB))").arg(damaged),
                 QStringLiteral("INSERT INTO t_service (vehicle, pic7, pic8) VALUES ('Toad', CAST('%1' AS BLOB), 'kept')")
                     .arg(damaged),
                 QStringLiteral("INSERT INTO t_service (vehicle, pic1) VALUES ('Toad', 'x%1')").arg(damaged),
                 QStringLiteral("INSERT INTO t_service (id, vehicle) VALUES (900000, 'Toad')"),
             }) {
            db.sqlExecute(sql);
            ASSERT_FALSE(db.error()) << sql.toStdString() << db.errorMessage().toStdString();
        }
    }
    // Copied before either build, because the repairs write to the file and both sides have to
    // start from the same damaged rows.
    const QString before = tempPath(QStringLiteral("before.wmrl"));
    ASSERT_TRUE(QFile::copy(o.path, before));

    open(o.path);
    BuildAllPickLists();
    // The full build leaves the service list for its first use, so the list has to be asked for
    // before the capture or it would be missing there.
    EXPECT_FALSE(ServiceListBuilt());
    EnsureServiceList();   // as its first use does
    RepairOldPictureColumns();   // as the start does once the window is shown
    const StartState now = capture();
    open(before);
    referenceBuildAllPickLists();
    const StartState was = capture();

    EXPECT_EQ(now.vehicles, was.vehicles);
    EXPECT_EQ(now.vendors, was.vendors);
    EXPECT_EQ(now.parts, was.parts);
    EXPECT_EQ(now.services, was.services);
    EXPECT_EQ(now.pictureColumns, was.pictureColumns);
    // The comparisons above show which list differs; this one also covers the dictionary, the four
    // counts and the campground lists.
    EXPECT_TRUE(now == was);
    // The generated services plus the three inserted above: two damaged ones and the one with id
    // 900000.
    EXPECT_EQ(now.counts[3], tenyear::CountsFor(o.scale).services + 3);
    EXPECT_TRUE(now.vehicles.contains(QStringLiteral("Toad")));
    // An intact picture beside a damaged one in the same service must survive the repair.
    EXPECT_TRUE(now.pictureColumns.contains(QString::fromLatin1(QByteArray("kept").toHex())));
    // The component whose name needs no trimming keeps its damaged text.
    EXPECT_TRUE(now.pictureColumns.contains(QString::fromLatin1(QByteArray(kDamagedPictureMark).toHex())));
}

} // namespace
