/*
 * Overwrites smod_time and sversion before a save, whatever the caller had put there.
 */
#include "data/records/inventory_table.h"

namespace Data {

void inventory_table::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
