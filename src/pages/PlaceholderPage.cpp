/*
 * Shows the page's name centred at twice the label's point size, leaving everything else to the
 * defaults of PageContainer.
 */
#include "pages/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& pageName, QWidget* parent) : PageContainer(pageName, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(pageName, this);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(f.pointSize() * 2);
    label->setFont(f);
    layout->addWidget(label);
}
