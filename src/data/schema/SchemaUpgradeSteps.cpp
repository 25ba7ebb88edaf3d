// The column mappings of the copies and rebuilds, and the picture steps.

#include "data/schema/SchemaUpgrade.h"

#include "data/Data.h"
#include "data/PictureText.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QDateTime>
#include <QImage>
#include <QSet>

#include <utility>

using SchemaTables::Table;
using Column = SchemaUpgrade::Column;
using Conv = SchemaUpgrade::Conv;

namespace {

// Parts the database's error text from the routine name in the messages built below.
const QString kEol = QStringLiteral("\n");

// Messages name routines under the "PrepareDB." prefix although the methods belong to
// SchemaUpgrade. The argument is a label for messages only, and some labels, such as
// "CopyServiceSub" and "partMakePic", match no method of this class.
QString qualified(const char* method)
{
    return QStringLiteral("PrepareDB.") + QString::fromLatin1(method);
}

// Shorthand for a column with a real source. Marking it optional is meant for columns that some
// layouts lack, so that their absence reads as NULL.
Column col(const char* dest, const char* source, Conv conv, bool optional = false)
{
    return Column{QString::fromLatin1(dest), QString::fromLatin1(source), conv, {}, optional};
}

// The source stays empty, and that is more than a formality: CopyInventory recognises constants by
// it when it builds its list for the older layout.
Column constant(const char* dest, Conv conv, const char* value)
{
    return Column{QString::fromLatin1(dest), {}, conv, QString::fromLatin1(value), false};
}

// --- Fuel -------------------------------------------------------------------

const std::vector<Column>& fuelColumns()
{
    // The list is static because CopyJob keeps only a pointer to it, so it must outlive the job.
    // Distance and cost_per_gal name no source since they are worked out from other fields of the
    // row: with an odometer of 1200.4 and a previous reading of 1000.1, the distance becomes
    // 200.3. The mpg value is carried over, not worked out again.
    static const std::vector<Column> columns = {
        col("cost", "cost", Conv::Money),
        col("gal", "gal", Conv::Round1),
        col("odometer", "odometer", Conv::Round1),
        col("prevodmeter", "prevodmeter", Conv::Round1),
        Column{QStringLiteral("distance"), {}, Conv::FuelDistance, {}, false},
        col("mpg", "mpg", Conv::Round1),
        Column{QStringLiteral("cost_per_gal"), {}, Conv::FuelCostPerUnit, {}, false},
        col("date", "date", Conv::Trim),
        col("location", "location", Conv::Trim),
        col("paytype", "paytype", Conv::Trim),
        col("vehicle", "vehicle", Conv::Trim),
        col("Exclude", "Exclude", Conv::Boolean),
        col("FuelAPU", "FuelAPU", Conv::Boolean),
        col("APUHrGal", "APUHrGal", Conv::Round2),
        col("APUuse", "APUuse", Conv::Round1),
        col("mod_time", "mod_time", Conv::Text),
        constant("vf_version", Conv::ConstText, ""),
    };
    return columns;
}

// --- Services ---------------------------------------------------------------

const std::vector<Column>& serviceColumns()
{
    // Built once by the lambda and then shared. CopyService uses the list twice, for the copy
    // itself and as the start of its list of required columns, so a column added here also becomes
    // one the source is checked for.
    static const std::vector<Column> columns = [] {
        // Nearly every source name is the destination name with "ST_" in front, but mod_time and
        // enhance_id are stored bare. That is why those two are written out and not generated by
        // the loops.
        std::vector<Column> list = {
            col("version", "ST_version", Conv::Text),
            col("mod_time", "mod_time", Conv::Text),
        };
        for (const char* c : {"comments", "commentsstyle", "comment_rtf", "component"})
            list.push_back(Column{QString::fromLatin1(c), QStringLiteral("ST_") + QString::fromLatin1(c), Conv::Text});
        // Amounts keep four decimals here, unlike the fuel and component costs, which are rounded
        // to cents.
        for (const char* c : {"cost", "cost_disc", "cost_labor", "cost_parts", "cost_shop_supplies", "cost_tax"})
            list.push_back(Column{QString::fromLatin1(c), QStringLiteral("ST_") + QString::fromLatin1(c), Conv::Amount});
        for (const char* c : {"odmeter_serv", "pm", "pm_due", "pm_due_date", "pm_due_odometer", "pm_due_info", "pm_date",
                              "pm_odometer", "problem", "problemstyle", "problem_rtf", "problem_date", "problem_odmeter",
                              "Recc_serv_vendor", "Recc_date", "recocurrance", "scheduled_emergency", "serv_comp_date",
                              "serv_vendor", "serv_start_date", "status", "vehicle", "warrantied", "docref"})
            list.push_back(Column{QString::fromLatin1(c), QStringLiteral("ST_") + QString::fromLatin1(c), Conv::Text});
        list.push_back(col("enhance_id", "enhance_id", Conv::Integer));
        // Destination names pic1 to pic10 have to stay as they are: A_Mod_277_t_service_picture
        // later reads exactly these columns of t_service and moves their pictures out.
        for (int n = 1; n <= 10; ++n)
            list.push_back(Column{QStringLiteral("pic%1").arg(n), QStringLiteral("ST_pic%1").arg(n), Conv::Picture});
        return list;
    }();
    return columns;
}

// --- Components ------------------------------------------------------------

// The component columns as a rebuild reads them; the oldest table carries
// `prefix` before each name but mod_time.
std::vector<Column> partColumns(const QString& prefix, const char* version)
{
    // One mapping serves two steps. CopyParts reads the oldest table with the prefix "PT_", so
    // cost comes from PT_cost, and A_Mod_276_t_parts reads t_parts with an empty prefix, so source
    // and destination names agree apart from letter case.
    std::vector<Column> list;
    auto add = [&](const char* dest, const char* source, Conv conv, bool optional = false) {
        // The prefix test is on the source name, so "mod_time" passes through bare whatever the
        // prefix.
        const QString s = QString::fromLatin1(source);
        list.push_back(Column{QString::fromLatin1(dest), s == QLatin1String("mod_time") ? s : prefix + s, conv, {},
                              optional});
    };
    add("cost", "cost", Conv::Money);
    add("pm_odometer", "pm_odometer", Conv::Odometer);
    add("enhance_id", "enhance_id", Conv::Integer);
    add("pm_last_odometer", "pm_last_odometer", Conv::Integer);
    add("pm_last_cost", "pm_last_cost", Conv::Double);
    add("brand_name", "brand_name", Conv::Trim);
    add("vehicle_type", "vehicle_type", Conv::Trim);
    add("name", "name", Conv::Trim);
    add("instal_date", "instal_date", Conv::Trim);
    add("dtreplaced", "DtReplaced", Conv::Trim);
    add("disposition", "disposition", Conv::Trim);
    add("descstyle", "descstyle", Conv::Trim);
    add("pm_infostyle", "pm_infostyle", Conv::Trim);
    add("pm_last_date", "pm_last_date", Conv::Trim);
    add("originalEquip", "originalEquip", Conv::Boolean);
    add("replaced", "replaced", Conv::Boolean);
    add("notes_rtf", "notes_rtf", Conv::Text);
    add("note", "note", Conv::Text);
    add("description_rtf", "Description_rtf", Conv::Text);
    add("desc", "desc", Conv::Text);
    add("pm_info_rtf", "pm_info_rtf", Conv::Text);
    add("pm_info", "pm_info", Conv::Text);
    add("model", "model", Conv::Trim);
    add("pm_req", "pm_req", Conv::Trim);
    add("pm_next_date", "pm_next_date", Conv::Trim);
    add("pm_next_odometer", "pm_next_odometer", Conv::Trim);
    add("pm_months", "pm_months", Conv::Trim);
    add("sn", "sn", Conv::Trim);
    add("vehicle", "vehicle", Conv::Trim);
    add("manf", "manf", Conv::Trim);
    add("mod_time", "mod_time", Conv::Trim);
    // This value steers a later step: A_Mod_276_t_parts skips its rebuild when the first row says
    // "2". CopyParts writes an empty version, so the components it brings in still go through that
    // rebuild, which writes "2".
    list.push_back(constant("version", Conv::ConstText, version));
    for (int n = 1; n <= 10; ++n) {
        // The joined name is held in a local so that the pointers passed on stay valid during the
        // call; add turns them into strings of its own.
        const QByteArray docref = "docref" + QByteArray::number(n);
        add(docref.constData(), docref.constData(), Conv::Trim);
    }
    for (int n = 1; n <= 10; ++n) {
        const QByteArray docName = "docName" + QByteArray::number(n);
        add(docName.constData(), docName.constData(), Conv::Trim);
    }
    // Older layouts may lack the style of the notes and the last two pictures.
    add("notestyle", "notestyle", Conv::Text, true);
    for (int n = 1; n <= 10; ++n) {
        const QByteArray pic = "pic" + QByteArray::number(n);
        // With n above 8 the column is optional, so pic8 is expected and pic9 may be absent. These
        // two and notestyle are the same three columns CopyParts lists in laterColumns, so a
        // change to one list needs the other changed too.
        add(pic.constData(), pic.constData(), Conv::Picture, n > 8);
    }
    return list;
}

// --- Inventory --------------------------------------------------------------

std::vector<Column> inventoryColumns(const char* version)
{
    // Unlike the components, no inventory step reads this value back. Whether the table has a
    // version column at all decides if it is an older layout, so "02" and "3" both count as
    // current.
    std::vector<Column> list = {constant("version", Conv::ConstText, version)};
    // Each name gains "INV_" on the source side, so value is read from INV_value. The older layout
    // of inventory_table uses the same prefixed names as the legacy item table, which lets this
    // one list serve both the copy and the rebuild.
    auto add = [&list](const char* dest, Conv conv) {
        list.push_back(Column{QString::fromLatin1(dest), QStringLiteral("INV_") + QString::fromLatin1(dest), conv});
    };
    add("value", Conv::Money);
    for (const char* c : {"location", "item_name", "category", "count"})
        add(c, Conv::Trim);
    for (const char* c : {"aq_date_no", "warranty", "alwaysRV"})
        add(c, Conv::Boolean);
    for (const char* c : {"aq_date", "make", "model", "serial", "tag", "docref1", "docref2", "docref3", "docref4",
                          "docref5", "docrefpath1", "docrefpath2", "docrefpath3", "docrefpath4", "docrefpath5"})
        add(c, Conv::Trim);
    add("pic", Conv::Picture);
    add("note_rtf", Conv::Text);
    for (const char* c : {"report0", "report1", "report2", "report3", "report4"})
        add(c, Conv::Trim);
    // The one source column without the "INV_" prefix, hence added outside the helper.
    list.push_back(col("mod_time", "mod_time", Conv::Trim));
    return list;
}

// The table name inside the statement must match the staging name that A_Mod_276_inventory_table
// passes along. The unique, non-null item_name is why that step sets a unique key: two items whose
// names meet after trimming would otherwise be refused on insert.
const QString kNewInventorySql = QStringLiteral(
    "create table new_inventory_table (id integer NOT NULL PRIMARY KEY,item_name         varchar unique NOT NULL "
    ",version varchar,mod_time varchar,location varchar,category varchar,count varchar,aq_date_no boolean,warranty "
    "boolean,alwaysRV boolean,aq_date text,value double,make varchar,model varchar,serial varchar,tag varchar,docref1 "
    "varchar,docrefpath1 varchar,docref2 varchar,docrefpath2 varchar,docref3 varchar,docrefpath3 varchar,docref4 "
    "varchar,docrefpath4 varchar,docref5 varchar,docrefpath5 varchar,report0 varchar,report1 varchar,report2 "
    "varchar,report3 varchar,report4 varchar,note_rtf varchar,pic blob)");

// --- Vehicles ---------------------------------------------------------------

const std::vector<Column>& vehicleColumns()
{
    static const std::vector<Column> columns = [] {
        // The modification time is the moment of the copy and not the value the vehicle had
        // before. The name is taken as read, without trimming, and it is the key that
        // A_Mod_276_t_vehicle keeps unique.
        std::vector<Column> list = {
            col("name", "name", Conv::Text),
            constant("version", Conv::ConstText, "2"),
            Column{QStringLiteral("mod_time"), {}, Conv::Now, {}, false},
        };
        for (const char* c : {"year", "make", "model", "model_nr", "coach_sn", "chassis_mf", "chassis_model", "vin",
                              "date_of_purchase"})
            list.push_back(col(c, c, Conv::Text));
        // The price is text as the owner typed it ("$35,000").
        list.push_back(col("purchase_price", "purchase_price", Conv::Stored));
        for (const char* c : {"place_of_purchase", "license", "license_exp"})
            list.push_back(col(c, c, Conv::Text));
        // The reading keeps the kind it was stored in, number or text, and is not forced into a
        // number.
        list.push_back(col("cur_ometer", "cur_ometer", Conv::Stored));
        for (const char* c : {"cur_ometer_date", "owner_name", "owner_address", "owner_city", "owner_state",
                              "owner_zip", "owner_phone", "ins_pol", "ins_co", "ins_ag", "ins_exp", "ins_note", "ers",
                              "ers_ag", "ers_pol", "ers_exp", "ers_note", "ext_war", "exwar_ag", "exwar_pol",
                              "exwar_exp", "exwar_note", "medast", "medast_ag", "medast_pol", "medast_exp",
                              "medast_note"})
            list.push_back(col(c, c, Conv::Text));
        list.push_back(col("pic", "pic", Conv::Picture));
        return list;
    }();
    return columns;
}

// --- Picture tables ---------------------------------------------------------

std::vector<Column> pictureTableColumns(bool serviceTable)
{
    // Service pictures get version 1. Enhancement pictures get no value for theirs, which is
    // enough, because rebuildPictureTable looks for the column itself and not for what it holds.
    std::vector<Column> list;
    if (serviceTable)
        list.push_back(constant("version", Conv::ConstInt, "1"));
    for (const char* c : {"created", "modified", "owner"})
        list.push_back(col(c, c, Conv::Text));
    // The older service picture table may have no notes; they are kept when it has.
    list.push_back(col("note", "note", Conv::Text, serviceTable));
    list.push_back(col("picturename", "picturename", Conv::Text));
    list.push_back(col("ownerid", "ownerid", Conv::Integer));
    list.push_back(col("picturedata", "picturedata", Conv::Picture));
    return list;
}

} // namespace

// --- Gate 275 -----------------------------------------------------------------------

bool SchemaUpgrade::CopyFuel()
{
    // No unique key is set, so fill-ups that look alike are not compared with rows already present
    // and each one is inserted.
    CopyJob job{qualified("CopyFuel"), QStringLiteral("fuel_DBT"), QStringLiteral("t_fuel"), &fuelColumns(), {}};
    job.bareReadError = true;
    return legacyCopy(job, Table::t_fuel, QStringLiteral("oldfuel_DBT"), QStringLiteral("Could not rename table: "));
}

// Copies the legacy services and keeps their pictures attached. The insert callback notes which
// new id each old one received; once the rows are in and the source is renamed,
// rePointServicePictures moves the pictures to the new ids. It does not go through legacyCopy, so
// t_service is used as it stands and must already be there.
bool SchemaUpgrade::CopyService()
{
    // Cleared first so that id pairs from an earlier run that was undone do not mix with those of
    // this one. Each entry reads old id, star, new id: service 7 copied as 12 gives "7*12".
    m_prepare.arEnh.clear();
    std::vector<std::pair<qint64, qint64>> pairs;
    CopyJob job{qualified("CopyService"), QStringLiteral("service"), QStringLiteral("t_service"), &serviceColumns(),
                  [this, &pairs](const platform::RecordSet& row, qint64 newId) {
                      const qint64 oldId = row.field(QStringLiteral("ST_id")).toInt64();
                      pairs.emplace_back(oldId, newId);
                      m_prepare.arEnh << QString::number(oldId) + QLatin1Char('*') + QString::number(newId);
                  }};
    // With no legacy table there is nothing to convert and the step counts as done. A table list
    // that cannot be read also answers true, so the work goes on and meets the failure itself.
    if (!tableExists(job.source))
        return true;
    // The insert callback reads ST_id although no destination column takes it. It is added to the
    // check so that a table without it is left alone before any row is written, since the id pairs
    // would be meaningless. The destination name is blank because this list is never used for
    // copying.
    std::vector<Column> required = serviceColumns();
    required.push_back(col("", "ST_id", Conv::Integer));
    if (const std::optional<bool> stop = unlessColumns(job.source, required, job.routine))
        return *stop;
    // The order matters and each part runs only if the one before it succeeded: the source keeps
    // its name until all rows are in, and the pictures move only when the list of id pairs is
    // complete.
    return copyRows(job)
        && renameTable(job.source, QStringLiteral("oldservice"), QStringLiteral("Could not remove server table: "),
                       job.routine)
        && rePointServicePictures(pairs);
}

bool SchemaUpgrade::rePointServicePictures(const std::vector<std::pair<qint64, qint64>>& pairs)
{
    const QString routine = qualified("CopyServiceSub");
    platform::Database& d = db();
    // Every picture's new owner is settled before any is moved, so a picture
    // moved to an id that is also a later legacy id is not moved again. Of
    // services sharing a legacy id, the first copied under another id takes
    // its pictures.
    std::vector<std::pair<qint64, qint64>> moves;   // picture row, new owner
    // Holds the row ids of pictures whose new owner is decided, so the first pair that claims a
    // picture wins.
    QSet<qint64> settled;
    auto find = d.prepare(QStringLiteral("SELECT rowid FROM t_service_picture WHERE ownerid = ? "));
    if (!find) {
        reportError(routine);
        return false;
    }
    for (const auto& [oldId, newId] : pairs) {
        // A service that kept its id needs no move. Its pictures are not marked as settled either,
        // so a later service with the same old id but a different new one can still take them.
        if (oldId == newId)
            continue;
        find->bindInt64(0, oldId);
        platform::RecordSet rows = find->select();
        if (d.error()) {
            reportError(routine);
            return false;
        }
        for (; !rows.eof(); rows.moveNext()) {
            const qint64 picture = rows.column(0).toInt64();
            // Take the pairs 3 to 5 and 5 to 9. The picture of service 3 is noted for 5 and that
            // of service 5 for 9. Updating at once would have put the first picture under 5 in
            // time for the second pair to carry it on to 9.
            if (!settled.contains(picture)) {
                settled.insert(picture);
                moves.emplace_back(picture, newId);
            }
        }
    }
    // Updates go by rowid and not by old owner, so each one touches exactly the picture noted
    // above, whatever owner ids have changed meanwhile.
    auto move = d.prepare(QStringLiteral("UPDATE t_service_picture SET ownerid = ? WHERE rowid = ?"));
    if (!move) {
        reportError(routine);
        return false;
    }
    for (const auto& [picture, owner] : moves) {
        move->bindInt64(0, owner);
        move->bindInt64(1, picture);
        move->execute();
        if (d.error()) {
            message(d.errorMessage() + kEol + routine);
            return false;
        }
        m_prepare.UpgradeStep();
    }
    return true;
}

bool SchemaUpgrade::CopyParts()
{
    static const std::vector<Column> columns = partColumns(QStringLiteral("PT_"), "");
    CopyJob job{qualified("CopyParts"), QStringLiteral("part_DBT"), QStringLiteral("t_parts"), &columns, {}};
    job.uniqueKey = QStringLiteral("name");
    // Each entry is a name with its type, as needed to add the column. A t_parts that already
    // holds rows is kept, not made anew, and without these columns the insert would name some it
    // does not have.
    job.laterColumns = {QStringLiteral("notestyle varchar"), QStringLiteral("pic9 blob"), QStringLiteral("pic10 blob")};
    job.bareReadError = true;
    return legacyCopy(job, Table::t_parts, QStringLiteral("oldpart_DBT"), QStringLiteral("Could not rename table: "));
}

bool SchemaUpgrade::CopyInventory()
{
    static const std::vector<Column> columns = inventoryColumns("02");
    CopyJob job{qualified("CopyInventory"), QStringLiteral("inventory_item_DBT"), QStringLiteral("inventory_table"),
                &columns, {}};
    job.uniqueKey = QStringLiteral("item_name");
    job.bareReadError = true;
    // Items kept in a table of the layout before 276 take the legacy rows
    // under its own names, as they stand; its rebuild then carries them all.
    bool counted = true;
    // Starts as true so that the normal mapping applies when either table is missing; only a kept
    // inventory_table can turn out to be of the older layout.
    std::optional<bool> current = true;
    if (tableExists(job.source) && tableExists(job.dest)) {
        // Unread, the layout is no sign of an older one.
        current = columnListed(job.dest, QStringLiteral("version"), job.routine);
        if (!current)
            return false;
    }
    // An older table without rows takes the normal path, since legacyCopy makes an empty
    // destination anew in the current layout. Only one that holds items switches the copy to the
    // older names.
    if (!*current && rowCount(job.dest, &counted) > 0) {
        static const std::vector<Column> older = [] {
            std::vector<Column> list;
            // Constants are left out because version is the very column this layout lacks. For the
            // rest the source name is used on both sides, so INV_value goes to INV_value
            // unchanged; rounding and trimming wait for the rebuild in gate 276.
            for (const Column& c : inventoryColumns("02")) {
                if (!c.source.isEmpty())
                    list.push_back(Column{c.source, c.source, Conv::Stored});
            }
            return list;
        }();
        // The key has to change together with the column list, as the destination now calls it
        // INV_item_name.
        job.columns = &older;
        job.uniqueKey = QStringLiteral("INV_item_name");
    }
    return legacyCopy(job, Table::inventory_table, QStringLiteral("oldinventory_item_DBT"),
                      QStringLiteral("Could not rename table: "));
}

bool SchemaUpgrade::rebuildPictureTable(const QString& table, const QString& newTable, Table layout,
                                        const QString& renameOldTo, bool serviceTable, const QString& routine)
{
    // No such table means no pictures to carry, so the step is done.
    if (!tableExists(table))
        return true;
    // Unread, the layout is no sign of an older one: a current table is not
    // rebuilt over itself.
    const std::optional<bool> current = columnListed(table, QStringLiteral("version"), routine);
    if (!current)
        return false;
    if (*current)
        return true;
    // Both variants are static, one for each kind of table, because the job holds a pointer to
    // whichever is chosen. A single static list would stay fixed to the kind asked for first.
    static const std::vector<Column> serviceColumns = pictureTableColumns(true);
    static const std::vector<Column> enhancementColumns = pictureTableColumns(false);
    const std::vector<Column>& columns = serviceTable ? serviceColumns : enhancementColumns;
    if (const std::optional<bool> stop = unlessColumns(table, columns, routine))
        return *stop;
    QString createSql = createAs(layout, newTable);
    // The insertion relies on the text "PRIMARY KEY," appearing exactly so in the create
    // statement. If that wording changes in the schema, the column is not added, and the test for
    // a current layout above would find the table old again.
    if (!serviceTable) {
        // Enhancement pictures gain the version column they lacked.
        createSql.replace(QStringLiteral("PRIMARY KEY,"), QStringLiteral("PRIMARY KEY,version integer,"));
    }
    return rebuildBeside({routine, table, newTable, &columns, {}}, createSql, renameOldTo, false);
}

bool SchemaUpgrade::CopyServicePic()
{
    return rebuildPictureTable(QStringLiteral("t_service_picture"), QStringLiteral("NEWt_service_picture"),
                               Table::t_service_picture, QStringLiteral("OLDt_service_picture"), true,
                               qualified("CopyServicePic"));
}

bool SchemaUpgrade::CopyEhnPic()
{
    return rebuildPictureTable(QStringLiteral("t_Enh_pic"), QStringLiteral("NEWt_enh_pic"), Table::t_enh_pic,
                               QStringLiteral("oldt_Enh_pic"), false, qualified("CopyEhnPic"));
}

// --- Gate 276 -----------------------------------------------------------------------

bool SchemaUpgrade::A_Mod_276_t_parts()
{
    const QString routine = qualified("A_Mod_276_t_parts");
    platform::Database& d = db();
    // One row stands for the whole table, because a rebuild writes the same version into every
    // row. A read that fails, as for a missing table, fails the step.
    platform::RecordSet first = d.sqlSelect(QStringLiteral("Select * FROM t_parts LIMIT 1"));
    if (d.error()) {
        message(QStringLiteral("Component table error: ") + d.errorMessage() + kEol + routine);
        return false;
    }
    if (first.field(QStringLiteral("version")).toString() == QLatin1String("2"))
        return true;
    static const std::vector<Column> columns = partColumns(QString(), "2");
    if (const std::optional<bool> stop = unlessColumns(QStringLiteral("t_parts"), columns, routine))
        return *stop;
    // After trimming, "Pump" and " Pump " are the same name. If the two rows are otherwise equal
    // only one is kept; if they differ, the second comes in as "Pump (2)".
    CopyJob job{routine, QStringLiteral("t_parts"), QStringLiteral("new_t_parts"), &columns, {}};
    // Names distinct only by blanks around them meet once trimmed.
    job.uniqueKey = QStringLiteral("name");
    job.bareReadError = true;
    return rebuildBeside(job, createAs(Table::t_parts, QStringLiteral("new_t_parts")), QStringLiteral("old_t_parts"),
                         true);
}

bool SchemaUpgrade::A_Mod_276_inventory_table()
{
    const QString table = QStringLiteral("inventory_table");
    const QString routine = qualified("A_Mod_276_inventory_table");
    // Unread, neither list tells an older layout or a missing table.
    const std::optional<bool> current = columnListed(table, QStringLiteral("version"), routine);
    if (!current)
        return false;
    if (*current)
        return true;
    // The column test answers false both for an older layout and for a table that is not there, so
    // the table list has to tell them apart. tableExists would not do, as it also answers true
    // when the list cannot be read.
    const std::optional<bool> listed = tableListed(table);
    // Unlike columnListed, tableListed does not tell the user of its failure, so it is reported
    // here.
    if (!listed) {
        reportError(routine);
        return false;
    }
    if (!*listed) {
        // A file from before the inventory: the new table is made all the
        // same, the read of the missing one is refused and said, and the
        // upgrade goes on.
        if (!makeStaging(QStringLiteral("new_inventory_table"), kNewInventorySql, routine))
            return false;
        platform::Database& d = db();
        d.sqlSelect(QStringLiteral("Select * FROM ") + table);
        if (d.error())
            message(d.errorMessage());
        return true;
    }
    static const std::vector<Column> columns = inventoryColumns("3");
    if (const std::optional<bool> stop = unlessColumns(table, columns, routine))
        return *stop;
    CopyJob job{routine, table, QStringLiteral("new_inventory_table"), &columns, {}};
    job.uniqueKey = QStringLiteral("item_name");
    job.bareReadError = true;
    return rebuildBeside(job, kNewInventorySql, QStringLiteral("old_inventory_table"), true);
}

bool SchemaUpgrade::A_Mod_276_t_vehicle()
{
    // The last argument of the copy below marks the table's creation as this step's own, so a
    // failure there is reported under this routine's name.
    const QString routine = qualified("A_Mod_276_t_vehicle");
    CopyJob job{routine, QStringLiteral("vehicles"), QStringLiteral("t_vehicle"), &vehicleColumns(), {}};
    job.uniqueKey = QStringLiteral("name");
    job.bareReadError = true;
    return legacyCopy(job, Table::t_vehicle, QStringLiteral("old_vehicles"),
                      QStringLiteral("Could not ALTER table vehicles RENAME TO old_vehicles: "), true);
}

// --- Gate 277 -----------------------------------------------------------------------

bool SchemaUpgrade::movePictureColumns(const QString& table, const QString& pictureTable, const QString& owner,
                                       const QString& routine, const QString& maker)
{
    // Goes through the rows of the table and moves each readable picture from pic1 to pic10 into
    // the picture table as a row of its own, then empties the moved columns with a single update.
    // Inserting before clearing means that a break between the two leaves a picture in both places
    // and never in neither.
    platform::Database& d = db();
    platform::RecordSet rows = d.sqlSelect(QStringLiteral("Select * FROM ") + table);
    if (d.error()) {
        reportError(routine);
        return false;
    }
    // Pictures already in the picture table stay; the moved ones join them.
    auto insert = d.prepare(QStringLiteral("INSERT INTO ") + pictureTable
                            + QStringLiteral(" (version,created,modified,owner,ownerid,picturedata,picturename) "
                                             "VALUES (1,?,?,?,?,?,?)"));
    // A move cut short earlier may have copied a picture without clearing
    // its column; that picture is not copied a second time.
    auto copied = d.prepare(QStringLiteral("SELECT count(*) FROM ") + pictureTable
                            + QStringLiteral(" WHERE ownerid = ? AND picturename = ? AND CAST(picturedata AS BLOB) = ?"));
    if (!insert || !copied) {
        message(d.errorMessage() + kEol + maker);
        return false;
    }
    // Read once before the loop, so all pictures of one run carry the same date, without a time of
    // day.
    const QString today = platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd"));
    for (; !rows.eof(); rows.moveNext()) {
        m_prepare.UpgradeStep();
        const qint64 id = rows.field(QStringLiteral("id")).toInt64();
        QStringList moved;
        for (int n = 1; n <= 10; ++n) {
            const QString column = QStringLiteral("pic%1").arg(n);
            const QByteArray stored = rows.field(column).toBytes();
            // Only a picture that reads is moved; anything else stays where it is.
            if (GlobalModule::StringToPicture(stored).isNull())
                continue;
            // Noted before the look-up for an existing copy, so that a picture already moved
            // earlier still has its column emptied.
            moved << column + QStringLiteral(" = NULL");
            // A copy counts as the same picture when owner id, column number and bytes all agree.
            // The picture from pic3 is named "3", so the same image in two columns of one row is
            // kept twice.
            copied->bindInt64(0, id);
            copied->bindText(1, QString::number(n));
            copied->bindBlob(2, stored);
            const qint64 copies = copied->select().column(0).toInt64();
            if (d.error()) {
                reportError(routine);
                return false;
            }
            if (copies > 0)
                continue;
            insert->bindText(0, today);
            insert->bindText(1, today);
            insert->bindText(2, owner);
            insert->bindInt64(3, id);
            insert->bindBlob(4, stored);
            insert->bindText(5, QString::number(n));
            insert->execute();
            if (d.error()) {
                message(d.errorMessage() + kEol + maker);
                return false;
            }
        }
        // A row without readable pictures is left untouched; the update would also have no columns
        // to set.
        if (moved.isEmpty())
            continue;
        // If pic1 and pic3 were moved out of t_parts, the statement reads "UPDATE t_parts SET pic1
        // = NULL,pic3 = NULL WHERE id = ?".
        auto clear = d.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + moved.join(QLatin1Char(','))
                               + QStringLiteral(" WHERE id = ?"));
        if (clear) {
            clear->bindInt64(0, id);
            clear->execute();
        }
        // One check covers both cases, a statement that could not be prepared and one that failed
        // when run.
        if (d.error()) {
            reportError(routine);
            return false;
        }
    }
    return true;
}

// Makes the picture table if it is missing, then moves the component pictures into it. It has to
// run before A_Mod_277_t_picture277, which collects from t_part_picture and does not look at the
// columns of t_parts.
bool SchemaUpgrade::A_Mod_277_t_part_picture()
{
    if (!tableExists(QStringLiteral("t_part_picture")) && !recreateTable(Table::t_part_picture))
        return false;
    return movePictureColumns(QStringLiteral("t_parts"), QStringLiteral("t_part_picture"), QStringLiteral("part"),
                              qualified("A_Mod_277_t_part_picture"), qualified("partMakePic"));
}

// The same move for services. CopyService fills the picture columns of t_service, so it must have
// run by now, and the merge into t_picture277 has to come after.
bool SchemaUpgrade::A_Mod_277_t_service_picture()
{
    if (!tableExists(QStringLiteral("t_service_picture")) && !recreateTable(Table::t_service_picture))
        return false;
    return movePictureColumns(QStringLiteral("t_service"), QStringLiteral("t_service_picture"), QStringLiteral("serv"),
                              qualified("A_Mod_277_t_service_picture"), qualified("ServiceMakePic"));
}

bool SchemaUpgrade::A_Mod_277_t_picture277()
{
    const QString routine = qualified("A_Mod_277_t_picture277");
    const QString maker = qualified("A_Mod_277_t_picture277_make");
    platform::Database& d = db();
    bool ok = true;
    // An absent table counts as zero rows. The separate flag keeps a count that failed from being
    // taken for an empty table, which would be made anew below.
    const qint64 present =
        tableExists(QStringLiteral("t_picture277")) ? rowCount(QStringLiteral("t_picture277"), &ok) : 0;
    if (!ok) {
        reportError(routine);
        return false;
    }
    // An empty table is replaced by a fresh one; a table with rows is kept and the pictures are
    // added to it.
    if (present == 0 && !recreateTable(Table::t_picture277))
        return false;
    auto insert = d.prepare(QStringLiteral("INSERT INTO t_picture277 (version,created,modified,owner,note,ownerid,"
                                           "picturedata,picturename) VALUES (277,?,?,?,?,?,?,?)"));
    if (!insert) {
        message(d.errorMessage() + kEol + maker);
        return false;
    }
    // The owner word is needed because the three sources number their owners independently:
    // component 4 and service 4 both have ownerid 4 and differ only by "part" and "serv".
    const std::pair<const char*, const char*> sources[] = {
        {"t_part_picture", "part"}, {"t_service_picture", "serv"}, {"t_enh_pic", "enha"}};
    for (const auto& [table, owner] : sources) {
        if (!tableExists(QString::fromLatin1(table)))
            continue;
        platform::RecordSet rows = d.sqlSelect(QStringLiteral("Select * FROM ") + QString::fromLatin1(table));
        if (d.error()) {
            reportError(routine);
            return false;
        }
        for (; !rows.eof(); rows.moveNext()) {
            m_prepare.UpgradeStep();
            // Both created and modified get the moment of this merge, with the time of day, and
            // not the dates of the source row.
            const QString now = platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            const QByteArray data = rows.field(QStringLiteral("picturedata")).toBytes();
            insert->bindText(0, now);
            insert->bindText(1, now);
            insert->bindText(2, QString::fromLatin1(owner));
            insert->bindText(3, rows.field(QStringLiteral("note")).toString());
            insert->bindInt64(4, rows.field(QStringLiteral("ownerid")).toInt64());
            // A row without picture bytes is still carried over, with NULL in place of an empty
            // blob, so its note and name are kept.
            if (data.isEmpty())
                insert->bindNull(5);
            else
                insert->bindBlob(5, data);
            insert->bindText(6, rows.field(QStringLiteral("picturename")).toString());
            insert->execute();
            if (d.error()) {
                message(d.errorMessage() + kEol + maker);
                return false;
            }
        }
    }
    // The sources still hold their rows at this point, and no look-up for copies is made as in
    // movePictureColumns. The step therefore depends on being committed together with
    // A_Mod_Drop_Old_Tables; run again over a filled t_picture277 with the sources in place, it
    // would add every picture a second time.
    return true;
}
