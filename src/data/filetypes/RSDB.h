#pragma once

// The program's own database document.
// Filled once at start-up; each accessor gives the same kind every time,
// or nothing before the set is filled.

#include "data/filetypes/FileTypeSet.h"

#include <vector>

namespace RSDB {

FileTypeSet::Kind wmrl();

// Makes and registers every kind of the set.
void _Initialize();

// The kinds in the order made.
extern std::vector<FileTypeSet::Kind> pAllFileTypes;

} // namespace RSDB
