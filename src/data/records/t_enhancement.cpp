/*
 * Stamps dtmod_time with a QDateTime from Now() and sets sversion before a save.
 */
#include "data/records/t_enhancement.h"

namespace Data {

void t_enhancement::OnBeforeSave()
{
    dtmod_time = Now();
    sversion = QStringLiteral("277");
}

} // namespace Data
