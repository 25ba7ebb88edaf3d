#include "pages/PageContainer.h"


PageContainer::PageContainer(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName)
{
    setObjectName(pageName);
    setFocusPolicy(Qt::NoFocus);
}
