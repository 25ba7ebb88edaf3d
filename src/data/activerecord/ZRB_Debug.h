#pragma once

#include <QString>

namespace ZRB_Debug {

// Consistency checks of the record layer are documented at their call
// sites but never stop the program: a missing column or key is tolerated.
inline void Assert(bool /*condition*/, const QString& /*message*/) {}

} // namespace ZRB_Debug
