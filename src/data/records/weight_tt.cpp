/*
 * Stamps a trailer weighing with the current time and version 277.
 */
#include "data/records/weight_tt.h"

namespace Data {

void weight_tt::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
