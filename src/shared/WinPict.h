#pragma once

// A window that shows one picture large, with its name under it and a Close
// button that only hides the window. Callers fill it through its controls.
// The window is not resizable by the user; code sizes it with SetSize.

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class Anchors;
}

class WinPict : public QWidget {
    Q_OBJECT
public:
    // Shows its picture centred.
    class ImageWell : public QWidget {
    public:
        explicit ImageWell(QWidget* parent = nullptr);
        const QImage& Image() const { return m_image; }
        void setImage(const QImage& picture);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        QImage m_image;
    };

    // A new window, hidden, 1000 x 600.
    WinPict();
    ~WinPict() override;

    // The shared window: created on first use and again after it was closed.
    static WinPict* instance();

    // Puts a copy of the picture, reduced to fit when it is larger, into the
    // shared window's image well. An absent picture changes nothing.
    static void ImageShow(const QImage& picture);

    // The window's size, kept within 64 and 32000 a side; the controls follow.
    void SetSize(int width, int height);

    void PushButton1_Action();

    ImageWell* IWpic = nullptr;
    QPushButton* PushButton1 = nullptr;
    QLabel* laName = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    platform::Anchors* m_anchors = nullptr;
};
