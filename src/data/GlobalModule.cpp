#include "data/GlobalModule.h"

#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

namespace GlobalModule {

#define GM_DEFINE(type, name, start) type name = start;
GM_ALL_STATE(GM_DEFINE)
#undef GM_DEFINE

std::unique_ptr<PrepareDB> gPrepareDB;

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
#define GM_RESET(type, name, start) { type fresh = start; name = fresh; }
    GM_ALL_STATE(GM_RESET)
#undef GM_RESET
    gPrepareDB.reset();
}

} // namespace GlobalModule
