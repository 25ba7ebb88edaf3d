#include "pages/weight/WeighingForm.h"

#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "pages/weight/WeightFilterContainerControl.h"
#include "pages/weight/ccFYR.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QLineEdit>

namespace {

using WeightRecords::Kind;

const QString kReplaceQuestion =
    QStringLiteral("A weighing of this vehicle on this date is already stored. Replace it?");
const QString kDeleteQuestion =
    QStringLiteral("Please confirm that you want to delete this record?\nThis action cannot be undone.");

bool askYesNo(const QString& text)
{
    platform::Message m = platform::MakeMessage(text, QString(), QStringLiteral("Yes"), QStringLiteral("No"));
    m.icon = platform::Icon::Caution;
    return platform::dialogs().show(m) == platform::Button::Action;
}

// Selects a stored name in a key pop-up. An empty name chooses nothing: a
// weighing stored without a towed vehicle must not take the first vehicle
// on when it is saved again. Of "Bus" and "BUS" each shows as itself: the
// weighing would otherwise be saved again under the other one.
void choose(platform::PopupMenu* menu, const QString& name)
{
    if (name.trimmed().isEmpty())
        menu->SetListIndex(-1);
    else
        GlobalModule::SelectStoredName(name, menu);
}

// The name a key pop-up shows: its row's, or none.
QString shownName(const platform::PopupMenu* menu)
{
    return menu->ListIndex() >= 0 ? menu->Text() : QString();
}

// A row's key: its kind, vehicle and date, which no two listed weighings
// share (the save keeps one weighing per kind, vehicle and date).
QString keyOf(const QString& mark, const QString& vehicle, const QString& date)
{
    return mark + QChar(0x1F) + vehicle + QChar(0x1F) + date;
}

} // namespace

WeighingForm::WeighingForm(PageParts parts) : m_parts(std::move(parts)) {}

// A locked key pop-up that could not choose the stored name (a renamed
// vehicle, a deleted vendor) still names it: the weighing stays under its
// own key.
QString WeighingForm::keyName(const platform::PopupMenu* menu, const QString& stored, const QString& shownAs) const
{
    // Locked, it also keeps a stored "bounder" that an older file wrote
    // beside the listed "Bounder" it shows: the save must not add a twin.
    const bool locked = !menu->isEnabledTo(m_parts.bar);
    if (locked && !stored.isEmpty())
        return stored;
    // Opened again (the list's Show opens the trailer tab's towed vehicle)
    // but left alone, it keeps the stored name too, one it shows no row for.
    if (m_showsStored && shownName(menu) == shownAs)
        return stored;
    if (menu->ListIndex() >= 0)
        return menu->Text();
    return locked ? stored : QString();
}

// The vehicle and vendor of a stored weighing cannot be changed on its tab.
bool WeighingForm::keyLocked() const
{
    return !m_parts.bar->pumVehicle->isEnabledTo(m_parts.bar) && !m_parts.bar->pumVendor->isEnabledTo(m_parts.bar);
}

bool WeighingForm::showsStoredKey(const WeightRecords::Weighing& w) const
{
    return m_showsStored && std::pair<QString, QString>{w.vehicle, w.date} == m_openKey;
}

WeightRecords::Weighing WeighingForm::Read(QLineEdit** refused) const
{
    if (refused)
        *refused = nullptr;
    WeightRecords::Weighing w;
    w.vehicle = keyName(m_parts.bar->pumVehicle, m_storedVehicle, m_vehicleShown);
    w.towVehicle = keyName(m_parts.bar->pumTowVeh, m_storedTowVehicle, m_towVehicleShown);
    w.date = m_parts.bar->tfDate->text();
    w.vendor = keyName(m_parts.bar->pumVendor, m_storedVendor, m_vendorShown);
    // Untouched figures as stored; a figure that does not read stays text
    // (Verify refuses it first).
    for (const WeightRecords::Column& c : WeightRecords::Columns(WeighingKind())) {
        QLineEdit* field = m_parts.field(c.panel, c.control);
        if (const std::optional<QVariant> stored = m_shown.Untouched(field)) {
            w.values << *stored;
            continue;
        }
        const std::optional<QVariant> figure = WeightRecords::ReadFigure(field->text());
        if (!figure && refused && !*refused)
            *refused = field;
        w.values << figure.value_or(QVariant(field->text()));
    }
    w.diesel = m_parts.content->Diesel();
    w.storedFuel = m_shown.Untouched(m_parts.content->rbFuel[0]);
    w.noneKeys = m_noneKeys;
    return w;
}

void WeighingForm::Show(const WeightRecords::Weighing& w)
{
    choose(m_parts.bar->pumVehicle, w.vehicle);
    choose(m_parts.bar->pumTowVeh, w.towVehicle);
    choose(m_parts.bar->pumVendor, w.vendor);
    m_storedVehicle = w.vehicle;
    m_storedTowVehicle = w.towVehicle;
    m_storedVendor = w.vendor;
    m_noneKeys = w.noneKeys;
    rememberShownNames();
    m_parts.bar->tfDate->setText(w.date);
    const std::vector<WeightRecords::Column>& columns = WeightRecords::Columns(WeighingKind());
    for (size_t i = 0; i < columns.size() && qsizetype(i) < w.values.size(); ++i) {
        const QVariant& stored = w.values.at(qsizetype(i));
        m_shown.Show(m_parts.field(columns[i].panel, columns[i].control), WeightRecords::FigureText(stored), stored);
    }
    m_parts.content->SetDiesel(w.diesel);
    // Either button's click toggles the first: the choice is then the user's.
    if (w.storedFuel)
        m_shown.Show(m_parts.content->rbFuel[0], w.diesel, *w.storedFuel);
}

void WeighingForm::Clear()
{
    m_shown.Forget();
    m_storedVehicle.clear();
    m_storedTowVehicle.clear();
    m_storedVendor.clear();
    m_vehicleShown.clear();
    m_towVehicleShown.clear();
    m_vendorShown.clear();
    m_noneKeys.clear();
    m_parts.bar->tfDate->clear();
    for (const Place& p : ClearOrder())
        m_parts.field(QLatin1String(p.panel), QLatin1String(p.control))->clear();
    // The contents belong to the weighing being cleared, of either kind.
    m_parts.content->Clear();
}

void WeighingForm::rememberShownNames()
{
    m_vehicleShown = shownName(m_parts.bar->pumVehicle);
    m_towVehicleShown = shownName(m_parts.bar->pumTowVeh);
    m_vendorShown = shownName(m_parts.bar->pumVendor);
}

void WeighingForm::Lock()
{
    m_parts.bar->SetKeyEnabled(false, false);
}

// ---- the list

void WeighingForm::FillList(platform::ListBox& list)
{
    // The one list holds both kinds; either tab's refill fills it all.
    QString failure;
    m_listComplete = WeightRecords::FillList(list, &failure);
    // A new weighing's save lists the weighings again when the read for it
    // failed: the same failure is told once.
    if (!failure.isEmpty() && !(m_saving && failure == m_toldInSave))
        platform::dialogs().msgBox(failure);
    if (m_saving)
        m_toldInSave = failure;
    if (m_parts.listedAll)
        *m_parts.listedAll = m_listComplete;
    m_filledSinceSave = true;
}

QString WeighingForm::RowKey(const platform::ListBox& list, int row) const
{
    return keyOf(list.CellText(row, 4), list.CellText(row, 0), list.CellText(row, 2));
}

QString WeighingForm::FormKey() const
{
    return keyOf(WeightRecords::TypeMark(WeighingKind()),
                 keyName(m_parts.bar->pumVehicle, m_storedVehicle, m_vehicleShown), m_parts.bar->tfDate->text());
}

bool WeighingForm::WriteRow(platform::ListBox& list, int row)
{
    // Any save lists every weighing again while the list lacks some: only
    // a fill brings back those its last read left out.
    if (!ListedEveryRecord())
        return false;
    // The row shows the weighing the save wrote, as stored.
    const WeightRecords::Weighing w = Read();
    return WeightRecords::WriteListRow(WeighingKind(), w.vehicle, w.date, list, row);
}

bool WeighingForm::HasStoredRecords()
{
    return WeightRecords::HasAny(WeighingKind());
}

// ---- opening, emptying, a new weighing

bool WeighingForm::LoadRecord(int row)
{
    Lock();
    Clear();
    m_openKey = {};
    m_showsStored = false;
    const platform::ListBox& list = *m_parts.list;
    // An empty list (all weighings of a deleted vehicle gone) loads nothing.
    if (!GlobalModule::MainDBOpen || row < 0 || row >= list.ListCount())
        return false;
    const QString vehicle = list.Cell(row, 0);
    const QString date = list.Cell(row, 2);
    const std::optional<std::vector<WeightRecords::Weighing>> loaded =
        WeightRecords::Load(WeighingKind(), vehicle, date);
    if (!loaded || loaded->empty())
        return false;
    // Of several stored under the key (older files) the first is the one a
    // save writes over and a delete takes, so it is the one shown.
    Show(loaded->front());
    m_openKey = {vehicle, date};
    m_showsStored = true;
    return true;
}

void WeighingForm::ClearForm()
{
    Clear();
    m_openKey = {};
    m_showsStored = false;
}

void WeighingForm::ClearWithoutRecord()
{
    const WeightFilterContainerControl* bar = m_parts.bar;
    if (!bar->pumVehicle->isEnabledTo(bar) && bar->tfDate->text().isEmpty() && m_openKey.first.isEmpty()
        && !m_showsStored)
        return;
    ClearForm();
}

void WeighingForm::OnNew()
{
    // Vehicles and vendors added since the page opened can be picked.
    m_parts.bar->FillPopups();
    m_parts.bar->SetKeyEnabled(true, true);
    for (auto [menu, given] : {std::pair{m_parts.bar->pumVehicle, &m_newVehicle},
                               std::pair{m_parts.bar->pumTowVeh, &m_newTowVehicle},
                               std::pair{m_parts.bar->pumVendor, &m_newVendor}})
        *given = menu->ListIndex() >= 0 ? menu->Text() : QString();
    if (m_parts.opening)
        m_parts.opening();
}

void WeighingForm::FollowPickLists()
{
    WeightFilterContainerControl* bar = m_parts.bar;
    if (!bar->pumVehicle->isEnabledTo(bar))
        return;
    for (auto [menu, given] : {std::pair{bar->pumVehicle, &m_newVehicle}, std::pair{bar->pumTowVeh, &m_newTowVehicle},
                               std::pair{bar->pumVendor, &m_newVendor}}) {
        if (menu->ListIndex() < 0 || given->isEmpty() || menu->Text() != *given
            || ListsStoredName(bar->PickList(menu), *given))
            continue;
        bar->FillPopup(menu);
        given->clear();
    }
}

void WeighingForm::OnNoRecords()
{
    if (m_parts.deleteButton)
        m_parts.deleteButton->setText(RecordEditor::kDelete);
}

// ---- saving

bool WeighingForm::Verify()
{
    m_checked.reset();
    QLineEdit* refused = nullptr;
    const WeightRecords::Weighing w = Read(&refused);
    // The names of a stored weighing are kept as stored, and so is the date
    // of one shown (an older file's weighing may have none); a locked tab
    // that found none to show is checked for them as a new one is.
    const bool dateLocked = !m_parts.bar->tfDate->isEnabledTo(m_parts.bar) && showsStoredKey(w);
    if (!WeightRecords::CheckKey(w, keyLocked() && m_showsStored, dateLocked))
        return false;
    if (refused) {
        platform::dialogs().msgBox(WeightRecords::FigureMessage(refused->accessibleName()));
        refused->setFocus();
        return false;
    }
    m_storedUnderKey = WeightRecords::CountStored(WeighingKind(), SaveTable(), w.vehicle, w.date, Where("Update"));
    if (m_storedUnderKey < 0)
        return false;
    // A weighing entered under the key of another stored one would replace
    // it without a word.
    const std::pair<QString, QString> key{w.vehicle, w.date};
    if (m_storedUnderKey != 0 && key != m_openKey && !askYesNo(kReplaceQuestion))
        return false;
    m_checked = w;
    return true;
}

bool WeighingForm::AddRecord()
{
    return save(true);
}

bool WeighingForm::UpdateRecord()
{
    return save(false);
}

bool WeighingForm::save(bool adding)
{
    m_filledSinceSave = false;
    m_listComplete = true;
    // The weighing the check just read; read here only when no check ran.
    std::optional<WeightRecords::Weighing> checked = std::exchange(m_checked, std::nullopt);
    const WeightRecords::Weighing w = checked ? std::move(*checked) : Read();
    if (!WeightRecords::Save(WeighingKind(), SaveTable(), w, Where("Update")))
        return false;
    m_saving = true;
    m_toldInSave.clear();
    // The key is open after a save: the weighing may have gone in under
    // another key than the one the tab opened.
    const bool sameKey = std::pair<QString, QString>{w.vehicle, w.date} == m_openKey;
    // The open weighing gone behind the page (its table may be empty now,
    // which makes the save an add) is stored again under its key: its own
    // row shows it, not a second one, and it is counted already.
    const bool restored = sameKey && m_storedUnderKey == 0;
    if (restored)
        m_savedAs = SavedAs::OverListedRecord;
    else if (m_storedUnderKey == 0)
        m_savedAs = adding ? SavedAs::AsAsked : SavedAs::NewRecord;
    else
        m_savedAs = adding || !sameKey ? SavedAs::OverListedRecord : SavedAs::AsAsked;
    m_lastWrite = m_storedUnderKey == 0 && !restored ? Write::Inserted : Write::Saved;
    return true;
}

// ---- deleting

bool WeighingForm::ConfirmDelete(int row)
{
    Q_UNUSED(row);
    const WeightRecords::Weighing w = Read();
    // A stored weighing on show is deleted also when an older file stored
    // it without a vehicle or date.
    if ((w.vehicle.isEmpty() || w.date.isEmpty()) && !showsStoredKey(w))
        return false;
    return askYesNo(kDeleteQuestion);
}

bool WeighingForm::DeleteRecord(int row)
{
    // The weighing the key bar names: its date is open after a save.
    const WeightRecords::Weighing w = Read();
    m_listComplete = true;
    if (!WeightRecords::DeleteRecord(DeleteTable(), w.vehicle, w.date))
        return false;
    // A list that lacks weighings is filled again, bringing them back.
    m_deleteRefills = row < 0 || RowKey(*m_parts.list, row) != FormKey() || !ListedEveryRecord();
    m_lastWrite = Write::Deleted;
    return true;
}

QString WeighingForm::FailedDeleteText(const QString& message, bool) const
{
    return WeightRecords::FailedDeleteText(DeleteTable(), message);
}

void WeighingForm::AfterRefusedSave()
{
    m_saving = false;
}

void WeighingForm::AfterWrite()
{
    m_saving = false;
    switch (m_lastWrite) {
    case Write::Inserted:
        // A refill after the write (its row could not be read) has counted it.
        if (!m_filledSinceSave)
            ++GlobalModule::NumOfWeighRecords;
        [[fallthrough]];
    case Write::Saved: {
        // The tab keeps what was typed, now the stored weighing it shows.
        const WeightRecords::Weighing w = Read();
        m_openKey = {w.vehicle, w.date};
        m_showsStored = true;
        m_storedVehicle = w.vehicle;
        m_storedTowVehicle = w.towVehicle;
        m_storedVendor = w.vendor;
        rememberShownNames();
        // The vehicle and vendor stay as stored; the date may be changed.
        m_parts.bar->SetKeyEnabled(false, true);
        break;
    }
    case Write::Deleted:
        // A refill has counted them again.
        if (!m_deleteRefills)
            --GlobalModule::NumOfWeighRecords;
        break;
    case Write::None:
        break;
    }
    m_lastWrite = Write::None;
    m_deleteRefills = false;
    if (m_parts.written)
        m_parts.written(m_listComplete);
}
