/*
 * Stamps a motorhome weighing with the current time and version 277.
 */
#include "data/records/weight_mh.h"

namespace Data {

void weight_mh::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
