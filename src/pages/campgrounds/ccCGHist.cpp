#include "pages/campgrounds/ccCGHist.h"

ccCGHist::ccCGHist(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccCGHist1"));
}

void ccCGHist::HistPopLB()
{
    ++loads;
}

void ccCGHist::HistDataClear()
{
    ++clears;
}
