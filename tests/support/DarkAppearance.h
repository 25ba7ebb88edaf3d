#pragma once

// A dark appearance for a page under test, and the check that fields meant to
// stay white with black text do so in it.

#include <QColor>
#include <QList>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

inline const QColor kDarkFill(30, 30, 30);
inline const QColor kLightText(230, 230, 230);

inline void goDark(QWidget* widget)
{
    QPalette dark = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, kDarkFill);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        dark.setColor(role, kLightText);
    widget->setPalette(dark);
}

inline void expectWhiteWithBlackText(const QList<QWidget*>& fields)
{
    ASSERT_FALSE(fields.isEmpty());
    for (QWidget* w : fields) {
        SCOPED_TRACE(w->objectName().toStdString());
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(w->palette().color(g, QPalette::Base), QColor(Qt::white));
            EXPECT_EQ(w->palette().color(g, QPalette::Text), QColor(Qt::black));
        }
    }
}

} // namespace testing_support
