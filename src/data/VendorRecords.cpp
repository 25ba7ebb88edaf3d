/*
 * Carries out the vendor work behind the form: values are copied into t_vendor records, saved,
 * read back, deleted, exported and turned into URLs. Rows are found by their exact stored name,
 * and since a lookup may give several, updates and deletes loop over the result while a load takes
 * the first. Adding and deleting also keep GlobalModule's VendorList and NumOfVendorRecords in
 * step with the table, and touch them only after the database work has gone through. VerityData
 * belongs before VendorAdd, which relies on the name having been checked.
 */
#include "data/VendorRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/t_vendor.h"
#include "data/CostCounterText.h"
#include "data/NameLists.h"
#include "platform/RowReader.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

#include <QRegularExpression>

namespace VendorRecords {

// MapSearch appends "?q=" to this text, so a replacement must not bring a query part of its own.
QString MapSearchBase = QStringLiteral("http://maps.google.com/maps");

namespace {

// The name is bound, so quotes in it cannot disturb the SQL, and it is compared untrimmed. An
// empty result may also mean a failed read; VendorDelete tells the two apart by asking MainDB for
// its error.
std::vector<std::shared_ptr<Data::t_vendor>> byName(const QString& name)
{
    return Data::t_vendor::List(QStringLiteral("name = ?"), QString(), {name});
}

// Every column the form edits, trimmed unless left as stored, except the
// last-contact pair.
void formToRecord(const VendorFields& f, Data::t_vendor& v)
{
    // One member pointer serves both as the key looked up in asStored and as the way to the value.
    // A typed " 555 " is stored as "555"; the same text left as loaded keeps its blanks.
    const auto text = [&f](QString VendorFields::*field) {
        return f.asStored.contains(field) ? f.*field : (f.*field).trimmed();
    };
    v.sname = text(&VendorFields::name);
    v.stype = text(&VendorFields::type);
    v.sstreet = text(&VendorFields::street);
    v.scity = text(&VendorFields::city);
    v.sstate = text(&VendorFields::state);
    v.szip = text(&VendorFields::zip);
    v.sphone1 = text(&VendorFields::phone1);
    v.sphone2 = text(&VendorFields::phone2);
    v.sfax = text(&VendorFields::fax);
    v.scontact = text(&VendorFields::contact);
    v.semail = text(&VendorFields::email);
    v.sweb = text(&VendorFields::web);
    // Both forms of the note skip the trimming, so their outer blanks and line breaks survive
    // whatever asStored holds.
    v.snotes = f.notes;
    v.snotes_rtf = f.notesRtf;
}

// Keeps the text and its switch in agreement: a text of blanks is stored as empty with the switch
// off, any other text turns it on.
void setLastContact(const QString& text, Data::t_vendor& v)
{
    v.stfLastContact = text.trimmed();
    v.btfLastContactsw = !v.stfLastContact.isEmpty();
}

std::optional<platform::XDate> readDate(const QString& text)
{
    if (auto d = platform::XDate::parse(text))
        return d;
    return platform::XDate::fromSQLDateTime(text);
}

} // namespace

namespace {
// Ends without a WHERE clause because ReadListRow appends its own.
const QString kListSelect = QStringLiteral("SELECT name, contact, phone1, phone2, type, city, state FROM t_vendor");
}

std::unique_ptr<platform::RowReader> ReadListRows()
{
    return std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect);
}

// Builds on the same select as ReadListRows, so a single row has the same columns in the same
// order as the whole list.
std::unique_ptr<platform::RowReader> ReadListRow(const QString& name)
{
    return std::make_unique<platform::RowReader>(*Data::MainDB, kListSelect + QStringLiteral(" WHERE name = ?"),
                                                 QStringList{name});
}

// Tests the trimmed name, so a name of blanks counts as missing, just as it would be empty once
// trimmed for storing.
bool VerityData(const VendorFields& fields)
{
    if (!fields.name.trimmed().isEmpty())
        return true;
    platform::dialogs().msgBox(QStringLiteral("Vendor must have a name.\nPlease Correct"));
    return false;
}

bool VendorAdd(const VendorFields& fields)
{
    const QString where = QStringLiteral("VendorContainerControl.VendorAdd");
    const QString name = fields.name.trimmed();
    // Services and costs go under the name the pick lists offer, trimmed:
    // a vendor stored with blanks round this name would lose them.
    if (!modWMRDB::DBCkDup(QStringLiteral("t_vendor"), QStringLiteral("name"), name, where)
        || !modWMRDB::DBCkDupTrimmed(QStringLiteral("t_vendor"), name, where))
        return false;
    Data::t_vendor vendor;
    formToRecord(fields, vendor);
    // An add takes the date text whatever lastContactTyped says; a blank one leaves the new vendor
    // unsettled.
    setLastContact(fields.lastContact, vendor);
    // Saved before the list and count change, so an exception from the write leaves both as they
    // were.
    vendor.Save();
    GlobalModule::VendorList << name;
    GlobalModule::SortList(GlobalModule::VendorList);
    ++GlobalModule::NumOfVendorRecords;
    return true;
}

// The name in the form is the lookup key, not a new name, so it must match the stored one exactly,
// blanks included.
bool VendorUpdate(const VendorFields& fields, QString* lastContact)
{
    auto found = byName(fields.name);
    if (found.empty()) {
        // Deleted behind the page: the edits are not taken as saved.
        modWMRDB::TellUpdateFoundNone(QStringLiteral("vendor"), fields.name,
                                      QStringLiteral("VendorContainerControl.VendorUpdate"));
        return false;
    }
    for (const auto& vendor : found) {
        // The row keeps its name exactly: other records refer to it.
        const QString name = vendor->sname;
        formToRecord(fields, *vendor);
        // Puts back the name formToRecord has just overwritten, perhaps with a trimmed one: a row
        // stored as "Acme " would otherwise turn into "Acme".
        vendor->sname = name;
        // Saving a vendor is a contact today, unless the user gave the date.
        if (fields.lastContactTyped) {
            setLastContact(fields.lastContact, *vendor);
        } else {
            vendor->stfLastContact = platform::XDate::today().shortDate();
            vendor->btfLastContactsw = true;
        }
        vendor->Save();
        // Handed back from the record, because the stored text may be the trimmed input or today's
        // date rather than what the form held.
        if (lastContact)
            *lastContact = vendor->stfLastContact;
    }
    return true;
}

std::optional<StoredVendor> VendorLoad(const QString& name)
{
    auto found = byName(name);
    if (found.empty())
        return std::nullopt;
    const Data::t_vendor& v = *found.front();
    StoredVendor out;
    // Filled by position, so the order must follow the declaration of VendorFields; nearly all
    // members are QString, and a swapped pair would still compile. The `true` is lastContactTyped,
    // so passing these fields unchanged to VendorUpdate keeps the stored date instead of today's.
    // The final braces leave asStored empty.
    out.fields = {v.sname, v.stype, v.sstreet, v.scity, v.sstate, v.szip, v.sphone1, v.sphone2, v.sfax,
                  v.scontact, v.semail, v.sweb, v.stfLastContact, true, v.snotes, v.snotes_rtf, {}};
    out.lastContactSettled = v.btfLastContactsw;
    return out;
}

// DeleteSub receives the checks and, as a callback, the deletion itself. Its true result means the
// delete was abandoned, so the pick list and count are changed only after a false one.
bool VendorDelete(const QString& name)
{
    // An empty vendor field is no vendor: the records stored without one are
    // not a nameless vendor's, neither counted nor deleted with it.
    static const std::vector<GlobalModule::DeleteCheck> none;
    const auto& checks = name.isEmpty() ? none : GlobalModule::VendorDeleteChecks();
    const bool abandoned = GlobalModule::DeleteSub(checks, name, QStringLiteral("Vendor"), [&] {
        const auto found = byName(name);
        // A vendor that cannot be read is not deleted, nor dropped from the lists.
        if (found.empty() && Data::MainDB && Data::MainDB->error()) {
            modWMRDB::DisplayDatabaseError(false, QStringLiteral("VendorContainerControl.VendorDelete"));
            return false;
        }
        for (const auto& vendor : found)
            vendor->Delete();
        // Also reached when the read succeeded but found no row: a vendor already gone counts as
        // deleted, so its name can leave the pick list.
        return true;
    }, QStringLiteral("t_vendor"));
    if (abandoned)
        return false;
    --GlobalModule::NumOfVendorRecords;
    DropStoredName(GlobalModule::VendorList, name);
    return true;
}

QString VendorCost(const QString& vendor, const QString& share)
{
    // The lambda supplies the failure message, in which vendor and share are joined: "Acme" with
    // "_labor" reads as "Acme_labor".
    return CounterShareText(QStringLiteral("vendorcounters"), QStringLiteral("t_vendor"), vendor, share, [&] {
        platform::dialogs().msgBox(QStringLiteral("Could not find vendorcounters data for: ") + vendor + share
                                   + QStringLiteral("\n") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nVendorContainerControl.GetCostVendor"));
    });
}

QString LatestDate(const QStringList& dates)
{
    QString best;
    std::optional<platform::XDate> bestDate;
    // Takes a text that is no date, then a date, then another such text: the first is taken
    // because best is empty, the date replaces it because bestDate is unset, and the last is
    // passed over because bestDate is now set.
    for (const QString& text : dates) {
        // Skipping blank texts here lets an empty best stand for "nothing taken yet" below.
        if (text.trimmed().isEmpty())
            continue;
        const std::optional<platform::XDate> date = readDate(text);
        // Texts that read as no date rank below every date, and among
        // themselves by their text.
        if (best.isEmpty() || (!date && !bestDate && text > best)) {
            best = text;
            bestDate = date;
        } else if (date && (!bestDate || date->totalSeconds() > bestDate->totalSeconds())) {
            best = text;
            bestDate = date;
        }
    }
    return best;
}

QString SetLastContact(const QString& name, const QString& shown)
{
    const QString where = QStringLiteral("VendorContainerControl.SetLastContact");
    if (!Data::MainDB)
        return shown;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(
        // A vendor stored with blanks round its name is offered trimmed by
        // the pick lists: its services are also those of the trimmed name,
        // unless another vendor is stored under that very name. A service
        // with no vendor is no nameless vendor's.
        QStringLiteral("Select serv_comp_date FROM t_service WHERE (serv_vendor = ?1 OR (serv_vendor = ?2 AND ?2 <> ?1 "
                       "AND NOT EXISTS (SELECT 1 FROM t_vendor WHERE name = ?2))) AND serv_vendor <> ?3 "
                       "AND serv_comp_date <> ?3"));
    platform::RecordSet rs;
    if (st) {
        // Bind positions count from 0 while the SQL counts from ?1, so position 0 fills ?1. For a
        // name without outer blanks ?2 equals ?1, and the trimmed-name branch is never true.
        st->bindText(0, name);
        st->bindText(1, name.trimmed());
        st->bindText(2, QString());
        rs = st->select();
    }
    // The error is tested before the rows are used, since a failed select could otherwise pass for
    // a vendor without services.
    if (!st || db.error()) {
        platform::dialogs().msgBox(QStringLiteral("DB Error service table: ") + db.errorMessage()
                                   + QStringLiteral("\n") + where);
        return shown;
    }
    QStringList dates;
    for (; !rs.eof(); rs.moveNext())
        dates << rs.column(0).toString();
    const QString newest = LatestDate(dates);
    // Nothing to store: the vendor is left untouched and stays unsettled.
    if (newest.trimmed().isEmpty())
        return QString();
    auto found = byName(name);
    if (!found.empty()) {
        Data::WriteInTransaction(
            [&] {
                for (const auto& vendor : found) {
                    setLastContact(newest, *vendor);
                    vendor->Save();
                }
                return true;
            },
            where);
    }
    // Returned even when no vendor row was found to store it in.
    return newest;
}

std::optional<QUrl> WebAddress(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A scheme starts with a letter and holds no slash, so "example.com/a:b" does not match and is
    // treated as a host with a path.
    static const QRegularExpression schemePattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"));
    QString address = t;
    const QRegularExpressionMatch m = schemePattern.match(t);
    if (m.hasMatch()) {
        const QString scheme = m.captured(1).toLower();
        const QString rest = m.captured(2);
        // "example.com:8080/x" is a host with its port, not a scheme.
        const bool port = !rest.isEmpty() && rest.at(0).isDigit();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && !port)
            return std::nullopt;
        if (port)
            address = QStringLiteral("http://") + t;
    } else {
        address = QStringLiteral("http://") + t;
    }
    const QUrl url(address, QUrl::TolerantMode);
    // Checked again on the parsed URL, because the text test alone lets through "http:" or
    // "https:page", which have no host to open.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

QUrl MailAddress(const QString& text)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text literally, so the "?" in "x?subject=y" is encoded as part of the
    // path and starts no query.
    url.setPath(text, QUrl::DecodedMode);
    return url;
}

QUrl MapSearch(const QString& street, const QString& city, const QString& state, const QString& zip)
{
    // The separators are written even for empty parts, so a missing city still leaves its comma.
    const QString query = street + QStringLiteral(", ") + city + QStringLiteral(", ") + state + QLatin1Char(' ') + zip;
    // The query is encoded before it is joined on, so "5 & 6 Main" becomes "5%20%26%206%20Main"
    // and its "&" cannot end the q value. The encoded bytes are plain ASCII, which fromLatin1
    // keeps unchanged.
    return QUrl(MapSearchBase + QStringLiteral("?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)),
                QUrl::StrictMode);
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Vendor.csv"), QStringLiteral("vendor records exported: "),
                                        QStringLiteral("Error reading Vendor Table: "),
                                        QStringLiteral("VendorContainerControl.HandleExport_csv")};
    // These fifteen headings must stay in the order of the writeRecord values below, where the
    // notes come before email, unlike in VendorFields. The styled note is not exported.
    const QStringList columns{
        QStringLiteral("Name"),   QStringLiteral("type"),  QStringLiteral("street"),      QStringLiteral("city"),
        QStringLiteral("state"),  QStringLiteral("zip"),   QStringLiteral("phone1"),      QStringLiteral("phone2"),
        QStringLiteral("fax"),    QStringLiteral("contact"), QStringLiteral("notes"),     QStringLiteral("email"),
        QStringLiteral("web"),    QStringLiteral("lastcontact"), QStringLiteral("LastContactSw"),
    };
    GlobalModule::RunExport(kind, columns, 0, [](GlobalModule::CsvExportFile& file) {
        const auto vendors = Data::t_vendor::List();
        // A read that fails is told and keeps the earlier export: a file of
        // the heading alone would pass for a directory without vendors.
        if (Data::MainDB && Data::MainDB->error())
            return GlobalModule::ExportRead::Failed;
        for (const auto& v : vendors) {
            file.writeRecord({v->sname, v->stype, v->sstreet, v->scity, v->sstate, v->szip, v->sphone1, v->sphone2,
                              v->sfax, v->scontact, v->snotes, v->semail, v->sweb, v->stfLastContact,
                              v->btfLastContactsw ? QStringLiteral("true") : QStringLiteral("false")});
            if (file.failed())
                break;
        }
        // Done speaks for the reading alone; a write failure that ended the loop is kept by the
        // file object.
        return GlobalModule::ExportRead::Done;
    });
}

} // namespace VendorRecords
