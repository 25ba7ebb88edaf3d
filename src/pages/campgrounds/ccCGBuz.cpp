#include "pages/campgrounds/ccCGBuz.h"

ccCGBuz::ccCGBuz(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccCGBuz1"));
}

void ccCGBuz::BuzPopLB()
{
    ++loads;
}

void ccCGBuz::BuDataClear(bool clearList)
{
    Q_UNUSED(clearList);
    ++clears;
}
