/*
 * Gives bounds-checked access to the collected messages: an index below 0 or not below the count
 * throws instead of reaching the list.
 */
#include "data/activerecord/ValidationErrors.h"

#include "platform/Exceptions.h"

namespace ZRB_ActiveRecord {

QString ValidationErrors::Error(qint64 index) const
{
    if (index < 0 || index >= m_arsError.size())
        throw platform::OutOfBoundsException(QStringLiteral("ValidationErrors.Error: index %1 out of bounds").arg(index));
    return m_arsError.at(index);
}

} // namespace ZRB_ActiveRecord
