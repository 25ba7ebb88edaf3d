#pragma once

// Puts the whole program back to where it was before start-up: no main
// window, no open database, every program-wide value at its start value and
// empty preferences in memory (the file is left alone). Tests start and end
// with it, so no test sees what another left behind.
void ResetProgramState();
