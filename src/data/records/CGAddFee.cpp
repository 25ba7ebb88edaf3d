/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGAddFee.h"

namespace Data {

void CGAddFee::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
