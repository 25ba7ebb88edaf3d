/*
 * Raises a field's length cap to the largest int; null passes through.
 */
#include "platform/widgets/NoLengthLimit.h"

#include <QLineEdit>

#include <limits>

namespace platform {

QLineEdit* NoLengthLimit(QLineEdit* field)
{
    if (field)
        field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

} // namespace platform
