/*
 * Builds the text of a database failure, either from the connection's current error state or from
 * given texts. Code and message are copied at construction, so later calls on the connection do
 * not alter them.
 */
#include "data/activerecord/DatabaseException.h"

#include "platform/Database.h"

namespace ZRB_ActiveRecord {

DatabaseException::DatabaseException(const platform::Database* db, const QString& statement)
{
    if (!db)
        throw platform::NilObjectException(QStringLiteral("DatabaseException: no connection"));
    QString msg;
    if (db->error()) {
        ErrorCode = db->errorCode();
        ErrorMessage = db->errorMessage();
        // Code 5 with message busy and a statement gives 5: busy, then the statement on a line of
        // its own.
        msg = QString::number(ErrorCode) + QStringLiteral(": ") + ErrorMessage;
    } else {
        ErrorMessage = QStringLiteral("Unknown error");
    }
    if (!statement.isEmpty())
        msg += QStringLiteral("\n   ") + statement;
    setMessage(msg);
}

DatabaseException::DatabaseException(const QString& message, const QString& statement)
{
    QString msg = message;
    if (!statement.isEmpty())
        msg += QStringLiteral("\n      ") + statement;
    setMessage(msg);
}

} // namespace ZRB_ActiveRecord
