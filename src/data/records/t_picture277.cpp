#include "data/records/t_picture277.h"

namespace Data {

void t_picture277::OnBeforeSave()
{
    dtmodified = Now();
    iversion = 277;
}

// Runs after OnBeforeSave on the first save only.
void t_picture277::OnBeforeCreate()
{
    dtcreated = Now();
    iversion = 277;
}

} // namespace Data
