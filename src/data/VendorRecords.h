#pragma once

// What the program does with the vendor table, for the Vendors page and the
// pages that show a vendor's addresses: adding and updating a vendor from
// the form's values, deleting one after the questions about the records that
// name it, the last-contact date taken from the vendor's services, the cost
// totals, the addresses handed to the browser, mail program and map search,
// and the CSV export.

#include <QString>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace platform {
class RowReader;
}

namespace VendorRecords {

// The values of the vendor form, as the user sees them.
struct VendorFields {
    QString name;
    QString type;
    QString street;
    QString city;
    QString state;
    QString zip;
    QString phone1;
    QString phone2;
    QString fax;
    QString contact;
    QString email;
    QString web;
    QString lastContact;
    // The last-contact date was typed or picked since the vendor was shown;
    // an update otherwise stores today's date as the last contact.
    bool lastContactTyped = true;
    QString notes;      // the note as plain text
    QString notesRtf;   // the note with its styles
    // Fields the user left as loaded: stored exactly as they were, blanks
    // and all; the others are stored trimmed.
    QList<QString VendorFields::*> asStored;
};

// A stored vendor: its values and whether its last contact is settled.
struct StoredVendor {
    VendorFields fields;
    bool lastContactSettled = false;
};

// The list's rows straight from the query, those columns as stored: every
// vendor, or the one named `name`.
std::unique_ptr<platform::RowReader> ReadListRows();
std::unique_ptr<platform::RowReader> ReadListRow(const QString& name);

// The name check before an add; tells the user when the name is missing.
bool VerityData(const VendorFields& fields);
// Stores the form as a new vendor (trimmed texts) after the duplicate test,
// and adds the name to the vendor pick list and count. False after the user
// was told why not. The caller has checked the form and holds the transaction.
bool VendorAdd(const VendorFields& fields);
// Writes the form over the stored vendor of that name, today's date as its
// settled last contact (the date the user typed, when typed). False, said,
// when no vendor has the name; a failed write throws (inside the caller's
// transaction). `lastContact`, when given, gets the last contact stored.
bool VendorUpdate(const VendorFields& fields, QString* lastContact = nullptr);
// The stored vendor of that name (the name bound), if any.
std::optional<StoredVendor> VendorLoad(const QString& name);
// Walks the records that name the vendor (asking about each kind), then
// deletes it and drops it from the pick list and count. True when it was
// deleted. The caller has asked the delete question.
bool VendorDelete(const QString& name);

// One amount of `vendor`'s cost block as money text, as its chart reads it:
// the total (`share` empty) or a share ("_labor", ...), by
// `CounterShareText`. "$0.00" when there is none; empty after a reported
// read failure.
QString VendorCost(const QString& vendor, const QString& share);

// The newest of these dates: texts that read as dates compare as dates, a
// text that does not ranks below every date; among equal dates the first
// wins. Empty texts are skipped; empty when none is left.
QString LatestDate(const QStringList& dates);
// The last contact of a vendor whose last contact is not settled: the newest
// completion date of its services, stored as its settled last contact when
// there is one; empty when there is none. A failed read is reported and
// leaves `shown`, the date the form shows.
QString SetLastContact(const QString& name, const QString& shown);

// The address a Shift-click on the web field opens: a text without a scheme
// gets "http://"; only http and https addresses are opened. Nothing for any
// other scheme or a text that is no address.
std::optional<QUrl> WebAddress(const QString& text);
// A new mail to the address as typed (encoded, so nothing in it becomes a
// header of the mail).
QUrl MailAddress(const QString& text);
// The web map search of the street, city, state and zip as the form holds them.
QUrl MapSearch(const QString& street, const QString& city, const QString& state, const QString& zip);
// The map search service (a setting; the path "/maps" and the query key "q").
extern QString MapSearchBase;

// Writes every vendor to "WMRL Export Vendor.csv" in the folder the user picks.
void HandleExport_csv();

} // namespace VendorRecords
