#include "platform/widgets/FigureNames.h"

#include "TestFixture.h"

#include <QAccessible>
#include <QLabel>

namespace {

QString spoken(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST(FigureNamesTest, AScreenReaderHearsTheCaptionWithTheFigureAsItChanges)
{
    QLabel figure(QStringLiteral("0"));
    figure.setAccessibleName(QStringLiteral("Trip Hours"));
    platform::NameFigure(&figure, QStringLiteral("Trip Hours"));
    EXPECT_EQ(spoken(&figure), QStringLiteral("Trip Hours: 0"));
    figure.setText(QStringLiteral("4.5"));
    EXPECT_EQ(spoken(&figure), QStringLiteral("Trip Hours: 4.5"));
    figure.setText(QString());
    EXPECT_EQ(spoken(&figure), QStringLiteral("Trip Hours"));

    // Other labels keep Qt's own reading.
    QLabel plain(QStringLiteral("Start Date"));
    EXPECT_EQ(spoken(&plain), QStringLiteral("Start Date"));
}

} // namespace
