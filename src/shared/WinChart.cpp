/*
 * Draws a chart as an image the size of the canvas, shows it in one shared window and saves that
 * same image as a PNG. ShowChart works out the scale, has the picture drawn and hands it to the
 * canvas, and both painting and saving read it from there. The canvas needs its real size before
 * anything is drawn, so the constructor sizes the window and places the controls without waiting
 * for it to be shown. Resizing later moves the controls but does not redraw the picture.
 */
#include "shared/WinChart.h"

#include "platform/Seams.h"
#include "shared/CostCharts.h"
#include "shared/qzChart.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

namespace {

// Cleared in closeEvent, and by QPointer itself if the window is deleted in another way, such as
// with its owner.
QPointer<WinChart> s_instance;

// Form size and the distances the controls keep to the window's edges.
constexpr int kFormWidth = 1500;
constexpr int kFormHeight = 800;
constexpr int kCanvasLeft = 20;
constexpr int kCanvasTop = 14;
constexpr int kCanvasRightGap = 20;
constexpr int kCanvasBottomGap = 54;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 22;
constexpr int kButtonBottomGap = 42;    // from the button's top
constexpr int kExitRightGap = 100;      // from the button's left edge
constexpr int kSaveRightGap = 192;
// Room the window's frame takes beside and above its own area.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
constexpr int kLeastSide = 64;

// Without a focus policy the buttons are reached by mouse and never take the keyboard focus.
QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

WinChart::Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// Replaces the picture for saving as well as for display; update() only schedules the repaint.
void WinChart::Canvas::setBackdrop(const QImage& picture)
{
    m_backdrop = picture;
    update();
}

// Nothing is scaled: a canvas grown since the drawing shows bare space to the right and below, and
// a shrunken one cuts the picture off there.
void WinChart::Canvas::paintEvent(QPaintEvent*)
{
    if (m_backdrop.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_backdrop);
}

WinChart::WinChart()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wendmoor"));
    setMinimumSize(kLeastSide, kLeastSide);
    setMaximumSize(32000, 32000);

    cvsChart = new Canvas(this);
    exitBtn = makeButton(QStringLiteral("Close"), this);
    saveBtn = makeButton(QStringLiteral("Save PNG"), this);
    connect(exitBtn, &QPushButton::clicked, this, &WinChart::exitBtn_Action);
    connect(saveBtn, &QPushButton::clicked, this, &WinChart::saveBtn_Action);

    // Without a primary screen the area is empty, so the window takes the form's full size and is
    // left where the system puts it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    resize(OpeningSize(area));
    // Placed now: callers read the canvas size before the window is shown.
    placeControls();
    if (screen)
        move(area.center() - QPoint(width() / 2, height() / 2));
}

// A free area of 1366 by 728 gives 1350 by 688 once the frame is taken off, while 1920 by 1040 is
// capped at 1500 by 800. Neither side goes below 64.
QSize WinChart::OpeningSize(const QRect& area)
{
    if (area.isEmpty())
        return {kFormWidth, kFormHeight};
    return {std::clamp(area.width() - kFrameWidth, kLeastSide, kFormWidth),
            std::clamp(area.height() - kFrameHeight, kLeastSide, kFormHeight)};
}

WinChart* WinChart::instance()
{
    if (!s_instance)
        s_instance = new WinChart;
    return s_instance;
}

// With no owner given, the window keeps the parent it has. The check against `this` prevents the
// window from becoming its own parent.
void WinChart::ShowWithin(QWidget* owner)
{
    QWidget* top = owner ? owner->window() : nullptr;
    // setParent() resets the window flags unless they are passed along, and it hides the widget,
    // so show() has to come after it.
    if (top && top != this && parentWidget() != top)
        setParent(top, windowFlags());
    show();
    raise();
    activateWindow();
}

QString WinChart::chartFilePath()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir(desktop).filePath(QStringLiteral("sample-chart.png"));
}

void WinChart::exitBtn_Action()
{
    close();
}

// Saves the picture last drawn, not a snapshot of the window. The file name is fixed, so each
// successful save replaces the previous one.
void WinChart::saveBtn_Action()
{
    const QImage picture = cvsChart->Backdrop();
    if (picture.isNull())
        return;

    const QString path = chartFilePath();
    // Stays empty on success; any text here means failure and is both logged and shown to the
    // user.
    QString why;
    try {
        const QString desktop = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(desktop)) {
            why = QStringLiteral("The Desktop folder could not be created.");
        } else {
            // Written beside the target and renamed over it, so a failed write
            // leaves an earlier chart intact.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                why = file.errorString();
            } else {
                // The image must be written before commit(). If the write fails, commit() is not
                // reached and QSaveFile drops its temporary file.
                QImageWriter writer(&file, "png");
                if (!writer.write(picture))
                    why = writer.errorString();
                else if (!file.commit())
                    why = file.errorString();
            }
        }
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    if (why.isEmpty())
        return;
    platform::systemLog().warning(QStringLiteral("WinChart.saveBtn_Action %1: %2").arg(path, why));
    platform::dialogs().msgBox(QStringLiteral("The chart could not be saved as \"%1\".\n%2").arg(path, why));
}

void WinChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The pointer is cleared only if it still names this window, so closing an older one cannot detach
// a newer one.
void WinChart::closeEvent(QCloseEvent* event)
{
    // The next chart must get a fresh window even before this one is deleted.
    if (s_instance == this)
        s_instance = nullptr;
    event->accept();
}

// Buttons are measured from the right and bottom edges. At 1500 by 800 the canvas is 1460 by 732
// and Close sits at 1400, 758. At the least height of 64 the canvas height would be -4, hence the
// floor of zero.
void WinChart::placeControls()
{
    const int w = width();
    const int h = height();
    cvsChart->setGeometry(kCanvasLeft, kCanvasTop, std::max(0, w - kCanvasLeft - kCanvasRightGap),
                          std::max(0, h - kCanvasTop - kCanvasBottomGap));
    exitBtn->setGeometry(w - kExitRightGap, h - kButtonBottomGap, kButtonWidth, kButtonHeight);
    saveBtn->setGeometry(w - kSaveRightGap, h - kButtonBottomGap, kButtonWidth, kButtonHeight);
}

// The scale goes first because it fills the three values the drawing needs, and the window must
// exist before its canvas can be measured. The picture is set before showing, so the window does
// not appear with an old chart.
void WinChart::ShowChart(const ChartData& d, QWidget* owner)
{
    double minimum = 0;
    double maximum = 0;
    double steps = 0;
    GlobalModule::ChartSetScale(d.values, minimum, maximum, steps);
    WinChart* window = instance();
    const int w = window->cvsChart->width();
    const int h = window->cvsChart->height();
    qzChart drawer;
    const QImage picture =
        d.columns ? drawer.chartColumn(w, h, d.title, minimum, maximum, steps, d.values, d.labels, d.names, d.colours,
                                       d.rotateLabels, d.grid)
                  : drawer.chartLine(w, h, d.title, minimum, maximum, steps, d.values, d.labels, d.names, d.colours,
                                     d.rotateLabels, d.grid);
    window->cvsChart->setBackdrop(picture);
    window->ShowWithin(owner);
}
