/*
 * Holds the picture kinds as file-local pointers, each behind an accessor, and fills them from one
 * table. _Initialize hands that table to FileTypeSet::Fill, which creates a kind per row, stores
 * it through the row's pointer, lists it in pAllFileTypes and registers it. Until that has run the
 * pointers are null and the list is empty. Several kinds share extensions and Mac types, so
 * neither identifies a single kind; the name does.
 */
#include "data/filetypes/ImageFileTypes.h"

namespace ImageFileTypes {

// Shares ownership of the kinds with the pointers below, in the order of the rows in _Initialize.
std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

// These pointers are visible only here, so other code reads them through the accessors and cannot
// replace a kind. Each needs a row in _Initialize; without one it would stay null.
FileTypeSet::Kind pImageGif;
FileTypeSet::Kind pImageIef;
// Four kinds claim ".jp2" with the same Mac type and creator: this one, the two "jpeg2000" kinds
// and the "x-jpeg2000-image" one. They differ in name only.
FileTypeSet::Kind pImageJp2;
FileTypeSet::Kind pImageJpeg;
FileTypeSet::Kind pImageJpeg2000;
FileTypeSet::Kind pImageJpeg2000Image;
// ".pict" also belongs to the x-macpict and x-pict kinds. This one adds ".pic" and ".pct", and
// x-pict has those and ".mac" as well.
FileTypeSet::Kind pImagePict;
// Same extension, Mac type and creator as the x-png kind, under another name.
FileTypeSet::Kind pImagePng;
// Close to the x-tiff kind but not equal to it: this one also takes ".jfx" and has a different
// creator.
FileTypeSet::Kind pImageTiff;
FileTypeSet::Kind pImageXBmp;
FileTypeSet::Kind pImageXFits;
FileTypeSet::Kind pImageXJpeg2000Image;
// Shares ".mac" with the x-pict kind, though their Mac types differ.
FileTypeSet::Kind pImageXMacpaint;
FileTypeSet::Kind pImageXMacpict;
// The pbm, pgm and ppm kinds each exist twice, under a short name and a "portable" one with the
// same extension. All six have the Mac type "PPGM", which therefore does not tell them apart.
FileTypeSet::Kind pImageXPbm;
FileTypeSet::Kind pImageXPgm;
FileTypeSet::Kind pImageXPict;
FileTypeSet::Kind pImageXPng;
FileTypeSet::Kind pImageXPortableBitmap;
FileTypeSet::Kind pImageXPortableGraymap;
FileTypeSet::Kind pImageXPortablePixmap;
FileTypeSet::Kind pImageXPpm;
FileTypeSet::Kind pImageXQuicktime;
// ".rgb" is listed here and for the x-sgi kind, and both have the Mac type ".SGI".
FileTypeSet::Kind pImageXRgb;
FileTypeSet::Kind pImageXSgi;
FileTypeSet::Kind pImageXTarga;
FileTypeSet::Kind pImageXTiff;
// The xbitmap and xbm kinds are equal but for their names, and so are xpixmap and xpm.
FileTypeSet::Kind pImageXXbitmap;
FileTypeSet::Kind pImageXXbm;
FileTypeSet::Kind pImageXXpixmap;
FileTypeSet::Kind pImageXXpm;
FileTypeSet::Kind pImageXXwd;

} // namespace

// The accessors return a copy of the shared pointer. A copy taken before _Initialize is null and
// stays null, so callers should ask again rather than keep an early result.
FileTypeSet::Kind ImageGif() { return pImageGif; }
FileTypeSet::Kind ImageIef() { return pImageIef; }
FileTypeSet::Kind ImageJp2() { return pImageJp2; }
FileTypeSet::Kind ImageJpeg() { return pImageJpeg; }
FileTypeSet::Kind ImageJpeg2000() { return pImageJpeg2000; }
FileTypeSet::Kind ImageJpeg2000Image() { return pImageJpeg2000Image; }
FileTypeSet::Kind ImagePict() { return pImagePict; }
FileTypeSet::Kind ImagePng() { return pImagePng; }
FileTypeSet::Kind ImageTiff() { return pImageTiff; }
FileTypeSet::Kind ImageXBmp() { return pImageXBmp; }
FileTypeSet::Kind ImageXFits() { return pImageXFits; }
FileTypeSet::Kind ImageXJpeg2000Image() { return pImageXJpeg2000Image; }
FileTypeSet::Kind ImageXMacpaint() { return pImageXMacpaint; }
FileTypeSet::Kind ImageXMacpict() { return pImageXMacpict; }
FileTypeSet::Kind ImageXPbm() { return pImageXPbm; }
FileTypeSet::Kind ImageXPgm() { return pImageXPgm; }
FileTypeSet::Kind ImageXPict() { return pImageXPict; }
FileTypeSet::Kind ImageXPng() { return pImageXPng; }
FileTypeSet::Kind ImageXPortableBitmap() { return pImageXPortableBitmap; }
FileTypeSet::Kind ImageXPortableGraymap() { return pImageXPortableGraymap; }
FileTypeSet::Kind ImageXPortablePixmap() { return pImageXPortablePixmap; }
FileTypeSet::Kind ImageXPpm() { return pImageXPpm; }
FileTypeSet::Kind ImageXQuicktime() { return pImageXQuicktime; }
FileTypeSet::Kind ImageXRgb() { return pImageXRgb; }
FileTypeSet::Kind ImageXSgi() { return pImageXSgi; }
FileTypeSet::Kind ImageXTarga() { return pImageXTarga; }
FileTypeSet::Kind ImageXTiff() { return pImageXTiff; }
FileTypeSet::Kind ImageXXbitmap() { return pImageXXbitmap; }
FileTypeSet::Kind ImageXXbm() { return pImageXXbm; }
FileTypeSet::Kind ImageXXpixmap() { return pImageXXpixmap; }
FileTypeSet::Kind ImageXXpm() { return pImageXXpm; }
FileTypeSet::Kind ImageXXwd() { return pImageXXwd; }

// Running this again makes new kinds and starts the list afresh; a pointer fetched earlier then
// still refers to the old object.
void _Initialize()
{
    // A row gives the pointer to fill, the name, the extensions separated by semicolons, the Mac
    // type and the Mac creator. The "image/…" text is set as the kind's name. Short Mac codes are
    // padded with a space to four characters, as in "IEF ", and the space is part of the code.
    FileTypeSet::Fill({
                          {&pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
                          {&pImageIef, "image/ief", ".ief", "IEF ", "GKON"},
                          {&pImageJp2, "image/jp2", ".jp2", "jp2 ", "ogle"},
                          {&pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
                          {&pImageJpeg2000, "image/jpeg2000", ".jp2", "jp2 ", "ogle"},
                          {&pImageJpeg2000Image, "image/jpeg2000-image", ".jp2", "jp2 ", "ogle"},
                          {&pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt"},
                          {&pImagePng, "image/png", ".png", "PNGf", "ogle"},
                          {&pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
                          {&pImageXBmp, "image/x-bmp", ".bmp", "BMPf", "ogle"},
                          {&pImageXFits, "image/x-fits", ".fit", "FITS", "GKON"},
                          {&pImageXJpeg2000Image, "image/x-jpeg2000-image", ".jp2", "jp2 ", "ogle"},
                          {&pImageXMacpaint, "image/x-macpaint", ".pntg;.pnt;.mac", "PNTG", "ogle"},
                          {&pImageXMacpict, "image/x-macpict", ".pict", "PICT", "text"},
                          {&pImageXPbm, "image/x-pbm", ".pbm", "PPGM", "GKON"},
                          {&pImageXPgm, "image/x-pgm", ".pgm", "PPGM", "GKON"},
                          {&pImageXPict, "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????"},
                          {&pImageXPng, "image/x-png", ".png", "PNGf", "ogle"},
                          {&pImageXPortableBitmap, "image/x-portable-bitmap", ".pbm", "PPGM", "GKON"},
                          {&pImageXPortableGraymap, "image/x-portable-graymap", ".pgm", "PPGM", "GKON"},
                          {&pImageXPortablePixmap, "image/x-portable-pixmap", ".ppm", "PPGM", "GKON"},
                          {&pImageXPpm, "image/x-ppm", ".ppm", "PPGM", "GKON"},
                          {&pImageXQuicktime, "image/x-quicktime", ".qtif;.qti", "qtif", "ogle"},
                          {&pImageXRgb, "image/x-rgb", ".rgb;.rgba", ".SGI", "prvw"},
                          {&pImageXSgi, "image/x-sgi", ".sgi;.rgb", ".SGI", "ogle"},
                          {&pImageXTarga, "image/x-targa", ".targa;.tga", "TPIC", "ogle"},
                          {&pImageXTiff, "image/x-tiff", ".tif;.tiff", "TIFF", "ogle"},
                          {&pImageXXbitmap, "image/x-xbitmap", ".xbm", "XBM ", "GKON"},
                          {&pImageXXbm, "image/x-xbm", ".xbm", "XBM ", "GKON"},
                          {&pImageXXpixmap, "image/x-xpixmap", ".xpm", "XPM ", "GKON"},
                          {&pImageXXpm, "image/x-xpm", ".xpm", "XPM ", "GKON"},
                          {&pImageXXwd, "image/x-xwd", ".x10;.x11;.xwd", "XWDd", "GKON"},
                      },
                      pAllFileTypes);
}

} // namespace ImageFileTypes
