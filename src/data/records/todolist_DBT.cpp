/*
 * Stamps a task with the current time as text and version 277.
 */
#include "data/records/todolist_DBT.h"

namespace Data {

void todolist_DBT::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sTDL_version = QStringLiteral("277");
}

} // namespace Data
