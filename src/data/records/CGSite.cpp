/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGSite.h"

namespace Data {

void CGSite::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
