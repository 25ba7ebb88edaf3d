/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGSvc.h"

namespace Data {

void CGSvc::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
