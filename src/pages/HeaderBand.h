#pragma once

// The coloured band across the top of a record page and the page's title
// on it, as the record pages share them.

#include <QString>

class QColor;
class QFrame;
class QLabel;
class QWidget;

namespace platform {
class Anchors;
}

// The band (object name "HeaderRectangle"), filled with the page's colour;
// the caller places it.
QFrame* MakeHeaderBand(QWidget* page, const QColor& colour);
// The page's title in white on the band, of that pixel size.
QLabel* MakeHeaderTitle(QFrame* band, const QString& text, const QString& objectName, int pixelSize);

// The plain band most pages carry: across the page's top (`width` its width
// at the page's design size), 60 high, following the page's width, with the
// title in 28 px type at its left, `titleWidth` wide.
struct HeaderBand {
    QFrame* band = nullptr;
    QLabel* title = nullptr;
};
HeaderBand PlaceHeaderBand(QWidget* page, platform::Anchors& anchors, int width, const QColor& colour,
                           const QString& title, const QString& titleName, int titleWidth = 170);
