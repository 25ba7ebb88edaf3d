/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CampGround.h"

namespace Data {

void CampGround::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
