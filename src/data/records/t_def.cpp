/*
 * Stamps a DEF fill before a save; it posts nothing to the monthly counters.
 */
#include "data/records/t_def.h"

namespace Data {

void t_def::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    svf_version = QStringLiteral("277");
}

} // namespace Data
