#include "platform/widgets/FigureNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace platform {

namespace {

constexpr char kCaption[] = "figureCaption";      // the caption's words, given
constexpr char kCaptioned[] = "figureCaptioned"; // true: the label that names it as its buddy

// A caption's words: without "&", and without a closing ":" or "*".
QString captionWords(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text.trimmed();
}

// The caption as it reads now: a page may change its captions (units).
QString captionOf(const QLabel* figure)
{
    if (!figure->property(kCaptioned).toBool())
        return figure->property(kCaption).toString();
    const QWidget* scope = figure->parentWidget() ? figure->parentWidget() : figure;
    for (const QLabel* caption : scope->findChildren<QLabel*>()) {
        if (caption->buddy() == figure)
            return captionWords(caption->text());
    }
    return QString();
}

class CaptionedFigure final : public QAccessibleWidget {
public:
    explicit CaptionedFigure(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* label = static_cast<const QLabel*>(widget());
        const QString caption = captionOf(label);
        const QString figure = label->text().trimmed();
        if (caption.isEmpty())
            return figure;
        return figure.isEmpty() ? caption : caption + QStringLiteral(": ") + figure;
    }
};

QAccessibleInterface* figureFactory(const QString& /*className*/, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !(label->property(kCaption).isValid() || label->property(kCaptioned).toBool()))
        return nullptr;
    return new CaptionedFigure(label);
}

// From now on the label is read through the factory above.
void useFigureReading(QLabel* label)
{
    static const bool installed = [] {
        QAccessible::installFactory(figureFactory);
        return true;
    }();
    (void)installed;
    // Setting the label's text may already have made its plain reading,
    // which would be kept for the label's life.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    if (iface && !dynamic_cast<CaptionedFigure*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    // With no name of its own the label tells a screen reader each time its
    // text, and with it the name, changes.
    label->setAccessibleName(QString());
}

} // namespace

void NameFigure(QLabel* label, const QString& caption)
{
    label->setProperty(kCaption, caption);
    useFigureReading(label);
}

void NameCaptionedFigures(QWidget* root)
{
    for (QLabel* caption : root->findChildren<QLabel*>()) {
        if (auto* figure = qobject_cast<QLabel*>(caption->buddy())) {
            figure->setProperty(kCaptioned, true);
            useFigureReading(figure);
        }
    }
}

} // namespace platform
