/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGRent.h"

namespace Data {

void CGRent::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
