/*
 * Refreshes smod_time and sversion before a save and leaves sdata and bcompress_flag alone.
 */
#include "data/records/Note_Blob.h"

namespace Data {

void Note_Blob::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
