/*
 * Builds the SQL text for the program's tables and upgrades; nothing is executed here. For each
 * table in the map, routine() gives a record with the routine's name, its drop and create
 * statements and the heads of its two error messages. That map is built by buildRoutines on the
 * first call and then shared. The other public functions return single statements for later schema
 * steps, and addedColumns lists columns that older files may lack. A column wanted in both new and
 * old files therefore has to appear in the create text and in that list.
 */
#include "data/schema/SchemaTables.h"

#include <QStringList>

#include <map>
#include <utility>

namespace SchemaTables {

namespace {

// "create table name (def,def,...)": definitions joined by commas, no blanks.
QString statement(const QString& table, const QStringList& definitions)
{
    // For table "t_x" and definitions "a integer" and "b text" this gives "create table t_x (a
    // integer,b text)". Names and types go in unquoted and unchecked, so each definition must
    // already be valid SQL. An empty list would give "()", which SQLite rejects. There is no "if
    // not exists", so running the result on a file that already has the table fails; the drop
    // statement in the same Routine has to run first.
    return QStringLiteral("create table ") + table + QStringLiteral(" (") + definitions.join(QLatin1Char(','))
        + QLatin1Char(')');
}

// name1 type, name2 type, ... nameN type
QStringList numbered(const QString& stem, int from, int to, const QString& type)
{
    // Both ends are included and numbers are not padded: stem "pic", 1 to 10, type "blob" gives
    // ten entries from "pic1 blob" to "pic10 blob". When from is greater than to, the list is
    // empty and the caller's table simply lacks those columns. The monthly tables further down
    // need two-digit numbers and so build their names themselves.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + QString::number(i) + QLatin1Char(' ') + type;
    return out;
}

// Most routines name their table the same way in both message heads.
Routine plain(const QString& method, const QString& table, const QString& createSql, const QString& word)
{
    // The table name goes into the drop statement, while word appears in the two messages and
    // nowhere else. For t_def the word is "DEF", so a failed drop of t_def is reported as "Could
    // not remove DEF table: ". Nothing compares createSql with table: a caller that passes text
    // for another table would drop one and create the other.
    return Routine{method,
                   QStringLiteral("Drop table if exists ") + table + QLatin1Char(' '),
                   QStringLiteral("Could not remove ") + word + QStringLiteral(" table: "),
                   createSql,
                   QStringLiteral("Could not create ") + word + QStringLiteral(" table: ")};
}

// Both statements keep the runs of blanks with which files have always been made.
// %1 and %2 are the statement's first words and the key's extra word: the
// table is made plainly, and rebuilt once at start with a key that is never
// used again (the statement then kept in capitals, as it always was).
QString vehicleSql(const QString& head = QStringLiteral("create table"), const QString& keyExtra = QString())
{
    // By default the text starts "create table t_vehicle (id integer NOT NULL PRIMARY KEY,name".
    // With the arguments from vehicleAutoIncrementSql it starts "CREATE TABLE t_vehicle (id
    // integer NOT NULL PRIMARY KEY AUTOINCREMENT,name". The blank before AUTOINCREMENT comes with
    // the argument, because %2 stands directly after KEY. Both markers are filled by one arg call;
    // a percent sign followed by a digit elsewhere in this text would be read as a marker too.
    return QStringLiteral(
        "%1 t_vehicle (id integer NOT NULL PRIMARY KEY%2,name         varchar unique NOT NULL ,"
        "version varchar,mod_time varchar,year varchar,make varchar,model varchar,"
        "model_nr varchar,coach_sn varchar,chassis_mf varchar,chassis_model varchar,"
        "vin varchar,date_of_purchase text,purchase_price varchar,place_of_purchase varchar,"
        "license varchar,license_exp text,cur_ometer integer,cur_ometer_date text,"
        "owner_name varchar,owner_address varchar,owner_city varchar,owner_state varchar,"
        "owner_zip varchar,owner_phone varchar,ins_pol varchar,ins_co varchar,ins_ag varchar,"
        "ins_exp text,ins_note varchar,ers varchar,ers_ag varchar,ers_pol varchar,"
        "ers_exp text,ers_note varchar,ext_war varchar,exwar_ag varchar,exwar_pol varchar,"
        "exwar_exp text,exwar_note varchar,medast varchar,medast_ag varchar,medast_pol varchar,"
        "medast_exp text,medast_note varchar,pic blob)")
        .arg(head, keyExtra);
}

QString vendorSql()
{
    // The row key is the integer ID, but name is also unique and not null, so a second vendor of
    // the same name is refused. Any copy from vendorDBT has to respect that. There name is the key
    // itself, and SQLite compares text by exact case unless told otherwise, so "Acme" and "ACME"
    // count as two vendors in both tables.
    return statement(QStringLiteral("t_vendor"),
                     {
                         QStringLiteral("ID integer NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("name varchar unique NOT NULL"),
                         QStringLiteral("type varchar"),
                         QStringLiteral("street varchar"),
                         QStringLiteral("city varchar"),
                         QStringLiteral("state varchar"),
                         QStringLiteral("zip varchar"),
                         QStringLiteral("phone1 varchar"),
                         QStringLiteral("phone2 varchar"),
                         QStringLiteral("fax varchar"),
                         QStringLiteral("contact varchar"),
                         QStringLiteral("notes varchar"),
                         QStringLiteral("notes_rtf varchar"),
                         QStringLiteral("email varchar"),
                         QStringLiteral("web varchar"),
                         QStringLiteral("tfLastContact varchar"),
                         QStringLiteral("tfLastContactsw boolean"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString partsSql()
{
    // The layout ends with three runs of ten: docref1 to docref10, docName1 to docName10 and pic1
    // to pic10. They are written out in full, so changing how many documents or pictures a part
    // can have means editing each run. The column desc is also an SQL keyword; SQLite accepts it
    // here as a plain name.
    return QStringLiteral(
        "create table t_parts (id integer NOT NULL PRIMARY KEY,name         varchar unique NOT NULL ,"
        "brand_name   varchar,cost         double,desc         varchar,description_rtf varchar,"
        "descstyle    varchar,disposition  varchar,dtreplaced   text,enhance_id   Integer,"
        "instal_date  text,manf         varchar,mod_time     varchar,model        varchar,"
        "note      varchar,notes_rtf varchar,notestyle varchar,originalEquip  boolean,"
        "pm_info      varchar,pm_info_rtf  varchar,pm_infostyle varchar,pm_last_cost     double,"
        "pm_last_date     text,pm_last_odometer integer,pm_months    integer,pm_next_date text,"
        "pm_next_odometer integer,pm_odometer  integer,pm_req       varchar,replaced     boolean,"
        "sn           varchar,vehicle      varchar,vehicle_type varchar,version      varchar,"
        "docref1 varchar,docref2 varchar,docref3 varchar,docref4 varchar,docref5 varchar,"
        "docref6 varchar,docref7 varchar,docref8 varchar,docref9 varchar,docref10 varchar,"
        "docName1 varchar,docName2 varchar,docName3 varchar,docName4 varchar,docName5 varchar,"
        "docName6 varchar,docName7 varchar,docName8 varchar,docName9 varchar,docName10 varchar,"
        "pic1 blob,pic2 blob,pic3 blob,pic4 blob,pic5 blob,pic6 blob,pic7 blob,"
        "pic8 blob,pic9 blob,pic10 blob)");
}

QString serviceSql()
{
    // Ten of these columns, from the style and rtf texts to the split costs and enhance_id, also
    // stand in addedColumns. In a file that gained them by ALTER TABLE they come after the older
    // columns instead of in this order, so rows are best read by column name. CopyServiceCheck
    // searches this table by component and serv_comp_date. Dates and odometer readings are Text
    // and compare character by character, so "9000" sorts after "10000".
    QStringList defs{
        QStringLiteral("id integer NOT NULL PRIMARY KEY"),
        QStringLiteral("version Text"),
        QStringLiteral("mod_time date"),
        QStringLiteral("comments Text"),
        QStringLiteral("commentsstyle Text"),
        QStringLiteral("comment_rtf Text"),
        QStringLiteral("component Text"),
        QStringLiteral("cost double"),
        QStringLiteral("cost_disc double"),
        QStringLiteral("cost_labor double"),
        QStringLiteral("cost_parts double"),
        QStringLiteral("cost_shop_supplies double"),
        QStringLiteral("cost_tax double"),
        QStringLiteral("odmeter_serv Text"),
        QStringLiteral("pm Text"),
        QStringLiteral("pm_due Text"),
        QStringLiteral("pm_due_Date Text"),
        QStringLiteral("pm_due_odometer Text"),
        QStringLiteral("pm_due_info Text"),
        QStringLiteral("pm_Date Text"),
        QStringLiteral("pm_odometer Text"),
        QStringLiteral("problem Text"),
        QStringLiteral("problemstyle Text"),
        QStringLiteral("problem_rtf Text"),
        QStringLiteral("problem_Date Text"),
        QStringLiteral("problem_odmeter Text"),
        QStringLiteral("recc_serv_vendor Text"),
        QStringLiteral("recc_date Text"),
        QStringLiteral("recocurrance Text"),
        QStringLiteral("scheduled_emergency Text"),
        QStringLiteral("serv_comp_date Text"),
        QStringLiteral("serv_vendor Text"),
        QStringLiteral("serv_start_date Text"),
        QStringLiteral("status Text"),
        QStringLiteral("vehicle Text"),
        QStringLiteral("warrantied Text"),
        QStringLiteral("docref verchar"),
        QStringLiteral("enhance_id Integer"),
    };
    // The ten picture columns are added last, which makes 48 columns in all: 38 named above and
    // pic1 to pic10.
    defs << numbered(QStringLiteral("pic"), 1, 10, QStringLiteral("blob"));
    return statement(QStringLiteral("t_service"), defs);
}

QString vendorOldSql()
{
    // This older layout differs from vendorSql in more than its name. The vendor's name is the
    // key, there is no integer ID, the version column is called CT_version and there is a
    // notesstyle column that t_vendor does not have. In turn it lacks tfLastContact and
    // tfLastContactsw. Moving rows across therefore needs named columns on both sides, since
    // positions do not line up.
    return statement(QStringLiteral("vendorDBT"),
                     {
                         QStringLiteral("name varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("CT_version varchar"),
                         QStringLiteral("type varchar"),
                         QStringLiteral("street varchar"),
                         QStringLiteral("city varchar"),
                         QStringLiteral("state varchar"),
                         QStringLiteral("zip varchar"),
                         QStringLiteral("phone1 varchar"),
                         QStringLiteral("phone2 varchar"),
                         QStringLiteral("fax varchar"),
                         QStringLiteral("contact varchar"),
                         QStringLiteral("notes varchar"),
                         QStringLiteral("notesstyle varchar"),
                         QStringLiteral("notes_rtf varchar"),
                         QStringLiteral("email varchar"),
                         QStringLiteral("web varchar"),
                         QStringLiteral("mod_time varchar"),
                     });
}

// t_picture277 and the two older picture tables share one layout.
QString pictureSql(const QString& table)
{
    // The table t_service_picture can come about in two ways: created from this layout, or renamed
    // from t_picture by A_Mod_275_t_picture. In the second case it keeps the columns t_picture
    // had. A picture is tied to its record by ownerid alone as far as the database goes: there is
    // no foreign key, so deleting the owner leaves the picture rows in place unless code removes
    // them.
    return statement(table,
                     {
                         QStringLiteral("id integer NOT NULL PRIMARY KEY"),
                         QStringLiteral("version integer"),
                         QStringLiteral("created date"),
                         QStringLiteral("modified date"),
                         QStringLiteral("owner varchar"),
                         QStringLiteral("note varchar"),
                         QStringLiteral("ownerid integer"),
                         QStringLiteral("picturedata blob"),
                         QStringLiteral("picturename varchar"),
                     });
}

QString enhancementPictureSql()
{
    // Close to pictureSql, but without a version column and with note before owner. Copying
    // between the two by position would put notes into owner, so such a statement has to name its
    // columns.
    return statement(QStringLiteral("t_enh_pic"),
                     {
                         QStringLiteral("id integer NOT NULL PRIMARY KEY"),
                         QStringLiteral("created date"),
                         QStringLiteral("modified date"),
                         QStringLiteral("note varchar"),
                         QStringLiteral("owner varchar"),
                         QStringLiteral("ownerid integer"),
                         QStringLiteral("picturedata blob"),
                         QStringLiteral("picturename varchar"),
                     });
}

// One currency column per year from 2000 to 2025, then the total.
QString counterSql(const QString& table)
{
    // The result has 28 columns: the name, cost_2000 to cost_2025 and the total. None has a
    // default, so a cost that was not given on insert is null, and in SQL null plus 5 is null
    // again. A column made through costYearColumnAddSql behaves differently: it comes after total
    // and reads 0 in rows that already exist.
    QStringList defs{QStringLiteral("name varchar unique NOT NULL PRIMARY KEY")};
    defs << numbered(QStringLiteral("cost_"), 2000, 2025, QStringLiteral("currency"));
    defs << QStringLiteral("total currency");
    return statement(table, defs);
}

QString campGroundSql()
{
    // The campground's name is the key, and the other camp tables carry a campground text column
    // without a foreign key. A renamed campground therefore leaves the old name in those tables
    // unless they are updated as well. pumPowerLevel and the thirteen rules_ columns are repeated
    // in addedColumns for files made before they existed; a change to one of these names has to be
    // made in both places.
    return statement(QStringLiteral("CampGround"),
                     {
                         QStringLiteral("tfCGName varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("pumCGOAExp varchar"),
                         QStringLiteral("pumCGSeasonal varchar"),
                         QStringLiteral("pumCGType varchar"),
                         QStringLiteral("pumState varchar"),
                         QStringLiteral("taQNote varchar"),
                         QStringLiteral("tfCGAddress1 varchar"),
                         QStringLiteral("tfCGAddress2 varchar"),
                         QStringLiteral("tfCGAltitude integer"),
                         QStringLiteral("tfCGCity varchar"),
                         QStringLiteral("tfCGCkIn varchar"),
                         QStringLiteral("tfCGCkOut varchar"),
                         QStringLiteral("tfCGClose varchar"),
                         QStringLiteral("tfCGContact varchar"),
                         QStringLiteral("tfCGCounty varchar"),
                         QStringLiteral("tfCGEMail varchar"),
                         QStringLiteral("tfCGFAX varchar"),
                         QStringLiteral("tfCGGPS varchar"),
                         QStringLiteral("tfCGGPS1 varchar"),
                         QStringLiteral("tfCGLastVisit varchar"),
                         QStringLiteral("tfCGOpen varchar"),
                         QStringLiteral("tfCGPhone1 varchar"),
                         QStringLiteral("tfCGPhone2 varchar"),
                         QStringLiteral("tfCGPrmEnd varchar"),
                         QStringLiteral("tfCGPrmStart varchar"),
                         QStringLiteral("tfCGTimesVisited varchar"),
                         QStringLiteral("tfCGURL varchar"),
                         QStringLiteral("tfCGzip varchar"),
                         QStringLiteral("pumPowerLevel varchar"),
                         QStringLiteral("rules_taRules varchar"),
                         QStringLiteral("rules_tfBreed varchar"),
                         QStringLiteral("rules_tfMaxPeople varchar"),
                         QStringLiteral("rules_tfMaxRVAge varchar"),
                         QStringLiteral("rules_tfMaxStay varchar"),
                         QStringLiteral("rules_tfMaxVeh varchar"),
                         QStringLiteral("rules_tfMimStay varchar"),
                         QStringLiteral("rules_tfPerAge varchar"),
                         QStringLiteral("rules_tfPetNum varchar"),
                         QStringLiteral("rules_tfPetSize varchar"),
                         QStringLiteral("rules_tfQuiteTEnd varchar"),
                         QStringLiteral("rules_tfQuiteTStart varchar"),
                         QStringLiteral("rules_tfRVPlacement varchar"),
                         QStringLiteral("mod_time varchar"),
                     });
}

// The eleven checklist tables differ only in their names.
QString checklistSql(const QString& table)
{
    // cg_item is the key by itself, so its value must be unique over the whole table and not just
    // within one campground. If two campgrounds both have an item "Pool", their rows need
    // different cg_item values, while campground and item hold the separate parts for searching.
    // buildRoutines passes the table name here and to plain, which keeps the create and drop
    // statements on the same table.
    return statement(table,
                     {
                         QStringLiteral("cg_item varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("campground varchar"),
                         QStringLiteral("item varchar"),
                         QStringLiteral("yes boolean"),
                         QStringLiteral("rate integer"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString campFeeSql()
{
    // The rates form two parallel sets of five periods, daily, weekly, monthly, seasonal and
    // annual, once with ps_ and once with os_. As in the checklist tables, cg_item alone is the
    // key. An integer column in SQLite does not round: 12.5 is stored as 12.5, so a reader that
    // takes whole numbers would lose the fraction. The flag column is also in addedColumns.
    return statement(QStringLiteral("CGFee"),
                     {
                         QStringLiteral("cg_item varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("campground varchar"),
                         QStringLiteral("flag varchar"),
                         QStringLiteral("site_type varchar"),
                         QStringLiteral("ps_daily integer"),
                         QStringLiteral("ps_weekly integer"),
                         QStringLiteral("ps_monthly integer"),
                         QStringLiteral("ps_seasonal integer"),
                         QStringLiteral("ps_annual integer"),
                         QStringLiteral("os_daily integer"),
                         QStringLiteral("os_weekly integer"),
                         QStringLiteral("os_monthly integer"),
                         QStringLiteral("os_seasonal integer"),
                         QStringLiteral("os_annual integer"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString listAddsSql()
{
    // The key is arlist_item alone. An item that belongs to two lists therefore needs two
    // different arlist_item values, even though item and arlist are stored separately beside it.
    return statement(QStringLiteral("CGarListAdds"),
                     {
                         QStringLiteral("arlist_item varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("item varchar"),
                         QStringLiteral("arlist varchar"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString businessSql()
{
    // This is the checklist layout with tag and note in place of the yes column, so it cannot be
    // made by checklistSql. The rule for cg_item is the same: one value, one row, whichever
    // campground it belongs to.
    return statement(QStringLiteral("CGBuz"),
                     {
                         QStringLiteral("cg_item varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("campground varchar"),
                         QStringLiteral("item varchar"),
                         QStringLiteral("tag varchar"),
                         QStringLiteral("note varchar"),
                         QStringLiteral("rate integer"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString historySql()
{
    // The arrival date is the key, so the table holds one row per date text over all campgrounds,
    // and a second stay with the same text is refused. The comparison is on the characters:
    // "1/2/2020" and "01/02/2020" would count as different dates, so writers have to keep to one
    // format.
    QStringList defs{
        QStringLiteral("tfArrivalDate varchar unique NOT NULL PRIMARY KEY"),
        QStringLiteral("version varchar"),
        QStringLiteral("campground varchar"),
    };
    // This run starts at 0 and gives seven columns, pumCoverage0 to pumCoverage6. The other calls
    // to numbered start at 1 or at a year, so code that loops over these columns cannot copy their
    // bounds.
    defs << numbered(QStringLiteral("pumCoverage"), 0, 6, QStringLiteral("varchar"));
    defs << QStringList{
        QStringLiteral("pumSiteFrontage varchar"),
        QStringLiteral("pumElecService varchar"),
        QStringLiteral("pumFirePit varchar"),
        QStringLiteral("pumPaymentMeth varchar"),
        QStringLiteral("pumPowerLevel varchar"),
        QStringLiteral("pumSiteTrrain varchar"),
        QStringLiteral("pumSiteType varchar"),
        QStringLiteral("pumTreeCoverage varchar"),
        QStringLiteral("pumVieuSelect varchar"),
        QStringLiteral("pumWaterPressure varchar"),
        QStringLiteral("pumWether varchar"),
        QStringLiteral("taNote varchar"),
        QStringLiteral("tfArrivalTime varchar"),
        QStringLiteral("tfCampFee varchar"),
        QStringLiteral("tfDepartDate varchar"),
        QStringLiteral("tfDepartTime varchar"),
        QStringLiteral("tfDist varchar"),
        QStringLiteral("tfODBegin varchar"),
        QStringLiteral("tfODEnd varchar"),
        QStringLiteral("tfSiteLoc varchar"),
        QStringLiteral("tfStayDays varchar"),
        QStringLiteral("tfTvlTime varchar"),
        QStringLiteral("cbAlcohol boolean"),
        QStringLiteral("cbCable boolean"),
        QStringLiteral("cbNoisy boolean"),
        QStringLiteral("cbPatio boolean"),
        QStringLiteral("cbPhone boolean"),
        QStringLiteral("cbPickTable boolean"),
        QStringLiteral("cbQuite boolean"),
        QStringLiteral("cbSewer boolean"),
        QStringLiteral("cbShelter boolean"),
        QStringLiteral("cbWater boolean"),
        QStringLiteral("cbwifi boolean"),
        QStringLiteral("mod_time varchar"),
    };
    return statement(QStringLiteral("CGHist"), defs);
}

QString reservationsSql()
{
    // Keyed by arrival date like CGHist, with the same limit of one row per date text. The two
    // tables are independent, so a reservation and a stay for the same day can exist side by side.
    // Costs, fees and the number of nights are varchar; comparing them in SQL compares text, where
    // "9" is greater than "10", so they need a cast before sorting or adding.
    return statement(QStringLiteral("CGReservations"),
                     {
                         QStringLiteral("tfArrivalDate varchar unique NOT NULL PRIMARY KEY"),
                         QStringLiteral("version varchar"),
                         QStringLiteral("campground varchar"),
                         QStringLiteral("pumPayMethod varchar"),
                         QStringLiteral("pumSiteType varchar"),
                         QStringLiteral("taNote varchar"),
                         QStringLiteral("tfCancelFee varchar"),
                         QStringLiteral("tfConfirm varchar"),
                         QStringLiteral("tfCost varchar"),
                         QStringLiteral("tfDateResMade varchar"),
                         QStringLiteral("tfDepartDate varchar"),
                         QStringLiteral("tfDepositAmt varchar"),
                         QStringLiteral("tfNights varchar"),
                         QStringLiteral("tfResPerson varchar"),
                         QStringLiteral("tfSitesRes varchar"),
                         QStringLiteral("mod_time varchar"),
                     });
}

QString preferencesSql()
{
    // The type word color is unknown to SQLite, which then treats the column as numeric: a text of
    // digits is stored as a number, so "001122" comes back as 1122, while "ff0000" stays text.
    // Column names ignore case, so prefcolorEnh and PrefTPEnhWin here are the same columns as
    // prefcolorenh and preftpenhwin in addedColumns. Adding a name that differs just in case would
    // fail as a duplicate.
    QStringList defs{
        QStringLiteral("id integer NOT NULL PRIMARY KEY"),
        QStringLiteral("app_version varchar"),
        QStringLiteral("arinventoryreports varchar"),
        QStringLiteral("arparttype varchar"),
        QStringLiteral("arpaytype varchar"),
        QStringLiteral("arservcostcat varchar"),
        QStringLiteral("arservicestatus varchar"),
        QStringLiteral("arservsue varchar"),
        QStringLiteral("artirepos varchar"),
        QStringLiteral("arventype varchar"),
        QStringLiteral("category_records integer"),
        QStringLiteral("component_records integer"),
        QStringLiteral("dbshellpath varchar"),
        QStringLiteral("fuel_records integer"),
        QStringLiteral("fuelvehicle varchar"),
        QStringLiteral("inventory_records integer"),
        QStringLiteral("location_records integer"),
        QStringLiteral("lp_records integer"),
        QStringLiteral("mod_time varchar"),
        QStringLiteral("name varchar"),
        QStringLiteral("notes_records integer"),
        QStringLiteral("os varchar"),
        QStringLiteral("partvehicle varchar"),
        QStringLiteral("pf_version integer"),
        QStringLiteral("pmselectvehicle varchar"),
        QStringLiteral("prefcgselstate varchar"),
        QStringLiteral("prefcheckud boolean"),
        QStringLiteral("prefcolorcg color"),
        QStringLiteral("prefcolorEnh color"),
        QStringLiteral("prefcolorfuel color"),
        QStringLiteral("prefcolorfuse color"),
        QStringLiteral("prefcolorinventory color"),
        QStringLiteral("prefcolorlp color"),
        QStringLiteral("prefcolornotes color"),
        QStringLiteral("prefcolorpart color"),
        QStringLiteral("prefcolorpartrep color"),
        QStringLiteral("prefcolorpm color"),
        QStringLiteral("prefcolorpref color"),
        QStringLiteral("prefcolorservice color"),
        QStringLiteral("prefcolorso color"),
        QStringLiteral("prefcolortire color"),
        QStringLiteral("prefcolortodo color"),
        QStringLiteral("prefcolortrip color"),
        QStringLiteral("prefcolorvehicle color"),
        QStringLiteral("prefcolorvendor color"),
        QStringLiteral("prefcolorweight color"),
        QStringLiteral("preffont varchar"),
        QStringLiteral("preffontbold boolean"),
        QStringLiteral("preffontsize varchar"),
        QStringLiteral("prefhascolorcg boolean"),
        QStringLiteral("prefhascolorEnh boolean"),
        QStringLiteral("prefhascolorfuel boolean"),
        QStringLiteral("prefhascolorfuse boolean"),
        QStringLiteral("prefhascolorinventory boolean"),
        QStringLiteral("prefhascolorlp boolean"),
        QStringLiteral("prefhascolornotes boolean"),
        QStringLiteral("prefhascolorpart boolean"),
        QStringLiteral("prefhascolorpm boolean"),
        QStringLiteral("prefhascolorpref boolean"),
        QStringLiteral("prefhascolorservice boolean"),
        QStringLiteral("prefhascolorso boolean"),
        QStringLiteral("prefhascolortire boolean"),
        QStringLiteral("prefhascolortodo boolean"),
        QStringLiteral("prefhascolortrip boolean"),
        QStringLiteral("prefhascolorvehicle boolean"),
        QStringLiteral("prefhascolorvendor boolean"),
        QStringLiteral("prefhascolorweight boolean"),
        QStringLiteral("prefhelphow boolean"),
        QStringLiteral("prefhelpseconds integer"),
        QStringLiteral("prefinventorycatselect varchar"),
        QStringLiteral("prefinventorylocselect varchar"),
        QStringLiteral("prefinvshowalways boolean"),
        QStringLiteral("prefitemlb2width varchar"),
        QStringLiteral("prefitemlbwidth varchar"),
        QStringLiteral("preflastreckeyfuel varchar"),
        QStringLiteral("preflastreckeyinv varchar"),
        QStringLiteral("preflastreckeylp varchar"),
        QStringLiteral("preflastreckeypart varchar"),
        QStringLiteral("preflastreckeypref varchar"),
        QStringLiteral("preflastreckeyserv varchar"),
        QStringLiteral("preflastreckeytire varchar"),
        QStringLiteral("preflastreckeytrip varchar"),
        QStringLiteral("preflastreckeyveh varchar"),
        QStringLiteral("preflastreckeyven varchar"),
        QStringLiteral("prefpartvendorignor boolean"),
        QStringLiteral("prefsandbox boolean"),
        QStringLiteral("prefsavedbbu boolean"),
        QStringLiteral("prefservdocrefreq boolean"),
        QStringLiteral("prefsodocfolderpath varchar"),
        QStringLiteral("prefstartreccnt boolean"),
        QStringLiteral("prefstartwin integer"),
        QStringLiteral("preftabpanelfusewin integer"),
        QStringLiteral("preftabpanelinvwin integer"),
        QStringLiteral("preftabpanelpartwin integer"),
        QStringLiteral("preftabpanelprefwin integer"),
        QStringLiteral("preftabpanelservwin integer"),
        QStringLiteral("preftabpanelvehwin integer"),
        QStringLiteral("preftabpanelweighwin integer"),
        QStringLiteral("preftooltip boolean"),
        QStringLiteral("PrefTPEnhWin integer"),
        QStringLiteral("prefunitdis varchar"),
        QStringLiteral("prefunitfuel varchar"),
        QStringLiteral("prefwindowheight integer"),
        QStringLiteral("prefwindowleft integer"),
        QStringLiteral("prefwindowtop integer"),
        QStringLiteral("prefwindowwidth integer"),
        QStringLiteral("service_records integer"),
        QStringLiteral("servicestatus varchar"),
        QStringLiteral("servicevehicle varchar"),
        QStringLiteral("servicevendor varchar"),
        QStringLiteral("soselectvehicle varchar"),
        QStringLiteral("tire_records integer"),
        QStringLiteral("tirevehicle varchar"),
        QStringLiteral("todo_records integer"),
        QStringLiteral("trip_records integer"),
        QStringLiteral("tripvehicle varchar"),
        QStringLiteral("vehicle_records integer"),
        QStringLiteral("vendor_records integer"),
        QStringLiteral("exversion integer"),
        QStringLiteral("brindle_version varchar"),
        QStringLiteral("weigh_records integer"),
        QStringLiteral("fusepart_records integer"),
        QStringLiteral("fuseInv_records integer"),
        QStringLiteral("enhancement_records integer"),
        QStringLiteral("cg_records integer"),
        QStringLiteral("arspc varchar"),
        QStringLiteral("prefcurrencysysmbol varchar"),
        QStringLiteral("preflast2 varchar"),
    };
    // The definitions go through statement like those of the shorter tables, so the order of the
    // list above is the column order of a newly made t_preferences.
    return statement(QStringLiteral("t_preferences"), defs);
}

std::map<Table, Routine> buildRoutines()
{
    // Each entry is set by r[...] = ..., so a second assignment for the same Table value would
    // silently replace the first. A new Table value needs an entry here before routine() can be
    // asked for it. Where a Routine is written out instead of made by plain, its texts must follow
    // the field order: method, drop statement, remove message, create statement, create message.
    // All but the method are plain strings of SQL or message text, so a swap would still compile.
    std::map<Table, Routine> r;

    r[Table::t_vehicle] = plain(QStringLiteral("Create_t_vehicle"), QStringLiteral("t_vehicle"), vehicleSql(),
                                QStringLiteral("t_vehicle"));
    // The vendor table's creation message has no word "table".
    r[Table::t_vendor] = Routine{QStringLiteral("Create_t_vendor"), QStringLiteral("Drop table if exists t_vendor "),
                                 QStringLiteral("Could not remove t_vendor table: "), vendorSql(),
                                 QStringLiteral("Could not create t_vendor: ")};
    r[Table::t_parts] =
        plain(QStringLiteral("Create_t_parts"), QStringLiteral("t_parts"), partsSql(), QStringLiteral("t_parts"));
    r[Table::t_service] = plain(QStringLiteral("Create_t_service"), QStringLiteral("t_service"), serviceSql(),
                                QStringLiteral("t_service"));
    // The word "vendors" is for the messages; the drop statement uses vendorDBT. A failed drop
    // thus reads "Could not remove vendors table: ", which helps to tell it from t_vendor.
    r[Table::vendorDBT] = plain(QStringLiteral("CreateTableVendorOLD"), QStringLiteral("vendorDBT"),
                                vendorOldSql(), QStringLiteral("vendors"));

    // The table name is given twice in each of these three entries, once to pictureSql for the
    // create text and once to plain for the drop. The two must be equal, or rebuilding one table
    // would remove another and then fail on a table that still exists.
    r[Table::t_picture277] = plain(QStringLiteral("Create_t_picture277"), QStringLiteral("t_picture277"),
                                   pictureSql(QStringLiteral("t_picture277")), QStringLiteral("t_picture277"));
    r[Table::t_part_picture] = plain(QStringLiteral("Create_t_part_picture"), QStringLiteral("t_part_picture"),
                                     pictureSql(QStringLiteral("t_part_picture")), QStringLiteral("t_part_picture"));
    r[Table::t_service_picture] =
        plain(QStringLiteral("Create_t_service_picture"), QStringLiteral("t_service_picture"),
              pictureSql(QStringLiteral("t_service_picture")), QStringLiteral("t_service_picture"));
    r[Table::t_enh_pic] = plain(QStringLiteral("Create_t_enh_pic"), QStringLiteral("t_enh_pic"),
                                enhancementPictureSql(), QStringLiteral("t_enh_pic"));
    // The three counter tables share counterSql, so a change to its year range reaches them
    // together. It affects newly created tables only; in existing files each table needs its own
    // ALTER TABLE for a new year.
    r[Table::partcounters] = plain(QStringLiteral("CreateTableCountPart"), QStringLiteral("partcounters"),
                                   counterSql(QStringLiteral("partcounters")), QStringLiteral("partcounters"));
    r[Table::vehiclecounters] =
        plain(QStringLiteral("CreateTableCountVehicle"), QStringLiteral("vehiclecounters"),
              counterSql(QStringLiteral("vehiclecounters")), QStringLiteral("vehiclecounters"));
    r[Table::vendorcounters] = plain(QStringLiteral("CreateTableCountVendor"), QStringLiteral("vendorcounters"),
                                     counterSql(QStringLiteral("vendorcounters")), QStringLiteral("vendorcounters"));
    // A_Mod_t_app_control_create uses the same create text, so the table has the same layout
    // whether it is made through this entry or on the way to gate 277.
    r[Table::t_app_control] = plain(QStringLiteral("Create_t_App_Control"), QStringLiteral("t_app_control"),
                                    appControlCreateSql(), QStringLiteral("t_app_control"));

    // The compiler joins neighbouring string pieces without adding anything between them. Several
    // pieces break between a column's name and its type, so the blanks at their ends are needed:
    // without those after cost the text would read "costdouble", a column with no type at all. The
    // same holds for the long statements below.
    r[Table::t_fuel] = plain(
        QStringLiteral("Create_t_fuel"), QStringLiteral("t_fuel"),
        QStringLiteral("create table t_fuel (id integer NOT NULL PRIMARY KEY,VF_version   varchar,cost         "
                       "double,cost_per_gal double,date         text,gal          double,location     "
                       "varchar,distance     double,mpg          double,odometer     double,prevodmeter  "
                       "double,paytype      varchar,vehicle      varchar,APUHrGal     varchar,APUuse       "
                       "varchar,FuelAPU      boolean,Exclude      boolean,mod_time     varchar)"),
        QStringLiteral("t_fuel"));
    // Nearly the t_fuel layout, but the amount is called paid instead of cost, and APUHrGal,
    // APUuse and FuelAPU are absent. A query meant for both tables has to choose the amount column
    // by table and leave those three out.
    r[Table::t_def] = plain(
        QStringLiteral("Create_t_def"), QStringLiteral("t_def"),
        QStringLiteral("create table t_def (id integer NOT NULL PRIMARY KEY,vf_version   varchar,paid         "
                       "double,cost_per_gal double,date         text,gal          double,location     "
                       "varchar,distance     double,mpg          double,odometer     double,prevodmeter  "
                       "double,paytype      varchar,vehicle      varchar,Exclude      boolean,mod_time     "
                       "varchar)"),
        QStringLiteral("DEF"));
    r[Table::lp_DBT] = plain(
        QStringLiteral("CreateTableLP"), QStringLiteral("lp_DBT"),
        QStringLiteral("create table lp_DBT (id integer NOT NULL PRIMARY KEY,LP_version varchar,location "
                       "varchar,cost_per_gal currenct,date text,cost currenct,gal integer,mod_time varchar,paytype "
                       "varchar)"),
        QStringLiteral("lp"));
    // Pressures and sizes are varchar, so SQL compares them as text: a psi of "95" counts as
    // greater than "100". Code that looks for low or high values has to convert them first.
    r[Table::tires] = plain(
        QStringLiteral("CreateTableTires"), QStringLiteral("tires"),
        QStringLiteral("create table tires (id integer NOT NULL PRIMARY KEY,TI_version varchar,mod_time "
                       "varchar,brand varchar,dot_week_of_manf varchar,dot_year_of_manf varchar,manf  "
                       "varchar,max_psi  varchar,notify varchar,position varchar,psi varchar,size varchar,vehicle "
                       "varchar,wheel_diameter varchar)"),
        QStringLiteral("tires"));
    r[Table::trip_DBT] = plain(
        QStringLiteral("CreateTableTrip"), QStringLiteral("trip_DBT"),
        QStringLiteral("create table trip_DBT (id integer NOT NULL PRIMARY KEY,TT_version varchar,mod_time "
                       "varchar,startlocation integer mandatory,endlocation integer mandatory,startodometer "
                       "integer mandatory,endodometer integer mandatory,endtime time mandatory,starttime time "
                       "mandatory,Startdate date  mandatory,enddate date  mandatory,vehicle varchar "
                       "mandatory,hours varchar,distance varchar,note varchar,notestyle varchar,notes_rtf "
                       "varchar,tow_vehicle varchar)"),
        QStringLiteral("trip"));
    // tripid is an ordinary integer column with no reference clause. The database neither checks
    // it against trip_DBT nor removes stops when a trip is deleted, so both are left to the code
    // that writes these tables.
    r[Table::tripstop] = plain(
        QStringLiteral("CreateTableTripStop"), QStringLiteral("tripstop"),
        QStringLiteral("create table tripstop (id integer NOT NULL PRIMARY KEY,version varchar,tripid "
                       "integer,why varchar,hours varchar,minutes varchar,note varchar,mod_time varchar)"),
        QStringLiteral("tripstop"));
    // Starts with the same seven columns as weight_tt, ID to reference, and both tables end with
    // the same seven FYR_ columns before mod_time. The axle and rating columns in between differ,
    // so a change to the shared part has to be made in both statements.
    r[Table::weight_mh] = plain(
        QStringLiteral("CreateTableWeightMH"), QStringLiteral("weight_mh"),
        QStringLiteral("create table weight_mh (ID integer NOT NULL PRIMARY KEY,version varchar,vehicle "
                       "varchar,tow_vehicle varchar,date varchar,vendor varchar,reference "
                       "varchar,MH_tfMHfrontcurb integer,MH_tfMHfrontstreet integer,MH_tfMHrearcurb "
                       "integer,MH_tfMHrearstreet integer,MH_tfMHTagcurb integer,MH_tfMHTagstreet "
                       "integer,MH_tfMHFrontGAWR integer,MH_tfMHRearGAWR integer,MH_tfMHTagGAWR "
                       "integer,TowVeh_tfTowfrontcurb integer,TowVeh_tfTowfrontstreet "
                       "integer,TowVeh_tfTowrearcurb integer,TowVeh_tfTowrearstreet integer,FYR_tfLP "
                       "integer,FYR_tfFresh integer,FYR_tfGrey integer,FYR_tfBlack integer,FYR_tfPas "
                       "integer,FYR_tfFuel integer,FYR_rbFuel integer,mod_time varchar)"),
        QStringLiteral("weight_mh"));
    r[Table::weight_tt] = plain(
        QStringLiteral("CreateTableWeightTT"), QStringLiteral("weight_tt"),
        QStringLiteral("create table weight_tt (ID integer NOT NULL PRIMARY KEY,version varchar,vehicle "
                       "varchar,tow_vehicle varchar,date varchar,vendor varchar,reference "
                       "varchar,trk_tfTrkFrontGAWR integer,trk_tfTrkRearGAWR integer,tT_tfTTFrontGAWR "
                       "integer,tT_tfTTRearGAWR integer,tTWt_tfTkGVWRa integer,tTWt_tfTTGVWRa "
                       "integer,tTWt_tfGCWRa integer,tTInfo_tfhvr integer,tTInfo_tfttHTowR "
                       "integer,trk_tfTrkfrontcurb integer,trk_tfTrkfrontstreet integer,trk_tfTrkRearcurb "
                       "integer,trk_tfTrkRearstreet integer,tT_tfTTfrontcurb integer,tT_tfTTfrontstreet "
                       "integer,tT_tfTTRearcurb integer,tT_tfTTRearstreet integer,tTInfo_tfTrkOnly "
                       "integer,FYR_tfLP integer,FYR_tfFresh integer,FYR_tfGrey integer,FYR_tfBlack "
                       "integer,FYR_tfPas integer,FYR_tfFuel integer,FYR_rbFuel integer,mod_time varchar)"),
        QStringLiteral("weight_tt"));

    // In a new table start_date and end_date have the type date, but addedColumns adds them as
    // text. SQLite handles the two differently: a value of digits such as "20200102" becomes a
    // number in a date column and stays text in a text column, while "2020-01-02" is text in both.
    // The column decsription has to be spelled that way in queries.
    r[Table::t_enhancement] = plain(
        QStringLiteral("Create_t_enhancement"), QStringLiteral("t_enhancement"),
        QStringLiteral("create table t_enhancement (ID integer NOT NULL PRIMARY KEY,version varchar,title "
                       "varchar,vehicle varchar,decsription varchar,in_direct_cost double,end_date "
                       "date,start_date date,mod_time date)"),
        QStringLiteral("t_enhancement"));
    r[Table::t_enh_idc] = plain(
        QStringLiteral("Create_t_enh_idc"), QStringLiteral("t_enh_idc"),
        QStringLiteral("create table t_enh_idc (id integer NOT NULL PRIMARY KEY,modified date,desc "
                       "varchar,version varchar,cost double,ownerid integer,deleted boolean)"),
        QStringLiteral("t_enh_idc"));
    // Its layout is the one in inventoryItemCreateSql plus categoryID and inventoryID, which stand
    // after category. The messages call this table "Inventory".
    r[Table::inventory_table] = plain(
        QStringLiteral("Create_inventory_table"), QStringLiteral("inventory_table"),
        QStringLiteral("create table inventory_table (id integer NOT NULL PRIMARY KEY,item_name         "
                       "varchar unique NOT NULL ,version varchar,mod_time varchar,location varchar,category "
                       "varchar,categoryID varchar,inventoryID varchar,count varchar,aq_date_no "
                       "boolean,warranty boolean,alwaysRV boolean,aq_date text,value double,make varchar,model "
                       "varchar,serial varchar,tag varchar,docref1 varchar,docrefpath1 varchar,docref2 "
                       "varchar,docrefpath2 varchar,docref3 varchar,docrefpath3 varchar,docref4 "
                       "varchar,docrefpath4 varchar,docref5 varchar,docrefpath5 varchar,report0 "
                       "varchar,report1 varchar,report2 varchar,report3 varchar,report4 varchar,note_rtf "
                       "varchar,pic blob)"),
        QStringLiteral("Inventory"));
    // The category text is itself the key, so changing a category means changing the key. Its
    // version column is named Loc_version, as in location_DBT, while the key columns have
    // different prefixes, CAT_ and LOC_.
    r[Table::category_DBT] = plain(
        QStringLiteral("CreateTableCategory"), QStringLiteral("category_DBT"),
        QStringLiteral("create table category_DBT (CAT_category varchar unique NOT NULL PRIMARY "
                       "KEY,Loc_version varchar,mod_time varchar)"),
        QStringLiteral("Category"));
    r[Table::location_DBT] = plain(
        QStringLiteral("CreateTableLocation"), QStringLiteral("location_DBT"),
        QStringLiteral("create table location_DBT (LOC_location varchar unique NOT NULL PRIMARY "
                       "KEY,Loc_version varchar,mod_time varchar)"),
        QStringLiteral("Location"));
    // compress_flag is also in addedColumns. Rows that were in a file before the column was added
    // hold null there and not false, so a reader has to accept null as a third value.
    r[Table::Note_Blob] = plain(
        QStringLiteral("CreateTableNoteBlob"), QStringLiteral("Note_Blob"),
        QStringLiteral("create table Note_Blob (ID integer NOT NULL PRIMARY KEY,version varchar,title "
                       "varchar,data blob,compress_flag boolean,mod_time varchar)"),
        QStringLiteral("Note_Blob"));
    r[Table::Note_Index] = plain(
        QStringLiteral("CreateTableNoteIndex"), QStringLiteral("Note_Index"),
        QStringLiteral("create table Note_Index (ID integer NOT NULL PRIMARY KEY,version varchar,number "
                       "integer,title varchar,mod_time varchar)"),
        QStringLiteral("Note_Index"));
    r[Table::todolist_DBT] = plain(
        QStringLiteral("CreateTableToDoList"), QStringLiteral("todolist_DBT"),
        QStringLiteral("create table todolist_DBT (TDL_id integer NOT NULL PRIMARY KEY,TDL_version "
                       "varchar,mod_time varchar,TDL_title varchar,TDL_date text,TDL_time time,TDL_pri "
                       "varchar,TDL_comp varchar,TDL_info_rtf varchar)"),
        QStringLiteral("ToDoList"));

    r[Table::CampGround] = plain(QStringLiteral("CreateTableCampGround"), QStringLiteral("CampGround"),
                                 campGroundSql(), QStringLiteral("CampGround"));
    // Each pair ties an enum value to the table's name, and every text is made from that name.
    // CGSite gives the method "CreateTableCGSite", the drop "Drop table if exists CGSite " and the
    // checklist layout under the same name. A further table with this layout needs one more line
    // here, provided its routine follows the same naming. CGFee and CGBuz are left out because
    // their columns differ.
    const std::pair<Table, const char*> checklists[] = {
        {Table::CGActivitylist, "CGActivitylist"}, {Table::CGAddFee, "CGAddFee"},
        {Table::CGDiscount, "CGDiscount"},         {Table::CGElectrical, "CGElectrical"},
        {Table::CGFac, "CGFac"},                   {Table::CGPayMeth, "CGPayMeth"},
        {Table::CGRent, "CGRent"},                 {Table::CGSite, "CGSite"},
        {Table::CGSvc, "CGSvc"},                   {Table::CGTypeSite, "CGTypeSite"},
    };
    for (const auto& [table, name] : checklists) {
        // The names are plain ASCII, so reading them as Latin-1 gives the same characters. One
        // QString then serves the method, the table, the create text and the message word.
        const QString n = QString::fromLatin1(name);
        r[table] = plain(QStringLiteral("CreateTable") + n, n, checklistSql(n), n);
    }
    // The rules table is "CGRulesCB" while its routine is named without the "s".
    r[Table::CGRulesCB] = plain(QStringLiteral("CreateTableCGRuleCB"), QStringLiteral("CGRulesCB"),
                                checklistSql(QStringLiteral("CGRulesCB")), QStringLiteral("CGRulesCB"));
    r[Table::CGFee] =
        plain(QStringLiteral("CreateTableCGFee"), QStringLiteral("CGFee"), campFeeSql(), QStringLiteral("CGFee"));
    r[Table::CGarListAdds] = plain(QStringLiteral("CreateTableCGarListAdds"), QStringLiteral("CGarListAdds"),
                                   listAddsSql(), QStringLiteral("CGarListAdds"));
    r[Table::CGBuz] =
        plain(QStringLiteral("CreateTableCGBuz"), QStringLiteral("CGBuz"), businessSql(), QStringLiteral("CGBuz"));
    // These two messages name their tables in lower case.
    r[Table::CGHist] =
        plain(QStringLiteral("CreateTableCGHist"), QStringLiteral("CGHist"), historySql(), QStringLiteral("cghist"));
    r[Table::CGReservations] = plain(QStringLiteral("CreateTableCGReservations"), QStringLiteral("CGReservations"),
                                     reservationsSql(), QStringLiteral("cgreservations"));

    // amp is varchar here and in FusePart, so "5" and "5.0" are different values when the two
    // tables are matched by type, size and amp. FuseMain counts installed and spare fuses,
    // FusePart the number required by a part.
    r[Table::FuseMain] = plain(
        QStringLiteral("CreateTableFuseMain"), QStringLiteral("FuseMain"),
        QStringLiteral("create table FuseMain (ID integer NOT NULL PRIMARY KEY,version varchar,type varchar,size "
                       "varchar,amp varchar,installed integer,spare integer,mod_time varchar)"),
        QStringLiteral("FuseMain"));
    r[Table::FusePart] = plain(
        QStringLiteral("CreateTableFusePart"), QStringLiteral("FusePart"),
        QStringLiteral("create table FusePart (ID integer NOT NULL PRIMARY KEY,version varchar,part_name "
                       "varchar,type varchar,size varchar,amp varchar,required integer,mod_time varchar)"),
        QStringLiteral("FusePart"));

    // Written out because the messages carry the codes E001 and E002 directly after the word
    // table, a pattern plain cannot produce. E001 stands for a failed drop and E002 for a failed
    // create.
    r[Table::t_preferences] = Routine{QStringLiteral("Create_t_preferences"),
                                      QStringLiteral("Drop table if exists t_preferences "),
                                      QStringLiteral("Could not remove t_preferences table(E001): "),
                                      preferencesSql(),
                                      QStringLiteral("Could not create t_preferences table(E002): ")};
    return r;
}

} // namespace

const Routine& routine(Table table)
{
    // The map is built on the first call, and C++ guarantees that this happens once even when
    // several threads arrive together. It is not changed afterwards, so the reference handed out
    // stays valid while the program runs.
    static const std::map<Table, Routine> routines = buildRoutines();
    // Unlike the [] used while building, at() does not insert an empty entry: a Table value
    // without a routine throws std::out_of_range. Code never receives a Routine with empty
    // statements this way.
    return routines.at(table);
}

QString vehicleAutoIncrementSql()
{
    // The table is again named t_vehicle and the statement has no "if not exists". The old table
    // must be renamed or dropped before this runs, and its rows kept elsewhere until they are
    // copied in. With AUTOINCREMENT, SQLite remembers the highest id ever given: after vehicle 7
    // is deleted the next one gets 8, where a plain key could hand out 7 again.
    return vehicleSql(QStringLiteral("CREATE TABLE"), QStringLiteral(" AUTOINCREMENT"));
}

QString inventoryItemCreateSql()
{
    // With "IF NOT EXISTS" the statement can run on every start. It leaves an existing
    // t_inventory_item as it is, whatever its columns, so a column added to this text does not
    // reach files that already have the table. item_name is unique, so copying rows in fails on a
    // repeated name unless the insert allows for it.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS t_inventory_item (id integer NOT NULL PRIMARY KEY,item_name varchar unique NOT NULL "
        ",version varchar,mod_time varchar,location varchar,category varchar,count varchar,aq_date_no boolean,warranty "
        "boolean,alwaysRV boolean,aq_date text,value double,make varchar,model varchar,serial varchar,tag "
        "varchar,docref1 varchar,docrefpath1 varchar,docref2 varchar,docrefpath2 varchar,docref3 varchar,docrefpath3 "
        "varchar,docref4 varchar,docrefpath4 varchar,docref5 varchar,docrefpath5 varchar,report0 varchar,report1 "
        "varchar,report2 varchar,report3 varchar,report4 varchar,note_rtf varchar,pic blob)");
}

QString fusesCreateSql()
{
    // Unlike FuseMain, this table has a VehicleID, so fuses can be kept per vehicle, and Amps is a
    // number: "5" and "5.0" are stored as the same value. Created and Modified are integers where
    // FuseMain has a mod_time text, so the two kinds of time cannot be copied across without
    // conversion. Running it again leaves an existing table unchanged.
    return QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Fuses (ID INTEGER PRIMARY KEY NOT NULL, VehicleID INTEGER, Type TEXT, Size TEXT, "
        "Amps REAL, Installed INTEGER, Spare INTEGER, Created INTEGER, Modified INTEGER)");
}

QString costYearColumnAddSql(const QString& table, const QString& column)
{
    // For "partcounters" and "cost_2026" this gives "ALTER TABLE partcounters ADD COLUMN cost_2026
    // currency DEFAULT 0". The default also applies to rows already present, so sums over the new
    // year start from 0 and not from null. SQLite refuses the statement when the column exists, so
    // the caller has to check for it beforehand. Both names are inserted unquoted and must be
    // plain identifiers.
    return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column
        + QStringLiteral(" currency DEFAULT 0");
}

QString monthlyCounterCreateSql(const QString& table)
{
    // The text is open-ended at first: it holds the key without the closing bracket, and each
    // later piece brings its own leading comma. The result has 40 columns, the key and 13 for each
    // of the three kinds. Year and vehicle share one text key, so a row is found by building
    // exactly the same text that was used to store it.
    QString sql = QStringLiteral("create table ") + table + QStringLiteral(" (year_vehicle varchar NOT NULL PRIMARY KEY");
    const std::pair<const char*, const char*> kinds[] = {{"cost", "currency"}, {"gal", "Integer"}, {"dis", "Integer"}};
    for (const auto& [kind, type] : kinds) {
        // Months are padded to two digits, giving cost_01 to cost_12 for the first kind. Code that
        // makes column names from a month number must pad as well, since cost_1 does not exist.
        for (int month = 1; month <= 12; ++month)
            sql += QStringLiteral(",%1_%2 %3").arg(QLatin1String(kind)).arg(month, 2, 10, QLatin1Char('0')).arg(QLatin1String(type));
        // The total closes each kind, so the order is cost_01 to cost_12, cost_total, gal_01 and
        // so on. It is an ordinary column: the database does not compute it, and whoever changes a
        // month has to update the total too.
        sql += QStringLiteral(",%1_total %2").arg(QLatin1String(kind), QLatin1String(type));
    }
    return sql + QLatin1Char(')');
}

QString lpCounterCreateSql()
{
    // Works like monthlyCounterCreateSql but for cost and gal alone, which gives 27 columns: the
    // year and 13 for each kind. The key is the year as an integer, with no vehicle in it, so
    // there is one row per year for everything. The loop is written a second time here, so a
    // change to the column naming has to be made in both functions.
    QString sql = QStringLiteral("create table LPcounters_DBT (year Integer NOT NULL PRIMARY KEY");
    const std::pair<const char*, const char*> kinds[] = {{"cost", "currency"}, {"gal", "Integer"}};
    for (const auto& [kind, type] : kinds) {
        for (int month = 1; month <= 12; ++month)
            sql += QStringLiteral(",%1_%2 %3").arg(QLatin1String(kind)).arg(month, 2, 10, QLatin1Char('0')).arg(QLatin1String(type));
        sql += QStringLiteral(",%1_total %2").arg(QLatin1String(kind), QLatin1String(type));
    }
    return sql + QLatin1Char(')');
}

QString appVersionCreateSql()
{
    // No "if not exists" here: A_Mod_t_app_version asks for creation just after its select has
    // failed. The table is meant for a single row with id 1; the reader takes the first row it
    // gets, while the update asks for id 1.
    return QStringLiteral("create table t_app_version (id integer NOT NULL PRIMARY KEY,version integer,mod_time varchar)");
}

QString appControlCreateSql()
{
    // Holds settings as pairs of key and value. keyfield is neither unique nor the primary key, so
    // the database accepts two rows with the same key; code that stores a value has to look for an
    // existing row before it inserts one.
    return QStringLiteral(
        "create table t_app_control (id integer NOT NULL PRIMARY KEY,keyfield varchar,valuefield varchar,mod_time varchar)");
}

const std::vector<AddedColumn>& addedColumns()
{
    // The list is filled once, on the first call, by a lambda that runs on the spot. It says what
    // a file may lack, not what a given file does lack: ALTER TABLE fails when the table is
    // missing or the column is already there, so whoever applies an entry has to handle both
    // cases. SQLite puts each new column at the end, so the order of entries for one table is the
    // order in which the columns appear.
    static const std::vector<AddedColumn> list = [] {
        // Each type starts with a blank so that it can be joined directly to the column's name:
        // "flag" and " varchar" give "flag varchar". A type added without the blank would run into
        // the name.
        const QString vc = QStringLiteral(" varchar");
        const QString dbl = QStringLiteral(" double");
        const QString in = QStringLiteral(" Integer");
        const QString bl = QStringLiteral(" boolean");
        const QString tx = QStringLiteral(" text");
        std::vector<AddedColumn> l;
        auto add = [&l](const char* table, const char* column, const QString& type) {
            l.push_back({QString::fromLatin1(table), QString::fromLatin1(column), type});
        };
        // The same ten columns are listed under both names, service and t_service, because a file
        // may have either or both. That gives twenty entries. varchar here and Text in serviceSql
        // behave alike in SQLite, so added and created columns store the same values.
        for (const char* table : {"service", "t_service"}) {
            add(table, "commentsstyle", vc);
            add(table, "problemstyle", vc);
            add(table, "cost_disc", dbl);
            add(table, "cost_labor", dbl);
            add(table, "cost_parts", dbl);
            add(table, "cost_shop_supplies", dbl);
            add(table, "cost_tax", dbl);
            add(table, "problem_rtf", vc);
            add(table, "comment_rtf", vc);
            add(table, "enhance_id", in);
        }
        // Columns of part_DBT carry the prefix PT_, while t_parts has the same names without it,
        // such as PT_descstyle and descstyle. Copying rows from one table to the other has to map
        // the names.
        add("part_DBT", "PT_descstyle", vc);
        add("part_DBT", "PT_pm_infostyle", vc);
        add("part_DBT", "PT_notestyle", vc);
        // Names with a number are built in the loop and pushed directly, because add takes fixed
        // texts. This gives PT_docName1 to PT_docName10, matching docName1 to docName10 in
        // t_parts.
        for (int i = 1; i <= 10; ++i)
            l.push_back({QStringLiteral("part_DBT"), QStringLiteral("PT_docName%1").arg(i), vc});
        add("part_DBT", "PT_originalEquip", bl);
        add("part_DBT", "PT_replaced", bl);
        add("part_DBT", "PT_DtReplaced", tx);
        add("part_DBT", "PT_disposition", vc);
        add("trip_DBT", "notestyle", vc);
        add("fuel_DBT", "APUHrGal", vc);
        add("fuel_DBT", "APUuse", vc);
        add("fuel_DBT", "FuelAPU", bl);
        add("fuel_DBT", "Exclude", bl);
        add("trip_DBT", "notes_rtf", vc);
        add("part_DBT", "PT_Description_rtf", vc);
        add("part_DBT", "PT_notes_rtf", vc);
        add("part_DBT", "PT_pm_info_rtf", vc);
        add("part_DBT", "PT_enhance_id", in);
        // Seven tables get the same mod_time column. Rows that existed before it was added hold
        // null there, so sorting or comparing by modification time has to allow for missing
        // values.
        for (const char* table : {"fuel_DBT", "lp_DBT", "part_DBT", "service", "tires", "trip_DBT", "vehicles"})
            add(table, "mod_time", vc);
        add("vehicles", "place_of_purchase", vc);
        add("vehicles", "ins_note", vc);
        // Each stem gives four columns: ers becomes ers_ag, ers_pol, ers_exp and ers_note. The
        // _exp columns are text, the others varchar. The stem by itself is not added, which is why
        // medast is written out below: there the plain medast column is needed as well.
        for (const char* stem : {"ers", "exwar"}) {
            const QString s = QString::fromLatin1(stem);
            l.push_back({QStringLiteral("vehicles"), s + QStringLiteral("_ag"), vc});
            l.push_back({QStringLiteral("vehicles"), s + QStringLiteral("_pol"), vc});
            l.push_back({QStringLiteral("vehicles"), s + QStringLiteral("_exp"), tx});
            l.push_back({QStringLiteral("vehicles"), s + QStringLiteral("_note"), vc});
        }
        add("vehicles", "medast", vc);
        add("vehicles", "medast_ag", vc);
        add("vehicles", "medast_pol", vc);
        add("vehicles", "medast_exp", tx);
        add("vehicles", "medast_note", vc);
        // All five docref columns come before the five docrefpath columns, whereas inventory_table
        // has them in pairs. The number joins a reference to its path, not the position.
        for (int i = 1; i <= 5; ++i)
            l.push_back({QStringLiteral("inventory_item_DBT"), QStringLiteral("INV_docref%1").arg(i), vc});
        for (int i = 1; i <= 5; ++i)
            l.push_back({QStringLiteral("inventory_item_DBT"), QStringLiteral("INV_docrefpath%1").arg(i), vc});
        add("inventory_item_DBT", "INV_alwaysRV", bl);
        // Reports count from 0 to 4 while the document references above count from 1 to 5,
        // matching report0 to report4 and docref1 to docref5 in the inventory tables.
        for (int i = 0; i <= 4; ++i)
            l.push_back({QStringLiteral("inventory_item_DBT"), QStringLiteral("INV_report%1").arg(i), vc});
        // These fourteen names are also in campGroundSql, where they stand before mod_time. In a
        // file upgraded through this list they come at the end of the table instead.
        for (const char* column :
             {"pumPowerLevel", "rules_taRules", "rules_tfBreed", "rules_tfMaxPeople", "rules_tfMaxRVAge",
              "rules_tfMaxStay", "rules_tfMaxVeh", "rules_tfMimStay", "rules_tfPerAge", "rules_tfPetNum",
              "rules_tfPetSize", "rules_tfQuiteTEnd", "rules_tfQuiteTStart", "rules_tfRVPlacement"})
            add("CampGround", column, vc);
        add("vendor", "tfLastContact", vc);
        add("vendor", "tfLastContactsw", bl);
        add("Note_Blob", "compress_flag", bl);
        add("CGFee", "flag", vc);
        add("t_preferences", "os", vc);
        add("t_preferences", "brindle_version", vc);
        add("t_preferences", "app_version", vc);
        // Lower case is enough here: SQLite ignores case in column names, so this finds the
        // prefhascolorEnh of preferencesSql. A check for existing columns has to ignore case too,
        // or it would try to add a column that is already there.
        add("t_preferences", "prefhascolorenh", bl);
        add("t_preferences", "prefcolorenh", QStringLiteral(" color"));
        add("t_preferences", "prefipenhwin", in);
        add("t_preferences", "preftpenhwin", in);
        add("t_preferences", "exversion", in);
        add("t_preferences", "weigh_records", in);
        add("t_preferences", "fusepart_records", in);
        // Two blanks before the type word in this one row, as older versions wrote it.
        add("t_preferences", "fuseInv_records", QStringLiteral("  Integer"));
        add("t_preferences", "enhancement_records", in);
        add("t_preferences", "cg_records", in);
        add("t_preferences", "arspc", vc);
        add("t_preferences", "prefcurrencysysmbol", vc);
        add("t_enhancement", "end_date", tx);
        add("t_enhancement", "start_date", tx);
        add("t_enh_idc", "version", vc);
        return l;
    }();
    return list;
}

} // namespace SchemaTables
