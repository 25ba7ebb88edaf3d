/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGActivitylist.h"

namespace Data {

void CGActivitylist::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
