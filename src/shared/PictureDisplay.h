#pragma once

// Showing a stored picture large and printing it on one page.

#include "shared/WinPict.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace GlobalModule {

// The picture, or the placeholder picture when it is absent (an empty picture
// when the placeholder cannot be read).
QImage PictureOrBlank(const QImage& picture);

// Puts the picture (the placeholder when absent), reduced to fit the well
// when it is larger, into `well` and fits `window` around the well.
void ShowPicIW1(const QImage& picture, WinPict::ImageWell* well, WinPict* window);

// Opens a new picture viewer for the picture text, sized to the main screen
// and centred across it, with `name` under the picture. Text that holds no
// picture opens nothing.
void String2Image(const QByteArray& text, const QString& name);

// Prints the picture of the text on one page, as large as the printable area
// allows, after the page set-up and print dialogs. Text that holds no picture
// prints nothing and shows no dialog.
void ImagePagePrint(const QByteArray& text);

} // namespace GlobalModule
