#pragma once

// Checks of a page's layout at a given size: nothing outside its container,
// nothing on top of a sibling.

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// Every visible child of `container` lies within it and overlaps no other;
// controls may stand on `band` (a header band drawn behind them), and one
// placed over another on purpose names it in its "liesOver" property.
inline void ExpectFitsWithoutOverlap(QWidget& container, const QWidget* band = nullptr)
{
    auto liesOver = [](const QWidget* top, const QWidget* under) {
        const QVariant named = top->property("liesOver");
        return named.isValid() && named.toString() == under->objectName();
    };
    QList<QWidget*> shown;
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown << w;
    for (QWidget* w : shown) {
        EXPECT_TRUE(container.rect().contains(w->geometry()))
            << w->objectName().toStdString() << " lies outside " << container.objectName().toStdString();
        for (QWidget* other : shown) {
            if (other != w && w != band && other != band && !liesOver(w, other) && !liesOver(other, w)) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}

// Every direct control of `container` but labels and captioned buttons has
// a name for screen readers.
inline void ExpectDirectControlsNamed(QWidget& container)
{
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(w))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

} // namespace testing_support
