/*
 * Lets a handler catch record errors by type, apart from other platform runtime errors.
 */
#pragma once

#include "platform/Exceptions.h"

namespace ZRB_ActiveRecord {

class ActiveRecordException : public platform::RuntimeException {
public:
    explicit ActiveRecordException(const QString& message) : platform::RuntimeException(message) {}
};

} // namespace ZRB_ActiveRecord
