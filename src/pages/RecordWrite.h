#pragma once

// One unit of work of a record page on the shared connection: the steps run
// inside one transaction guard, which commits when they succeed and rolls
// everything back when a step answers false or a database failure is thrown
// (that failure is shown naming the routine).

#include <QString>

#include <functional>

namespace RecordWrite {

// True when `write` succeeded and everything was committed.
bool InTransaction(const std::function<bool()>& write, const QString& where);

} // namespace RecordWrite
