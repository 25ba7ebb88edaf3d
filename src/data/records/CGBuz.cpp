/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGBuz.h"

namespace Data {

void CGBuz::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
