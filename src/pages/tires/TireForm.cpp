#include "pages/tires/TireForm.h"

#include "data/GlobalModule.h"
#include "pages/tires/TireContainerControl.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

TireRecords::TireFields TireForm::FormFields() const
{
    TireRecords::TireFields f;
    f.nullColumns = m_nullColumns;
    // The position as stored while the pop-up shows the row it was loaded with.
    const int position = m_page.PUTirepos->ListIndex();
    if (position >= 0 && position != m_shownPositionRow) {
        f.position = m_page.PUTirepos->Text();
    } else {
        f.position = m_storedPosition;
        f.asStored << &TireRecords::TireFields::position;
    }
    using Text = QString TireRecords::TireFields::*;
    const std::pair<const QLineEdit*, Text> texts[] = {
        {m_page.TFTireMPSI, &TireRecords::TireFields::maxPsi},      {m_page.TFTirePSI, &TireRecords::TireFields::psi},
        {m_page.TFTireWDiam, &TireRecords::TireFields::wheelDiameter}, {m_page.TFTireSize, &TireRecords::TireFields::size},
        {m_page.TFTireBrand, &TireRecords::TireFields::brand},      {m_page.TFTireNage, &TireRecords::TireFields::notify},
        {m_page.CBTireManf->lineEdit(), &TireRecords::TireFields::manf},
    };
    // A text left as loaded is stored as it was, blanks round it included.
    for (const auto& [field, member] : texts) {
        if (const std::optional<QVariant> stored = m_shown.Untouched(field)) {
            f.*member = stored->toString();
            f.asStored << member;
        } else {
            f.*member = field->text();
        }
    }
    f.dot = m_page.TFTiredot->text();
    if (const std::optional<QVariant> stored = m_shown.Untouched(m_page.TFTiredot)) {
        const QStringList parts = stored->toStringList();
        f.weekYear = TireDates::DotParts{parts.value(0), parts.value(1)};
    }
    return f;
}

void TireForm::showDates(const TireDates::DotParts& dot, const QString& notify)
{
    const TireDates::TireDate date = TireDates::Compute(dot.year, dot.week, notify, platform::XDate::now());
    m_page.LaTireDateofManf->setText(date.madeOn);
    m_page.BBTireWarn->setVisible(date.due);
}

void TireForm::showCount()
{
    m_page.fldtirerec->setText(platform::FormatNumber(double(GlobalModule::NumOfTireRecords), QStringLiteral("#,##0")));
}

void TireForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfTireRecords = 0;
    list.SetColumnWidths(TireRecords::kColumnWidths);
    // The heading of column 0 is marked as sorted; the rows keep the
    // table's order, whatever heading the user sorted by before.
    list.SetSortedColumn(0);
    // Ids are written when read (drawn, loaded), not for every tire here.
    list.SetColumnFormat(7, platform::ListBox::Appender::kIdPattern);
    qint64 total = 0;
    const platform::XDate now = platform::XDate::now();
    bool read = false;
    {
        platform::ListBox::Appender add(list);
        read = TireRecords::FillList(add, GlobalModule::TireVehicle, now, total);
    }
    m_fillFailed = !read;
    // A write still to be counted stays so when the fill counted nothing.
    if (!read)
        return;
    m_countChange = 0;
    GlobalModule::NumOfTireRecords = total;
    showCount();
}

bool TireForm::LoadRecord(int row)
{
    m_shownWithoutRow = false;
    m_page.PopMenuVendor();
    const QString shownId = m_page.FTtiresID->text();
    const QString id = m_page.LBTire->Cell(row, 7);
    m_page.FTtiresID->setText(id);
    bool failed = false;
    const std::optional<TireRecords::StoredTire> stored = TireRecords::TireLoad(id.toLongLong(), &failed);
    if (failed) {
        // The form and the buttons stay as they were, and so does the id the
        // form is saved under: with the row's id a save wrote the tire on show
        // over the tire of that row.
        m_page.FTtiresID->setText(shownId);
        LoadFailed();
        return false;
    }
    if (!stored) {
        // A tire gone meanwhile changes no field, and so neither the id the
        // fields are saved under: with the gone tire's id a save wrote the
        // tire on show over whichever tire took that id.
        m_page.FTtiresID->setText(shownId);
        m_page.PUTirepos->setFocus();
        return false;
    }
    const TireRecords::TireFields& f = stored->fields;
    m_vehicle = stored->vehicle;
    m_page.FTtiresID->setText(QString::number(stored->id));
    m_shown.Forget();
    const std::pair<QLineEdit*, const QString*> shown[] = {
        {m_page.TFTireWDiam, &f.wheelDiameter}, {m_page.TFTireSize, &f.size}, {m_page.TFTireBrand, &f.brand},
        {m_page.TFTireMPSI, &f.maxPsi},         {m_page.TFTirePSI, &f.psi},   {m_page.TFTireNage, &f.notify},
    };
    for (const auto& [field, text] : shown)
        m_shown.Show(field, *text, *text);
    // The dates come from the stored week and year, as the list row's do: a
    // short code ("5" stored as week "5", year "5") joined in the field and
    // split again read as another week and year.
    const TireDates::DotParts dot = f.dotParts();
    m_shown.Show(m_page.TFTiredot, f.dot, QStringList{dot.week, dot.year});
    m_storedPosition = f.position;
    m_nullColumns = f.nullColumns;
    GlobalModule::SetPopUpMenuItem(f.position, m_page.PUTirepos);
    m_shownPositionRow = m_page.PUTirepos->ListIndex();
    // Of makers named alike but for letter case the tire shows its own; one
    // listed only in another case, or typed by hand, is shown (and saved
    // back) as stored.
    GlobalModule::showStoredChoice(m_page.CBTireManf, f.manf);
    m_shown.Show(m_page.CBTireManf, m_page.CBTireManf->Text(), f.manf);
    showDates(dot, f.notify);
    m_page.PUTirepos->setFocus();
    return true;
}

void TireForm::ClearForm()
{
    m_shown.Forget();
    m_storedPosition.clear();
    m_nullColumns.clear();
    m_shownPositionRow = -2;
    if (m_page.CBTireManf->ListCount() == 0)
        m_page.PopMenuVendor();
    const int firstPosition = m_page.PUTirepos->ListCount() > 0 ? 0 : -1;
    // A position pop-up with no row chosen yet (the page just made) takes
    // its first row unnoticed.
    const int position = m_page.PUTirepos->ListIndex();
    m_clearedValues = (position >= 0 && position != firstPosition) || !m_page.CBTireManf->Text().isEmpty();
    for (const QLineEdit* f : {m_page.TFTireWDiam, m_page.TFTireSize, m_page.TFTireBrand, m_page.TFTireMPSI,
                               m_page.TFTirePSI, m_page.TFTiredot, m_page.TFTireNage})
        m_clearedValues = m_clearedValues || !f->text().isEmpty();
    m_page.PUTirepos->SetListIndex(firstPosition);
    m_page.CBTireManf->SetListIndex(m_page.CBTireManf->ListCount() > 0 ? 0 : -1);
    m_page.FTtiresID->clear();
    for (QLineEdit* f : {m_page.TFTireWDiam, m_page.TFTireSize, m_page.TFTireBrand, m_page.TFTireMPSI, m_page.TFTirePSI,
                         m_page.TFTiredot, m_page.TFTireNage})
        f->clear();
    m_page.LaTireDateofManf->clear();
    // The warning sign answers no click: it stays as the last load left it.
    m_vehicle.clear();
}

bool TireForm::Verify()
{
    if (GlobalModule::NumOfVehicleRecords < 1) {
        platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
        return false;
    }
    const bool adding = m_page.Editor().NewFlag();
    if (adding && (m_page.VehiclePopup()->ListIndex() < 0 || TireRecords::IsAll(m_page.VehiclePopup()->Text()))) {
        platform::dialogs().msgBox(QStringLiteral("Select a vehicle from the menu to add a new tire record."));
        return false;
    }
    m_checked = FormFields();
    return true;
}

bool TireForm::AddRecord()
{
    m_countChange = 0;
    const QString vehicle = m_page.VehiclePopup()->Text();
    const std::optional<qint64> id = TireRecords::TireAdd(vehicle, m_checked);
    if (!id)
        return false;
    m_vehicle = vehicle;
    m_page.FTtiresID->setText(QString::number(*id));
    m_countChange = 1;
    return true;
}

bool TireForm::UpdateRecord()
{
    m_countChange = 0;
    return TireRecords::TireUpdate(m_page.FTtiresID->text().trimmed().toLongLong(), m_checked);
}

bool TireForm::DeleteRecord(int row)
{
    m_countChange = 0;
    if (!TireRecords::TireDelete(m_page.LBTire->Cell(row, 7).toLongLong()))
        return false;
    m_countChange = -1;
    return true;
}

bool TireForm::HasStoredRecords()
{
    // A write not yet counted (its commit still to come) counts already.
    // After a fill that could not read, a save of the tire on show is no
    // new tire.
    return m_fillFailed || GlobalModule::NumOfTireRecords + m_countChange > 0;
}

bool TireForm::ShownRecordGone() const
{
    const QString id = FormKey();
    return !id.isEmpty() && TireRecords::TireStored(id.toLongLong()) == false;
}

QString TireForm::FormKey() const
{
    return m_page.FTtiresID->text().trimmed();
}

bool TireForm::WriteRow(platform::ListBox& list, int row)
{
    // The row shows the tire as stored. Saved while a gone tire's row was
    // chosen, it is the tire's own row that changes, not the gone one's.
    const QString listed = list.Cell(row, 7);
    if (!listed.isEmpty() && listed != FormKey()) {
        row = m_page.Editor().RowOfKey(FormKey());
        if (row < 0)
            return false;
    }
    const std::unique_ptr<platform::RowReader> rs = TireRecords::ReadListRow(FormKey().toLongLong());
    if (!rs->next())
        return false;
    TireRecords::ListShared shared(platform::XDate::now());
    platform::ListBox::RowCells out(list, row);
    TireRecords::ListCells(out, shared, *rs);
    return true;
}

int TireForm::RowAfterSave(bool added, int rowBefore, int rows) const
{
    Q_UNUSED(added);
    // Saved on the way to another row: that row is selected, the tire saved
    // stays on show.
    if (m_page.Editor().SavingAtRowQuestion())
        return kNoRowAfterSave;
    return rowBefore >= 0 && rowBefore < rows ? rowBefore : kNoRowAfterSave;
}

bool TireForm::MayStartNew()
{
    if (GlobalModule::NumOfVehicleRecords >= 1)
        return true;
    platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    return false;
}

void TireForm::AfterRefusedSave()
{
    // An add rolled back at its commit stored no tire: no id is shown for it.
    if (std::exchange(m_countChange, 0) > 0) {
        m_page.FTtiresID->clear();
        m_vehicle.clear();
    }
}

void TireForm::AfterRefusedDelete()
{
    // Rolled back at its commit: the tire is still stored, and counted.
    m_countChange = 0;
}

void TireForm::AfterWrite()
{
    const bool saved = m_countChange >= 0;
    GlobalModule::NumOfTireRecords = std::max<qint64>(0, GlobalModule::NumOfTireRecords + m_countChange);
    m_countChange = 0;
    showCount();
    m_shownWithoutRow = m_page.LBTire->ListIndex() < 0 && !m_page.Editor().SavingAtRowQuestion();
    // A tire saved with no row selected stays on show without being read
    // again: its made-on date and warning follow what was just stored.
    if (saved && m_shownWithoutRow)
        showDates(m_checked.dotParts(), m_checked.notify);
    m_page.PUTirepos->setFocus();
}
