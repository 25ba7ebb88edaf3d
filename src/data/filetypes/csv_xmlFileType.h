#pragma once

// CSV and XML.
// Filled once at start-up; each accessor gives the same kind every time,
// or nothing before the set is filled.

#include "data/filetypes/FileTypeSet.h"

#include <vector>

namespace csv_xmlFileType {

FileTypeSet::Kind csv();
FileTypeSet::Kind xml();

// Makes and registers every kind of the set.
void _Initialize();

// The kinds in the order made.
extern std::vector<FileTypeSet::Kind> pAllFileTypes;

} // namespace csv_xmlFileType
