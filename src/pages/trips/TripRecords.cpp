#include "pages/trips/TripRecords.h"

#include "data/Amount.h"
#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/VehicleMatch.h"
#include "data/activerecord/DatabaseException.h"
#include "data/records/tripstop.h"
#include "pages/trips/TripFigures.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"
#include "shared/Alerts.h"
#include "shared/modSort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace TripRecords {

QString MapSearchHost = QStringLiteral("maps.google.com");

namespace {

const QString kAddWhere = QStringLiteral("TripLogContainerControl.TripAdd");
const QString kUpdateWhere = QStringLiteral("TripLogContainerControl.TripUpdate");
const QString kDeleteWhere = QStringLiteral("TripLogContainerControl.TripDelete");
const QString kStopFile = QStringLiteral("WMRL Export TripStop.csv");

Field refuse(const QString& message, Field field)
{
    platform::dialogs().msgBox(message);
    return field;
}

platform::Database* db()
{
    return GlobalModule::MainDBOpen ? Data::MainDB.get() : nullptr;
}

// A reading is stored as the number it was read as, so every later reader
// (the audit, a new trip's start) sees the same value.
QString readingText(double value)
{
    return platform::Str(value);
}

// The values written for every column the form edits, in this order.
const QStringList& writtenColumns()
{
    static const QStringList columns{
        QStringLiteral("hours"),     QStringLiteral("startlocation"), QStringLiteral("endlocation"),
        QStringLiteral("startodometer"), QStringLiteral("endodometer"), QStringLiteral("starttime"),
        QStringLiteral("endtime"),   QStringLiteral("distance"),      QStringLiteral("Startdate"),
        QStringLiteral("enddate"),   QStringLiteral("note"),          QStringLiteral("vehicle"),
        QStringLiteral("tow_vehicle"), QStringLiteral("mod_time"),
    };
    return columns;
}

QString nameText(const QString& text, bool untouched)
{
    return untouched ? text : text.trimmed();
}

QVariant readingValue(const QString& text, double reading, const std::optional<QVariant>& kept)
{
    if (kept)
        return *kept;
    return ReadOdometer(text) ? readingText(reading) : text;
}

QVariantList writtenValues(const TripFields& f, const Figures& figures)
{
    QVariantList values{figures.hours.trimmed(),
                        nameText(f.startLocation, f.startLocationUntouched),
                        nameText(f.endLocation, f.endLocationUntouched),
                        readingValue(f.startOdometer, figures.startReading, f.keptStartOdometer),
                        readingValue(f.endOdometer, figures.endReading, f.keptEndOdometer),
                        f.startTime,
                        f.endTime,
                        figures.distance.trimmed(),
                        f.startDate,
                        f.endDate,
                        f.note,
                        nameText(f.vehicle, f.vehicleUntouched),
                        nameText(f.towVehicle, f.towVehicleUntouched),
                        Data::ActiveRecordBase::NowSQLDateTime()};
    // A field stored as none and still empty stays none.
    for (int i = 0; i < values.size(); ++i)
        if (values.at(i).typeId() == QMetaType::QString && values.at(i).toString().isEmpty()
            && f.storedNone.contains(writtenColumns().at(i)))
            values[i] = QVariant();
    return values;
}

StoredTrip tripOf(const platform::RecordSet& rs)
{
    StoredTrip t;
    const auto text = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)).toString(); };
    t.id = rs.field(QStringLiteral("id")).toInt64();
    t.fields.startLocation = text("startlocation");
    t.fields.endLocation = text("endlocation");
    t.fields.startOdometer = text("startodometer");
    t.fields.endOdometer = text("endodometer");
    t.fields.keptStartOdometer = rs.field(QStringLiteral("startodometer")).toVariant();
    t.fields.keptEndOdometer = rs.field(QStringLiteral("endodometer")).toVariant();
    t.fields.startDate = text("Startdate");
    t.fields.endDate = text("enddate");
    t.fields.startTime = text("starttime");
    t.fields.endTime = text("endtime");
    t.fields.vehicle = text("vehicle");
    t.fields.towVehicle = text("tow_vehicle");
    t.fields.note = text("note");
    t.hours = text("hours");
    t.distance = text("distance");
    for (const QString& column : writtenColumns())
        if (rs.field(column).isNull())
            t.fields.storedNone << column;
    return t;
}

std::optional<StoredTrip> selectTrip(const QString& sql, const QVariantList& params, const QString& where,
                                     bool logOnly, bool* failed = nullptr)
{
    if (failed)
        *failed = false;
    platform::Database* d = db();
    if (!d)
        return std::nullopt;
    auto st = d->prepare(sql);
    platform::RecordSet rs;
    if (st) {
        for (int i = 0; i < params.size(); ++i)
            st->bindInt64(i, params.at(i).toLongLong());
        rs = st->select();
    }
    if (!st || d->error()) {
        if (logOnly)
            platform::systemLog().warning(where + QStringLiteral(" Error: ") + d->errorMessage());
        else
            modWMRDB::DisplayDatabaseError(false, where);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    return tripOf(rs);
}

// Whether the select of one trip id finds it; nothing after the error box.
// Whether the look-up finds the trip; nothing when it fails.
std::optional<bool> foundTrip(platform::Database& d, const QString& sql, qint64 id)
{
    auto st = d.prepare(sql);
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || d.error())
        return std::nullopt;
    return !rs.eof();
}

std::optional<bool> tripStored(platform::Database& d, const QString& sql, qint64 id, const QString& where)
{
    const std::optional<bool> stored = foundTrip(d, sql, id);
    if (!stored)
        modWMRDB::DisplayDatabaseError(false, where);
    return stored;
}

// Runs one write with its values bound; false after the error box.
bool write(const QString& sql, const QVariantList& params, const QString& where)
{
    platform::Database* d = db();
    if (!d)
        return false;
    auto st = d->prepare(sql);
    if (st) {
        for (int i = 0; i < params.size(); ++i) {
            if (params.at(i).typeId() == QMetaType::QString)
                st->bindText(i, params.at(i).toString());
            else if (params.at(i).typeId() == QMetaType::LongLong)
                st->bindInt64(i, params.at(i).toLongLong());
            else
                st->bind(i, params.at(i));   // a reading kept as stored
        }
        st->execute();
    }
    if (!st || d->error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    return true;
}

// The stored stop of that id; none when it is gone. A stop that could not
// be read is no stop gone: the write stops there with the database's error.
std::shared_ptr<Data::tripstop> storedStop(qint64 id)
{
    std::shared_ptr<Data::tripstop> stop = Data::tripstop::FindByID(id);
    if (!stop && Data::MainDB && Data::MainDB->error())
        throw ZRB_ActiveRecord::DatabaseException(Data::MainDB.get(),
                                                  QStringLiteral("SELECT * FROM tripstop WHERE id = ?"));
    return stop;
}

} // namespace

std::optional<double> ReadOdometer(const QString& text)
{
    return GlobalModule::ReadSignedReadingText(text);
}

Field TripVerify(TripFields& f)
{
    if (!f.startLocationUntouched && f.startLocation.trimmed().isEmpty())
        return refuse(QStringLiteral("Starting location missing, please correct."), Field::StartLocation);
    if (!f.endLocationUntouched && f.endLocation.trimmed().isEmpty())
        return refuse(QStringLiteral("Ending location missing, please correct."), Field::EndLocation);
    if (!f.startOdometerUntouched && !ReadOdometer(f.startOdometer))
        return refuse(QStringLiteral("Starting Odometer is not a number, please correct."), Field::StartOdometer);
    if (!f.endOdometerUntouched && !ReadOdometer(f.endOdometer))
        return refuse(QStringLiteral("Ending Odometer is not a number, please correct."), Field::EndOdometer);
    if (!f.startDateUntouched && !platform::XDate::parse(f.startDate.trimmed()))
        return refuse(QStringLiteral("Starting Date invalid, please correct."), Field::StartDate);
    if (!f.endDateUntouched && !platform::XDate::parse(f.endDate.trimmed()))
        return refuse(QStringLiteral("Ending Date invalid, please correct."), Field::EndDate);
    // Two vehicles named alike but for letter case or blanks are two
    // vehicles; a trip stored with neither keeps them while both are left
    // alone. A name kept as stored with blanks round it is the vehicle its
    // pop-up shows.
    const QString vehicle = f.vehicle.trimmed();
    if (!(f.vehicleUntouched && f.towVehicleUntouched)
        && vehicle.compare(f.towVehicle.trimmed(), Qt::CaseInsensitive) == 0
        && !VehicleMatch::IsOtherVehicle(f.towVehicle, f.vehicle, VehicleMatch::StoredNames()))
        return refuse(QStringLiteral("Same Towing and Towed vehicles, please correct"), Field::Vehicle);
    // "0" says the times do not matter.
    if (!f.startTimeUntouched && f.startTime.trimmed() == QLatin1String("0")) {
        f.startTime = QStringLiteral("00:00");
        f.endTime = QStringLiteral("00:01");
        f.endTimeUntouched = false;
    }
    if (!f.startTimeUntouched && f.startTime.trimmed().isEmpty())
        return refuse(QStringLiteral("Starting Time missing, please correct"), Field::StartTime);
    if (!f.endTimeUntouched && f.endTime.trimmed().isEmpty())
        return refuse(QStringLiteral("Ending Time missing, please correct"), Field::EndTime);
    return Field::None;
}

Field CheckTrip(TripFields& f, bool update, Figures& figures)
{
    const Field verified = TripVerify(f);
    if (verified != Field::None)
        return verified;
    const std::optional<double> start = ReadOdometer(f.startOdometer);
    const std::optional<double> end = ReadOdometer(f.endOdometer);
    figures.startReading = start.value_or(0);
    figures.endReading = end.value_or(0);
    if (!start || !end) {
        // A kept reading that does not read: no distance to work out.
        figures.distance = f.storedDistance;
    } else {
        if (!(figures.endReading - figures.startReading > 0))
            return refuse(QStringLiteral("Ending odometer less than starting odometer, please correct."),
                          Field::Other);
        figures.distance = TripFigures::OneDecimal(figures.endReading - figures.startReading);
    }
    const auto timeReads = [](const QString& time) {
        return TripFigures::TimeGetHour(time.trimmed()) >= 0 && TripFigures::TimeGetMin(time.trimmed()) >= 0;
    };
    const bool startTimeReads = timeReads(f.startTime);
    const bool endTimeReads = timeReads(f.endTime);
    if (!platform::XDate::parse(f.startDate.trimmed()) || !platform::XDate::parse(f.endDate.trimmed())
        || (f.startTimeUntouched && !startTimeReads) || (f.endTimeUntouched && !endTimeReads)) {
        // Likewise a kept date or time: the hours stay as stored. A time
        // typed beside it is still read, the end first.
        if (!endTimeReads && !f.endTimeUntouched)
            return refuse(TripFigures::TimeErrorText(TripFigures::TimeError::EndTime), Field::Other);
        if (!startTimeReads && !f.startTimeUntouched)
            return refuse(TripFigures::TimeErrorText(TripFigures::TimeError::StartTime), Field::Other);
        figures.hours = f.storedHours;
        return Field::None;
    }
    const QString diff = TripFigures::TimeGetDiff(f.startDate.trimmed(), f.startTime.trimmed(), f.endDate.trimmed(),
                                                  f.endTime.trimmed());
    if (diff.isEmpty())
        return Field::Other;
    const double hours = platform::Val(diff);
    if (update && hours > 24
        && !GlobalModule::AskYesNo(QStringLiteral("Time is move than 24 hours. Do you wish to continue saving?")))
        return Field::Other;
    if (!(hours > 0))
        return refuse(update ? QStringLiteral("Ending Date-Time less then starting date-time, please correct.")
                             : QStringLiteral("Endint Date-Time less then starting date-time, please correct."),
                      Field::Other);
    figures.hours = TripFigures::OneDecimal(hours);
    return Field::None;
}

qint64 InsertTrip(const TripFields& f, const Figures& figures)
{
    GlobalModule::AddLocTab(f.startLocation.trimmed());
    GlobalModule::AddLocTab(f.endLocation.trimmed());
    QStringList marks;
    for (int i = 0; i < writtenColumns().size(); ++i)
        marks << QStringLiteral("?");
    QVariantList values;
    values << writtenValues(f, figures);
    if (!write(QStringLiteral("INSERT INTO trip_DBT (") + writtenColumns().join(QLatin1Char(','))
                   + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"),
               values, kAddWhere))
        return 0;
    return Data::MainDB->lastRowID();
}

bool UpdateTrip(qint64 id, const TripFields& f, const Figures& figures)
{
    platform::Database* d = db();
    if (!d)
        return false;
    const std::optional<bool> stored =
        tripStored(*d, QStringLiteral("SELECT id FROM trip_DBT WHERE id = ?"), id, kUpdateWhere);
    if (!stored)
        return false;
    if (!*stored) {
        platform::dialogs().msgBox(QStringLiteral("This trip is no longer stored; nothing was saved."));
        return false;
    }
    GlobalModule::AddLocTab(f.startLocation.trimmed());
    GlobalModule::AddLocTab(f.endLocation.trimmed());
    QStringList sets;
    for (const QString& c : writtenColumns())
        sets << c + QStringLiteral(" = ?");
    QVariantList values;
    values << writtenValues(f, figures);
    values << QVariant(static_cast<qlonglong>(id));
    return write(QStringLiteral("UPDATE trip_DBT SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE id = ?"),
                 values, kUpdateWhere);
}

QList<StopRow> SaveStops(qint64 tripId, const QList<StopRow>& rows, bool allNew)
{
    QList<StopRow> stored;
    for (const StopRow& row : rows) {
        std::shared_ptr<Data::tripstop> stop;
        if (allNew || row.id == 0) {
            stop = std::make_shared<Data::tripstop>();
            stop->itripid = tripId;
        } else {
            stop = storedStop(row.id);
            // A stop deleted meanwhile is not brought back.
            if (!stop)
                continue;
        }
        // A stored stop's field that holds none and is still empty stays none:
        // the record writes every field as text.
        QList<std::pair<QString, QVariant>> none;
        const std::pair<const char*, std::pair<QString*, const QString*>> fields[] = {
            {"why", {&stop->swhy, &row.why}},
            {"hours", {&stop->shours, &row.hours}},
            {"minutes", {&stop->sminutes, &row.minutes}},
            {"note", {&stop->snote, &row.note}}};
        for (const auto& [column, field] : fields) {
            if (stop->iid > 0 && field.first->isNull() && field.second->isEmpty())
                none.append({QLatin1String(column), QVariant()});
            *field.first = *field.second;
        }
        stop->Save();
        if (!Data::RewriteColumns(QStringLiteral("tripstop"), stop->iid, none))
            throw ZRB_ActiveRecord::DatabaseException(Data::MainDB.get(), QStringLiteral("UPDATE tripstop"));
        stored << StopRow{row.why, row.hours, row.minutes, row.note, stop->iid};
    }
    return stored;
}

bool DeleteStop(qint64 stopId)
{
    if (auto stop = Data::tripstop::FindByID(stopId)) {
        stop->Delete();
        return true;
    }
    // Gone already, or not read: only a stop that is gone leaves the list.
    return db() && !db()->error();
}

std::optional<bool> TripToDelete(qint64 id)
{
    platform::Database* d = db();
    if (!d)
        return std::nullopt;
    return tripStored(*d, QStringLiteral("SELECT id FROM Trip_DBT WHERE id = ? "), id, kDeleteWhere);
}

std::optional<bool> TripStored(qint64 id)
{
    platform::Database* d = db();
    if (!d)
        return std::nullopt;
    return foundTrip(*d, QStringLiteral("SELECT id FROM trip_DBT WHERE id = ?"), id);
}

bool TripDelete(qint64 id)
{
    platform::Database* d = db();
    if (!d)
        return false;
    for (const QString& sql : {QStringLiteral("DELETE FROM tripstop WHERE tripid = ?"),
                               QStringLiteral("DELETE FROM trip_DBT WHERE id = ?")}) {
        auto st = d->prepare(sql);
        if (st) {
            st->bindInt64(0, id);
            st->execute();
        }
        if (!st || d->error()) {
            platform::dialogs().msgBox(QStringLiteral("Could not delete Trip data: ") + d->errorMessage()
                                       + QLatin1Char('\n') + kDeleteWhere);
            return false;
        }
    }
    return true;
}

bool TripdeleteVehicle(const QString& vehicle)
{
    return GlobalModule::DeleteVehicleRecords(QStringLiteral("trip_DBT"), vehicle);
}

std::optional<StoredTrip> LoadTrip(qint64 id, bool* failed)
{
    return selectTrip(QStringLiteral("SELECT * FROM trip_DBT WHERE id = ?"), {QVariant(static_cast<qlonglong>(id))},
                      QStringLiteral("TripLogContainerControl.TripPop"), false, failed);
}

QList<StopRow> LoadStops(qint64 tripId, bool* failed)
{
    if (failed)
        *failed = false;
    QList<StopRow> out;
    if (!db())
        return out;
    const auto stops =
        Data::tripstop::List(QStringLiteral("tripid = ?"), QString(), {QVariant(static_cast<qlonglong>(tripId))});
    if (stops.empty() && failed)
        *failed = db()->error();
    for (const auto& s : stops)
        out << StopRow{s->swhy, s->shours, s->sminutes, s->snote, s->iid};
    return out;
}

std::optional<StoredTrip> LastTrip()
{
    return selectTrip(QStringLiteral("SELECT * FROM trip_DBT WHERE ID = (SELECT MAX(ID) FROM trip_DBT)"), {},
                      QStringLiteral("TripLogContainerControl.HandleNew"), true);
}

namespace {

// The seconds of a start date stored as the pages write dates ("M/d/yyyy"),
// from 1904 on and while its key has eleven digits, worked out without the
// general parser: a long list's fill does it for every row. Nothing for any
// other text.
template <typename View>
std::optional<qint64> shortDateSeconds(View text)
{
    const std::optional<platform::ShortDate> d = platform::ReadShortDate(text);
    if (!d || d->year < 1904)
        return std::nullopt;
    const qint64 seconds = d->totalSeconds();
    if (seconds > 99999999999)
        return std::nullopt;
    return seconds;
}

} // namespace

QString DateSortKey(const QString& startDate)
{
    if (const std::optional<qint64> seconds = shortDateSeconds(QStringView(startDate)))
        return platform::SortKeyOfSeconds(*seconds);
    if (const auto d = platform::XDate::parse(startDate))
        return d->sortKey();
    return startDate;
}

namespace {

// Only the listed columns are read, in the list's order (the sort key is
// worked out from the start date).
const QString kListSelect = QStringLiteral("SELECT Startdate, hours, distance, startlocation, endlocation, vehicle, "
                                          "tow_vehicle, id, endodometer, enddate, endtime, startodometer FROM trip_DBT");

// Places, vehicles and times repeat down a long log and are kept once each.
struct SharedTexts {
    platform::TextPool places, vehicles, times;
};

// A trip's row from the list's read row. Ids, odometers, hours and
// distances are kept as numbers and dates as their seconds where the column
// writes them back alike. Gives the start date's seconds when it is a plain
// date, else its key text in `key`.
std::optional<qint64> tripCells(platform::ListBox::RowCells& out, SharedTexts& shared, const platform::RowReader& rs,
                                QString& key)
{
    const QByteArrayView startDate = rs.utf8(0);
    out.SetDateText(ColDate, startDate);
    out.SetNumberText(ColHours, rs.utf8(1));
    out.SetNumberText(ColDistance, rs.utf8(2));
    out.SetSharedText(ColStart, shared.places, rs, 3);
    out.SetSharedText(ColEnd, shared.places, rs, 4);
    out.SetSharedText(ColVehicle, shared.vehicles, rs, 5);
    out.SetSharedText(ColTowed, shared.vehicles, rs, 6);
    out.SetId(ColId, rs.int64(7));
    out.SetNumberText(ColEndOdometer, rs.utf8(8));
    // A plain date's key is kept as its seconds, written when read.
    const std::optional<qint64> seconds = shortDateSeconds(startDate);
    if (seconds) {
        out.SetDateKey(ColSortKey, *seconds);
    } else {
        key = DateSortKey(QString::fromUtf8(startDate));
        out.SetText(ColSortKey, key);
    }
    out.SetDateText(ColEndDate, rs.utf8(9));
    out.SetSharedText(ColEndTime, shared.times, rs, 10);
    out.SetNumberText(ColStartOdometer, rs.utf8(11));
    return seconds;
}

void setListFormats(platform::ListBox& list)
{
    list.SetColumnFormat(ColId, platform::ListBox::Appender::kIdPattern);
    list.SetColumnFormat(ColSortKey, platform::kSortKeyPattern);
    for (int c : {ColEndOdometer, ColStartOdometer})
        list.SetColumnFormat(c, QStringLiteral("0"));
    for (int c : {ColHours, ColDistance})
        list.SetColumnFormat(c, QStringLiteral("0.0"));
    list.SetColumnDates(ColDate);
    list.SetColumnDates(ColEndDate);
}

} // namespace

qint64 FillTripList(platform::ListBox& list, const QString& vehicleFilter, bool* failed)
{
    if (failed)
        *failed = false;
    platform::Database* d = db();
    if (!d)
        return 0;
    // No filter stored lists every trip too: nothing else could show them.
    const bool all = vehicleFilter.trimmed().isEmpty()
        || vehicleFilter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    const QSet<QString> vehicles = all ? QSet<QString>() : VehicleMatch::StoredNames();
    platform::RowReader rs(*d, kListSelect);
    qint64 count = 0;
    bool inOrder = true;
    setListFormats(list);
    SharedTexts shared;
    {
        platform::ListBox::Appender add(list);
        QString previousKey;
        std::optional<qint64> previousSeconds;
        QString rowKey;
        while (rs.next()) {
            // Compared here: SQLite ignores the case of plain ASCII letters only.
            if (!all && !VehicleMatch::Matches(QString::fromUtf8(rs.utf8(5)), vehicleFilter, vehicles))
                continue;
            add.Add();
            rowKey.clear();
            const std::optional<qint64> seconds = tripCells(add, shared, rs, rowKey);
            // Keys without letters compare alike with or without letter case.
            if (inOrder && seconds && previousSeconds) {
                inOrder = *previousSeconds <= *seconds;
            } else if (inOrder) {
                const QString key = seconds ? platform::SortKeyOfSeconds(*seconds) : rowKey;
                const QString previous = previousSeconds ? platform::SortKeyOfSeconds(*previousSeconds) : previousKey;
                inOrder = previous <= key && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
                    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
                });
                previousKey = key;
            }
            previousSeconds = seconds;
            ++count;
        }
        for (int c : {ColStart, ColEnd})
            add.SetSharedTexts(c, shared.places.texts());
        for (int c : {ColVehicle, ColTowed})
            add.SetSharedTexts(c, shared.vehicles.texts());
        add.SetSharedTexts(ColEndTime, shared.times.texts());
    }
    if (d->error()) {
        // A read that fails part way lists no trip at all, as one that fails at once.
        platform::systemLog().warning(d->errorMessage());
        list.DeleteAllRows();
        count = 0;
        if (failed)
            *failed = true;
    } else {
        // Each place once, as first met, without the blanks round it: a trip
        // shows its place by the trimmed name, which a padded row never matches.
        QStringList places;
        for (const QString& place : shared.places.texts())
            places.append(place.trimmed());
        GlobalModule::AddLocTabs(places);
    }
    list.SetSortedColumn(ColSortKey);
    list.SetColumnSortDirection(ColSortKey, platform::ListBox::Ascending);
    // A log kept in date order is listed as stored.
    if (!inOrder) {
        modSort::gSortActive = true;
        list.Sort();
        modSort::gSortActive = false;
    }
    return count;
}

bool WriteTripRow(platform::ListBox& list, int row, qint64 id)
{
    platform::Database* d = db();
    if (!d)
        return false;
    platform::RowReader rs(*d, kListSelect + QStringLiteral(" WHERE id = ?"));
    rs.bindInt64(0, id);
    if (!rs.next())
        return false;
    SharedTexts shared;
    platform::ListBox::RowCells out(list, row);
    QString key;
    tripCells(out, shared, rs, key);
    return true;
}

QUrl MapSearch(const QString& place)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(MapSearchHost);
    url.setPath(QStringLiteral("/maps"));
    // Every character that could end the value ("&", "#", "+") is encoded.
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(place)), QUrl::StrictMode);
    return url;
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export TripLog.csv"),
                                        QStringLiteral("TripLog records exported: "),
                                        QStringLiteral("Error reading Trip Table: "),
                                        QStringLiteral("TripLogContainerControl.HandleExport_csv")};
    const QStringList columns{
        QStringLiteral("startlocation"), QStringLiteral("endlocation"), QStringLiteral("startodometer"),
        QStringLiteral("endodometer"),   QStringLiteral("endtime"),     QStringLiteral("starttime"),
        QStringLiteral("Startdate"),     QStringLiteral("enddate"),     QStringLiteral("vehicle"),
        QStringLiteral("hours"),         QStringLiteral("distance"),    QStringLiteral("note"),
        QStringLiteral("tow_vehicle"),   QStringLiteral("old_id"),
    };
    GlobalModule::RunExport(kind, columns, 0, [](GlobalModule::CsvExportFile& file) {
        platform::Database* d = db();
        if (!d)
            return GlobalModule::ExportRead::Done;
        const QString stopPath = QFileInfo(file.path()).dir().filePath(kStopFile);

        // Every stop at once, by trip. A read that fails ends the export with
        // its error: trips written without their stops would pass for all of them.
        QHash<qint64, QList<QStringList>> stops;
        {
            platform::RowReader rs(*d, QStringLiteral("SELECT tripid, why, hours, minutes, note FROM tripstop "
                                                      "ORDER BY tripid, id"));
            while (rs.next())
                stops[rs.int64(0)] << QStringList{rs.text(1), rs.text(2), rs.text(3), rs.text(4)};
            if (d->error()) {
                platform::systemLog().warning(d->errorMessage());
                return GlobalModule::ExportRead::Failed;
            }
        }

        std::unique_ptr<GlobalModule::CsvExportFile> stopFile;
        platform::RowReader rs(*d, QStringLiteral("SELECT startlocation, endlocation, startodometer, endodometer, "
                                                  "endtime, starttime, Startdate, enddate, vehicle, hours, distance, "
                                                  "note, tow_vehicle, id FROM trip_DBT"));
        while (rs.next()) {
            QStringList values;
            for (int c = 0; c < 13; ++c)
                values << rs.text(c);
            const qint64 id = rs.int64(13);
            const auto found = stops.constFind(id);
            const bool hasStops = found != stops.constEnd() && !found->isEmpty();
            if (hasStops) {
                if (!stopFile) {
                    stopFile = std::make_unique<GlobalModule::CsvExportFile>(stopPath);
                    stopFile->writeHeader({QStringLiteral("old_tripid"), QStringLiteral("why"), QStringLiteral("hours"),
                                           QStringLiteral("minutes"), QStringLiteral("note")});
                }
                for (const QStringList& stop : *found)
                    stopFile->writeRecord(QStringList{QString::number(id)} + stop);
                if (stopFile->failed()) {
                    file.fail();
                    break;
                }
            }
            values << (hasStops ? QString::number(id) : QStringLiteral("0"));
            file.writeRecord(values);
            if (file.failed())
                break;
        }
        // A trip read that fails is told, and the earlier files stay as they were.
        if (d->error()) {
            platform::systemLog().warning(d->errorMessage());
            return GlobalModule::ExportRead::Failed;
        }
        // A stopped export keeps the earlier stop file, as it keeps the earlier trips.
        if (file.failed())
            return GlobalModule::ExportRead::Done;
        if (!stopFile)
            file.removeOnCommit(stopPath);   // so an earlier export's stops are not read with these trips
        else if (!stopFile->commit())
            file.fail();
        return GlobalModule::ExportRead::Done;
    });
}

QList<StopRow> ReadStopFile(const QString& importFile, const QString& oldId)
{
    QList<StopRow> rows;
    if (importFile.isEmpty())
        return rows;
    const QString path = QFileInfo(importFile).dir().filePath(kStopFile);
    if (!QFileInfo(path).isFile())
        return rows;
    const auto textOf = [](const QByteArray& raw) {
        QString line = QString::fromUtf8(raw);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    };
    {
        // A header that cannot be read is told, and the lines are read all the same.
        QFile check(path);
        if (!check.open(QIODevice::ReadOnly)) {
            platform::dialogs().msgBox(QStringLiteral("Error accessing file."));
        } else {
            const QString header = textOf(check.readLine());
            if (check.error() != QFileDevice::NoError)
                platform::dialogs().msgBox(QStringLiteral("Error accessing file."));
            else if (header.split(QLatin1Char(',')).size() != 5)
                return rows;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::dialogs().msgBox(QStringLiteral("Error accessing file."));
        return rows;
    }
    // Read until a read gives nothing more: a file whose size says nothing
    // is still read, and a failing read is told.
    for (;;) {
        const QByteArray raw = file.readLine();
        if (file.error() != QFileDevice::NoError) {
            platform::dialogs().msgBox(QStringLiteral("Error accessing file."));
            break;
        }
        if (raw.isEmpty())
            break;
        const QStringList fields = textOf(raw).split(QLatin1Char(','));
        if (fields.at(0) != oldId)
            continue;
        // The export quotes a value that begins with a double quote; such a
        // field is read back as the value it was.
        const auto field = [&fields](int i) {
            if (i >= fields.size())
                return QString();
            const QString& f = fields.at(i);
            if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"'))) {
                const QString value = f.mid(1, f.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                if (GlobalModule::CsvCell(value, false) == f)
                    return value;
            }
            return f;
        };
        rows << StopRow{field(1), field(2), field(3), field(4), 0};
    }
    return rows;
}

} // namespace TripRecords
