/*
 * Makes and registers the single "pdf" kind for ".pdf" files; pdf() returns null until _Initialize
 * has run.
 */
#include "data/filetypes/pdfFileType.h"

namespace pdfFileType {

std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

FileTypeSet::Kind ppdf;

} // namespace

FileTypeSet::Kind pdf() { return ppdf; }

void _Initialize()
{
    FileTypeSet::Fill({
                          {&ppdf, "pdf", ".pdf", "pdf", "????"},
                      },
                      pAllFileTypes);
}

} // namespace pdfFileType
