#pragma once

// A small area that shows one of the program's fixed pictures stretched to
// fill it exactly (the logo of the about box, the beta marker).

#include "shared/EmbeddedPictures.h"

#include <QWidget>

#include <functional>

class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    // `picture` is asked at each paint, so a picture read late still shows.
    PictureCanvas(std::function<EmbeddedPictures::Picture()> picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<EmbeddedPictures::Picture()> m_picture;
};
