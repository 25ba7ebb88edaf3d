/*
 * Makes and registers a csv and an xml kind when _Initialize runs; the accessors return null
 * before.
 */
#include "data/filetypes/csv_xmlFileType.h"

namespace csv_xmlFileType {

std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

FileTypeSet::Kind pcsv;
FileTypeSet::Kind pxml;

} // namespace

FileTypeSet::Kind csv() { return pcsv; }
FileTypeSet::Kind xml() { return pxml; }

void _Initialize()
{
    // Each kind lists both extensions, its own first.
    FileTypeSet::Fill({
                          {&pcsv, "csv", ".csv;.xml", "csv", "????"},
                          {&pxml, "xml", ".xml;.csv", "xml", "????"},
                      },
                      pAllFileTypes);
}

} // namespace csv_xmlFileType
