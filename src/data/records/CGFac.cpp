/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGFac.h"

namespace Data {

void CGFac::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
