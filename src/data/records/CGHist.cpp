/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGHist.h"

namespace Data {

void CGHist::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
