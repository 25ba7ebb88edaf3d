#pragma once

#include "platform/Exceptions.h"

namespace platform {
class Database;
}

namespace ZRB_ActiveRecord {

// A failed statement: the connection's code and message, and the statement
// text when one was given.
class DatabaseException : public platform::RuntimeException {
public:
    // From the connection's error state. A missing connection is a
    // NilObjectException.
    DatabaseException(const platform::Database* db, const QString& statement);
    // From texts; the code stays 0.
    DatabaseException(const QString& message, const QString& statement);

    qint64 ErrorCode = 0;
    QString ErrorMessage;
};

} // namespace ZRB_ActiveRecord
