/*
 * Makes and registers a single kind named "xml" when _Initialize runs; before that call xml()
 * returns null.
 */
#include "data/filetypes/xmlFileType.h"

namespace xmlFileType {

std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

FileTypeSet::Kind pxml;

} // namespace

FileTypeSet::Kind xml() { return pxml; }

void _Initialize()
{
    FileTypeSet::Fill({
                          {&pxml, "xml", "xml", "csv", "????"},
                      },
                      pAllFileTypes);
}

} // namespace xmlFileType
