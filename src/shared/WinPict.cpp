/*
 * Shows one picture in a shared window, shrunk to fit when it is too large and centred. ImageShow
 * scales the picture to the size of the image well, so SetSize has to come first if another window
 * size is wanted. Neither call shows the window itself; the caller does that.
 */
#include "shared/WinPict.h"

#include "data/PictureText.h"
#include "platform/widgets/Anchors.h"
#include "shared/WindowFonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QPointer<WinPict> s_instance;

constexpr int kFormWidth = 1000;
constexpr int kFormHeight = 600;
constexpr int kSmallest = 64;
constexpr int kLargest = 32000;

} // namespace

WinPict::ImageWell::ImageWell(QWidget* parent)
    : QWidget(parent)
{
}

void WinPict::ImageWell::setImage(const QImage& picture)
{
    m_image = picture;
    update();
}

// Half the spare space goes on each side. If the window has become smaller than the picture, the
// offsets turn negative and the edges are cut evenly.
void WinPict::ImageWell::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint((width() - m_image.width()) / 2, (height() - m_image.height()) / 2), m_image);
}

WinPict::WinPict()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Wendmoor - Picture"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_anchors = new platform::Anchors(this, QSize(kFormWidth, kFormHeight));

    IWpic = new ImageWell(this);
    m_anchors->Place(IWpic, 0, 0, 1000, 545,
                     platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    GlobalModule::SetPixelSize(PushButton1, 14);
    m_anchors->Place(PushButton1, 900, 557, 80, 20, platform::LockRight | platform::LockBottom);
    connect(PushButton1, &QPushButton::clicked, this, &WinPict::PushButton1_Action);

    laName = new QLabel(this);
    GlobalModule::SetPixelSize(laName, 14, true);
    laName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    laName->setWordWrap(true);
    laName->setTextFormat(Qt::PlainText);
    laName->setTextInteractionFlags(Qt::NoTextInteraction);
    m_anchors->Place(laName, 134, 552, 715, 30, platform::LockLeft | platform::LockRight | platform::LockBottom);

    setTabOrder(IWpic, PushButton1);
    // Comes last because it lays out the controls placed above.
    SetSize(kFormWidth, kFormHeight);
}

WinPict::~WinPict() = default;

WinPict* WinPict::instance()
{
    if (!s_instance)
        s_instance = new WinPict;
    return s_instance;
}

// Never enlarges. In the opening well of 1000 by 545, a 2000 by 1000 picture has ratios 0.5 and
// 0.545; the smaller one wins and gives 1000 by 500. A null picture leaves the earlier one in
// place.
void WinPict::ImageShow(const QImage& picture)
{
    if (picture.isNull())
        return;
    ImageWell* well = instance()->IWpic;
    double factor = 1.0;
    if (well->width() < picture.width() || well->height() < picture.height())
        factor = std::min(double(well->width()) / picture.width(), double(well->height()) / picture.height());
    // Truncating rather than rounding keeps the copy from exceeding the well by a pixel.
    const QSize size(int(std::trunc(picture.width() * factor)), int(std::trunc(picture.height() * factor)));
    well->setImage(GlobalModule::ScaledCopy(picture, size));
    well->show();
}

// The size is fixed, so the user cannot drag the window larger; out-of-range values are brought
// within 64 to 32000.
void WinPict::SetSize(int width, int height)
{
    setFixedSize(std::clamp(width, kSmallest, kLargest), std::clamp(height, kSmallest, kLargest));
    // A hidden window gets its resize event only when shown; callers read
    // the controls' sizes before that.
    m_anchors->Relayout();
}

// Hiding does not run closeEvent, so the shared window and its picture live on and instance()
// returns the same one.
void WinPict::PushButton1_Action()
{
    hide();
}

void WinPict::closeEvent(QCloseEvent* event)
{
    // Closing ends the window; the next use of the shared one makes a new one.
    if (s_instance == this)
        s_instance = nullptr;
    event->accept();
}
