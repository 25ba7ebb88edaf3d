/*
 * Creates a tool button that a non-null parent owns, so callers need not delete it.
 */
#include "pages/campgrounds/BevelButton.h"

#include <QToolButton>

QToolButton* MakeBevelButton(const QString& caption, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setFixedSize(22, 22);
    return b;
}
