#pragma once

// The one window in which every chart is shown. A chart routine draws a
// picture as large as cvsChart, sets it as the canvas's backdrop and shows
// the window; "Save PNG" writes that picture to the Desktop.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QImage>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPushButton;

class WinChart : public QWidget {
    Q_OBJECT
public:
    // Shows its backdrop from the top-left corner at the picture's own size.
    class Canvas : public QWidget {
    public:
        explicit Canvas(QWidget* parent = nullptr);
        const QImage& Backdrop() const { return m_backdrop; }
        void setBackdrop(const QImage& picture);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        QImage m_backdrop;
    };

    // The shared window: created on first use and again after it was closed.
    static WinChart* instance();

    // One chart a summary list gives: its points, labels, series and look.
    struct ChartData {
        QString title;
        QVector<double> values;
        QStringList labels;
        QStringList names;
        QVector<QColor> colours;
        bool columns = true;   // columns, else lines
        int rotateLabels = 0;
        int grid = 1;
    };
    // Scales and draws it at the canvas's size and shows the window.
    static void ShowChart(const ChartData& d, QWidget* owner);

    // Shows the window, owned by `owner`'s window when one is given (never
    // modal), and brings it to the front.
    void ShowWithin(QWidget* owner = nullptr);

    // Where "Save PNG" writes.
    static QString chartFilePath();

    // The window's opening size on a screen whose free area is `area`: the
    // form's size, or less where the screen (less a frame) is smaller, so
    // Close and Save PNG stay on screen.
    static QSize OpeningSize(const QRect& area);

    void exitBtn_Action();
    void saveBtn_Action();

    Canvas* cvsChart = nullptr;
    QPushButton* exitBtn = nullptr;
    QPushButton* saveBtn = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WinChart();
    void placeControls();
};
