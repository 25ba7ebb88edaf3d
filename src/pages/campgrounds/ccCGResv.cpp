#include "pages/campgrounds/ccCGResv.h"

ccCGResv::ccCGResv(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccCGResv1"));
}

void ccCGResv::ResPopLB()
{
    ++loads;
}

void ccCGResv::ResDataClear(bool clearList)
{
    Q_UNUSED(clearList);
    ++clears;
}
