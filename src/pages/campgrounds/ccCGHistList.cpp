#include "pages/campgrounds/ccCGHistList.h"

ccCGHistList::ccCGHistList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccCGHistList1"));
}

void ccCGHistList::PopLB()
{
    ++loads;
}
