#include "data/records/t_picture277.h"

namespace Data {

// Runs after OnBeforeSave on the first save only.
void t_picture277::OnBeforeCreate()
{
    StampTime(dtcreated);
    StampVersion(iversion);
}

} // namespace Data
