/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGDiscount.h"

namespace Data {

void CGDiscount::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
