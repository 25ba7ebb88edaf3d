#include "pages/VehicleFilter.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/PageHost.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/PopupMenu.h"

namespace VehicleFilter {

void Fill(platform::PopupMenu& popup, const PageHost* host)
{
    popup.DeleteAllRows();
    popup.AddRow(QStringLiteral("All"), QVariant(qlonglong(-1)));
    if (Data::MainDB) {
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT id, name FROM t_vehicle"));
        if (Data::MainDB->error())
            platform::dialogs().msgBox(QStringLiteral("Error: ") + Data::MainDB->errorMessage());
        for (; !rs.eof(); rs.moveNext())
            popup.AddRow(rs.column(1).toString(), QVariant(qlonglong(rs.column(0).toInt64())));
    }
    if (popup.ListCount() == 1) {
        popup.setEnabled(false);
        popup.SetListIndex(0);
    } else {
        popup.setEnabled(true);
    }
    const qint64 chosen = host ? host->SelectedVehicleID() : -1;
    for (int i = 0; i < popup.ListCount(); ++i) {
        if (popup.RowTag(i).toLongLong() == chosen) {
            popup.SetListIndex(i);
            break;
        }
    }
}

bool StoreChoice(platform::PopupMenu& popup, PageHost& host)
{
    const int row = popup.ListIndex();
    if (row < 0)
        return false;
    host.SetSelectedVehicle(popup.RowTag(row).toLongLong(), popup.Text());
    if (!host.IsUpdatingUI())
        host.RefreshVehiclePopups();
    const QString chosen = host.SelectedVehicleName();
    for (QString* filter : {&GlobalModule::PartVehicle, &GlobalModule::PMSelectVehicle, &GlobalModule::ServiceVehicle,
                            &GlobalModule::TireVehicle, &GlobalModule::FuelVehicle})
        *filter = chosen;
    GlobalModule::PrefTableSave();
    return true;
}

} // namespace VehicleFilter
