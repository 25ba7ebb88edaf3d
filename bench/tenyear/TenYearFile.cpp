/*
 * Fills a new database file with several years of made-up vehicle, service, fuel, campground and
 * inventory records, repeatable from a seed and sized by a scale factor. Generate swaps the
 * dialogs, quitter and log for in-memory ones, has the program's own code create and open the
 * file, and hands the database to a Generator. That runs one step per group of tables inside a
 * single transaction; the steps share one random generator and pass names, row ids and cost sums
 * to later steps through its members, so their order matters. The result is an empty string on
 * success and otherwise a readable reason.
 */
#include "TenYearFile.h"

#include "data/AppControl.h"
#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/Transaction.h"
#include "data/PrefStore.h"
#include "data/records/MonthlyCounters.h"
#include "data/schema/DatabaseSchema.h"
#include "data/schema/PrepareDB.h"
#include "data/schema/SchemaTables.h"
#include "platform/Bzip2.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace tenyear {

namespace {

// Our own draws on the raw generator, so every platform makes the same rows.
class Rng {
public:
    // The C++ standard fixes the output of mt19937_64 for a given seed, but not the results of the
    // library's distribution classes. That is why the helpers below turn raw draws into numbers
    // themselves.
    explicit Rng(quint64 seed) : m_g(seed) {}
    quint64 next() { return m_g(); }
    // Takes a raw draw modulo n, giving 0 to n - 1. For n of zero or less it returns 0 without
    // using a draw, so the sequence after it does not move.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_g() % static_cast<quint64>(n)); }
    // Both ends are included: range(3, 5) is 3 + below(3), so 3, 4 or 5.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so
    // the result can be 0 but stays below 1.
    double unit() { return static_cast<double>(m_g() >> 11) / 9007199254740992.0; }
    // Uses exactly one draw whatever p is, so changing a probability does not by itself shift the
    // numbers drawn afterwards.
    bool chance(double p) { return unit() < p; }
    // The vector must not be empty, because below(0) gives index 0 and there would be no such
    // element. The result refers into the vector, so with a temporary vector it has to be used
    // within the same expression.
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

private:
    std::mt19937_64 m_g;
};

// Applies the scale to a full-size count, rounds it, and lifts the result to at least 1. With base
// 20, a scale of 0.5 gives 10 and a scale of 0.01 gives 1 instead of 0, so later steps can pick
// from lists that have an entry.
qint64 scaled(double base, double scale)
{
    return std::max<qint64>(1, std::llround(base * scale));
}

// Rounds to two decimals, halves away from zero: 3.14159 becomes 3.14.
double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Day 0 of the numbering used throughout. It has to stay above kDays, whose initial value is
// computed from it, since globals in one source file are initialized in the order they are
// written.
const QDate kFirstDay(kFirstYear, 1, 1);
// daysTo counts the steps between two dates, not the dates themselves, so 1 January to 31 December
// of a 365-day year gives 364. The added 1 brings in the last day, and valid day numbers run from
// 0 to kDays - 1.
const int kDays = static_cast<int>(kFirstDay.daysTo(QDate(kLastYear, 12, 31))) + 1;

QDate dayDate(int day)
{
    return kFirstDay.addDays(day);
}

// Dates as the pages store them: short text with a four-digit year.
QString shortDate(int day)
{
    return dayDate(day).toString(QStringLiteral("M/d/yyyy"));
}

// Modification times get a fixed noon instead of the clock, so the moment of generation does not
// leak into the rows.
QString stamp(int day)
{
    return dayDate(day).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:00:00");
}

// Reads the literals as UTF-8, which matters for entries with letters outside ASCII, such as the ñ
// in one of the trip places.
std::vector<QString> words(std::initializer_list<const char*> list)
{
    std::vector<QString> out;
    for (const char* w : list)
        out.push_back(QString::fromUtf8(w));
    return out;
}

// A failure of the program's code shows up as a message; every one is kept.
class CollectingDialogs final : public platform::Dialogs {
public:
    // Stores the text and answers Action straight away, so generation does not wait for anyone to
    // press a button. Generate later treats stored messages as failure.
    platform::Button show(const platform::Message& m) override
    {
        messages << m.text;
        return platform::Button::Action;
    }
    QStringList messages;
};

// Stands in for the real quitter: a request to quit is noted and the process carries on. The start
// value -1 keeps "not asked" apart from a request with exit code 0.
class RecordingQuitter final : public platform::Quitter {
public:
    void quit(int exitCode) override { requested = exitCode; }
    int requested = -1;
};

// Discards information lines and holds warnings in memory, so neither goes to the log that was
// installed before.
class QuietLog final : public platform::SystemLog {
public:
    void info(const QString&) override {}
    void warning(const QString& line) override { warnings << line; }
    QStringList warnings;
};

// One INSERT prepared once and run for every row.
class Inserter {
public:
    // Builds text such as INSERT INTO t (a,b) VALUES (?,?) with one mark per column. Table and
    // column names are pasted in as they are, so they must be names fixed in the code; only the
    // row values are bound. The database is held by reference and must outlive the inserter.
    Inserter(platform::Database& db, const QString& table, const QStringList& columns) : m_db(db)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        m_sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(','))
            + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
        // A failed prepare is not reported here, as a constructor has no result to give. The error
        // text is added to m_sql, and the first call to row returns it as the reason.
        m_st = db.prepare(m_sql);
        if (!m_st)
            m_sql += QStringLiteral(": ") + db.errorMessage();
        m_columns = columns.size();
    }
    // False (with the reason kept) when the row was not written.
    bool row(const QVariantList& values, QString* why)
    {
        // Both checks come before any binding: a statement that was not prepared, or a value list
        // whose length differs from the column list. They catch a column added to one list but
        // forgotten in the other.
        if (!m_st || values.size() != m_columns) {
            *why = m_st ? QStringLiteral("wrong value count for ") + m_sql : m_sql;
            return false;
        }
        // Positions count from 0 here. As the length was checked, every mark is bound anew for
        // each row and no value from the row before can remain.
        for (int i = 0; i < values.size(); ++i)
            m_st->bind(i, values.at(i));
        m_st->execute();
        // execute gives no result that is looked at; success is read from the connection's error
        // state right afterwards, before another statement can change it.
        if (m_db.error()) {
            *why = m_sql + QStringLiteral(": ") + m_db.errorMessage();
            return false;
        }
        return true;
    }

private:
    platform::Database& m_db;
    std::unique_ptr<platform::PreparedStatement> m_st;
    // Holds the statement text and, after a failed prepare, the database's error as well, so it
    // can serve as the failure reason.
    QString m_sql;
    int m_columns = 0;
};

// A PNG of `bytes` size, give or take a tenth: a colour gradient under noise,
// which compresses about as badly as a photograph does.
QByteArray picture(Rng& rng, int bytes)
{
    // The first guess assumes about 2.2 bytes of PNG per pixel, against 3 bytes raw. For 22528
    // bytes that is 10240 pixels, so a side of 101. The floor of 16 keeps the image usable for
    // very small requests.
    int side = std::max(16, static_cast<int>(std::sqrt(bytes / 2.2)));
    QByteArray png;
    // Each try draws a fresh image, so the number of random draws depends on how many tries are
    // needed. After six the last image is returned even if its size is still outside the
    // tolerance.
    for (int attempt = 0; attempt < 6; ++attempt) {
        QImage img(side, side, QImage::Format_RGB888);
        const int r0 = rng.below(192), g0 = rng.below(192), b0 = rng.below(192);
        for (int y = 0; y < side; ++y) {
            // QImage pads each row to a multiple of four bytes, so a row 101 pixels wide has 303
            // bytes of colour but takes 304. Asking for every row's start keeps the writes aligned
            // with it.
            uchar* line = img.scanLine(y);
            for (int x = 0; x < side; ++x) {
                // One draw serves all three channels: bits 0 to 5, 8 to 13 and 16 to 21 each give
                // noise from 0 to 63. Red also grows with x and green with y, while blue has only
                // its base and the noise.
                const quint64 n = rng.next();
                line[3 * x] = static_cast<uchar>(r0 + x * 63 / side + (n & 63));
                line[3 * x + 1] = static_cast<uchar>(g0 + y * 63 / side + ((n >> 8) & 63));
                line[3 * x + 2] = static_cast<uchar>(b0 + ((n >> 16) & 63));
            }
        }
        // Emptied before each try, so the size measured below is that of this try alone.
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        // Wanted size over actual size, so above 1 means the image came out too small. The lower
        // limit of 1 avoids dividing by zero if nothing was written.
        const double ratio = static_cast<double>(bytes) / std::max<qsizetype>(1, png.size());
        if (ratio > 0.9 && ratio < 1.1)
            break;
        // File size follows the area, so the side is corrected by the square root of the ratio: an
        // image that should be 1.44 times larger grows from side 100 to 120.
        side = std::max(16, static_cast<int>(side * std::sqrt(ratio)));
    }
    return png;
}

// What later steps need to know of a vehicle already written. Other tables refer to it by name, so
// names must be unique. motorized decides who gets fuel fills and trips, diesel who gets DEF
// fills, and mpg is the average that fill amounts are computed from.
struct Vehicle {
    QString name;
    QString kind;
    bool motorized = true;
    bool diesel = false;
    double mpg = 9;
    std::vector<qint64> odometer;   // reading at the end of each day
    std::vector<int> components;    // indexes into the component list
};

// One drawn service before it is written: day counts from kFirstDay, while component and vendor
// are indexes into m_parts and m_vendors, not row ids.
struct Service {
    int day;
    int component;
    int vendor;
};

// Writes all the rows and carries what one step leaves for the next. An object is meant for a
// single run, because the member lists and sums grow as the steps go and are not cleared.
class Generator {
public:
    explicit Generator(const Options& o) : m_rng(o.seed), m_counts(CountsFor(o.scale)) {}

    // Returns an empty string after a commit, otherwise the first reason for failure.
    QString run(platform::Database& db)
    {
        m_db = &db;
        // All rows go in under one transaction, which spares a commit per row. Every early return
        // below leaves before the commit.
        Data::Transaction tx;
        if (!tx.begun())
            return QStringLiteral("no transaction: ") + tx.errorMessage();
        // The chain stops at the first step that returns false. Components need the vehicles;
        // services need components and vendors; pictures, enhancements and counters need the
        // services; settled needs the postings collected by fills. As all steps draw from one
        // generator, moving even an independent step changes the rows of those after it.
        if (!vehicles() || !vendors() || !components() || !services() || !fills() || !lpFills() || !pictures()
            || !campgrounds() || !tires() || !fuses() || !inventory() || !enhancements() || !tasks() || !notes()
            || !counters() || !weighings() || !trips() || !settled())
            return m_why;
        if (!tx.commit())
            return QStringLiteral("commit: ") + tx.errorMessage();
        return QString();
    }

private:
    // Returns false so that a step can end with "return fail(...)". The first reason wins, and one
    // already placed in m_why by an inserter is not overwritten.
    bool fail(const QString& why)
    {
        if (m_why.isEmpty())
            m_why = why;
        return false;
    }

    bool vehicles()
    {
        const auto makes = words({"Tiffin", "Winnebago", "Newmar", "Airstream", "Grand Design", "Jayco",
                                  "Thor", "Forest River", "Entegra", "Fleetwood"});
        const auto kinds = words({"Motorhome", "Travel Trailer", "Tow Truck", "Towed Car"});
        const auto models = words({"Allegro", "Phaeton", "Dutch Star", "Classic", "Solitude", "Eagle",
                                   "Ram 3500", "Silverado 2500", "Jeep Wrangler", "Honda CR-V", "Accolade"});
        Inserter ins(*m_db, QStringLiteral("t_vehicle"),
                     {QStringLiteral("name"), QStringLiteral("version"), QStringLiteral("mod_time"),
                      QStringLiteral("year"), QStringLiteral("make"), QStringLiteral("model"), QStringLiteral("vin"),
                      QStringLiteral("date_of_purchase"), QStringLiteral("purchase_price"),
                      QStringLiteral("license"), QStringLiteral("cur_ometer"), QStringLiteral("cur_ometer_date"),
                      QStringLiteral("owner_name"), QStringLiteral("owner_state")});
        std::set<QString> names;
        // Kinds go round in turn, so 20 vehicles give five of each. The first is a Motorhome, both
        // motorized and diesel, which means that even a file with one vehicle has an owner for
        // fuel and DEF fills.
        for (qint64 i = 0; i < m_counts.vehicles; ++i) {
            Vehicle v;
            v.kind = kinds[static_cast<size_t>(i % 4)];
            v.motorized = v.kind != QLatin1String("Travel Trailer");
            v.diesel = v.kind == QLatin1String("Motorhome") || v.kind == QLatin1String("Tow Truck");
            v.mpg = v.kind == QLatin1String("Motorhome") ? 7.5 : v.kind == QLatin1String("Tow Truck") ? 13 : 26;
            const int year = m_rng.range(2008, 2016);
            const QString make = m_rng.pick(makes);
            QString name = QStringLiteral("%1 %2 %3").arg(year).arg(make, m_rng.pick(models));
            // A taken name is tried again with a newly drawn model and a number, starting at 2,
            // until it is free. Uniqueness matters because components, services, fills and trips
            // store the vehicle's name.
            for (int n = 2; names.count(name); ++n)
                name = QStringLiteral("%1 %2 %3 %4").arg(year).arg(make, m_rng.pick(models)).arg(n);
            names.insert(name);
            v.name = name;
            // A reading for every day: the chains of services and fills
            // that follow it never run backwards.
            qint64 odo = m_rng.range(2000, 60000);
            const int perDay = v.kind == QLatin1String("Towed Car") ? 20 : 30;
            v.odometer.resize(static_cast<size_t>(kDays));
            for (int d = 0; d < kDays; ++d) {
                // Adds at least 1 a day, so readings strictly rise and two different days cannot
                // share one. With perDay at 30 the daily step is 1 to 30.
                odo += 1 + m_rng.below(perDay);
                v.odometer[static_cast<size_t>(d)] = odo;
            }
            // cur_ometer is the value odo has after the loop, the reading of the last day, and
            // cur_ometer_date is that same day, so the row agrees with the end of the vehicle's
            // odometer list.
            if (!ins.row({name, QStringLiteral("277"), stamp(kDays - 1), QString::number(year), make,
                          name.section(QLatin1Char(' '), 2), QStringLiteral("1FT%1").arg(m_rng.next() % 100000000000ULL, 11, 10, QLatin1Char('0')),
                          shortDate(0), QStringLiteral("%1").arg(m_rng.range(20, 400) * 1000),
                          QStringLiteral("RV%1").arg(m_rng.range(1000, 9999)),
                          QVariant(static_cast<qlonglong>(odo)), shortDate(kDays - 1),
                          QStringLiteral("Pat Owner"), QStringLiteral("AZ")},
                         &m_why))
                return false;
            m_vehicles.push_back(std::move(v));
        }
        return true;
    }

    bool vendors()
    {
        const auto towns = words({"Quartzsite", "Tucson", "Elkhart", "Bend", "Moab", "Yuma", "Branson", "Ocala",
                                  "Santa Fe", "Boise", "Lake Havasu", "Amarillo", "Billings", "Gillette"});
        const auto trades = words({"RV Repair", "Tire & Wheel", "Diesel Service", "Camping World", "Truck Stop",
                                   "Auto Parts", "Mobile RV Tech", "Glass", "Propane", "Chassis Service",
                                   "Collision", "Detailing"});
        const auto types = words({"Repair", "Tires", "Fuel", "Parts", "Dealer", "Mobile"});
        Inserter ins(*m_db, QStringLiteral("t_vendor"),
                     {QStringLiteral("version"), QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("street"),
                      QStringLiteral("city"), QStringLiteral("state"), QStringLiteral("zip"), QStringLiteral("phone1"),
                      QStringLiteral("contact"), QStringLiteral("notes"), QStringLiteral("email"), QStringLiteral("web"),
                      QStringLiteral("tfLastContactsw"), QStringLiteral("mod_time")});
        std::set<QString> names;
        for (qint64 i = 0; i < m_counts.vendors; ++i) {
            const QString town = m_rng.pick(towns);
            QString name = town + QLatin1Char(' ') + m_rng.pick(trades);
            // Some owners type names in small letters; the lists sort them in.
            if (m_rng.chance(0.05))
                name = name.toLower();
            // The owner's home campground, named for the benchmark to find.
            if (i == 0)
                name = QString::fromLatin1(kHomeCampground);
            // The number is added to this untouched base each time, giving "Yuma Glass #2" and
            // then "Yuma Glass #3" instead of a growing tail. Repeats are to be expected: 14 towns
            // and 12 trades make 168 pairs, for 300 vendors at scale 1. The comparison is
            // case-sensitive, so a small-letter name counts as a different one.
            const QString base = name;
            for (int n = 2; names.count(name); ++n)
                name = base + QStringLiteral(" #%1").arg(n);
            names.insert(name);
            // The position in this list is what a Service keeps as its vendor, and the name is
            // what the rows store.
            m_vendors.push_back(name);
            if (!ins.row({QStringLiteral("277"), name, m_rng.pick(types),
                          QStringLiteral("%1 Main St").arg(m_rng.range(1, 9999)), town, QStringLiteral("AZ"),
                          QStringLiteral("%1").arg(m_rng.range(10000, 99999)),
                          QStringLiteral("555-%1").arg(m_rng.range(1000, 9999)), QStringLiteral("Service desk"),
                          QStringLiteral("Open weekdays"), QString(), QString(), QVariant(false), stamp(0)},
                         &m_why))
                return false;
        }
        return true;
    }

    bool components()
    {
        const auto kinds = words({"Water Pump", "Water Heater", "Furnace", "Roof Air Conditioner", "Refrigerator",
                                  "Generator", "Inverter", "House Batteries", "Chassis Battery", "Slide Out Motor",
                                  "Awning", "Leveling Jacks", "Front Tires", "Rear Tires", "Brakes", "Engine Oil",
                                  "Transmission", "Coolant", "Air Filter", "Fuel Filter", "Wiper Blades",
                                  "Entry Steps", "Toilet", "Holding Tank Sensors", "Converter", "Solar Panels",
                                  "Microwave", "Smoke Detector", "LP Detector", "Roof Sealant", "Tow Bar",
                                  "Hitch", "Wheel Bearings", "Suspension", "Windshield", "Dash Radio",
                                  "Backup Camera", "Fresh Water Filter", "Sewer Hose", "Surge Protector"});
        const auto brands = words({"Dometic", "Suburban", "Onan", "Atwood", "Lippert", "Michelin", "Cummins",
                                   "Freightliner", "Shurflo", "Norcold", "Magnum"});
        Inserter ins(*m_db, QStringLiteral("t_parts"),
                     {QStringLiteral("name"), QStringLiteral("brand_name"), QStringLiteral("cost"), QStringLiteral("desc"),
                      QStringLiteral("instal_date"), QStringLiteral("manf"), QStringLiteral("mod_time"),
                      QStringLiteral("model"), QStringLiteral("originalEquip"), QStringLiteral("pm_months"),
                      QStringLiteral("pm_odometer"), QStringLiteral("replaced"), QStringLiteral("sn"),
                      QStringLiteral("vehicle"), QStringLiteral("vehicle_type"), QStringLiteral("version")});
        std::set<QString> names;
        for (qint64 i = 0; i < m_counts.components; ++i) {
            // Components are dealt to the vehicles in turn, and the kind moves on once every
            // vehicle has had one. With 20 vehicles, i = 45 goes to vehicle 5 and has kind 45 / 20
            // = 2, a Furnace.
            Vehicle& v = m_vehicles[static_cast<size_t>(i % m_counts.vehicles)];
            const QString kind = kinds[static_cast<size_t>((i / m_counts.vehicles) % kinds.size())];
            // Takes the second word of the vehicle's name, so "2012 Tiffin Phaeton" gives "Tiffin
            // Furnace". Vehicles of the same make collide here, and the loop below numbers the
            // later ones.
            QString name = v.name.section(QLatin1Char(' '), 1, 1) + QLatin1Char(' ') + kind;
            // The owner's home campground, named for the benchmark to find.
            if (i == 0)
                name = QString::fromLatin1(kHomeCampground);
            const QString base = name;
            for (int n = 2; names.count(name); ++n)
                name = base + QStringLiteral(" %1").arg(n);
            names.insert(name);
            // Records the index the part is about to get, so it must come before the push_back.
            // Pictures and enhancements use this index plus 1 as the part's row id, which relies
            // on one row being inserted per part, in this order, into a table that starts empty.
            v.components.push_back(static_cast<int>(m_parts.size()));
            m_parts.push_back({name, static_cast<int>(i % m_counts.vehicles)});
            const QString brand = m_rng.pick(brands);
            // The pm_months and pm_odometer values are picked from temporary vectors; converting
            // to qlonglong copies each value before its vector is gone.
            if (!ins.row({name, brand, cents(m_rng.range(20, 3000) + m_rng.unit()), kind, shortDate(m_rng.below(kDays)),
                          brand, stamp(0), QStringLiteral("M-%1").arg(m_rng.range(100, 999)),
                          QVariant(m_rng.chance(0.7)), QVariant(qlonglong(m_rng.pick(std::vector<int>{0, 6, 12, 24}))),
                          QVariant(qlonglong(m_rng.pick(std::vector<int>{0, 5000, 10000, 30000}))), QVariant(false),
                          QStringLiteral("SN%1").arg(m_rng.next() % 1000000), v.name, v.kind, QStringLiteral("277")},
                         &m_why))
                return false;
        }
        return true;
    }

    bool services()
    {
        // Services are drawn first and written afterwards, so that the rows can go in by date and
        // row ids rise with the day.
        std::vector<Service> list;
        list.reserve(static_cast<size_t>(m_counts.services));
        for (qint64 i = 0; i < m_counts.services; ++i)
            list.push_back({m_rng.below(kDays), m_rng.below(static_cast<int>(m_parts.size())),
                            m_rng.below(static_cast<int>(m_vendors.size()))});
        // The stable sort keeps services of the same day in the order they were drawn. With a
        // plain sort that order could depend on the library, and so could the rows of the file.
        std::stable_sort(list.begin(), list.end(), [](const Service& a, const Service& b) { return a.day < b.day; });

        // Every service here is finished: it takes the status list's "Closed".
        const QStringList& statuses = GlobalModule::arServiceStatus;
        // Falls back to the first status in the list if "Closed" is not there; value(0) gives an
        // empty string for an empty list instead of failing.
        const QString closed = statuses.contains(QStringLiteral("Closed")) ? QStringLiteral("Closed") : statuses.value(0);
        const auto problems = words({"Leaking at the fitting", "Does not start", "Noisy when running",
                                     "Scheduled maintenance", "Worn out", "Replaced under recall", "Inspection"});
        Inserter ins(*m_db, QStringLiteral("t_service"),
                     {QStringLiteral("version"), QStringLiteral("mod_time"), QStringLiteral("comments"),
                      QStringLiteral("component"), QStringLiteral("cost"), QStringLiteral("cost_disc"),
                      QStringLiteral("cost_labor"), QStringLiteral("cost_parts"), QStringLiteral("cost_shop_supplies"),
                      QStringLiteral("cost_tax"), QStringLiteral("odmeter_serv"), QStringLiteral("problem"),
                      QStringLiteral("scheduled_emergency"), QStringLiteral("serv_comp_date"),
                      QStringLiteral("serv_vendor"), QStringLiteral("serv_start_date"), QStringLiteral("status"),
                      QStringLiteral("vehicle"), QStringLiteral("warrantied"), QStringLiteral("enhance_id")});
        for (const Service& s : list) {
            const Part& part = m_parts[static_cast<size_t>(s.component)];
            const Vehicle& v = m_vehicles[static_cast<size_t>(part.vehicle)];
            Cost c;
            c.labor = cents(m_rng.range(0, 600) + m_rng.unit());
            c.parts = cents(m_rng.range(0, 900) + m_rng.unit());
            c.shop = cents(m_rng.range(0, 25) + m_rng.unit());
            // Tax is 8 percent of the parts alone: parts of 250.00 give 20.00.
            c.tax = cents(c.parts * 0.08);
            c.discount = m_rng.chance(0.1) ? cents(m_rng.range(5, 50)) : 0.0;
            // Every term is already rounded to cents, so the stored columns add up to the stored
            // amount. Labor 100, parts 250, shop 10 and tax 20 less a discount of 30 make 350.
            c.amount = cents(c.labor + c.parts + c.shop + c.tax - c.discount);
            const int year = dayDate(s.day).year();
            // The same cost is added under the vehicle, the component and the vendor, each for the
            // service's year. counters() posts these sums later, so a service written without them
            // would leave the yearly counters short.
            m_vehicleCosts[{v.name, year}] += c;
            m_partCosts[{part.name, year}] += c;
            m_vendorCosts[{m_vendors[static_cast<size_t>(s.vendor)], year}] += c;
            // The list is sorted by day, so after the loop each year holds the day of its last
            // service. post() uses it as the posting date.
            m_yearDay[year] = s.day;
            // Starts up to two days before completion, but not before day 0: a service on day 1
            // with a draw of 2 starts on day 0.
            const int start = std::max(0, s.day - m_rng.below(3));
            // The odometer value is the vehicle's reading on the completion day, so it fits the
            // fills and trips of that date. enhance_id stays 0 until enhancements() links the
            // service to a project. A braced list is evaluated from left to right, so moving a
            // value that draws changes what the others get.
            if (!ins.row({QStringLiteral("277"), stamp(s.day), m_rng.pick(problems), part.name, c.amount, c.discount,
                          c.labor, c.parts, c.shop, c.tax,
                          QString::number(v.odometer[static_cast<size_t>(s.day)]), m_rng.pick(problems),
                          m_rng.chance(0.8) ? QStringLiteral("Scheduled") : QStringLiteral("Emergency"),
                          shortDate(s.day), m_vendors[static_cast<size_t>(s.vendor)], shortDate(start),
                          closed, v.name, m_rng.chance(0.05) ? QStringLiteral("Yes") : QStringLiteral("No"),
                          QVariant(qlonglong(0))},
                         &m_why))
                return false;
            // The id must be read before any other insert on this connection. The two lists grow
            // together, and the same position in both describes one service.
            m_serviceIds.push_back(m_db->lastRowID());
            m_serviceVehicle.push_back(part.vehicle);
        }
        return true;
    }

    // Fuel and DEF fills: each vehicle's readings rise from fill to fill,
    // and every fill carries the reading of the one before it.
    bool fills()
    {
        // Owner lists for the two fill tables, as indexes into m_vehicles: fuel goes to anything
        // motorized, DEF only to diesels.
        std::vector<int> fuelVehicles, defVehicles;
        for (size_t i = 0; i < m_vehicles.size(); ++i) {
            if (m_vehicles[i].motorized)
                fuelVehicles.push_back(static_cast<int>(i));
            if (m_vehicles[i].diesel)
                defVehicles.push_back(static_cast<int>(i));
        }
        // fillTable divides by the number of owners, so neither list may be empty. The first
        // vehicle steps in if the kinds supply no owner.
        if (fuelVehicles.empty())
            fuelVehicles.push_back(0);
        if (defVehicles.empty())
            defVehicles.push_back(fuelVehicles.front());
        // The two tables share a layout except for the names of the version and cost columns,
        // which are passed in. Each keeps its own list of postings for settled().
        return fillTable(QStringLiteral("t_fuel"), QStringLiteral("VF_version"), QStringLiteral("cost"),
                         m_counts.fuelFills, fuelVehicles, false, m_fuelPostings)
            && fillTable(QStringLiteral("t_def"), QStringLiteral("vf_version"), QStringLiteral("paid"),
                         m_counts.defFills, defVehicles, true, m_defPostings);
    }

    // What the Fuel page's first opening does to a file: the monthly
    // counters made from the fills, and the file marked settled (the fills'
    // chains are whole as written), so no run pays for it.
    bool settled()
    {
        // An empty FuelVehicle is treated as "All". Rebuild receives the postings gathered while
        // the fills were written, so this step has to come after fills().
        const QString filter = GlobalModule::FuelVehicle.isEmpty() ? QStringLiteral("All") : GlobalModule::FuelVehicle;
        if (!MonthlyCounters::Rebuild(MonthlyCounters::Fuel(), filter, m_fuelPostings)
            || !MonthlyCounters::Rebuild(MonthlyCounters::DEF(), filter, m_defPostings))
            return fail(QStringLiteral("the fill counters"));
        // The mark is recorded only after both counter sets were rebuilt, so a file does not carry
        // it without its counters.
        if (!AppControl::record(*m_db, QString::fromLatin1(AppControl::kFillsSettledKey)))
            return fail(QStringLiteral("the settled mark: ") + m_db->errorMessage());
        return true;
    }

    // Writes the fills of one table owner by owner and adds one posting per row. The flag def
    // selects DEF consumption and prices.
    bool fillTable(const QString& table, const QString& versionColumn, const QString& costColumn, qint64 count,
                   const std::vector<int>& owners, bool def, std::vector<MonthlyCounters::Posting>& postings)
    {
        const auto places = words({"Pilot", "Love's", "Flying J", "TA", "Costco", "Maverik", "Buc-ee's", "Shell"});
        const auto payments = words({"Visa Card", "Cash", "Debit Card", "Master Card"});
        Inserter ins(*m_db, table,
                     {versionColumn, costColumn, QStringLiteral("cost_per_gal"), QStringLiteral("date"),
                      QStringLiteral("gal"), QStringLiteral("location"), QStringLiteral("distance"), QStringLiteral("mpg"),
                      QStringLiteral("odometer"), QStringLiteral("prevodmeter"), QStringLiteral("paytype"),
                      QStringLiteral("vehicle"), QStringLiteral("Exclude"), QStringLiteral("mod_time")});
        for (size_t o = 0; o < owners.size(); ++o) {
            const Vehicle& v = m_vehicles[static_cast<size_t>(owners[o])];
            // Splits the count evenly and gives the remainder to the first owners. 10000 fills
            // over 15 owners are 666 each with 10 over, so the first ten get 667.
            const qint64 mine = count / static_cast<qint64>(owners.size())
                + (static_cast<qint64>(o) < count % static_cast<qint64>(owners.size()) ? 1 : 0);
            // Distinct days, so consecutive readings always differ.
            std::set<int> days;
            // The cap at kDays is needed because a set of distinct days cannot grow beyond the
            // number of days, and the loop would not end. The set also hands the days out in
            // ascending order, which makes the readings rise.
            while (static_cast<qint64>(days.size()) < std::min<qint64>(mine, kDays))
                days.insert(m_rng.below(kDays));
            // Gallons are based on the miles driven since the last fill. The first fill has none
            // before it, so it is given a start 100 miles below the reading of day 0, which gives
            // a positive distance even on day 0.
            qint64 previous = v.odometer.front() - 100;
            // The stored figures are the ones the program's chain gives: the
            // first fill links to reading 0, then each to the one before.
            qint64 linked = 0;
            for (int day : days) {
                const qint64 odo = v.odometer[static_cast<size_t>(day)];
                const double driven = static_cast<double>(odo - previous);
                // Fuel economy varies from 85 to 115 percent of the vehicle's average. DEF is used
                // 40 times more slowly without variation, so a Motorhome at 7.5 gets 300 miles to
                // the gallon of it, and no draw is made for it.
                const double mpg = def ? v.mpg * 40 : v.mpg * (0.85 + 0.3 * m_rng.unit());
                const double gal = std::round(driven / mpg * 1000.0) / 1000.0;
                // Prices run from 2.20 to 4.70 for fuel and from 2.80 to 5.30 for DEF.
                const double price = cents((def ? 2.8 : 2.2) + 2.5 * m_rng.unit());
                const double cost = cents(gal * price);
                // Measured from the linked reading, not from previous. With readings 5000 and 5300
                // the stored distances are 5000 and 300; after the first fill both starting points
                // are the same.
                const double distance = static_cast<double>(odo) - static_cast<double>(linked);
                // The price per gallon is recomputed from the rounded cost, so it can differ
                // slightly from the drawn price. Both divisions are guarded against an amount that
                // rounds to zero gallons.
                if (!ins.row({QStringLiteral("277"), cost, gal != 0 ? cost / gal : 0.0, shortDate(day), gal,
                              m_rng.pick(places), distance, gal != 0 ? distance / gal : 0.0,
                              static_cast<double>(odo), static_cast<double>(linked), m_rng.pick(payments), v.name,
                              QVariant(false), stamp(day)},
                             &m_why))
                    return false;
                // Built from the very values just stored, including the date text, so that
                // counters made from the postings match the rows. It must stay in step with the
                // row above.
                postings.push_back({gal, cost, MonthlyCounters::CountedDistance(distance, static_cast<double>(odo)),
                                    MonthlyCounters::YearMonth(shortDate(day)), v.name});
                previous = odo;
                linked = odo;
            }
        }
        return true;
    }

    bool lpFills()
    {
        const auto places = words({"Camp store", "U-Haul", "AmeriGas", "Tractor Supply", "Ferrellgas"});
        Inserter ins(*m_db, QStringLiteral("lp_DBT"),
                     {QStringLiteral("LP_version"), QStringLiteral("location"), QStringLiteral("cost_per_gal"),
                      QStringLiteral("date"), QStringLiteral("cost"), QStringLiteral("gal"), QStringLiteral("mod_time"),
                      QStringLiteral("paytype")});
        std::vector<int> days;
        for (qint64 i = 0; i < m_counts.lpFills; ++i)
            days.push_back(m_rng.below(kDays));
        // Sorted so that the rows go in by date. The entries are plain numbers, so equal days
        // cannot be told apart and no stable sort is needed.
        std::sort(days.begin(), days.end());
        for (int day : days) {
            const int gal = m_rng.range(3, 30);
            const double price = cents(2.5 + 2 * m_rng.unit());
            // Price and cost are text with two decimals, while gallons are a whole number: 10
            // gallons at 3.25 are stored as "3.25", "32.50" and 10.
            if (!ins.row({QStringLiteral("277"), m_rng.pick(places), QString::number(price, 'f', 2), shortDate(day),
                          QString::number(cents(gal * price), 'f', 2), QVariant(qlonglong(gal)), stamp(day),
                          QStringLiteral("Cash")},
                         &m_why))
                return false;
        }
        return true;
    }

    // Weighings at a scale: motorized vehicles as motorhomes with a towed
    // car, the others behind a truck; only typed inputs are stored, as text.
    bool weighings()
    {
        // These six columns open both tables. Each list below adds nine of its own, so one loop
        // can fill a row for either table; a field added to only one of them makes row() refuse
        // that table's rows for a wrong value count.
        const QStringList key{QStringLiteral("vehicle"), QStringLiteral("tow_vehicle"), QStringLiteral("date"),
                              QStringLiteral("vendor"), QStringLiteral("mod_time"), QStringLiteral("FYR_rbFuel")};
        const QStringList mh{QStringLiteral("MH_tfMHfrontcurb"), QStringLiteral("MH_tfMHfrontstreet"),
                             QStringLiteral("MH_tfMHrearcurb"), QStringLiteral("MH_tfMHrearstreet"),
                             QStringLiteral("MH_tfMHFrontGAWR"), QStringLiteral("MH_tfMHRearGAWR"),
                             QStringLiteral("FYR_tfFuel"), QStringLiteral("FYR_tfFresh"), QStringLiteral("FYR_tfPas")};
        const QStringList tt{QStringLiteral("trk_tfTrkfrontcurb"), QStringLiteral("trk_tfTrkfrontstreet"),
                             QStringLiteral("trk_tfTrkRearcurb"), QStringLiteral("trk_tfTrkRearstreet"),
                             QStringLiteral("tT_tfTTfrontcurb"), QStringLiteral("tT_tfTTfrontstreet"),
                             QStringLiteral("tTInfo_tfTrkOnly"), QStringLiteral("tTWt_tfGCWRa"), QStringLiteral("FYR_tfPas")};
        Inserter insMH(*m_db, QStringLiteral("weight_mh"), key + mh);
        Inserter insTT(*m_db, QStringLiteral("weight_tt"), key + tt);
        for (qint64 i = 0; i < m_counts.weighings; ++i) {
            const Vehicle& v = m_vehicles[static_cast<size_t>(m_rng.below(int(m_vehicles.size())))];
            const Vehicle& towed = m_vehicles[static_cast<size_t>(m_rng.below(int(m_vehicles.size())))];
            const int day = m_rng.below(kDays);
            QVariantList row{v.name, towed.name, shortDate(day), m_rng.pick(m_vendors), stamp(day),
                             QVariant(qlonglong(v.diesel ? 1 : 0))};
            // The nine values follow the order of the column lists: the first six are 2000 to 9000
            // and the last three 1 to 80. Reordering the columns moves them into the wrong range.
            for (int f = 0; f < 9; ++f)
                row << QString::number(f >= 6 ? m_rng.range(1, 80) : m_rng.range(2000, 9000));
            if (!(v.motorized ? insMH : insTT).row(row, &m_why))
                return false;
        }
        return true;
    }

    // Every vehicle has its picture; the rest are gallery pictures of
    // services (most) and components.
    bool pictures()
    {
        // Counts down over both loops, so the vehicle pictures are part of the total. Of 2000
        // pictures and 20 vehicles, 1980 remain for the gallery; with too few pictures the later
        // vehicles get none.
        qint64 left = m_counts.pictures;
        // Picture sizes are drawn between 22528 and 55296 bytes, and picture() then comes close to
        // the drawn value.
        auto size = [this] { return m_rng.range(22 * 1024, 54 * 1024); };
        auto vehiclePic = m_db->prepare(QStringLiteral("UPDATE t_vehicle SET pic = ? WHERE name = ?"));
        for (size_t i = 0; i < m_vehicles.size() && left > 0; ++i, --left) {
            vehiclePic->bindBlob(0, picture(m_rng, size()));
            vehiclePic->bindText(1, m_vehicles[i].name);
            vehiclePic->execute();
            if (m_db->error())
                return fail(QStringLiteral("vehicle picture: ") + m_db->errorMessage());
        }
        Inserter ins(*m_db, QStringLiteral("t_picture277"),
                     {QStringLiteral("version"), QStringLiteral("created"), QStringLiteral("modified"),
                      QStringLiteral("owner"), QStringLiteral("note"), QStringLiteral("ownerid"),
                      QStringLiteral("picturedata"), QStringLiteral("picturename")});
        for (qint64 i = 0; left > 0; ++i, --left) {
            const bool service = m_rng.chance(0.75);
            // Services are addressed by the row ids saved when they were written. Components are
            // addressed by index plus 1, the row id they get from being inserted in order into an
            // empty table.
            const qint64 owner = service ? m_serviceIds[static_cast<size_t>(m_rng.below(static_cast<int>(m_serviceIds.size())))]
                                         : m_rng.below(static_cast<int>(m_parts.size())) + 1;
            const int day = m_rng.below(kDays);
            // The owner text tells which table ownerid belongs to, "serv" or "part"; the number
            // alone would be ambiguous, since both tables can use the same ids.
            if (!ins.row({QVariant(qlonglong(277)), stamp(day), stamp(day),
                          service ? QStringLiteral("serv") : QStringLiteral("part"), QString(), QVariant(owner),
                          picture(m_rng, size()), QStringLiteral("Picture %1").arg(i + 1)},
                         &m_why))
                return false;
        }
        return true;
    }

    // Tires come in sets: each vehicle gets a set every few years, its
    // tires made in the same weeks, the older sets long due.
    bool tires()
    {
        const auto positions = words({"Front, curb side", "Front, street side", "Rear, curb_inside",
                                      "Rear, curb_outside", "Rear, street_inside", "Rear, street_outside",
                                      "Spare"});
        const auto makers = words({"Michelin", "Goodyear", "Bridgestone", "Toyo", "Continental"});
        const auto sizes = words({"275/80R22.5", "255/70R22.5", "235/85R16", "LT265/70R17", "225/65R17"});
        Inserter ins(*m_db, QStringLiteral("tires"),
                     {QStringLiteral("mod_time"), QStringLiteral("brand"), QStringLiteral("dot_week_of_manf"),
                      QStringLiteral("dot_year_of_manf"), QStringLiteral("manf"), QStringLiteral("max_psi"),
                      QStringLiteral("notify"), QStringLiteral("position"), QStringLiteral("psi"),
                      QStringLiteral("size"), QStringLiteral("vehicle"), QStringLiteral("wheel_diameter")});
        qint64 made = 0;
        // Goes round the vehicles until enough tires are made, so each further round adds another
        // set. At scale 1 a round is 5 sets of 7 and 15 sets of 5, or 110 tires, and 400 tires end
        // within the fourth round.
        for (size_t v = 0; made < m_counts.tires; v = (v + 1) % m_vehicles.size()) {
            const Vehicle& vehicle = m_vehicles[v];
            // The set size must not exceed the seven entries of positions, because the tire's
            // number within the set is used as an index into that list.
            const int setSize = vehicle.kind == QLatin1String("Motorhome") ? 7 : 5;
            const int day = m_rng.below(kDays);
            const QDate bought = dayDate(day);
            const QString week = QStringLiteral("%1").arg(m_rng.range(1, 52), 2, 10, QLatin1Char('0'));
            // Two digits with a leading zero, so 2009 becomes "09". About three sets in ten were
            // made in the year before they were bought.
            const QString year = QStringLiteral("%1").arg((bought.year() - (m_rng.chance(0.3) ? 1 : 0)) % 100, 2, 10,
                                                          QLatin1Char('0'));
            const QString maker = m_rng.pick(makers);
            const QString size = m_rng.pick(sizes);
            const QString life = QString::number(m_rng.range(5, 7));
            // Week, year, maker, size and life were drawn once above and are shared by the whole
            // set; only the pressure is drawn per tire. The second condition cuts the last set
            // short when the total is reached.
            for (int t = 0; t < setSize && made < m_counts.tires; ++t, ++made) {
                if (!ins.row({stamp(day), maker + QStringLiteral(" XZE"), week, year, maker,
                              QStringLiteral("110"), life, positions[static_cast<size_t>(t)],
                              QString::number(m_rng.range(80, 105)), size, vehicle.name, size.right(4)},
                             &m_why))
                    return false;
            }
        }
        return true;
    }

    // The fuse kinds each vehicle keeps, with their counts.
    bool fuses()
    {
        // Creates the table from the program's schema text, before the inserter below prepares a
        // statement that needs it.
        m_db->sqlExecute(SchemaTables::fusesCreateSql());
        if (m_db->error())
            return fail(QStringLiteral("Fuses: ") + m_db->errorMessage());
        std::vector<qint64> ids;
        // Fuses refer to vehicles by id, not by name, so the ids are read back from the table. The
        // fixed order makes the dealing below repeatable.
        for (platform::RecordSet rs = m_db->sqlSelect(QStringLiteral("SELECT id FROM t_vehicle ORDER BY id"));
             !rs.eof(); rs.moveNext())
            ids.push_back(rs.column(0).toInt64());
        // An empty list would make the modulo below divide by zero.
        if (ids.empty())
            return fail(QStringLiteral("Fuses: no vehicles"));
        // "Blade" is listed three times out of four, which makes it three times as likely as
        // "Glass".
        const auto types = words({"Blade", "Blade", "Blade", "Glass"});
        const auto sizes = words({"Regular", "Maxi", "Mini", "Low-Profile Mini", "Micro2", "Micro3"});
        const std::vector<double> amps{0.5, 1, 2, 3, 4, 5, 7.5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 120};
        Inserter ins(*m_db, QStringLiteral("Fuses"),
                     {QStringLiteral("VehicleID"), QStringLiteral("Type"), QStringLiteral("Size"),
                      QStringLiteral("Amps"), QStringLiteral("Installed"), QStringLiteral("Spare"),
                      QStringLiteral("Created"), QStringLiteral("Modified")});
        for (qint64 i = 0; i < m_counts.fuses; ++i) {
            // Seconds since 1970 at midnight UTC. With local time the stored number would depend
            // on the time zone of the machine that makes the file.
            const double when = double(dayDate(m_rng.below(kDays)).startOfDay(Qt::UTC).toSecsSinceEpoch());
            if (!ins.row({QVariant(qlonglong(ids[static_cast<size_t>(i) % ids.size()])), m_rng.pick(types),
                          m_rng.pick(sizes), m_rng.pick(amps), QVariant(qlonglong(m_rng.range(0, 8))),
                          QVariant(qlonglong(m_rng.range(0, 5))), when, when},
                         &m_why))
                return false;
        }
        return true;
    }

    bool campgrounds()
    {
        using namespace GlobalModule;
        // Called before anything reads the arCG lists, which the checklists, the fees and later
        // the reservations draw from.
        BuildCampgroundLists();
        // Ties a table to the list of items it offers. The items pointer refers to GlobalModule's
        // own list, so nothing here may change it.
        struct Checklist {
            const char* table;
            const QStringList* items;
            const char* key;   // the list the user's additions belong to
        };
        const Checklist lists[] = {
            {"CGSite", &arCGSiteList, "arCGSite"},         {"CGFac", &arCGFacList, "arCGFac"},
            {"CGSvc", &arCGSvcList, "arCGSvc"},
            {"CGPayMeth", &arCGPayMethList, "arCGPayMeth"}, {"CGTypeSite", &arCGTypeSiteList, "arCGTypeSite"},
            {"CGElectrical", &arCGElectList, "arCGElect"}, {"CGDiscount", &arCGDiscountList, "arCGDiscount"},
            {"CGRent", &arCGRentList, "arCGRent"},          {"CGActivitylist", &arCGActivesList, "arCGActives"},
            {"CGAddFee", &arCGAddFeeList, "arCGFee"},    {"CGRulesCB", &arCGRulesList, "arCGRules"},
        };
        // A few items of the user's own in each list that takes them.
        const auto own = words({"Golf Cart Rental", "Dog Wash", "ev charger", "Pickleball", "Zip Line", "Sauna"});
        Inserter adds(*m_db, QStringLiteral("CGarListAdds"),
                      {QStringLiteral("arlist_item"), QStringLiteral("version"), QStringLiteral("item"),
                       QStringLiteral("arlist"), QStringLiteral("mod_time")});
        // Additions are collected per key and joined to a copy of the list for each campground
        // below, which leaves the global lists as they are.
        std::map<QString, QStringList> extra;
        for (const Checklist& l : lists) {
            if (!l.key)
                continue;
            const QString key = QString::fromLatin1(l.key);
            for (int k = 0; k < 2; ++k) {
                const QString item = own[static_cast<size_t>(m_rng.below(static_cast<int>(own.size())))];
                // Two items are drawn per list; one that was already drawn or is part of the
                // standard list is skipped, so a list can end up with fewer than two additions.
                if (extra[key].contains(item) || l.items->contains(item))
                    continue;
                extra[key] << item;
                // The first column joins the list's key and the item, as in "arCGSiteSauna", so
                // one item can be added to several lists.
                if (!adds.row({key + item, QString(), item, key, stamp(0)}, &m_why))
                    return false;
            }
        }

        const auto first = words({"Shady", "Desert", "Pine", "River", "Lake", "Canyon", "Eagle", "Sunset", "Cedar",
                                  "Red Rock", "Ocean", "Aspen"});
        const auto second = words({"Pines", "Oasis", "Bend", "Shores", "Ridge", "Hollow", "Meadows", "Cove"});
        const auto third = words({"RV Park", "Campground", "RV Resort", "State Park", "KOA", "Camp"});
        const auto types = words({"Private", "State", "National Park", "COE", "BLM", "County"});
        const QStringList states = GlobalModule::BuildUSList();
        Inserter ins(*m_db, QStringLiteral("CampGround"),
                     {QStringLiteral("tfCGName"), QStringLiteral("version"), QStringLiteral("pumCGType"),
                      QStringLiteral("pumState"), QStringLiteral("tfCGAddress1"), QStringLiteral("tfCGAltitude"),
                      QStringLiteral("tfCGCity"), QStringLiteral("tfCGPhone1"), QStringLiteral("tfCGLastVisit"),
                      QStringLiteral("tfCGTimesVisited"), QStringLiteral("tfCGzip"), QStringLiteral("mod_time")});
        // One prepared statement per checklist table, built in the order of lists. The loop below
        // uses the same index for both, so the orders must stay equal.
        std::vector<std::unique_ptr<Inserter>> rows;
        for (const Checklist& l : lists)
            rows.push_back(std::make_unique<Inserter>(
                *m_db, QString::fromLatin1(l.table),
                QStringList{QStringLiteral("cg_item"), QStringLiteral("campground"), QStringLiteral("item"),
                            QStringLiteral("yes"), QStringLiteral("rate"), QStringLiteral("mod_time")}));
        // The fees of the site kinds a campground offers.
        Inserter fees(*m_db, QStringLiteral("CGFee"),
                      {QStringLiteral("cg_item"), QStringLiteral("campground"), QStringLiteral("flag"),
                       QStringLiteral("site_type"), QStringLiteral("ps_daily"), QStringLiteral("ps_weekly"),
                       QStringLiteral("ps_monthly"), QStringLiteral("os_daily"), QStringLiteral("os_weekly"),
                       QStringLiteral("mod_time")});
        std::set<QString> names;
        for (qint64 i = 0; i < m_counts.campgrounds; ++i) {
            QString name = m_rng.pick(first) + QLatin1Char(' ') + m_rng.pick(second) + QLatin1Char(' ') + m_rng.pick(third);
            // The owner's home campground, named for the benchmark to find.
            if (i == 0)
                name = QString::fromLatin1(kHomeCampground);
            const QString base = name;
            // Only 12 x 8 x 6 = 576 names can be put together, fewer than the 2000 campgrounds at
            // scale 1, so many need a number. The other campground tables refer to a campground by
            // this name.
            for (int n = 2; names.count(name); ++n)
                name = base + QStringLiteral(" %1").arg(n);
            names.insert(name);
            const int day = m_rng.below(kDays);
            if (!ins.row({name, QString(), m_rng.pick(types), states.at(m_rng.below(static_cast<int>(states.size()))),
                          QStringLiteral("%1 Park Road").arg(m_rng.range(1, 9999)),
                          QVariant(qlonglong(m_rng.range(0, 9000))), QStringLiteral("Springfield"),
                          QStringLiteral("555-%1").arg(m_rng.range(1000, 9999)), shortDate(day),
                          QString::number(m_rng.range(1, 12)), QStringLiteral("%1").arg(m_rng.range(10000, 99999)),
                          stamp(day)},
                         &m_why))
                return false;
            // as_const keeps the loop from detaching, and so copying, the shared Qt list.
            for (const QString& kind : std::as_const(arCGFeeList)) {
                if (!m_rng.chance(0.6))
                    continue;
                // The other rates follow from the daily one: 50 gives 300 a week and 1100 a month,
                // and the os_ rates are 40 a day and 240 a week.
                const int daily = m_rng.range(15, 90);
                const double offDaily = daily * 0.8;
                if (!fees.row({name + kind, name, QStringLiteral("p"), kind, QVariant(qlonglong(daily)),
                               QVariant(qlonglong(daily * 6)), QVariant(qlonglong(daily * 22)), QVariant(offDaily),
                               QVariant(offDaily * 6), stamp(day)},
                              &m_why))
                    return false;
            }
            for (size_t k = 0; k < std::size(lists); ++k) {
                QStringList items = *lists[k].items;
                if (lists[k].key)
                    items += extra[QString::fromLatin1(lists[k].key)];
                std::set<int> chosen;
                // The wish for 2 to 8 items is capped at the length of the list. Without the cap
                // the loop below could not collect enough distinct items and would not end.
                const int want = std::min<int>(static_cast<int>(items.size()), m_rng.range(2, 8));
                while (static_cast<int>(chosen.size()) < want)
                    chosen.insert(m_rng.below(static_cast<int>(items.size())));
                for (int c : chosen) {
                    const QString& item = items.at(c);
                    // Fees and rentals are amounts with cents.
                    const QString table = QString::fromLatin1(lists[k].table);
                    // The table decides the kind of value: amounts from 0.00 to 60.00 as decimals,
                    // ratings from 0 to 10, and whole numbers up to 60 for the rest.
                    const bool amount = table == QLatin1String("CGAddFee") || table == QLatin1String("CGRent");
                    const bool rating = table == QLatin1String("CGSite") || table == QLatin1String("CGFac");
                    const QVariant value = amount ? QVariant(m_rng.range(0, 6000) / 100.0)
                                                  : QVariant(qlonglong(m_rng.range(0, rating ? 10 : 60)));
                    if (!rows[k]->row({name + item, name, item, QVariant(m_rng.chance(0.8)), value, stamp(day)},
                                      &m_why))
                        return false;
                }
            }
        }
        // Taken from the set, so the names are in sorted order and not in the order they were
        // written. The three steps below pick from this list by index.
        const std::vector<QString> all(names.begin(), names.end());
        return visits(all) && reservations(all) && businesses(all);
    }

    // The campground of a reservation or business: the home campground for
    // `homeShare` of them, any other at random.
    const QString& someCampground(const std::vector<QString>& names, double homeShare)
    {
        // Static because the function returns a reference, which has to stay valid after the call.
        static const QString home = QString::fromLatin1(kHomeCampground);
        return m_rng.chance(homeShare) ? home : names.at(static_cast<size_t>(m_rng.below(static_cast<int>(names.size()))));
    }

    // Reservations made over the years, the arrival date unique over the
    // table, some of them still ahead.
    bool reservations(const std::vector<QString>& names)
    {
        if (names.empty())
            return true;
        // Reservations run one year past the last day of the other records, which is why some lie
        // ahead and why kDays cannot serve as the span here.
        const QDate start(kFirstYear, 1, 1);
        const int span = static_cast<int>(start.daysTo(QDate(kLastYear + 1, 12, 31))) + 1;
        // One arrival per day at most, so the count is capped at the number of days; the loop
        // collecting distinct days could not finish otherwise.
        const qint64 want = std::min<qint64>(m_counts.reservations, span);
        std::set<int> days;
        while (static_cast<qint64>(days.size()) < want)
            days.insert(m_rng.below(span));
        const auto payments = words({"Visa Card", "Cash", "Master Card", "Personal Checks", "Debit Card"});
        const auto people = words({"Pat at the desk", "online", "Sam", "phone, Lee"});
        // Writes the same month/day/year form as shortDate, but takes a date, because these dates
        // can fall outside the numbered days.
        auto text = [](const QDate& d) { return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()); };
        Inserter ins(*m_db, QStringLiteral("CGReservations"),
                     {QStringLiteral("tfArrivalDate"), QStringLiteral("campground"), QStringLiteral("tfDepartDate"),
                      QStringLiteral("tfNights"), QStringLiteral("tfCost"), QStringLiteral("tfDepositAmt"),
                      QStringLiteral("tfDateResMade"), QStringLiteral("tfConfirm"), QStringLiteral("tfResPerson"),
                      QStringLiteral("pumPayMethod"), QStringLiteral("pumSiteType"), QStringLiteral("taNote"),
                      QStringLiteral("mod_time")});
        for (int day : days) {
            const QDate arrival = start.addDays(day);
            const int nights = m_rng.range(1, 21);
            const int cost = m_rng.range(25, 95) * nights;
            // The deposit is a fifth of the cost in whole dollars: 3 nights at 51 cost 153, so the
            // deposit is 30. The reservation is made 7 to 200 days before arrival. Site types come
            // from arCGFeeList, which must have entries by now.
            if (!ins.row({text(arrival), someCampground(names, 0.4), text(arrival.addDays(nights)),
                          QString::number(nights), QStringLiteral("$%1.00").arg(cost),
                          QStringLiteral("$%1.00").arg(cost / 5), text(arrival.addDays(-m_rng.range(7, 200))),
                          QStringLiteral("R%1").arg(m_rng.range(10000, 99999)), m_rng.pick(people),
                          m_rng.pick(payments), GlobalModule::arCGFeeList.at(m_rng.below(int(GlobalModule::arCGFeeList.size()))),
                          QStringLiteral("Pull-through requested."), stamp(0)},
                         &m_why))
                return false;
        }
        return true;
    }

    // Businesses near the campgrounds with their tags and ratings.
    bool businesses(const std::vector<QString>& names)
    {
        if (names.empty())
            return true;
        const auto kinds = words({"Diner", "Hardware", "Laundromat", "RV Service", "Grocery", "Brewery", "Pharmacy",
                                  "Bait & Tackle", "Car Wash", "Museum"});
        const auto owners = words({"Joe", "Maria", "Lee", "Ole"});
        const auto tags = words({"Good", "Bad", "Food", "Swimming", "Medical", "POI", "Laundry", "Barber_Shop",
                                 "Car_Wash", "Fun", "RV_Repair", "RV_Parts", "Shopping_Mall"});
        Inserter ins(*m_db, QStringLiteral("CGBuz"),
                     {QStringLiteral("cg_item"), QStringLiteral("campground"), QStringLiteral("item"),
                      QStringLiteral("rate"), QStringLiteral("tag"), QStringLiteral("note"), QStringLiteral("mod_time")});
        for (qint64 i = 0; i < m_counts.businesses; ++i) {
            const QString& campground = someCampground(names, 0.2);
            // The running number makes every item different, as in "Joe's Diner 1", so the
            // combined cg_item below does not repeat even when owner, kind and campground do.
            const QString item = QStringLiteral("%1's %2").arg(m_rng.pick(owners))
                                     .arg(m_rng.pick(kinds)) + QStringLiteral(" %1").arg(i + 1);
            // One or two tags share a single column, separated by a comma.
            QStringList tagText{m_rng.pick(tags)};
            if (m_rng.chance(0.5))
                tagText << m_rng.pick(tags);
            if (!ins.row({campground + item, campground, item, QVariant(qlonglong(m_rng.range(0, 10))),
                          tagText.join(QLatin1Char(',')), QStringLiteral("Open till 9."), stamp(0)},
                         &m_why))
                return false;
        }
        return true;
    }

    // Stays at the campgrounds. The arrival date is unique over the table,
    // so the stays spread over twenty years, one per arrival day.
    bool visits(const std::vector<QString>& names)
    {
        if (names.empty())
            return true;
        // Nineteen years back from the last year, both ends included, makes twenty years or about
        // 7300 days. That leaves room for 5000 distinct arrival days at scale 1.
        const QDate start(kLastYear - 19, 1, 1);
        const int span = static_cast<int>(start.daysTo(QDate(kLastYear, 12, 31))) + 1;
        // Larger scales run into the limit of one stay per day, so the count stops at the number
        // of days and the loop below can end.
        const qint64 want = std::min<qint64>(m_counts.visits, span);
        std::set<int> days;
        while (static_cast<qint64>(days.size()) < want)
            days.insert(m_rng.below(span));
        const auto sites = words({"A4", "B12", "Loop C 7", "Pull-thru 3", "Riverside 9", "Hill 22"});
        Inserter ins(*m_db, QStringLiteral("CGHist"),
                     {QStringLiteral("tfArrivalDate"), QStringLiteral("campground"), QStringLiteral("tfDepartDate"),
                      QStringLiteral("tfStayDays"), QStringLiteral("tfCampFee"), QStringLiteral("tfSiteLoc"),
                      QStringLiteral("pumPaymentMeth"), QStringLiteral("pumCoverage0"), QStringLiteral("cbwifi"),
                      QStringLiteral("taNote"), QStringLiteral("mod_time")});
        for (int day : days) {
            const QDate arrival = start.addDays(day);
            const int nights = m_rng.range(1, 14);
            const QString date = QStringLiteral("%1/%2/%3").arg(arrival.month()).arg(arrival.day()).arg(arrival.year());
            const QDate departure = arrival.addDays(nights);
            // The fee is drawn in whole cents per night and divided at the end: 2500 for 3 nights
            // gives 75.00.
            if (!ins.row({date, names.at(static_cast<size_t>(m_rng.below(static_cast<int>(names.size())))),
                          QStringLiteral("%1/%2/%3").arg(departure.month()).arg(departure.day()).arg(departure.year()),
                          QString::number(nights), QVariant(m_rng.range(1500, 9000) * nights / 100.0),
                          m_rng.pick(sites), QStringLiteral("Cash"), QString::number(m_rng.range(0, 10)),
                          QVariant(m_rng.chance(0.5)), QStringLiteral("Quiet stay."), stamp(0)},
                         &m_why))
                return false;
        }
        return true;
    }

    // Items filed under categories and storage locations, a few with a
    // document or a warranty; no photos (the item list never reads them).
    bool inventory()
    {
        // The item table is made here, ahead of the inserter that prepares a statement for it.
        DatabaseSchema::CreateInventoryItemTable(*m_db);
        const auto rooms = words({"Basement", "Cabinet", "Closet", "Drawer", "Garage", "Shelf"});
        const auto things = words({"Drill", "Lantern", "Chair", "Hose", "Jack", "Kettle", "Cable", "Tarp", "Radio",
                                   "Level", "Wrench", "Blanket"});
        Inserter cats(*m_db, QStringLiteral("category_DBT"), {QStringLiteral("CAT_category"), QStringLiteral("mod_time")});
        Inserter locs(*m_db, QStringLiteral("location_DBT"), {QStringLiteral("LOC_location"), QStringLiteral("mod_time")});
        std::vector<QString> categories, locations;
        for (qint64 i = 0; i < m_counts.inventoryCategories; ++i) {
            // Padded to two digits so that text order follows number order, with "Category 02"
            // before "Category 10", up to 99 categories.
            categories.push_back(QStringLiteral("Category %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            if (!cats.row({categories.back(), stamp(0)}, &m_why))
                return false;
        }
        for (qint64 i = 0; i < m_counts.inventoryLocations; ++i) {
            // Room and door are joined by "->" into one location text. The running number keeps
            // locations apart when the same room is drawn again.
            locations.push_back(QStringLiteral("RV->%1->Door %2").arg(m_rng.pick(rooms)).arg(i + 1));
            if (!locs.row({locations.back(), stamp(0)}, &m_why))
                return false;
        }
        Inserter items(*m_db, QStringLiteral("t_inventory_item"),
                       {QStringLiteral("item_name"), QStringLiteral("mod_time"), QStringLiteral("category"),
                        QStringLiteral("location"), QStringLiteral("count"), QStringLiteral("aq_date"),
                        QStringLiteral("value"), QStringLiteral("make"), QStringLiteral("model"),
                        QStringLiteral("serial"), QStringLiteral("warranty"), QStringLiteral("alwaysRV"),
                        QStringLiteral("docref1"), QStringLiteral("docrefpath1"), QStringLiteral("note_rtf")});
        for (qint64 i = 0; i < m_counts.inventoryItems; ++i) {
            const int day = m_rng.below(kDays);
            // Decides two columns together: file name and path are either both filled or both
            // empty.
            const bool doc = m_rng.chance(0.2);
            if (!items.row({QStringLiteral("%1 %2").arg(m_rng.pick(things)).arg(i + 1), stamp(day),
                            categories.empty() ? QString() : m_rng.pick(categories),
                            locations.empty() ? QString() : m_rng.pick(locations), QString::number(m_rng.range(1, 6)),
                            shortDate(day), cents(m_rng.range(5, 900) + m_rng.unit()), m_rng.pick(m_vendors),
                            QStringLiteral("M-%1").arg(m_rng.range(100, 999)),
                            QStringLiteral("SN%1").arg(m_rng.range(10000, 99999)), QVariant(m_rng.chance(0.3)),
                            QVariant(m_rng.chance(0.5)), doc ? QStringLiteral("Manual.pdf") : QString(),
                            doc ? QStringLiteral("/Users/owner/Documents/Manual.pdf") : QString(), QString()},
                           &m_why))
                return false;
        }
        return true;
    }

    // Modification projects of the vehicles: each links a few of its
    // vehicle's services and components and carries indirect costs.
    bool enhancements()
    {
        const auto kinds = words({"Solar Install", "Lithium Batteries", "Tow Bar Wiring", "Suspension Upgrade",
                                  "Awning Replacement", "Flooring", "Cell Booster", "Water Filtration",
                                  "Backup Camera", "Residential Fridge", "Induction Cooktop", "Disc Brakes"});
        const auto items = words({"Wire and connectors", "Shop supplies", "Shipping", "Tools",
                                  "Sealant", "Mounting brackets", "Travel to shop", "Permits"});
        // Groups the service row ids by vehicle index, so that a project can link only services of
        // its own vehicle. It relies on the two service lists having the same length.
        std::vector<std::vector<qint64>> servicesOf(m_vehicles.size());
        for (size_t i = 0; i < m_serviceIds.size(); ++i)
            servicesOf[static_cast<size_t>(m_serviceVehicle[i])].push_back(m_serviceIds[i]);
        Inserter ins(*m_db, QStringLiteral("t_enhancement"),
                     {QStringLiteral("version"), QStringLiteral("title"), QStringLiteral("vehicle"),
                      QStringLiteral("decsription"), QStringLiteral("in_direct_cost"), QStringLiteral("end_date"),
                      QStringLiteral("start_date"), QStringLiteral("mod_time")});
        Inserter costs(*m_db, QStringLiteral("t_enh_idc"),
                       {QStringLiteral("modified"), QStringLiteral("desc"), QStringLiteral("version"),
                        QStringLiteral("cost"), QStringLiteral("ownerid"), QStringLiteral("deleted")});
        auto linkService = m_db->prepare(QStringLiteral("UPDATE t_service SET enhance_id = ? WHERE id = ?"));
        auto linkPart = m_db->prepare(QStringLiteral("UPDATE t_parts SET enhance_id = ? WHERE id = ?"));
        // Remembers the parts already tied to a project. A part drawn again is skipped, so its
        // first link is not overwritten.
        std::set<int> linkedParts;
        qint64 costsLeft = m_counts.indirectCosts;
        for (qint64 i = 0; i < m_counts.enhancements; ++i) {
            const int vehicle = static_cast<int>(i % m_counts.vehicles);
            const Vehicle& v = m_vehicles[static_cast<size_t>(vehicle)];
            // Leaves 60 days free at the end. The end date is 1 to 59 days after the start, so it
            // still falls within the numbered days.
            const int start = m_rng.below(kDays - 60);
            const QString title = m_rng.pick(kinds) + QStringLiteral(" %1").arg(dayDate(start).year());
            // Title and vehicle name go into the RTF without escaping, so the word lists must not
            // contain braces or backslashes. Passing both to a single arg call fills both marks in
            // one pass.
            const QString description = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl}"
                                                       "{\\colortbl;}\n\\pard {\\b %1} for the %2.\\par\n"
                                                       "\\pard Parts ordered, work done over a few weekends.}")
                                            .arg(title, v.name);
            // Dates in this table are ISO text, unlike the month/day/year form most other tables
            // here use.
            if (!ins.row({QStringLiteral("277"), title, v.name, description, 0.0,
                          dayDate(start + m_rng.range(1, 59)).toString(Qt::ISODate), dayDate(start).toString(Qt::ISODate),
                          dayDate(start).toString(Qt::ISODate)},
                         &m_why))
                return false;
            // Read straight after the project's own insert, because the cost rows added below
            // would change the last row id.
            const qint64 id = m_db->lastRowID();
            const std::vector<qint64>& own = servicesOf[static_cast<size_t>(vehicle)];
            // Up to three links, fewer when the same service is drawn twice. A service linked by
            // an earlier project moves to this one, since the update replaces its enhance_id.
            for (int k = 0; k < 3 && !own.empty(); ++k) {
                linkService->bindInt64(0, id);
                linkService->bindInt64(1, own[static_cast<size_t>(m_rng.below(static_cast<int>(own.size())))]);
                linkService->execute();
            }
            for (int k = 0; k < 2 && !v.components.empty(); ++k) {
                const int part = v.components[static_cast<size_t>(m_rng.below(static_cast<int>(v.components.size())))];
                if (!linkedParts.insert(part).second)
                    continue;
                linkPart->bindInt64(0, id);
                // Turns the part's index into its row id, as the pictures do.
                linkPart->bindInt64(1, part + 1);
                linkPart->execute();
            }
            if (m_db->error())
                return fail(QStringLiteral("enhancement links: ") + m_db->errorMessage());
            // Shares what is left among the projects still to come, this one included, so the last
            // takes the rest and the total is exact. Seven costs over three projects give 2, 2 and
            // 3.
            const qint64 mine = costsLeft / (m_counts.enhancements - i);
            costsLeft -= mine;
            for (qint64 k = 0; k < mine; ++k)
                if (!costs.row({stamp(start), m_rng.pick(items), QStringLiteral("277"), cents(m_rng.range(5, 400) + m_rng.unit()),
                                QVariant(id), QVariant(false)},
                               &m_why))
                    return false;
        }
        return true;
    }

    bool tasks()
    {
        const auto titles = words({"Wash and wax", "Check tire pressure", "Renew registration", "Sanitize fresh tank",
                                   "Reseal roof seams", "Book campground", "Replace wiper blades", "Test LP detector",
                                   "Lube slide rails", "Order awning fabric"});
        Inserter ins(*m_db, QStringLiteral("todolist_DBT"),
                     {QStringLiteral("TDL_version"), QStringLiteral("mod_time"), QStringLiteral("TDL_title"),
                      QStringLiteral("TDL_date"), QStringLiteral("TDL_time"), QStringLiteral("TDL_pri"),
                      QStringLiteral("TDL_comp"), QStringLiteral("TDL_info_rtf")});
        for (qint64 i = 0; i < m_counts.tasks; ++i) {
            const int day = m_rng.below(kDays);
            if (!ins.row({QStringLiteral("01"), stamp(day), m_rng.pick(titles), shortDate(day),
                          QStringLiteral("%1:00").arg(m_rng.range(7, 18)), QString::number(m_rng.range(0, 10)),
                          m_rng.chance(0.6) ? QStringLiteral("1") : QStringLiteral("0"),
                          QStringLiteral("Parts on hand, about an hour.")},
                         &m_why))
                return false;
        }
        return true;
    }

    // Notes of about 5 KB of styled text, kept as the Notes page keeps them.
    bool notes()
    {
        const auto topics = words({"Wiring", "Plumbing", "Generator", "Solar", "Tow setup", "Winterizing", "Trip ideas",
                                   "Insurance", "Warranty", "Tire history"});
        Inserter blobs(*m_db, QStringLiteral("Note_Blob"),
                       {QStringLiteral("title"), QStringLiteral("data"), QStringLiteral("compress_flag"),
                        QStringLiteral("mod_time")});
        Inserter index(*m_db, QStringLiteral("Note_Index"),
                       {QStringLiteral("title"), QStringLiteral("number"), QStringLiteral("mod_time")});
        for (qint64 i = 0; i < m_counts.notes; ++i) {
            const QString title = m_rng.pick(topics) + QStringLiteral(" %1").arg(i + 1);
            // Opens the RTF group that the closing brace after the loop ends; without that brace
            // the text would be incomplete.
            QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl}{\\colortbl;\\red200\\green0\\blue0;}\n");
            // Adds whole lines until 5000 bytes are reached, so the text ends a little above that
            // and no line is cut.
            while (rtf.size() < 5000)
                rtf += QStringLiteral("\\pard {\\b Step %1:} check the {\\cf1 %2} before leaving, %3 V.\\par\n")
                           .arg(m_rng.range(1, 99))
                           .arg(m_rng.pick(topics))
                           .arg(m_rng.range(11, 14))
                           .toLatin1();
            rtf += '}';
            const int day = m_rng.below(kDays);
            // The data is compressed with bzip2 and the flag beside it is "1"; the two have to
            // change together.
            if (!blobs.row({title, platform::Bzip2Compress(rtf), QStringLiteral("1"), stamp(day)}, &m_why))
                return false;
            // The number stored is the row id of the blob just written. It is read while the
            // values are put together, before the index row's own insert replaces it.
            if (!index.row({title, QVariant(static_cast<qlonglong>(m_db->lastRowID())), stamp(day)}, &m_why))
                return false;
        }
        return true;
    }

    // The yearly sums go in through the program's own posting routine: one
    // posting per counter row and year, of the year's services together.
    bool counters()
    {
        // All vehicles, components and vendors are initialized before the first posting, including
        // those without a service.
        for (const Vehicle& v : m_vehicles)
            if (!GlobalModule::InitVehicleCnt(v.name))
                return fail(QStringLiteral("InitVehicleCnt"));
        for (const Part& p : m_parts)
            if (!GlobalModule::InitPartCnt(p.name))
                return fail(QStringLiteral("InitPartCnt"));
        for (const QString& name : m_vendors)
            if (!GlobalModule::InitVendorCnt(name))
                return fail(QStringLiteral("InitVendorCnt"));
        // Year totals come from the vehicle sums alone. Each service was added once to each of the
        // three maps, so adding the others too would count it three times.
        std::map<int, Cost> totals;
        for (const auto& [key, cost] : m_vehicleCosts)
            totals[key.second] += cost;
        const std::pair<const std::map<std::pair<QString, int>, Cost>*, QString> tables[] = {
            {&m_vehicleCosts, QStringLiteral("vehiclecounters")},
            {&m_partCosts, QStringLiteral("partcounters")},
            {&m_vendorCosts, QStringLiteral("vendorcounters")},
        };
        // Each table gets the sums of its own names and then the same year totals under the name
        // "total".
        for (const auto& [sums, table] : tables) {
            for (const auto& [key, cost] : *sums)
                if (!post(cost, key.first, key.second, table))
                    return false;
            for (const auto& [year, cost] : totals)
                if (!post(cost, QStringLiteral("total"), year, table))
                    return false;
        }
        return true;
    }

    // Trips of the motorized vehicles, each starting where the vehicle's
    // last one ended, with their stops spread over them.
    bool trips()
    {
        const auto places = words({"Quartzsite, AZ", "Moab, UT", "Bend, OR", "Yuma, AZ", "Branson, MO", "Ocala, FL",
                                   "Santa Fe, NM", "Coeur d'Alene, ID", "Lake Havasu, AZ", "Amarillo, TX",
                                   "Billings, MT", "Española, NM"});
        const auto reasons = words({"Fuel", "Lunch", "Rest area", "Sightseeing", "Groceries", "Weigh station",
                                    "Dump station", "Walk the dog"});
        Inserter ins(*m_db, QStringLiteral("trip_DBT"),
                     {QStringLiteral("startlocation"), QStringLiteral("endlocation"), QStringLiteral("startodometer"),
                      QStringLiteral("endodometer"), QStringLiteral("endtime"), QStringLiteral("starttime"),
                      QStringLiteral("Startdate"), QStringLiteral("enddate"), QStringLiteral("vehicle"),
                      QStringLiteral("hours"), QStringLiteral("distance"), QStringLiteral("note"),
                      QStringLiteral("tow_vehicle"), QStringLiteral("mod_time")});
        Inserter stops(*m_db, QStringLiteral("tripstop"),
                       {QStringLiteral("version"), QStringLiteral("tripid"), QStringLiteral("why"),
                        QStringLiteral("hours"), QStringLiteral("minutes"), QStringLiteral("note"),
                        QStringLiteral("mod_time")});
        // Trips go to motorized vehicles; the first vehicle steps in when there is none, as the
        // list's size is a divisor below.
        std::vector<int> drivers;
        for (size_t i = 0; i < m_vehicles.size(); ++i)
            if (m_vehicles[i].motorized)
                drivers.push_back(static_cast<int>(i));
        if (drivers.empty())
            drivers.push_back(0);
        std::vector<int> days;
        // Days start at 1, not 0, because a trip's starting reading is that of the day before.
        for (qint64 i = 0; i < m_counts.trips; ++i)
            days.push_back(1 + m_rng.below(kDays - 1));
        // In date order, so that lastPlace links each trip to the vehicle's previous one in time.
        std::sort(days.begin(), days.end());
        std::map<int, QString> lastPlace;
        qint64 stopsLeft = m_counts.tripStops;
        for (qint64 i = 0; i < m_counts.trips; ++i) {
            const int day = days[static_cast<size_t>(i)];
            const int vi = drivers[static_cast<size_t>(i % static_cast<qint64>(drivers.size()))];
            const Vehicle& v = m_vehicles[static_cast<size_t>(vi)];
            // The day before and the day itself give start and end, so the trip's distance is what
            // the vehicle gained that day, at least 1.
            const qint64 start = v.odometer[static_cast<size_t>(day - 1)];
            const qint64 end = v.odometer[static_cast<size_t>(day)];
            const QString from = lastPlace.count(vi) ? lastPlace[vi] : m_rng.pick(places);
            QString to = m_rng.pick(places);
            if (to == from)
                to = places[(static_cast<size_t>(m_rng.below(static_cast<int>(places.size()) - 1)) + 1) % places.size()];
            lastPlace[vi] = to;
            const int startHour = m_rng.range(6, 11);
            const int minutes = m_rng.range(60, 600);
            // The latest start is 11:00 and the longest trip 600 minutes, so the latest end is
            // 21:00 and start and end date can be the same. A start at 9 with 135 minutes gives
            // 675, written as "11:15".
            const int endMinute = startHour * 60 + minutes;
            const QString towed = m_rng.chance(0.4) ? m_vehicles[static_cast<size_t>((vi + 1) % m_vehicles.size())].name
                                                    : QStringLiteral("None");
            if (!ins.row({from, to, QString::number(start), QString::number(end),
                          QStringLiteral("%1:%2").arg(endMinute / 60).arg(endMinute % 60, 2, 10, QLatin1Char('0')),
                          QStringLiteral("%1:00").arg(startHour), shortDate(day), shortDate(day), v.name,
                          QString::number(minutes / 60.0, 'f', 1), QString::number(end - start) + QStringLiteral(".0"),
                          m_rng.chance(0.2) ? QStringLiteral("Windy on the pass") : QString(), towed, stamp(day)},
                         &m_why))
                return false;
            // Saved before the stops are inserted, since each of them changes the last row id.
            const qint64 tripId = m_db->lastRowID();
            // Ten stops a trip on average, the last trip taking what is left.
            const qint64 want = i + 1 == m_counts.trips ? stopsLeft : std::min<qint64>(stopsLeft, m_rng.range(5, 15));
            // The stops take up to half of the trip's time.
            const int stopMinutes = want > 0 ? std::max<int>(1, static_cast<int>(minutes / (2 * want))) : 1;
            for (qint64 k = 0; k < want; ++k)
                if (!stops.row({QStringLiteral("277"), QVariant(static_cast<qlonglong>(tripId)), m_rng.pick(reasons),
                                QStringLiteral("0"), QString::number(m_rng.range(0, stopMinutes)), QString(),
                                stamp(day)},
                               &m_why))
                    return false;
            // What is taken here lowers the limit for the following trips, so the total over all
            // trips equals the requested count.
            stopsLeft -= want;
        }
        return true;
    }

    // The parts of a service's cost, also used for yearly sums. The amount is summed like the
    // other fields and not worked out again, so a new field must be added to the operator as well.
    struct Cost {
        double amount = 0, labor = 0, parts = 0, shop = 0, discount = 0, tax = 0;
        Cost& operator+=(const Cost& o)
        {
            amount += o.amount;
            labor += o.labor;
            parts += o.parts;
            shop += o.shop;
            discount += o.discount;
            tax += o.tax;
            return *this;
        }
    };

    // Posts one year's sum under six names: the amount under the plain name, the others under the
    // name with a suffix such as "_labor".
    bool post(const Cost& c, const QString& name, int year, const QString& table)
    {
        // Needs an entry for the year, as a missing one would be created as day 0. The years
        // passed in come from the cost sums, and services() fills those together with m_yearDay.
        const QString date = shortDate(m_yearDay[year]);
        const std::pair<const char*, double> rows[] = {{"", c.amount},   {"_labor", c.labor}, {"_parts", c.parts},
                                                       {"_shop", c.shop}, {"_tax", c.tax},     {"_disc", c.discount}};
        // Rounded to cents again, because adding many decimal amounts leaves small binary
        // remainders.
        for (const auto& [suffix, value] : rows)
            if (!GlobalModule::AccumCost(cents(value), name + QLatin1String(suffix), date, table))
                return fail(QStringLiteral("AccumCost ") + name + QLatin1String(suffix));
        return true;
    }

    // A component as written, with the index of its vehicle in m_vehicles. Services reach their
    // vehicle through it.
    struct Part {
        QString name;
        int vehicle;
    };

    // The single source of randomness for all steps. One more or one fewer draw anywhere changes
    // everything generated after it.
    Rng m_rng;
    Counts m_counts;
    // Set at the start of run and not owned; the caller keeps the database open until run returns.
    platform::Database* m_db = nullptr;
    QString m_why;
    std::vector<Vehicle> m_vehicles;
    std::vector<QString> m_vendors;
    // The order matters: services and vehicles hold indexes into this list, and index plus 1 is
    // used as the row id in t_parts.
    std::vector<Part> m_parts;
    std::vector<qint64> m_serviceIds;
    std::vector<int> m_serviceVehicle;   // of each service in m_serviceIds
    // Sums per name and year, filled by services() and read by counters().
    std::map<std::pair<QString, int>, Cost> m_vehicleCosts, m_partCosts, m_vendorCosts;
    std::map<int, int> m_yearDay;   // a day of each year that has services
    std::vector<MonthlyCounters::Posting> m_fuelPostings, m_defPostings;
};

// Puts the seams back however the generation ends.
struct SeamGuard {
    // The copy is taken when the guard is created, so the guard has to exist before any seam is
    // replaced.
    platform::Seams saved = platform::seams();
    ~SeamGuard() { platform::seams() = saved; }
};

} // namespace

// Turns the scale into row counts, each at least 1. A scale of 0.1 gives 2 vehicles, 200
// components and 5000 services.
Counts CountsFor(double scale)
{
    Counts c;
    c.vehicles = scaled(20, scale);
    c.vendors = scaled(300, scale);
    // Components are dealt to the vehicles in turn, so having at least as many of them as vehicles
    // gives every vehicle one.
    c.components = std::max(c.vehicles, scaled(2000, scale));
    c.services = scaled(50000, scale);
    c.fuelFills = scaled(10000, scale);
    c.defFills = scaled(2000, scale);
    c.lpFills = scaled(1500, scale);
    c.pictures = scaled(2000, scale);
    c.tires = scaled(400, scale);
    c.fuses = scaled(1500, scale);
    c.inventoryItems = scaled(3000, scale);
    c.inventoryCategories = scaled(40, scale);
    c.inventoryLocations = scaled(30, scale);
    c.campgrounds = scaled(2000, scale);
    c.visits = scaled(5000, scale);
    c.reservations = scaled(500, scale);
    c.businesses = scaled(300, scale);
    c.weighings = scaled(400, scale);
    c.enhancements = scaled(300, scale);
    c.indirectCosts = scaled(1500, scale);
    c.tasks = scaled(1000, scale);
    c.notes = scaled(500, scale);
    c.trips = scaled(1000, scale);
    c.tripStops = scaled(10000, scale);
    return c;
}

// Makes the file at options.path and returns an empty string, or the reason it failed. It works
// through the program's global state and seams, so nothing else in the process may be using them
// meanwhile.
QString Generate(const Options& options)
{
    // An existing file is refused, not overwritten. This also applies to a file remaining from a
    // failed attempt, which has to be removed before the path can be used again. Both checks
    // return before any global state is touched.
    if (QFileInfo::exists(options.path))
        return QStringLiteral("a file is already there: ") + options.path;
    // Written as a negated comparison so that NaN is refused too; any comparison with NaN is
    // false.
    if (!(options.scale > 0))
        return QStringLiteral("the scale must be above 0");

    SeamGuard guard;
    CollectingDialogs dialogs;
    RecordingQuitter quitter;
    QuietLog log;
    // Installed before the program's code runs, so that messages and quit requests raised while
    // the file is prepared already arrive here.
    platform::seams().dialogs = &dialogs;
    platform::seams().quitter = &quitter;
    platform::seams().log = &log;

    // Clears what an earlier use of the global state in this process may have set, so it cannot
    // influence the file.
    GlobalModule::ResetState();
    QString why;
    PrepareDB prepare;
    prepare.OpenB(options.path);
    // A single message is enough to count as failure, even if no quit was requested, since
    // messages are how the program's code reports trouble.
    if (prepare.QuitRequested() || !dialogs.messages.isEmpty()) {
        why = QStringLiteral("the file could not be prepared: ") + dialogs.messages.join(QStringLiteral(" / "));
    } else if (!Data::OpenDB(options.path)) {
        why = QStringLiteral("the file could not be opened");
    } else {
        // Set by hand once the database is open and before PrefLoad and the generator run.
        GlobalModule::MainDBOpen = true;
        // The preferences as a start reads them; the row is written back
        // at the end as the program writes it.
        GlobalModule::PrefLoad();
        // Exceptions derived from std::exception become the returned reason, so the closing and
        // resetting below still take place.
        try {
            Generator g(options);
            // The preferences are saved only after a run that ended without a reason, and so after
            // its transaction was committed.
            why = g.run(*Data::MainDB);
            if (why.isEmpty())
                GlobalModule::PrefTableSave();
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
        // Catches the case where every step succeeded but the program's code still showed a
        // message. An earlier, more exact reason is not replaced.
        if (why.isEmpty() && !dialogs.messages.isEmpty())
            why = dialogs.messages.join(QStringLiteral(" / "));
    }
    // Reached on every path that tried to prepare the file, including failures. The database is
    // closed and released before the global state is reset, leaving nothing of this file open for
    // the caller.
    Data::CloseDB();
    Data::MainDB.reset();
    GlobalModule::ResetState();
    return why;
}

} // namespace tenyear
