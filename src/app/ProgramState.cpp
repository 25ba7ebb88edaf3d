/*
 * Resets the app object first, closes the database before dropping its handle, then clears module
 * values and preferences.
 */
#include "app/ProgramState.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "shared/modSort.h"

void ResetProgramState()
{
    App::instance().Reset();
    Data::CloseDB();
    Data::MainDB.reset();
    GlobalModule::ResetState();
    modSort::ResetState();
    Preferences::Prefs.clear();
}
