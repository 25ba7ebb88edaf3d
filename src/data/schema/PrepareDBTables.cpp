#include "data/schema/PrepareDB.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/schema/PrepareDBDetail.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QSet>

#include <algorithm>
#include <map>

#include <vector>

using namespace PrepareDBDetail;
using SchemaTables::Table;

namespace {

using Creator = void (PrepareDB::*)();

// The tables of a new file, in the order they are made.
const std::vector<Creator>& newFileTables()
{
    static const std::vector<Creator> list = {
        &PrepareDB::Create_t_def,
        &PrepareDB::Create_t_enh_idc,
        &PrepareDB::Create_t_enh_pic,
        &PrepareDB::Create_t_enhancement,
        &PrepareDB::Create_t_fuel,
        &PrepareDB::Create_inventory_table,
        &PrepareDB::Create_t_part_picture,
        &PrepareDB::Create_t_picture277,
        &PrepareDB::Create_t_parts,
        &PrepareDB::Create_t_preferences,
        &PrepareDB::Create_t_service_picture,
        &PrepareDB::Create_t_service,
        &PrepareDB::Create_t_vehicle,
        &PrepareDB::Create_t_vendor,
        &PrepareDB::CreateTableCampGround,
        &PrepareDB::CreateTableCategory,
        &PrepareDB::CreateTableCGActivitylist,
        &PrepareDB::CreateTableCGAddFee,
        &PrepareDB::CreateTableCGarListAdds,
        &PrepareDB::CreateTableCGBuz,
        &PrepareDB::CreateTableCGDiscount,
        &PrepareDB::CreateTableCGElectrical,
        &PrepareDB::CreateTableCGFac,
        &PrepareDB::CreateTableCGFee,
        &PrepareDB::CreateTableCGHist,
        &PrepareDB::CreateTableCGPayMeth,
        &PrepareDB::CreateTableCGRent,
        &PrepareDB::CreateTableCGReservations,
        &PrepareDB::CreateTableCGRuleCB,
        &PrepareDB::CreateTableCGSite,
        &PrepareDB::CreateTableCGSvc,
        &PrepareDB::CreateTableCGTypeSite,
        &PrepareDB::CreateTableCountPart,
        &PrepareDB::CreateTableCountVehicle,
        &PrepareDB::CreateTableCountVendor,
        &PrepareDB::CreateTableLocation,
        &PrepareDB::CreateTableLP,
        &PrepareDB::CreateTableNoteBlob,
        &PrepareDB::CreateTableNoteIndex,
        &PrepareDB::CreateTableTires,
        &PrepareDB::CreateTableToDoList,
        &PrepareDB::CreateTableTrip,
        &PrepareDB::CreateTableTripStop,
        &PrepareDB::CreateTableWeightMH,
        &PrepareDB::CreateTableWeightTT,
    };
    return list;
}

struct Probe {
    const char* table;   // as the probe statement names it
    Creator create;
};

// The tables that the repair makes sure of, in the order it looks for them.
const std::vector<Probe>& probedTables()
{
    static const std::vector<Probe> list = {
        {"t_vehicle", &PrepareDB::Create_t_vehicle},
        {"t_vendor", &PrepareDB::Create_t_vendor},
        {"t_parts", &PrepareDB::Create_t_parts},
        {"t_preferences", &PrepareDB::Create_t_preferences},
        {"tires", &PrepareDB::CreateTableTires},
        {"t_service", &PrepareDB::Create_t_service},
        {"t_fuel", &PrepareDB::Create_t_fuel},
        {"t_def", &PrepareDB::Create_t_def},
        {"lp_DBT", &PrepareDB::CreateTableLP},
        {"trip_DBT", &PrepareDB::CreateTableTrip},
        {"tripstop", &PrepareDB::CreateTableTripStop},
        {"vehiclecounters", &PrepareDB::CreateTableCountVehicle},
        {"vendorcounters", &PrepareDB::CreateTableCountVendor},
        {"partcounters", &PrepareDB::CreateTableCountPart},
        {"todolist_DBT", &PrepareDB::CreateTableToDoList},
        {"location_DBT", &PrepareDB::CreateTableLocation},
        {"category_DBT", &PrepareDB::CreateTableCategory},
        {"Note_Index", &PrepareDB::CreateTableNoteIndex},
        {"Note_Blob", &PrepareDB::CreateTableNoteBlob},
        {"CGElectrical", &PrepareDB::CreateTableCGElectrical},
        {"CampGround", &PrepareDB::CreateTableCampGround},
        {"CGSite", &PrepareDB::CreateTableCGSite},
        {"CGFac", &PrepareDB::CreateTableCGFac},
        {"CGSvc", &PrepareDB::CreateTableCGSvc},
        {"CGFee", &PrepareDB::CreateTableCGFee},
        {"CGPayMeth", &PrepareDB::CreateTableCGPayMeth},
        {"CGTypeSite", &PrepareDB::CreateTableCGTypeSite},
        {"CGDiscount", &PrepareDB::CreateTableCGDiscount},
        {"CGRent", &PrepareDB::CreateTableCGRent},
        {"CGAddFee", &PrepareDB::CreateTableCGAddFee},
        {"CGActivitylist", &PrepareDB::CreateTableCGActivitylist},
        {"CGRulesCB", &PrepareDB::CreateTableCGRuleCB},
        {"CGBuz", &PrepareDB::CreateTableCGBuz},
        {"CGReservations", &PrepareDB::CreateTableCGReservations},
        {"CGHist", &PrepareDB::CreateTableCGHist},
        {"CGarListAdds", &PrepareDB::CreateTableCGarListAdds},
        {"weight_tt", &PrepareDB::CreateTableWeightTT},
        {"weight_mh", &PrepareDB::CreateTableWeightMH},
        {"FusePart", &PrepareDB::CreateTableFusePart},
        {"FuseMain", &PrepareDB::CreateTableFuseMain},
        {"t_service_picture", &PrepareDB::Create_t_service_picture},
        {"t_Enhancement", &PrepareDB::Create_t_enhancement},
        {"t_enh_pic", &PrepareDB::Create_t_enh_pic},
        {"t_enh_idc", &PrepareDB::Create_t_enh_idc},
        {"t_part_picture", &PrepareDB::Create_t_part_picture},
        {"t_picture277", &PrepareDB::Create_t_picture277},
    };
    return list;
}

} // namespace

void PrepareDB::CreateDatabaseFile(const QString& /*file*/)
{
    platform::Database& d = db();
    // The binding refuses to create over a non-empty file, so a file that
    // could not be opened is never replaced by an empty one.
    bool created = d.createDatabaseFile();
    QString reason = d.errorMessage();
    if (created && isReadOnly()) {
        d.close();
        created = false;
        reason = kReadOnlyMessage;
    }
    if (!created) {
        // Say why the file that is there could not be opened, too.
        if (!m_connectError.isEmpty() && m_connectError != reason)
            reason = m_connectError + kEol + reason;
        platform::dialogs().msgBox(reason + kEol + kEol + QStringLiteral("There was an error when creating the database.")
                                   + kEol + QStringLiteral("PrepareDB.CreateDatabaseFile"));
        quitApplication(kFailureExitCode);
        return;
    }
    m_createdNewFile = true;
    for (Creator create : newFileTables()) {
        (this->*create)();
        if (m_quitRequested)
            return;
    }
}

bool PrepareDB::newFileCutShort()
{
    // The tables a new file is made with before its inventory table.
    static const QSet<QString> first = {QStringLiteral("t_def"), QStringLiteral("t_enh_idc"),
                                        QStringLiteral("t_enh_pic"), QStringLiteral("t_enhancement"),
                                        QStringLiteral("t_fuel")};
    platform::Database& d = db();
    platform::RecordSet tables =
        d.sqlSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (d.error())
        return false;
    QStringList names;
    for (; !tables.eof(); tables.moveNext()) {
        const QString name = tables.column(0).toString();
        if (!first.contains(name))
            return false;
        names << name;
    }
    for (const QString& name : names) {
        const platform::RecordSet row = d.sqlSelect(QStringLiteral("SELECT 1 FROM ") + name + QStringLiteral(" LIMIT 1"));
        if (d.error() || !row.eof())
            return false;
    }
    return true;
}

// --- Repairs --------------------------------------------------------------------

void PrepareDB::AllTablesCheck()
{
    A_Mod_275_t_picture();
    A_Mod_276_t_vendor();
    platform::Database& d = db();
    for (const Probe& probe : probedTables()) {
        if (m_quitRequested)
            return;
        const QString table = QString::fromLatin1(probe.table);
        // Compiling the probe is enough to learn whether the table is there,
        // without reading its rows.
        if (d.prepare(QStringLiteral("Select * FROM ") + table))
            continue;
        const int code = d.errorCode();
        const QString message = d.errorMessage();
        // A probe can fail on a table that is there (a locked or damaged
        // file); only a table the schema does not list is made anew, so no
        // table with rows is ever dropped here.
        bool ok = false;
        const bool listed = tableListed(table, QStringLiteral("PrepareDB.AllTablesCheck"), &ok);
        if (!ok)
            continue;
        if (listed) {
            showDatabaseError(code, message, true, QStringLiteral("PrepareDB.AllTablesCheck"));
            continue;
        }
        (this->*probe.create)();
    }
}

const std::vector<PrepareDB::LookUpIndex>& PrepareDB::lookUpIndexes()
{
    // A record's pictures are found by their owner's id; a vehicle's
    // services by the vehicle, compared as the list's filter compares it (a
    // missing name as empty text, letter case aside), so that the filter's
    // own condition reads the index; a component's services by the
    // component, letter case aside, as the Components page reads them for
    // the component it shows, and with the Service list's columns, so that
    // the list reads a component's rows from the index alone; a vehicle's
    // fuel and DEF fills by the vehicle, as their lists and every write's
    // relinking read them, and the places fills were bought, which the
    // fills' pick list reads without the fills. The rest serve
    // the reads of one record's rows: a campground's checklists, fees,
    // visits, reservations and businesses, a vendor's last service, a
    // project's services, components and indirect costs, and a trip's stops.
    static const std::vector<LookUpIndex> list = [] {
        std::vector<LookUpIndex> out = {
            {"t_picture277", "t_picture277_ownerid", "CREATE INDEX t_picture277_ownerid ON t_picture277 (ownerid)"},
            {"t_service", "t_service_vehicle",
             "CREATE INDEX t_service_vehicle ON t_service (ifnull(vehicle, '') COLLATE NOCASE)"},
            {"t_service", "t_service_component",
             "CREATE INDEX t_service_component ON t_service (component COLLATE NOCASE)"},
            {"t_service", "t_service_list",
             "CREATE INDEX t_service_list ON t_service (component COLLATE NOCASE, vehicle, serv_comp_date, serv_vendor, "
             "status, cost)"},
            {"t_fuel", "t_fuel_vehicle", "CREATE INDEX t_fuel_vehicle ON t_fuel (vehicle)"},
            {"t_def", "t_def_vehicle", "CREATE INDEX t_def_vehicle ON t_def (vehicle)"},
            {"t_fuel", "t_fuel_location", "CREATE INDEX t_fuel_location ON t_fuel (location)"},
            {"t_def", "t_def_location", "CREATE INDEX t_def_location ON t_def (location)"},
            {"t_service", "t_service_serv_vendor", "CREATE INDEX t_service_serv_vendor ON t_service (serv_vendor)"},
            {"t_service", "t_service_enhance_id", "CREATE INDEX t_service_enhance_id ON t_service (enhance_id)"},
            {"t_parts", "t_parts_enhance_id", "CREATE INDEX t_parts_enhance_id ON t_parts (enhance_id)"},
            {"t_enh_idc", "t_enh_idc_ownerid", "CREATE INDEX t_enh_idc_ownerid ON t_enh_idc (ownerid)"},
            {"tripstop", "tripstop_tripid", "CREATE INDEX tripstop_tripid ON tripstop (tripid)"},
        };
        for (const char* table : {"CGActivitylist", "CGAddFee", "CGBuz", "CGDiscount", "CGElectrical", "CGFac", "CGFee",
                                  "CGHist", "CGPayMeth", "CGRent", "CGReservations", "CGRulesCB", "CGSite", "CGSvc",
                                  "CGTypeSite"}) {
            const QString name = QString::fromLatin1(table) + QStringLiteral("_campground");
            out.push_back({QString::fromLatin1(table), name,
                           QStringLiteral("CREATE INDEX ") + name + QStringLiteral(" ON ") + QString::fromLatin1(table)
                               + QStringLiteral(" (campground)")});
        }
        return out;
    }();
    return list;
}

void PrepareDB::IndexCheck()
{
    platform::Database& d = db();
    // One read of the names: even a statement that finds an index there would write.
    QSet<QString> tables;
    QSet<QString> indexes;
    platform::RecordSet names = d.sqlSelect(QStringLiteral("SELECT type, lower(name) FROM sqlite_master"));
    if (d.error()) {
        platform::systemLog().warning(QStringLiteral("PrepareDB.IndexCheck ") + d.errorMessage());
        return;
    }
    for (; !names.eof(); names.moveNext())
        (names.column(0).toString() == QLatin1String("index") ? indexes : tables) << names.column(1).toString();
    for (const LookUpIndex& index : lookUpIndexes()) {
        if (!tables.contains(index.table.toLower()) || indexes.contains(index.name.toLower()))
            continue;
        d.sqlExecute(index.sql);
        if (d.error())
            platform::systemLog().warning(QStringLiteral("PrepareDB.IndexCheck ") + d.errorMessage());
    }
}

void PrepareDB::AlterCheck()
{
    // This runs at every start: the tables, and each one's columns, are read
    // once rather than once a column.
    SchemaRead read;
    for (const SchemaTables::AddedColumn& c : SchemaTables::addedColumns())
        AlterFindColumn(c.table, c.column, c.typeText, read);
}

void PrepareDB::AlterFindColumn(const QString& table, const QString& column, const QString& typeText,
                                SchemaRead& read)
{
    platform::Database& d = db();
    auto reportListError = [&d] {
        platform::dialogs().msgBox(QStringLiteral("DB Error: ") + kEol + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.AlterFindColumn"));
    };
    if (!read.tables) {
        platform::RecordSet tables = d.tableSchema();
        if (d.error()) {
            reportListError();
            return;
        }
        QStringList names;
        for (; !tables.eof(); tables.moveNext())
            names << tables.field(QStringLiteral("TableName")).toString();
        read.tables = std::move(names);
    }
    const auto found = std::find_if(read.tables->cbegin(), read.tables->cend(), [&table](const QString& name) {
        return name.compare(table, Qt::CaseInsensitive) == 0;
    });
    if (found == read.tables->cend())
        return;
    auto known = read.columns.find(*found);
    if (known == read.columns.end()) {
        platform::RecordSet columns = d.fieldSchema(*found);
        // A column list that can't be read lists nothing: the add is tried,
        // and its own message tells when that fails too.
        QStringList names;
        for (; !columns.eof(); columns.moveNext())
            names << columns.field(QStringLiteral("ColumnName")).toString();
        known = read.columns.emplace(*found, std::move(names)).first;
    }
    if (known->second.contains(column, Qt::CaseInsensitive))
        return;
    AlterAddColumn(table, column, typeText);
    // Read again when next asked: the add may have failed.
    read.columns.erase(known);
}

void PrepareDB::AlterAddColumn(const QString& table, const QString& column, const QString& typeText)
{
    platform::Database& d = db();
    Data::Transaction tx(d);
    d.sqlExecute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + typeText);
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("DB Alter Error: ") + kEol + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.AlterAddColumn"));
        return;
    }
    if (!tx.commit())
        DisplayDatabaseError(false, QStringLiteral("PrepareDB.AlterAddColumn"));
}

// --- The table-creation routine --------------------------------------------------

bool PrepareDB::createTable(Table table, bool namesRoutine)
{
    const SchemaTables::Routine& r = SchemaTables::routine(table);
    const QString name = qualified(r.method);
    const QString tail = namesRoutine ? kEol + name : QString();
    platform::Database& d = db();

    d.sqlExecute(r.dropSql);
    if (d.error())
        platform::dialogs().msgBox(r.removePrefix + d.errorMessage() + tail);

    Data::Transaction tx(d);
    d.sqlExecute(r.createSql);
    if (d.error()) {
        platform::dialogs().msgBox(r.createPrefix + d.errorMessage() + tail);
        return false;   // the guard leaves nothing open behind the failed statement
    }
    if (!tx.commit()) {
        DisplayDatabaseError(false, name);
        return false;
    }
    return true;
}

void PrepareDB::Create_t_vehicle() { createTable(Table::t_vehicle); }
void PrepareDB::Create_t_vendor() { createTable(Table::t_vendor); }
void PrepareDB::Create_t_parts() { createTable(Table::t_parts); }
void PrepareDB::Create_t_service() { createTable(Table::t_service); }
void PrepareDB::CreateTableVendorOLD() { createTable(Table::vendorDBT); }
void PrepareDB::Create_t_picture277() { createTable(Table::t_picture277); }
void PrepareDB::Create_t_part_picture() { createTable(Table::t_part_picture); }
void PrepareDB::Create_t_service_picture() { createTable(Table::t_service_picture); }
void PrepareDB::Create_t_enh_pic() { createTable(Table::t_enh_pic); }
void PrepareDB::CreateTableCountPart() { createTable(Table::partcounters); }
void PrepareDB::CreateTableCountVehicle() { createTable(Table::vehiclecounters); }
void PrepareDB::CreateTableCountVendor() { createTable(Table::vendorcounters); }
void PrepareDB::Create_t_App_Control() { createTable(Table::t_app_control); }
void PrepareDB::Create_t_fuel() { createTable(Table::t_fuel); }
void PrepareDB::Create_t_def() { createTable(Table::t_def); }
void PrepareDB::CreateTableLP() { createTable(Table::lp_DBT); }
void PrepareDB::CreateTableTires() { createTable(Table::tires); }
void PrepareDB::CreateTableTrip() { createTable(Table::trip_DBT); }
void PrepareDB::CreateTableTripStop() { createTable(Table::tripstop); }
void PrepareDB::CreateTableWeightMH() { createTable(Table::weight_mh); }
void PrepareDB::CreateTableWeightTT() { createTable(Table::weight_tt); }
void PrepareDB::Create_t_enhancement() { createTable(Table::t_enhancement); }
void PrepareDB::Create_t_enh_idc() { createTable(Table::t_enh_idc); }
void PrepareDB::Create_inventory_table() { createTable(Table::inventory_table); }
void PrepareDB::CreateTableCategory() { createTable(Table::category_DBT); }
void PrepareDB::CreateTableLocation() { createTable(Table::location_DBT); }
void PrepareDB::CreateTableNoteBlob() { createTable(Table::Note_Blob); }
void PrepareDB::CreateTableNoteIndex() { createTable(Table::Note_Index); }
void PrepareDB::CreateTableToDoList() { createTable(Table::todolist_DBT); }
void PrepareDB::CreateTableCampGround() { createTable(Table::CampGround); }
void PrepareDB::CreateTableCGActivitylist() { createTable(Table::CGActivitylist); }
void PrepareDB::CreateTableCGAddFee() { createTable(Table::CGAddFee); }
void PrepareDB::CreateTableCGarListAdds() { createTable(Table::CGarListAdds); }
void PrepareDB::CreateTableCGBuz() { createTable(Table::CGBuz); }
void PrepareDB::CreateTableCGDiscount() { createTable(Table::CGDiscount); }
void PrepareDB::CreateTableCGElectrical() { createTable(Table::CGElectrical); }
void PrepareDB::CreateTableCGFac() { createTable(Table::CGFac); }
void PrepareDB::CreateTableCGFee() { createTable(Table::CGFee); }
void PrepareDB::CreateTableCGHist() { createTable(Table::CGHist); }
void PrepareDB::CreateTableCGPayMeth() { createTable(Table::CGPayMeth); }
void PrepareDB::CreateTableCGRent() { createTable(Table::CGRent); }
void PrepareDB::CreateTableCGReservations() { createTable(Table::CGReservations); }
void PrepareDB::CreateTableCGRuleCB() { createTable(Table::CGRulesCB); }
void PrepareDB::CreateTableCGSite() { createTable(Table::CGSite); }
void PrepareDB::CreateTableCGSvc() { createTable(Table::CGSvc); }
void PrepareDB::CreateTableCGTypeSite() { createTable(Table::CGTypeSite); }
void PrepareDB::CreateTableFuseMain() { createTable(Table::FuseMain); }
void PrepareDB::CreateTableFusePart() { createTable(Table::FusePart); }

