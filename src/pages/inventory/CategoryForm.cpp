#include "pages/inventory/CategoryForm.h"

#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryRecords.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>

namespace {

const QString kWindow = QStringLiteral("EditCategoriesAndLocationsWindow.");

} // namespace

void CategoryForm::FillList(platform::ListBox& list)
{
    QString error;
    const QStringList names = InventoryRecords::ReadSet(InventoryRecords::Categories(), &error);
    if (!error.isEmpty())
        platform::systemLog().warning(kWindow + QStringLiteral("Open: ") + error);
    for (const QString& name : names)
        list.AddRow(name);
    GlobalModule::NumOfCategoryRecords = names.size();
}

bool CategoryForm::LoadRecord(int row)
{
    m_loaded = m_window.CategoryListbox->Cell(row, 0);
    m_window.CategoryField->setEnabled(true);
    m_window.CategoryField->setText(m_loaded);
    return true;
}

void CategoryForm::ClearForm()
{
    m_loaded.clear();
    m_window.CategoryField->clear();
}

bool CategoryForm::AddRecord()
{
    return InventoryRecords::AddSetValue(InventoryRecords::Categories(), FormKey(),
                                         kWindow + QStringLiteral("CategoryAdd"));
}

bool CategoryForm::UpdateRecord()
{
    // The edit goes to the category it was begun on, whichever row is chosen now.
    return InventoryRecords::RenameSetValue(InventoryRecords::Categories(), m_loaded, FormKey(),
                                            kWindow + QStringLiteral("CategoryUpdate"));
}

bool CategoryForm::ConfirmDelete(int row)
{
    const QString name = m_window.CategoryListbox->Cell(row, 0);
    const qint64 count = InventoryRecords::CountItemsUsing(InventoryRecords::Categories(), name,
                                                           kWindow + QStringLiteral("CategoryDelCkItem"));
    return EditCategoriesAndLocationsWindow::AskDeleteUsed(QStringLiteral("Category"), count, name);
}

bool CategoryForm::DeleteRecord(int row)
{
    return InventoryRecords::DeleteSetValue(InventoryRecords::Categories(), m_window.CategoryListbox->Cell(row, 0),
                                            kWindow + QStringLiteral("CategoryDelete"));
}

bool CategoryForm::HasStoredRecords()
{
    return m_window.CategoryListbox->ListCount() > 0;
}

QString CategoryForm::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, 0);
}

QString CategoryForm::FormKey() const
{
    return m_window.CategoryField->text().trimmed();
}

bool CategoryForm::WriteRow(platform::ListBox& list, int row)
{
    list.SetCell(row, 0, FormKey());
    return true;
}

void CategoryForm::OnNew()
{
    m_window.CategoryField->setEnabled(true);
    m_window.CategoryField->setFocus();
}

void CategoryForm::AfterWrite()
{
    GlobalModule::NumOfCategoryRecords = m_window.CategoryListbox->ListCount();
    m_window.RefreshInventoryPage();
}
