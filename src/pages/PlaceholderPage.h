#pragma once

#include "pages/PageContainer.h"

// A page whose records are not kept yet: the container with its name.
class PlaceholderPage : public PageContainer {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& pageName, QWidget* parent = nullptr);
};
