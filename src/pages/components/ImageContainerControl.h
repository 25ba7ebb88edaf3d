#pragma once

// The Images tab of the Components page: the pictures kept for the shown
// component, listed with their sizes, the chosen one shown beside the list.

#include <QWidget>
#include <QtGlobal>

class QLabel;

namespace platform {
class ListBox;
}

class ImageContainerControl : public QWidget {
public:
    explicit ImageContainerControl(QWidget* parent = nullptr);

    // Lists the pictures of the component with that id (none for 0) and
    // shows the first.
    void PartImagePopLB(qint64 componentId);

    platform::ListBox* lbImagePart = nullptr;
    QLabel* PictureView = nullptr;

private:
    void showSelected();
};
