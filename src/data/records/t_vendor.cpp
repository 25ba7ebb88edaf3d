/*
 * Sets a vendor's modification time, as text, and its version 277.
 */
#include "data/records/t_vendor.h"

namespace Data {

void t_vendor::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
