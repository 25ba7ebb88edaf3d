#pragma once

// Draws a column or line chart with one or more series into a new picture.
// The caller works out the scale (minimum, maximum, number of steps); the
// drawer knows nothing of what the numbers mean and only places things.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QPainter;

class qzChart {
public:
    // A text or a filled, black-bordered rectangle placed on the picture.
    // The shapes of the last chart are kept so its layout can be read back.
    struct Shape {
        enum class Kind { Text, Rect };
        Kind kind = Kind::Text;
        QPointF anchor;              // text: see alignment; rectangle: its centre
        // text
        QString text;
        int pointSize = 12;
        bool bold = false;
        double rotation = 0;         // degrees; -90 reads from bottom to top
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBaseline;
        // rectangle
        QSizeF size;
        QColor fill;
    };

    // Value indices [first, end) of one series.
    struct SeriesRange {
        qsizetype first = 0;
        qsizetype end = 0;
    };

    qzChart() = default;
    virtual ~qzChart() = default;

    // Both take the values series after series (values.size() / colours.size()
    // per series, in label order) and throw std::invalid_argument when there
    // are fewer colours than series names.
    virtual QImage chartColumn(int width, int height, const QString& title, double min, double max,
                               double steps, const QVector<double>& values, const QStringList& labels,
                               const QStringList& seriesNames, const QVector<QColor>& colours,
                               int rotateLabels, int gridStyle);
    virtual QImage chartLine(int width, int height, const QString& title, double min, double max,
                             double steps, const QVector<double>& values, const QStringList& labels,
                             const QStringList& seriesNames, const QVector<QColor>& colours,
                             int rotateLabels, int gridStyle);

    // The drawing steps, in painting order. drawGrid sets the layout fields
    // that the steps after it read.
    void drawChartTitle(QImage& pic, const QString& title, int width);
    void drawGrid(QImage& pic, int width, int height, double min, double max, double steps,
                  const QStringList& labels, const QStringList& seriesNames, int rotateLabels, int gridStyle);
    void drawLabel(QImage& pic, int width, int height, const QVector<double>& values,
                   const QStringList& labels, int rotateLabels, int gridStyle);
    void drawLegend(QImage& pic, int width, const QStringList& seriesNames, const QVector<QColor>& colours);
    void drawColumn(QImage& pic, int width, int height, double min, double max, const QVector<double>& values,
                    const QStringList& labels, const QVector<QColor>& colours);
    void drawLine(QImage& pic, int width, double min, double max, const QVector<double>& values,
                  const QStringList& labels, const QVector<QColor>& colours);

    const std::vector<Shape>& shapes() const { return m_shapes; }

    // Layout of the last chart, in pixels.
    qint64 gridBottom = 0;          // y of the line standing for min
    qint64 gridTop = 30;            // y of the line standing for max
    qint64 labelHeightSpacing = 0;  // category-label band below gridBottom
    qint64 yEndPosition = 0;        // legend band at the right edge
    qint64 yStartPosition = 0;      // left margin of the grid

    // --- pure computations ---

    // A scale that can be drawn: finite, max above min, at least one step.
    static bool scaleUsable(double min, double max, double steps);
    // The value of grid line k, computed directly so no error piles up.
    static double gridValue(double min, double max, double steps, int k);
    // Rounded up to hundredths; noise of the last bits does not count as a
    // fraction, so 2.4000000000000004 stays 2.4.
    static double roundLabelUp(double v);
    // Shortest plain text of a number: 2600, 866.67, 12.5.
    static QString numberText(double v);
    static QString valueLabelText(double v) { return numberText(roundLabelUp(v)); }
    // How the values split into series for columns and for lines.
    static std::vector<SeriesRange> columnSeries(qsizetype valueCount, qsizetype seriesCount);
    static std::vector<SeriesRange> lineSeries(qsizetype valueCount, qsizetype seriesCount);

private:
    QImage drawChart(bool columns, int width, int height, const QString& title, double min, double max,
                     double steps, const QVector<double>& values, const QStringList& labels,
                     const QStringList& seriesNames, const QVector<QColor>& colours, int rotateLabels,
                     int gridStyle);
    double slotPitch(int width, qsizetype labelCount) const;
    double slotCentre(int width, qsizetype labelCount, qsizetype slot) const;
    void placeText(QPainter& p, Shape s);
    void placeRect(QPainter& p, const QPointF& centre, const QSizeF& size, const QColor& fill);

    std::vector<Shape> m_shapes;
};
