#include "pages/campgrounds/VisitRecords.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "pages/campgrounds/VisitDates.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/XDate.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "shared/DateSortCells.h"

#include <algorithm>
#include <vector>

namespace VisitRecords {

namespace {

const QString kUpdate = QStringLiteral("ccCGHist.HistUpdate");
const QString kDelete = QStringLiteral("ccCGHist.HistDelete");

const CampgroundSubRecords::SubTable kTable{QStringLiteral("CGHist"), QStringLiteral("tfArrivalDate"), true};

platform::Database& db()
{
    return *Data::MainDB;
}

// 1 when a visit holds the arrival date, 0 when none does, -1 after an error was shown.
int dateTaken(const QString& arrival)
{
    const qint64 count = CampgroundSubRecords::Count(kTable, arrival);
    if (count < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return -1;
    }
    return count > 0 ? 1 : 0;
}

bool refuseTaken(const QString& arrival)
{
    const int taken = dateTaken(arrival);
    if (taken == 1)
        platform::dialogs().msgBox(DuplicateDateMessage());
    return taken != 0;
}

QStringList writtenColumns()
{
    return PopupColumns() + TextColumns() + CheckColumns();
}

CampgroundSubRecords::Values values(const Fields& fields)
{
    CampgroundSubRecords::Values out;
    for (const QString& column : writtenColumns())
        out.emplace_back(column, fields.value(column));
    return out;
}

} // namespace

const QStringList& PopupColumns()
{
    static const QStringList columns{
        QStringLiteral("pumCoverage0"),    QStringLiteral("pumCoverage1"),  QStringLiteral("pumCoverage2"),
        QStringLiteral("pumCoverage3"),    QStringLiteral("pumCoverage4"),  QStringLiteral("pumCoverage5"),
        QStringLiteral("pumCoverage6"),    QStringLiteral("pumSiteFrontage"), QStringLiteral("pumElecService"),
        QStringLiteral("pumFirePit"),      QStringLiteral("pumPaymentMeth"), QStringLiteral("pumPowerLevel"),
        QStringLiteral("pumSiteTrrain"),   QStringLiteral("pumSiteType"),   QStringLiteral("pumTreeCoverage"),
        QStringLiteral("pumWaterPressure"), QStringLiteral("pumWether")};
    return columns;
}

const QStringList& TextColumns()
{
    static const QStringList columns{
        QStringLiteral("taNote"),       QStringLiteral("tfArrivalTime"), QStringLiteral("tfArrivalDate"),
        QStringLiteral("tfCampFee"),    QStringLiteral("tfDepartDate"),  QStringLiteral("tfDepartTime"),
        QStringLiteral("tfDist"),       QStringLiteral("tfODBegin"),     QStringLiteral("tfODEnd"),
        QStringLiteral("tfSiteLoc"),    QStringLiteral("tfStayDays"),    QStringLiteral("tfTvlTime")};
    return columns;
}

const QStringList& CheckColumns()
{
    static const QStringList columns{
        QStringLiteral("cbAlcohol"),   QStringLiteral("cbCable"),   QStringLiteral("cbNoisy"),
        QStringLiteral("cbPatio"),     QStringLiteral("cbPhone"),   QStringLiteral("cbPickTable"),
        QStringLiteral("cbQuite"),     QStringLiteral("cbSewer"),   QStringLiteral("cbShelter"),
        QStringLiteral("cbWater"),     QStringLiteral("cbwifi")};
    return columns;
}

QString DuplicateDateMessage()
{
    return QStringLiteral("A visit with this arrival date is already stored.");
}

bool ListDates(const QString& campground, platform::ListBox& list)
{
    if (!CampgroundSubRecords::ListDates(kTable, campground, list)) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("ccCGHist.HistPopLB"));
        return false;
    }
    return true;
}

std::optional<Fields> Load(const QString& campground, const QString& arrival, bool* failed, Fields* storedChecks)
{
    const QStringList columns = writtenColumns();
    bool readFailed = false;
    const auto row = CampgroundSubRecords::Find(kTable, columns, campground, arrival, &readFailed);
    if (failed)
        *failed = readFailed;
    if (readFailed) {
        platform::dialogs().msgBox(QStringLiteral("CGHist table error (PopHist): ") + db().errorMessage()
                                   + QStringLiteral("\nccCGHist.HistPopData"));
        return std::nullopt;
    }
    if (!row)
        return std::nullopt;
    Fields fields;
    const int checksFrom = int(PopupColumns().size() + TextColumns().size());
    for (int c = 0; c < columns.size(); ++c) {
        const platform::DbValue& v = (*row)[std::size_t(c)];
        if (c >= checksFrom) {
            fields.insert(columns[c], v.toBool());
            if (storedChecks)
                storedChecks->insert(columns[c], v.toVariant());
        } else
            fields.insert(columns[c], v.isNull() ? QVariant() : QVariant(v.toString()));
    }
    return fields;
}

bool Add(const QString& campground, const Fields& fields)
{
    if (refuseTaken(fields.value(QStringLiteral("tfArrivalDate")).toString()))
        return false;
    if (!CampgroundSubRecords::Insert(kTable, campground, values(fields))) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return false;
    }
    return true;
}

bool Update(const QString& campground, const Fields& fields)
{
    const QString arrival = fields.value(QStringLiteral("tfArrivalDate")).toString();
    const qint64 changed = CampgroundSubRecords::Update(kTable, campground, arrival, values(fields));
    if (changed < 0) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return false;
    }
    if (changed == 0) {
        // No visit of that date at all (this one was deleted behind the
        // page): the form is stored as a visit again.
        const qint64 held = CampgroundSubRecords::Count(kTable, arrival);
        if (held < 0) {
            modWMRDB::DisplayDatabaseError(false, kUpdate);
            return false;
        }
        if (held == 0) {
            if (!CampgroundSubRecords::Insert(kTable, campground, values(fields))) {
                modWMRDB::DisplayDatabaseError(false, kUpdate);
                return false;
            }
            return true;
        }
    }
    if (changed != 1) {
        platform::dialogs().msgBox(QStringLiteral("Error updating CGHist record=") + kUpdate);
        return false;
    }
    return true;
}

bool Delete(const QString& campground, const QString& arrival)
{
    const auto notFound = [] {
        platform::dialogs().msgBox(QStringLiteral("Could not find CGHist in database: ") + db().errorMessage()
                                   + QStringLiteral("\n") + kDelete);
        return false;
    };
    // The visit is looked up first: a lookup that fails is told as not
    // found, a deletion that fails as not deleted.
    if (!CampgroundSubRecords::Find(kTable, {kTable.key}, campground, arrival, nullptr))
        return notFound();
    const qint64 deleted = CampgroundSubRecords::Delete(kTable, campground, arrival);
    if (deleted < 0) {
        platform::dialogs().msgBox(FailedDeleteText(db().errorMessage()));
        return false;
    }
    if (deleted < 1)
        return notFound();
    return true;
}

QString FailedDeleteText(const QString& message)
{
    return QStringLiteral("Could not delete CGHist Record: ") + message + QStringLiteral("\n") + kDelete;
}

bool ListAll(platform::ListBox& list)
{
    // The dates, the hidden date keys and the fees are kept as numbers,
    // written as text only when a cell is read; the rows go into the list as
    // read and their order is worked out after. A date is kept as a number
    // only when it is stored in the form the column writes back.
    list.SetColumnDates(0);
    list.SetColumnFormat(1, platform::kSortKeyPattern);
    list.SetColumnDates(2);
    list.SetColumnFormat(5, GlobalModule::gDolMask2);
    std::vector<qint64> seconds;
    bool byNumber = true;   // every key a date from 1904 with eleven digits
    {
        platform::RowReader rs(db(), QStringLiteral("SELECT tfArrivalDate, tfDepartDate, tfStayDays, campground, "
                                                    "tfCampFee, tfSiteLoc, taNote FROM CGHist"));
        // Nights, campgrounds, sites and notes repeat down the list: each is
        // made once. Every listed column is of text affinity, so its stored
        // values are texts and read as such in one call.
        platform::TextPool pool;
        platform::ListBox::Appender add(list);
        // A date stored as its column writes it back is kept as a number.
        const auto setDate = [&](QString* cells, int column, int field) {
            const std::optional<VisitDates::ShortForm> date = VisitDates::ReadShortForm(rs.storedText(field));
            if (date && date->plain)
                add.SetNumber(column, double(date->seconds));
            else
                cells[column] = rs.text(field);
            return date;
        };
        while (rs.next()) {
            QString* cells = add.Add();
            const std::optional<VisitDates::ShortForm> arrival = setDate(cells, 0, 0);
            if (arrival && add.SetDateKey(1, arrival->seconds)) {
                seconds.push_back(arrival->seconds);
            } else {
                if (!arrival)
                    cells[1] = VisitDates::SortKey(rs.text(0));
                byNumber = false;
            }
            setDate(cells, 2, 1);
            cells[3] = pool.text(rs.storedText(2));
            cells[4] = pool.text(rs.storedText(3));
            // A stored fee is read from its bytes, without a text of its own.
            add.SetNumber(5, platform::Val(rs.storedText(4)));
            cells[6] = pool.text(rs.storedText(5));
            cells[7] = pool.text(rs.storedText(6));
        }
    }
    if (db().error()) {
        const QString message = db().errorMessage();
        list.DeleteAllRows();
        platform::dialogs().msgBox(QStringLiteral("CGHist table error (HistPopLB): ") + message
                                   + QStringLiteral("\nccCGHistList.PopLB"));
        return false;
    }
    list.SetOrder(byNumber ? DateSort::SecondsOrder(seconds, 1)
                           : DateSort::KeyOrder(
                                 list.ListCount(), [&list](int row) -> const QString& { return list.CellText(row, 1); },
                                 1));
    list.SetSortedColumn(1);
    list.SetColumnSortDirection(1, 1);
    return true;
}

} // namespace VisitRecords
