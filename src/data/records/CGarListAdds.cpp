/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGarListAdds.h"

namespace Data {

void CGarListAdds::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
