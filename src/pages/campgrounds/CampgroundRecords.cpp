/*
 * Reads and writes the CampGround table and the rows tied to a campground by name, over the one
 * connection in Data::MainDB. One list of columns drives adding, updating and loading, so a column
 * and its struct member stay paired in all three. Apart from ReadNames and the exports, a failed
 * read or write is shown to the user here and comes back as false or an empty optional. CGAdd,
 * CGUpdate and CGDelete open no transaction of their own, while the two writers of checklist items
 * do. The rest builds browser addresses and sets up the CSV exports.
 */
#include "pages/campgrounds/CampgroundRecords.h"

#include "pages/campgrounds/CampgroundSubRecords.h"

#include "data/CsvExport.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"

#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <optional>

namespace CampgroundRecords {

// Both bases are plain variables, so they can be replaced at run time. The address builders append
// "?q=" straight to them, so a base must not bring a query of its own.
QString SearchBase = QStringLiteral("https://www.google.com/search");
QString MapBase = QStringLiteral("http://maps.google.com/maps");

namespace {

// These texts name the failing operation in messages. kAdd also stands for the name checks that
// run before an add.
const QString kAdd = QStringLiteral("CampgroundContainerControl.CGAdd");
const QString kUpdate = QStringLiteral("CampgroundContainerControl.CGUpdate");
const QString kLoad = QStringLiteral("CampgroundContainerControl.CGPopData");
const QString kDelete = QStringLiteral("CampgroundContainerControl.CGDelete");

// Whether a campground other than `except` is stored under a name that
// comes to `trimmed` without the blanks round it; nullopt when the read
// failed.
std::optional<bool> trimmedTwinStored(const QString& trimmed, const QString& except)
{
    platform::Database& db = *Data::MainDB;
    // The query only narrows the rows: instr lets through every name that contains the text, and
    // the exact test follows in the loop. With "Oak" for both arguments, " Oak " and "Oak Hill"
    // are read, and only the first trims to "Oak". The trimming is left to Qt because trimmed()
    // also strips tabs and line breaks, which SQLite's plain trim keeps.
    platform::RowReader rs(db, QStringLiteral("SELECT tfCGName FROM CampGround WHERE instr(tfCGName, ?) > 0 AND tfCGName <> ?"),
                           QStringList{trimmed, except});
    bool found = false;
    while (!found && rs.next())
        found = rs.text(0).trimmed() == trimmed;
    // A failed read ends the loop just as the last row does, so without this test it would pass
    // for "no twin".
    if (db.error())
        return std::nullopt;
    return found;
}

} // namespace

QString NowText()
{
    // Zero-padded with the largest unit first, so the stored texts sort in time order when
    // compared as plain strings.
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const std::vector<CampgroundColumn>& CampgroundColumns()
{
    // Built on the first call and shared by reference afterwards. The order matters to CGUpdate,
    // which numbers its parameters by it. The column mod_time is left out because the writers add
    // it themselves. HandleExportCG_csv keeps a list of its own, so a new column has to be entered
    // there too if it is to be exported.
    static const std::vector<CampgroundColumn> columns{
        {"tfCGName", &Campground::tfCGName, false},
        {"pumCGOAExp", &Campground::pumCGOAExp, false},
        {"pumCGSeasonal", &Campground::pumCGSeasonal, false},
        {"pumCGType", &Campground::pumCGType, false},
        {"pumState", &Campground::pumState, false},
        {"taQNote", &Campground::taQNote, false},
        {"tfCGAddress1", &Campground::tfCGAddress1, false},
        {"tfCGAddress2", &Campground::tfCGAddress2, false},
        {"tfCGAltitude", &Campground::tfCGAltitude, false},
        {"tfCGCity", &Campground::tfCGCity, false},
        {"tfCGCkIn", &Campground::tfCGCkIn, false},
        {"tfCGCkOut", &Campground::tfCGCkOut, false},
        {"tfCGClose", &Campground::tfCGClose, false},
        {"tfCGContact", &Campground::tfCGContact, false},
        {"tfCGCounty", &Campground::tfCGCounty, false},
        {"tfCGEMail", &Campground::tfCGEMail, false},
        {"tfCGFAX", &Campground::tfCGFAX, false},
        {"tfCGGPS", &Campground::tfCGGPS, false},
        {"tfCGGPS1", &Campground::tfCGGPS1, false},
        {"tfCGLastVisit", &Campground::tfCGLastVisit, false},
        {"tfCGOpen", &Campground::tfCGOpen, false},
        {"tfCGPhone1", &Campground::tfCGPhone1, false},
        {"tfCGPhone2", &Campground::tfCGPhone2, false},
        {"tfCGPrmEnd", &Campground::tfCGPrmEnd, false},
        {"tfCGPrmStart", &Campground::tfCGPrmStart, false},
        {"tfCGTimesVisited", &Campground::tfCGTimesVisited, false},
        {"tfCGURL", &Campground::tfCGURL, false},
        {"tfCGzip", &Campground::tfCGzip, false},
        {"pumPowerLevel", &Campground::pumPowerLevel, false},
        {"rules_taRules", &Campground::rules_taRules, true},
        {"rules_tfBreed", &Campground::rules_tfBreed, true},
        {"rules_tfMaxPeople", &Campground::rules_tfMaxPeople, true},
        {"rules_tfMaxRVAge", &Campground::rules_tfMaxRVAge, true},
        {"rules_tfMaxStay", &Campground::rules_tfMaxStay, true},
        {"rules_tfMaxVeh", &Campground::rules_tfMaxVeh, true},
        {"rules_tfMimStay", &Campground::rules_tfMimStay, true},
        {"rules_tfPerAge", &Campground::rules_tfPerAge, true},
        {"rules_tfPetNum", &Campground::rules_tfPetNum, true},
        {"rules_tfPetSize", &Campground::rules_tfPetSize, true},
        {"rules_tfQuiteTEnd", &Campground::rules_tfQuiteTEnd, true},
        {"rules_tfQuiteTStart", &Campground::rules_tfQuiteTStart, true},
        {"rules_tfRVPlacement", &Campground::rules_tfRVPlacement, true},
    };
    return columns;
}

QString* Campground::Field(const QString& column)
{
    // The comparison minds letter case. The pointer leads into this very object, so it must not
    // outlive it.
    for (const CampgroundColumn& c : CampgroundColumns())
        if (column == QLatin1String(c.column))
            return &(this->*c.member);
    return nullptr;
}

const QString* Campground::Field(const QString& column) const
{
    // The cast only lets both overloads share one search: nothing is written through it, and the
    // result is const again on return.
    return const_cast<Campground*>(this)->Field(column);
}

const QStringList& ChildTables()
{
    // CGDelete filters each of these tables on a column named campground, so a table added here
    // must have one. Rows of a child table left off the list would outlive their campground and
    // turn up under a new one of the same name.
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
    // The text is tested as handed over, so a name of blanks alone passes. CheckNewName trims
    // first, which makes such a name fail here.
    if (!name.isEmpty())
        return true;
    platform::dialogs().msgBox(QStringLiteral("Error: Campground name may not be empty, please correct."));
    return false;
}

bool CheckNewName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // An empty name stops at the first test, before the database is asked anything.
    if (!CGVerityData(trimmed) || !modWMRDB::DBCkDup(QStringLiteral("CampGround"), QStringLiteral("tfCGName"), trimmed, kAdd))
        return false;
    // The tabs keep a campground's rows under its trimmed name: one stored
    // with blanks round this name would share them with the new one.
    const std::optional<bool> twin = trimmedTwinStored(trimmed, trimmed);
    // An unknown answer counts as a refusal, since a twin cannot be ruled out. The search left out
    // the exact name because DBCkDup was just asked about that one.
    if (!twin) {
        modWMRDB::DisplayDatabaseError(true, kAdd);
        return false;
    }
    if (*twin)
        platform::dialogs().msgBox(QString::fromLatin1(modWMRDB::kDuplicateMessage));
    return !*twin;
}

bool CGAdd(const Campground& campground)
{
    if (!CheckNewName(campground.tfCGName))
        return false;
    platform::Database& db = *Data::MainDB;
    std::vector<std::pair<QString, QVariant>> values;
    // The 42 columns of the page and mod_time make 43 pairs.
    values.reserve(CampgroundColumns().size() + 1);
    // The name is trimmed here just as CheckNewName trimmed it for its checks, so the text tested
    // is the text stored.
    for (const CampgroundColumn& c : CampgroundColumns())
        values.emplace_back(QLatin1String(c.column), (campground.*c.member).trimmed());
    values.emplace_back(QStringLiteral("mod_time"), NowText());
    db.insertRecord(QStringLiteral("CampGround"), values);
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(false, kAdd);
        return false;
    }
    return true;
}

bool CGUpdate(const Campground& campground, const QSet<QString>& asStored, const QString& storedName,
              const QSet<QString>& keptNull)
{
    platform::Database& db = *Data::MainDB;
    // A name stored with blanks round it is found as stored: the field
    // cannot be edited once the campground is stored.
    const QString key = storedName.isEmpty() ? campground.tfCGName.trimmed() : storedName;
    // The row is looked for first because an UPDATE that matches no row still succeeds in SQL: the
    // user's changes would be lost without a word.
    platform::RecordSet found;
    if (auto st = db.prepare(QStringLiteral("SELECT tfCGName FROM campground WHERE tfCGName = ? "))) {
        st->bindText(0, key);
        found = st->select();
    }
    // The error is tested before the end of the rows, so that a failed read is not reported as a
    // missing campground.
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
    // The placeholders follow the column list without the name. The loop that binds the values
    // must skip the same entry, or every value after it would land in the wrong column.
    for (const CampgroundColumn& c : CampgroundColumns())
        if (c.member != &Campground::tfCGName)
            sets << QLatin1String(c.column) + QStringLiteral(" = ?");
    // Without the name there are 41 columns, bound as parameters 0 to 40. The time then takes 41
    // and the key in the WHERE clause 42.
    sets << QStringLiteral("mod_time = ?");
    auto st = db.prepare(QStringLiteral("UPDATE CampGround SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE tfCGName = ?"));
    if (st) {
        int i = 0;
        // The rule texts are stored trimmed, the others as the form shows them.
        for (const CampgroundColumn& c : CampgroundColumns()) {
            if (c.member == &Campground::tfCGName)
                continue;
            const QString& value = campground.*c.member;
            const QLatin1String column(c.column);
            // `keptNull` wins over the other two cases. Otherwise a rule text " 14 " is written as
            // "14", unless its column is in `asStored`, which keeps the blanks. A column that is
            // no rule text keeps them either way.
            if (keptNull.contains(column))
                st->bindNull(i++);
            else
                st->bindText(i++, c.rule && !asStored.contains(column) ? value.trimmed() : value);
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

std::optional<Campground> CGLoad(const QString& name, bool* failed)
{
    // Cleared at the start, so an empty result with `failed` still false means that there is no
    // such row.
    if (failed)
        *failed = false;
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs;
    if (auto st = db.prepare(QStringLiteral("SELECT * FROM campground WHERE tfCGName = ? "))) {
        st->bindText(0, name);
        rs = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, kLoad);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    Campground campground;
    for (const CampgroundColumn& c : CampgroundColumns()) {
        // Cells are fetched by column name, so the order of the table's columns does not matter,
        // nor do further columns the page does not edit.
        const platform::DbValue cell = rs.field(QLatin1String(c.column));
        campground.*c.member = cell.toString();
        // The member holds only text, so NULL cells are noted apart. The set has the form CGUpdate
        // takes as `keptNull`, which lets an untouched column go back as NULL instead of becoming
        // an empty text.
        if (cell.isNull())
            campground.nullColumns.insert(QLatin1String(c.column));
    }
    return campground;
}

std::unique_ptr<platform::RowReader> ReadNames(const QString& state)
{
    // "All" drops the filter in any letter case. An empty state is no wildcard: it goes to the
    // filtered query like any other text.
    if (state.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return std::make_unique<platform::RowReader>(
            *Data::MainDB, QStringLiteral("SELECT tfCGName FROM CampGround ORDER BY tfCGName COLLATE NOCASE"));
    // The caller owns the reader and has to look at the connection's error after the last row,
    // because a read that breaks off looks like the end of the list.
    return std::make_unique<platform::RowReader>(
        *Data::MainDB, QStringLiteral("SELECT tfCGName FROM CampGround WHERE pumState = ? ORDER BY tfCGName COLLATE NOCASE"),
        QStringList{state});
}

bool CGDelete(const QString& name)
{
    // Each table's rows of the campground are read first, then go one by
    // one: a read that fails is told apart from a delete that fails. The
    // first failure ends the delete (the caller rolls it back).
    const auto readFailed = [] {
        // The message is fetched when the helper runs, not when it is defined, so it belongs to
        // the statement that has just failed.
        platform::dialogs().msgBox(QStringLiteral("Error reading record: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\n") + kDelete);
    };
    const auto deleteFailed = [] {
        platform::dialogs().msgBox(QStringLiteral("Error: ") + Data::MainDB->errorMessage() + QStringLiteral("\n")
                                   + kDelete);
        return false;
    };
    auto clear = [&](const QString& table, const QString& column, const QString& key) {
        return GlobalModule::DeleteRowsReadFirst(table, column, key, readFailed, deleteFailed);
    };
    // The tabs keep a campground's rows under its trimmed name: for a name
    // stored with blanks round it those go too, or a campground added later
    // under it would show them as its own. While another campground's name
    // comes to that as well, they are its rows too and stay: so too for two
    // nameless ones, "" and one of blanks.
    QStringList keys{name};
    const QString trimmed = name.trimmed();
    const std::optional<bool> twin = trimmedTwinStored(trimmed, name);
    // Without an answer nothing is deleted: taking it for "no twin" could remove rows that another
    // campground still shows.
    if (!twin) {
        readFailed();
        return false;
    }
    // Deleting " Oak " with no twin clears the child rows under " Oak " and under "Oak". If "Oak"
    // is stored as well, only those under " Oak " go. Deleting "Oak" while " Oak " is stored
    // leaves all child rows in place, since the remaining campground shows them too.
    if (trimmed != name && !*twin)
        keys << trimmed;
    else if (trimmed == name && *twin)
        keys.clear();
    // The tabs that list rows stored under the name in other letter case
    // (those no twin owns) have them go with it as well.
    const auto clearListed = [&](const QString& table, const QString& key) {
        // The condition and its bound values are both made from this one description, so that they
        // fit each other.
        const CampgroundSubRecords::SubTable listed{table, QString(), true};
        return GlobalModule::DeleteRowsWhereReadFirst(table, CampgroundSubRecords::CampgroundIs(listed),
                                                      CampgroundSubRecords::CampgroundBinds(listed, key), readFailed,
                                                      deleteFailed);
    };
    // The loop below walks ChildTables(), so a table named here has to be in that list too, or it
    // would not be reached.
    static const QStringList listedInAnyCase{QStringLiteral("CGBuz"), QStringLiteral("CGHist"),
                                             QStringLiteral("CGReservations")};
    // The rows under the exact key go first, and the wider pass follows only if that succeeded.
    // With no keys left the loop does nothing, and only the campground's own row is deleted.
    for (const QString& key : keys)
        for (const QString& table : ChildTables())
            if (!clear(table, QStringLiteral("campground"), key)
                || (listedInAnyCase.contains(table) && !clearListed(table, key)))
                return false;
    // The campground's own row is addressed by the name as stored, not by the trimmed one, which
    // may be another campground's key.
    return clear(QStringLiteral("CampGround"), QStringLiteral("tfCGName"), name);
}

namespace {

// The rows of the list additions that `sql` reads for one key, or none after
// the database error was shown.
std::optional<platform::RecordSet> readListAddition(platform::Database& db, const QString& sql, const QString& key,
                                                    const QString& where)
{
    platform::RecordSet rows;
    auto st = db.prepare(sql);
    if (st) {
        st->bindText(0, key);
        rows = st->select();
    }
    // An empty optional therefore means a failure and nothing else. A key without rows comes back
    // as a record set that is at its end.
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return std::nullopt;
    }
    return rows;
}

} // namespace

bool addSubListTable(const QString& listKey, const QString& item)
{
    const QString where = QStringLiteral("CampgroundContainerControl.addSubListTable");
    platform::Database& db = *Data::MainDB;
    // The key is the list key and the item joined with nothing between: "arCGFac" and "Pool" give
    // "arCGFacPool". delSubListTable has to join them the same way to find the row.
    const QString key = listKey + item;
    // A failed read has opened nothing of its own to roll back.
    const auto counted =
        readListAddition(db, QStringLiteral("SELECT count(*) FROM CGarListAdds WHERE arlist_item = ?"), key, where);
    if (!counted)
        return false;
    const bool stored = !counted->eof() && counted->column(0).toInt64() > 0;
    if (stored) {
        // The row that was counted is read once more before it is written over. If it is not there
        // after all, the update is reported as failed and nothing is written.
        const auto found =
            readListAddition(db, QStringLiteral("SELECT * FROM CGarListAdds WHERE arlist_item = ?"), key, where);
        if (!found)
            return false;
        if (found->eof()) {
            platform::dialogs().msgBox(QStringLiteral("Error updating CGarListAdds record=") + where);
            return false;
        }
    }
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    // Both statements take the list key, the item, the joined key and the time in the same order,
    // so parameters 0 to 3 are bound alike. Only the UPDATE has a fifth, the key in its WHERE
    // clause.
    auto st = stored ? db.prepare(QStringLiteral("UPDATE CGarListAdds SET arlist = ?, item = ?, arlist_item = ?, "
                                                 "mod_time = ? WHERE arlist_item = ?"))
                     : db.prepare(QStringLiteral("INSERT INTO CGarListAdds (arlist, item, arlist_item, mod_time) "
                                                 "VALUES (?, ?, ?, ?)"));
    if (st) {
        st->bindText(0, listKey);
        st->bindText(1, item);
        st->bindText(2, key);
        st->bindText(3, NowText());
        if (stored)
            st->bindText(4, key);
        st->execute();
    }
    // The outcome of the prepare and the write is not looked at here: FinishWrite is given the
    // transaction, and its answer is the result.
    return modWMRDB::FinishWrite(tx, where);
}

bool delSubListTable(const QString& listKey, const QString& item)
{
    const QString where = QStringLiteral("CampgroundContainerControl.delSubListTable");
    platform::Database& db = *Data::MainDB;
    // Unlike in addSubListTable, the transaction begins before the read, so that looking up the
    // row and deleting it belong together.
    Data::Transaction tx(db);
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    // The row is read first: a read that fails is a database error, a row
    // that cannot go is told as such.
    const auto found =
        readListAddition(db, QStringLiteral("SELECT * FROM CGarListAdds WHERE arlist_item = ? "), listKey + item, where);
    if (!found)
        return false;
    // An item that is not stored counts as deleted, without a message.
    if (found->eof())
        return true;
    // The row read, the first of the key.
    auto st = db.prepare(QStringLiteral(
        "DELETE FROM CGarListAdds WHERE rowid = (SELECT rowid FROM CGarListAdds WHERE arlist_item = ? LIMIT 1)"));
    if (st) {
        st->bindText(0, listKey + item);
        st->execute();
    }
    if (!st || db.error()) {
        // The message is copied before the rollback, which works on the same connection and could
        // replace it.
        const QString message = db.errorMessage();
        tx.rollback();
        platform::dialogs().msgBox(QStringLiteral("Could not delete item: ") + message + QStringLiteral("\n") + where);
        return false;
    }
    // A commit can fail too, for instance while another connection holds the database, so success
    // is answered only after it.
    if (!tx.commit()) {
        tx.ShowError(where);
        return false;
    }
    return true;
}

QUrl SearchAddress(const QString& name, const QString& city, const QString& state)
{
    // Empty parts keep their blanks: "Oak" with no city and the state "TX" gives "Oak  TX", which
    // ends up as "Oak++TX".
    const QString text = name + QLatin1Char(' ') + city + QLatin1Char(' ') + state;
    // Blanks become "+", everything else that could end the value is encoded.
    QByteArray query = QUrl::toPercentEncoding(text, " ");
    // A plus sign that was typed has become "%2B" by now, so it cannot be confused with the ones
    // put in here: "A+B Camp" turns into "A%2BB+Camp".
    query.replace(' ', '+');
    // Strict parsing takes the text as already encoded. The default mode would try to repair what
    // it finds malformed.
    return QUrl(SearchBase + QStringLiteral("?q=") + QString::fromLatin1(query), QUrl::StrictMode);
}

QUrl MapAddress(const QString& coordinates)
{
    // Blanks are encoded as "%20" here, not turned into "+": "40.5, -75.2" becomes
    // "40.5%2C%20-75.2".
    return QUrl(MapBase + QStringLiteral("?q=") + QString::fromLatin1(QUrl::toPercentEncoding(coordinates)),
                QUrl::StrictMode);
}

void HandleExportCG_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Campground.csv"),
                                        QStringLiteral("campground records exported: "),
                                        QStringLiteral("Error reading campground Table: "),
                                        QStringLiteral("CampgroundContainerControl.HandleExportCG_csv")};
    // The same columns in the same order as CampgroundColumns(), but written out separately, so
    // the two have to be changed together. The time of the last write is not exported.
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
    // The place of tfCampFee in the list above, counted from 0: four rows of five names take 0 to
    // 19, then come taNote at 20, tfArrivalTime at 21 and the fee at 22. A column put in before it
    // shifts this number, and the number format would then hit the wrong column.
    constexpr int kFee = 22;
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    GlobalModule::RunTableExport(kind, QStringLiteral("CGHist"), names,
                                 [](const platform::RowReader& row, int column) -> std::optional<QString> {
                                     // Only the fee gets a text from this function. The empty
                                     // optional says that it has none for the column.
                                     if (column != kFee)
                                         return std::nullopt;
                                     // A number held as text reads as its leading number, as everywhere.
                                     const double fee = row.isText(column) ? platform::Val(row.text(column))
                                                                           : row.real(column);
                                     // The pattern asks for at least one digit before the point
                                     // and two after it, so 12.5 is written as 12.50.
                                     return platform::FormatNumber(fee, QStringLiteral("##0.00"));
                                 });
}

std::optional<std::vector<ChecklistTick>> ReadChecklist(const QString& table, const QString& campground,
                                                         const QString& loader)
{
    platform::Database& db = *Data::MainDB;
    std::vector<ChecklistTick> ticks;
    {
        // SQL cannot bind a table name, so it is joined into the statement and must be one of the
        // program's own tables, never typed text. The campground's name is bound.
        platform::RowReader rs(db, QStringLiteral("SELECT item, yes, rate FROM ") + table
                                       + QStringLiteral(" WHERE campground = ? "));
        rs.bindText(0, campground);
        // The `yes` cell is kept twice, as a bool for the tick and as stored, because the bool
        // alone no longer tells what the table held.
        while (rs.next())
            ticks.push_back({rs.text(0), rs.value(1).toBool(), rs.value(2), rs.value(1).toVariant()});
    }
    // Ticks read before a failure are dropped, since half a checklist would look like one whose
    // other items were never ticked.
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("CampgroundContainerControl.") + loader);
        return std::nullopt;
    }
    return ticks;
}

} // namespace CampgroundRecords
