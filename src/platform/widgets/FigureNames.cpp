#include "platform/widgets/FigureNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace platform {

namespace {

constexpr char kCaption[] = "figureCaption";

class CaptionedFigure final : public QAccessibleWidget {
public:
    explicit CaptionedFigure(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* label = static_cast<const QLabel*>(widget());
        const QString caption = label->property(kCaption).toString();
        const QString figure = label->text().trimmed();
        return figure.isEmpty() ? caption : caption + QStringLiteral(": ") + figure;
    }
};

QAccessibleInterface* figureFactory(const QString& /*className*/, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(kCaption).isValid())
        return nullptr;
    return new CaptionedFigure(label);
}

} // namespace

void NameFigure(QLabel* label, const QString& caption)
{
    static const bool installed = [] {
        QAccessible::installFactory(figureFactory);
        return true;
    }();
    (void)installed;
    label->setProperty(kCaption, caption);
    // Setting the label's text may already have made its plain reading,
    // which would be kept for the label's life.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    if (iface && !dynamic_cast<CaptionedFigure*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    // With no name of its own the label tells a screen reader each time its
    // text, and with it the name above, changes.
    label->setAccessibleName(QString());
}

void NameCaptionedFigures(QWidget* root)
{
    for (QLabel* caption : root->findChildren<QLabel*>()) {
        auto* figure = qobject_cast<QLabel*>(caption->buddy());
        if (!figure)
            continue;
        QString words = caption->text();
        words.remove(QLatin1Char('&'));
        words = words.simplified();
        while (words.endsWith(QLatin1Char(':')) || words.endsWith(QLatin1Char('*')))
            words.chop(1);
        NameFigure(figure, words.trimmed());
    }
}

} // namespace platform
