/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGFee.h"

namespace Data {

void CGFee::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
