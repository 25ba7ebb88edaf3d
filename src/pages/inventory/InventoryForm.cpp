#include "pages/inventory/InventoryForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "pages/PageHost.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/inventory/ReferenceDocumentListBox.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/QOJcvsPhoto.h"
#include "shared/StyledText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <utility>

namespace {

// Selects the row showing exactly `text` (the last such row), or none.
void choose(platform::PopupMenu& popup, const QString& text)
{
    int row = -1;
    for (int i = 0; i < popup.ListCount(); ++i)
        if (popup.RowText(i) == text)
            row = i;
    popup.SetListIndex(row);
}

} // namespace

InventoryRecords::ItemFields InventoryForm::FormFields() const
{
    InventoryRecords::ItemFields f;
    f.name = m_page.NameField->text();
    f.category = GlobalModule::ChoiceOrStored(*m_page.CategoryPopup, m_storedCategory);
    f.location = GlobalModule::ChoiceOrStored(*m_page.LocationPopup, m_storedLocation);
    // An untouched quantity keeps its stored value; a typed one is stored as
    // the whole number it reads as.
    const QString count = m_page.QuantityField->text();
    f.untouchedCount = m_shown.Untouched(m_page.QuantityField);
    if (f.untouchedCount)
        f.count = f.untouchedCount->toString();
    else if (const std::optional<qint64> n = InventoryRecords::ReadCount(count))
        f.count = QString::number(*n);
    else {
        f.count = count.trimmed();
        f.countRefused = !f.count.isEmpty();
    }
    f.aqDate = m_page.DateAcquiredField->text();
    f.value = m_page.ValueField->text();
    f.untouchedValue = m_shown.Untouched(m_page.ValueField);
    f.make = m_page.MakeField->text();
    f.model = m_page.ModelField->text();
    f.serial = m_page.SerialField->text();
    f.warranty = m_page.WarrantyCheckBox->isChecked();
    f.untouchedWarranty = m_shown.Untouched(m_page.WarrantyCheckBox);
    f.alwaysRV = m_page.AlwaysCarryCheckBox->isChecked();
    f.untouchedAlwaysRV = m_shown.Untouched(m_page.AlwaysCarryCheckBox);
    f.documents = m_page.ReferenceDocumentListBox_->Documents();
    f.note = StyledText::plainText(*m_page.NoteField);
    f.photo = m_page.PhotoCanvas->Backdrop();
    if (m_loadedPhoto && f.photo.cacheKey() == m_loadedPhoto->first)
        f.untouchedPhoto = m_loadedPhoto->second;
    return f;
}

void InventoryForm::ShowCategoryAndLocation()
{
    choose(*m_page.CategoryPopup, m_storedCategory);
    choose(*m_page.LocationPopup, m_storedLocation);
}

void InventoryForm::FillList(platform::ListBox& list)
{
    // The items are listed in stored order: no heading is marked.
    list.SetSortedColumn(-1);
    const int n = InventoryRecords::FillItemList(list, m_page.CurrentQuery(), [this] { rowsUnread(); });
    m_listedAll = n >= 0;
    GlobalModule::NumOf_Inv_ItemRecords = std::max(0, n);
    // The widths are noted once the list shows an item; an empty list,
    // failed or not, leaves the preference as it was.
    if (list.ListCount() > 0)
        m_page.RememberColumnWidths();
}

void InventoryForm::rowsUnread()
{
    // As a fill whose read failed: nothing listed and nothing counted; the
    // item on show, its pages and the buttons as they are.
    m_listedAll = false;
    GlobalModule::NumOf_Inv_ItemRecords = 0;
    m_page.InventoryListBox->DeleteAllRows();
}

bool InventoryForm::LoadRecord(int row)
{
    return loadItem(m_page.InventoryListBox->RowTag(row).toLongLong());
}

bool InventoryForm::loadItem(qint64 id)
{
    m_slotsLaidOut = true;
    bool failed = false;
    const std::optional<InventoryRecords::ItemFields> item = InventoryRecords::LoadItem(id, &failed);
    if (failed && id > 0 && id == m_shownId) {
        // The item on show read again (as after its save): the pages keep it
        // and its id, so a further save updates it instead of storing what
        // is typed into emptied pages as another item.
        m_keptOnFailedRead = true;
        LoadFailed();
        return false;
    }
    m_keptOnFailedRead = false;
    ClearForm();
    if (!item) {
        if (failed)
            LoadFailed();
        return false;
    }
    m_shownId = id;
    m_lastShownId = id;
    m_page.NameField->setText(item->name);
    m_storedCategory = item->category;
    m_storedLocation = item->location;
    ShowCategoryAndLocation();
    m_shown.Show(m_page.QuantityField, item->count, item->storedCount);
    m_page.DateAcquiredField->setText(item->aqDate);
    m_shown.Show(m_page.ValueField, item->value, item->storedValue);
    m_page.MakeField->setText(item->make);
    m_page.ModelField->setText(item->model);
    m_page.SerialField->setText(item->serial);
    m_shown.Show(m_page.WarrantyCheckBox, item->warranty, item->storedWarranty);
    m_page.ReferenceDocumentListBox_->SetSlots(item->documents);
    StyledText::fillPlain(*m_page.NoteField, item->note);
    m_page.PhotoCanvas->setBackdrop(item->photo);
    m_loadedPhoto.emplace(m_page.PhotoCanvas->Backdrop().cacheKey(), item->storedPhoto);
    m_shown.Show(m_page.AlwaysCarryCheckBox, item->alwaysRV, item->storedAlwaysRV);
    return true;
}

void InventoryForm::ClearForm()
{
    if (m_starting)
        m_newEmptiedChoice = m_page.CategoryPopup->ListIndex() >= 0 || m_page.LocationPopup->ListIndex() >= 0;
    m_shown.Forget();
    m_loadedPhoto.reset();
    m_shownId = -1;
    m_storedCategory.clear();
    m_storedLocation.clear();
    for (QLineEdit* f : {m_page.NameField, m_page.QuantityField, m_page.DateAcquiredField, m_page.ValueField,
                         m_page.MakeField, m_page.ModelField, m_page.SerialField})
        f->clear();
    m_page.CategoryPopup->SetListIndex(-1);
    m_page.LocationPopup->SetListIndex(-1);
    m_page.WarrantyCheckBox->setChecked(false);
    m_page.NoteField->clear();
    m_page.PhotoCanvas->setBackdrop(QImage());
    if (m_slotsLaidOut)
        m_page.ReferenceDocumentListBox_->ClearSlots();
    else
        m_page.ReferenceDocumentListBox_->DeleteAllRows();
    // "Always Carry in RV" stays: a new item starts with the mark of the one before.
}

bool InventoryForm::Verify()
{
    const InventoryRecords::ItemFields f = FormFields();
    m_checked.reset();
    if (f.countRefused) {
        platform::dialogs().msgBox(InventoryRecords::CountMessage());
        m_page.FocusDetailField(m_page.QuantityField);
        return false;
    }
    m_checked = f;
    return true;
}

InventoryRecords::ItemFields InventoryForm::checkedItem()
{
    const std::optional<InventoryRecords::ItemFields> checked = std::exchange(m_checked, std::nullopt);
    return checked ? *checked : FormFields();
}

bool InventoryForm::AddRecord()
{
    QString error;
    const qint64 id = InventoryRecords::InsertItem(checkedItem(), &error);
    if (id < 0) {
        platform::dialogs().msgBox(QStringLiteral("DB Error: ") + error);
        return false;
    }
    m_shownId = id;
    m_saved = Saved::Added;
    return true;
}

bool InventoryForm::UpdateRecord()
{
    QString error;
    bool found = false;
    if (!InventoryRecords::UpdateItem(m_shownId, checkedItem(), &error, &found)) {
        platform::dialogs().msgBox(QStringLiteral("DB Error: ") + error);
        return false;
    }
    // Deleted behind the page: nothing is written and the edits stay on show.
    if (!found) {
        modWMRDB::TellUpdateFoundNone(QStringLiteral("item"), m_page.NameField->text().trimmed(), QString());
        return false;
    }
    m_saved = Saved::Updated;
    return true;
}

void InventoryForm::AfterRefusedSave()
{
    // An add undone at its commit was never stored: the form holds no item.
    if (std::exchange(m_saved, Saved::Nothing) == Saved::Added)
        m_shownId = -1;
}

int InventoryForm::RowAfterFill(int rows) const
{
    switch (m_saved) {
    case Saved::Added: return rows - 1;
    case Saved::Updated: return -1;
    case Saved::Nothing: break;
    }
    return 0;
}

bool InventoryForm::DeleteRecord(int row)
{
    QString error;
    // The name the row's own item is stored under: a row whose cells could
    // not be read shows none, and the empty name may be another item's.
    const std::optional<QString> name =
        InventoryRecords::StoredItemName(m_page.InventoryListBox->RowTag(row).toLongLong(), &error);
    // An item gone meanwhile has nothing left to delete.
    if (!name && error.isEmpty())
        return true;
    if (!name || !InventoryRecords::DeleteItem(*name, &error)) {
        platform::systemLog().warning(QStringLiteral("InventoryContainerControl.DeleteButton.Pressed ") + error);
        // The item stays listed, as it is still stored: the user is told why.
        platform::dialogs().msgBox(QStringLiteral("DB Error: ") + error);
        return false;
    }
    return true;
}

void InventoryForm::NoRowToDelete()
{
    platform::dialogs().msgBox(QStringLiteral("Please select a row in the list and try again."));
    m_slotsLaidOut = true;
    // The item on show is read again as stored (none stays none), at rest.
    {
        const UpdatingUIGuard guard(m_page.Host());
        if (m_shownId > 0)
            loadItem(m_shownId);
        else
            ClearForm();
    }
    m_page.Editor().SetNewFlag(false);
    m_page.Editor().SetState(RecordEditor::State::New);
}

bool InventoryForm::HasStoredRecords()
{
    // A save updates only the stored item on show; with none on show it adds.
    return m_shownId > 0;
}

bool InventoryForm::RestOffersDelete(bool) const
{
    return m_page.InventoryListBox->ListCount() != 0;
}

void InventoryForm::OnCancel()
{
    // The edits are dropped from the item they were made on, whatever row
    // Cancel at the question left chosen; its own row is selected again so
    // that Delete takes the item on show.
    platform::ListBox& list = *m_page.InventoryListBox;
    const qint64 edited = LastShownItemID();
    const QString key = edited > 0 ? QString::number(edited) : QString();
    if (list.ListIndex() >= 0) {
        if (RowKey(list, list.ListIndex()) == key)
            return;
        const int row = m_page.Editor().RowOfKey(key);
        const QSignalBlocker quiet(list);
        list.SetListIndex(row);
        if (row >= 0)
            return;   // the editor shows that row's item again
    }
    bool shown = false;
    {
        const UpdatingUIGuard guard(m_page.Host());
        shown = loadItem(LastShownItemID());
    }
    // The item on show could not be read again: its edits stay pending, as
    // they do under its own row, rather than at rest for the next save.
    if (!shown && m_keptOnFailedRead) {
        m_page.Editor().MarkChanged();
        return;
    }
    m_page.Editor().SetState(RecordEditor::State::New);
}

QString InventoryForm::RowKey(const platform::ListBox& list, int row) const
{
    const QVariant tag = list.RowTag(row);
    return tag.isValid() ? tag.toString() : QString();
}

QString InventoryForm::FormKey() const
{
    return m_shownId > 0 ? QString::number(m_shownId) : QString();
}

bool InventoryForm::WriteRow(platform::ListBox& list, int row)
{
    // Only a row written for the item on show, and only while the search and
    // the filters let it be listed; otherwise the list is refilled.
    const QVariant tag = list.RowTag(row);
    if (tag.isValid() && tag.toLongLong() != m_shownId)
        return false;
    // After a heading's sort a refill lists the items in stored order again,
    // as every other refill does; a row written in place would be sorted.
    if (list.SortedColumn() >= 0)
        return false;
    const std::unique_ptr<platform::RowReader> rs = InventoryRecords::ReadListRow(m_page.CurrentQuery(), m_shownId);
    if (!rs->next())
        return false;
    InventoryRecords::ItemTexts texts;
    platform::ListBox::RowCells out(list, row);
    InventoryRecords::ItemListCells(out, texts, *rs);
    return true;
}

bool InventoryForm::MayStartNew()
{
    m_starting = true;
    m_newEmptiedChoice = false;
    return true;
}

bool InventoryForm::HasDefaultButton() const
{
    if (!m_opened)
        return false;
    // New keeps whatever Return pressed before it.
    return !m_starting || m_page.NewButton->isDefault();
}

void InventoryForm::OnNew()
{
    m_starting = false;
    if (!std::exchange(m_slotsLaidOut, true))
        m_page.ReferenceDocumentListBox_->ClearSlots();
    m_page.FocusDetailField(m_page.NameField);
}

void InventoryForm::AfterWrite()
{
    // A new item with no row under the search and filters: the detail pages
    // go back to the item shown before it (empty when there was none).
    if (m_saved == Saved::Added && m_page.InventoryListBox->ListCount() == 0) {
        {
            const UpdatingUIGuard guard(m_page.Host());
            loadItem(m_lastShownId);
        }
        m_page.Editor().SetState(RecordEditor::State::New);
    }
    m_saved = Saved::Nothing;
    GlobalModule::NumOf_Inv_ItemRecords = m_page.InventoryListBox->ListCount();
}
