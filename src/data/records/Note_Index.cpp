/*
 * Stamps the list entry before a save, apart from its blob's own stamps.
 */
#include "data/records/Note_Index.h"

namespace Data {

void Note_Index::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
