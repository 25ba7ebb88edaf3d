/*
 * Stamps a component before a save; dates such as spm_last_date are not touched.
 */
#include "data/records/t_parts.h"

namespace Data {

void t_parts::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
