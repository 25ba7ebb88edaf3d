/*
 * Provides the table of record classes that tests loop over, so the same checks can run on each
 * class without naming its type. The entry template turns a class into plain data plus two
 * callbacks that forward to the class's own FindByID and List, and recordClasses hands out the one
 * shared list of these rows. RecordClass::create makes a new object from a row's class
 * information. A class added to the list with registration at open also raises the number that
 * OpenDBTest expects.
 */
#include "RecordClasses.h"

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
#include "data/records/inventory_table.h"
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

namespace records_test {

namespace {

// T must offer staticClassInfo, FindByID and List. The three defaults describe the usual class:
// columns and properties match one to one, and OpenDB registers it. Only rows that differ spell
// them out.
template <class T>
RecordClass entry(const char* table, const char* key, bool textKey, Stamp stamp, const char* mod, const char* version,
                  int columnsWithoutProperty = 0, int propertiesWithoutColumn = 0, bool registeredAtOpen = true)
{
    // The values are given by position, so their order has to follow the members of RecordClass.
    // The address of the class information doubles as the key under which the ActiveRecord context
    // keeps the mapping. The callbacks capture nothing, since T is already fixed when the template
    // is instantiated.
    return RecordClass{
        QString::fromLatin1(table),
        &T::staticClassInfo(),
        QString::fromLatin1(key),
        textKey,
        registeredAtOpen,
        stamp,
        QString::fromLatin1(mod),
        QString::fromLatin1(version),
        columnsWithoutProperty,
        propertiesWithoutColumn,
        [](qint64 id) -> RecordPtr { return T::FindByID(id); },
        [](const QString& where, const QString& order, const QVariantList& params) {
            // List returns pointers to T, and a vector of those does not convert to a vector of
            // RecordPtr. Building a new vector from the range converts them one by one and keeps
            // the order of the rows.
            auto rows = T::List(where, order, params);
            return std::vector<RecordPtr>(rows.begin(), rows.end());
        },
    };
}

} // namespace

// The caller owns the new object. The pointer is empty if the class information creates something
// that does not derive from Base, because the dynamic_cast then gives null.
std::unique_ptr<ZRB_ActiveRecord::Base> RecordClass::create() const
{
    return std::unique_ptr<ZRB_ActiveRecord::Base>(dynamic_cast<ZRB_ActiveRecord::Base*>(cls->create()));
}

// The list is built on the first call and shared by later ones, so tests may keep references to
// its rows.
const std::vector<RecordClass>& recordClasses()
{
    // Each row gives table, key column, whether the key is text, kind of stamp, time column and
    // version column. The names differ between tables and must be given as they are: category_DBT,
    // for example, has the text key CAT_category and keeps its version in Loc_version, while
    // t_enh_idc and t_picture277 keep their time in modified. An empty version name, as for
    // t_preferences, means there is no such column to check; that row also counts one property
    // without a column. In the inventory_table row, 2, 0, false stand for two columns without a
    // property, no property without a column, and no registration at open.
    static const std::vector<RecordClass> list{
        entry<Data::CampGround>("CampGround", "tfCGName", true, Stamp::Text, "mod_time", "version"),
        entry<Data::category_DBT>("category_DBT", "CAT_category", true, Stamp::Text, "mod_time", "Loc_version"),
        entry<Data::CGActivitylist>("CGActivitylist", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGAddFee>("CGAddFee", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGarListAdds>("CGarListAdds", "arlist_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGBuz>("CGBuz", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGDiscount>("CGDiscount", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGElectrical>("CGElectrical", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGFac>("CGFac", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGFee>("CGFee", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGHist>("CGHist", "tfArrivalDate", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGPayMeth>("CGPayMeth", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGRent>("CGRent", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGReservations>("CGReservations", "tfArrivalDate", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGRulesCB>("CGRulesCB", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGSite>("CGSite", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGSvc>("CGSvc", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::CGTypeSite>("CGTypeSite", "cg_item", true, Stamp::Text, "mod_time", "version"),
        entry<Data::location_DBT>("location_DBT", "LOC_location", true, Stamp::Text, "mod_time", "Loc_version"),
        entry<Data::lp_DBT>("lp_DBT", "id", false, Stamp::Text, "mod_time", "LP_version"),
        entry<Data::Note_Blob>("Note_Blob", "ID", false, Stamp::Text, "mod_time", "version"),
        entry<Data::Note_Index>("Note_Index", "ID", false, Stamp::Text, "mod_time", "version"),
        entry<Data::t_def>("t_def", "id", false, Stamp::Text, "mod_time", "vf_version"),
        entry<Data::t_enh_idc>("t_enh_idc", "id", false, Stamp::Date, "modified", "version"),
        entry<Data::t_enhancement>("t_enhancement", "ID", false, Stamp::Date, "mod_time", "version"),
        entry<Data::t_fuel>("t_fuel", "id", false, Stamp::Text, "mod_time", "VF_version"),
        entry<Data::t_parts>("t_parts", "id", false, Stamp::Text, "mod_time", "version"),
        entry<Data::t_preferences>("t_preferences", "id", false, Stamp::Text, "mod_time", "", 0, 1),
        entry<Data::t_service>("t_service", "id", false, Stamp::Date, "mod_time", "version"),
        entry<Data::t_vehicle>("t_vehicle", "id", false, Stamp::Text, "mod_time", "version"),
        entry<Data::t_vendor>("t_vendor", "ID", false, Stamp::Text, "mod_time", "version"),
        entry<Data::tires>("tires", "id", false, Stamp::None, "mod_time", "TI_version"),
        entry<Data::todolist_DBT>("todolist_DBT", "TDL_id", false, Stamp::Text, "mod_time", "TDL_version"),
        entry<Data::trip_DBT>("trip_DBT", "id", false, Stamp::Text, "mod_time", "TT_version"),
        entry<Data::tripstop>("tripstop", "id", false, Stamp::Text, "mod_time", "version"),
        entry<Data::weight_mh>("weight_mh", "ID", false, Stamp::Text, "mod_time", "version"),
        entry<Data::weight_tt>("weight_tt", "ID", false, Stamp::Text, "mod_time", "version"),
        entry<Data::t_picture277>("t_picture277", "id", false, Stamp::Picture, "modified", "version"),
        entry<Data::inventory_table>("inventory_table", "id", false, Stamp::Text, "mod_time", "version", 2, 0, false),
    };
    // Returning a reference is sound because the list is static and const: it lives until the
    // program ends and its rows do not move.
    return list;
}

} // namespace records_test
