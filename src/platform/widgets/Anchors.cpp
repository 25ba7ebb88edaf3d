#include "platform/widgets/Anchors.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// One axis: start and length of a control, the container's design and
// present lengths, and whether the near and far edges are locked.
void place(int& start, int& length, int designTotal, int total, bool nearLocked, bool farLocked)
{
    const int farMargin = designTotal - (start + length);
    if (nearLocked && farLocked)
        length = std::max(0, total - start - farMargin);
    else if (farLocked)
        start = total - farMargin - length;
}

// The inverse of `place`: the laid-out frame that gives `start`, `length` now.
void unplace(int& start, int& length, int designTotal, int total, bool nearLocked, bool farLocked)
{
    const int farMargin = total - (start + length);
    if (nearLocked && farLocked)
        length = designTotal - start - farMargin;
    else if (farLocked)
        start = designTotal - farMargin - length;
}

} // namespace

QRect AnchoredFrame(const QRect& design, const QSize& designSize, const QSize& size, Locks locks)
{
    int x = design.x(), w = design.width(), y = design.y(), h = design.height();
    place(x, w, designSize.width(), size.width(), locks & LockLeft, locks & LockRight);
    place(y, h, designSize.height(), size.height(), locks & LockTop, locks & LockBottom);
    return QRect(x, y, w, h);
}

Anchors::Anchors(QWidget* container, const QSize& designSize)
    : QObject(container), m_container(container), m_designSize(designSize)
{
    container->installEventFilter(this);
}

Anchors::Anchors(QWidget* container, QWidget* framedIn, const QSize& outerDesignSize)
    : Anchors(container, outerDesignSize)
{
    m_framedIn = framedIn;
}

QWidget* Anchors::viewport() const
{
    if (!m_framedIn)
        return nullptr;
    QWidget* parent = m_container->parentWidget();
    auto* area = parent ? qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent ? parent : nullptr;
}

QPoint Anchors::origin() const
{
    if (!m_framedIn)
        return QPoint(0, 0);
    // A container that scrolls is framed where it lies unscrolled: its
    // controls scroll with it.
    if (QWidget* port = viewport())
        return port->mapTo(m_framedIn, QPoint(0, 0));
    return m_container->mapTo(m_framedIn, QPoint(0, 0));
}

QSize Anchors::outerSize() const
{
    if (!m_framedIn)
        return m_container->size();
    // A container larger than its scroll area lays out as in an enclosing
    // widget that much larger, which would show it whole; one the scroll
    // bars leave smaller, as in one that much smaller.
    if (QWidget* port = viewport()) {
        const auto* area = static_cast<const QAbstractScrollArea*>(port->parentWidget());
        return m_framedIn->size() + (m_container->size() - area->maximumViewportSize());
    }
    return m_framedIn->size();
}

void Anchors::KeepOuterHeightAtLeast(int height)
{
    m_leastOuterHeight = height;
    followViewport();
}

void Anchors::followViewport()
{
    QWidget* port = viewport();
    // A scroll bar that comes or goes resizes the viewport, not always the
    // container in it.
    if (port && port != m_watchedPort) {
        m_watchedPort = port;
        port->installEventFilter(this);
    }
    if (!port || m_leastOuterHeight <= 0)
        return;
    // What the page holds besides the area's viewport stays as it is.
    const int least = std::max(0, m_leastOuterHeight - (m_framedIn->height() - port->height()));
    if (m_container->minimumHeight() != least)
        m_container->setMinimumHeight(least);
}

QRect Anchors::frameNow(const Placed& p) const
{
    return AnchoredFrame(p.design, m_designSize, outerSize(), p.locks).translated(-origin());
}

void Anchors::Place(QWidget* control, int left, int top, int width, int height, Locks locks)
{
    if (control->parentWidget() != m_container)
        control->setParent(m_container);
    const Placed placed{control, QRect(left, top, width, height), locks};
    auto it = std::find_if(m_placed.begin(), m_placed.end(), [&](const Placed& p) { return p.control == control; });
    if (it == m_placed.end())
        m_placed.push_back(placed);
    else
        *it = placed;
    control->setGeometry(frameNow(placed));
}

void Anchors::Move(QWidget* control, const QRect& frame)
{
    auto it = std::find_if(m_placed.begin(), m_placed.end(), [&](const Placed& p) { return p.control == control; });
    if (it == m_placed.end()) {
        control->setGeometry(frame);
        return;
    }
    const QRect outer = frame.translated(origin());
    int x = outer.x(), w = outer.width(), y = outer.y(), h = outer.height();
    const QSize now = outerSize();
    unplace(x, w, m_designSize.width(), now.width(), it->locks & LockLeft, it->locks & LockRight);
    unplace(y, h, m_designSize.height(), now.height(), it->locks & LockTop, it->locks & LockBottom);
    it->design = QRect(x, y, w, h);
    control->setGeometry(frameNow(*it));
}

void Anchors::Relayout()
{
    followViewport();
    std::erase_if(m_placed, [](const Placed& p) { return p.control.isNull(); });
    for (const Placed& p : m_placed)
        p.control->setGeometry(frameNow(p));
}

bool Anchors::eventFilter(QObject* watched, QEvent* e)
{
    // A nested container is laid out inside the other when first shown.
    if (watched == m_container && (e->type() == QEvent::Resize || (m_framedIn && e->type() == QEvent::Show)))
        Relayout();
    else if (watched == m_watchedPort && e->type() == QEvent::Resize && watched == viewport())
        Relayout();
    return QObject::eventFilter(watched, e);
}

} // namespace platform
