#pragma once

// The program's one database connection variable.

#include "platform/Database.h"

#include <memory>

namespace Data {

// The connection every database routine works on, or nothing. The schema
// preparation keeps its own connection here while it runs and closes it at
// the end; afterwards the shared connection takes its place.
extern std::shared_ptr<platform::Database> MainDB;

} // namespace Data
