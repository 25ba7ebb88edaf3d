/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGTypeSite.h"

namespace Data {

void CGTypeSite::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
