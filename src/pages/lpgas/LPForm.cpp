#include "pages/lpgas/LPForm.h"

#include "data/Amount.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "shared/ControlHelpers.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "pages/lpgas/LPRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <cmath>
#include "shared/DateSortCells.h"
#include "shared/modSort.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

using namespace LPRecords;

namespace {

QString countText(qint64 n)
{
    return platform::FormatNumber(double(n), QStringLiteral("#,##0"));
}

const QString kGallons = QStringLiteral("##0.00");

// The list's figures are kept as numbers and written when read, with the
// money mask of the moment: a row written after the currency changed shows
// it as a refill would.
void setNumberFormats(platform::ListBox& list)
{
    list.SetColumnFormat(3, kGallons);
    list.SetColumnFormat(4, GlobalModule::gDolMask1);
    list.SetColumnFormat(5, GlobalModule::gDolMask1);
    list.SetColumnFormat(LPForm::kIdColumn, platform::ListBox::Appender::kIdPattern);
}

// The texts that repeat down the list, kept once each.
struct SharedTexts {
    platform::TextPool shown, places, payments;
};

// A stored text without the blanks around it; most have none, and are
// pooled from their bytes as read.
void setTrimmedText(platform::ListBox::RowCells& out, int column, platform::TextPool& pool,
                    const platform::RowReader& rs)
{
    const QByteArrayView bytes = rs.storedText(column);
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80; };
    if (bytes.isEmpty() || (plain(bytes.front()) && plain(bytes.back())))
        out.SetSharedText(column, pool, bytes);
    else
        out.SetSharedText(column, pool, QString::fromUtf8(bytes).trimmed());
}

// A purchase's row from the list's read row, `date` its date as read: the
// date as a date sort shows it, location, payment type, gallons, cost, cost
// per gallon and id. Gives the date's place in the list's order.
DateSort::DateCell purchaseCells(platform::ListBox::RowCells& out, SharedTexts& shared, const platform::RowReader& rs,
                                 const QString& date)
{
    DateSort::DateCell cell = DateSort::Cell(date.trimmed());
    // A stored text that reads as no date is listed as an empty date; it
    // still sorts as that text does.
    if (!cell.isDate)
        cell.shown.clear();
    out.SetSharedText(0, shared.shown, cell.shown);
    setTrimmedText(out, 1, shared.places, rs);
    setTrimmedText(out, 2, shared.payments, rs);
    for (int column = 3; column <= 5; ++column)
        out.SetNumber(column, rs.real(column));
    // The id is the row's own number: always an integer.
    out.SetId(LPForm::kIdColumn, rs.int64(6));
    return cell;
}

} // namespace

void LPForm::FillList(platform::ListBox& list)
{
    m_listedAll = false;
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    GlobalModule::NumOfLPRecords = 0;
    platform::Database& db = *Data::MainDB;
    m_page.SetListHeadings();
    // One pass over the purchases gives the rows, their places and the
    // monthly sums; the rows go in date order once read.
    Counters sums;
    std::vector<DateSort::DateCell> dates;
    SharedTexts shared;
    {
        const std::unique_ptr<platform::RowReader> rs = ReadListRows();
        // The figures and ids are kept as numbers, written when read; dates,
        // places and payment types repeat down the list and are kept once
        // each.
        setNumberFormats(list);
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            const QString date = rs->text(0);
            dates.push_back(purchaseCells(add, shared, *rs, date));
            AddToSums(sums, rs->real(3), rs->real(4), date);
            ++GlobalModule::NumOfLPRecords;
        }
        add.SetSharedTexts(0, shared.shown.texts());
        add.SetSharedTexts(1, shared.places.texts());
        add.SetSharedTexts(2, shared.payments.texts());
    }
    if (db.error()) {
        list.DeleteAllRows();
        GlobalModule::NumOfLPRecords = 0;
        platform::dialogs().msgBox(QStringLiteral("Could not fill LP list: ") + db.errorMessage()
                                   + QStringLiteral("\nLPFuelContainerControl.LPPopListBox"));
        return;
    }
    m_listedAll = true;
    m_sortDir = m_sortDir == 1 ? -1 : 1;
    list.SetOrder(DateSort::Order(dates, m_sortDir));
    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, m_sortDir);
    QStringList locations;
    for (const QString& place : shared.places.texts())
        locations << place.trimmed();
    GlobalModule::AddLocTabs(locations);
    m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    // The summary shows the counters as a rebuild leaves them; the table is
    // made so at the next write.
    m_rebuildDue = true;
    m_page.LPSummary(&sums);
}

void LPForm::ReverseDateSort(platform::ListBox& list)
{
    m_sortDir = m_sortDir == 1 ? -1 : 1;
    modSort::SortDate(list, 0, m_sortDir);
}

bool LPForm::LoadRecord(int row)
{
    // A purchase just added is on show under the id its save gave it.
    const QString saved = std::exchange(m_saved, QString());
    m_page.RefillLocations();
    const QString shownId = saved.isEmpty() ? m_page.tfLPID->text() : saved;
    const QString id = m_page.LBLP->Cell(row, kIdColumn);
    m_page.tfLPID->setText(id);
    bool failed = false;
    const std::optional<Purchase> p = Load(id, QStringLiteral("LPFuelContainerControl.LPPopData"), &failed);
    if (failed) {
        // The other fields, the row label and the buttons stay as they were,
        // and so does the id the row is saved under: with the chosen row's id
        // a save wrote the purchase on show over that row's purchase.
        m_page.tfLPID->setText(shownId);
        LoadFailed();
        return false;
    }
    m_page.laLPLBRow->setText(QString::number(row));
    if (!p)
        return false;
    m_page.tfLPID->setText(p->id.trimmed());
    // Its row is chosen too, so the list opens on the stored place.
    m_shown.ShowStoredChoice(m_page.cbLPLocation, p->location.trimmed(), p->location);
    // Shown trimmed; a save of another field writes it back as stored.
    m_shown.Show(m_page.tfLPdate, p->date.trimmed(), p->storedDate.value_or(QVariant(p->date)));
    const double gal = p->units;
    m_shown.Show(m_page.tfLPgal, platform::FormatNumber(gal, QStringLiteral("##0.00")), gal);
    m_shown.Show(m_page.tfLPcost, platform::FormatNumber(p->cost, GlobalModule::gDolMask1), p->cost);
    m_storedGal = p->storedGal.value_or(QVariant());
    m_storedCost = p->storedCost.value_or(QVariant());
    m_storedPaytype = p->paytype;
    GlobalModule::SetPopUpMenuItem(p->paytype, m_page.pmLPpaytype);
    m_shownPaytypeRow = m_page.pmLPpaytype->ListIndex();
    // From the figures as shown: 0.004 units shows as 0.00 and so costs
    // nothing a unit.
    ShowCostPerUnit();
    return true;
}

void LPForm::ClearForm()
{
    m_shown.Forget();
    m_saved.clear();
    m_storedPaytype.clear();
    m_shownPaytypeRow.reset();
    m_storedGal.clear();
    m_storedCost.clear();
    m_page.tfLPID->clear();
    m_page.cbLPLocation->SetText(QString());
    m_page.tfLPdate->clear();
    m_page.tfLPgal->clear();
    m_page.tfLPcost->clear();
    m_page.tfLPpergal->clear();
    // A new purchase starts with the first payment method.
    m_page.pmLPpaytype->SetListIndex(m_page.pmLPpaytype->ListCount() > 0 ? 0 : -1);
}

bool LPForm::Verify()
{
    EntryRead read = ReadEntry(m_shown.Value(m_page.tfLPgal), m_shown.Value(m_page.tfLPcost), m_page.tfLPdate->text(),
                               m_shown.IsUntouched(m_page.tfLPdate));
    m_checked = read.entry;
    if (read.entry)
        return true;
    platform::dialogs().msgBox(read.refusal);
    return false;
}

std::optional<Entry> LPForm::checkedEntry()
{
    // The figures the check just read; read here only when no check ran.
    std::optional<Entry> e = std::exchange(m_checked, std::nullopt);
    if (!e)
        e = ReadEntry(m_shown.Value(m_page.tfLPgal), m_shown.Value(m_page.tfLPcost), m_page.tfLPdate->text(),
                      m_shown.IsUntouched(m_page.tfLPdate))
                .entry;
    return e;
}

Purchase LPForm::formPurchase(const Entry& e) const
{
    Purchase p;
    p.id = m_page.tfLPID->text().trimmed();
    // A place the user left alone is written back as stored.
    const std::optional<QVariant> storedLocation = m_shown.Untouched(m_page.cbLPLocation);
    p.location = storedLocation ? storedLocation->toString() : m_page.cbLPLocation->currentText().trimmed();
    const std::optional<QVariant> storedDate = m_shown.Untouched(m_page.tfLPdate);
    p.date = storedDate ? storedDate->toString() : e.date;
    p.storedDate = storedDate;
    // The payment as stored while the pop-up shows the row it was loaded with.
    const int payRow = m_page.pmLPpaytype->ListIndex();
    p.paytype = payRow >= 0 && m_shownPaytypeRow != payRow ? m_page.pmLPpaytype->Text().trimmed() : m_storedPaytype;
    // The number read is what is stored, so "1,200.00" stores 1200.
    p.units = e.units;
    p.gal = QString::number(p.units, 'g', 15);
    p.cost = e.cost;
    // A figure left alone is written back as stored, also one that is none
    // or no number ("TBD"), which the form shows as 0.
    if (m_shown.IsUntouched(m_page.tfLPgal))
        p.storedGal = m_storedGal;
    if (m_shown.IsUntouched(m_page.tfLPcost))
        p.storedCost = m_storedCost;
    return p;
}

bool LPForm::AddRecord()
{
    const std::optional<Entry> e = checkedEntry();
    if (!e)
        return false;
    Purchase p = formPurchase(*e);
    // Stored as shown: rounded to cents.
    p.costPerGal = std::round(CostPerUnit(p.units, p.cost) * 100.0) / 100.0;
    // Counters the first showing could not make are made before the posting.
    if (m_rebuildDue && !RebuildFromPurchases())
        return false;
    if (!Post(p.units, p.cost, e->month))
        return false;
    showCostPerUnit(p);
    const qint64 id = Add(p);
    // The counters are made afresh from the purchases, a year left at zero
    // by a delete dropped.
    if (id <= 0 || !RebuildFromPurchases())
        return false;
    m_saved = QString::number(id);
    m_added = true;
    return true;
}

bool LPForm::UpdateRecord()
{
    const QString id = m_page.tfLPID->text().trimmed();
    // A read that failed has told so; its rollback leaves no error to test.
    bool failed = false;
    const std::optional<Purchase> old = Load(id, QStringLiteral("LPFuelContainerControl.LPUpdate"), &failed);
    if (!old) {
        // The row is gone: nothing is written.
        if (!failed)
            platform::dialogs().msgBox(QStringLiteral("Error updating LP record=") + id);
        return false;
    }
    const std::optional<Entry> e = checkedEntry();
    if (!e)
        return false;
    Purchase p = formPurchase(*e);
    p.costPerGal = CostPerUnit(p.units, p.cost);
    if (m_rebuildDue && !RebuildFromPurchases())
        return false;
    if (!Post(-old->units, -old->cost, MonthlyCounters::YearMonth(old->date.trimmed())) || !Post(p.units, p.cost, e->month))
        return false;
    showCostPerUnit(p);
    if (!Update(p) || !RebuildFromPurchases())
        return false;
    m_saved = id;
    m_added = false;
    return true;
}

bool LPForm::DeleteRecord(int row)
{
    const QString id = m_page.LBLP->Cell(row, kIdColumn);
    bool failed = false;
    const std::optional<Purchase> old = Load(id, QStringLiteral("LPFuelContainerControl.LPDelete"), &failed);
    if (failed)
        return false;
    // One gone behind the page has nothing to take out of the counters; it
    // still leaves the list and the count.
    if (old) {
        if (m_rebuildDue && !RebuildFromPurchases())
            return false;
        if (!Post(-old->units, -old->cost, MonthlyCounters::YearMonth(old->date.trimmed())))
            return false;
    }
    if (!Delete(id))
        return false;
    m_countBeforeDelete.Keep();
    --GlobalModule::NumOfLPRecords;
    m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    return true;
}

bool LPForm::WriteRow(platform::ListBox& list, int row)
{
    if (m_saved.isEmpty())
        return false;
    const std::unique_ptr<platform::RowReader> rs = ReadListRow(m_saved.toLongLong());
    if (!rs->next())
        return false;
    SharedTexts shared;
    setNumberFormats(list);
    platform::ListBox::RowCells out(list, row);
    purchaseCells(out, shared, *rs, rs->text(0));
    if (m_added) {
        ++GlobalModule::NumOfLPRecords;
        m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    }
    GlobalModule::AddLocTab(rs->text(1).trimmed());
    return true;
}

void LPForm::PlaceRow(platform::ListBox& list, int row)
{
    // A save lists the purchases again in the other date order, as a fill does.
    Q_UNUSED(row);
    ReverseDateSort(list);
}

bool LPForm::HasStoredRecords()
{
    // The purchases as the last fill counted them, less those deleted since.
    // Only a failed fill tells it from the table, and that fill's rest
    // empties the form, so no stored purchase is on show for a save to copy.
    return GlobalModule::NumOfLPRecords > 0;
}

bool LPForm::HoldsNoStoredRecord() const
{
    return m_page.tfLPID->text().trimmed().isEmpty();
}

QString LPForm::FormKey() const
{
    return m_saved.isEmpty() ? m_page.tfLPID->text().trimmed() : m_saved;
}

void LPForm::AfterRefusedDelete()
{
    if (m_countBeforeDelete.Restore())
        m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
}

void LPForm::AfterWrite()
{
    m_countBeforeDelete.Forget();
    m_rebuildDue = false;
    m_page.LPSummary();
}

void LPForm::showCostPerUnit(const Purchase& p)
{
    m_page.tfLPpergal->setText(PricePerGal(p.units, p.cost));
}

void LPForm::ShowCostPerUnit()
{
    const double gal = GlobalModule::ReadMoneyText(m_page.tfLPgal->text()).value_or(0);
    const double cost = GlobalModule::ReadMoneyText(m_page.tfLPcost->text()).value_or(0);
    m_page.tfLPpergal->setText(PricePerGal(gal, cost));
}
