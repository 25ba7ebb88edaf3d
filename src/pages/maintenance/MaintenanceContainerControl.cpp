/*
 * Lists the components that have a preventive maintenance schedule, ordered by due date, with a
 * coloured dot for how soon each is due. RefreshAll reads the vehicles' odometers and then the
 * parts, filters by the chosen vehicle, works out each row's due class and sort key, and fills the
 * list in sorted order. The class travels to the painter as the row's tag, and the key to the
 * heading sort as a tag on the date cell. A click only records its row and column; the
 * double-click handler reads them to choose between showing the component and starting a service
 * record.
 */
#include "pages/maintenance/MaintenanceContainerControl.h"

#include "data/ComponentRecords.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/VehicleRecords.h"
#include "data/VehicleMatch.h"
#include "pages/PMServiceRequest.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/maintenance/PMSchedule.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/RowStripes.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The positions and sizes given to Place below are measured on a page of this size, so changing it
// means moving the controls too.
const QSize kDesignSize(1100, 856);

QFrame* filledRect(QWidget* parent, const char* name, QColor fill)
{
    auto* r = new QFrame(parent);
    r->setObjectName(QString::fromLatin1(name));
    // Without this Qt does not paint the background of a child widget from its palette, and the
    // colour set below would not show.
    r->setAutoFillBackground(true);
    QPalette p = r->palette();
    p.setColor(QPalette::Window, fill);
    r->setPalette(p);
    return r;
}

// One listed component before it goes into the list.
struct PMRow {
    // One entry per list column, seven in all, in column order. They are moved into the list as a
    // block, so the count has to match SetColumnCount.
    QStringList cells;
    QString sortKey;   // the date's key, or the stored text when it is no date
    int dueClass = PMSchedule::DueLater;
};

} // namespace

MaintenanceContainerControl::MaintenanceContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Maintenance"), parent)
{
    setObjectName(QStringLiteral("MaintenanceContainer"));
    resize(kDesignSize);
    CreateControls();
}

void MaintenanceContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    // The filter reports through two callbacks: a new vehicle choice goes to VehiclePopup_Change,
    // and a request to read again goes straight to RefreshAll.
    const VehicleFilter::Header header = MakeVehicleFilter(
        *m_anchors, QStringLiteral("Maintenance"), QStringLiteral("Label4"), QColor(0xFF, 0x93, 0x00),
        [this] { VehiclePopup_Change(); }, [this] { RefreshAll(); });
    HeaderRectangle = header.rectangle;
    Label4 = header.title;
    VehicleFilterLabel = header.filterLabel;

    MaintenanceList = new platform::ListBox(this);
    MaintenanceList->setObjectName(QStringLiteral("MaintenanceList"));
    MaintenanceList->setAccessibleName(QStringLiteral("Maintenance schedule"));
    MaintenanceList->SetColumnCount(7);
    MaintenanceList->SetHasHeading(true);
    MaintenanceList->setFocusPolicy(Qt::StrongFocus);
    m_anchors->Place(MaintenanceList, 0, 86, 774, 770, LockLeft | LockTop | LockRight | LockBottom);
    GlobalModule::StripeEvenRows(MaintenanceList);
    // The due-class dot; a class without a colour of its own is drawn in
    // the cell's current colour. Painting only reads the row's tag.
    MaintenanceList->onCellTextPaint = [this](QPainter& g, int row, int column, int, int) {
        // pmcount is 0 while the list is being refilled and after a failed read, so no dot is
        // drawn from a row whose tag is not set yet.
        if (column != ColDot || row >= pmcount)
            return false;
        QColor colour = PMSchedule::DueColor(MaintenanceList->RowTag(row).toString().toInt());
        if (!colour.isValid())
            colour = g.pen().color();
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(colour);
        // A circle 10 pixels across, set 4 pixels in, which fits the first column's width of 20.
        g.drawEllipse(QRectF(4, 4, 10, 10));
        return false;
    };
    // Kept for the double-click handler, which is told neither row nor column. The recorded row
    // can outlive a refill, so it must be checked against the list before use.
    MaintenanceList->onCellClick = [this](int row, int column, int, int) {
        SelectedRow = row;
        SelectedColumn = column;
        return false;
    };
    // A heading click on the date sorts by date, not by the date's text.
    MaintenanceList->onCompareRows = [this](int row1, int row2, int column, int& result) {
        if (column != ColDueDate)
            return false;
        // The tags are the sort keys RefreshAll stored, compared as plain strings. A heading click
        // therefore ranks rows by the same keys as the first fill, including texts that are no
        // date and have themselves as the key.
        const QString a = MaintenanceList->CellTag(row1, ColDueDate).toString();
        const QString b = MaintenanceList->CellTag(row2, ColDueDate).toString();
        result = a < b ? -1 : (b < a ? 1 : 0);
        return true;
    };
    connect(MaintenanceList, &platform::ListBox::doubleClick, this,
            &MaintenanceContainerControl::MaintenanceList_DoubleClick);

    QFont bold = font();
    bold.setBold(true);
    QFont heading = bold;
    heading.setPointSize(15);
    QFont small = font();
    // Qt gives a point size of -1 for a font set in pixels; less 2 that would be -3, so the lower
    // bound of 8 also covers that case.
    small.setPointSize(std::max(8, small.pointSize() - 2));
    QFont smallBold = small;
    smallBold.setBold(true);
    // The key and the help text keep their size and stay with the lower right corner, while the
    // list, locked on all four sides, takes up the change when the page is resized.
    const int key = LockRight | LockBottom;
    Label3 = new QLabel(QStringLiteral("Key"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(heading);
    m_anchors->Place(Label3, 786, 501, 100, 20, key);

    struct KeyRow {
        const char* rect;
        QColor colour;
        const char* caption;
        int top;
        int width;
    };
    // The colours come from the same function the painter uses, so a changed class colour shows in
    // the dots and in this key alike. A class added there still needs its own line here.
    const KeyRow keys[] = {
        {"PastDueRectangle", PMSchedule::DueColor(PMSchedule::PastDue), "PM past due", 533, 154},
        {"Rectangle1", PMSchedule::DueColor(PMSchedule::DueWithinMonth), "PM due within the month", 558, 230},
        {"Rectangle2", PMSchedule::DueColor(PMSchedule::DueIn3Months), "PM due in next 2-3 months", 583, 230},
        {"Rectangle3", PMSchedule::DueColor(PMSchedule::DueIn6Months), "PM due in next 4-6 months", 607, 230},
        {"Rectangle4", PMSchedule::DueColor(PMSchedule::DueByOdometer), "PM due - Odometer", 631, 230},
    };
    for (const KeyRow& k : keys) {
        m_anchors->Place(filledRect(this, k.rect, k.colour), 786, k.top, 16, 16, key);
        auto* caption = new QLabel(QString::fromLatin1(k.caption), this);
        // The help texts below carry this same object name, so a lookup by name cannot single out
        // one label.
        caption->setObjectName(QStringLiteral("Label1"));
        caption->setFont(smallBold);
        m_anchors->Place(caption, 814, k.top, k.width, 16, key);
    }

    Label2 = new QLabel(QStringLiteral("Help"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(heading);
    m_anchors->Place(Label2, 786, 659, 201, 20, key);
    struct HelpText {
        const char* text;
        int top;
        int height;
    };
    const HelpText help[] = {
        {"This list shows all Components that have a Preventive Maintenance schedule.", 691, 39},
        {"Double-clicking on a Component Name column in a row will show and select that Component in the "
         "Component Window.",
         734, 54},
        {"Double-clicking on a Date column in a row will prepare a new Service Record for that Component in the "
         "Service Window.",
         789, 47},
    };
    for (const HelpText& h : help) {
        auto* label = new QLabel(QString::fromLatin1(h.text), this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setWordWrap(true);
        label->setFont(small);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_anchors->Place(label, 786, h.top, 294, h.height, key);
    }
}

void MaintenanceContainerControl::Event_Open()
{
    RefreshFilterPopups();
    // A hidden page does not read the list here; showEvent asks for the refresh when the page
    // comes up.
    if (isVisible())
        RefreshAll();
}

void MaintenanceContainerControl::showEvent(QShowEvent* event)
{
    // Services saved on other pages move due dates: the list is read again
    // each time it is shown, and only then.
    RefreshWhenFree();
    PageContainer::showEvent(event);
}

void MaintenanceContainerControl::VehiclePopup_Change()
{
    FollowVehicleChoice();
}

void MaintenanceContainerControl::RefreshAll()
{
    // Held until the function returns by whichever path, so the early exits below need no cleanup
    // of their own.
    const UpdatingUIGuard updating(Host());
    // Without an open database the list is left as it is, not emptied.
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    platform::ListBox& list = *MaintenanceList;
    const char* const headings[] = {" ", "Vehicle", "Component", "PM Due Date", "Odometer", "Cost Last PM",
                                    "PM Information"};
    for (int c = 0; c < 7; ++c)
        list.SetHeading(c, QString::fromLatin1(headings[c]));
    list.SetColumnWidths(QStringLiteral("20, 100,250,100,080,100,700"));
    // Spans the emptying and the filling below, and ends with the function, also when a read
    // fails.
    const platform::ListBox::Refill refill(list);
    list.DeleteAllRows();
    for (int c : {ColDueDate, ColOdometer, ColCost})
        list.SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    // Zeroed before the reads, so a failure leaves an empty list with a count that agrees with it.
    pmcount = 0;

    platform::Database& db = *Data::MainDB;
    // Every vehicle's odometer, read once and first: a failed vehicle read
    // is the lookup's own (logged, the vehicle reads 0), never the parts
    // read's. As the vehicle lookup does, the last of equal names counts.
    const QHash<QString, qint64> odometers = VehicleRecords::Odometers();
    const std::unique_ptr<platform::RowReader> reader = ComponentRecords::PMComponentsReader();
    platform::RowReader& rs = *reader;
    // Shared by the check right after the reader is made and the one after the last row, so both
    // failures give the same message.
    const auto readFailed = [&db] {
        if (!db.error())
            return false;
        platform::dialogs().msgBox(QStringLiteral("Error reading parts record: ") + db.errorMessage()
                                   + QStringLiteral("\nMaintenanceContainerControl.RefreshAll"));
        return true;
    };
    if (readFailed())
        return;
    const QString filter = GlobalModule::PMSelectVehicle;
    const bool all = filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0;
    // The stored names are needed only for matching against a chosen vehicle, so with "All" that
    // read is saved.
    const QSet<QString> vehicles = all ? QSet<QString>() : VehicleMatch::StoredNames();
    // The present moment is taken once, so the rows are classed against the same instants even if
    // midnight passes during the read.
    const PMSchedule::ReferenceInstants at = PMSchedule::ReferenceInstants::at(platform::XDate::now());
    const QString costPattern = QStringLiteral("##,###.00");

    // Lists repeat their dates and costs: each distinct text is read once.
    struct DateCell {
        std::optional<platform::XDate> next;
        QString key;
        QString shown;
    };
    QHash<QString, DateCell> dates;
    QHash<double, QString> costs;
    std::vector<PMRow> rows;
    platform::TextPool texts;
    while (rs.next()) {
        // Columns are read by position: 0 vehicle, 1 component, 2 due date, 3 odometer, 4 cost, 5
        // information. A change to the parts query has to keep that order.
        const QString vehicle = texts.text(rs, 0);
        if (!all && !VehicleMatch::Matches(vehicle, filter, vehicles))
            continue;
        const QString stored = texts.text(rs, 2);
        auto date = dates.constFind(stored);
        if (date == dates.constEnd()) {
            DateCell cell;
            platform::XDate parsed;
            // There are three outcomes. A real date sets both the instant and the key; the empty
            // date gives a key but no instant; any other text becomes its own key and, unless
            // blank, is read as a number of seconds below.
            const bool isDate = platform::ParseDate(stored, parsed);
            if (isDate && !parsed.isEmptyDate())
                cell.next = parsed;
            cell.key = isDate ? parsed.sortKey() : stored;
            // The empty date shows empty. A text that is no date counts as
            // its leading number of seconds after the empty date; an empty
            // text is no date at all, as the empty date is.
            if (!isDate && !stored.trimmed().isEmpty())
                cell.next = platform::XDate::fromTotalSeconds(platform::Val(stored));
            cell.shown = cell.next ? cell.next->shortDate() : QString();
            // Both spellings are tested because the short date may come with or without leading
            // zeros.
            if (cell.shown == QLatin1String("1/1/1904") || cell.shown == QLatin1String("01/01/1904"))
                cell.shown.clear();
            date = dates.insert(stored, cell);
        }
        const double cost = rs.real(4);
        auto costText = costs.constFind(cost);
        if (costText == costs.constEnd())
            costText = costs.insert(cost, platform::FormatNumber(cost, costPattern));
        // The odometer is read twice: as text, so the cell shows what is stored, and as a number
        // for the due class.
        const QString odometerText = rs.text(3);
        PMRow row;
        row.sortKey = date->key;
        const qint64 nextOdometer = rs.int64(3);
        // The vehicle's reading is looked up only when the part has a due odometer above 0;
        // otherwise, or for a vehicle that is not in the table, 0 is passed.
        row.dueClass = PMSchedule::ClassOf(date->next, nextOdometer, nextOdometer > 0 ? odometers.value(vehicle, 0) : 0,
                                           at);
        row.cells = QStringList{QString(), vehicle, rs.text(1), date->shown, odometerText, *costText, rs.text(5)};
        rows.push_back(std::move(row));
    }
    // A read that breaks off part way lists nothing, as one that fails at once.
    if (readFailed())
        return;
    // The rows stay put; only their order is sorted.
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&rows](int a, int b) { return rows[size_t(a)].sortKey < rows[size_t(b)].sortKey; });
    // Rows of one class share a single tag string instead of building the number's text anew for
    // each.
    QHash<int, QString> dueClassTags;   // a handful of classes
    {
        // The inner braces end the appender once the last row is in, before the count and the sort
        // marks below are set.
        platform::ListBox::Appender add(list, qsizetype(rows.size()));
        for (int i : order) {
            PMRow& row = rows[size_t(i)];
            // The cells are moved out, so row.cells must not be read after this; the due class and
            // the sort key are still intact for the tags.
            std::move(row.cells.begin(), row.cells.end(), add.Add());
            auto tag = dueClassTags.constFind(row.dueClass);
            if (tag == dueClassTags.constEnd())
                tag = dueClassTags.insert(row.dueClass, QString::number(row.dueClass));
            // The tag holds the class as text, and the painter turns it back into a number to pick
            // the dot's colour.
            add.SetRowTag(*tag);
            add.SetCellTag(ColDueDate, row.sortKey);
        }
    }
    // Set only once the rows and their tags are in place, since from here on the painter draws
    // dots for them.
    pmcount = qint64(rows.size());
    // The rows already stand in this order; the marks make the heading agree with it.
    list.SetSortedColumn(ColDueDate);
    list.SetColumnSortDirection(ColDueDate, platform::ListBox::Ascending);
}

void MaintenanceContainerControl::MaintenanceList_DoubleClick()
{
    // The recorded row may come from a longer list, before a refill or a narrower filter, so both
    // ends of the range are tested.
    if (!Host() || SelectedRow < 0 || SelectedRow >= MaintenanceList->ListCount())
        return;
    const int row = int(SelectedRow);
    const QString component = MaintenanceList->Cell(row, ColComponent);
    if (SelectedColumn == ColComponent) {
        PageContainer* components = Host()->Page(Pages::Components);
        // The component is selected before the page is switched, so when no record is found the
        // user stays on this list and gets the message. A missing page ends the same way.
        if (components && components->SelectRecord(component))
            Host()->SetPage(Pages::Components);
        else
            platform::dialogs().msgBox(QStringLiteral("No Component record found"));
    } else if (SelectedColumn == ColDueDate) {
        // The date goes along as the cell shows it, so a row without a due date passes an empty
        // text. A double-click in any other column does nothing.
        ServMakeNew(*Host(), component, MaintenanceList->Cell(row, ColDueDate));
    }
}
