/*
 * Stamps dtmodified with a QDateTime from Now(), not with text, and sets sversion.
 */
#include "data/records/t_enh_idc.h"

namespace Data {

void t_enh_idc::OnBeforeSave()
{
    dtmodified = Now();
    sversion = QStringLiteral("277");
}

} // namespace Data
