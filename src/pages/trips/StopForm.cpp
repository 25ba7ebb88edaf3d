#include "pages/trips/StopForm.h"

#include "pages/trips/TripForm.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/trips/TripRecords.h"
#include "shared/Alerts.h"
#include "platform/widgets/ListBox.h"

const QString StopForm::kOld = QStringLiteral("old");
const QString StopForm::kNew = QStringLiteral("new");

QList<platform::ListBox*> StopForm::TypedLists() const
{
    return {m_page.LBStops};
}

void StopForm::FillList(platform::ListBox& list)
{
    // The trip's form has just read them; they stand in stored order, so no
    // heading is marked.
    list.SetSortedColumn(-1);
    for (const TripRecords::StopRow& stop : m_page.m_tripForm->LoadedStops()) {
        list.AddRow({stop.why, stop.hours, stop.minutes, stop.note, QString::number(stop.id)});
        list.SetCellTag(list.LastIndex(), 0, kOld);
    }
}

bool StopForm::LoadRecord(int row)
{
    // A stop is edited in its row; there is no form to fill.
    Q_UNUSED(row);
    return true;
}

bool StopForm::ConfirmDelete(int row)
{
    Q_UNUSED(row);
    return GlobalModule::AskYesNo(QStringLiteral("Remove selected Stop(row), cannot undo?"));
}

bool StopForm::DeleteRecord(int row)
{
    const platform::ListBox& list = *m_page.LBStops;
    // A stored stop goes at once; a row not stored yet only leaves the list.
    if (list.CellTag(row, 0).toString() != kNew) {
        const qint64 id = list.Cell(row, 4).toLongLong();
        if (id > 0 && !TripRecords::DeleteStop(id))
            return false;
    }
    return true;
}
