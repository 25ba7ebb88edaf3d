#include "pages/inventory/LocationForm.h"

#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryRecords.h"
#include "pages/inventory/LocationPath.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>

namespace {

const QString kWindow = QStringLiteral("EditCategoriesAndLocationsWindow.");

} // namespace

void LocationForm::FillList(platform::ListBox& list)
{
    QString error;
    const QStringList paths = InventoryRecords::ReadSet(InventoryRecords::Locations(), &error);
    if (!error.isEmpty())
        platform::systemLog().warning(kWindow + QStringLiteral("Open: ") + error);
    for (const QString& path : paths)
        list.AddRow(path);
    GlobalModule::NumOfLocationRecords = paths.size();
}

bool LocationForm::LoadRecord(int row)
{
    m_loaded = m_window.LocationListbox->Cell(row, 0);
    m_saved.clear();
    QStringList levels;
    LocationPath::inBuildArray(m_loaded, levels);
    m_window.SetLevelsEnabled(true);
    for (int i = 0; i < m_window.tfLocEntry.size(); ++i)
        m_window.tfLocEntry.at(i)->setText(i < levels.size() ? levels.at(i) : QString());
    return true;
}

void LocationForm::ClearForm()
{
    m_loaded.clear();
    m_saved.clear();
    for (QLineEdit* field : std::as_const(m_window.tfLocEntry))
        field->clear();
}

bool LocationForm::Verify()
{
    if (!LocationPath::LocationCheck(m_window.LevelTexts()).isEmpty())
        return true;
    const bool adding = m_window.LocationEditor().NewFlag() || !HasStoredRecords();
    platform::dialogs().msgBox(adding ? QStringLiteral("Entry invalid, cannot contain '->'. Please correct.")
                                      : QStringLiteral("Entry invalid, cannot continue '->'. Please correct."));
    return false;
}

bool LocationForm::AddRecord()
{
    m_saved = LocationPath::LocationCheck(m_window.LevelTexts());
    return InventoryRecords::AddSetValue(InventoryRecords::Locations(), m_saved,
                                         kWindow + QStringLiteral("LocationAdd"));
}

bool LocationForm::UpdateRecord()
{
    // The edit goes to the location it was begun on, whichever row is chosen now.
    m_saved = LocationPath::LocationCheck(m_window.LevelTexts()).trimmed();
    return InventoryRecords::RenameSetValue(
        InventoryRecords::Locations(), m_loaded, m_saved, kWindow + QStringLiteral("LocationUpdate"),
        QStringLiteral("Error updating  record=EditCategoriesAndLocationsWindow.LocationUpdate"));
}

bool LocationForm::ConfirmDelete(int row)
{
    const QString path = m_window.LocationListbox->Cell(row, 0);
    const qint64 count = InventoryRecords::CountItemsUsing(InventoryRecords::Locations(), path,
                                                           kWindow + QStringLiteral("LocationDelCkItem"));
    return EditCategoriesAndLocationsWindow::AskDeleteUsed(QStringLiteral("Location"), count, path);
}

bool LocationForm::DeleteRecord(int row)
{
    return InventoryRecords::DeleteSetValue(InventoryRecords::Locations(), m_window.LocationListbox->Cell(row, 0),
                                            kWindow + QStringLiteral("LocationDelete"));
}

bool LocationForm::HasStoredRecords()
{
    return m_window.LocationListbox->ListCount() > 0;
}

QString LocationForm::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, 0);
}

QString LocationForm::FormKey() const
{
    return m_saved.isEmpty() ? LocationPath::LocationCheck(m_window.LevelTexts()) : m_saved;
}

bool LocationForm::WriteRow(platform::ListBox& list, int row)
{
    list.SetCell(row, 0, FormKey());
    return true;
}

void LocationForm::OnNew()
{
    m_window.SetLevelsEnabled(true);
    m_window.tfLocEntry.first()->setFocus();
}

void LocationForm::AfterWrite()
{
    GlobalModule::NumOfLocationRecords = m_window.LocationListbox->ListCount();
    m_window.RefreshInventoryPage();
}
