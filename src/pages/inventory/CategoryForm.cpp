/*
 * Moves a category between the list and its one text field: a chosen row fills the field and is
 * remembered in m_loaded, clearing forgets it, and the trimmed text is the value to add.
 */
#include "pages/inventory/CategoryForm.h"

#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>

CategoryForm::CategoryForm(EditCategoriesAndLocationsWindow& window)
    : ValueSetForm(window, InventoryRecords::Categories(), window.CategoryListbox, GlobalModule::NumOfCategoryRecords,
                   QStringLiteral("Category"))
{
}

bool CategoryForm::LoadRecord(int row)
{
    m_loaded = m_window.CategoryListbox->Cell(row, 0);
    m_holdsValue = true;
    m_saved.clear();
    m_window.CategoryField->setEnabled(true);
    m_window.CategoryField->setText(m_loaded);
    return true;
}

void CategoryForm::ClearForm()
{
    m_loaded.clear();
    m_holdsValue = false;
    m_saved.clear();
    // Must be asked before the field is cleared below; afterwards it would be false every time,
    // and NewFilledIn with it.
    m_emptied = !m_window.CategoryField->text().isEmpty();
    m_window.CategoryField->clear();
}

void CategoryForm::OnNew()
{
    m_window.CategoryField->setEnabled(true);
    m_window.CategoryField->setFocus();
}

RecordEditor& CategoryForm::Editor() const
{
    return m_window.CategoryEditor();
}

QString CategoryForm::ValueToAdd() const
{
    return m_window.CategoryField->text().trimmed();
}
