/*
 * Checks the accessible name a screen reader gets for labels that show a figure, read through Qt's
 * accessibility interface after every change of text. One test names a single label directly; the
 * other lets the page's buddy links pair captions with figures. Both also check that labels
 * outside such a pairing keep their plain text as name.
 */
#include "platform/widgets/FigureNames.h"

#include "TestFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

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
    // With no figure to read, the colon goes too and the caption stands alone.
    figure.setText(QString());
    EXPECT_EQ(spoken(&figure), QStringLiteral("Trip Hours"));

    // Other labels keep Qt's own reading.
    QLabel plain(QStringLiteral("Start Date"));
    EXPECT_EQ(spoken(&plain), QStringLiteral("Start Date"));
}

TEST(FigureNamesTest, EveryLabelThatACaptionNamesIsReadWithThatCaption)
{
    QWidget page;
    auto* figure = new QLabel(QStringLiteral("12.3"), &page);
    // The double space, the mnemonic ampersand and the trailing star are there to be cleaned: the
    // name read is "Fuel Overall MPG".
    auto* caption = new QLabel(QStringLiteral("Fuel  Overall &MPG*"), &page);
    caption->setBuddy(figure);
    auto* field = new QLineEdit(QStringLiteral("4"), &page);
    auto* fieldCaption = new QLabel(QStringLiteral("Year:"), &page);
    // A caption may also point at an input field, so the page mixes both kinds of buddy when the
    // figures are named.
    fieldCaption->setBuddy(field);
    auto* alone = new QLabel(QStringLiteral("Welcome"), &page);

    platform::NameCaptionedFigures(&page);
    EXPECT_EQ(spoken(figure), QStringLiteral("Fuel Overall MPG: 12.3"));
    figure->setText(QStringLiteral("9.8"));
    EXPECT_EQ(spoken(figure), QStringLiteral("Fuel Overall MPG: 9.8"));
    // A caption the page changes (other units) is read as it is now.
    caption->setText(QStringLiteral("Fuel Overall L/100 km*"));
    EXPECT_EQ(spoken(figure), QStringLiteral("Fuel Overall L/100 km: 9.8"));
    EXPECT_EQ(spoken(alone), QStringLiteral("Welcome"));
    EXPECT_EQ(spoken(caption), QStringLiteral("Fuel Overall L/100 km*"));   // the caption itself as Qt reads it
}

} // namespace
