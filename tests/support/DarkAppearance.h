#pragma once

// A dark appearance for a page or the whole application under test, and the check that fields meant to
// stay white with black text do so in it.

#include <QApplication>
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

// A dark appearance for the application while it lives: light text on dark
// windows and fields; the palette before comes back after.
class DarkAppearance {
public:
    DarkAppearance() : m_before(QApplication::palette())
    {
        QPalette dark = m_before;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(g, QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
            dark.setColor(g, QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
            dark.setColor(g, QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
            dark.setColor(g, QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
        }
        QApplication::setPalette(dark);
    }
    ~DarkAppearance() { QApplication::setPalette(m_before); }
    DarkAppearance(const DarkAppearance&) = delete;
    DarkAppearance& operator=(const DarkAppearance&) = delete;

private:
    QPalette m_before;
};

} // namespace testing_support
