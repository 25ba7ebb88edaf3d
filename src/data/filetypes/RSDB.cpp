/*
 * Makes and registers the single "WMRL" kind for ".wmrl" files; wmrl() returns null until
 * _Initialize has run.
 */
#include "data/filetypes/RSDB.h"

namespace RSDB {

std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

FileTypeSet::Kind pwmrl;

} // namespace

FileTypeSet::Kind wmrl() { return pwmrl; }

void _Initialize()
{
    FileTypeSet::Fill({
                          {&pwmrl, "WMRL", ".wmrl", "wmrl", "wmr2"},
                      },
                      pAllFileTypes);
}

} // namespace RSDB
