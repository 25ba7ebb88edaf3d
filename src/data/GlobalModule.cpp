/*
 * Gives the shared variables their one definition and start value, puts them back on request, and
 * looks up table names in the connection's schema.
 */
#include "data/GlobalModule.h"

#include "platform/Database.h"
#include "platform/Exceptions.h"

namespace GlobalModule {

#define GM_DEFINE(type, name, start) type name = start;
GM_ALL_STATE(GM_DEFINE)
#undef GM_DEFINE

bool DoesTableExist(platform::Database* db, const QString& name)
{
    if (!db)
        throw platform::NilObjectException(QStringLiteral("no database connection"));
    platform::RecordSet tables = db->tableSchema();
    if (db->error())
        return false;
    for (; !tables.eof(); tables.moveNext()) {
        if (tables.field(QStringLiteral("TableName")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ResetState()
{
// Goes through a typed local because assigning a bare {} can be ambiguous for classes with several
// assignment operators.
#define GM_RESET(type, name, start) { type fresh = start; name = fresh; }
    GM_ALL_STATE(GM_RESET)
#undef GM_RESET
}

} // namespace GlobalModule
