// Files written by older versions, built here table by table with their old
// layouts, rows and pictures, opened through the whole preparation and
// checked row by row, picture by picture.

#include "SchemaFixture.h"
#include "StatementFault.h"

#include "data/Transaction.h"
#include "data/schema/SchemaTables.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/NumberFormat.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

using schema_test::SchemaFixture;

// Gives each pixel its own colour, so a picture that is swapped, cut or recoloured no longer
// compares equal. With seed 10 the pixel at (2, 1) is red 80 + 10 = 90, green 90 + 10 = 100 and
// blue 200 - 10 = 190. Seeds from 0 to 165 keep the three channels within 0 to 255; beyond that
// green would wrap and different seeds could look alike.
QImage drawn(int seed)
{
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(40 * x + seed, 90 * y + seed, 200 - seed));
    return image;
}

// Pictures are built in memory in the format an old file would hold. Because JPEG loses detail
// even at quality 100, a test that stores a JPEG compares the result with decoded(jpeg) and not
// with the drawing it came from.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The comparison with a QByteArray goes by content, where two plain char pointers would
    // compare addresses. Quality -1 leaves the choice to the format's default.
    image.save(&buffer, format, format == QByteArray("jpg") ? 100 : -1);
    return bytes;
}

// QImage equality takes the pixel format into account, and the PNG and JPEG readers may choose
// different ones. Bringing both sides to Format_RGB32 leaves size and colours as what is compared.
QImage decoded(const QByteArray& bytes)
{
    return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
}

// A JPEG decodes just as well as a PNG, so decoded() alone cannot tell whether a picture was
// converted on its way. The tests that care about the stored format look at the leading bytes with
// this as well.
bool isPng(const QByteArray& bytes)
{
    return bytes.startsWith("\x89PNG");
}

// Two kinds of starting file are offered. legacyFile() gives an empty one into which a test puts
// old tables by hand; fileAtVersion() lets the program make a complete file and then turns its
// version number back. Both use databasePath(), so the usual order is to build, close, announce
// the expected dialogs, run the whole preparation with openB(), and then open the file again to
// read it. Tests of a single step use mainOn() and a SchemaUpgrade instead.
class LegacyUpgradeTest : public SchemaFixture {
protected:
    // What the inventory rebuild says of a file that has no inventory table.
    static inline const QString kNoInventory = QStringLiteral("no such table: inventory_table");
    // An empty file of an old version, before the program ever opened it.
    std::unique_ptr<platform::Database> legacyFile()
    {
        // The file has no version record at all at this point, which sets it apart from
        // fileAtVersion(0), where the version table exists and holds 0. The caller receives an
        // open connection and closes it before openB().
        auto db = std::make_unique<platform::Database>();
        db->setDatabaseFile(databasePath());
        EXPECT_TRUE(db->createDatabaseFile());
        return db;
    }
    // A file this program made, set back to an older version.
    std::unique_ptr<platform::Database> fileAtVersion(int version)
    {
        // A first openB() makes the tables in their current layouts, so turning the version back
        // changes the number and nothing else. A test that needs an old layout under a current
        // name has to drop that table and create it anew, as the inventory tests do.
        openB();
        EXPECT_TRUE(quitter.requests.empty());
        auto db = open(databasePath());
        exec(*db, QStringLiteral("UPDATE t_app_version SET version = %1").arg(version));
        return db;
    }
    // Placeholders are filled from left to right, and the list may be empty for a statement
    // without any. The ASSERTs return from this helper alone, so a failed insert is reported here
    // while the calling test goes on.
    static void insert(platform::Database& db, const QString& sql, std::initializer_list<QVariant> values)
    {
        auto st = db.prepare(sql);
        ASSERT_TRUE(st) << db.errorMessage().toStdString();
        int i = 0;
        for (const QVariant& v : values) {
            // The stored type matters to the upgrades under test. A QByteArray is bound as a blob,
            // an invalid QVariant as NULL and the rest through the general bind, so a base64
            // picture passed as QString arrives as text, as the oldest tables held it. An empty
            // string is valid and stays distinct from NULL.
            if (v.typeId() == QMetaType::QByteArray)
                st->bindBlob(i++, v.toByteArray());
            else if (!v.isValid())
                st->bindNull(i++);
            else
                st->bind(i++, v);
        }
        st->execute();
        ASSERT_FALSE(db.error()) << sql.toStdString() << ": " << db.errorMessage().toStdString();
    }
    // Every row of a query, cells joined by "|" and rows by ",".
    static std::string rows(platform::Database& db, const QString& sql) { return rowText(db, sql).toStdString(); }
    // Turns a result into one comparable text. NULL becomes the word null while an empty string
    // leaves nothing between the bars, so "4|Roof|||0" shows two empty texts and "1|null" a
    // missing value. Real numbers go through platform::Str, which is how the whole amount 20 reads
    // "20" in the expected rows. Queries with more than one row need an ORDER BY for a dependable
    // order.
    static QString rowText(platform::Database& db, const QString& sql)
    {
        platform::RecordSet rs = db.sqlSelect(sql);
        EXPECT_FALSE(db.error()) << sql.toStdString() << ": " << db.errorMessage().toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.columnCount(); ++i)
                cells << (rs.column(i).isNull()                                   ? QStringLiteral("null")
                          : rs.column(i).kind() == platform::DbValue::Kind::Real ? platform::Str(rs.column(i).toDouble())
                                                                                  : rs.column(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(','));
    }
    // Takes the first column of the first row, so the query has to pick out the wanted picture by
    // itself, by id or by name.
    static QByteArray bytes(platform::Database& db, const QString& sql)
    {
        return db.sqlSelect(sql).column(0).toBytes();
    }
    // Reads the number that decides which upgrades still have to run. 278 is what a completed
    // start leaves in these tests, so a lower value shows that an upgrade was undone or not
    // reached.
    qint64 version(platform::Database& db) { return scalar(db, QStringLiteral("SELECT version FROM t_app_version")); }
    // Everything in the file, to see that another start changes nothing.
    static QString dump(platform::Database& db)
    {
        // Covers table names and row contents, not the column declarations or triggers. Two dumps
        // of an untouched file are equal, and a leftover or renamed table shows as a changed line
        // even if it is empty.
        QString out;
        for (const QString& t : tableNames(db))
            out += t + QLatin1Char(':') + rowText(db, QStringLiteral("SELECT * FROM \"%1\"").arg(t)) + QLatin1Char('\n');
        return out;
    }
    // Call it with the file closed and the first upgrade finished. It takes a dump, runs the whole
    // preparation once more and compares, which catches a step that copies, renumbers or renames
    // again on a file that is already done.
    void openAndExpectNoChange()
    {
        auto db = open(databasePath());
        const QString before = dump(*db);
        db->close();
        // The clock moves on by a day, so a row written again with the current time would differ
        // in the dump even if the rest of it came out the same.
        clock.time = clock.time.addDays(1);
        openB();
        db = open(databasePath());
        EXPECT_EQ(dump(*db).toStdString(), before.toStdString());
    }

    // The create statement comes from the program's own table definitions, so these tables follow
    // a change of the layout without an edit here. The old layouts below are written out by hand
    // because they must stay as they are.
    static QString currentTable(SchemaTables::Table table) { return SchemaTables::routine(table).createSql; }

    // --- Old tables --------------------------------------------------------
    static void createService(platform::Database& db)
    {
        // ST_id is a plain integer without a key, so two services may share an id or have none.
        // The copy has to hand out new ids and lead the pictures to them, and several tests depend
        // on being able to insert such rows.
        exec(db, QStringLiteral(
                     "CREATE TABLE service (ST_id integer, ST_version varchar, mod_time varchar, ST_comments varchar, "
                     "ST_commentsstyle varchar, ST_comment_rtf varchar, ST_component varchar, ST_cost double, "
                     "ST_cost_disc double, ST_cost_labor double, ST_cost_parts double, ST_cost_shop_supplies double, "
                     "ST_cost_tax double, ST_odmeter_serv varchar, ST_pm varchar, ST_pm_due varchar, "
                     "ST_pm_due_date varchar, ST_pm_due_odometer varchar, ST_pm_due_info varchar, ST_pm_date varchar, "
                     "ST_pm_odometer varchar, ST_problem varchar, ST_problemstyle varchar, ST_problem_rtf varchar, "
                     "ST_problem_date varchar, ST_problem_odmeter varchar, ST_Recc_serv_vendor varchar, "
                     "ST_Recc_date varchar, ST_recocurrance varchar, ST_scheduled_emergency varchar, "
                     "ST_serv_comp_date varchar, ST_serv_vendor varchar, ST_serv_start_date varchar, "
                     "ST_status varchar, ST_vehicle varchar, ST_warrantied varchar, ST_docref varchar, "
                     "ST_pic1 blob, ST_pic2 blob, ST_pic3 blob, ST_pic4 blob, ST_pic5 blob, ST_pic6 blob, "
                     "ST_pic7 blob, ST_pic8 blob, ST_pic9 blob, ST_pic10 blob)"));
    }
    static void createPartDBT(platform::Database& db)
    {
        // PT_pm_next_odometer and PT_pm_months are text here, though they hold figures, which lets
        // a test store '12000.50' or ' 12000 ' and see it become a number. The two loops add
        // PT_docref1 to PT_docref10 and PT_pic1 to PT_pic10.
        QString sql = QStringLiteral(
            "CREATE TABLE part_DBT (PT_id integer, PT_name varchar, PT_brand_name varchar, PT_cost double, "
            "PT_desc varchar, PT_manf varchar, PT_model varchar, PT_note varchar, PT_sn varchar, PT_vehicle varchar, "
            "PT_vehicle_type varchar, PT_instal_date varchar, PT_pm_req varchar, PT_pm_info varchar, "
            "PT_pm_months varchar, PT_pm_odometer double, PT_pm_next_date varchar, PT_pm_next_odometer varchar, "
            "PT_pm_last_date varchar, PT_pm_last_odometer integer, PT_pm_last_cost double");
        for (int n = 1; n <= 10; ++n)
            sql += QStringLiteral(", PT_docref%1 varchar").arg(n);
        for (int n = 1; n <= 10; ++n)
            sql += QStringLiteral(", PT_pic%1 blob").arg(n);
        exec(db, sql + QLatin1Char(')'));
    }
    // One vendor of the oldest table and the empty intermediate table it goes to.
    static void createOldestVendors(platform::Database& db)
    {
        // Two generations of vendor tables side by side: the oldest with one row, and the empty
        // intermediate one that CopyVendor fills. The current table t_vendor is not made here; a
        // test that needs it adds it.
        exec(db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, city varchar)"));
        exec(db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Lazydays', 'Tampa')"));
        exec(db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar, contact varchar, email varchar, "
                                "fax varchar, notes_rtf varchar, notes varchar, phone1 varchar, phone2 varchar, "
                                "state varchar, street varchar, type varchar, web varchar, zip varchar)"));
    }
    // An intermediate vendor table of two vendors, which the database refuses
    // to rename (and only that) until the authorizer is taken off.
    static void createUnretirableVendors(platform::Database& db)
    {
        exec(db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
        exec(db, QStringLiteral("INSERT INTO vendor VALUES ('Lazydays', 'Tampa'), ('Holiday RV', 'Orlando')"));
        // The lambda captures nothing, so it converts to the plain function pointer SQLite asks
        // for. For SQLITE_ALTER_TABLE the first text argument is the database and the second the
        // table, hence the position of the name here; the callbacks that refuse a drop read it
        // from the first. A refused statement fails with "not authorized". The refusal stays on
        // the connection until a null authorizer is set.
        sqlite3_set_authorizer(
            db.handle(),
            [](void*, int action, const char*, const char* table, const char*, const char*) {
                return action == SQLITE_ALTER_TABLE && qstricmp(table, "vendor") == 0 ? SQLITE_DENY : SQLITE_OK;
            },
            nullptr);
    }
    static void createFuelDBT(platform::Database& db)
    {
        // The id is a primary key here, so rows inserted without one are numbered 1, 2, 3 in turn.
        // There are no columns for distance and cost per gallon; the copy has to work them out.
        exec(db, QStringLiteral("CREATE TABLE fuel_DBT (id integer PRIMARY KEY, gal double, cost double, mpg double, "
                                "date varchar, odometer double, prevodmeter double, location varchar, "
                                "paytype varchar, vehicle varchar)"));
    }
    static void createInventoryDBT(platform::Database& db, const QString& table)
    {
        // The same old layout serves under two names, inventory_item_DBT for the oldest table and
        // inventory_table for the one before the rebuild. The name is the sole difference, so both
        // ways into the current table can be fed the same rows.
        QString sql = QStringLiteral("CREATE TABLE %1 (INV_id integer PRIMARY KEY, INV_value double, "
                                     "INV_location varchar, INV_item_name varchar, INV_category varchar, "
                                     "INV_count varchar, INV_aq_date_no boolean, INV_warranty boolean, "
                                     "INV_alwaysRV boolean, INV_aq_date varchar, INV_make varchar, INV_model varchar, "
                                     "INV_serial varchar, INV_tag varchar, INV_pic blob, INV_note_rtf varchar, "
                                     "mod_time varchar")
                          .arg(table);
        // One arg() call replaces both places of %1, giving INV_docref1 with INV_docrefpath1 and
        // so on up to 5. The report columns below count from 0 to 4.
        for (int n = 1; n <= 5; ++n)
            sql += QStringLiteral(", INV_docref%1 varchar, INV_docrefpath%1 varchar").arg(n);
        for (int n = 0; n <= 4; ++n)
            sql += QStringLiteral(", INV_report%1 varchar").arg(n);
        exec(db, sql + QLatin1Char(')'));
    }
    static void createVehicles(platform::Database& db)
    {
        // The purchase price is text, so an amount typed with a currency sign and a comma can be
        // stored and has to survive the upgrade unchanged.
        exec(db, QStringLiteral("CREATE TABLE vehicles (id integer PRIMARY KEY, name varchar, year varchar, "
                                "make varchar, model varchar, model_nr varchar, coach_sn varchar, chassis_mf varchar, "
                                "chassis_model varchar, vin varchar, date_of_purchase varchar, purchase_price varchar, "
                                "license varchar, license_exp varchar, cur_ometer integer, cur_ometer_date varchar, "
                                "owner_name varchar, owner_address varchar, owner_city varchar, owner_state varchar, "
                                "owner_zip varchar, owner_phone varchar, ins_pol varchar, ins_co varchar, "
                                "ins_ag varchar, ins_exp varchar, ers varchar, ext_war varchar, pic blob)"));
    }
};

// --- The oldest files -------------------------------------------------------------

TEST_F(LegacyUpgradeTest, FuelRowsAreRoundedComputedAndTrimmed)
{
    // Three fills are stored to cover rounding, a missing previous reading and a reading that goes
    // backwards. They sit in the oldest layout, so distance and cost_per_gal in the result can
    // come from nowhere but the copy.
    auto db = legacyFile();
    createFuelDBT(*db);
    const QString columns = QStringLiteral("INSERT INTO fuel_DBT (gal, cost, mpg, odometer, prevodmeter, date, "
                                           "location, paytype, vehicle) VALUES ");
    // The figures are rounded to one decimal for gallons, mileage and odometer and to two for the
    // cost: 12.36 gives 12.4 and 19.999 gives 20. The distance is 123456.78 - 123356.7, shown as
    // 100.1. The cost per gallon is 1.62 because the unrounded gallons are used, 19.999 / 12.36 =
    // 1.618; dividing by 12.4 would give 1.61.
    exec(*db, columns + QStringLiteral("(12.36, 19.999, 8.04, 123456.78, 123356.7, ' 3/5/2019 ', ' Flying J ', "
                                       "'Visa ', ' Bounder')"));
    // With no gallons the cost per gallon is 0 instead of a division by zero, and with no previous
    // reading the distance is 0 rather than 5000. Trimming touches the ends of a text, so the two
    // blanks inside the location stay.
    exec(*db, columns + QStringLiteral("(0, 0, 0, 5000, 0, '1/1/2020', 'A  B', '', '')"));
    // An odometer below the previous reading is carried over as it is and gives 900 - 1000 = -100.
    // Cost per gallon is 35 / 10 = 3.5.
    exec(*db, columns + QStringLiteral("(10, 35, 0, 900, 1000, '', '', '', '')"));
    db->close();

    // Messages have to be announced before openB() runs. This one comes from the inventory
    // rebuild, since the file has no inventory table; it does not stop the upgrade, which still
    // has to end at version 278.
    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, gal, cost, mpg, odometer, prevodmeter, distance, cost_per_gal, "
                                       "date, location, paytype, vehicle, Exclude, VF_version, "
                                       "ifnull(mod_time, 'null') FROM t_fuel ORDER BY id"))
                  ,
              "1|12.4|20|8|123456.8|123356.7|100.1|1.62|3/5/2019|Flying J|Visa|Bounder|0||,"
              "2|0|0|0|5000|0|0|0|1/1/2020|A  B|||0||,"
              "3|10|35|0|900|1000|-100|3.5|||||0||");
    // The copy first renames its source to oldfuel_DBT and a later step removes that. Checking
    // both names shows that the table went the whole way.
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("fuel_DBT")));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("oldfuel_DBT")));
    EXPECT_EQ(version(*db), 278);
}

// Services come from a table whose ids are replaced, while their pictures refer to the old ids,
// some from columns and some from a table of their own. The test follows both kinds into
// t_picture277 and checks that they end at the new id of their service.
TEST_F(LegacyUpgradeTest, ServicesGetNewIdsAndEveryPictureFollowsItsServiceOnce)
{
    auto db = legacyFile();
    createService(*db);
    // Read in this order: 5 becomes 3 and 3 becomes 4 after the two services
    // the file already has, so the picture of 5 must not move on to 4.
    exec(*db, currentTable(SchemaTables::Table::t_service));
    // These take ids 1 and 2, so the copied services get 3 and 4. That makes the new id of the
    // first, 3, equal to the old id of the second, which is where a picture could be moved twice.
    exec(*db, QStringLiteral("INSERT INTO t_service (component) VALUES ('kept 1'), ('kept 2')"));
    const QByteArray jpeg = encoded(drawn(10), "jpg");
    // Old id 5 becomes 3. The first and the tenth column are used so that both ends of the row of
    // picture columns are covered, one with a JPEG and one with a PNG.
    insert(*db, QStringLiteral("INSERT INTO service (ST_id, ST_version, mod_time, ST_component, ST_cost, ST_cost_tax, "
                               "ST_serv_comp_date, ST_pic1, ST_pic10) VALUES (5, '1', '2019-01-01', ' Awning ', 12.5, "
                               "0.0825, '2/3/2019', ?, ?)"),
           {jpeg, encoded(drawn(20), "png")});
    insert(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (3, 'Roof')"), {});
    // The oldest picture table, base64 text with notes.
    exec(*db, QStringLiteral("CREATE TABLE t_picture (id integer NOT NULL PRIMARY KEY, created date, modified date, "
                             "owner varchar, note varchar, ownerid integer, picturedata blob, picturename varchar)"));
    // The base64 text is passed as a QString and is therefore stored as text, as this oldest
    // layout keeps it. Its note has to be carried along too.
    insert(*db, QStringLiteral("INSERT INTO t_picture (created, modified, owner, note, ownerid, picturedata, "
                               "picturename) VALUES ('2019-01-01', '2019-01-02', 'serv', 'of five', 5, ?, 'a')"),
           {QString::fromLatin1(encoded(drawn(30), "png").toBase64())});
    insert(*db, QStringLiteral("INSERT INTO t_picture (created, modified, owner, note, ownerid, picturedata, "
                               "picturename) VALUES ('2019-01-01', '2019-01-02', 'serv', 'of three', 3, ?, 'b')"),
           {QString::fromLatin1(encoded(drawn(40), "png").toBase64())});
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    // The rows that were there keep their nulls and their ids. The copied ones show what the copy
    // does with gaps: Roof has no version, date or cost and receives empty texts and zeros. The
    // blanks around Awning stay, since this copy does not trim the component.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, component, version, mod_time, cost, cost_tax, serv_comp_date "
                                       "FROM t_service ORDER BY id")),
              std::string("1|kept 1|null|null|null|null|null,2|kept 2|null|null|null|null|null,"
                             "3| Awning |1|2019-01-01|12.5|0.0825|2/3/2019,4|Roof|||0|0|"));
    // Every picture ends in the one picture table, column pictures first.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, owner, ownerid, picturename, note, version FROM t_picture277 "
                                       "ORDER BY id")),
              std::string("1|serv|3|a|of five|277,2|serv|4|b|of three|277,3|serv|3|1||277,4|serv|3|10||277"));
    // Row 2 is the picture of old id 3, which now belongs to service 4. Comparing its pixels shows
    // that the picture and its owner were not exchanged, which the matching names alone would not
    // prove.
    EXPECT_EQ(decoded(bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = 2"))),
              decoded(encoded(drawn(40), "png")));
    // The column held a JPEG and the picture table holds a PNG. The expected pixels are those of
    // the decoded JPEG, because its losses were there before the move.
    const QByteArray moved = bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = 3"));
    EXPECT_TRUE(isPng(moved));
    EXPECT_EQ(decoded(moved), decoded(jpeg));
    // A picture left in its column after the move would be stored twice and could be copied again
    // by a later run, so both used columns must be NULL.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service WHERE pic1 IS NOT NULL OR pic10 IS NOT NULL")),
              0);
    for (const char* gone : {"service", "oldservice", "t_picture", "OLDt_service_picture"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
    db->close();
    // A second start has to find nothing to do: the ids stay, the pictures are not moved on again
    // and no table returns.
    openAndExpectNoChange();
}

// Legacy services sharing one old id: their pictures go with the first
// service copied under it, each picture once.
TEST_F(LegacyUpgradeTest, APictureOfAnOldIdTwoServicesShareGoesWithTheFirstCopy)
{
    // The picture starts under pictureOwner and the result is its owner after both services were
    // copied as 1 and 2. For 7 and 7 the first copy takes it from 7 to 1, and the second finds
    // nothing left under 7. Services without an id count as old id 0. With 4 and 9 the picture of
    // 9 goes to 2.
    const struct {
        const char* name;
        QVariant firstId, secondId;
        qint64 pictureOwner;
        const char* owners;   // ownerid of each picture row afterwards, by row
    } cases[] = {
        {"one id twice", 7, 7, 7, "1"},
        {"no id twice", QVariant(), QVariant(), 0, "1"},
        // The first copy keeps the id, so the picture moves only with the second.
        {"first copy keeps the id", 1, 1, 1, "2"},
        {"other ids", 4, 9, 9, "2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate file for each case keeps the new ids at 1 and 2; rows left by the case before
        // would shift them. The connection is given up at the end of the round.
        platform::Database& main = mainOn(tempPath(QStringLiteral("shared-id-%1.wmrl").arg(n++)));
        createService(main);
        // As the column check of the open leaves it.
        exec(main, QStringLiteral("ALTER TABLE service ADD COLUMN enhance_id integer"));
        exec(main, currentTable(SchemaTables::Table::t_service));
        exec(main, currentTable(SchemaTables::Table::t_service_picture));
        insert(main, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (?, 'Awning'), (?, 'Roof')"),
               {c.firstId, c.secondId});
        insert(main, QStringLiteral("INSERT INTO t_service_picture (version, owner, ownerid, picturename) "
                                    "VALUES (1, 'serv', ?, 'a')"),
               {c.pictureOwner});
        // The step is called by itself, without the whole open, so the picture still sits in
        // t_service_picture under its new owner and has not gone on to t_picture277.
        SchemaUpgrade upgrade(prep);
        EXPECT_TRUE(upgrade.CopyService());
        dialogs.verifyAllShown();
        EXPECT_EQ(rows(main, QStringLiteral("SELECT id, component FROM t_service ORDER BY id")), "1|Awning,2|Roof");
        EXPECT_EQ(rows(main, QStringLiteral("SELECT ownerid FROM t_service_picture ORDER BY id")), c.owners);
        Data::MainDB.reset();
    }
}

// The upgrade runs before a window exists, and its progress display must appear once, offer no
// cancel and be closed at the end. Thirty services give it enough rows to report on.
TEST_F(LegacyUpgradeTest, AnUpgradePastASecondShowsItsProgressWithoutCancelBeforeAnyWindow)
{
    auto db = legacyFile();
    createService(*db);
    for (int n = 1; n <= 30; ++n)
        insert(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (?, 'Roof')"), {n});
    db->close();
    // The test clock moves by 300 ms at each look, so four looks make 1200 ms and pass the second
    // after which progress is shown. No real time is spent.
    clock.msPerLook = 300;

    dialogs.expect(kNoInventory);
    openB();

    // A list with exactly one label also shows that the display was opened once for the whole
    // upgrade and not anew for each stage.
    ASSERT_EQ(progress.labels,
              QStringList{QStringLiteral("Bringing the database file up to date for this version of Wendmoor")});
    EXPECT_EQ(progress.cancellable, QList<bool>{false});
    // Row by row: well more updates than the handful of stages.
    EXPECT_GT(progress.updates.size(), 10);
    // The progress must not run backwards when one stage ends and the next begins. Equal
    // neighbours are allowed, since is_sorted asks for no strict increase.
    EXPECT_TRUE(std::is_sorted(progress.updates.begin(), progress.updates.end()));
    EXPECT_FALSE(progress.open_);
    db = open(databasePath());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service")), 30);
}

// An old component whose figures were kept as text ("6.0") is stored as the
// number its column holds; one that reads alike once trimmed is the same
// component, not another one to carry over as "Pump (2)".
TEST_F(LegacyUpgradeTest, AComponentEqualToOneCopiedBeforeByItsFiguresComesInOnce)
{
    auto db = legacyFile();
    createPartDBT(*db);
    // The first two rows differ by the blanks around the name and are one component once trimmed.
    // The third differs in its months, 7 against 6, so it stays a component of its own and its
    // taken name gets a number. The comparison has to use the values as stored: the text '6.0'
    // never equals the number 6 as text.
    exec(*db, QStringLiteral("INSERT INTO part_DBT (PT_name, PT_pm_months, PT_pm_next_odometer) VALUES "
                             "(' Pump ', '6.0', '12000.50'), ('Pump', '6.0', '12000.50'), ('Pump', '7', '12000.50')"));
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, pm_months, pm_next_odometer FROM t_parts ORDER BY id")),
              std::string("Pump|6|12000.5,Pump (2)|7|12000.5"));
}

// A kept component, a legacy one with three pictures and a legacy row that is all but empty are
// brought together. The test looks at rounding and trimming, at the new numbering, and at what
// happens to bytes that cannot be read as a picture.
TEST_F(LegacyUpgradeTest, ComponentsKeepAllTenPicturesTheirNoteStyleAndTheComponentsAlreadyThere)
{
    auto db = legacyFile();
    createPartDBT(*db);
    exec(*db, currentTable(SchemaTables::Table::t_parts));
    exec(*db, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Entered later', '277')"));
    const QByteArray jpeg = encoded(drawn(50), "jpg");
    // Each field follows a rule of its own. The cost is rounded to 1234.57 and the odometer to
    // 45679, while the last cost keeps 1234.567. The name and the document reference are trimmed,
    // the note keeps its blanks and its line break. The text ' 12000 ' becomes an integer. The
    // second picture is deliberately unreadable.
    insert(*db, QStringLiteral("INSERT INTO part_DBT (PT_id, PT_name, PT_cost, PT_pm_odometer, PT_pm_last_cost, "
                               "PT_note, PT_pm_next_odometer, PT_docref1, PT_pic1, PT_pic2, PT_pic9) VALUES "
                               "(40, ' Generator ', 1234.567, 45678.6, 1234.567, ' as typed \n', ' 12000 ', ' doc ', "
                               "?, ?, ?)"),
           {encoded(drawn(60), "png"), QByteArray("not a picture"), jpeg});
    // A row with nothing in it at all.
    exec(*db, QStringLiteral("INSERT INTO part_DBT (PT_id) VALUES (41)"));
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    // Reaching 278 although one picture cannot be read shows that unreadable bytes do not stop the
    // upgrade.
    EXPECT_EQ(version(*db), 278);
    // Copied beside the component already there; the rebuild then numbers
    // every row afresh in its order.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, name, version, cost, pm_odometer, pm_last_cost, note, "
                                       "pm_next_odometer, typeof(pm_next_odometer), docref1 FROM t_parts ORDER BY id")),
              std::string("1|Entered later|2|0|0|0|||text|,"
                             "2|Generator|2|1234.57|45679|1234.567| as typed \n|12000|integer|doc,"
                             "3||2|0|0|0|||text|"));
    // The two pictures that read moved; the bytes that are no picture stay.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename FROM t_picture277 ORDER BY id")),
              std::string("part|2|1,part|2|9"));
    // The ninth picture is the test's look at the columns beyond the eighth, which an older
    // t_parts does not have. It arrives with the pixels of the decoded JPEG.
    EXPECT_EQ(decoded(bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277 WHERE picturename = '9'"))),
              decoded(jpeg));
    // Moving a picture clears its column, so 1 and 9 are NULL. The unreadable bytes are the one
    // copy there is and therefore must still be in pic2, unchanged.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT ifnull(pic1, 'null'), CAST(pic2 AS TEXT), ifnull(pic9, 'null') "
                                       "FROM t_parts WHERE id = 2")),
              std::string("null|not a picture|null"));
    for (const char* gone : {"part_DBT", "oldpart_DBT", "old_t_parts", "new_t_parts"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
    db->close();
    // The bytes left in pic2 are met again at this start and must again be passed over without a
    // change or a message.
    openAndExpectNoChange();
}

// Components kept from a table of the layout before the note style and the
// last two pictures: the table gains those columns and takes the legacy rows.
TEST_F(LegacyUpgradeTest, ComponentsKeptInTheOlderLayoutTakeTheLegacyRowsWithAllTheirPictures)
{
    auto db = legacyFile();
    createPartDBT(*db);
    QString older = currentTable(SchemaTables::Table::t_parts);
    // The older layout is made by cutting the three later columns out of the current create
    // statement, so the remaining columns match the current table.
    older.replace(QStringLiteral("notestyle varchar,"), QString());
    older.replace(QStringLiteral(",pic9 blob,pic10 blob"), QString());
    // replace() does nothing if its text is not found. Without this check a change in the wording
    // of the create statement would leave the columns in, and the test would pass without having
    // tried the older layout.
    ASSERT_FALSE(older.contains(QStringLiteral("pic9")));
    exec(*db, older);
    exec(*db, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Entered later', '1')"));
    const QByteArray png = encoded(drawn(30), "png");
    // The picture sits in the ninth column, for which the kept t_parts has no place until the step
    // adds one. If the columns were added after the copy, or not at all, this picture would be
    // lost.
    insert(*db, QStringLiteral("INSERT INTO part_DBT (PT_name, PT_pic9) VALUES ('Pump', ?)"), {png});
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, name, version FROM t_parts ORDER BY id")),
              std::string("1|Entered later|2,2|Pump|2"));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename FROM t_picture277")),
              std::string("part|2|9"));
    EXPECT_EQ(decoded(bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277"))), decoded(png));
    db->close();
    // The second half works on another file and calls the step directly, so the connection of the
    // first half is given up before mainOn() makes a new one.
    Data::MainDB.reset();

    // A column that cannot be added is told, and the copy does not go on.
    platform::Database& main = mainOn(tempPath(QStringLiteral("later-columns.wmrl")));
    createPartDBT(main);
    exec(main, older);
    exec(main, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Entered later', '1')"));
    exec(main, QStringLiteral("INSERT INTO part_DBT (PT_name) VALUES ('Pump')"));
    // In a normal open the column check runs before the upgrades. A test that calls a step
    // directly makes up for it here, so the legacy table has the columns the copy reads.
    prep.AlterCheck();
    SchemaUpgrade upgrade(prep);
    {
        // One refused ADD COLUMN is enough to end the step: a single message, a false result, and
        // the fault fired once, so no further column was tried.
        testing_support::StatementFault fault(main.handle(), "ALTER TABLE t_parts ADD COLUMN");
        dialogs.expect(QStringLiteral("DB Alter Error: \ninterrupted\nPrepareDB.CopyParts"));
        EXPECT_FALSE(upgrade.CopyParts());
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    // The kept component is alone in t_parts and the legacy table still has its own name, so the
    // next start can do the whole copy again.
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM t_parts")), 1);
    EXPECT_TRUE(tableNames(main).contains(QStringLiteral("part_DBT")));
}

// Starts from a current layout at version 275, so no copy from part_DBT takes place and the
// rebuild of t_parts alone has to take the note style and the tenth picture across. The row's
// version going from 1 to 2 shows that the rebuild ran.
TEST_F(LegacyUpgradeTest, TheNoteStyleAndTheLastTwoPicturesOfAComponentAreCarriedOver)
{
    auto db = fileAtVersion(275);
    const QByteArray png = encoded(drawn(70), "png");
    insert(*db, QStringLiteral("INSERT INTO t_parts (name, version, notestyle, pic10) VALUES ('Jack', '1', 'bold', ?)"),
           {png});
    db->close();

    openB();

    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, name, version, notestyle FROM t_parts")), std::string("1|Jack|2|bold"));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename FROM t_picture277")),
              std::string("part|1|10"));
    EXPECT_EQ(decoded(bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277"))), decoded(png));
}

// The photo and the price are the parts at risk: the photo changes its format, and the price would
// lose its sign and comma if it were read as a number. A vehicle already in t_vehicle must keep
// its row and its id.
TEST_F(LegacyUpgradeTest, VehiclesKeepThePriceAsTypedAndTheirPhoto)
{
    auto db = legacyFile();
    createVehicles(*db);
    exec(*db, currentTable(SchemaTables::Table::t_vehicle));
    exec(*db, QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Tow car')"));
    const QByteArray jpeg = encoded(drawn(80), "jpg");
    // The leading blank of the name is kept, unlike the trimmed names of components and items. The
    // mod_time in the result is the time of the test clock, because the old table has no such
    // column.
    insert(*db, QStringLiteral("INSERT INTO vehicles (name, year, purchase_price, date_of_purchase, cur_ometer, pic) "
                               "VALUES (' Bounder', '2004', '$35,000', '6/1/2004', 45000, ?)"),
           {jpeg});
    // The literal 12500.5 is stored in a text column, so SQLite turns it into the text '12500.5'.
    // The row leaves the other fields out: the year and the purchase date arrive as empty texts,
    // while the odometer, which is a number, stays null.
    insert(*db, QStringLiteral("INSERT INTO vehicles (name, purchase_price) VALUES ('Trailer', 12500.5)"), {});
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, name, version, mod_time, year, purchase_price, date_of_purchase, "
                                       "cur_ometer FROM t_vehicle ORDER BY id")),
              std::string("1|Tow car|null|null|null|null|null|null,"
                             "2| Bounder|2|2026-03-14 09:26:53|2004|$35,000|6/1/2004|45000,"
                             "3|Trailer|2|2026-03-14 09:26:53||12500.5||null"));
    const QByteArray photo = bytes(*db, QStringLiteral("SELECT pic FROM t_vehicle WHERE id = 2"));
    // The photo remains in t_vehicle itself instead of moving to the picture table, and is stored
    // there as a PNG.
    EXPECT_TRUE(isPng(photo));
    EXPECT_EQ(decoded(photo), decoded(jpeg));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("vehicles")));
}

TEST_F(LegacyUpgradeTest, InventoryOfBothOldLayoutsReachesTheCurrentTable)
{
    struct Case {
        const char* name;
        int startVersion;          // -1: a file without a version record
        const char* table;         // the old table
        const char* version;       // written on each row
    };
    // The same rows take two roads to the current inventory_table. In the first case the copy
    // takes them from the oldest table and writes version 02; in the second the rebuild of a file
    // at 275 writes 3. The version is the one field in which the results differ.
    for (const Case& c : {Case{"copy", -1, "inventory_item_DBT", "02"}, Case{"rebuild", 275, "inventory_table", "3"}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so the file of the first has to go before the second is
        // built.
        QFile::remove(databasePath());
        auto db = c.startVersion < 0 ? legacyFile() : fileAtVersion(c.startVersion);
        // A file the program made already has an inventory_table in the current layout. It is
        // dropped so that the old layout can take its name; a legacy file has none yet.
        if (c.startVersion >= 0)
            exec(*db, QStringLiteral("DROP TABLE inventory_table"));
        createInventoryDBT(*db, QString::fromLatin1(c.table));
        const QByteArray jpeg = encoded(drawn(90), "jpg");
        // The value is rounded to two decimals, 19.999 to 20 and, in the next row, -12.3456 to
        // -12.35. The name, the count and the fifth document reference are trimmed; the note keeps
        // its leading blank and its line break.
        insert(*db, QStringLiteral("INSERT INTO %1 (INV_value, INV_item_name, INV_count, INV_note_rtf, INV_warranty, "
                                   "mod_time, INV_docref5, INV_pic) VALUES (19.999, ' Chairs ', ' 2 ', ' rtf\n', 1, "
                                   "'2018-05-05', ' r5 ', ?)")
                   .arg(QString::fromLatin1(c.table)),
               {jpeg});
        insert(*db, QStringLiteral("INSERT INTO %1 (INV_value, INV_item_name) VALUES (-12.3456, 'Hose')")
                   .arg(QString::fromLatin1(c.table)),
               {});
        db->close();

        openB();

        db = open(databasePath());
        // In the copy case the rows still read 02, which shows that the rebuild left a table alone
        // that already had the current layout.
        EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, item_name, version, value, count, note_rtf, warranty, mod_time, "
                                           "docref5 FROM inventory_table ORDER BY id")),
                  QStringLiteral("1|Chairs|%1|20|2| rtf\n|1|2018-05-05|r5,2|Hose|%1|-12.35|||0||")
                      .arg(QString::fromLatin1(c.version))
                      .toStdString());
        // The picture of an item stays in its own table and is not moved to t_picture277. The
        // comparison is by pixels, so it holds whatever format it is stored in.
        EXPECT_EQ(decoded(bytes(*db, QStringLiteral("SELECT pic FROM inventory_table WHERE id = 1"))), decoded(jpeg));
        EXPECT_EQ(version(*db), 278);
        for (const char* gone : {"inventory_item_DBT", "oldinventory_item_DBT", "old_inventory_table",
                                 "new_inventory_table"})
            EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
        db->close();
        Data::MainDB.reset();
    }
}

// Items kept in a table of the layout before 276, beside the oldest table:
// both reach the current table.
// A file from before the inventory: the rebuild makes its new table, says the
// old one is missing, and the upgrade goes on to the end.
TEST_F(LegacyUpgradeTest, AFileWithoutAnInventoryTableIsToldSoAndTheUpgradeFinishes)
{
    // Vehicles are the only data here. They show that the steps around the inventory rebuild do
    // their work even though that rebuild has nothing to read.
    auto db = legacyFile();
    createVehicles(*db);
    exec(*db, QStringLiteral("INSERT INTO vehicles (name) VALUES ('Bounder')"));
    db->close();
    dialogs.expect(kNoInventory);

    openB();

    dialogs.verifyAllShown();
    // The whole list is compared, so a second message, or the same one shown twice, would fail.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{kNoInventory});
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name FROM t_vehicle")), std::string("Bounder"));
    // The new table is left under its staging name and empty, because there was no old one to
    // replace. The start that follows must leave this state as it is and say nothing more.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM new_inventory_table")), 0);
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("inventory_table")));
    db->close();
    openAndExpectNoChange();
}

// Both generations of the inventory are in one file. The copy has to join the oldest items to a
// table that is itself still in an old layout, and the rebuild then brings them together into the
// current one, so both rows end with version 3.
TEST_F(LegacyUpgradeTest, InventoryKeptInTheOlderLayoutTakesTheOldestItems)
{
    auto db = legacyFile();
    createInventoryDBT(*db, QStringLiteral("inventory_item_DBT"));
    createInventoryDBT(*db, QStringLiteral("inventory_table"));
    exec(*db, QStringLiteral("INSERT INTO inventory_table (INV_item_name, INV_value) VALUES ('Chairs', 10)"));
    const QByteArray jpeg = encoded(drawn(20), "jpg");
    // The Chairs row is equal to the one kept in inventory_table and must not come in as "Chairs
    // (2)". Hose is new and gets id 2, with its value rounded to 20 and its count trimmed.
    insert(*db, QStringLiteral("INSERT INTO inventory_item_DBT (INV_item_name, INV_value, INV_count, INV_pic) "
                               "VALUES (' Hose ', 19.999, ' 2 ', ?), ('Chairs', 10, NULL, NULL)"),
           {jpeg});
    db->close();

    // No message is announced: unlike in a file without any inventory, the rebuild finds its
    // table.
    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    // The item both tables held alike comes in once.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, item_name, version, value, count FROM inventory_table ORDER BY id")),
              std::string("1|Chairs|3|10|,2|Hose|3|20|2"));
    const QByteArray pic = bytes(*db, QStringLiteral("SELECT pic FROM inventory_table WHERE id = 2"));
    EXPECT_TRUE(isPng(pic));
    EXPECT_EQ(decoded(pic), decoded(jpeg));
    for (const char* gone : {"inventory_item_DBT", "oldinventory_item_DBT", "old_inventory_table"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
}

// Names that were distinct only by blanks around them meet once trimmed:
// the gate completes, and no row is lost. A row that reads as an earlier one
// once trimmed comes in once; one that differs anywhere else (blanks in its
// untrimmed notes included) comes in numbered.
TEST_F(LegacyUpgradeTest, NamesThatReadAlikeOnceTrimmedAreRebuiltWithoutLoss)
{
    // Each case puts names that differ by outer blanks through a rebuild. 'Acme ' and 'Acme' are
    // alike because the brand is trimmed, so one row remains. 'x' and 'x ' in a note are different
    // because notes are not trimmed, so the second row becomes "Fan (2)". Amounts are compared as
    // well: 19.99 twice gives one row, 19.99 and 19.98 give two.
    const struct {
        const char* table;
        const char* columns;   // in the old layout: the name first
        const char* values;
        const char* read;      // in the rebuilt table
        const char* expected;
    } cases[] = {
        {"t_parts", "name, brand_name", "(' Fan ', 'Acme'), ('Fan', 'Zephyr'), ('Hose', '')",
         "SELECT id, name, brand_name FROM t_parts ORDER BY id", "1|Fan|Acme,2|Fan (2)|Zephyr,3|Hose|"},
        {"inventory_table", "INV_item_name, INV_make", "(' Fan ', 'Acme'), ('Fan', 'Zephyr'), ('Hose', '')",
         "SELECT id, item_name, make FROM inventory_table ORDER BY id", "1|Fan|Acme,2|Fan (2)|Zephyr,3|Hose|"},
        {"t_parts", "name, brand_name, note", "(' Fan ', 'Acme ', 'x'), ('Fan', 'Acme', 'x')",
         "SELECT name, brand_name, note FROM t_parts ORDER BY id", "Fan|Acme|x"},
        {"t_parts", "name, brand_name, note", "(' Fan ', 'Acme', 'x'), ('Fan', 'Acme', 'x ')",
         "SELECT name, brand_name, note FROM t_parts ORDER BY id", "Fan|Acme|x,Fan (2)|Acme|x "},
        {"inventory_table", "INV_item_name, INV_make, INV_note_rtf", "(' Fan ', 'Acme ', 'x'), ('Fan', 'Acme', 'x')",
         "SELECT item_name, make, note_rtf FROM inventory_table ORDER BY id", "Fan|Acme|x"},
        {"inventory_table", "INV_item_name, INV_make, INV_note_rtf", "(' Fan ', 'Acme', 'x'), ('Fan', 'Acme', ' x')",
         "SELECT item_name, make, note_rtf FROM inventory_table ORDER BY id", "Fan|Acme|x,Fan (2)|Acme| x"},
        // Amounts that no decimal text holds exactly still read alike.
        {"t_parts", "name, cost, pm_last_cost", "(' Fan ', 0.1, 19.99), ('Fan', 0.1, 19.99)",
         "SELECT name, cost, pm_last_cost FROM t_parts ORDER BY id", "Fan|0.1|19.99"},
        {"t_parts", "name, cost, pm_last_cost", "(' Fan ', 0.1, 19.99), ('Fan', 0.1, 19.98)",
         "SELECT name, cost, pm_last_cost FROM t_parts ORDER BY id", "Fan|0.1|19.99,Fan (2)|0.1|19.98"},
        {"inventory_table", "INV_item_name, INV_value", "(' Fan ', 19.99), ('Fan', 19.99), ('Hose', 0.1)",
         "SELECT item_name, value FROM inventory_table ORDER BY id", "Fan|19.99,Hose|0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        QFile::remove(databasePath());
        // Version 275 lets the rebuilds of t_parts and inventory_table run, while the file has no
        // oldest tables from which a copy could add rows.
        auto db = fileAtVersion(275);
        // t_parts can be filled in its current layout, but the INV_ columns exist in the old
        // inventory layout alone, so that table is exchanged first. The QByteArray makes this a
        // comparison of the text and not of pointers.
        if (QByteArray(c.table) == "inventory_table") {
            exec(*db, QStringLiteral("DROP TABLE inventory_table"));
            createInventoryDBT(*db, QStringLiteral("inventory_table"));
        }
        exec(*db, QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                      .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.columns), QString::fromLatin1(c.values)));
        db->close();

        // Any message would fail the test: none is expected.
        openB();

        db = open(databasePath());
        EXPECT_EQ(version(*db), 278);
        // The order by id shows that the first row read keeps the plain name and a later one gets
        // the number.
        EXPECT_EQ(rows(*db, QString::fromLatin1(c.read)), std::string(c.expected));
        for (const char* gone : {"old_t_parts", "new_t_parts", "old_inventory_table", "new_inventory_table"})
            EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
        db->close();
        Data::MainDB.reset();
    }
}

// --- Pictures at the last upgrade ----------------------------------------------------

TEST_F(LegacyUpgradeTest, EveryPictureOfAFileAt276ReachesThePictureTableOnce)
{
    // Version 276 leaves just the last picture move to be done. Pictures come from three places,
    // the columns of t_parts and t_service, the two tables holding their earlier moved pictures,
    // and t_Enh_pic, and must meet in t_picture277 with new ids.
    auto db = fileAtVersion(276);
    const QByteArray a = encoded(drawn(1), "png");
    const QByteArray b = encoded(drawn(2), "png");
    // Two pictures in columns that are not neighbours show that the column number becomes the
    // picture name: 3 and 7. The next component has no picture in a column and must not give rise
    // to an empty row.
    insert(*db, QStringLiteral("INSERT INTO t_parts (id, name, pic3, pic7) VALUES (4, 'Fan', ?, ?)"), {a, b});
    insert(*db, QStringLiteral("INSERT INTO t_parts (id, name) VALUES (5, 'No pictures')"), {});
    insert(*db, QStringLiteral("INSERT INTO t_service (id, pic2) VALUES (8, ?)"), {a});
    // Rows the picture tables already hold are carried along, not dropped.
    insert(*db, QStringLiteral("INSERT INTO t_part_picture (version, owner, note, ownerid, picturedata, picturename) "
                               "VALUES (1, 'part', 'earlier', 5, ?, 'old')"),
           {b});
    insert(*db, QStringLiteral("INSERT INTO t_service_picture (version, owner, note, ownerid, picturedata, "
                               "picturename) VALUES (1, 'serv', 'rebuilt', 8, ?, 'svc')"),
           {a});
    // The second row has an empty text for its picture. It is carried over with its owner and
    // name, but its picture arrives as NULL, which the last cell of the expected row shows as 0.
    insert(*db, QStringLiteral("INSERT INTO t_Enh_pic (note, ownerid, picturedata, picturename) VALUES "
                               "('enh note', 3, ?, 'e1'), ('', 3, '', 'e2')"),
           {b});
    // Tables that earlier upgrades leave behind. Their layout does not matter, since this last
    // step is expected to drop them by name.
    exec(*db, QStringLiteral("CREATE TABLE oldservice (x)"));
    exec(*db, QStringLiteral("CREATE TABLE reference_DBT (x)"));
    db->close();

    openB();

    db = open(databasePath());
    // The order is components, services, enhancements, and within the first two the rows already
    // in the picture table come before those just moved from columns. Row 1 is therefore the
    // picture called old, and rows 2 and 3 are the columns 3 and 7.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, owner, ownerid, picturename, note, version, created, "
                                       "picturedata IS NOT NULL FROM t_picture277 ORDER BY id")),
              std::string("1|part|5|old|earlier|277|2026-03-14 09:26:53|1,"
                             "2|part|4|3||277|2026-03-14 09:26:53|1,"
                             "3|part|4|7||277|2026-03-14 09:26:53|1,"
                             "4|serv|8|svc|rebuilt|277|2026-03-14 09:26:53|1,"
                             "5|serv|8|2||277|2026-03-14 09:26:53|1,"
                             "6|enha|3|e1|enh note|277|2026-03-14 09:26:53|1,"
                             "7|enha|3|e2||277|2026-03-14 09:26:53|0"));
    // The bytes themselves are compared here, so a picture that is already a PNG has to be passed
    // on unchanged and not encoded again.
    EXPECT_EQ(bytes(*db, QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = 3")), b);
    // t_part_picture is a stop on the way and keeps its rows. It holds the bare date, while
    // t_picture277 holds date and time.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT created, modified, owner, ownerid FROM t_part_picture WHERE "
                                       "picturename = '3'")),
              std::string("2026-03-14|2026-03-14|part|4"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_parts WHERE pic3 IS NOT NULL OR pic7 IS NOT NULL")), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service WHERE pic2 IS NOT NULL")), 0);
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("oldservice")));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("reference_DBT")));
    EXPECT_EQ(version(*db), 278);
    db->close();
    openAndExpectNoChange();
}

// The way for the oldest vendors normally leads through the table vendor. Here that table is
// missing, and the rows have to go straight from VendorDBT to t_vendor, after which the old table
// is gone.
TEST_F(LegacyUpgradeTest, TheOldestVendorsReachTheCurrentTableWhenNoIntermediateTableIsThere)
{
    // At version 0 the version record exists already and t_vendor has been made, empty. The test
    // therefore also covers a copy into a table that is there but has no rows.
    auto db = fileAtVersion(0);
    exec(*db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, city varchar, "
                             "notes varchar)"));
    exec(*db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Camping World', 'Bowling Green', 'good'), "
                             "('Lazydays', 'Tampa', '')"));
    db->close();

    openB();

    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT ID, name, city, notes FROM t_vendor ORDER BY ID")),
              "1|Camping World|Bowling Green|good,2|Lazydays|Tampa|");
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("VendorDBT")));
    EXPECT_EQ(version(*db), 278);
}

// An earlier run may stop after it made a staging table. The rebuild has to throw such a table
// away, whatever it looks like, and make its own; otherwise its create would fail over the name at
// each start.
TEST_F(LegacyUpgradeTest, LeftoversOfAnInterruptedUpgradeAreReplaced)
{
    auto db = fileAtVersion(275);
    exec(*db, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Fan', '1')"));
    // Half-made copies from an earlier run that stopped.
    exec(*db, QStringLiteral("CREATE TABLE new_t_parts (name varchar)"));
    // The leftover holds the same component as t_parts. If it were used and not replaced, Fan
    // would come out twice or the columns would not fit; the expected result is the one row with
    // version 2.
    exec(*db, QStringLiteral("INSERT INTO new_t_parts VALUES ('Fan')"));
    exec(*db, QStringLiteral("DROP TABLE inventory_table"));
    createInventoryDBT(*db, QStringLiteral("inventory_table"));
    exec(*db, QStringLiteral("INSERT INTO inventory_table (INV_item_name) VALUES ('Chairs')"));
    // This leftover has a layout in which no item could be stored, so the rebuild cannot succeed
    // by filling what it finds.
    exec(*db, QStringLiteral("CREATE TABLE new_inventory_table (x)"));
    db->close();

    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, name, version FROM t_parts")), "1|Fan|2");
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, item_name, version FROM inventory_table")), "1|Chairs|3");
    for (const char* gone : {"new_t_parts", "old_t_parts", "new_inventory_table", "old_inventory_table"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
}

// A file at 275 whose earlier upgrade stopped midway used to stop at the
// vendor rebuild on every start, the later gates never running.
TEST_F(LegacyUpgradeTest, VendorsCopiedBeforeAreNotCopiedTwiceAndATakenNameGetsASuffix)
{
    auto db = fileAtVersion(275);
    exec(*db, QStringLiteral("INSERT INTO t_vendor (name, city) VALUES ('Camping World', 'Bowling Green'), "
                             "('Lazydays', 'Seffner')"));
    exec(*db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar, notes varchar)"));
    // The first row matches a vendor already there, with a NULL note on both sides, and is left
    // out. The other two share a name that is taken by a vendor in another city, so they differ
    // and come in as (2) and (3), counted on from the suffix given before.
    exec(*db, QStringLiteral("INSERT INTO vendor VALUES ('Camping World', 'Bowling Green', NULL), "
                             "('Lazydays', 'Tampa', ''), ('Lazydays', 'Orlando', 'open late')"));
    const QByteArray picture = encoded(drawn(9), "png");
    // The picture is here to prove that the upgrade went on: it reaches t_picture277 only if the
    // later steps run after the vendor rebuild.
    insert(*db, QStringLiteral("INSERT INTO t_service (id, pic1) VALUES (4, ?)"), {picture});
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    // The notes tell the rows apart: null for the two that were there, an empty text for the Tampa
    // row and "open late" for the Orlando row, so NULL and empty text are both kept as they were.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city, notes FROM t_vendor ORDER BY ID")),
              "Camping World|Bowling Green|null,Lazydays|Seffner|null,Lazydays (2)|Tampa|,"
              "Lazydays (3)|Orlando|open late");
    // The later gates ran: the picture moved, the retired tables are gone.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid FROM t_picture277")), "serv|4");
    for (const char* gone : {"vendor", "oldvendor"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
    // A changed name is written to the log once for each vendor, as no dialog tells the user about
    // it.
    EXPECT_EQ(log.lines.filter(QStringLiteral("'Lazydays (2)'")).size(), 1);
    EXPECT_EQ(log.lines.filter(QStringLiteral("'Lazydays (3)'")).size(), 1);
    db->close();
    openAndExpectNoChange();
}

// The query that looks for a name among the vendors fails. The step must stop and say in which
// check it happened, instead of treating the vendor as not there.
TEST_F(LegacyUpgradeTest, AFailedLookUpOfTheOldestVendorsNamesTheCheck)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-check.wmrl")));
    createOldestVendors(main);
    SchemaUpgrade upgrade(prep);
    {
        // The fault goes by the beginning of the statement and hits the look-up with the quoted
        // column name, which leaves the other reads of the step working.
        testing_support::StatementFault fault(main.handle(), "SELECT \"name\"");
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.CopyVendorCheck"));
        EXPECT_FALSE(upgrade.CopyVendor());
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    // dialogs.expect() is content with part of the text, so the opening words are checked
    // separately.
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(QStringLiteral("Database Error: ")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM VendorDBT")), 1);
}

// An old vendor table that cannot be removed is said; the vendors copied from
// it stay where they went and the old table is left.
TEST_F(LegacyUpgradeTest, AnOldestVendorTableThatCannotBeRemovedKeepsTheCopiedVendors)
{
    // There are two roads out of VendorDBT, straight to t_vendor and into the intermediate table
    // vendor. Both end with dropping the old table, and the refused drop has to be treated alike
    // on both.
    struct Case {
        const char* routine;
        const char* destination;
    } const cases[] = {{"Copy_vendorDBT2t_vendor", "t_vendor"}, {"CopyVendor", "vendor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        const QString routine = QString::fromLatin1(c.routine);
        platform::Database& main = mainOn(tempPath(routine + QStringLiteral(".wmrl")));
        createOldestVendors(main);
        SchemaUpgrade upgrade(prep);
        {
            // The database refuses to drop the old table (and only that).
            sqlite3_set_authorizer(
                main.handle(),
                [](void*, int action, const char* table, const char*, const char*, const char*) {
                    // For SQLITE_DROP_TABLE the table is the first text argument. The other
                    // actions are allowed, so reading, copying and creating go on as usual and the
                    // drop is the one thing that fails.
                    return action == SQLITE_DROP_TABLE && qstricmp(table, "VendorDBT") == 0 ? SQLITE_DENY : SQLITE_OK;
                },
                nullptr);
            dialogs.expect(QStringLiteral("Could not remove VendorDBT table: not authorized\nPrepareDB.") + routine);
            // CopyVendor returns success although the drop was refused, since the vendors did
            // arrive. The transaction around it is committed, so the rows checked below are those
            // that were really stored.
            if (routine == QStringLiteral("CopyVendor")) {
                Data::Transaction tx;
                EXPECT_TRUE(upgrade.CopyVendor());
                EXPECT_TRUE(tx.commit());
            } else {
                upgrade.Copy_vendorDBT2t_vendor();
            }
            dialogs.verifyAllShown();
            // The refusal is lifted before the tables are read, so the checks run on an ordinary
            // connection.
            sqlite3_set_authorizer(main.handle(), nullptr, nullptr);
        }
        EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM ") + QString::fromLatin1(c.destination)),
                  std::string("Lazydays|Tampa"));
        EXPECT_TRUE(tableNames(main).contains(QStringLiteral("VendorDBT")));
        Data::MainDB.reset();
    }
}

// Runs `onOpen` with each connection opened while it lives, so that a test can
// put a fault on the connection the preparation opens for itself.
class OnEveryNewConnection {
public:
    // SQLite calls the entry without any data of the caller's, so the function to run is kept in a
    // static member. This allows one living object of this class at a time: a second would replace
    // the function of the first, and whichever ended first would clear it for both.
    explicit OnEveryNewConnection(std::function<void(sqlite3*)> onOpen)
    {
        s_onOpen = std::move(onOpen);
        // sqlite3_auto_extension takes a function without parameters, though SQLite calls it with
        // the connection, an error text and its routines; the cast bridges the two. The static
        // function is set before this line, so a connection opened right after already finds it.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&entry));
    }
    ~OnEveryNewConnection()
    {
        // Taken off in the reverse order: first SQLite forgets the entry, then the function is
        // cleared. The list of automatic extensions belongs to the whole process, so without this
        // the hook would act on the connections of later tests.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&entry));
        s_onOpen = nullptr;
    }
    // A copy would share the static function, and its destructor would take the hook off while the
    // first object still lives.
    OnEveryNewConnection(const OnEveryNewConnection&) = delete;
    OnEveryNewConnection& operator=(const OnEveryNewConnection&) = delete;

private:
    static int entry(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        // Runs while the connection is being opened, before the program has sent its first
        // statement. The result must be SQLITE_OK, since an error from here would make the open
        // itself fail.
        if (s_onOpen)
            s_onOpen(db);
        return SQLITE_OK;
    }
    static inline std::function<void(sqlite3*)> s_onOpen;
};

// The oldest vendors of a file whose copy broke off are copied at the next
// start, beside a vendor entered meanwhile, and only once.
// Whether the vendor table is there cannot be read at the start that would
// copy the oldest vendors: the error is shown and they are copied at the next
// start, where they were left out for good without a word.
TEST_F(LegacyUpgradeTest, OldestVendorsWhoseTableListCannotBeReadAreCopiedAtTheNextStart)
{
    auto db = fileAtVersion(278);
    // The file claims the latest version, so the numbered upgrades do not run. What starts the
    // copy of the oldest vendors here is that t_vendor is missing. The control table goes as well,
    // so no record of an earlier copy is in the way.
    exec(*db, QStringLiteral("DROP TABLE t_vendor"));
    exec(*db, QStringLiteral("DROP TABLE t_app_control"));
    exec(*db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, city varchar)"));
    exec(*db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Camping World', 'Bowling Green'), ('Lazydays', 'Tampa')"));
    db->close();

    // Declared outside the block because it is made inside the hook, while openB() runs, and its
    // count is read after the hook is gone.
    std::unique_ptr<testing_support::StatementFault> fault;
    {
        OnEveryNewConnection hook([&fault](sqlite3* h) {
            // The first connection opened gets the fault and later ones stay free of it, so one
            // failure is placed in the whole start.
            if (!fault)
                fault = std::make_unique<testing_support::StatementFault>(
                    h, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        });
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.Copy_vendorDBT2t_vendor"));
        openB();
        dialogs.verifyAllShown();
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->fired(), 1);
    fault->forgetConnection();
    db = open(databasePath());
    // The start made t_vendor all the same, empty. Its absence can therefore not be what tells the
    // next start to copy; that has to be remembered in another way, and the old rows must still be
    // there.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vendor")), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM VendorDBT")), 2);
    db->close();

    openB();
    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY name")),
              "Camping World|Bowling Green,Lazydays|Tampa");
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("VendorDBT")));
    // Once the vendors have arrived, the record that the copy was still to be done is removed. If
    // it stayed, another start would try the copy again.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_app_control")), 0);
}

// Walks through several starts in a row on one file: two in which the copy breaks off, one in
// which it succeeds but the old table cannot be dropped, and one more that must change nothing. A
// vendor is entered in between and another changed afterwards.
TEST_F(LegacyUpgradeTest, OldestVendorsWhoseCopyBrokeOffAreCopiedAtTheNextStartOnce)
{
    auto db = fileAtVersion(278);
    exec(*db, QStringLiteral("DROP TABLE t_vendor"));
    exec(*db, QStringLiteral("DROP TABLE t_app_control"));
    exec(*db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, city varchar)"));
    exec(*db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Camping World', 'Bowling Green'), ('Lazydays', 'Tampa')"));
    db->close();

    // A start whose insert into the vendor table is interrupted after `spared` of them.
    const auto interruptedStart = [this](int spared) {
        // The fault is created by the hook on the first connection of the start, and the hook ends
        // with the block, so the connections the test opens afterwards are not touched.
        std::unique_ptr<testing_support::StatementFault> fault;
        {
            OnEveryNewConnection hook([&fault, spared](sqlite3* h) {
                if (fault)
                    return;
                fault = std::make_unique<testing_support::StatementFault>(h, "INSERT INTO t_vendor");
                // With spared = 1 the first vendor gets in and the second fails; with 0 the first
                // one fails already.
                fault->spareFirst(spared);
            });
            dialogs.expect(QStringLiteral("interrupted\nPrepareDB.Copy_vendorDBT2t_vendor"));
            openB();
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(fault->fired(), 1);
        fault->forgetConnection();
    };
    // One vendor had been inserted when the second failed. The empty t_vendor below shows that it
    // was taken back, so the next start does not begin with half the vendors.
    interruptedStart(1);
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vendor")), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM VendorDBT")), 2);
    // A vendor the user enters before the next start keeps its name.
    exec(*db, QStringLiteral("INSERT INTO t_vendor (name, city) VALUES ('Lazydays', 'Seffner')"));
    db->close();

    // The copy broken off again at the next start is still to be done.
    interruptedStart(0);
    db = open(databasePath());
    // The entered vendor is alone, so neither the earlier copy nor the one just broken off left a
    // row, and the source still has both of its own.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city FROM t_vendor")), "Lazydays|Seffner");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM VendorDBT")), 2);
    db->close();

    // The next start copies them; the old table cannot be removed this time.
    {
        // This hook has no fault object and acts on each connection opened while it lives,
        // refusing the drop of VendorDBT and nothing else.
        OnEveryNewConnection hook([](sqlite3* h) {
            sqlite3_set_authorizer(
                h,
                [](void*, int action, const char* table, const char*, const char*, const char*) {
                    return action == SQLITE_DROP_TABLE && qstricmp(table, "VendorDBT") == 0 ? SQLITE_DENY : SQLITE_OK;
                },
                nullptr);
        });
        dialogs.expect(QStringLiteral("Could not remove VendorDBT table: not authorized\nPrepareDB.Copy_vendorDBT2t_vendor"));
        openB();
        dialogs.verifyAllShown();
    }
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    // The entered vendor was first and keeps its plain name. The old one of the same name, from
    // another city, is added with (2), and the remaining one comes in as it is.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY ID")),
              "Lazydays|Seffner,Camping World|Bowling Green,Lazydays (2)|Tampa");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM VendorDBT")), 2);
    // A copied vendor the user changes is not copied a second time.
    exec(*db, QStringLiteral("UPDATE t_vendor SET city = 'Nashville' WHERE name = 'Camping World'"));
    db->close();
    // VendorDBT is still in the file with both rows, and one copied vendor now has another city. A
    // start that compared the tables again would take the old row for a new vendor and add it; the
    // dump shows that none is added.
    openAndExpectNoChange();
    // Two interrupted copies and one refused drop make three messages. The last start added none.
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

// The copy of the oldest vendors breaks off and the record that it is still
// to do cannot be written right after: it is recorded later in the same
// start, and the next start copies them. This start makes the table whose
// absence would have run the copy again, so they were left out for good.
TEST_F(LegacyUpgradeTest, OldestVendorsWhoseBrokenOffCopyCannotBeRecordedAtOnceAreCopiedAtTheNextStart)
{
    auto db = fileAtVersion(278);
    exec(*db, QStringLiteral("DROP TABLE t_vendor"));
    exec(*db, QStringLiteral("DROP TABLE t_app_control"));
    exec(*db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, city varchar)"));
    exec(*db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Camping World', 'Bowling Green'), ('Lazydays', 'Tampa')"));
    db->close();

    std::unique_ptr<testing_support::StatementFault> fault;
    {
        OnEveryNewConnection hook([&fault](sqlite3* h) {
            if (fault)
                return;
            fault = std::make_unique<testing_support::StatementFault>(h, "INSERT INTO t_vendor");
            // The first failure breaks off the copy and the second hits the writing of the record
            // that should follow it. The two are chained, so the record fails at its first attempt
            // and a later attempt in the same start gets through.
            fault->thenFail("INSERT INTO \"t_app_control\"");
        });
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.Copy_vendorDBT2t_vendor"));
        openB();
        dialogs.verifyAllShown();
    }
    ASSERT_TRUE(fault);
    // Both failures have to be seen. With a count of 1 the record would have been written at once,
    // and the test would repeat the one before it.
    EXPECT_EQ(fault->fired(), 2);
    fault->forgetConnection();
    db = open(databasePath());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vendor")), 0);
    db->close();

    openB();
    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY name")),
              "Camping World|Bowling Green,Lazydays|Tampa");
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("VendorDBT")));
    // One message across both starts: the record that could not be written at once is made good
    // without a dialog of its own.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// The rebuilt vendors stay when the database refuses to retire the old table.
TEST_F(LegacyUpgradeTest, AVendorTableThatCannotBeRetiredKeepsTheRebuiltVendors)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-rename.wmrl")));
    createUnretirableVendors(main);
    SchemaUpgrade upgrade(prep);
    dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
    // The vendors are rebuilt into t_vendor first and the old table is renamed to oldvendor last.
    // The refused rename is therefore reported when the new rows are complete, and they are kept.
    upgrade.A_Mod_276_t_vendor();
    dialogs.verifyAllShown();
    sqlite3_set_authorizer(main.handle(), nullptr, nullptr);
    EXPECT_EQ(rows(main, QStringLiteral("SELECT ID, name, city FROM t_vendor ORDER BY ID")),
              std::string("1|Lazydays|Tampa,2|Holiday RV|Orlando"));
    EXPECT_TRUE(tableNames(main).contains(QStringLiteral("vendor")));
    EXPECT_FALSE(tableNames(main).contains(QStringLiteral("oldvendor")));

    // A rebuild whose end cannot be committed says so under its own name.
    {
        // The step commits a transaction of its own, so a failing COMMIT belongs to it and the
        // message has to carry its name.
        testing_support::StatementFault fault(main.handle(), "COMMIT");
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.A_Mod_276_t_vendor"));
        upgrade.A_Mod_276_t_vendor();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
}

// While the old vendor table cannot be retired, later starts only try to
// retire it again: vendors changed or deleted meanwhile are not brought back.
TEST_F(LegacyUpgradeTest, VendorsChangedWhileTheOldTableCannotBeRetiredAreNotBroughtBack)
{
    // Three runs of the same step on one connection: the first rebuilds and is refused the rename,
    // the second is refused again after the user's changes, the third may rename. The vendors must
    // come from the first run alone.
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-retire-later.wmrl")));
    createUnretirableVendors(main);
    SchemaUpgrade upgrade(prep);
    dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
    upgrade.A_Mod_276_t_vendor();
    dialogs.verifyAllShown();
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY ID")),
              std::string("Lazydays|Tampa,Holiday RV|Orlando"));

    // The user moves one vendor and deletes the other before the next start.
    exec(main, QStringLiteral("UPDATE t_vendor SET city = 'Seffner' WHERE name = 'Lazydays'"));
    exec(main, QStringLiteral("DELETE FROM t_vendor WHERE name = 'Holiday RV'"));
    dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
    upgrade.A_Mod_276_t_vendor();
    dialogs.verifyAllShown();
    // The old table still holds the former city and the deleted vendor. One row with the new city
    // shows that the second run read nothing from it and went straight to the rename.
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM t_vendor")), std::string("Lazydays|Seffner"));
    EXPECT_TRUE(tableNames(main).contains(QStringLiteral("vendor")));

    sqlite3_set_authorizer(main.handle(), nullptr, nullptr);
    upgrade.A_Mod_276_t_vendor();
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM t_vendor")), std::string("Lazydays|Seffner"));
    EXPECT_FALSE(tableNames(main).contains(QStringLiteral("vendor")));
    EXPECT_TRUE(tableNames(main).contains(QStringLiteral("oldvendor")));
    // The record has done its work once the old table is renamed, and it goes with that rename.
    // The two messages counted below are from the two refused attempts.
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM t_app_control")), 0);
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// The record that the old table is all that is left to retire cannot be
// read: the rebuild stops and is tried at the next start, rather than
// copying the old vendors over the ones changed or deleted since.
TEST_F(LegacyUpgradeTest, AnUnreadRecordOfTheVendorRebuildStopsItRatherThanCopyingAgain)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-record-unread.wmrl")));
    createUnretirableVendors(main);
    SchemaUpgrade upgrade(prep);
    dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
    upgrade.A_Mod_276_t_vendor();
    dialogs.verifyAllShown();
    exec(main, QStringLiteral("UPDATE t_vendor SET city = 'Seffner' WHERE name = 'Lazydays'"));
    exec(main, QStringLiteral("DELETE FROM t_vendor WHERE name = 'Holiday RV'"));
    // The dump is taken after the user's changes and includes the control table, so both the
    // vendors and the record can be compared after each failed read.
    const QString before = dump(main);

    // The record is read with two statements, and either may fail: the one that asks whether the
    // control table is there and the one that counts the matching row. An unread record must not
    // pass for a missing one, as that would start the copy again.
    for (const char* read : {"SELECT count(*) FROM t_app_control", "SELECT name FROM sqlite_master"}) {
        SCOPED_TRACE(read);
        testing_support::StatementFault fault(main.handle(), read);
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.A_Mod_276_t_vendor"));
        upgrade.A_Mod_276_t_vendor();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());
    }

    // With the refusal lifted and the record readable again, the run does what was left, the
    // rename, and the changed vendor stays as it is.
    sqlite3_set_authorizer(main.handle(), nullptr, nullptr);
    upgrade.A_Mod_276_t_vendor();
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM t_vendor")), std::string("Lazydays|Seffner"));
    EXPECT_FALSE(tableNames(main).contains(QStringLiteral("vendor")));
}

// The record that the old vendor table is all that is left to retire cannot
// be written: the rebuild is undone and tried at the next start, where the
// rebuilt vendors stayed without it and a later start copied the old table
// again over the vendors changed or deleted since.
TEST_F(LegacyUpgradeTest, ARecordOfTheVendorRebuildThatCannotBeWrittenUndoesTheRebuild)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-record-unwritten.wmrl")));
    createUnretirableVendors(main);
    // The control table is made beforehand, so the dump before the run already holds it and any
    // difference afterwards comes from the rebuild. It also lets the first fault reach the insert
    // into it.
    exec(main, SchemaTables::appControlCreateSql());
    const QString before = dump(main);
    SchemaUpgrade upgrade(prep);
    const struct {
        const char* statement;
        int spared;
    } cases[] = {{"INSERT INTO \"t_app_control\"", 0}, {"SELECT name FROM sqlite_master", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        testing_support::StatementFault fault(main.handle(), c.statement);
        // The second statement is spared once: its first run belongs to reading the record, its
        // next to writing it, and the writing is what has to fail here.
        fault.spareFirst(c.spared);
        // Two messages come in this order: the refused rename, which alone would keep the rebuilt
        // vendors, and then the failure to record it, which is why they are taken back.
        dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.A_Mod_276_t_vendor"));
        upgrade.A_Mod_276_t_vendor();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());
    }

    // Without a fault the rename is still refused, but the record can be written. So the two
    // vendors stay and the one record tells later runs that the rename is what remains.
    dialogs.expect(QStringLiteral("not authorized\nPrepareDB.A_Mod_276_t_vendor"));
    upgrade.A_Mod_276_t_vendor();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM t_vendor")), 2);
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM t_app_control")), 1);
}

// A current vendor table that cannot be read is taken as empty: the oldest
// vendors are still carried into the intermediate table.
TEST_F(LegacyUpgradeTest, AnUnreadableVendorTableCountsAsEmptyForTheOldestVendors)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("vendor-unread.wmrl")));
    createOldestVendors(main);
    exec(main, currentTable(SchemaTables::Table::t_vendor));
    exec(main, QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Holiday RV')"));
    SchemaUpgrade upgrade(prep);
    {
        // Only the reading of the rows fails; the table itself is there. The step is expected to
        // go on, return true and show no dialog.
        testing_support::StatementFault fault(main.handle(), "Select * FROM t_vendor");
        EXPECT_TRUE(upgrade.CopyVendor());
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_TRUE(dialogs.shown().empty());
    // The old vendor went to the intermediate table and the current one was not touched, so
    // nothing is overwritten by taking the unread table as empty.
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM vendor")), std::string("Lazydays|Tampa"));
    EXPECT_FALSE(tableNames(main).contains(QStringLiteral("VendorDBT")));
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name FROM t_vendor")), std::string("Holiday RV"));
}

TEST_F(LegacyUpgradeTest, ARetiredVendorTableLeftBehindJoinsTheVendorsAndNoLongerStopsTheRebuild)
{
    auto db = fileAtVersion(275);
    exec(*db, QStringLiteral("INSERT INTO t_vendor (name, city) VALUES ('Camping World', 'Bowling Green')"));
    exec(*db, QStringLiteral("CREATE TABLE oldvendor (name varchar, city varchar)"));
    // The three rows stand for the three possible outcomes: one equal to a current vendor is
    // dropped, one unknown is added, and one whose name is taken by another city is added with a
    // number.
    exec(*db, QStringLiteral("INSERT INTO oldvendor VALUES ('Camping World', 'Bowling Green'), "
                             "('Holiday RV', 'Orlando'), ('Lazydays', 'Seffner')"));
    exec(*db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
    exec(*db, QStringLiteral("INSERT INTO vendor VALUES ('Lazydays', 'Tampa')"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    // The order of the ids shows the order of the work: the current vendor, then the rows of
    // vendor, then those of the retired table. The Tampa row therefore keeps the plain name and
    // the retired one gets (2).
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY ID")),
              "Camping World|Bowling Green,Lazydays|Tampa,Holiday RV|Orlando,Lazydays (2)|Seffner");
    for (const char* gone : {"vendor", "oldvendor"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone))) << gone;
}

// Any retired table of an earlier run in the way of a rename is kept aside
// instead of stopping its gate on every start.
TEST_F(LegacyUpgradeTest, ARetiredTableInTheWayIsKeptAsideAndTheCopyGoesOn)
{
    auto db = legacyFile();
    createService(*db);
    // The labour cost 1.23456 becomes 1.2346 and the tax -0.00005 becomes -0.0001, so a half in
    // the fifth decimal is rounded away from zero for negative amounts too.
    exec(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component, ST_cost, ST_cost_labor, ST_cost_tax) "
                             "VALUES (1, 'Roof', 12.5, 1.23456, -0.00005)"));
    // The copy of service ends with a rename to oldservice, and this table already holds that
    // name. It has other rows, so dropping it to make room would lose data.
    exec(*db, QStringLiteral("CREATE TABLE oldservice (ST_id integer, ST_component varchar)"));
    exec(*db, QStringLiteral("INSERT INTO oldservice VALUES (7, 'Awning')"));
    db->close();

    dialogs.expect(kNoInventory);
    openB();

    EXPECT_EQ(dialogs.shownTexts(), QStringList{kNoInventory});
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    // Amounts are held to four decimals.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT component, cost, cost_labor, cost_tax FROM t_service")),
              "Roof|12.5|1.2346|-0.0001");
    // The leftover lives on under the first free number with its row, while the table just copied
    // is gone after the last cleanup. The log names the new place once.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT ST_id, ST_component FROM oldservice_2")), "7|Awning");
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("service")));
    EXPECT_EQ(log.lines.filter(QStringLiteral("oldservice_2")).size(), 1);
}

TEST_F(LegacyUpgradeTest, APictureCopiedByAnEarlierInterruptedMoveIsNotCopiedAgain)
{
    auto db = fileAtVersion(276);
    const QByteArray a = encoded(drawn(7), "png");
    const QByteArray b = encoded(drawn(8), "png");
    // Two pictures in columns, of which the first is already in the picture table as well. The
    // move has to recognise it by its owner and name and copy just the second.
    insert(*db, QStringLiteral("INSERT INTO t_service (id, pic1, pic2) VALUES (3, ?, ?)"), {a, b});
    // pic1 was copied before that move stopped; its column was never cleared.
    insert(*db, QStringLiteral("INSERT INTO t_service_picture (version, created, modified, owner, ownerid, picturedata, "
                               "picturename) VALUES (1, '2020-01-01', '2020-01-01', 'serv', 3, ?, '1')"),
           {a});
    db->close();

    openB();

    db = open(databasePath());
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename FROM t_picture277 ORDER BY id")),
              "serv|3|1,serv|3|2");
    // Both columns are cleared, also the one whose picture was not copied in this run; otherwise
    // it would be found again later.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service WHERE pic1 IS NOT NULL OR pic2 IS NOT NULL")),
              0);
}

// --- Failures ------------------------------------------------------------------------

TEST_F(LegacyUpgradeTest, AFailingStepLeavesTheFileAsItWasAndTheGateRunsAgainNextTime)
{
    // Two steps of the same upgrade are set up, a service copy that works and a component copy
    // that a trigger makes fail. What is tested is that the first is undone together with the
    // second.
    auto db = legacyFile();
    createService(*db);
    exec(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (1, 'Roof')"));
    createPartDBT(*db);
    exec(*db, currentTable(SchemaTables::Table::t_parts));
    exec(*db, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Entered later', '277')"));
    // A component the file itself refuses to take.
    exec(*db, QStringLiteral("CREATE TRIGGER no_pumps BEFORE INSERT ON t_parts WHEN NEW.name = 'Pump' "
                             "BEGIN SELECT RAISE(ABORT, 'no pumps'); END"));
    // The second name has a leading blank, and the trigger compares with 'Pump' exactly. The first
    // row is enough to stop the copy.
    exec(*db, QStringLiteral("INSERT INTO part_DBT (PT_name) VALUES ('Pump'), (' Pump')"));
    db->close();
    // The message about the missing inventory table is not announced for this start, since the
    // inventory rebuild must not be reached.
    dialogs.expect(QStringLiteral("no pumps\nPrepareDB.CopyParts"));

    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 0);
    // The service copy that ran before the failing step is undone as well,
    // and no later gate ran.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service")), 0);
    // The sources are back under their own names with their rows, and the names they would have
    // been given are absent, so the renames were undone along with the copies.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM service")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM part_DBT")), 2);
    for (const char* absent : {"oldservice", "oldpart_DBT", "new_t_parts", "old_t_parts"})
        EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(absent))) << absent;
    EXPECT_FALSE(db->inTransaction());

    // With the trigger gone, the next start repeats the whole upgrade from the untouched file and
    // now meets the missing inventory table, which is why the message is expected here.
    exec(*db, QStringLiteral("DROP TRIGGER no_pumps"));
    db->close();
    dialogs.expect(kNoInventory);
    openB();

    // The two legacy rows read alike once trimmed: one component.
    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT group_concat(name, ',') FROM t_parts")),
              std::string("Entered later,Pump"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service")), 1);
}

// A later column the open could not add to a legacy table (its add
// interrupted) is read as the empty column the add makes: the rows still
// come over, with their pictures, before the gates store their numbers.
TEST_F(LegacyUpgradeTest, ALegacyTableMissingAColumnTheOpenCouldNotAddIsCopiedAllTheSame)
{
    // In each case one ADD COLUMN of the opening check fails, in a different legacy table. The
    // copy has to read the missing column as empty, and the result shows it as 0, the same value a
    // column that was added would give.
    const struct {
        const char* name;
        const char* failingAdd;
        const char* copied;   // the copied row and its column the add left out
        const char* expected;
    } cases[] = {
        {"service", "ALTER TABLE service ADD COLUMN enhance_id", "SELECT component, enhance_id FROM t_service", "Roof|0"},
        {"component", "ALTER TABLE part_DBT ADD COLUMN PT_enhance_id", "SELECT name, enhance_id FROM t_parts", "Pump|0"},
        {"fill", "ALTER TABLE fuel_DBT ADD COLUMN Exclude", "SELECT vehicle, Exclude FROM t_fuel", "Bus|0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The later cases begin like a fresh start of the program: the file of the case before is
        // removed and the state kept in GlobalModule is reset.
        if (n++ > 0) {
            QFile::remove(databasePath());
            GlobalModule::ResetState();
        }
        // All three legacy tables are filled in each case, so the test also sees that the failure
        // in one of them does not hold up the copies of the other two.
        auto db = legacyFile();
        createService(*db);
        insert(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component, ST_pic1) VALUES (4, 'Roof', ?)"),
               {encoded(drawn(7), "png")});
        createPartDBT(*db);
        exec(*db, QStringLiteral("INSERT INTO part_DBT (PT_id, PT_name) VALUES (2, 'Pump')"));
        createFuelDBT(*db);
        exec(*db, QStringLiteral("INSERT INTO fuel_DBT (gal, cost, vehicle) VALUES (10, 30, 'Bus')"));
        db->close();
        std::unique_ptr<testing_support::StatementFault> fault;
        {
            OnEveryNewConnection hook([&fault, &c](sqlite3* h) {
                if (!fault)
                    fault = std::make_unique<testing_support::StatementFault>(h, c.failingAdd);
            });
            // The failed add is told at the opening check and the missing inventory table later in
            // the upgrade, so the two messages are announced in that order.
            dialogs.expect(QStringLiteral("DB Alter Error: \ninterrupted\nPrepareDB.AlterAddColumn"));
            dialogs.expect(kNoInventory);
            openB();
            dialogs.verifyAllShown();
        }
        ASSERT_TRUE(fault);
        // One failure and no more: the check does not try the same column a second time during
        // this start.
        EXPECT_EQ(fault->fired(), 1);
        fault->forgetConnection();

        db = open(databasePath());
        EXPECT_EQ(version(*db), 278);
        EXPECT_EQ(rows(*db, QString::fromLatin1(c.copied)), c.expected);
        for (const char* copy : {"t_service", "t_parts", "t_fuel"})
            EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(copy)), 1) << copy;
        // The service's picture follows it to the one picture table.
        EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename FROM t_picture277")), "serv|1|1");
        for (const char* gone : {"service", "part_DBT", "fuel_DBT"})
            EXPECT_FALSE(tableNames(*db).contains(QString::fromLatin1(gone), Qt::CaseInsensitive)) << gone;
        db->close();
    }
}

// A legacy table whose columns cannot be listed is not taken for another
// layout and passed over: the step fails, so its gate is undone and runs
// again at the next start, and nothing of the table is changed.
// A leftover in the way of a rename is kept aside under the first free name;
// a table list that cannot be read names none free: the error is shown and
// the step stops, where it asked for ever.
TEST_F(LegacyUpgradeTest, ALeftoverInTheWayWhileTheTableListCannotBeReadStopsItsStep)
{
    // A case is a leftover in the way, a step that needs its name, and the name the step reports
    // under. The steps are held as pointers to members of SchemaUpgrade, so one loop can run them
    // all with (upgrade.*c.step)().
    const struct {
        const char* name;
        void (*create)(platform::Database&);
        bool (SchemaUpgrade::*step)();
        const char* routine;
        const char* asideRows;   // the leftover under its new name, once the list reads again
    } cases[] = {
        {"oldservice",
         [](platform::Database& db) {
             createService(db);
             exec(db, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (4, 'Roof')"));
             exec(db, currentTable(SchemaTables::Table::t_service));
             exec(db, currentTable(SchemaTables::Table::t_service_picture));
             exec(db, QStringLiteral("CREATE TABLE oldservice (ST_id integer, ST_component varchar)"));
             exec(db, QStringLiteral("INSERT INTO oldservice VALUES (7, 'Awning')"));
         },
         &SchemaUpgrade::CopyService, "PrepareDB.CopyService", "7|Awning"},
        {"oldvendor",
         [](platform::Database& db) {
             exec(db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
             exec(db, QStringLiteral("INSERT INTO vendor VALUES ('Lazydays', 'Tampa')"));
             exec(db, currentTable(SchemaTables::Table::t_vendor));
             // Another layout: kept aside, not joined to the vendors.
             exec(db, QStringLiteral("CREATE TABLE oldvendor (shop varchar)"));
             exec(db, QStringLiteral("INSERT INTO oldvendor VALUES ('Holiday RV')"));
         },
         &SchemaUpgrade::RebuildVendors, "PrepareDB.A_Mod_276_t_vendor", "Holiday RV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database& main = mainOn(tempPath(QStringLiteral("aside-%1.wmrl").arg(QLatin1String(c.name))));
        c.create(main);
        const QString before = dump(main);
        SchemaUpgrade upgrade(prep);
        {
            // Up to 500 readings of the table list fail, far more than the step needs. With a
            // single failure a step that simply asked again would succeed and hide that it kept
            // asking.
            testing_support::StatementFault fault(main.handle(), "SELECT count(*) FROM sqlite_master", 500);
            dialogs.expect(QStringLiteral("interrupted\n") + QString::fromLatin1(c.routine));
            // The step does not undo its own work; it returns false and leaves the rollback to its
            // caller. The test takes the part of the caller, which is why the dump can be compared
            // afterwards.
            Data::Transaction tx;
            EXPECT_FALSE((upgrade.*c.step)());
            tx.rollback();
            dialogs.verifyAllShown();
            // A few readings may fail before the step gives up, so the exact number is left open.
            // Ten is well below the 500 that a search without an end would use up.
            EXPECT_LT(fault.fired(), 10);
        }
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());

        // At the next start the leftover goes aside as usual.
        {
            // The same object runs the step again on the unchanged file, this time with a readable
            // list, and the work is committed.
            Data::Transaction tx;
            EXPECT_TRUE((upgrade.*c.step)());
            EXPECT_TRUE(tx.commit());
        }
        // The first free name is the old one with _2. Its row shows that the leftover was renamed
        // and not replaced.
        EXPECT_EQ(rows(main, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(c.name) + QStringLiteral("_2")),
                  c.asideRows);
        Data::MainDB.reset();
    }
}

// No leftover in the way, but the table list that would say so cannot be
// read: the database error, and the step runs again at the next start,
// where the rename of a leftover that was not there failed with "no such
// table".
TEST_F(LegacyUpgradeTest, ARenameWhoseWayCannotBeSeenClearIsToldAndTriedAgain)
{
    // sparedLists places the fault: a step reads the table list for other reasons before it looks
    // whether the new name is free. CopyFuel does so twice and CopyService once, so a step that
    // gains or loses such a read needs its number changed here.
    const struct {
        const char* name;
        void (*create)(platform::Database&);
        const char* row;
        bool (SchemaUpgrade::*step)();
        int sparedLists;   // table lists read before the rename's own
        const char* routine;
        const char* renamed;
    } cases[] = {
        {"fuel_DBT", &LegacyUpgradeTest::createFuelDBT, "INSERT INTO fuel_DBT (gal, vehicle) VALUES (10, 'Bus')",
         &SchemaUpgrade::CopyFuel, 2, "PrepareDB.CopyFuel", "oldfuel_DBT"},
        {"service",
         [](platform::Database& db) {
             createService(db);
             exec(db, currentTable(SchemaTables::Table::t_service));
             exec(db, currentTable(SchemaTables::Table::t_service_picture));
         },
         "INSERT INTO service (ST_id, ST_component) VALUES (4, 'Roof')", &SchemaUpgrade::CopyService, 1,
         "PrepareDB.CopyService", "oldservice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database& main = mainOn(tempPath(QStringLiteral("way-%1.wmrl").arg(QLatin1String(c.name))));
        c.create(main);
        exec(main, QString::fromLatin1(c.row));
        const QString before = dump(main);
        SchemaUpgrade upgrade(prep);
        {
            testing_support::StatementFault fault(main.handle(), "SELECT count(*) FROM sqlite_master");
            fault.spareFirst(c.sparedLists);
            dialogs.expect(QStringLiteral("interrupted\n") + QString::fromLatin1(c.routine));
            Data::Transaction tx;
            // By now the rows were copied and just the rename was left. The step still has to
            // return false, so that the rollback takes the copy away and the next start does it in
            // full.
            EXPECT_FALSE((upgrade.*c.step)());
            tx.rollback();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());

        {
            Data::Transaction tx;
            // The second attempt sees that nothing is in the way and renames without a leftover,
            // so the old table is found under the name given in the case.
            EXPECT_TRUE((upgrade.*c.step)());
            EXPECT_TRUE(tx.commit());
        }
        EXPECT_TRUE(tableNames(main).contains(QString::fromLatin1(c.renamed)));
        Data::MainDB.reset();
    }
}

// An unread column list looks like a table without columns. Each step is given a failing list at
// the point where it would decide about a layout, and must report the error and return false
// rather than act on the empty answer.
TEST_F(LegacyUpgradeTest, ALegacyTableWhoseColumnsCannotBeListedStopsItsStep)
{
    const struct {
        const char* name;
        void (*create)(platform::Database&);
        const char* row;
        bool (SchemaUpgrade::*step)();
        // The number of column lists the step reads before the one that has to fail. For t_parts
        // kept, the first list belongs to part_DBT and the second to the destination, hence 1.
        int sparedLists;   // column lists read before the step's own
        const char* routine;
    } cases[] = {
        {"service", &LegacyUpgradeTest::createService, "INSERT INTO service (ST_id, ST_component) VALUES (4, 'Roof')",
         &SchemaUpgrade::CopyService, 0, "PrepareDB.CopyService"},
        {"t_service_picture",
         [](platform::Database& db) {
             exec(db, QStringLiteral("CREATE TABLE t_service_picture (id integer NOT NULL PRIMARY KEY, created date, "
                                     "modified date, owner varchar, ownerid integer, picturedata blob, "
                                     "picturename varchar)"));
         },
         "INSERT INTO t_service_picture (owner, ownerid, picturename) VALUES ('serv', 4, 'a')",
         &SchemaUpgrade::CopyServicePic, 1, "PrepareDB.CopyServicePic"},
        {"fuel_DBT", &LegacyUpgradeTest::createFuelDBT, "INSERT INTO fuel_DBT (gal, vehicle) VALUES (10, 'Bus')",
         &SchemaUpgrade::CopyFuel, 0, "PrepareDB.CopyFuel"},
        // The list of a destination kept for its rows, read to add what its
        // older layout lacks: unread, every column was taken as missing.
        {"t_parts kept",
         [](platform::Database& db) {
             createPartDBT(db);
             QString older = currentTable(SchemaTables::Table::t_parts);
             older.replace(QStringLiteral(",pic9 blob,pic10 blob"), QString());
             exec(db, older);
             exec(db, QStringLiteral("INSERT INTO t_parts (name, version) VALUES ('Fan', '1')"));
         },
         "INSERT INTO part_DBT (PT_name) VALUES ('Pump')", &SchemaUpgrade::CopyParts, 1, "PrepareDB.CopyParts"},
        // The list that tells a current layout from an older one: unread, a
        // current table was taken for an older one.
        {"inventory_table",
         [](platform::Database& db) { exec(db, currentTable(SchemaTables::Table::inventory_table)); },
         "INSERT INTO inventory_table (item_name, version) VALUES ('Chairs', '3')",
         &SchemaUpgrade::A_Mod_276_inventory_table, 0, "PrepareDB.A_Mod_276_inventory_table"},
        {"t_service_picture of today",
         [](platform::Database& db) { exec(db, currentTable(SchemaTables::Table::t_service_picture)); },
         "INSERT INTO t_service_picture (id, version, owner, ownerid, picturename) VALUES (7, 1, 'serv', 4, 'a')",
         &SchemaUpgrade::CopyServicePic, 0, "PrepareDB.CopyServicePic"},
        {"inventory_table beside the oldest items",
         [](platform::Database& db) {
             createInventoryDBT(db, QStringLiteral("inventory_item_DBT"));
             exec(db, currentTable(SchemaTables::Table::inventory_table));
             exec(db, QStringLiteral("INSERT INTO inventory_table (item_name, version) VALUES ('Chairs', '3')"));
         },
         "INSERT INTO inventory_item_DBT (INV_item_name) VALUES ('Hose')", &SchemaUpgrade::CopyInventory, 0,
         "PrepareDB.CopyInventory"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database& main = mainOn(tempPath(QStringLiteral("unlisted-%1.wmrl").arg(n++)));
        c.create(main);
        exec(main, QString::fromLatin1(c.row));
        // Taken after the tables and the row are in place, so the dump holds just what the step
        // started from.
        const QString before = dump(main);
        SchemaUpgrade upgrade(prep);
        {
            testing_support::StatementFault fault(main.handle(), "SELECT name, type, pk FROM pragma_table_info");
            fault.spareFirst(c.sparedLists);
            dialogs.expect(QStringLiteral("interrupted\n") + QString::fromLatin1(c.routine));
            // Here no transaction surrounds the step, and the file must be unchanged all the same:
            // the list is read before the step writes anything.
            EXPECT_FALSE((upgrade.*c.step)());
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());
        Data::MainDB.reset();
    }
}

// A legacy table the file does not have, while the table list cannot be
// read: its column list, empty, says it is not there, and the step passes
// quietly, where it said the table lacked every column.
TEST_F(LegacyUpgradeTest, ALegacyTableNotThereWhileTheTableListCannotBeReadIsPassedQuietly)
{
    // Six steps are run on a file that has none of their sources. The table list fails once, so
    // each step has to learn from the empty column list that its table is missing.
    const struct {
        const char* name;
        bool (SchemaUpgrade::*step)();
    } cases[] = {
        {"fuel_DBT", &SchemaUpgrade::CopyFuel},         {"service", &SchemaUpgrade::CopyService},
        {"VendorDBT", &SchemaUpgrade::CopyVendor},      {"vendor", &SchemaUpgrade::RebuildVendors},
        {"vehicles", &SchemaUpgrade::A_Mod_276_t_vehicle}, {"t_Enh_pic", &SchemaUpgrade::CopyEhnPic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Database& main = mainOn(tempPath(QStringLiteral("not-there-%1.wmrl").arg(QLatin1String(c.name))));
        // One current vehicle is put in because the vehicle step makes t_vehicle anew. If it went
        // on without its source, this row would be lost and the dump would show it.
        exec(main, currentTable(SchemaTables::Table::t_vehicle));
        exec(main, QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
        const QString before = dump(main);
        SchemaUpgrade upgrade(prep);
        {
            testing_support::StatementFault fault(main.handle(), "SELECT count(*) FROM sqlite_master");
            Data::Transaction tx;
            // A missing source counts as done, so the step returns true; false would undo the
            // upgrade and stop it at each start.
            EXPECT_TRUE((upgrade.*c.step)());
            EXPECT_TRUE(tx.commit());
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dump(main).toStdString(), before.toStdString());
        Data::MainDB.reset();
    }
}

// The retired vendor table of an interrupted rebuild is no foreign layout
// because its column list could not be read: its vendors are not set aside.
TEST_F(LegacyUpgradeTest, ARetiredVendorTableWhoseColumnsCannotBeListedStopsTheRebuild)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("unlisted-oldvendor.wmrl")));
    exec(main, QStringLiteral("CREATE TABLE oldvendor (name varchar, city varchar)"));
    exec(main, QStringLiteral("INSERT INTO oldvendor VALUES ('Holiday RV', 'Orlando')"));
    exec(main, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
    exec(main, QStringLiteral("INSERT INTO vendor VALUES ('Lazydays', 'Tampa')"));
    const QString before = dump(main);
    SchemaUpgrade upgrade(prep);
    {
        testing_support::StatementFault fault(main.handle(), "SELECT name, type, pk FROM pragma_table_info");
        // The second list is that of oldvendor. Taken for empty, it would look like a table of
        // another layout and be put aside with its vendor.
        fault.spareFirst(1);   // the list of vendor itself
        dialogs.expect(QStringLiteral("interrupted\nPrepareDB.A_Mod_276_t_vendor"));
        upgrade.A_Mod_276_t_vendor();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(dump(main).toStdString(), before.toStdString());

    // With the list readable, the retired vendor joins the others after those of vendor. No table
    // named oldvendor_ with a number exists, so it was not put aside in either run.
    upgrade.A_Mod_276_t_vendor();
    EXPECT_EQ(rows(main, QStringLiteral("SELECT name, city FROM t_vendor ORDER BY ID")),
              "Lazydays|Tampa,Holiday RV|Orlando");
    EXPECT_EQ(tableNames(main).filter(QStringLiteral("oldvendor_")).size(), 0);
    Data::MainDB.reset();
}

TEST_F(LegacyUpgradeTest, APictureThatCannotBeMovedKeepsEveryPictureInItsColumn)
{
    auto db = fileAtVersion(276);
    insert(*db, QStringLiteral("INSERT INTO t_parts (name, pic1) VALUES ('Fan', ?)"), {encoded(drawn(3), "png")});
    // The trigger sits on the table that the component pictures pass through on their way to
    // t_picture277, so the move fails at its first insert.
    exec(*db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t_part_picture "
                             "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    db->close();
    dialogs.expect(QStringLiteral("disk says no\nPrepareDB.partMakePic"));

    openB();

    db = open(databasePath());
    // The version is still 276, the picture is in its column and both picture tables are empty, so
    // the next start finds exactly what this one found.
    EXPECT_EQ(version(*db), 276);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_parts WHERE pic1 IS NOT NULL")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_part_picture")), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_picture277")), 0);

    exec(*db, QStringLiteral("DROP TRIGGER refuse"));
    db->close();
    // With the trigger gone the same start succeeds, and the column is cleared in the same run in
    // which the picture arrives.
    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_picture277")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_parts WHERE pic1 IS NOT NULL")), 0);
}

TEST_F(LegacyUpgradeTest, AVersionThatCannotBeStoredUndoesTheGatesWork)
{
    auto db = fileAtVersion(276);
    // The number stays 276, so the upgrade still begins, but the version record now has another id
    // and the update at the end is expected to fail for want of its row.
    exec(*db, QStringLiteral("UPDATE t_app_version SET id = 2"));
    insert(*db, QStringLiteral("INSERT INTO t_parts (name, pic1) VALUES ('Fan', ?)"), {encoded(drawn(6), "png")});
    db->close();
    dialogs.expect(QStringLiteral("Error updating t_app_version record=PrepareDB.A_Mod_t_app_version_update"));

    openB();

    db = open(databasePath());
    // The picture had been moved by the time the version was to be written. It is back in its
    // column, since a file with moved pictures and the old number would go through the same
    // upgrade again.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, version FROM t_app_version")), "2|276");
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_parts WHERE pic1 IS NOT NULL")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_picture277")), 0);
    EXPECT_FALSE(db->inTransaction());
}

// The two picture tables of the oldest layout are rebuilt beside
// themselves: rows renumbered in copy order, base64 pictures stored as PNG,
// an empty picture as none, and the old table kept aside under its own name.
// A staging table that cannot be made is named in each rebuild's own words
// and nothing is changed.
TEST_F(LegacyUpgradeTest, TheOldPictureTablesAreRebuiltBesideThemselves)
{
    const QByteArray jpeg = encoded(drawn(5), "jpg");
    // The two tables differ in small ways: the spelling of the names put aside and of the staging
    // tables, a note column in t_Enh_pic alone, and a version in t_service_picture alone. The
    // service flag chooses between them below.
    const struct {
        const char* table;
        bool service;
        const char* aside;
        const char* staging;
        const char* rows;   // id, version, owner, ownerid, picturename, note
    } cases[] = {
        {"t_service_picture", true, "OLDt_service_picture", "NEWt_service_picture",
         "1|1|serv|3|a|null,2|1|serv|3|b|null,3|1|serv|4|c|null"},
        {"t_Enh_pic", false, "oldt_Enh_pic", "NEWt_enh_pic", "1|null|enha|3|a|n1,2|null|enha|3|b|n2,3|null|enha|4|c|n3"},
    };
    for (const auto& c : cases) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.table) + (refused ? ", refused" : ""));
            platform::Database& main =
                mainOn(tempPath(QStringLiteral("%1-%2.wmrl").arg(QString::fromLatin1(c.table)).arg(int(refused))));
            const QString table = QString::fromLatin1(c.table);
            // The second placeholder puts the note column into the table of the enhancements and
            // nothing into that of the services, so one statement makes both layouts.
            exec(main, QStringLiteral("CREATE TABLE %1 (id integer NOT NULL PRIMARY KEY, created date, modified date, "
                                      "owner varchar, %2ownerid integer, picturedata blob, picturename varchar)")
                           .arg(table, c.service ? QString() : QStringLiteral("note varchar, ")));
            const QString owner = c.service ? QStringLiteral("serv") : QStringLiteral("enha");
            const QString columns = c.service ? QStringLiteral("(id, owner, ownerid, picturedata, picturename)")
                                              : QStringLiteral("(id, owner, ownerid, picturedata, picturename, note)");
            const QString values = c.service ? QStringLiteral("(?, ?, ?, ?, ?)") : QStringLiteral("(?, ?, ?, ?, ?, ?)");
            // The ids 7, 9 and 12 have gaps, so the new ids 1, 2 and 3 show the renumbering. The
            // middle row has no picture and tests that it becomes NULL and not an empty PNG.
            const struct {
                int id;
                int ownerid;
                QString data;
                const char* name;
                const char* note;
            } old[] = {{7, 3, QString::fromLatin1(jpeg.toBase64()), "a", "n1"},
                       {9, 3, QString(), "b", "n2"},
                       {12, 4, QString::fromLatin1(jpeg.toBase64()), "c", "n3"}};
            for (const auto& o : old) {
                auto st = main.prepare(QStringLiteral("INSERT INTO ") + table + columns + QStringLiteral(" VALUES ")
                                       + values);
                ASSERT_TRUE(st);
                st->bindInt64(0, o.id);
                st->bindText(1, owner);
                st->bindInt64(2, o.ownerid);
                st->bindText(3, o.data);
                st->bindText(4, QString::fromLatin1(o.name));
                if (!c.service)
                    st->bindText(5, QString::fromLatin1(o.note));
                st->execute();
            }
            SchemaUpgrade upgrade(prep);
            if (refused) {
                // The text matches both staging tables, as both names begin with NEWt_. The create
                // is the first change the rebuild makes, so its failure has to leave everything as
                // it was.
                testing_support::StatementFault fault(main.handle(), "create table NEWt_");
                dialogs.expect(QStringLiteral("Could not create ") + QString::fromLatin1(c.staging)
                               + QStringLiteral(" table: interrupted\nPrepareDB.")
                               + (c.service ? QStringLiteral("CopyServicePic") : QStringLiteral("CopyEhnPic")));
                EXPECT_FALSE(c.service ? upgrade.CopyServicePic() : upgrade.CopyEhnPic());
                dialogs.verifyAllShown();
                EXPECT_EQ(fault.fired(), 1);
                // Id 12 exists in the old numbering alone, so finding it proves that the table was
                // not exchanged for a renumbered one.
                EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE id = 12")),
                          1);
                EXPECT_FALSE(tableNames(main).contains(QString::fromLatin1(c.aside), Qt::CaseInsensitive));
                Data::MainDB.reset();
                continue;
            }
            EXPECT_TRUE(c.service ? upgrade.CopyServicePic() : upgrade.CopyEhnPic());
            dialogs.verifyAllShown();
            // The services have no note column, so NULL stands in for it and both tables give six
            // cells to compare.
            EXPECT_EQ(rows(main, QStringLiteral("SELECT id, version, owner, ownerid, picturename, ") +
                                     (c.service ? QStringLiteral("NULL") : QStringLiteral("note")) +
                                     QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY id")),
                      std::string(c.rows));
            // The old text was base64 of a JPEG; the rebuilt row holds a PNG, and row 3 has the
            // pixels of the decoded JPEG.
            EXPECT_TRUE(isPng(bytes(main, QStringLiteral("SELECT picturedata FROM ") + table + QStringLiteral(" WHERE id = 1"))));
            EXPECT_EQ(decoded(bytes(main, QStringLiteral("SELECT picturedata FROM ") + table + QStringLiteral(" WHERE id = 3"))),
                      decoded(jpeg));
            EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE id = 2 AND picturedata IS NULL")),
                      1);
            // The stored name keeps its letters; the old rows wait aside.
            EXPECT_TRUE(tableNames(main).contains(table));
            EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(c.aside)), 3);
            Data::MainDB.reset();
        }
    }
}

// The copies and rebuilds name a table they cannot read for its rows in the
// database's own words, and copy nothing.
TEST_F(LegacyUpgradeTest, ALegacyTableThatCannotBeReadIsNamedByTheDatabasesWordsAlone)
{
    // Each entry names the table, the step that reads it, how to make it and how many rows it must
    // still have afterwards. For five tables the fault hits the first step of the read, and for
    // t_parts a later one.
    const struct {
        const char* table;
        bool (SchemaUpgrade::*copy)();
        void (*create)(platform::Database&);
        const char* rows;
        qint64 count;
        // The rebuild of t_parts reads its first row before the copy does:
        // the fault waits for the longer read of every row.
        int atStep;
    } cases[] = {
        {"fuel_DBT", &SchemaUpgrade::CopyFuel, &LegacyUpgradeTest::createFuelDBT,
         "INSERT INTO fuel_DBT (gal, vehicle) VALUES (10, 'Bounder')", 1, 1},
        {"part_DBT", &SchemaUpgrade::CopyParts, &LegacyUpgradeTest::createPartDBT,
         "INSERT INTO part_DBT (PT_name) VALUES ('Pump')", 1, 1},
        {"inventory_item_DBT", &SchemaUpgrade::CopyInventory,
         [](platform::Database& db) { createInventoryDBT(db, QStringLiteral("inventory_item_DBT")); },
         "INSERT INTO inventory_item_DBT (INV_item_name) VALUES ('Jack')", 1, 1},
        {"vehicles", &SchemaUpgrade::A_Mod_276_t_vehicle, &LegacyUpgradeTest::createVehicles,
         "INSERT INTO vehicles (name) VALUES ('Bounder')", 1, 1},
        {"inventory_table", &SchemaUpgrade::A_Mod_276_inventory_table,
         [](platform::Database& db) { createInventoryDBT(db, QStringLiteral("inventory_table")); },
         "INSERT INTO inventory_table (INV_item_name) VALUES ('Jack')", 1, 1},
        {"t_parts", &SchemaUpgrade::A_Mod_276_t_parts,
         [](platform::Database& db) { exec(db, currentTable(SchemaTables::Table::t_parts)); },
         "INSERT INTO t_parts (name) VALUES ('Pump'), ('Fan'), ('Roof'), ('Awning'), ('Jack'), ('Step')", 6, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        platform::Database& main = mainOn(tempPath(QStringLiteral("unread-%1.wmrl").arg(QString::fromLatin1(c.table))));
        c.create(main);
        exec(main, QString::fromLatin1(c.rows));
        prep.AlterCheck();
        SchemaUpgrade upgrade(prep);
        {
            // The statement is built with the table's name and the spelling "Select * FROM", since
            // the fault looks for the text as the program sends it.
            testing_support::StatementFault fault(main.handle(), (QByteArray("Select * FROM ") + c.table).constData(), 1,
                                                  c.atStep);
            dialogs.expect(QStringLiteral("interrupted"));
            EXPECT_FALSE((upgrade.*c.copy)());
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        ASSERT_FALSE(dialogs.shown().empty());
        // The comparison is exact, so the routine's name that other failures add on a second line
        // must be absent here.
        EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("interrupted"));
        // The table still answers under its old name with its rows, so it was neither renamed nor
        // emptied.
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(c.table)), c.count);
        Data::MainDB.reset();
    }
}

// A rebuild whose old table cannot be moved aside still tries to put the new
// one in its place, and each refusal is shown.
TEST_F(LegacyUpgradeTest, BothRenamesOfARebuildAreTriedAndEachRefusalShown)
{
    // The rebuild ends with two renames, the old table out of the way and the new one into its
    // place. The first text is known in full. For the second just the beginning is given, as the
    // rest is the database's own wording.
    const struct {
        const char* table;
        bool (SchemaUpgrade::*rebuild)();
        void (*create)(platform::Database&);
        const char* first;
        const char* second;
    } cases[] = {
        {"t_parts", &SchemaUpgrade::A_Mod_276_t_parts,
         [](platform::Database& db) { exec(db, currentTable(SchemaTables::Table::t_parts)); },
         "Could not ALTER table t_parts RENAME TO old_t_parts: interrupted\nPrepareDB.A_Mod_276_t_parts",
         "Could not ALTER table new_t_parts RENAME TO t_parts: "},
        {"inventory_table", &SchemaUpgrade::A_Mod_276_inventory_table,
         [](platform::Database& db) { createInventoryDBT(db, QStringLiteral("inventory_table")); },
         "Could not ALTER table inventory_table RENAME TO old_inventory_table: interrupted\n"
         "PrepareDB.A_Mod_276_inventory_table",
         "Could not ALTER table new_inventory_table RENAME TO inventory_table: "},
        {"t_service_picture", &SchemaUpgrade::CopyServicePic,
         [](platform::Database& db) {
             exec(db, QStringLiteral("CREATE TABLE t_service_picture (id integer NOT NULL PRIMARY KEY, created date, "
                                     "modified date, owner varchar, ownerid integer, picturedata blob, "
                                     "picturename varchar)"));
         },
         "Could not rename table: interrupted\nPrepareDB.CopyServicePic", "Could not rename table: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        platform::Database& main = mainOn(tempPath(QStringLiteral("renames-%1.wmrl").arg(QString::fromLatin1(c.table))));
        c.create(main);
        SchemaUpgrade upgrade(prep);
        const size_t before = dialogs.shown().size();
        {
            // The fault matches the rename of the old table alone. The second rename is not
            // touched by it and fails by itself, because the old table still has the name.
            testing_support::StatementFault fault(main.handle(),
                                                  (QByteArray("ALTER TABLE ") + c.table + " RENAME").constData());
            dialogs.expect(QString::fromLatin1(c.first));
            dialogs.expect(QString::fromLatin1(c.second));
            EXPECT_FALSE((upgrade.*c.rebuild)());
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(dialogs.shown().size(), before + 2);
        // The part after the first line break of the expected text is the routine's name, for
        // example PrepareDB.CopyServicePic. The second message has to end with the same name.
        const QString routine = QString::fromLatin1(c.first).section(QLatin1Char('\n'), 1);
        EXPECT_TRUE(dialogs.shown().back().text.endsWith(QLatin1Char('\n') + routine)) << dialogs.shown().back().text.toStdString();
        // After both refusals the old table still stands under its name, and the false result
        // tells the caller to undo what was done besides.
        EXPECT_TRUE(tableNames(main).contains(QString::fromLatin1(c.table)));
        Data::MainDB.reset();
    }
}

// The vehicle rebuild makes its table with statements of its own: their
// refusals name the rebuild.
TEST_F(LegacyUpgradeTest, TheVehicleRebuildNamesItselfWhenItsTableCannotBeMade)
{
    const struct {
        const char* statement;
        const char* message;
        // The create that follows a failed drop meets the table still there.
        const char* then;
    } cases[] = {
        {"Drop table if exists t_vehicle", "Could not remove t_vehicle table: interrupted\nPrepareDB.A_Mod_276_t_vehicle",
         "Could not create t_vehicle table: table t_vehicle already exists\nPrepareDB.A_Mod_276_t_vehicle"},
        {"create table t_vehicle", "Could not create t_vehicle table: interrupted\nPrepareDB.A_Mod_276_t_vehicle",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // The position of the case in the array, found by subtracting the addresses, gives each
        // case a file of its own.
        platform::Database& main = mainOn(tempPath(QStringLiteral("vehicle-%1.wmrl").arg(&c - cases)));
        createVehicles(main);
        exec(main, QStringLiteral("INSERT INTO vehicles (name) VALUES ('Bounder')"));
        // As the table check leaves it before the upgrades.
        exec(main, currentTable(SchemaTables::Table::t_vehicle));
        prep.AlterCheck();
        SchemaUpgrade upgrade(prep);
        {
            // With the first statement the drop fails and the create then fails without help; with
            // the second the drop succeeds and the create is the one interrupted. In both cases
            // the fault itself fires once.
            testing_support::StatementFault fault(main.handle(), c.statement);
            dialogs.expect(QString::fromLatin1(c.message));
            if (c.then)
                dialogs.expect(QString::fromLatin1(c.then));
            EXPECT_FALSE(upgrade.A_Mod_276_t_vehicle());
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(dialogs.shown().back().text, QString::fromLatin1(c.then ? c.then : c.message));
        // The source still has its vehicle, so the copy can be done at the next start.
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM vehicles")), 1);
        Data::MainDB.reset();
    }
}

// A table that cannot be dropped before it is made anew still has its create
// tried, which then fails over the table left standing; both refusals are
// shown in turn and nothing is copied into the leftover.
TEST_F(LegacyUpgradeTest, AFailedDropIsFollowedByTheCreateAndBothRefusalsShown)
{
    // Each step makes a table anew, dropping what stands under its name. For three of them that is
    // a staging table and for the fuel it is t_fuel itself, whose messages carry the name
    // Create_t_fuel and not that of the step.
    const struct {
        const char* source;
        bool (SchemaUpgrade::*step)();
        void (*create)(platform::Database&);
        const char* column;     // of the one source row
        const char* leftover;   // the table the step drops and makes anew
        const char* removal;
        const char* creation;
    } cases[] = {
        {"t_parts", &SchemaUpgrade::A_Mod_276_t_parts,
         [](platform::Database& db) { exec(db, currentTable(SchemaTables::Table::t_parts)); }, "name",
         "new_t_parts",
         "Could not remove new_t_parts table: interrupted\nPrepareDB.A_Mod_276_t_parts",
         "Could not create new_t_parts table: table new_t_parts already exists\nPrepareDB.A_Mod_276_t_parts"},
        {"inventory_table", &SchemaUpgrade::A_Mod_276_inventory_table,
         [](platform::Database& db) { createInventoryDBT(db, QStringLiteral("inventory_table")); },
         "INV_item_name", "new_inventory_table",
         "Could not remove new_inventory_table table: interrupted\nPrepareDB.A_Mod_276_inventory_table",
         "Could not create new_inventory_table table: table new_inventory_table already exists\n"
         "PrepareDB.A_Mod_276_inventory_table"},
        {"t_service_picture", &SchemaUpgrade::CopyServicePic,
         [](platform::Database& db) {
             exec(db, QStringLiteral("CREATE TABLE t_service_picture (id integer NOT NULL PRIMARY KEY, created date, "
                                     "modified date, owner varchar, ownerid integer, picturedata blob, "
                                     "picturename varchar)"));
         },
         "picturename", "NEWt_service_picture", "Could not remove NEWt_service_picture table: interrupted\nPrepareDB.CopyServicePic",
         "Could not create NEWt_service_picture table: table NEWt_service_picture already exists\n"
         "PrepareDB.CopyServicePic"},
        {"fuel_DBT", &SchemaUpgrade::CopyFuel, &LegacyUpgradeTest::createFuelDBT, "vehicle",
         "t_fuel", "Could not remove t_fuel table: interrupted\nPrepareDB.Create_t_fuel",
         "Could not create t_fuel table: table t_fuel already exists\nPrepareDB.Create_t_fuel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        platform::Database& main = mainOn(tempPath(QStringLiteral("drop-%1.wmrl").arg(QString::fromLatin1(c.source))));
        c.create(main);
        exec(main, QStringLiteral("INSERT INTO %1 (%2) VALUES ('kept')")
                       .arg(QString::fromLatin1(c.source), QString::fromLatin1(c.column)));
        // The table in the way has one column that fits no copy. After the failed drop it must
        // still be there and empty; rows in it would mean that the step went on after both
        // refusals.
        exec(main, QStringLiteral("CREATE TABLE %1 (stale varchar)").arg(QString::fromLatin1(c.leftover)));
        prep.AlterCheck();
        SchemaUpgrade upgrade(prep);
        const size_t before = dialogs.shown().size();
        {
            // The spelling "Drop table if exists" is that of the program's statement. The fault
            // takes away the drop, and the create that follows fails by itself because the table
            // is still there.
            testing_support::StatementFault fault(main.handle(),
                                                  (QByteArray("Drop table if exists ") + c.leftover).constData());
            dialogs.expect(QString::fromLatin1(c.removal));
            dialogs.expect(QString::fromLatin1(c.creation));
            EXPECT_FALSE((upgrade.*c.step)());
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        // Counted from before the step, since the list of shown dialogs grows over the cases of
        // the loop.
        ASSERT_EQ(dialogs.shown().size(), before + 2);
        EXPECT_EQ(dialogs.shown().back().text, QString::fromLatin1(c.creation));
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(c.source)), 1);
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(c.leftover)), 0);
        Data::MainDB.reset();
    }
}

// A fuel table of a foreign layout and picture texts that cannot be decoded are put in one legacy
// file. The first is reported, the second are kept, and the upgrade still reaches its last
// version.
TEST_F(LegacyUpgradeTest, BadInputIsReportedOrKeptAndTheRestGoesOn)
{
    auto db = legacyFile();
    // A table with an old name but a layout of its own.
    exec(*db, QStringLiteral("CREATE TABLE fuel_DBT (litres double, note varchar)"));
    exec(*db, QStringLiteral("INSERT INTO fuel_DBT VALUES (40, 'mine')"));
    // Service pictures whose text is no picture: kept as they were.
    exec(*db, QStringLiteral("CREATE TABLE t_service_picture (id integer NOT NULL PRIMARY KEY, created date, "
                             "modified date, owner varchar, ownerid integer, picturedata blob, picturename varchar)"));
    // The base64 text is cut after 30 characters, so it starts like a real picture and ends within
    // it. What cannot be read has to stay in the file as the text it was.
    const QString truncated = QString::fromLatin1(encoded(drawn(4), "png").toBase64().left(30));
    insert(*db, QStringLiteral("INSERT INTO t_service_picture (ownerid, picturedata, picturename) VALUES (2, ?, 'cut')"),
           {truncated});
    // A row with nothing but nulls: the owner id arrives as 0 and the picture stays null, and the
    // row itself is not dropped.
    exec(*db, QStringLiteral("INSERT INTO t_service_picture (ownerid) VALUES (NULL)"));
    db->close();
    // The missing columns are named in the message, so the user can tell why the table was passed
    // over. Its rows stay in place under the old name.
    dialogs.expect(QStringLiteral("The table fuel_DBT lacks the columns cost, gal"));

    dialogs.expect(kNoInventory);
    openB();

    db = open(databasePath());
    EXPECT_EQ(version(*db), 278);
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT litres, note FROM fuel_DBT")), std::string("40|mine"));
    // Neither row had an owner; the step fills in serv, since the table they come from belongs to
    // the services.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT owner, ownerid, picturename, CAST(picturedata AS TEXT) FROM t_picture277 "
                                       "ORDER BY id")),
              "serv|2|cut|" + truncated.toStdString() + ",serv|0||null");
}

TEST_F(LegacyUpgradeTest, AVersionTableThatCannotBeMadeEndsTheProgramWithAFailureStatus)
{
    auto db = legacyFile();
    // An index holds the name the version table needs.
    exec(*db, QStringLiteral("CREATE TABLE x (a)"));
    // Tables and indexes share one set of names in SQLite, so the create of the version table
    // fails although there is no such table.
    exec(*db, QStringLiteral("CREATE INDEX t_app_version ON x (a)"));
    db->close();
    dialogs.expect(QStringLiteral("Could not create t_app_version table: "));

    openB();

    // The program asks to quit once and with a status other than 0, so whoever started it can tell
    // this from a normal end. The preparation reports the request as well, which lets its caller
    // stop.
    ASSERT_EQ(quitter.requests.size(), 1u);
    EXPECT_NE(quitter.requests.front(), 0);
    EXPECT_TRUE(prep.QuitRequested());
}

// A start that ended between making the version table and writing its row
// leaves the table empty; the next start finishes the upgrade.
TEST_F(LegacyUpgradeTest, AnEmptyVersionTableIsGivenItsRowAndTheUpgradeFinishes)
{
    auto db = fileAtVersion(0);
    // The table stays and its row goes, which differs both from a legacy file without the table
    // and from a version of 0. The start has to write the row before it can store a version in it.
    exec(*db, QStringLiteral("DELETE FROM t_app_version"));
    createService(*db);
    exec(*db, QStringLiteral("INSERT INTO service (ST_id, ST_component) VALUES (4, 'Roof')"));
    db->close();

    openB();

    db = open(databasePath());
    // The row is back with id 1 and the final number, and the service below shows that the
    // upgrades ran and were not skipped for want of a version.
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT id, version FROM t_app_version")), std::string("1|278"));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT component FROM t_service")), std::string("Roof"));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("service")));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(LegacyUpgradeTest, ACurrentFileWithOldLookingDataIsLeftAsItIs)
{
    // The number alone decides: at 278 no upgrade may look at the rows, however old they seem. The
    // name with blanks would be trimmed and the picture moved if one did.
    auto db = fileAtVersion(278);
    // Pictures in the old columns of a current file belong to nobody's step.
    insert(*db, QStringLiteral("INSERT INTO t_parts (name, version, pic1) VALUES (' Fan ', '277', ?)"),
           {encoded(drawn(5), "png")});
    db->close();
    openAndExpectNoChange();
    db = open(databasePath());
    // Checked apart from the dump, so it is plain that the untrimmed name and the picture in its
    // column are what was left alone.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_parts WHERE name = ' Fan ' AND pic1 IS NOT NULL")), 1);
}

} // namespace
