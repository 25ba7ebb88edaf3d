#include "pages/campgrounds/CampgroundRecords.h"

#include "data/CsvExport.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"

#include "data/Data.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"

namespace CampgroundRecords {

QString SearchBase = QStringLiteral("https://www.google.com/search");
QString MapBase = QStringLiteral("https://maps.google.com/maps");

namespace {

const QString kAdd = QStringLiteral("CampgroundContainerControl.CGAdd");
const QString kUpdate = QStringLiteral("CampgroundContainerControl.CGUpdate");
const QString kLoad = QStringLiteral("CampgroundContainerControl.CGPopData");
const QString kDelete = QStringLiteral("CampgroundContainerControl.CGDelete");

bool isRuleColumn(const QString& column)
{
    return column.startsWith(QLatin1String("rules_"));
}

} // namespace

QString NowText()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const QStringList& FormColumns()
{
    static const QStringList columns{
        QStringLiteral("tfCGName"),         QStringLiteral("pumCGOAExp"),          QStringLiteral("pumCGSeasonal"),
        QStringLiteral("pumCGType"),        QStringLiteral("pumState"),            QStringLiteral("taQNote"),
        QStringLiteral("tfCGAddress1"),     QStringLiteral("tfCGAddress2"),        QStringLiteral("tfCGAltitude"),
        QStringLiteral("tfCGCity"),         QStringLiteral("tfCGCkIn"),            QStringLiteral("tfCGCkOut"),
        QStringLiteral("tfCGClose"),        QStringLiteral("tfCGContact"),         QStringLiteral("tfCGCounty"),
        QStringLiteral("tfCGEMail"),        QStringLiteral("tfCGFAX"),             QStringLiteral("tfCGGPS"),
        QStringLiteral("tfCGGPS1"),         QStringLiteral("tfCGLastVisit"),       QStringLiteral("tfCGOpen"),
        QStringLiteral("tfCGPhone1"),       QStringLiteral("tfCGPhone2"),          QStringLiteral("tfCGPrmEnd"),
        QStringLiteral("tfCGPrmStart"),     QStringLiteral("tfCGTimesVisited"),    QStringLiteral("tfCGURL"),
        QStringLiteral("tfCGzip"),          QStringLiteral("pumPowerLevel"),       QStringLiteral("rules_taRules"),
        QStringLiteral("rules_tfBreed"),    QStringLiteral("rules_tfMaxPeople"),   QStringLiteral("rules_tfMaxRVAge"),
        QStringLiteral("rules_tfMaxStay"),  QStringLiteral("rules_tfMaxVeh"),      QStringLiteral("rules_tfMimStay"),
        QStringLiteral("rules_tfPerAge"),   QStringLiteral("rules_tfPetNum"),      QStringLiteral("rules_tfPetSize"),
        QStringLiteral("rules_tfQuiteTEnd"), QStringLiteral("rules_tfQuiteTStart"), QStringLiteral("rules_tfRVPlacement"),
    };
    return columns;
}

const QStringList& ChildTables()
{
    static const QStringList tables{
        QStringLiteral("CGActivitylist"), QStringLiteral("CGAddFee"),  QStringLiteral("CGBuz"),
        QStringLiteral("CGDiscount"),     QStringLiteral("CGElectrical"), QStringLiteral("CGFac"),
        QStringLiteral("CGFee"),          QStringLiteral("CGHist"),    QStringLiteral("CGPayMeth"),
        QStringLiteral("CGRent"),         QStringLiteral("CGReservations"), QStringLiteral("CGRulesCB"),
        QStringLiteral("CGSite"),         QStringLiteral("CGSvc"),     QStringLiteral("CGTypeSite"),
    };
    return tables;
}

bool CGVerityData(const QString& name)
{
    if (!name.isEmpty())
        return true;
    platform::dialogs().msgBox(QStringLiteral("Error: Campground name may not be empty, please correct."));
    return false;
}

bool CheckNewName(const QString& name)
{
    const QString trimmed = name.trimmed();
    return CGVerityData(trimmed) && modWMRDB::DBCkDup(QStringLiteral("CampGround"), QStringLiteral("tfCGName"), trimmed, kAdd);
}

bool CGAdd(const Fields& fields)
{
    if (!CheckNewName(fields.value(QStringLiteral("tfCGName"))))
        return false;
    platform::Database& db = *Data::MainDB;
    std::vector<std::pair<QString, QVariant>> values;
    values.reserve(std::size_t(FormColumns().size()) + 1);
    for (const QString& column : FormColumns())
        values.emplace_back(column, fields.value(column).trimmed());
    values.emplace_back(QStringLiteral("mod_time"), NowText());
    db.insertRecord(QStringLiteral("CampGround"), values);
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kAdd);
        return false;
    }
    return true;
}

bool CGUpdate(const Fields& fields)
{
    platform::Database& db = *Data::MainDB;
    const QString key = fields.value(QStringLiteral("tfCGName")).trimmed();
    platform::RecordSet found;
    if (auto st = db.prepare(QStringLiteral("SELECT tfCGName FROM campground WHERE tfCGName = ? "))) {
        st->bindText(0, key);
        found = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return false;
    }
    if (found.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Error updating Campground record=") + kUpdate);
        return false;
    }
    // The name only finds the row: it is the key the child rows name, so an
    // update never rewrites it.
    QStringList sets;
    for (const QString& column : FormColumns())
        if (column != QLatin1String("tfCGName"))
            sets << column + QStringLiteral(" = ?");
    sets << QStringLiteral("mod_time = ?");
    auto st = db.prepare(QStringLiteral("UPDATE CampGround SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE tfCGName = ?"));
    if (st) {
        int i = 0;
        // The rule texts are stored trimmed, the others as the form shows them.
        for (const QString& column : FormColumns()) {
            if (column == QLatin1String("tfCGName"))
                continue;
            const QString value = fields.value(column);
            st->bindText(i++, isRuleColumn(column) ? value.trimmed() : value);
        }
        st->bindText(i++, NowText());
        st->bindText(i, key);
        st->execute();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kUpdate);
        return false;
    }
    return true;
}

std::optional<Fields> CGLoad(const QString& name)
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(QStringLiteral("SELECT * FROM campground WHERE tfCGName = ? "))) {
        st->bindText(0, name);
        rs = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, kLoad);
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    Fields fields;
    for (const QString& column : FormColumns())
        fields.insert(column, rs.field(column).toString());
    return fields;
}

bool CGDelete(const QString& name)
{
    platform::Database& db = *Data::MainDB;
    auto run = [&](const QString& sql) {
        if (auto st = db.prepare(sql)) {
            st->bindText(0, name);
            st->execute();
        }
        return !db.error();
    };
    bool ok = true;
    for (const QString& table : ChildTables()) {
        ok = run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE campground = ?"));
        if (!ok)
            break;
    }
    if (ok)
        ok = run(QStringLiteral("DELETE FROM CampGround WHERE tfCGName = ?"));
    if (!ok)
        platform::dialogs().msgBox(QStringLiteral("Error: ") + db.errorMessage() + QStringLiteral("\n") + kDelete);
    return ok;
}

void addSubListTable(const QString& listKey, const QString& item)
{
    const QString where = QStringLiteral("CampgroundContainerControl.addSubListTable");
    platform::Database& db = *Data::MainDB;
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return;
    }
    if (auto st = db.prepare(QStringLiteral(
            "INSERT INTO CGarListAdds (arlist_item, item, arlist, mod_time) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(arlist_item) DO UPDATE SET item = excluded.item, arlist = excluded.arlist, "
            "mod_time = excluded.mod_time"))) {
        st->bindText(0, listKey + item);
        st->bindText(1, item);
        st->bindText(2, listKey);
        st->bindText(3, NowText());
        st->execute();
    }
    modWMRDB::FinishWrite(tx, where);
}

void delSubListTable(const QString& listKey, const QString& item)
{
    const QString where = QStringLiteral("CampgroundContainerControl.delSubListTable");
    platform::Database& db = *Data::MainDB;
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return;
    }
    if (auto st = db.prepare(QStringLiteral("DELETE FROM CGarListAdds WHERE arlist_item = ? "))) {
        st->bindText(0, listKey + item);
        st->execute();
    }
    if (db.error()) {
        const QString message = db.errorMessage();
        tx.rollback();
        platform::dialogs().msgBox(QStringLiteral("Could not delete item: ") + message + QStringLiteral("\n") + where);
        return;
    }
    if (!tx.commit())
        tx.ShowError(where);
}

QUrl SearchAddress(const QString& name, const QString& city, const QString& state)
{
    const QString text = name + QLatin1Char(' ') + city + QLatin1Char(' ') + state;
    // Blanks become "+", everything else that could end the value is encoded.
    QByteArray query = QUrl::toPercentEncoding(text, " ");
    query.replace(' ', '+');
    return QUrl(SearchBase + QStringLiteral("?q=") + QString::fromLatin1(query), QUrl::StrictMode);
}

QUrl MapAddress(const QString& coordinates)
{
    return QUrl(MapBase + QStringLiteral("?q=") + QString::fromLatin1(QUrl::toPercentEncoding(coordinates)),
                QUrl::StrictMode);
}

void HandleExportCG_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Campground.csv"),
                                        QStringLiteral("campground records exported: "),
                                        QStringLiteral("Error reading campground Table: "),
                                        QStringLiteral("CampgroundContainerControl.HandleExportCG_csv")};
    static const char* const columns[] = {
        "tfCGName",      "pumCGOAExp",       "pumCGSeasonal",     "pumCGType",          "pumState",
        "taQNote",       "tfCGAddress1",     "tfCGAddress2",      "tfCGAltitude",       "tfCGCity",
        "tfCGCkIn",      "tfCGCkOut",        "tfCGClose",         "tfCGContact",        "tfCGCounty",
        "tfCGEMail",     "tfCGFAX",          "tfCGGPS",           "tfCGGPS1",           "tfCGLastVisit",
        "tfCGOpen",      "tfCGPhone1",       "tfCGPhone2",        "tfCGPrmEnd",         "tfCGPrmStart",
        "tfCGTimesVisited", "tfCGURL",       "tfCGzip",           "pumPowerLevel",      "rules_taRules",
        "rules_tfBreed", "rules_tfMaxPeople", "rules_tfMaxRVAge", "rules_tfMaxStay",    "rules_tfMaxVeh",
        "rules_tfMimStay", "rules_tfPerAge", "rules_tfPetNum",    "rules_tfPetSize",    "rules_tfQuiteTEnd",
        "rules_tfQuiteTStart", "rules_tfRVPlacement",
    };
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    GlobalModule::RunTableExport(kind, QStringLiteral("CampGround"), names);
}

void HandleExportHist_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export CGHist.csv"),
                                        QStringLiteral("CGHist records exported: "),
                                        QStringLiteral("Error reading CGHist Table: "),
                                        QStringLiteral("CampgroundContainerControl.HandleExportHist_csv")};
    static const char* const columns[] = {
        "tfArrivalDate", "campground",      "pumCoverage0",   "pumCoverage1",     "pumCoverage2",
        "pumCoverage3",  "pumCoverage4",    "pumCoverage5",   "pumCoverage6",     "pumSiteFrontage",
        "pumElecService", "pumFirePit",     "pumPaymentMeth", "pumPowerLevel",    "pumSiteTrrain",
        "pumSiteType",   "pumTreeCoverage", "pumVieuSelect",  "pumWaterPressure", "pumWether",
        "taNote",        "tfArrivalTime",   "tfCampFee",      "tfDepartDate",     "tfDepartTime",
        "tfDist",        "tfODBegin",       "tfODEnd",        "tfSiteLoc",        "tfStayDays",
        "tfTvlTime",     "cbAlcohol",       "cbCable",        "cbNoisy",          "cbPatio",
        "cbPickTable",   "cbQuite",         "cbSewer",        "cbShelter",        "cbWater",
        "cbwifi",
    };
    constexpr int kFee = 22;
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    GlobalModule::RunTableExport(kind, QStringLiteral("CGHist"), names,
                                 [](const platform::RowReader& row, int column) -> std::optional<QString> {
                                     if (column != kFee)
                                         return std::nullopt;
                                     // A number held as text reads as its leading number, as everywhere.
                                     const double fee = row.isText(column) ? platform::Val(row.text(column))
                                                                           : row.real(column);
                                     return platform::FormatNumber(fee, QStringLiteral("##0.00"));
                                 });
}

std::optional<std::vector<ChecklistTick>> ReadChecklist(const QString& table, const QString& campground,
                                                         const QString& loader)
{
    platform::Database& db = *Data::MainDB;
    std::vector<ChecklistTick> ticks;
    {
        platform::RowReader rs(db, QStringLiteral("SELECT item, yes, rate FROM ") + table
                                       + QStringLiteral(" WHERE campground = ? "));
        rs.bindText(0, campground);
        while (rs.next())
            ticks.push_back({rs.text(0), rs.value(1).toBool(), rs.value(2)});
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("CampgroundContainerControl.") + loader);
        return std::nullopt;
    }
    return ticks;
}

} // namespace CampgroundRecords
