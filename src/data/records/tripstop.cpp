/*
 * Stamps a trip stop with the current time and version 277.
 */
#include "data/records/tripstop.h"

namespace Data {

void tripstop::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
