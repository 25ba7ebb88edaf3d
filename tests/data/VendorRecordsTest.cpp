/*
 * Exercises the vendor routines from form to table and out again: adding, updating and deleting,
 * the last contact date, web, mail and map addresses, costs and the CSV export. Besides the
 * t_vendor rows, the tests watch GlobalModule::VendorList and NumOfVendorRecords, which adds and
 * deletes must keep in step with the table. Questions, messages and the folder choice are scripted
 * through the fixture, so each expected dialog or answer is queued before the call that needs it.
 * Faults injected into single statements show that a failed delete or export leaves the earlier
 * state in place.
 */
#include "data/VendorRecords.h"

#include "data/GlobalModule.h"
#include "data/PickLists.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include <QDir>
#include <QFile>

namespace {

using platform::Button;
using namespace VendorRecords;

// A vendor's name with a quote, an apostrophe, a comma and letters beyond ASCII.
const QString kOdd = QStringLiteral("O'Brien \"Ltd\", Müller & Søn");

// Gives the tests a filled-in form and short readers for single values. Without a WHERE clause
// those readers are clear only while the table holds one row, so several tests check their columns
// before adding a second vendor.
class VendorRecordsTest : public OpenDataFixture {
protected:
    // Leaves the last contact and the notes unset; tests that depend on them fill them in.
    VendorFields vendor(const QString& name)
    {
        VendorFields f;
        f.name = name;
        f.type = QStringLiteral("RV Service");
        f.city = QStringLiteral("Elkhart");
        f.state = QStringLiteral("IN");
        f.contact = QStringLiteral("Ann");
        return f;
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
    qint64 vendors() { return number(QStringLiteral("SELECT count(*) FROM t_vendor")); }
};

TEST_F(VendorRecordsTest, AddStoresTrimmedTextsAndKeepsThePickListSorted)
{
    // Starts with a name that sorts after the new one, so an add that merely appended would fail
    // the order check below.
    GlobalModule::VendorList = {QStringLiteral("Zeta")};
    VendorFields f = vendor(QStringLiteral("  ") + kOdd + QStringLiteral(" "));
    f.street = QStringLiteral(" 1 Main St ");
    f.notes = QStringLiteral(" plain note ");
    ASSERT_TRUE(VendorAdd(f));
    EXPECT_EQ(text("SELECT name FROM t_vendor"), kOdd);
    EXPECT_EQ(text("SELECT street FROM t_vendor"), QStringLiteral("1 Main St"));
    // Notes are the exception to the trimming: their blanks are kept, while the name and the
    // street lose theirs.
    EXPECT_EQ(text("SELECT notes FROM t_vendor"), QStringLiteral(" plain note "));
    // No last contact was typed, so the text stays empty and the flag beside it stays 0. The
    // second vendor below has a typed date and loads as settled.
    EXPECT_EQ(text("SELECT tfLastContact FROM t_vendor"), QString());
    EXPECT_EQ(number("SELECT tfLastContactsw FROM t_vendor"), 0);
    EXPECT_EQ(text("SELECT version FROM t_vendor"), QStringLiteral("277"));
    EXPECT_EQ(GlobalModule::VendorList, (QStringList{kOdd, QStringLiteral("Zeta")}));
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);

    // The duplicate test uses the trimmed name; letter case makes another name.
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    EXPECT_FALSE(VendorAdd(vendor(kOdd + QStringLiteral("  "))));
    VendorFields upper = vendor(kOdd.toUpper());
    upper.lastContact = QStringLiteral("5/1/2024");
    EXPECT_TRUE(VendorAdd(upper));
    EXPECT_EQ(vendors(), 2);
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
    dialogs.verifyAllShown();
    // The lookup respects letter case as well: it must bring back the upper-case vendor with its
    // date, not the first one, which has none.
    auto stored = VendorLoad(kOdd.toUpper());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields.lastContact, QStringLiteral("5/1/2024"));
    EXPECT_TRUE(stored->lastContactSettled);
}

TEST_F(VendorRecordsTest, ANameOfBlanksIsRefused)
{
    // A null text, blanks and a tab all count as no name. Each round queues its own message, so a
    // name that slipped through would leave one unshown.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("\t")}) {
        dialogs.expect(QStringLiteral("Vendor must have a name.\nPlease Correct"));
        EXPECT_FALSE(VerityData(vendor(name)));
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(vendors(), 0);
    EXPECT_TRUE(GlobalModule::VendorList.isEmpty());
}

TEST_F(VendorRecordsTest, UpdateKeepsTheLastContactAsTypedAndTouchesNoList)
{
    ASSERT_TRUE(VendorAdd(vendor(kOdd)));
    // Kept for comparison: an update may change neither the list nor the count, as the vendor's
    // name stays the same.
    const QStringList pickList = GlobalModule::VendorList;
    VendorFields f = vendor(kOdd);
    f.phone1 = QStringLiteral(" 555-1234 ");
    // A typed date is stored exactly as written and sets the flag to 1, which marks it as settled.
    f.lastContact = QStringLiteral("2/3/2020");
    f.notesRtf = QStringLiteral("{\\rtf1 bold}");
    ASSERT_TRUE(VendorUpdate(f));
    EXPECT_EQ(text("SELECT phone1 FROM t_vendor"), QStringLiteral("555-1234"));
    EXPECT_EQ(text("SELECT tfLastContact FROM t_vendor"), QStringLiteral("2/3/2020"));
    EXPECT_EQ(number("SELECT tfLastContactsw FROM t_vendor"), 1);
    EXPECT_EQ(text("SELECT notes_rtf FROM t_vendor"), QStringLiteral("{\\rtf1 bold}"));
    EXPECT_EQ(vendors(), 1);
    EXPECT_EQ(GlobalModule::VendorList, pickList);
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
    // A name stored with blanks around it (an older quick add) keeps them.
    exec("INSERT INTO t_vendor (name) VALUES (' Padded ')");
    // The name serves as the key of the row here, so it must not be trimmed: "Padded" would not
    // match the stored " Padded " and the update would find nothing.
    ASSERT_TRUE(VendorUpdate(vendor(QStringLiteral(" Padded "))));
    EXPECT_EQ(number("SELECT count(*) FROM t_vendor WHERE name = ' Padded '"), 1);
    // Back to one row, so that the unfiltered reads below can only mean the first vendor.
    exec("DELETE FROM t_vendor WHERE name = ' Padded '");
    // Left as shown, the last contact becomes today's date, settled.
    exec("UPDATE t_vendor SET tfLastContactsw = 0");
    // Says that the user did not touch the date. The form still holds 2/3/2020, yet that text must
    // not be written.
    f.lastContactTyped = false;
    ASSERT_TRUE(VendorUpdate(f));
    EXPECT_EQ(text("SELECT tfLastContact FROM t_vendor"), QStringLiteral("3/14/2026"));
    EXPECT_EQ(number("SELECT tfLastContactsw FROM t_vendor"), 1);
    // No vendor of that name: nothing is written, and the user is told.
    dialogs.expect(QStringLiteral("The vendor 'Nobody' is no longer in the database; nothing was saved."));
    EXPECT_FALSE(VendorUpdate(vendor(QStringLiteral("Nobody"))));
    dialogs.verifyAllShown();
    EXPECT_EQ(vendors(), 1);
}

// A vendor named by two components, a vehicle's chassis, a service and a weighing.
class VendorDeleteTest : public VendorRecordsTest {
protected:
    // The base set-up has to run first, since the rows need the open database. The vendors go in
    // through VendorAdd, which also fills the pick list and the count that the delete tests check;
    // the records naming them are plain SQL.
    void SetUp() override
    {
        VendorRecordsTest::SetUp();
        ASSERT_TRUE(VendorAdd(vendor(kOdd)));
        ASSERT_TRUE(VendorAdd(vendor(QStringLiteral("Alpha"))));
        // The numbered parameter stands in both rows, so one binding names the vendor in two
        // components. That gives the "2 Components" of the first question.
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_parts (name, vehicle, manf) VALUES "
                                                       "('Roof', 'Bounder', ?1), ('Awning', 'Bounder', ?1)"));
        st->bindText(0, kOdd);
        st->execute();
        st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (name, make, chassis_mf) VALUES ('Bounder', 'Fleetwood', ?1)"));
        // The vendor is named as the chassis maker only; the make is another name, so the vehicle
        // is found through chassis_mf.
        st->bindText(0, kOdd);
        st->execute();
        st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_service (vehicle, component, serv_vendor) VALUES ('Bounder', 'Roof', ?1)"));
        st->bindText(0, kOdd);
        st->execute();
        st = Data::MainDB->prepare(QStringLiteral("INSERT INTO weight_mh (vehicle, date, vendor) VALUES ('Bounder', '1/2/2024', ?1)"));
        st->bindText(0, kOdd);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    }
};

TEST_F(VendorDeleteTest, AsksAboutEveryRecordThatNamesTheVendorThenDeletesIt)
{
    // The questions are queued in the order they are asked, with the wording changing between "are
    // 2" and "is 1". With no button given, each is answered so that the delete goes on.
    dialogs.expect(QStringLiteral("There are 2 Components records that use this Vendor Record."));
    dialogs.expect(QStringLiteral("There is 1 Vehicle record that use this Vendor Record."));
    dialogs.expect(QStringLiteral("There is 1 Service record that use this Vendor Record."));
    dialogs.expect(QStringLiteral("There is 1 Weight record that use this Vendor Record."));
    EXPECT_TRUE(VendorDelete(kOdd));
    dialogs.verifyAllShown();
    // Alpha is the vendor left over, in the table as well as in the pick list and the count.
    EXPECT_EQ(vendors(), 1);
    EXPECT_EQ(GlobalModule::VendorList, QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
    // The records that name the vendor stay; the weighings made at it go.
    EXPECT_EQ(number("SELECT count(*) FROM t_parts"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM weight_mh"), 0);
}

TEST_F(VendorDeleteTest, NoOrCancelAtAnyQuestionKeepsTheVendor)
{
    dialogs.expect(QStringLiteral("There are 2 Components records"));
    // Cancel ends the questions at once. The service and weight questions are not queued, because
    // they must no longer be asked.
    dialogs.expect(QStringLiteral("There is 1 Vehicle record"), Button::Cancel);
    EXPECT_FALSE(VendorDelete(kOdd));
    dialogs.verifyAllShown();
    EXPECT_EQ(vendors(), 2);
    EXPECT_EQ(GlobalModule::VendorList.size(), 2);
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
}

// A statement of the delete that fails, after every question was answered
// OK, leaves the vendor, its weighing, the pick list and the count; the
// failure is told in the routine's words (a failed vendor lookup only in the
// log, as any failed record read).
TEST_F(VendorDeleteTest, AStatementThatFailsPartWayLeavesEverything)
{
    struct Case {
        const char* statement;
        const char* told;   // nullptr: only logged
    };
    // The cases fail at different depths. With COMMIT both deletes have already run, so the rows
    // return only if they share one transaction, and the pick list and the count must still be as
    // they were.
    const Case cases[] = {
        {"DELETE FROM weight_mh", "Error deleting MH_Weight record: "},
        {"SELECT * FROM t_vendor WHERE", "VendorContainerControl.VendorDelete"},
        {"DELETE FROM t_vendor", "GlobalModule.DeleteSub"},
        {"COMMIT", "GlobalModule.DeleteSub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // Lines left from the case before would satisfy the log check of the case that shows no
        // dialog.
        log.lines.clear();
        for (const char* question : {"There are 2 Components", "There is 1 Vehicle", "There is 1 Service",
                                     "There is 1 Weight"})
            dialogs.expect(QLatin1String(question));
        if (c.told)
            dialogs.expect(QLatin1String(c.told));
        {
            // The inner block ends the fault before the checks below, which query the same tables.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            EXPECT_FALSE(VendorDelete(kOdd));
            // Exactly one hit proves that the case reached its statement and that the delete did
            // not try it again.
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        if (!c.told) {
            EXPECT_FALSE(log.lines.isEmpty());
        }
        // Since every failure leaves all of this intact, the next case can start from the same
        // rows without a new set-up.
        EXPECT_EQ(vendors(), 2);
        EXPECT_EQ(number("SELECT count(*) FROM weight_mh"), 1);
        EXPECT_EQ(GlobalModule::VendorList.size(), 2);
        EXPECT_EQ(GlobalModule::NumOfVendorRecords, 2);
    }
}

TEST_F(VendorRecordsTest, AVendorStoredWithBlanksLeavesThePickListWhenDeleted)
{
    // An older file may hold names with blanks; the pick list has them trimmed.
    exec("INSERT INTO t_vendor (name) VALUES (' Acme '), ('Zed')");
    // Rows inserted by SQL bypass VendorAdd, so the pick list has to be built from the table
    // before the delete can take a name off it.
    GlobalModule::BuildListVendor();
    ASSERT_EQ(GlobalModule::VendorList, (QStringList{QStringLiteral("Acme"), QStringLiteral("Zed")}));
    // The delete gets the stored name with its blanks while the list holds "Acme". Removal has to
    // go by the trimmed name, or the deleted vendor would still be offered.
    EXPECT_TRUE(VendorDelete(QStringLiteral(" Acme ")));
    EXPECT_EQ(vendors(), 1);
    EXPECT_EQ(GlobalModule::VendorList, QStringList{QStringLiteral("Zed")});
    EXPECT_EQ(GlobalModule::NumOfVendorRecords, 1);
}

TEST_F(VendorRecordsTest, TheNewestDateWinsAsADate)
{
    struct Case {
        QStringList dates;
        QString newest;
    } cases[] = {
        {{"9/1/2021", "10/5/2021"}, "10/5/2021"},        // text order would pick September
        {{"soon", "1/2/2020"}, "1/2/2020"},              // no date ranks below every date
        {{"1/2/2020", "soon"}, "1/2/2020"},
        {{"5/1/2021", "2021-06-01"}, "2021-06-01"},      // SQL dates read as dates
        {{"1/2/2020", "01/02/2020"}, "1/2/2020"},        // equal dates: the first
        {{"", "  "}, ""},
        {{"junk"}, "junk"},
        {{"soon", "tbd", "asked"}, "tbd"},               // no dates: the greater text
        {{"soon", "tbd", "1/2/2020", "zzz"}, "1/2/2020"},
        {{}, ""},
    };
    // The winner comes back in its own spelling, not reformatted. Traced for soon, tbd, 1/2/2020,
    // zzz: tbd beats soon as text, the date beats tbd, and zzz cannot displace a date although it
    // is the greater text.
    for (const Case& c : cases)
        EXPECT_EQ(LatestDate(c.dates), c.newest) << c.dates.join('|').toStdString();
}

TEST_F(VendorRecordsTest, LastContactIsTheNewestServiceOnceAndIsThenSettled)
{
    ASSERT_TRUE(VendorAdd(vendor(kOdd)));
    // Stores the vendor name exactly as given, so a test can add services under near matches of
    // the name.
    auto addService = [&](const QString& vendorName, const QString& date) {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_service (serv_vendor, serv_comp_date) VALUES (?, ?)"));
        st->bindText(0, vendorName);
        st->bindText(1, date);
        st->execute();
    };
    // No dated service: nothing to show, whatever the form held, nothing written.
    addService(kOdd, QString());
    const QString stamp = text("SELECT mod_time FROM t_vendor");
    // A day later, any write would leave a different mod_time. The equal stamp then shows that the
    // row was left alone.
    clock.time = clock.time.addDays(1);
    EXPECT_EQ(SetLastContact(kOdd, QStringLiteral("1/1/2019")), QString());
    EXPECT_EQ(text("SELECT mod_time FROM t_vendor"), stamp);
    EXPECT_EQ(number("SELECT tfLastContactsw FROM t_vendor"), 0);

    addService(kOdd, QStringLiteral("9/1/2021"));
    addService(kOdd, QStringLiteral("10/5/2021"));
    addService(kOdd.toUpper(), QStringLiteral("1/1/2025"));     // another vendor
    // A trailing blank makes this a different name too. Had either 2025 service been counted, it
    // would have beaten 10/5/2021.
    addService(kOdd + QLatin1Char(' '), QStringLiteral("1/1/2025"));
    // As text, "9/1/2021" is greater than "10/5/2021"; the later date wins only because the two
    // are compared as dates. The result is both returned and stored, with the flag set.
    EXPECT_EQ(SetLastContact(kOdd, QString()), QStringLiteral("10/5/2021"));
    EXPECT_EQ(text("SELECT tfLastContact FROM t_vendor"), QStringLiteral("10/5/2021"));
    EXPECT_EQ(number("SELECT tfLastContactsw FROM t_vendor"), 1);
}

// A vendor stored with blanks round its name is offered trimmed by the pick
// lists, so its services are stored under the trimmed name.
TEST_F(VendorRecordsTest, AVendorStoredWithBlanksTakesTheServicesOfItsTrimmedName)
{
    // Both rounds have the same two services, 6/1/2024 under "Acme" and 2/1/2020 under " Acme ".
    // Alone, the padded vendor takes both and the newer wins; once a vendor "Acme" exists, the
    // first service is that vendor's and 2/1/2020 is left.
    const struct {
        const char* name;
        QStringList vendors;
        const char* contact;
    } cases[] = {
        {"services under the trimmed name", {QStringLiteral(" Acme ")}, "6/1/2024"},
        {"the trimmed name is another vendor's", {QStringLiteral(" Acme "), QStringLiteral("Acme")}, "2/1/2020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The call writes the last contact into the vendor row, so each round needs fresh rows.
        exec("DELETE FROM t_vendor");
        exec("DELETE FROM t_service");
        for (const QString& v : c.vendors) {
            auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vendor (name) VALUES (?)"));
            st->bindText(0, v);
            st->execute();
        }
        exec("INSERT INTO t_service (serv_vendor, serv_comp_date) VALUES ('Acme', '6/1/2024'), (' Acme ', '2/1/2020')");
        EXPECT_EQ(SetLastContact(QStringLiteral(" Acme "), QString()), QString::fromLatin1(c.contact));
        // The second round has two vendors, so the row is picked by its exact stored name.
        EXPECT_EQ(text("SELECT tfLastContact FROM t_vendor WHERE name = ' Acme '"), QString::fromLatin1(c.contact));
    }
}

TEST_F(VendorRecordsTest, OnlyWebAddressesAreHandedOn)
{
    struct Case {
        const char* typed;
        const char* opened;   // empty: nothing is opened
    } cases[] = {
        {"example.com", "http://example.com"},
        {" www.example.com/a b ", "http://www.example.com/a%20b"},
        {"https://example.com/x?y=1", "https://example.com/x?y=1"},
        {"HTTP://Example.com", "http://example.com"},
        {"localhost:8080/shop", "http://localhost:8080/shop"},
        {"javascript:alert('http')", ""},
        {"JavaScript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"data:text/html,http", ""},
        {"ftp://example.com", ""},
        {"mailto:a@example.com", ""},
        {"http://", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A refused address is an empty optional, turned into an empty text here to match the
        // table. The fully encoded form makes the blank in "/a b" visible as %20.
        const auto url = WebAddress(QString::fromUtf8(c.typed));
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.opened)) << c.typed;
    }
}

TEST_F(VendorRecordsTest, MailAndMapAddressesAreEncoded)
{
    EXPECT_EQ(MailAddress(QStringLiteral("ann@example.com")).toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:ann@example.com"));
    // Nothing typed becomes a header of the mail.
    const QString hostile = MailAddress(QStringLiteral("a b@x.com?attach=/etc/passwd&bcc=z@y.com")).toString(QUrl::FullyEncoded);
    // The question mark becomes %3F, so the whole text stays in the address part. The & and = may
    // stand as they are, since they separate nothing outside a query.
    EXPECT_EQ(hostile, QStringLiteral("mailto:a%20b@x.com%3Fattach=/etc/passwd&bcc=z@y.com"));
    EXPECT_TRUE(MailAddress(QStringLiteral("a@x.com?attach=/etc/passwd")).query().isEmpty());

    // Street, city and state are joined with a comma and a blank, and the zip follows after a
    // blank alone. Encoded, each comma is %2C and each blank %20.
    EXPECT_EQ(MapSearch(QStringLiteral("1 Main St"), QStringLiteral("Ann Arbor"), QStringLiteral("MI"),
                        QStringLiteral("48104"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://maps.google.com/maps?q=1%20Main%20St%2C%20Ann%20Arbor%2C%20MI%2048104"));
    // Empty parts keep their separators: comma, blank, comma, blank, and the blank before the zip
    // give %2C%20%2C%20%20.
    EXPECT_EQ(MapSearch({}, {}, {}, {}).toString(QUrl::FullyEncoded),
              QStringLiteral("http://maps.google.com/maps?q=%2C%20%2C%20%20"));
    // Typed &, = and # are encoded, or they would start another parameter or a fragment and cut
    // the search short. The ü turns into its two UTF-8 bytes, %C3%BC.
    EXPECT_EQ(MapSearch(QStringLiteral("Grüne Str. 1&q=x#y"), {}, {}, {}).query(QUrl::FullyEncoded),
              QStringLiteral("q=Gr%C3%BCne%20Str.%201%26q%3Dx%23y%2C%20%2C%20%20"));
}

TEST_F(VendorRecordsTest, CostsComeFromTheVendorsOwnCounterRows)
{
    // The rows are keyed by the vendor's name with the suffix joined on: "Alpha" and "_labor" give
    // the row Alpha_labor, shown as $12.00. A key without a row, such as Alpha_parts, counts as
    // zero and is no error.
    exec("INSERT INTO vendorcounters (name, total) VALUES ('Alpha', 1234.5), ('Alpha_labor', 12), ('total', 99)");
    EXPECT_EQ(VendorCost(QStringLiteral("Alpha"), QString()), QStringLiteral("$1,234.50"));
    EXPECT_EQ(VendorCost(QStringLiteral("Alpha"), QStringLiteral("_labor")), QStringLiteral("$12.00"));
    EXPECT_EQ(VendorCost(QStringLiteral("Alpha"), QStringLiteral("_parts")), QStringLiteral("$0.00"));
    // A vendor named "Total" is not the grand total.
    EXPECT_EQ(VendorCost(QStringLiteral("Total"), QString()), QStringLiteral("$0.00"));
}

TEST_F(VendorRecordsTest, ExportWritesEveryVendorOnOneLine)
{
    VendorFields f = vendor(QStringLiteral("Alpha"));
    // Holds the three characters that would break the layout. The comma becomes ~ and both the
    // carriage return and the line feed become a backquote, so a vendor stays on one line with its
    // columns in place.
    f.notes = QStringLiteral("one, two\rthree\nfour");
    f.lastContact = QStringLiteral("1/2/2024");
    ASSERT_TRUE(VendorAdd(f));
    ASSERT_TRUE(VendorAdd(vendor(kOdd)));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // Answers the folder prompt of the export; the folder is created first because the file is
    // written into it.
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("vendor records exported: 2"));
    HandleExport_csv();
    dialogs.verifyAllShown();
    QFile file(folder + QStringLiteral("/WMRL Export Vendor.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The heading, two vendors and the empty piece behind the final line feed make four.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("0 Name,1 type,2 street,3 city,4 state,5 zip,6 phone1,7 phone2,8 fax,9 contact,"
                                       "10 notes,11 email,12 web,13 lastcontact,14 LastContactSw"));
    EXPECT_EQ(lines[1], QStringLiteral("Alpha,RV Service,,Elkhart,IN,,,,,Ann,one~ two`three`four,,,1/2/2024,true"));
    // Quotes go out unchanged and undoubled; only the comma in the name is replaced. Without a
    // last contact the date column is empty and the flag reads false.
    EXPECT_EQ(lines[2], QStringLiteral("O'Brien \"Ltd\"~ Müller & Søn,RV Service,,Elkhart,IN,,,,,Ann,,,,,false"));
    EXPECT_EQ(lines[3], QString());
}

// A vendor read that fails is told and leaves the earlier export as it was:
// the heading alone would pass for a directory without vendors.
TEST_F(VendorRecordsTest, AFailedReadIsToldAndKeepsTheEarlierExport)
{
    ASSERT_TRUE(VendorAdd(vendor(QStringLiteral("Alpha"))));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/WMRL Export Vendor.csv");
    // Unlike anything the export writes, so even a rewritten heading would show in the comparison
    // at the end.
    const QByteArray earlier("0 Name\nearlier\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(earlier);
    }
    {
        // Set up after the vendor was added, so that it meets the read of the export. The failure
        // comes after the folder has been chosen, when the target path is already known.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_vendor");
        files.answers.push_back(folder);
        dialogs.expect(QStringLiteral("Error reading Vendor Table: "));
        HandleExport_csv();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
        // The database's words and the routine follow; no count is claimed.
        const QString told = dialogs.shownTexts().last();
        // The line break must come later than the end of the fixed words, which means that some
        // text of the database stands between them.
        EXPECT_GT(told.indexOf(QLatin1Char('\n')), int(QStringLiteral("Error reading Vendor Table: ").size()));
        EXPECT_TRUE(told.endsWith(QStringLiteral("\nVendorContainerControl.HandleExport_csv"))) << told.toStdString();
        // Looks through every dialog shown, not just the last, so a count announced before the
        // error would be caught too.
        for (const QString& shown : dialogs.shownTexts())
            EXPECT_FALSE(shown.startsWith(QStringLiteral("vendor records exported"))) << shown.toStdString();
    }
    // Opened afresh after the export has returned, so the bytes compared are those on disk.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
}

} // namespace
