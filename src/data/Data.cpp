/*
 * Holds the program's main database connection and ties record classes to their tables. OpenDB
 * connects, hands the connection to the ZRB_ActiveRecord layer, registers the classes and only
 * then publishes it as MainDB. Code that reads MainDB therefore gets a connection whose classes
 * were registered without an exception. CloseDB ends the connection but leaves the pointer set.
 */
#include "data/Data.h"

#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/CGActivitylist.h"
#include "data/records/CGAddFee.h"
#include "data/records/CGBuz.h"
#include "data/records/CGDiscount.h"
#include "data/records/CGElectrical.h"
#include "data/records/CGFac.h"
#include "data/records/CGFee.h"
#include "data/records/CGHist.h"
#include "data/records/CGPayMeth.h"
#include "data/records/CGRent.h"
#include "data/records/CGReservations.h"
#include "data/records/CGRulesCB.h"
#include "data/records/CGSite.h"
#include "data/records/CGSvc.h"
#include "data/records/CGTypeSite.h"
#include "data/records/CGarListAdds.h"
#include "data/records/CampGround.h"
#include "data/records/Note_Blob.h"
#include "data/records/Note_Index.h"
#include "data/records/category_DBT.h"
#include "data/records/location_DBT.h"
#include "data/records/lp_DBT.h"
#include "data/records/t_def.h"
#include "data/records/t_enh_idc.h"
#include "data/records/t_enhancement.h"
#include "data/records/t_fuel.h"
#include "data/records/t_parts.h"
#include "data/records/t_picture277.h"
#include "data/records/t_preferences.h"
#include "data/records/t_service.h"
#include "data/records/t_vehicle.h"
#include "data/records/t_vendor.h"
#include "data/records/tires.h"
#include "data/records/todolist_DBT.h"
#include "data/records/trip_DBT.h"
#include "data/records/tripstop.h"
#include "data/records/weight_mh.h"
#include "data/records/weight_tt.h"

namespace Data {

// Null until the first OpenDB succeeds. It stays non-null after CloseDB, so a null test alone does
// not show that the database is open; RunTableExport asks MainDBOpen as well.
std::shared_ptr<platform::Database> MainDB;

// On failure MainDB keeps what it held before. `whyNot` may be null and is written only on
// failure.
bool OpenDB(const QString& file, QString* whyNot)
{
    auto db = std::make_shared<platform::Database>();
    db->setDatabaseFile(file);
    if (!db->connect()) {
        if (whyNot)
            *whyNot = db->errorMessage();
        return false;
    }
    // The layer gets the connection before Register maps the classes on it.
    ZRB_ActiveRecord::Connect(db);
    try {
        Register(db.get());
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        // A class left unmapped could neither read nor save its records.
        if (whyNot)
            *whyNot = e.ErrorMessage;
        db->close();
        return false;
    }
    // A connection held here earlier is not closed by name; this only drops MainDB's share of it.
    MainDB = db;
    return true;
}

void CloseDB()
{
    if (MainDB)
        MainDB->close();
}

// An exception from Table is not caught here: it ends the loop with the later entries unmapped and
// reaches OpenDB, which gives up the whole connection. A new record class needs its include above
// and a row in the list.
void Register(platform::Database* db)
{
    struct Entry {
        const char* table;
        // A reference, so the list copies no ClassInfo and the loop below passes on the address of
        // the object that staticClassInfo() gave. Nothing checks that a name and its class belong
        // together; a wrong pair would still compile.
        const platform::ClassInfo& cls;
    };
    // inventory_table is left out: nothing uses its class, and the layer
    // maps it on first use should that change.
    const Entry entries[] = {
        {"CampGround", CampGround::staticClassInfo()},
        {"category_DBT", category_DBT::staticClassInfo()},
        {"CGActivitylist", CGActivitylist::staticClassInfo()},
        {"CGAddFee", CGAddFee::staticClassInfo()},
        {"CGarListAdds", CGarListAdds::staticClassInfo()},
        {"CGBuz", CGBuz::staticClassInfo()},
        {"CGDiscount", CGDiscount::staticClassInfo()},
        {"CGElectrical", CGElectrical::staticClassInfo()},
        {"CGFac", CGFac::staticClassInfo()},
        {"CGFee", CGFee::staticClassInfo()},
        {"CGHist", CGHist::staticClassInfo()},
        {"CGPayMeth", CGPayMeth::staticClassInfo()},
        {"CGRent", CGRent::staticClassInfo()},
        {"CGReservations", CGReservations::staticClassInfo()},
        {"CGRulesCB", CGRulesCB::staticClassInfo()},
        {"CGSite", CGSite::staticClassInfo()},
        {"CGSvc", CGSvc::staticClassInfo()},
        {"CGTypeSite", CGTypeSite::staticClassInfo()},
        {"location_DBT", location_DBT::staticClassInfo()},
        {"lp_DBT", lp_DBT::staticClassInfo()},
        {"Note_Blob", Note_Blob::staticClassInfo()},
        {"Note_Index", Note_Index::staticClassInfo()},
        {"t_def", t_def::staticClassInfo()},
        {"t_enh_idc", t_enh_idc::staticClassInfo()},
        {"t_enhancement", t_enhancement::staticClassInfo()},
        {"t_fuel", t_fuel::staticClassInfo()},
        {"t_parts", t_parts::staticClassInfo()},
        {"t_preferences", t_preferences::staticClassInfo()},
        {"t_service", t_service::staticClassInfo()},
        {"t_vehicle", t_vehicle::staticClassInfo()},
        {"t_vendor", t_vendor::staticClassInfo()},
        {"tires", tires::staticClassInfo()},
        {"todolist_DBT", todolist_DBT::staticClassInfo()},
        {"trip_DBT", trip_DBT::staticClassInfo()},
        {"tripstop", tripstop::staticClassInfo()},
        {"weight_mh", weight_mh::staticClassInfo()},
        {"weight_tt", weight_tt::staticClassInfo()},
        {"t_picture277", t_picture277::staticClassInfo()},
    };
    for (const Entry& e : entries)
        ZRB_ActiveRecord::Table(db, QString::fromLatin1(e.table), &e.cls);
}

} // namespace Data
