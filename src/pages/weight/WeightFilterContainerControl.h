#pragma once

// The key bar of a weighing tab: the vehicle ("Tow Vehicle"), the towed
// vehicle or trailer, the vendor and the date. The vehicle and the date are
// the key a weighing is stored under. A click on the enabled date field opens
// the calendar; a right-click empties it.

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class PopupMenu;
}

class WeightFilterContainerControl : public QWidget {
    Q_OBJECT
public:
    WeightFilterContainerControl(const QString& instanceName, QWidget* parent = nullptr);

    // Refills the three pop-ups from the vehicle and vendor lists, keeping
    // each one's chosen name when it is still listed.
    void FillPopups();
    // The list one of the three pop-ups offers: the vehicles or the vendors.
    const QStringList& PickList(const platform::PopupMenu* menu) const;
    // Refills one of the three pop-ups alone, as FillPopups does.
    void FillPopup(platform::PopupMenu* menu);
    // Enables or disables the three pop-ups and the date field.
    void SetKeyEnabled(bool popups, bool date);

    platform::PopupMenu* pumVehicle = nullptr;
    platform::PopupMenu* pumTowVeh = nullptr;
    platform::PopupMenu* pumVendor = nullptr;
    QLineEdit* tfDate = nullptr;
};
