/*
 * Checks that component records are added, loaded, updated and deleted as the form needs it, and
 * that the pick list and the record count held in GlobalModule keep step with the table. The
 * fixture stores the vehicle and the vendor that its sample form names. A message box is announced
 * to the dialogs object before the call that raises it and verified afterwards. Reads that must
 * fail are made to by a StatementFault on the database handle. The maintenance schedule is worked
 * out from a plain list of services, so its test needs no database.
 */
#include "data/ComponentRecords.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "platform/Database.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using platform::Button;
using namespace ComponentRecords;

// A non-ASCII letter, double quotes, a comma and an apostrophe: put into SQL text unbound and
// unescaped, the apostrophe would end the literal early.
const QString kOdd = QStringLiteral("Rück \"Roof\", O'Vent");

class ComponentRecordsTest : public OpenDataFixture {
protected:
    // The base set-up comes first because the inserts need the open database. The lists are set by
    // hand, as rows inserted by plain SQL do not reach them.
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        exec("INSERT INTO t_vehicle (name) VALUES ('Bounder')");
        exec("INSERT INTO t_vendor (name) VALUES ('Dometic')");
        GlobalModule::VendorList = {QStringLiteral("Dometic")};
        GlobalModule::VehicleList = {QStringLiteral("Bounder")};
    }
    PartFields part(const QString& name)
    {
        PartFields f;
        f.name = name;
        f.vehicle = QStringLiteral("Bounder");
        f.manufacturer = QStringLiteral("Dometic");
        f.type = QStringLiteral("Appliance");
        return f;
    }
    // The form as checked, with no figures set.
    PartEntry checked(const PartFields& f)
    {
        PartEntry e;
        e.fields = f;
        return e;
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
    qint64 parts() { return number(QStringLiteral("SELECT count(*) FROM t_parts")); }
};

TEST_F(ComponentRecordsTest, AddStoresTheFormAsTheColumnsNeedIt)
{
    // Zeta is in the list but not in the table. It lets the check below see that the new name goes
    // in at its sorted place instead of at the end.
    GlobalModule::PartList = {QStringLiteral("Zeta")};
    PartEntry e = checked(part(QStringLiteral("  ") + kOdd + QStringLiteral(" ")));
    // The figures are stored from these numbers of the entry and not from the form's texts of the
    // same names, which stay blank here.
    e.cost = 1234.5;
    e.pmOdometer = 7500;
    e.pmMonths = 7;
    e.nextOdometer = 12000;
    PartFields& f = e.fields;
    f.pmRequired = true;
    f.nextDate = QStringLiteral(" 6/1/2027 ");
    f.replaced = true;
    f.disposition = QStringLiteral("Recycle(trash)");
    // Twelve documents go in and a load gives back kMaxDocuments of them, so a longer list does
    // not make the add fail. The columns are numbered from 1: the tenth document is in docName10
    // and docref10.
    for (int i = 1; i <= 12; ++i)
        f.documents << DocumentRef(QStringLiteral("Doc %1").arg(i), QStringLiteral("/docs/%1.pdf").arg(i));
    const auto id = PartAdd(e);
    ASSERT_TRUE(id);
    EXPECT_GT(*id, 0);
    EXPECT_EQ(text("SELECT name FROM t_parts"), kOdd);
    EXPECT_DOUBLE_EQ(scalar("SELECT cost FROM t_parts").toDouble(), 1234.5);
    EXPECT_EQ(number("SELECT pm_odometer FROM t_parts"), 7500);
    EXPECT_EQ(number("SELECT pm_months FROM t_parts"), 7);
    EXPECT_EQ(number("SELECT pm_next_odometer FROM t_parts"), 12000);
    EXPECT_EQ(text("SELECT pm_next_date FROM t_parts"), QStringLiteral("6/1/2027"));
    EXPECT_EQ(text("SELECT pm_req FROM t_parts"), QStringLiteral("Yes"));
    EXPECT_EQ(text("SELECT vehicle FROM t_parts"), QStringLiteral("Bounder"));
    EXPECT_EQ(text("SELECT docName10 FROM t_parts"), QStringLiteral("Doc 10"));
    EXPECT_EQ(text("SELECT docref10 FROM t_parts"), QStringLiteral("/docs/10.pdf"));
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), 0);
    EXPECT_EQ(GlobalModule::PartList, (QStringList{kOdd, QStringLiteral("Zeta")}));
    // The count is 1 while the list holds two names: it goes by the stored records, not by the
    // length of the list.
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 1);
    const auto shown = PartLoad(kOdd);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id, *id);
    EXPECT_EQ(shown->fields.cost, QStringLiteral("$1,234.50"));
    EXPECT_EQ(shown->fields.nextOdometer, QStringLiteral("12,000"));
    EXPECT_EQ(shown->fields.documents.size(), kMaxDocuments);

    // Names clash only when spelled alike to the letter. The same name in lower case, tried next,
    // is a second component.
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    EXPECT_FALSE(PartAdd(checked(part(kOdd))));
    dialogs.verifyAllShown();
    EXPECT_TRUE(PartAdd(checked(part(kOdd.toLower()))));
    EXPECT_EQ(parts(), 2);
}

TEST_F(ComponentRecordsTest, LoadShowsTheStoredValuesAndWritesNothing)
{
    exec("INSERT INTO t_parts (name, vehicle, cost, pm_odometer, pm_months, pm_next_odometer, pm_req, "
         "desc, pm_info, docName2, docref2, docName5, docref7, docName7, mod_time, enhance_id) VALUES "
         "('Roof', 'Bounder', -12.5, 12345, 0, 1234567, 'Yes', '  wide  ', ' check seals ', 'Manual', '/m.pdf', "
         "'No path', '', 'Warranty', 'then', 4)");
    // Slot 7's name has no path: it is not listed.
    exec("UPDATE t_parts SET docref7 = '', docref5 = '', docName7 = 'x'");
    // Slot 9 is the reverse case, a path without a name, and is listed with an empty name. So the
    // path decides, and the list closes up over the gaps: slots 2 and 9 become entries 0 and 1.
    exec("UPDATE t_parts SET docName9 = '', docref9 = '/w.pdf'");
    const auto shown = PartLoad(QStringLiteral("Roof"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->enhanceId, 4);
    const PartFields& f = shown->fields;
    // A negative cost is shown in parentheses and large odometers are grouped by thousands. A
    // stored 0 for the months is shown as 0, but a cost of 0, tried further down, leaves its field
    // blank.
    EXPECT_EQ(f.cost, QStringLiteral("($12.50)"));
    EXPECT_EQ(f.pmOdometer, QStringLiteral("12,345"));
    EXPECT_EQ(f.pmMonths, QStringLiteral("0"));
    EXPECT_EQ(f.nextOdometer, QStringLiteral("1,234,567"));
    EXPECT_TRUE(f.pmRequired);
    // As stored: the form shows them trimmed and keeps them while untouched.
    EXPECT_EQ(f.description, QStringLiteral("  wide  "));
    EXPECT_EQ(f.pmInfo, QStringLiteral(" check seals "));
    EXPECT_EQ(f.documents, (QList<DocumentRef>{{"Manual", "/m.pdf"}, {"", "/w.pdf"}}));
    // Still the marker inserted above: showing a record does not touch its modification time.
    EXPECT_EQ(text("SELECT mod_time FROM t_parts"), QStringLiteral("then"));

    exec("UPDATE t_parts SET cost = 0");
    EXPECT_EQ(PartLoad(QStringLiteral("Roof"))->fields.cost, QString());
    // The lookup is exact in letter case, so roof does not find Roof.
    EXPECT_FALSE(PartLoad(QStringLiteral("roof")));
}

TEST_F(ComponentRecordsTest, UpdateWritesTheFormAndKeepsWhatIsNotTheForms)
{
    exec("INSERT INTO t_parts (name, vehicle, enhance_id, pm_last_date) VALUES ('Roof', 'Bounder', 3, '1/1/2020')");
    PartFields f = part(QStringLiteral("Roof"));
    // The form names another vehicle, which the update must not store. The project link and the
    // last service date are not written either, while the serial number is stored trimmed.
    f.vehicle = QStringLiteral("Other");
    f.serial = QStringLiteral(" SN-1 ");
    ASSERT_TRUE(PartUpdate(checked(f)));
    EXPECT_EQ(text("SELECT sn FROM t_parts"), QStringLiteral("SN-1"));
    EXPECT_EQ(text("SELECT vehicle FROM t_parts"), QStringLiteral("Bounder"));
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), 3);
    EXPECT_EQ(text("SELECT pm_last_date FROM t_parts"), QStringLiteral("1/1/2020"));
    // The name is the key of an update. When no row has it, the call reports failure to the user
    // and to the caller.
    dialogs.expect(QStringLiteral("The component 'Nothing' is no longer in the database; nothing was saved."));
    EXPECT_FALSE(PartUpdate(checked(part(QStringLiteral("Nothing")))));
    dialogs.verifyAllShown();
    // The row must be found by its name with the blanks on, and the update must not trim them
    // away. The add, by contrast, trims a new name before storing it.
    exec("INSERT INTO t_parts (name) VALUES (' Padded ')");
    ASSERT_TRUE(PartUpdate(checked(part(QStringLiteral(" Padded ")))));
    EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE name = ' Padded '"), 1);
}

TEST_F(ComponentRecordsTest, CostsAndServicesOfTheComponent)
{
    // Only three of the component's six counter rows exist. The missing ones read as $0.00 and do
    // not shorten the list.
    exec("INSERT INTO partcounters (name, total) VALUES ('Roof', 300), ('Roof_labor', 100), ('Roof_parts', 200)");
    EXPECT_EQ(CostBlockTexts(QStringLiteral("Roof")),
              (QStringList{"$300.00", "$100.00", "$200.00", "$0.00", "$0.00", "$0.00"}));
    // The log comes newest first by date, not by text: 10/5/2021 is ahead of 9/1/2021, though as
    // text the 9 would be the greater. The service whose date cannot be read goes last, and the
    // one of the Awning is left out.
    exec("INSERT INTO t_service (id, component, serv_comp_date, cost) VALUES (1, 'Roof', '9/1/2021', 10), "
         "(2, 'Roof', 'unknown', 20), (3, 'Roof', '10/5/2021', 30), (4, 'Awning', '1/1/2025', 40)");
    const auto services = PartServices(QStringLiteral("Roof"));
    ASSERT_TRUE(services);
    ASSERT_EQ(services->size(), 3);
    EXPECT_EQ(services->at(0).id, 3);
    EXPECT_EQ(services->at(1).id, 1);
    EXPECT_EQ(services->at(2).id, 2);
    EXPECT_EQ(services->at(0).cost, 30.0);
    EXPECT_EQ(ServiceCountText(1), QStringLiteral("Component has been serviced 1 times."));
    // The name is matched without regard to case or blanks round it, and
    // only as a whole.
    exec("INSERT INTO t_service (id, component, serv_comp_date) VALUES (5, 'ROOF', ''), (6, 'Roof ', ''), "
         "(7, 'Roof top', '')");
    // The three services from before plus 5 and 6; number 7 belongs to another name.
    EXPECT_EQ(PartServices(QStringLiteral("Roof"))->size(), 5);
}

// A component's services are found whatever the case of any letter and the
// blanks round the name, on either side, with the kept counts of the file
// and in a file without them.
TEST_F(ComponentRecordsTest, ServicesOfAComponentNamedInAnotherCaseOfAnyLetter)
{
    // SQLite's built-in case folding covers only ASCII letters, so the names with Ü and ü are the
    // ones that a plain NOCASE comparison would miss. Rows 7 and 8 tell an empty name from NULL:
    // asking for the empty name gives 7 alone.
    exec("INSERT INTO t_service (id, component) VALUES (1, 'Überland'), (2, 'üBERLAND'), (3, 'Überland '), "
         "(4, 'Roof'), (5, 'ROOF'), (6, 'Rooftop'), (7, ''), (8, NULL)");
    // Two stored components named alike but for letter case: a service in
    // either's exact name is that one's alone.
    exec("INSERT INTO t_parts (name) VALUES ('Roof'), ('ROOF')");
    // The spelling roof is no stored component's exact name, so it gets the services of both
    // spellings, 4 and 5. Roof and ROOF are stored, so either one gets just its own.
    const struct {
        const char* name;
        std::vector<qint64> ids;
    } cases[] = {{"überland", {1, 2, 3}}, {" ÜBERLAND", {1, 2, 3}}, {"roof", {4, 5}}, {"Roof", {4}},
                 {"ROOF", {5}},           {"Awning", {}},            {"", {7}}};
    // The pass with the kept counts has to run first: the second pass drops a trigger, and nothing
    // puts it back.
    for (bool kept : {true, false}) {
        if (!kept)
            exec("DROP TRIGGER t_service_component_count_update");
        for (const auto& c : cases) {
            const auto services = PartServices(QString::fromUtf8(c.name));
            ASSERT_TRUE(services) << c.name;
            std::vector<qint64> ids;
            for (const PartService& s : *services)
                ids.push_back(s.id);
            // These services have no dates to order them by, so the ids are sorted and only the
            // set is compared.
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, c.ids) << c.name << (kept ? " kept" : " counted");
        }
        // A read that fails says so and gives no log.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id,odmeter_serv");
        // The result must be empty as an optional, not an empty list, which would look like a
        // component that was never serviced.
        dialogs.expect(QStringLiteral("Could not fill service data: interrupted\n"
                                      "ComponentsContainerControl.PartPopDataServLB"));
        EXPECT_FALSE(PartServices(QStringLiteral("roof")));
        dialogs.verifyAllShown();
        EXPECT_TRUE(fault.fired());
    }
}

// The function is given the log, newest service first, with the due date and due odometer of the
// present schedule. It answers with the new schedule, or with nothing when the present one stands.
TEST(PMFromNewestServiceTest, TakesTheNewestPMServiceWhenItIsNewerThanTheSchedule)
{
    const auto service = [](const char* pm, const char* done, const char* odometer, const char* nextDate,
                            const char* nextOdometer, double cost) {
        PartService s;
        s.pm = QString::fromLatin1(pm);
        s.doneDate = QString::fromLatin1(done);
        s.doneOdometer = QString::fromLatin1(odometer);
        // Filled only for the exact text Yes. The case below with a small yes therefore has no
        // pmOdometer, and the 45210 it expects has to come from doneOdometer.
        s.pmOdometer = s.pm == QLatin1String("Yes") ? s.doneOdometer : QString();
        s.dueDate = QString::fromLatin1(nextDate);
        s.dueOdometer = QString::fromLatin1(nextOdometer);
        s.cost = cost;
        return s;
    };
    const PartService pm = service("Yes", "3/15/2024", "45210", "9/15/2024", "50210", 129.95);
    const PartService repair = service("No", "4/2/2024", "46000", "", "", 85);
    // In order: next date, next odometer, last date, last odometer, last cost. The first two are
    // the service's own due values, the others tell when, where and for how much it was done.
    const PMValues taken{QStringLiteral("9/15/2024"), 50210, QStringLiteral("3/15/2024"), 45210, 129.95};
    // Going past either due value is enough. With 9000 due, 45210 is past it although the due date
    // in September is not reached. A due odometer of 0 means none; otherwise the service completed
    // before its due date would be taken, as 45210 is more than 0.
    struct Case {
        const char* what;
        QList<PartService> log;
        const char* nextDue;
        qint64 nextOdometer;
        std::optional<PMValues> expected;
    } cases[] = {
        {"completed after the due date", {pm}, "3/1/2024", 0, taken},
        {"completed on the due date", {pm}, "3/15/2024", 0, std::nullopt},
        {"completed before the due date", {pm}, "9/15/2024", 0, std::nullopt},
        {"no due date: any dated PM service", {pm}, "", 0, taken},
        {"the empty date is no due date", {pm}, "1/1/1904", 0, taken},
        // A due text that is no date is compared as text with the date's key.
        {"a due text that is no date, above the key", {pm}, "TBD", 0, std::nullopt},
        {"a due text that is no date, below the key", {pm}, "(soon)", 0, taken},
        {"a newer plain repair never empties the schedule", {repair, pm}, "3/1/2024", 0, taken},
        {"only repairs", {repair}, "", 0, std::nullopt},
        {"pm in any case", {service("yes", "3/15/2024", "45210", "9/15/2024", "50210", 129.95)}, "3/1/2024", 0,
         taken},
        // Odometers compare as numbers: 45210 is past 9000, as text it is not.
        {"past the due odometer", {pm}, "9/15/2024", 9000, taken},
        {"short of the due odometer", {pm}, "9/15/2024", 50000, std::nullopt},
        {"no completion date, no odometer", {service("Yes", "", "", "", "", 0)}, "", 0, std::nullopt},
    };
    // For the due texts that are no dates, character order decides: an opening parenthesis sorts
    // before the digits and a T after them, so (soon) gives way and TBD holds.
    for (const Case& c : cases)
        EXPECT_EQ(PMFromNewestService(c.log, QString::fromLatin1(c.nextDue), c.nextOdometer), c.expected) << c.what;

    // The figures are taken as the log shows them: whole distances, costs
    // to the cent.
    PartService uneven = service("Yes", "3/15/2024", "45210.6", "9/15/2024", "50210.5", 129.954);
    const auto shown = PMFromNewestService({uneven}, QString(), 0);
    ASSERT_TRUE(shown);
    // Rounded to the nearest whole distance: 45210.6 gives 45211, and the half in 50210.5 goes up
    // to 50211.
    EXPECT_EQ(shown->lastOdometer, 45211);
    EXPECT_EQ(shown->nextOdometer, 50211);
    EXPECT_DOUBLE_EQ(shown->lastCost, 129.95);

    // A PM service without a cost takes that of the service listed after it.
    PartService free = pm;
    free.cost = 0;
    // The 85 comes from a plain repair, so the service that lends its cost need not be a PM
    // service. With nothing listed after it the cost stays 0.
    EXPECT_EQ(PMFromNewestService({free, repair}, QString(), 0)->lastCost, 85.0);
    EXPECT_EQ(PMFromNewestService({free}, QString(), 0)->lastCost, 0.0);

    // The next date is taken as the log's Next Date shows it: the empty date
    // an older version stored as itself, a text that is no date as none.
    const struct {
        const char* stored;
        const char* taken;
    } nextDates[] = {{"1/1/1904", "1/1/1904"}, {"09/15/2024", "9/15/2024"}, {"TBD", ""}, {"", ""}};
    // A text that is no date empties only the next date; the other values are still returned.
    // 09/15/2024 loses its leading zero because the date is written anew.
    for (const auto& n : nextDates) {
        PartService next = pm;
        next.dueDate = QString::fromLatin1(n.stored);
        const auto values = PMFromNewestService({next}, QString(), 0);
        ASSERT_TRUE(values) << n.stored;
        EXPECT_EQ(values->nextDate, QString::fromLatin1(n.taken)) << n.stored;
    }
}

TEST_F(ComponentRecordsTest, QuickAddStoresTheNameAndVehicleOnly)
{
    // The message quotes the name as given; the record and the pick list
    // hold it trimmed.
    dialogs.expect(QStringLiteral("A COMPONENT record, ' Awning ' has been been added to the DataBase with little "
                                  "information.\n\nIt should be updated with more information when possible."));
    EXPECT_TRUE(PartAddOther(QStringLiteral(" Awning "), QStringLiteral(" Bounder")));
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    // The first name was stored as Awning without its blanks, so this one clashes with it. The
    // refusal leaves the list, the count and the table as they were.
    EXPECT_FALSE(PartAddOther(QStringLiteral("Awning"), QString()));
    dialogs.verifyAllShown();
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(text("SELECT vehicle FROM t_parts"), QStringLiteral("Bounder"));
    EXPECT_EQ(GlobalModule::PartList, QStringList{QStringLiteral("Awning")});
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 1);
}

// Nor may the quick add take the name one stored with white space round it
// is offered under; another letter case is another component.
TEST_F(ComponentRecordsTest, QuickAddRefusesTheTrimmedNameOfAPaddedComponent)
{
    // The char(9) puts a tab before Roof Air, as white space other than a blank has to be trimmed
    // too. The list is rebuilt because rows inserted by SQL are not in it yet.
    exec("INSERT INTO t_parts (name) VALUES (' Step '), (char(9) || 'Roof Air')");
    GlobalModule::BuildListPart();
    const struct {
        const char* name;
        bool added;
    } cases[] = {{"Step", false}, {"  Step", false}, {"Roof Air", false}, {"STEP", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        dialogs.expect(c.added ? QStringLiteral("A COMPONENT record, '") + name
                               : QStringLiteral("Duplicate\n\nA record with this name already exists."));
        EXPECT_EQ(PartAddOther(name, QStringLiteral("Bounder")), c.added);
        dialogs.verifyAllShown();
        // The two padded rows are always there; only STEP makes a third.
        EXPECT_EQ(parts(), c.added ? 3 : 2);
        EXPECT_EQ(GlobalModule::PartList.size(), c.added ? 3 : 2);
        // The padded rows have no vehicle, so this removes just the row a case added, and the
        // rebuilt list is back at two names for the next case.
        exec("DELETE FROM t_parts WHERE vehicle = 'Bounder'");
        GlobalModule::BuildListPart();
    }
}

// Starts from two components added through PartAdd, which leaves the list and the count in step
// with the table. The oddly named one is used by three services and one fuse record, the Awning by
// none, and both have a picture.
class ComponentDeleteTest : public ComponentRecordsTest {
protected:
    void SetUp() override
    {
        ComponentRecordsTest::SetUp();
        ASSERT_TRUE(PartAdd(checked(part(kOdd))));
        ASSERT_TRUE(PartAdd(checked(part(QStringLiteral("Awning")))));
        // The one bound name is used three times and so makes three rows. Binding also spares the
        // quoting of its apostrophe.
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_service (component) VALUES (?1), (?1), (?1)"));
        st->bindText(0, kOdd);
        st->execute();
        st = Data::MainDB->prepare(QStringLiteral("INSERT INTO FusePart (part_name) VALUES (?1)"));
        st->bindText(0, kOdd);
        st->execute();
        exec("INSERT INTO t_picture277 (owner, ownerid, picturename) SELECT 'part', id, 'pic' FROM t_parts");
    }
};

TEST_F(ComponentDeleteTest, AsksAboutFusesAndServicesThenDeletes)
{
    // The list holds the name in capitals while the table has it as added: the entry must go
    // whatever its letter case.
    GlobalModule::PartList = {QStringLiteral("Awning"), kOdd.toUpper()};
    dialogs.expect(QStringLiteral("There is 1 Fuse record that use this Component Record."));
    dialogs.expect(QStringLiteral("There are 3 Service records that use this Component Record."));
    EXPECT_TRUE(PartDelete(kOdd));
    dialogs.verifyAllShown();
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 1);
    EXPECT_EQ(GlobalModule::PartList, QStringList{QStringLiteral("Awning")});
    // The services outlive their component, but its picture is deleted with it; the one left
    // belongs to the Awning.
    EXPECT_EQ(number("SELECT count(*) FROM t_service"), 3);
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277"), 1);
}

TEST_F(ComponentRecordsTest, AComponentStoredWithBlanksLeavesThePickListWhenDeleted)
{
    // An older file may hold names with blanks; the pick list has them trimmed.
    exec("INSERT INTO t_parts (name, vehicle) VALUES (' Awning ', 'Bounder'), ('Step', 'Bounder')");
    GlobalModule::BuildListPart();
    ASSERT_EQ(GlobalModule::PartList, (QStringList{QStringLiteral("Awning"), QStringLiteral("Step")}));
    // The row is found by its stored name, blanks included, while the list entry is the trimmed
    // Awning. Looking for the same text in both places would leave the entry behind.
    EXPECT_TRUE(PartDelete(QStringLiteral(" Awning ")));
    EXPECT_EQ(parts(), 1);
    EXPECT_EQ(GlobalModule::PartList, QStringList{QStringLiteral("Step")});
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 1);
}

TEST_F(ComponentDeleteTest, TheCountChangesOnlyWhenTheComponentWasDeleted)
{
    // A piece of the message is enough to announce it. Cancel at the second question keeps the
    // component, although the first one was let through.
    dialogs.expect(QStringLiteral("Fuse"));
    dialogs.expect(QStringLiteral("There are 3 Service records"), Button::Cancel);
    EXPECT_FALSE(PartDelete(kOdd));
    // A name no component has: nothing to delete, the count stays.
    EXPECT_TRUE(PartDelete(QStringLiteral("Gone")));
    // The links are set by SQL after the add, since a new component starts without a project. A
    // linked one is refused with a message, before any question about its use.
    exec("INSERT INTO t_enhancement (ID, title, vehicle) VALUES (12, 'Solar', 'Bounder')");
    exec("UPDATE t_parts SET enhance_id = 12 WHERE name = 'Awning'");
    dialogs.expect(QStringLiteral("This record is use in Enhancements record ID: 12\n\nDelete canceled"));
    EXPECT_FALSE(PartDelete(QStringLiteral("Awning")));
    dialogs.verifyAllShown();
    EXPECT_EQ(parts(), 2);
    EXPECT_EQ(GlobalModule::NumOfPartRecords, 2);
    EXPECT_EQ(GlobalModule::PartList.size(), 2);
}

// A component is kept while the project its link names is stored, or
// cannot be read; one whose project an older file deleted long ago goes.
TEST_F(ComponentDeleteTest, ALinkedComponentIsKeptOnlyWhileItsProjectMayBeStored)
{
    const struct {
        const char* name;
        qint64 link;
        bool projectStored;
        bool readFails;
        bool deleted;
    } cases[] = {
        {"stored project", 12, true, false, false},
        {"project gone", 12, false, false, true},
        {"link out of range", -5, false, false, true},
        {"project unread", 12, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, and a component that was kept would still be there, so the
        // project and the Hitch are cleared before each.
        exec("DELETE FROM t_enhancement");
        exec("DELETE FROM t_parts WHERE name = 'Hitch'");
        exec(QStringLiteral("INSERT INTO t_parts (name, vehicle, enhance_id) VALUES ('Hitch', 'Bounder', %1)")
                 .arg(c.link));
        if (c.projectStored)
            exec("INSERT INTO t_enhancement (ID, title, vehicle) VALUES (12, 'Solar', 'Bounder')");
        if (!c.deleted)
            dialogs.expect(QStringLiteral("This record is use in Enhancements record ID: %1\n\nDelete canceled")
                               .arg(c.link));
        {
            // Made only for the case that needs it. The inner block ends it before the table is
            // read for the checks.
            std::optional<testing_support::StatementFault> fault;
            if (c.readFails)
                fault.emplace(Data::MainDB->handle(), "SELECT ID FROM t_enhancement");
            EXPECT_EQ(PartDelete(QStringLiteral("Hitch")), c.deleted);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE name = 'Hitch'"), c.deleted ? 0 : 1);
    }
}

} // namespace
