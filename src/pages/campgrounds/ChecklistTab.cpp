#include "pages/campgrounds/ChecklistTab.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "data/NameLists.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/campgrounds/BevelButton.h"
#include "pages/campgrounds/ChecklistHost.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "shared/ControlHelpers.h"
#include "shared/RowStripes.h"
#include "shared/WindowFonts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using CampgroundChecklists::ValueKind;

namespace {

const QString kPermanent = QStringLiteral("p");
const QString kUser = QStringLiteral("m");

} // namespace

ChecklistTab::ChecklistTab(const CampgroundChecklists::Config& config, ChecklistHost* host, QWidget* parent)
    : QWidget(parent), m_config(config), m_host(host)
{
    setObjectName(QString::fromLatin1(config.instance));
    auto* layout = new QVBoxLayout(this);
    // The caption fills the tab's top down to the list; without one the
    // list stands that far down.
    layout->setContentsMargins(0, config.label ? 0 : config.listTop, 0, 0);
    layout->setSpacing(0);
    const QString name = QString::fromLatin1(config.accessibleName);

    if (config.label) {
        Label1 = new QLabel(QString::fromLatin1(config.label), this);
        if (config.labelSize > 0) {
            GlobalModule::SetPixelSize(Label1, config.labelSize);
        } else {
            QFont f = Label1->font();
            f.setBold(true);
            Label1->setFont(f);
        }
        Label1->setFixedHeight(std::min(config.listTop, 20));
        layout->addWidget(Label1);
        layout->addSpacing(config.listTop - Label1->height());
    }

    lbList = new platform::ListBox(this);
    lbList->setObjectName(QString::fromLatin1(config.instance) == QLatin1String("ccCGSite1") ? QStringLiteral("lbSite")
                                                                                       : QStringLiteral("lbList"));
    lbList->setAccessibleName(name);
    if (config.textSize > 0)
        GlobalModule::SetPixelSize(lbList, config.textSize);
    lbList->SetColumnCount(hasValueColumn() ? 2 : 1);
    lbList->SetHasHeading(!config.headings.isEmpty());
    for (int c = 0; c < config.headings.size(); ++c)
        lbList->SetHeading(c, config.headings.at(c));
    if (config.widths)
        lbList->SetColumnWidths(QString::fromLatin1(config.widths));
    lbList->SetColumnType(0, platform::ListBox::CellType::CheckBox);
    if (hasValueColumn()) {
        lbList->SetColumnAlignment(1, platform::ListBox::Alignment::Center);
        if (config.value != ValueKind::Rating)
            lbList->SetColumnType(1, platform::ListBox::CellType::TextField);
    }
    lbList->SetVerticalGridLines(config.gridLines);
    lbList->SetHorizontalGridLines(config.gridLines);
    lbList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbList->header()->setSectionsMovable(false);
    lbList->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(lbList);
    if (Label1)
        Label1->setBuddy(lbList);
    layout->addWidget(lbList, 1);

    if (config.listKey) {
        bbAdd = MakeBevelButton(QStringLiteral("+"), this);
        bbAdd->setObjectName(QStringLiteral("bbAdd"));
        bbAdd->setAccessibleName(QStringLiteral("Add an item to ") + name);
        bbDel = MakeBevelButton(QStringLiteral("-"), this);
        bbDel->setObjectName(QStringLiteral("bbDel"));
        bbDel->setAccessibleName(QStringLiteral("Remove the selected item from ") + name);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(0);
        buttons->addWidget(bbAdd);
        buttons->addWidget(bbDel);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        if (config.delBeforeAdd) {
            setTabOrder(lbList, bbDel);
            setTabOrder(bbDel, bbAdd);
        }
        connect(bbAdd, &QToolButton::clicked, this, &ChecklistTab::bbAdd_Action);
        connect(bbDel, &QToolButton::clicked, this, &ChecklistTab::bbDel_Action);
    }

    if (hasValueColumn()) {
        // The rating window, or the cell's editor, opens once the click is
        // over, not inside it.
        lbList->onCellClick = [this](int row, int column, int, int) {
            if (column == 1)
                QMetaObject::invokeMethod(this, [this, row, column] { CellClick(row, column); }, Qt::QueuedConnection);
            return false;
        };
    }
    connect(lbList, &platform::ListBox::cellAction, this, &ChecklistTab::CellAction);

    // The list's opening.
    buildRows(config.sortOnOpen);
    if (config.selectFirstOnOpen && lbList->ListCount() > 0)
        lbList->SetListIndex(0);
}

bool ChecklistTab::hasValueColumn() const
{
    return m_config.value != ValueKind::None;
}

bool ChecklistTab::typedValue() const
{
    return m_config.value == ValueKind::Count || m_config.value == ValueKind::Money || m_config.value == ValueKind::Rate;
}

void ChecklistTab::setValueCell(int row, const QString& text)
{
    lbList->SetCell(row, 1, text);
    lbList->SetCellTag(row, 1, text);
}

void ChecklistTab::showStoredValue(int row, const QString& text, const QVariant& stored)
{
    setValueCell(row, text);
    m_storedValues.insert(lbList->Cell(row, 0), {stored, text});
}

std::optional<QVariant> ChecklistTab::keptTick(int row) const
{
    const auto kept = m_storedTicks.constFind(lbList->Cell(row, 0));
    if (kept == m_storedTicks.constEnd() || kept->shown != lbList->CellCheck(row, 0))
        return std::nullopt;
    return kept->yes;
}

std::optional<QVariant> ChecklistTab::keptRate(int row) const
{
    const auto kept = m_storedValues.constFind(lbList->Cell(row, 0));
    if (kept == m_storedValues.constEnd() || kept->shown != lbList->Cell(row, 1))
        return std::nullopt;
    return kept->rate;
}

void ChecklistTab::buildRows(bool sort)
{
    m_storedValues.clear();
    m_storedTicks.clear();
    QList<platform::ListBox::NewRow> rows;
    const QStringList* lists[] = {m_config.builtIn, m_config.user};
    for (int kind = 0; kind < 2; ++kind) {
        if (!lists[kind])
            continue;
        for (const QString& title : *lists[kind]) {
            platform::ListBox::NewRow row;
            const QString value = QString::fromLatin1(m_config.emptyValue);
            row.cells = hasValueColumn() ? QStringList{title, value} : QStringList{title};
            row.rowTag = kind == 0 ? kPermanent : kUser;
            if (hasValueColumn())
                row.cellTags.append({1, value});
            rows.append(row);
        }
    }
    lbList->DeleteAllRows();
    lbList->AddRows(rows);
    if (sort)
        sortByItem();
}

void ChecklistTab::sortByItem()
{
    // By the item, ascending, whatever heading the user sorted by before.
    lbList->SetSortedColumn(0);
    lbList->SetColumnSortDirection(0, platform::ListBox::Ascending);
    lbList->Sort();
}

void ChecklistTab::setValuesUnread(bool unread)
{
    m_valuesUnread = unread && hasValueColumn();
    lbList->setEnabled(!m_valuesUnread);
}

void ChecklistTab::DataClear()
{
    setValuesUnread(false);
    m_ticksUnread = false;
    buildRows(m_config.sortOnClear);
    if (hasValueColumn())
        for (int row = 0; row < lbList->ListCount(); ++row)
            setValueCell(row, QString::fromLatin1(m_config.clearedValue));
    if (m_config.selectFirstOnOpen && lbList->ListCount() > 0)
        lbList->SetListIndex(0);
}

void ChecklistTab::Load()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    m_storedValues.clear();
    m_storedTicks.clear();
    if (m_config.rebuildOnLoad) {
        buildRows(m_config.sortOnLoad);
    } else {
        for (int row = 0; row < lbList->ListCount(); ++row)
            lbList->SetCellCheck(row, 0, false);
    }
    if (m_config.selectFirstOnLoad)
        lbList->SetListIndex(lbList->ListCount() > 0 ? 0 : -1);

    const std::optional<std::vector<CampgroundRecords::ChecklistTick>> ticks = CampgroundRecords::ReadChecklist(
        QString::fromLatin1(m_config.table), m_host ? m_host->ShownCampground() : QString(),
        QString::fromLatin1(m_config.loader));
    setValuesUnread(!ticks);
    m_ticksUnread = !ticks;
    if (!ticks)
        return;
    for (const auto& [row, stored] : placeTicks(*ticks)) {
        const CampgroundRecords::ChecklistTick& tick = *stored;
        const bool yes = tick.yes;
        lbList->SetCellCheck(row, 0, yes);
        m_storedTicks.insert(lbList->Cell(row, 0), {tick.storedYes, yes});
        switch (m_config.value) {
        case ValueKind::None:
            break;
        case ValueKind::Rating:
            // A rating is shown for ticked items only, as it is stored; an
            // unticked item's hidden rating is not kept.
            if (yes)
                showStoredValue(row, tick.rate.toString() + QStringLiteral("/10"), tick.rate.toVariant());
            else {
                setValueCell(row, QString());
                m_storedValues.remove(lbList->Cell(row, 0));
            }
            break;
        case ValueKind::Count:
            // The number of sites as a whole number, ticked or not.
            showStoredValue(row,
                            CampgroundChecklists::ValueText(ValueKind::Count, platform::Val(tick.rate.toString())),
                            tick.rate.toVariant());
            break;
        case ValueKind::Money:
        case ValueKind::Rate: {
            // An amount held as text reads as its leading number, as a count does.
            const double amount = m_config.value == ValueKind::Money && tick.rate.kind() == platform::DbValue::Kind::Text
                                      ? platform::Val(tick.rate.toString())
                                      : tick.rate.toDouble();
            showStoredValue(row, CampgroundChecklists::ValueText(m_config.value, amount), tick.rate.toVariant());
            break;
        }
        }
    }
}

std::vector<std::pair<int, const CampgroundRecords::ChecklistTick*>> ChecklistTab::placeTicks(
    const std::vector<CampgroundRecords::ChecklistTick>& ticks) const
{
    const QStringList titles = Titles();
    // A row shows the stored item spelt exactly as its title over one
    // differing in letter case only, whatever order the file gives them: the
    // exact one is the row every tick writes, so the twin would bring back
    // what the user changed.
    std::vector<std::pair<int, const CampgroundRecords::ChecklistTick*>> placed;
    placed.reserve(ticks.size());
    for (const bool exact : {false, true})
        for (const CampgroundRecords::ChecklistTick& tick : ticks) {
            if (titles.contains(tick.item) != exact)
                continue;
            const int row = m_config.exactItemOnLoad ? int(titles.indexOf(tick.item))
                                                     : CampgroundChecklists::MatchRow(titles, tick.item);
            if (row >= 0)   // an item no longer offered stays stored, unseen
                placed.emplace_back(row, &tick);
        }
    return placed;
}

std::optional<bool> ChecklistTab::storedTick(int row) const
{
    const std::optional<std::vector<CampgroundRecords::ChecklistTick>> ticks = CampgroundRecords::ReadChecklist(
        QString::fromLatin1(m_config.table), m_host ? m_host->ShownCampground() : QString(),
        QString::fromLatin1(m_config.loader));
    if (!ticks)
        return std::nullopt;
    bool yes = false;
    for (const auto& [placedRow, tick] : placeTicks(*ticks))
        if (placedRow == row)
            yes = tick->yes;
    return yes;
}

QStringList ChecklistTab::Titles() const
{
    QStringList titles;
    titles.reserve(lbList->ListCount());
    for (int row = 0; row < lbList->ListCount(); ++row)
        titles << lbList->Cell(row, 0);
    return titles;
}

double ChecklistTab::RateOf(int row) const
{
    switch (m_config.value) {
    case ValueKind::None:
        return 0;
    case ValueKind::Rating:
        return CampgroundChecklists::StoredRating(lbList->Cell(row, 1));
    case ValueKind::Count:
    case ValueKind::Money:
    case ValueKind::Rate:
        break;
    }
    const std::optional<double> value = CampgroundChecklists::ReadValue(
        lbList->Cell(row, 1), GlobalModule::prefcurrencysysmbol, m_config.value == ValueKind::Rate);
    return value ? CampgroundChecklists::StoredValue(m_config.value, *value) : 0;
}

bool ChecklistTab::acceptEdit(int row)
{
    const QString typed = lbList->Cell(row, 1);
    const std::optional<double> value =
        CampgroundChecklists::ReadValue(typed, GlobalModule::prefcurrencysysmbol, m_config.value == ValueKind::Rate);
    if (!value) {
        platform::dialogs().msgBox(QLatin1Char('"') + typed + QStringLiteral("\" is not a number, please correct."));
        lbList->SetCell(row, 1, lbList->CellTag(row, 1).toString());
        return false;
    }
    // An amount is shown as money; a count or a rate stays as typed.
    setValueCell(row, m_config.value == ValueKind::Money ? CampgroundChecklists::ValueText(ValueKind::Money, *value)
                                                          : typed);
    return true;
}

bool ChecklistTab::store(int row, bool wasTicked, const QString& wasValue)
{
    // A campground not yet stored keeps its ticks here until it is added.
    if (!m_host || !m_host->CampgroundStored() || m_valuesUnread)
        return true;
    const std::optional<QVariant> tick = keptTick(row);
    if (modWMRDB::TableCGUpdate(m_host->ShownCampground(), QString::fromLatin1(m_config.table), lbList->Cell(row, 0),
                                RateOf(row), lbList->CellCheck(row, 0), keptRate(row), tick)) {
        if (!tick)
            m_storedTicks.remove(lbList->Cell(row, 0));
        return true;
    }
    // Nothing was written (its failure told): the row shows what is stored.
    lbList->SetCellCheck(row, 0, wasTicked);
    if (hasValueColumn())
        setValueCell(row, wasValue);
    return false;
}

bool ChecklistTab::WriteRows(const QString& campground)
{
    for (int row = 0; row < lbList->ListCount(); ++row) {
        const bool ticked = lbList->CellCheck(row, 0);
        const double rate = RateOf(row);
        if (!ticked && rate == 0)
            continue;
        if (!modWMRDB::TableCGUpdate(campground, QString::fromLatin1(m_config.table), lbList->Cell(row, 0), rate,
                                     ticked))
            return false;
    }
    return true;
}

void ChecklistTab::CellClick(int row, int column)
{
    if (column != 1 || row < 0 || row >= lbList->ListCount() || m_valuesUnread)
        return;
    if (typedValue()) {
        // One click starts typing the value.
        lbList->EditCell(row, 1);
        return;
    }
    if (m_config.value != ValueKind::Rating)
        return;
    const QString shown = lbList->Cell(row, 1);
    const int chosen = winCGRate::Shared(this).Rate(lbList->Cell(row, 0), CampgroundChecklists::RatingOfCell(shown));
    setValueCell(row, CampgroundChecklists::RatingText(chosen));
    // The rating is stored at once, with the tick the row shows.
    store(row, lbList->CellCheck(row, 0), shown);
}

void ChecklistTab::CellAction(int row, int column)
{
    if (row < 0 || row >= lbList->ListCount())
        return;
    const bool ticked = lbList->CellCheck(row, 0);
    if (column == 1) {
        // The value before the edit is the one its cell tag keeps.
        const QString before = lbList->CellTag(row, 1).toString();
        if (typedValue() && !acceptEdit(row))
            return;
        // Typed, the value is stored as typed even where it reads as shown;
        // not written, the cell shows the stored value as loaded again.
        const QString item = lbList->Cell(row, 0);
        const std::optional<StoredValue> kept =
            m_storedValues.contains(item) ? std::optional<StoredValue>(m_storedValues.take(item)) : std::nullopt;
        if (!store(row, ticked, before) && kept)
            m_storedValues.insert(item, *kept);
        return;
    }
    // The user's click toggled the tick.
    store(row, !ticked, hasValueColumn() ? lbList->Cell(row, 1) : QString());
}

void ChecklistTab::bbAdd_Action()
{
    if (!m_config.listKey)
        return;
    const std::optional<QString> answer =
        myCGdialogWin::Shared(this).Ask(QString::fromUtf8(m_config.dialogTitle), QString::fromUtf8(m_config.dialogQuestion));
    if (!answer || answer->isEmpty())
        return;
    if (CampgroundChecklists::MatchRow(*m_config.builtIn, *answer) >= 0
        || (m_config.user && CampgroundChecklists::MatchRow(*m_config.user, *answer) >= 0)) {
        platform::dialogs().msgBox(QLatin1Char('"') + *answer + QStringLiteral("\" is already in this ListBox, ignored."));
        return;
    }
    // Listed only once stored: an item the file does not hold is neither
    // shown nor refused as already listed.
    if (!CampgroundRecords::addSubListTable(QString::fromLatin1(m_config.listKey), *answer))
        return;
    lbList->AddRow(hasValueColumn() ? QStringList{*answer, QString()} : QStringList{*answer});
    // On the heading the list is sorted by, or by the item where that is the
    // list's rule; a list never sorted yet keeps the new item last.
    if (m_config.sortOnOpen || m_config.sortOnLoad) {
        if (m_config.plusSortsByItem)
            sortByItem();
        else if (lbList->SortedColumn() >= 0)
            lbList->Sort();
    }
    if (m_config.user)
        m_config.user->append(*answer);
}

void ChecklistTab::bbDel_Action()
{
    if (!m_config.listKey)
        return;
    if (GlobalModule::IsNOTvalidRow(lbList))
        return;
    const int row = lbList->ListIndex();
    const QString title = lbList->Cell(row, 0);
    bool ticked = lbList->CellCheck(row, 0);
    // A row "+" added since the list was filled carries no tag and shows
    // what any read would have shown it with: no tick.
    if (!ticked && m_ticksUnread && !lbList->RowTag(row).toString().isEmpty()) {
        // The list shows no ticks it could not read: the item may be
        // ticked here all the same.
        const std::optional<bool> stored = storedTick(row);
        if (!stored)
            return;
        ticked = *stored;
    }
    if (ticked) {
        platform::dialogs().msgBox(QStringLiteral("Can not remove(Checked item): ") + title);
        return;
    }
    if (lbList->RowTag(row).toString().compare(kPermanent, Qt::CaseInsensitive) == 0) {
        platform::dialogs().msgBox(QStringLiteral("Can not remove(Permanent item): ") + title);
        return;
    }
    // Still stored after a failed delete: it stays listed.
    if (!CampgroundRecords::delSubListTable(QString::fromLatin1(m_config.listKey), title))
        return;
    if (m_config.user)
        DropName(*m_config.user, title);
    lbList->RemoveRow(row);
}
