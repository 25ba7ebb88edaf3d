#pragma once

// The picture kinds.
// Filled once at start-up; each accessor gives the same kind every time,
// or nothing before the set is filled.

#include "data/filetypes/FileTypeSet.h"

#include <vector>

namespace ImageFileTypes {

FileTypeSet::Kind ImageGif();
FileTypeSet::Kind ImageIef();
FileTypeSet::Kind ImageJp2();
FileTypeSet::Kind ImageJpeg();
FileTypeSet::Kind ImageJpeg2000();
FileTypeSet::Kind ImageJpeg2000Image();
FileTypeSet::Kind ImagePict();
FileTypeSet::Kind ImagePng();
FileTypeSet::Kind ImageTiff();
FileTypeSet::Kind ImageXBmp();
FileTypeSet::Kind ImageXFits();
FileTypeSet::Kind ImageXJpeg2000Image();
FileTypeSet::Kind ImageXMacpaint();
FileTypeSet::Kind ImageXMacpict();
FileTypeSet::Kind ImageXPbm();
FileTypeSet::Kind ImageXPgm();
FileTypeSet::Kind ImageXPict();
FileTypeSet::Kind ImageXPng();
FileTypeSet::Kind ImageXPortableBitmap();
FileTypeSet::Kind ImageXPortableGraymap();
FileTypeSet::Kind ImageXPortablePixmap();
FileTypeSet::Kind ImageXPpm();
FileTypeSet::Kind ImageXQuicktime();
FileTypeSet::Kind ImageXRgb();
FileTypeSet::Kind ImageXSgi();
FileTypeSet::Kind ImageXTarga();
FileTypeSet::Kind ImageXTiff();
FileTypeSet::Kind ImageXXbitmap();
FileTypeSet::Kind ImageXXbm();
FileTypeSet::Kind ImageXXpixmap();
FileTypeSet::Kind ImageXXpm();
FileTypeSet::Kind ImageXXwd();

// Makes and registers every kind of the set.
void _Initialize();

// The kinds in the order made.
extern std::vector<FileTypeSet::Kind> pAllFileTypes;

} // namespace ImageFileTypes
