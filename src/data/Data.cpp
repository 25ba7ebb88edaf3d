#include "data/Data.h"

namespace Data {

std::shared_ptr<platform::Database> MainDB;

} // namespace Data
