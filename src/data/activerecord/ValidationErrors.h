#pragma once

#include <QStringList>

namespace ZRB_ActiveRecord {

// The messages that a record's Validate handlers collect, in order.
class ValidationErrors {
public:
    virtual ~ValidationErrors() = default;
    virtual void Append(const QString& message) { m_arsError.append(message); }
    virtual void Clear() { m_arsError.clear(); }
    // Throws platform::OutOfBoundsException for an index outside the list.
    virtual QString Error(qint64 index) const;
    virtual qint64 ErrorCount() const { return m_arsError.size(); }

private:
    QStringList m_arsError;
};

} // namespace ZRB_ActiveRecord
