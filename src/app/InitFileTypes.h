#pragma once

// Fills and registers the file-type sets; runs once at start, before the
// application object exists.
void InitFileTypes();
