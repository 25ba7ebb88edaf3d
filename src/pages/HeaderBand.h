#pragma once

// The coloured band across the top of a record page and the page's title
// on it, as the record pages share them.

#include <QString>

class QColor;
class QFrame;
class QLabel;
class QWidget;

// The band (object name "HeaderRectangle"), filled with the page's colour;
// the caller places it.
QFrame* MakeHeaderBand(QWidget* page, const QColor& colour);
// The page's title in white on the band, of that pixel size.
QLabel* MakeHeaderTitle(QFrame* band, const QString& text, const QString& objectName, int pixelSize);
