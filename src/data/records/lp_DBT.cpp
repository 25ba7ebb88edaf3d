/*
 * Stamps an LP purchase before a save, with the version going into sLP_version.
 */
#include "data/records/lp_DBT.h"

namespace Data {

void lp_DBT::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sLP_version = QStringLiteral("277");
}

} // namespace Data
