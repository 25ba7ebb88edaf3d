#pragma once

// The frame every record page of the main window shares: its name, the
// vehicle filter pop-up it may carry, and the Record menu items it enables.

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class ListBox;
class PopupMenu;
}

class PageContainer : public QWidget {
    Q_OBJECT
public:
    explicit PageContainer(const QString& pageName, QWidget* parent = nullptr);

    const QString& PageName() const { return m_pageName; }
    // The page's vehicle filter, or nullptr when it has none.
    virtual platform::PopupMenu* VehiclePopup() { return nullptr; }
    // The list File > Print prints while the page is shown, or nullptr.
    virtual platform::ListBox* PrintableList() { return nullptr; }
    // Enables the Record menu items that fit the page's buttons, by item name.
    virtual void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) { Q_UNUSED(enable); }

private:
    QString m_pageName;
};
