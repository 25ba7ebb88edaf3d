/*
 * Stamps a trip with the current time as text and version 277.
 */
#include "data/records/trip_DBT.h"

namespace Data {

void trip_DBT::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sTT_version = QStringLiteral("277");
}

} // namespace Data
