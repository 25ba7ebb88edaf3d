/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGRulesCB.h"

namespace Data {

void CGRulesCB::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
