/*
 * Stamps the preferences row before a save; the other version members keep their values.
 */
#include "data/records/t_preferences.h"

namespace Data {

void t_preferences::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
