/*
 * Splits a stored path over the level fields and spells the fields back into one path for the add
 * and rename steps of ValueSetForm. LoadRecord gives every field its baseline in m_shown. While
 * ShowsStoredUntouched finds all of them unaltered, a rename keeps m_loaded; otherwise the text
 * from ValueToAdd passes through Refusal before it is stored.
 */
#include "pages/inventory/LocationForm.h"

#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/LocationPath.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>

LocationForm::LocationForm(EditCategoriesAndLocationsWindow& window)
    : ValueSetForm(window, InventoryRecords::Locations(), window.LocationListbox, GlobalModule::NumOfLocationRecords,
                   QStringLiteral("Location"))
{
}

bool LocationForm::LoadRecord(int row)
{
    m_loaded = m_window.LocationListbox->Cell(row, 0);
    m_holdsValue = true;
    // The base class prefers a non-empty m_saved to the fields, so a leftover would make FormKey
    // name the value written earlier.
    m_saved.clear();
    QStringList levels;
    LocationPath::inBuildArray(m_loaded, levels);
    m_window.SetLevelsEnabled(true);
    // Fields past the path's depth are blanked and get an empty baseline: "RV->Basement" fills two
    // and empties the others.
    for (int i = 0; i < m_window.tfLocEntry.size(); ++i) {
        const QString level = i < levels.size() ? levels.at(i) : QString();
        m_shown.Show(m_window.tfLocEntry.at(i), level, level);
    }
    return true;
}

void LocationForm::ClearForm()
{
    m_loaded.clear();
    m_holdsValue = false;
    m_saved.clear();
    m_shown.Forget();
    for (QLineEdit* field : std::as_const(m_window.tfLocEntry))
        field->clear();
}

bool LocationForm::ShowsStoredUntouched() const
{
    for (const QLineEdit* field : m_window.tfLocEntry)
        if (!m_shown.IsUntouched(field))
            return false;
    return true;
}

QString LocationForm::Refusal(const QString& value)
{
    // LocationCheck reports each of its refusals as empty text, so no separate error state is
    // needed.
    if (!value.isEmpty())
        return QString();
    const bool adding = m_window.LocationEditor().NewFlag() || !HasStoredRecords();
    return adding ? QStringLiteral("Entry invalid, cannot contain '->'. Please correct.")
                  : QStringLiteral("Entry invalid, cannot continue '->'. Please correct.");
}

void LocationForm::OnNew()
{
    m_window.SetLevelsEnabled(true);
    m_window.tfLocEntry.first()->setFocus();
}

RecordEditor& LocationForm::Editor() const
{
    return m_window.LocationEditor();
}

QString LocationForm::ValueToAdd() const
{
    return LocationPath::LocationCheck(m_window.LevelTexts());
}

QString LocationForm::NotFoundText() const
{
    return QStringLiteral("Error updating  record=EditCategoriesAndLocationsWindow.LocationUpdate");
}
