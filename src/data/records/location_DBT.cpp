/*
 * Stamps a storage location before a save, with the version going into sLoc_version.
 */
#include "data/records/location_DBT.h"

namespace Data {

void location_DBT::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sLoc_version = QStringLiteral("277");
}

} // namespace Data
