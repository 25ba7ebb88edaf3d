#pragma once

// The text kinds, and "any" for every file.
// Filled once at start-up; each accessor gives the same kind every time,
// or nothing before the set is filled.

#include "data/filetypes/FileTypeSet.h"

#include <vector>

namespace TextFileTypes {

FileTypeSet::Kind Text();
FileTypeSet::Kind TextHtml();
FileTypeSet::Kind TextPlain();
FileTypeSet::Kind TextRichtext();
FileTypeSet::Kind TextTabSeparatedValues();
FileTypeSet::Kind TextXSetext();
FileTypeSet::Kind TextXml();
FileTypeSet::Kind Any();

// Makes and registers every kind of the set.
void _Initialize();

// The kinds in the order made.
extern std::vector<FileTypeSet::Kind> pAllFileTypes;

} // namespace TextFileTypes
