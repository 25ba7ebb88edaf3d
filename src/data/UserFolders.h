#pragma once

// The user's folders that dialogs start in.

#include <QString>

namespace GlobalModule {

// The user's Documents folder, made when it is missing.
QString DocumentsFolder();

} // namespace GlobalModule
