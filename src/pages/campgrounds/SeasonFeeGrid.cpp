#include "pages/campgrounds/SeasonFeeGrid.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/CampgroundChecklists.h"
#include "pages/campgrounds/BevelButton.h"
#include "pages/campgrounds/ChecklistHost.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/RowStripes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using CampgroundChecklists::ValueKind;

namespace {

const QString kPermanent = QStringLiteral("p");

} // namespace

SeasonFeeGrid::SeasonFeeGrid(Season season, ChecklistHost* host, QWidget* parent)
    : QWidget(parent), m_season(season), m_host(host)
{
    const bool prime = season == Season::Prime;
    setObjectName(prime ? QStringLiteral("ccCGPSFee1") : QStringLiteral("ccCGOSFee1"));
    const QString title = prime ? QStringLiteral("Prime Season Site Rates") : QStringLiteral("Off Season Site Rates");

    Label1 = new QLabel(title, this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    laUpdate = new QLabel(QStringLiteral("Last Updated"), this);
    QFont small = laUpdate->font();
    small.setPointSize(9);
    laUpdate->setFont(small);
    tfLastUD = platform::NoLengthLimit(new QLineEdit(this));
    tfLastUD->setObjectName(QStringLiteral("tfLastUD"));
    tfLastUD->setMaximumWidth(170);
    tfLastUD->setAccessibleName(title + QStringLiteral(" Last Updated"));
    laUpdate->setBuddy(tfLastUD);

    Grid = new platform::ListBox(this);
    Grid->setObjectName(prime ? QStringLiteral("lbcgPSfee") : QStringLiteral("lbcgOSfee"));
    Grid->setAccessibleName(title);
    Grid->SetColumnCount(6);
    Grid->SetHasHeading(true);
    for (int c = 0; c < 6; ++c)
        Grid->SetHeading(c, CampgroundFees::Headings().at(c));
    Grid->SetColumnWidths(QStringLiteral("25%,13%,15%,15%,15%,17%"));
    Grid->SetColumnAlignment(0, platform::ListBox::Alignment::Right);
    for (int c = 1; c < 6; ++c) {
        Grid->SetColumnType(c, platform::ListBox::CellType::TextField);
        Grid->SetColumnAlignment(c, platform::ListBox::Alignment::Center);
    }
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->header()->setSectionsMovable(false);
    Grid->header()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->SetSortedColumn(0);
    Grid->SetColumnSortDirection(0, platform::ListBox::Ascending);
    GlobalModule::StripeEvenRows(Grid);
    // One click on a rate starts typing it, once the click is over.
    Grid->onCellClick = [this](int row, int column, int, int) {
        if (column > 0)
            QMetaObject::invokeMethod(this, [this, row, column] { CellClick(row, column); }, Qt::QueuedConnection);
        return false;
    };
    connect(Grid, &platform::ListBox::cellAction, this, &SeasonFeeGrid::CellAction);

    bbAdd = MakeBevelButton(QStringLiteral("+"), this);
    bbAdd->setObjectName(QStringLiteral("bbAdd"));
    bbAdd->setAccessibleName(QStringLiteral("Add a site type to ") + title);
    bbDel = MakeBevelButton(QStringLiteral("-"), this);
    bbDel->setObjectName(QStringLiteral("bbDel"));
    bbDel->setAccessibleName(QStringLiteral("Remove the selected site type from ") + title);
    connect(bbAdd, &QToolButton::clicked, this, &SeasonFeeGrid::bbAdd_Action);
    connect(bbDel, &QToolButton::clicked, this, &SeasonFeeGrid::bbDel_Action);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch(1);
    top->addWidget(laUpdate);
    top->addWidget(tfLastUD);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(bbAdd);
    buttons->addWidget(bbDel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    // The grid's opening: the built-in site types, sorted.
    DataClear();
    Grid->Sort();
}

QString SeasonFeeGrid::Flag() const
{
    return m_season == Season::Prime ? QStringLiteral("ps") : QStringLiteral("os");
}

void SeasonFeeGrid::setCell(int row, int column, const QString& text)
{
    // The tag keeps the last accepted text, which a refused edit goes back to.
    Grid->SetCell(row, column, text);
    Grid->SetCellTag(row, column, text);
}

void SeasonFeeGrid::addRow(const QString& siteType, const QString& tag, const CampgroundFeeRecords::Rates* rates,
                           const CampgroundFeeRecords::RateTexts& texts)
{
    Grid->AddRow(QStringList{siteType});
    const int row = Grid->LastIndex();
    Grid->SetRowTag(row, tag);
    for (int c = 1; c < 6; ++c) {
        // A stored row shows every rate, one never saved as 0; a site type
        // without a row shows empty cells.
        setCell(row, c,
                rates ? platform::FormatNumber((*rates)[std::size_t(c - 1)].value_or(0), GlobalModule::gDolMask2)
                      : QString());
        CampgroundFees::Blank0Amt(*Grid, row, c);
        Grid->SetCellTag(row, c, Grid->Cell(row, c));
    }
    if (rates)
        keepStored(row, *rates, texts);
}

void SeasonFeeGrid::keepStored(int row, const CampgroundFeeRecords::Rates& rates,
                               const CampgroundFeeRecords::RateTexts& texts)
{
    StoredRates& kept = m_stored[Grid->Cell(row, 0)];
    kept.values = rates;
    kept.texts = texts;
    for (int c = 1; c < 6; ++c)
        kept.shown[std::size_t(c - 1)] = Grid->Cell(row, c);
}

void SeasonFeeGrid::setUnread(bool unread)
{
    m_unread = unread;
    for (QWidget* w : std::initializer_list<QWidget*>{Grid, bbAdd, bbDel})
        w->setEnabled(!unread);
}

void SeasonFeeGrid::LoadFailed()
{
    setUnread(true);
}

void SeasonFeeGrid::DataClear()
{
    setUnread(false);
    m_stored.clear();
    Grid->DeleteAllRows();
    for (const QString& type : GlobalModule::arCGFeeList)
        addRow(type, kPermanent, nullptr);
}

void SeasonFeeGrid::Show(const std::vector<CampgroundFeeRecords::FeeRecord>& records)
{
    setUnread(false);
    m_stored.clear();
    Grid->DeleteAllRows();
    const bool prime = m_season == Season::Prime;
    std::vector<const CampgroundFeeRecords::FeeRecord*> added;
    std::vector<bool> used(records.size(), false);
    // Every built-in site type, priced and tagged as stored where the
    // campground has a row for it.
    for (const QString& type : GlobalModule::arCGFeeList) {
        const CampgroundFeeRecords::FeeRecord* match = nullptr;
        for (std::size_t i = 0; i < records.size() && !match; ++i)
            // Exactly its text: a row stored as "tent" keeps its own row and key,
            // where an edit of it is written.
            if (!used[i] && records[i].siteType == type) {
                match = &records[i];
                used[i] = true;
            }
        addRow(type, match ? match->flag : kPermanent, match ? (prime ? &match->prime : &match->off) : nullptr,
               match ? (prime ? match->primeTexts : match->offTexts) : CampgroundFeeRecords::RateTexts{});
    }
    // Then the campground's own; all rows by site type, so that row i of
    // either grid names the same site type.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!used[i])
            added.push_back(&records[i]);
    for (const CampgroundFeeRecords::FeeRecord* r : added)
        addRow(r->siteType, r->flag, prime ? &r->prime : &r->off, prime ? r->primeTexts : r->offTexts);
    // By site type whatever heading the user chose last.
    Grid->SetSortedColumn(0);
    Grid->SetColumnSortDirection(0, platform::ListBox::Ascending);
    Grid->Sort();
    // The time of the row changed last.
    QString newest;
    for (const CampgroundFeeRecords::FeeRecord& r : records)
        newest = std::max(newest, r.modTime);
    if (!records.empty())
        tfLastUD->setText(newest);
}

CampgroundFeeRecords::Rates SeasonFeeGrid::RatesOf(int row) const
{
    CampgroundFeeRecords::Rates rates{};
    const auto kept = m_stored.constFind(Grid->Cell(row, 0));
    for (int c = 1; c < 6; ++c) {
        // Shown rounded to cents (NULL as empty), a stored rate is written
        // back as it is while its cell shows it as read.
        if (kept != m_stored.constEnd() && kept->shown[std::size_t(c - 1)] == Grid->Cell(row, c)) {
            rates[std::size_t(c - 1)] = kept->values[std::size_t(c - 1)];
            continue;
        }
        const std::optional<double> v = CampgroundChecklists::ReadValue(Grid->Cell(row, c),
                                                                        GlobalModule::prefcurrencysysmbol, false);
        rates[std::size_t(c - 1)] = v ? CampgroundChecklists::StoredValue(ValueKind::Money, *v) : 0;
    }
    return rates;
}

CampgroundFeeRecords::RateTexts SeasonFeeGrid::keptTexts(int row) const
{
    CampgroundFeeRecords::RateTexts texts;
    const auto kept = m_stored.constFind(Grid->Cell(row, 0));
    if (kept == m_stored.constEnd())
        return texts;
    for (int c = 1; c < 6; ++c)
        if (kept->shown[std::size_t(c - 1)] == Grid->Cell(row, c))
            texts[std::size_t(c - 1)] = kept->texts[std::size_t(c - 1)];
    return texts;
}

bool SeasonFeeGrid::save(int row)
{
    // A campground not yet stored keeps its rates here until it is added.
    if (!m_host || !m_host->CampgroundStored())
        return true;
    if (m_unread)
        return false;
    const QString siteType = Grid->Cell(row, 0);
    const CampgroundFeeRecords::Rates rates = RatesOf(row);
    // A rate stored as a text ("TBD") and left alone goes back as that text.
    const CampgroundFeeRecords::RateTexts texts = keptTexts(row);
    if (!CampgroundFeeRecords::CGFeeUpdate(m_host->ShownCampground(), Flag(), siteType, Grid->RowTag(row).toString(),
                                           rates, texts))
        return false;
    keepStored(row, rates, texts);
    return true;
}

bool SeasonFeeGrid::WriteRows(const QString& campground)
{
    for (int row = 0; row < Grid->ListCount(); ++row) {
        const CampgroundFeeRecords::Rates rates = RatesOf(row);
        const bool priced =
            std::any_of(rates.begin(), rates.end(), [](const std::optional<double>& r) { return r.value_or(0) != 0; });
        const bool own = Grid->RowTag(row).toString() != kPermanent;
        if (!priced && !own)
            continue;
        if (!CampgroundFeeRecords::CGFeeUpdate(campground, Flag(), Grid->Cell(row, 0), Grid->RowTag(row).toString(), rates))
            return false;
    }
    return true;
}

void SeasonFeeGrid::CellClick(int row, int column)
{
    if (m_unread)
        return;
    if (column > 0 && column < 6 && row >= 0 && row < Grid->ListCount())
        Grid->EditCell(row, column);
}

void SeasonFeeGrid::CellAction(int row, int column)
{
    if (m_unread || column < 1 || column > 5 || row < 0 || row >= Grid->ListCount())
        return;
    const QString typed = Grid->Cell(row, column);
    // An emptied rate is not saved (blanks are a rate of 0).
    if (typed.isEmpty())
        return;
    const std::optional<double> value =
        CampgroundChecklists::ReadValue(typed, GlobalModule::prefcurrencysysmbol, false);
    if (!value) {
        platform::dialogs().msgBox(QLatin1Char('"') + typed + QStringLiteral("\" is not a number, please correct."));
        Grid->SetCell(row, column, Grid->CellTag(row, column).toString());
        return;
    }
    const QString before = Grid->CellTag(row, column).toString();
    setCell(row, column, platform::FormatNumber(*value, GlobalModule::gDolMask5));
    // Typed, the rate is stored as typed even where it reads as shown.
    std::optional<QString> shownBefore;
    const auto kept = m_stored.find(Grid->Cell(row, 0));
    if (kept != m_stored.end())
        shownBefore = std::exchange(kept->shown[std::size_t(column - 1)], std::nullopt);
    if (save(row))
        return;
    // Nothing was written (its failure told): the cell shows what is stored.
    setCell(row, column, before);
    if (kept != m_stored.end())
        kept->shown[std::size_t(column - 1)] = shownBefore;
}

int SeasonFeeGrid::rowOf(const QString& siteType) const
{
    for (int row = 0; row < Grid->ListCount(); ++row)
        if (Grid->Cell(row, 0) == siteType)
            return row;
    return -1;
}

void SeasonFeeGrid::bbAdd_Action()
{
    if (m_unread)
        return;
    const bool prime = m_season == Season::Prime;
    const std::optional<QString> answer =
        myCGdialogWin::Shared(this).Ask(QStringLiteral("Site Fee"), prime ? QStringLiteral("Enter additional Site Fee title in box below:")
                                                     : QStringLiteral("Enter additional Off Season Site Fee title in box below:"));
    if (!answer || answer->isEmpty())
        return;
    // A site type the grid lists already would be two rows of one record,
    // each saving over the other's rates.
    if (CampgroundChecklists::MatchRow(GlobalModule::arCGFeeList, *answer) >= 0 || rowOf(*answer) >= 0) {
        platform::dialogs().msgBox(QLatin1Char('"') + *answer + QStringLiteral("\" is already in this ListBox, ignored."));
        return;
    }
    // A site type removed before has no stored rates to keep.
    m_stored.remove(*answer);
    addRow(*answer, prime ? QStringLiteral("m") : QString(), nullptr);
    // A site type whose row could not be stored (its failure told) is not listed.
    if (!save(Grid->LastIndex()))
        Grid->RemoveRow(Grid->LastIndex());
}

void SeasonFeeGrid::bbDel_Action()
{
    if (m_unread)
        return;
    if (GlobalModule::IsNOTvalidRow(Grid))
        return;
    const int row = Grid->ListIndex();
    const QString siteType = Grid->Cell(row, 0);
    if (Grid->RowTag(row).toString() == kPermanent) {
        platform::dialogs().msgBox(QStringLiteral("Can not remove(Permanent item): ") + siteType);
        return;
    }
    if (m_host && m_host->CampgroundStored() && !CampgroundFeeRecords::CGFeeDelete(m_host->ShownCampground(), siteType))
        return;
    // Both seasons' rates went with the row: the site type leaves both grids.
    Grid->RemoveRow(row);
    m_stored.remove(siteType);
    if (m_other) {
        m_other->m_stored.remove(siteType);
        const int there = m_other->rowOf(siteType);
        if (there >= 0)
            m_other->Grid->RemoveRow(there);
    }
}
