#pragma once

// The fixed texts of the document database's tables: for every table the
// statements and message heads of the routine that makes it, and the list of
// columns that later versions added to existing tables. The statements are
// the file format that users' files already carry; they are kept here word
// for word, blanks and odd type words included.

#include <QString>

#include <vector>

namespace SchemaTables {

enum class Table {
    t_vehicle,
    t_vendor,
    t_parts,
    t_service,
    vendorDBT,
    t_picture277,
    t_part_picture,
    t_service_picture,
    t_enh_pic,
    partcounters,
    vehiclecounters,
    vendorcounters,
    t_app_control,
    t_fuel,
    t_def,
    lp_DBT,
    tires,
    trip_DBT,
    tripstop,
    weight_mh,
    weight_tt,
    t_enhancement,
    t_enh_idc,
    inventory_table,
    category_DBT,
    location_DBT,
    Note_Blob,
    Note_Index,
    todolist_DBT,
    CampGround,
    CGActivitylist,
    CGAddFee,
    CGarListAdds,
    CGBuz,
    CGDiscount,
    CGElectrical,
    CGFac,
    CGFee,
    CGHist,
    CGPayMeth,
    CGRent,
    CGReservations,
    CGRulesCB,
    CGSite,
    CGSvc,
    CGTypeSite,
    FuseMain,
    FusePart,
    t_preferences,
};

// What the drop-and-create routine of one table needs.
struct Routine {
    QString method;         // the PrepareDB method, as "Create_t_vehicle"
    QString dropSql;        // "Drop table if exists t_vehicle "
    QString removePrefix;   // head of the message when the drop fails
    QString createSql;      // the table's "create table" statement
    QString createPrefix;   // head of the message when the create fails
};

const Routine& routine(Table table);

// The schema version table and the upgrades' key and value table, made by
// the upgrade steps without a drop.
QString appVersionCreateSql();
QString appControlCreateSql();

// The tables the program adds once the prepared file is open: the inventory
// items, the fuses, and the vehicle table rebuilt with a key that is never
// handed out twice.
QString inventoryItemCreateSql();
QString fusesCreateSql();
QString vehicleAutoIncrementSql();

// The monthly counters of fuel or DEF fills ("Fuelcounters_DBT",
// "DEFcounters_DBT"): scratch tables that a list fill drops and makes again,
// so the start-up schema does not hold them.
QString monthlyCounterCreateSql(const QString& table);
// The monthly LP gas counters ("LPcounters_DBT"), keyed by year: a cost and
// a quantity column per month and for the year. Scratch, like the above.
QString lpCounterCreateSql();

// Adds a year's cost column to a counter table when costs of a new year are
// first posted.
QString costYearColumnAddSql(const QString& table, const QString& column);

// A column that older files lack; the type text is appended to the ALTER
// statement as it stands, leading blank included.
struct AddedColumn {
    QString table;
    QString column;
    QString typeText;
};

const std::vector<AddedColumn>& addedColumns();

} // namespace SchemaTables
