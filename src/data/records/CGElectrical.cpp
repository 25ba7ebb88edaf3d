/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGElectrical.h"

namespace Data {

void CGElectrical::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
