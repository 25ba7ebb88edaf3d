/*
 * Lays out the 1000 by 30 key bar of a weighing tab and keeps its pop-ups in step with the
 * application's shared vehicle and vendor lists. Refilling one pop-up or all three goes through
 * the same helper, which remembers the choice by name and not by row, so it survives a list that
 * was reordered or extended. Enabling is separate from filling: a disabled pop-up can still be
 * refilled and keeps its choice.
 */
#include "pages/weight/WeightFilterContainerControl.h"

#include "data/GlobalModule.h"
#include "pages/weight/WeightPanel.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/DateField.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* caption(QWidget* parent, const char* name, const QString& text, QRect frame, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont f = label->font();
    f.setPixelSize(10);
    label->setFont(f);
    // A caption wider than its laid-out width grows to the left, toward
    // the free space before it, so nothing of it is cut.
    const int need = label->sizeHint().width();
    // The right edge stays put. With a 31 wide frame at 844 the right edge is 874, so a caption
    // needing 40 gets left 874 - 40 + 1 = 835.
    if (need > frame.width())
        frame.setLeft(frame.right() - need + 1);
    label->setGeometry(frame);
    label->setBuddy(buddy);
    return label;
}

platform::PopupMenu* popup(QWidget* parent, const char* name, QRect frame)
{
    auto* menu = new platform::PopupMenu(parent);
    menu->setObjectName(QLatin1String(name));
    QFont f = menu->font();
    f.setPixelSize(14);
    menu->setFont(f);
    menu->setGeometry(frame);
    return menu;
}

// Chooses `name` again after a refill, or nothing when it is gone.
void refill(platform::PopupMenu* menu, const QStringList& names)
{
    // The name must be read before the rows are deleted, since the row number means nothing in the
    // new list.
    const QString chosen = menu->ListIndex() >= 0 ? menu->Text() : QString();
    menu->DeleteAllRows();
    for (const QString& n : names)
        menu->AddRow(n);
    // indexOf gives the first match when a name is listed twice, and -1 when it is gone, which
    // leaves no row chosen.
    if (!chosen.isEmpty())
        menu->SetListIndex(int(names.indexOf(chosen)));
}

} // namespace

WeightFilterContainerControl::WeightFilterContainerControl(const QString& instanceName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(instanceName);
    QFrame* frame = MakeWhiteFrame(this, QRect(0, 0, 1000, 30));

    // Created in the order the fields read, which is also the keyboard order.
    pumVendor = popup(frame, "pumVendor", QRect(634, 4, 173, 20));
    pumVehicle = popup(frame, "pumVehicle", QRect(88, 4, 200, 20));
    pumTowVeh = popup(frame, "pumTowVeh", QRect(393, 4, 172, 20));
    tfDate = platform::NoLengthLimit(new QLineEdit(frame));
    tfDate->setObjectName(QStringLiteral("tfDate"));
    tfDate->setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    tfDate->setAlignment(Qt::AlignCenter);
    tfDate->setGeometry(887, 4, 96, 22);
    caption(frame, "Label1", QStringLiteral("Date"), QRect(844, 10, 31, 20), tfDate);
    caption(frame, "Label2", QStringLiteral("Vendor"), QRect(588, 7, 34, 20), pumVendor);
    caption(frame, "Label4", QStringLiteral("Towed Vehicle"), QRect(308, 10, 80, 16), pumTowVeh);
    caption(frame, "Label3", QStringLiteral("Tow Vehicle"), QRect(20, 4, 56, 20), pumVehicle);
    GlobalModule::MakeDateField(tfDate);
}

void WeightFilterContainerControl::FillPopups()
{
    refill(pumVehicle, GlobalModule::VehicleList);
    refill(pumTowVeh, GlobalModule::VehicleList);
    refill(pumVendor, GlobalModule::VendorList);
}

const QStringList& WeightFilterContainerControl::PickList(const platform::PopupMenu* menu) const
{
    // Both vehicle pop-ups share one list. Any pointer other than pumVendor, null included, gets
    // the vehicles, so a fourth pop-up would need its own case here.
    return menu == pumVendor ? GlobalModule::VendorList : GlobalModule::VehicleList;
}

void WeightFilterContainerControl::FillPopup(platform::PopupMenu* menu)
{
    refill(menu, PickList(menu));
}

void WeightFilterContainerControl::SetKeyEnabled(bool popups, bool date)
{
    pumVehicle->setEnabled(popups);
    pumTowVeh->setEnabled(popups);
    pumVendor->setEnabled(popups);
    tfDate->setEnabled(date);
}
