/*
 * Stamps a service record with the current time and version 277.
 */
#include "data/records/t_service.h"

namespace Data {

void t_service::OnBeforeSave()
{
    dtmod_time = Now();
    sversion = QStringLiteral("277");
}

} // namespace Data
