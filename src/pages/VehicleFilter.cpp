/*
 * Builds the header band with its vehicle pop-up, fills that pop-up from the stored vehicles, and
 * spreads a choice made in it. The row tag carries the vehicle id from filling to choosing, with
 * -1 for "All". The host holds the shared choice: filling reads it to select a row, and choosing
 * writes it before other pop-ups are refreshed.
 */
#include "pages/VehicleFilter.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/PopupMenu.h"

#include <QFrame>
#include <QLabel>

namespace VehicleFilter {

bool IsAll(const QString& vehicle)
{
    // Blanks around the text are ignored, so " all " and a text of blanks alone both count as no
    // filter.
    const QString v = vehicle.trimmed();
    return v.isEmpty() || v.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

Header MakeHeader(QWidget* page, platform::Anchors& anchors, const QString& title, const QString& titleName,
                  const QColor& fill)
{
    using platform::LockRight;
    using platform::LockTop;
    Header h;
    // Wider than the plain band's title: our font runs wide.
    const HeaderBand band = PlaceHeaderBand(page, anchors, 1100, fill, title, titleName, 260);
    h.rectangle = band.band;
    h.title = band.title;
    auto* header = new platform::Anchors(h.rectangle, QSize(1100, 60));
    h.filterLabel = new QLabel(QStringLiteral("Vehicle:"), h.rectangle);
    h.filterLabel->setObjectName(QStringLiteral("VehicleFilterLabel"));
    h.filterLabel->setStyleSheet(QStringLiteral("color: #fffefe;"));
    h.filterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Positions are in the band's own 1100 by 60 layout: the label ends at 841 + 59 = 900, 5
    // before the pop-up, which ends at 1080, 20 short of the right edge.
    header->Place(h.filterLabel, 841, 19, 59, 20, LockTop | LockRight);
    h.popup = new platform::PopupMenu(h.rectangle);
    h.popup->setObjectName(QStringLiteral("VehiclePopup"));
    h.popup->setAccessibleName(QStringLiteral("Vehicle"));
    h.popup->setToolTip(QStringLiteral("Select a vehicle to add or edit information."));
    h.filterLabel->setBuddy(h.popup);
    header->Place(h.popup, 905, 20, 175, 20, LockTop | LockRight);
    return h;
}

void ListVehicles(platform::PopupMenu& popup, const std::vector<Vehicle>& vehicles)
{
    popup.DeleteAllRows();
    popup.AddRow(QStringLiteral("All"), QVariant(qlonglong(-1)));
    for (const Vehicle& v : vehicles)
        popup.AddRow(v.name, QVariant(qlonglong(v.id)));
}

void FillVehiclePopup(platform::PopupMenu& popup, const PageHost* host)
{
    // A read that fails part way still lists the vehicles read before it.
    bool failed = false;
    const std::vector<Vehicle> vehicles = VehicleRecords::StoredVehiclesAsRead(failed);
    if (failed)
        platform::dialogs().msgBox(QStringLiteral("Error: ") + Data::MainDB->errorMessage());
    ListVehicles(popup, vehicles);
    if (popup.ListCount() == 1) {
        popup.setEnabled(false);
        popup.SetListIndex(0);
    } else {
        popup.setEnabled(true);
    }
    // Without a host the choice is -1, which matches the "All" row. An id that is no longer listed
    // matches nothing, and this loop then selects no row.
    const qint64 chosen = host ? host->SelectedVehicleID() : -1;
    for (int i = 0; i < popup.ListCount(); ++i) {
        if (popup.RowTag(i).toLongLong() == chosen) {
            popup.SetListIndex(i);
            break;
        }
    }
}

bool ShareVehicleChoice(const platform::PopupMenu& popup, PageHost& host)
{
    const int row = popup.ListIndex();
    if (row < 0)
        return false;
    // The host must hold the choice before the refresh, since refilled pop-ups select by its id.
    // Selecting there runs their change again; the updating check keeps that from starting another
    // refresh.
    host.SetSelectedVehicle(popup.RowTag(row).toLongLong(), popup.Text());
    if (!host.IsUpdatingUI())
        host.RefreshVehiclePopups();
    const QString chosen = host.SelectedVehicleName();
    bool changed = false;
    for (QString* filter : {&GlobalModule::PartVehicle, &GlobalModule::PMSelectVehicle, &GlobalModule::ServiceVehicle,
                            &GlobalModule::TireVehicle, &GlobalModule::FuelVehicle}) {
        // Compared before it is overwritten, and the assignment runs for all five: if only the
        // last differs, one save still follows.
        changed = changed || *filter != chosen;
        *filter = chosen;
    }
    // A page's pop-up filled as the page opens chooses the stored vehicle
    // again: the row holds it already, and a write would make the opening
    // wait for the disk (and for the whole-file check to let go).
    if (changed)
        GlobalModule::PrefTableSave();
    return true;
}

} // namespace VehicleFilter
