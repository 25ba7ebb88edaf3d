/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGPayMeth.h"

namespace Data {

void CGPayMeth::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
