/*
 * Stamps a fuel fill before a save; sVF_version differs in case from t_def's svf_version.
 */
#include "data/records/t_fuel.h"

namespace Data {

void t_fuel::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sVF_version = QStringLiteral("277");
}

} // namespace Data
