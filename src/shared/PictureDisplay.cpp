/*
 * Shows a stored picture in a viewer window or prints it on one page. Text is decoded first, and
 * text that holds no picture ends the call before a window or dialog appears. String2Image sizes
 * its window in two passes: over the free area of the screen first, then around the reduced
 * picture by ShowPicIW1, and only then moves it to its final place, which depends on that last
 * size.
 */
#include "shared/PictureDisplay.h"

#include "data/PictureText.h"
#include "platform/Pictures.h"
#include "platform/PrintUnits.h"
#include "platform/Seams.h"
#include "platform/widgets/FreeArea.h"
#include "shared/EmbeddedPictures.h"

#include <QApplication>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace GlobalModule {

QImage PictureOrBlank(const QImage& picture)
{
    if (!picture.isNull())
        return picture;
    const EmbeddedPictures::Picture blank = EmbeddedPictures::picBlank();
    return blank ? *blank : QImage();
}

void ShowPicIW1(const QImage& picture, WinPict::ImageWell* well, WinPict* window)
{
    const QImage shown = PictureOrBlank(picture);
    // Stays 1 for a picture that fits; otherwise the tighter of the two ratios counts. A picture
    // of 800 by 450 in a well of 400 by 300 gives min(0.5, 0.67), so 400 by 225.
    double factor = 1.0;
    if (well->width() < shown.width() || well->height() < shown.height())
        factor = std::min(double(well->width()) / shown.width(), double(well->height()) / shown.height());
    const QImage copy = ScaledCopy(
        shown, QSize(int(std::trunc(shown.width() * factor)), int(std::trunc(shown.height() * factor))));
    // The window keeps its margins around the well, so the whole picture and
    // the controls below it stay in view.
    const QSize margins = window->size() - well->size();
    window->SetSize(copy.width() + margins.width(), copy.height() + margins.height());
    well->setImage(copy);
    well->show();
}

void String2Image(const QByteArray& text, const QString& name)
{
    if (text.isEmpty())
        return;
    // The text may hold the picture's bytes as they are or in Base64; the second reading is tried
    // only when the first finds no picture.
    QImage picture = platform::ReadPicture(text);
    if (picture.isNull())
        picture = platform::ReadPicture(QByteArray::fromBase64(text));
    if (picture.isNull())
        return;

    auto* window = new WinPict;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect available =
        screens.isEmpty() ? QRect(QPoint(0, 0), window->size()) : screens.first()->availableGeometry();
    const int top = available.top() + 24;
    window->move(1, top);
    window->SetSize(available.width(), available.height());
    ShowPicIW1(ResizeToFit(picture, window->width(), window->height()), window->IWpic, window);
    // From 24 below the free area's top, a tall picture's window would reach
    // below the area, its name and Close button with it: it is moved up.
    const QRect placed(QPoint(int(std::trunc(available.width() / 2.0 - window->width() / 2.0)), top),
                       platform::FramedSize(window, QApplication::activeWindow()));
    window->move(platform::KeptInArea(placed, available).topLeft());
    window->laName->setText(name);
    window->show();
}

void ImagePagePrint(const QByteArray& text)
{
    if (text.isEmpty())
        return;
    const QImage picture = StringToPicture(text);
    if (picture.isNull())
        return;
    if (!platform::printer().pageSetup())
        return;
    platform::printer().print(QStringLiteral("Picture"), [&picture](QPagedPaintDevice& device) {
        QPainter p(&device);
        // The printable size comes back in the units the painter then draws in, so the fitted size
        // serves as the target rectangle without conversion.
        const QSizeF printable = platform::UsePoints(p);
        const QSize size = ProportionalSize(picture.size(), qint64(printable.width()), qint64(printable.height()));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawn at the device's resolution rather than from a copy at 72 dpi.
        if (!size.isEmpty())
            p.drawImage(QRect(QPoint(0, 0), size), picture);
    });
}

} // namespace GlobalModule
