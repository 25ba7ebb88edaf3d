#pragma once

// Controls placed at their frames in a container's design size, each locked
// to some of the container's edges. A control locked left and right keeps
// both margins and so stretches; locked right only, it keeps its width and
// its right margin; locked to neither, it stays where it was placed. The
// same holds for top and bottom. Controls in a nested container follow that
// container's own anchors.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace platform {

enum Lock : unsigned { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
using Locks = unsigned;

// Where a control framed at `design` in a container of `designSize` goes when
// the container measures `size`. Sizes never go below 0.
QRect AnchoredFrame(const QRect& design, const QSize& designSize, const QSize& size, Locks locks);

class Anchors final : public QObject {
public:
    // Follows `container`'s resizes from now on; lives as long as it.
    Anchors(QWidget* container, const QSize& designSize);
    // The controls of `container` (a tab page, say) framed in the page
    // coordinates of `framedIn`, an enclosing widget laid out at
    // `outerDesignSize`:
    // where the container itself lies inside it is left to the layout and
    // the style, and each control stands at its frame in `framedIn`.
    // A container scrolled in a scroll area keeps its frames where the
    // unscrolled page puts them (they move with the scroll); the page counts
    // as larger by as much as the container is larger than the area would be
    // without scroll bars, so no control stands under a bar.
    Anchors(QWidget* container, QWidget* framedIn, const QSize& outerDesignSize);

    // A scrolled container is kept tall enough for its frames to stand as
    // in a page at least `height` high; below that the area scrolls.
    void KeepOuterHeightAtLeast(int height);

    // Places `control` (made a child of the container) at its design frame
    // and keeps it there as the container resizes.
    void Place(QWidget* control, int left, int top, int width, int height, Locks locks = LockLeft | LockTop);
    void Place(QWidget* control, const QRect& frame, Locks locks)
    {
        Place(control, frame.x(), frame.y(), frame.width(), frame.height(), locks);
    }
    // Moves a placed control to `frame` at the container's present size; its
    // margins are kept from there on.
    void Move(QWidget* control, const QRect& frame);
    void Relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect design;
        Locks locks;
    };

    // The control's frame in the container at its present size.
    QRect frameNow(const Placed& p) const;
    // Where the container's origin lies in the widget the frames are in.
    QPoint origin() const;
    // The size of the widget the frames are in, now.
    QSize outerSize() const;
    // The scroll area's viewport the container is scrolled in, if any.
    QWidget* viewport() const;
    // Watches the viewport and keeps the container its least height.
    void followViewport();

    QWidget* m_container;
    QPointer<QWidget> m_framedIn;
    QPointer<QWidget> m_watchedPort;   // a scroll area's viewport resizes alone
    QSize m_designSize;
    int m_leastOuterHeight = 0;
    std::vector<Placed> m_placed;
};

} // namespace platform
