#include "pages/vendors/VendorForm.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "pages/PageHost.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/Database.h"
#include "platform/Rtf.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/CostContainerControl.h"
#include "shared/StyledText.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <iterator>
#include <utility>

namespace {

const QString kColumnWidths = QStringLiteral("*,.50*,.50*,.50*,.50*,.60*,.20*");

} // namespace

VendorRecords::VendorFields VendorForm::FormFields() const
{
    VendorRecords::VendorFields f;
    f.name = m_page.FldVenName->text();
    // The type as stored while the pop-up shows the row it was loaded with.
    const int typeRow = m_page.PumVenType->ListIndex();
    if (typeRow >= 0 && typeRow != m_page.PumVenType->property("shownTypeRow").toInt()) {
        f.type = m_page.PumVenType->Text();
    } else {
        f.type = m_page.PumVenType->property("storedType").toString();
        f.asStored << &VendorRecords::VendorFields::type;
    }
    using Field = QString VendorRecords::VendorFields::*;
    const std::pair<QLineEdit*, Field> texts[] = {
        {m_page.FldVenStreet, &VendorRecords::VendorFields::street},
        {m_page.FldVenCity, &VendorRecords::VendorFields::city},
        {m_page.FldVenState, &VendorRecords::VendorFields::state},
        {m_page.FldVenZIP, &VendorRecords::VendorFields::zip},
        {m_page.FldVenPhone1, &VendorRecords::VendorFields::phone1},
        {m_page.FldVenPhone2, &VendorRecords::VendorFields::phone2},
        {m_page.FldVenFAX, &VendorRecords::VendorFields::fax},
        {m_page.FldVenContact, &VendorRecords::VendorFields::contact},
        {m_page.FldVenemail, &VendorRecords::VendorFields::email},
        {m_page.FldVenurl, &VendorRecords::VendorFields::web},
    };
    // A text left as loaded is stored as it was, blanks round it included.
    for (const auto& [field, member] : texts) {
        if (const std::optional<QVariant> stored = m_texts.Untouched(field)) {
            f.*member = stored->toString();
            f.asStored << member;
        } else {
            f.*member = field->text();
        }
    }
    f.lastContact = m_page.tfLastContact->text();
    f.lastContactTyped = f.lastContact != m_shownLastContact;
    // An untouched note keeps both stored copies, its styles included.
    if (const std::optional<QString> held = StyledText::heldStored(*m_page.ftcVendorNote)) {
        f.notes = m_storedNotes;
        f.notesRtf = *held;
        return f;
    }
    f.notes = m_page.ftcVendorNote->toPlainText();
    f.notesRtf = StyledText::styledRtf(*m_page.ftcVendorNote);
    return f;
}

void VendorForm::RefreshCostBlock()
{
    m_page.CostContainer->ShowCostShares(m_page.FldVenName->text(), VendorRecords::VendorCost);
}

namespace {

// Contacts, second phones, types, cities and states repeat down the list:
// each column keeps each of its texts once.
constexpr int kShared[] = {1, 3, 4, 5, 6};
using SharedTexts = std::array<platform::TextPool, std::size(kShared)>;

// A vendor's row from the list's read row: its columns as stored.
void vendorCells(platform::ListBox::RowCells& out, SharedTexts& shared, const platform::RowReader& rs)
{
    out.SetText(0, rs.text(0));
    out.SetText(2, rs.text(2));
    for (size_t i = 0; i < std::size(kShared); ++i)
        out.SetSharedText(kShared[i], shared[i], rs, kShared[i]);
}

} // namespace

void VendorForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfVendorRecords = 0;
    list.SetColumnWidths(kColumnWidths);
    m_listedAll = false;
    if (!Data::MainDB)
        return;
    const std::unique_ptr<platform::RowReader> rs = VendorRecords::ReadListRows();
    if (Data::MainDB->error()) {
        platform::systemLog().warning(Data::MainDB->errorMessage());
        return;
    }
    {
        SharedTexts shared;
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            vendorCells(add, shared, *rs);
            ++GlobalModule::NumOfVendorRecords;
        }
        for (size_t i = 0; i < std::size(kShared); ++i)
            add.SetSharedTexts(kShared[i], shared[i].texts());
    }
    // A read that breaks off lists no vendor, as one that fails at once.
    if (Data::MainDB->error()) {
        platform::systemLog().warning(Data::MainDB->errorMessage());
        list.DeleteAllRows();
        GlobalModule::NumOfVendorRecords = 0;
        return;
    }
    m_listedAll = true;
    list.Sort();
}

bool VendorForm::LoadRecord(int row)
{
    const QString name = m_page.VendorsListbox->Cell(row, 0);
    const std::optional<VendorRecords::StoredVendor> stored = VendorRecords::VendorLoad(name);
    // A read that failed (logged by the record layer) leaves the vendor on
    // show as it was, under its own name: shown under the chosen one, its
    // details would be saved over that vendor.
    if (!stored && Data::MainDB && Data::MainDB->error()) {
        LoadFailed();
        return false;
    }
    m_page.PumVenType->DeleteAllRows();
    for (const QString& type : GlobalModule::arVenType)
        m_page.PumVenType->AddRow(type);
    m_page.FldVenName->setText(name);
    m_page.FldVenName->setReadOnly(true);
    if (!stored)
        return false;
    const VendorRecords::VendorFields& v = stored->fields;
    m_texts.Forget();
    const std::pair<QLineEdit*, const QString*> shown[] = {
        {m_page.FldVenCity, &v.city},     {m_page.FldVenContact, &v.contact}, {m_page.FldVenemail, &v.email},
        {m_page.FldVenFAX, &v.fax},       {m_page.FldVenPhone1, &v.phone1},   {m_page.FldVenPhone2, &v.phone2},
        {m_page.FldVenState, &v.state},   {m_page.FldVenStreet, &v.street},
    };
    for (const auto& [field, text] : shown)
        m_texts.Show(field, *text, *text);
    // An empty type shows the first type, one no longer in the list no
    // choice; either is stored back unchanged unless another is chosen.
    int typeRow = v.type.trimmed().isEmpty() && m_page.PumVenType->ListCount() > 0 ? 0 : -1;
    for (int i = 0; i < m_page.PumVenType->ListCount() && typeRow < 0; ++i)
        if (m_page.PumVenType->RowText(i).compare(v.type.trimmed(), Qt::CaseInsensitive) == 0)
            typeRow = i;
    m_page.PumVenType->SetListIndex(typeRow);
    m_page.PumVenType->setProperty("storedType", v.type);
    m_page.PumVenType->setProperty("shownTypeRow", typeRow);
    m_texts.Show(m_page.FldVenurl, v.web, v.web);
    m_texts.Show(m_page.FldVenZIP, v.zip, v.zip);
    m_storedNotes = v.notes;
    // A note kept only as plain text (no styled copy) shows that text: an
    // empty area would be saved over it.
    if (v.notesRtf.trimmed().isEmpty() && !v.notes.isEmpty())
        StyledText::fillPlain(*m_page.ftcVendorNote, v.notes, platform::PlainTextToRtf(v.notes));
    else
        StyledText::fillStyledFromRtf(*m_page.ftcVendorNote, v.notesRtf);
    m_page.CostContainer->ShowCostShares(name, VendorRecords::VendorCost);
    // A settled last contact is shown as stored; otherwise the services give it.
    m_page.tfLastContact->setText(stored->lastContactSettled ? v.lastContact
                                                             : VendorRecords::SetLastContact(name, v.lastContact));
    m_shownLastContact = m_page.tfLastContact->text();
    return true;
}

void VendorForm::ClearForm()
{
    // Every field marks an edit when its content changes, set by the program
    // or typed: emptying one that held something leaves New with an edited
    // vendor.
    // Choosing the first type is a change too when another or none was
    // chosen among the listed types.
    m_texts.Forget();
    m_clearedContent = (m_page.PumVenType->ListCount() > 0 && m_page.PumVenType->ListIndex() != 0)
        || !m_page.ftcVendorNote->document()->isEmpty();
    for (QLineEdit* f : {m_page.FldVenName, m_page.FldVenCity, m_page.FldVenContact, m_page.FldVenemail, m_page.FldVenFAX, m_page.tfLastContact, m_page.FldVenPhone1,
                         m_page.FldVenPhone2, m_page.FldVenState, m_page.FldVenStreet, m_page.FldVenurl, m_page.FldVenZIP}) {
        m_clearedContent = m_clearedContent || !f->text().isEmpty();
        f->clear();
    }
    if (m_page.PumVenType->ListCount() == 0)
        for (const QString& type : GlobalModule::arVenType)
            m_page.PumVenType->AddRow(type);
    m_page.PumVenType->SetListIndex(m_page.PumVenType->ListCount() > 0 ? 0 : -1);
    m_page.PumVenType->setProperty("storedType", QString());
    m_page.PumVenType->setProperty("shownTypeRow", -1);
    m_page.ftcVendorNote->clear();
    m_storedNotes.clear();
    m_shownLastContact.clear();
    m_page.CostContainer->ClearAll();
}

bool VendorForm::Verify()
{
    m_checked = FormFields();
    // Only an add tests the name: a stored vendor's name is fixed, whatever
    // it holds.
    return !m_page.Editor().NewFlag() || VendorRecords::VerityData(m_checked);
}

bool VendorForm::AddRecord()
{
    m_savedNew = true;
    m_listTakesFocus = VendorRecords::VendorAdd(m_checked);
    if (m_listTakesFocus)
        m_listedAdd = m_checked.name.trimmed();
    return m_listTakesFocus;
}

void VendorForm::AfterRefusedSave()
{
    m_listTakesFocus = false;
    m_updatedLastContact.reset();
    // Not stored after all (the commit failed): no page may offer it.
    if (const std::optional<QString> name = std::exchange(m_listedAdd, std::nullopt)) {
        DropName(GlobalModule::VendorList, *name);
        --GlobalModule::NumOfVendorRecords;
    }
}

bool VendorForm::UpdateRecord()
{
    m_savedNew = false;
    QString lastContact;
    if (!VendorRecords::VendorUpdate(m_checked, &lastContact))
        return false;
    m_updatedLastContact = lastContact;
    return true;
}

bool VendorForm::DeleteRecord(int row)
{
    m_listsBeforeDelete.Keep();
    m_listTakesFocus = VendorRecords::VendorDelete(m_page.VendorsListbox->Cell(row, 0));
    return m_listTakesFocus;
}

void VendorForm::AfterRefusedDelete()
{
    m_listTakesFocus = false;
    // Still stored: the other pages keep offering it, and show its weighings.
    m_listsBeforeDelete.Restore();
    GlobalModule::RefreshAgainAfterRollback();
}

bool VendorForm::HasStoredRecords()
{
    return GlobalModule::NumOfVendorRecords > 0;
}

bool VendorForm::WriteRow(platform::ListBox& list, int row)
{
    // The row shows the vendor as stored.
    return WriteVendorRow(list, row, name());
}

void VendorForm::PlaceRow(platform::ListBox& list, int row)
{
    if (m_savedNew)
        RecordForm::PlaceRow(list, row);
}

bool VendorForm::WriteVendorRow(platform::ListBox& list, int row, const QString& name)
{
    const std::unique_ptr<platform::RowReader> rs = VendorRecords::ReadListRow(name);
    if (!rs->next())
        return false;
    SharedTexts shared;
    platform::ListBox::RowCells out(list, row);
    vendorCells(out, shared, *rs);
    return true;
}

QString VendorForm::FormKey() const
{
    return TextKey(name());
}

QString VendorForm::name() const
{
    // A stored vendor's name (read-only) is its key exactly, blanks and all;
    // a typed one is stored trimmed.
    const QString name = m_page.FldVenName->text();
    return m_page.FldVenName->isReadOnly() ? name : name.trimmed();
}

void VendorForm::ClearWithoutRecord()
{
    ClearForm();
    m_page.FldVenName->setReadOnly(false);
}

bool VendorForm::HoldsNoStoredRecord() const
{
    // A stored vendor's name is read-only.
    return !m_page.FldVenName->isReadOnly();
}

void VendorForm::OnNew()
{
    m_page.FldVenName->setReadOnly(false);
    m_page.FldVenName->setFocus();
}

void VendorForm::OnNoRecords()
{
    m_page.FldVenName->setReadOnly(false);
}

void VendorForm::AfterWrite()
{
    // The vendor added stays on show under its stored name, which is fixed
    // from here on, also when reading it back failed: typed over, the next
    // save would be written over the vendor of that name. A form emptied
    // because no vendor could be listed shows none.
    const std::optional<QString> added = std::exchange(m_listedAdd, std::nullopt);
    if (added && !m_page.FldVenName->text().isEmpty()) {
        if (m_page.FldVenName->text() != *added) {
            const UpdatingUIGuard updating(m_page.Host());
            m_page.FldVenName->setText(*added);
        }
        m_page.FldVenName->setReadOnly(true);
    }
    // The last contact an update stored is shown, also when the vendor
    // could not be read back; a form emptied because no vendor could be
    // listed shows none: a vendor typed there would be added with it.
    const std::optional<QString> last = std::exchange(m_updatedLastContact, std::nullopt);
    if (last && !HoldsNoStoredRecord()) {
        if (m_page.tfLastContact->text() != *last) {
            const UpdatingUIGuard updating(m_page.Host());
            m_page.tfLastContact->setText(*last);
        }
        m_shownLastContact = *last;
    }
    m_listsBeforeDelete.Forget();
    if (std::exchange(m_listTakesFocus, false))
        m_page.VendorsListbox->setFocus();
    // The other pages' vendor pop-ups follow the directory.
    if (m_page.Host())
        m_page.Host()->SetMenuVender();
}

RecordForm::AfterCancelledRowChange VendorForm::RowAfterCancelledChange(bool saveRefused) const
{
    return saveRefused && m_page.Editor().NewFlag() ? AfterCancelledRowChange::ChosenRow
                                                    : AfterCancelledRowChange::OpenRow;
}
