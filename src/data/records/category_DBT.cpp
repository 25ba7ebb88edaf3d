/*
 * Stamps a category before a save; its version member is sLoc_version, not sversion.
 */
#include "data/records/category_DBT.h"

namespace Data {

void category_DBT::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sLoc_version = QStringLiteral("277");
}

} // namespace Data
