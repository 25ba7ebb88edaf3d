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

using namespace LPRecords;

namespace {

QString countText(qint64 n)
{
    return platform::FormatNumber(double(n), QStringLiteral("#,##0"));
}

const QString kGallons = QStringLiteral("##0.00");

// The seven cells of a purchase's row.
void rowCells(QString* row, const QString& date, const QString& location, const QString& paytype, double gal,
              double cost, double costPerGal, const QString& id)
{
    row[0] = date.trimmed();
    row[1] = location;
    row[2] = paytype;
    row[3] = platform::FormatNumber(gal, kGallons);
    row[4] = platform::FormatNumber(cost, GlobalModule::gDolMask1);
    row[5] = platform::FormatNumber(costPerGal, GlobalModule::gDolMask1);
    row[6] = id;
}

} // namespace

void LPForm::FillList(platform::ListBox& list)
{
    GlobalModule::NumOfLPRecords = 0;
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    m_page.SetListHeadings();
    // One pass over the purchases gives the rows, their places and the
    // monthly sums; the rows go in date order once read.
    Counters sums;
    QStringList locations;
    std::vector<DateSort::DateCell> dates;
    {
        platform::RowReader rs(db, QStringLiteral("SELECT date, location, paytype, gal, cost, cost_per_gal, id FROM LP_DBT"));
        // The figures and ids are kept as numbers, written as rowCells
        // writes them when read; dates, places and payment types repeat
        // down the list and are kept once each.
        list.SetColumnFormat(3, kGallons);
        list.SetColumnFormat(4, GlobalModule::gDolMask1);
        list.SetColumnFormat(5, GlobalModule::gDolMask1);
        list.SetColumnFormat(kIdColumn, platform::ListBox::Appender::kIdPattern);
        platform::TextPool shown, places, payments;
        platform::ListBox::Appender add(list);
        while (rs.next()) {
            add.Add();
            const QString date = rs.text(0);
            const double gal = rs.real(3);
            const double cost = rs.real(4);
            const DateSort::DateCell& cell = dates.emplace_back(DateSort::Cell(date.trimmed()));
            add.SetSharedText(0, shown.index(cell.shown));
            const quint32 place = places.index(rs, 1);
            add.SetSharedText(1, place);
            add.SetSharedText(2, payments.index(rs, 2));
            add.SetNumber(3, gal);
            add.SetNumber(4, cost);
            add.SetNumber(5, rs.real(5));
            // The id is the row's own number: always an integer.
            add.SetId(kIdColumn, rs.int64(6));
            AddToSums(sums, gal, cost, date);
            locations << places.texts()[place].trimmed();
            ++GlobalModule::NumOfLPRecords;
        }
        add.SetSharedTexts(0, shown.texts());
        add.SetSharedTexts(1, places.texts());
        add.SetSharedTexts(2, payments.texts());
    }
    if (db.error()) {
        list.DeleteAllRows();
        GlobalModule::NumOfLPRecords = 0;
        platform::dialogs().msgBox(QStringLiteral("Could not fill LP list: ") + db.errorMessage()
                                   + QStringLiteral("\nLPFuelContainerControl.LPPopListBox"));
        return;
    }
    list.SetOrder(DateSort::Order(dates, m_sortDir));
    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, m_sortDir);
    GlobalModule::AddLocTabs(locations);
    m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    // The sums just read are the counters' own: every write posts to both.
    m_page.LPSummary(&sums);
}

void LPForm::ReverseDateSort(platform::ListBox& list)
{
    m_sortDir = m_sortDir == 1 ? -1 : 1;
    modSort::SortDate(list, 0, m_sortDir);
}

bool LPForm::LoadRecord(int row)
{
    m_saved.clear();
    const QString id = m_page.LBLP->Cell(row, kIdColumn);
    const std::optional<Purchase> p = Load(id, QStringLiteral("LPFuelContainerControl.LPPopData"));
    if (!p)
        return false;
    m_page.tfLPID->setText(p->id);
    m_page.laLPLBRow->setText(QString::number(row));
    m_page.cbLPLocation->setEditText(p->location.trimmed());
    m_page.tfLPdate->setText(m_page.LBLP->Cell(row, 0));
    const double gal = p->units;
    m_shown.Show(m_page.tfLPgal, platform::FormatNumber(gal, QStringLiteral("##0.00")), gal);
    m_shown.Show(m_page.tfLPcost, platform::FormatNumber(p->cost, GlobalModule::gDolMask1), p->cost);
    GlobalModule::SetPopUpMenuItem(p->paytype, m_page.pmLPpaytype);
    m_page.tfLPpergal->setText(PricePerGal(gal, p->cost));
    return true;
}

void LPForm::ClearForm()
{
    m_shown.Forget();
    m_saved.clear();
    m_page.tfLPID->clear();
    m_page.cbLPLocation->setEditText(QString());
    m_page.tfLPdate->clear();
    m_page.tfLPgal->clear();
    m_page.tfLPcost->clear();
    m_page.pmLPpaytype->SetListIndex(-1);
    m_page.tfLPpergal->clear();
}

bool LPForm::Verify()
{
    EntryRead read = ReadEntry(m_shown.Value(m_page.tfLPgal), m_shown.Value(m_page.tfLPcost), m_page.tfLPdate->text());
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
        e = ReadEntry(m_shown.Value(m_page.tfLPgal), m_shown.Value(m_page.tfLPcost), m_page.tfLPdate->text()).entry;
    return e;
}

Purchase LPForm::formPurchase(const Entry& e) const
{
    Purchase p;
    p.id = m_page.tfLPID->text().trimmed();
    p.location = m_page.cbLPLocation->currentText().trimmed();
    p.date = e.date;
    p.paytype = m_page.pmLPpaytype->currentText().trimmed();
    // The number read is what is stored, so "1,200.00" stores 1200.
    p.units = e.units;
    p.gal = QString::number(p.units, 'g', 15);
    p.cost = e.cost;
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
    if (!Post(p.units, p.cost, e->month))
        return false;
    const qint64 id = Add(p);
    if (id <= 0)
        return false;
    m_saved = QString::number(id);
    m_added = true;
    return true;
}

bool LPForm::UpdateRecord()
{
    const QString id = m_page.tfLPID->text().trimmed();
    const std::optional<Purchase> old = Load(id, QStringLiteral("LPFuelContainerControl.LPUpdate"));
    if (!old) {
        // The row is gone: nothing is written.
        if (!Data::MainDB->error())
            platform::dialogs().msgBox(QStringLiteral("Error updating LP record=") + id);
        return false;
    }
    const std::optional<Entry> e = checkedEntry();
    if (!e)
        return false;
    Purchase p = formPurchase(*e);
    p.costPerGal = CostPerUnit(p.units, p.cost);
    if (!Post(-old->units, -old->cost, MonthlyCounters::YearMonth(old->date.trimmed())) || !Post(p.units, p.cost, e->month))
        return false;
    if (!Update(p))
        return false;
    m_saved = id;
    m_added = false;
    return true;
}

bool LPForm::DeleteRecord(int row)
{
    const QString id = m_page.LBLP->Cell(row, kIdColumn);
    const std::optional<Purchase> old = Load(id, QStringLiteral("LPFuelContainerControl.LPDelete"));
    if (!old)
        return Data::MainDB->error() ? false : Delete(id);
    if (!Post(-old->units, -old->cost, MonthlyCounters::YearMonth(old->date.trimmed())))
        return false;
    if (!Delete(id))
        return false;
    --GlobalModule::NumOfLPRecords;
    m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    return true;
}

bool LPForm::WriteRow(platform::ListBox& list, int row)
{
    if (m_saved.isEmpty())
        return false;
    const std::optional<Purchase> p = Load(m_saved, QStringLiteral("LPFuelContainerControl.LPPopListBox"));
    if (!p)
        return false;
    QString cells[7];
    rowCells(cells, p->date, p->location, p->paytype, p->units, p->cost, p->costPerGal, p->id);
    for (int c = 0; c < 7; ++c)
        list.SetCell(row, c, cells[c]);
    if (m_added) {
        ++GlobalModule::NumOfLPRecords;
        m_page.fldlprec->setText(countText(GlobalModule::NumOfLPRecords));
    }
    GlobalModule::AddLocTab(p->location.trimmed());
    return true;
}

void LPForm::PlaceRow(platform::ListBox& list, int)
{
    // The list keeps the direction of the last date sort.
    modSort::SortDate(list, 0, m_sortDir);
}

bool LPForm::HasStoredRecords()
{
    return Count() > 0;
}

QString LPForm::RowKey(const platform::ListBox& list, int row) const
{
    return list.Cell(row, kIdColumn);
}

QString LPForm::FormKey() const
{
    return m_saved.isEmpty() ? m_page.tfLPID->text().trimmed() : m_saved;
}

void LPForm::OnNew()
{
    m_page.cbLPLocation->setFocus();
}

void LPForm::AfterWrite()
{
    m_page.LPSummary();
}

void LPForm::ShowCostPerUnit()
{
    const double gal = GlobalModule::ReadMoneyText(m_page.tfLPgal->text()).value_or(0);
    const double cost = GlobalModule::ReadMoneyText(m_page.tfLPcost->text()).value_or(0);
    m_page.tfLPpergal->setText(PricePerGal(gal, cost));
}
