/*
 * Runs the storage functions for enhancement projects against a database and checks the rows they
 * leave, the texts they return and the messages they raise. A test sets up its records through the
 * fixture's helpers, calls the functions, then mostly reads the tables back with plain SQL, so
 * that a result is not judged by the code that wrote it. A project holds its services and
 * components through their enhance_id, where 0 means unlinked, and its pictures through owner and
 * ownerid together. A message has to be announced with dialogs.expect before the call that shows
 * it; verifyAllShown then confirms that it came.
 */
#include "pages/enhancements/EnhancementRecords.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"

#include "../../data/OpenDataFixture.h"
#include "StatementFault.h"

#include <cstdlib>
#include <ctime>

namespace {

using namespace EnhancementRecords;
using platform::Button;

// A title with quotes and letters beyond ASCII.
const QString kOdd = QStringLiteral("Solar \"Pro\" install, O'Neil's Überdach");

// Projects are made through SaveProject, while services, components and pictures are inserted with
// SQL. The inserted services and components carry a fixed mod_time of 2020, so a test can tell
// whether a later call stamped the record anew.
class EnhancementRecordsTest : public OpenDataFixture {
protected:
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
    QString text(const QString& sql) { return scalar(sql).toString(); }

    // The default vehicle is the one that service() and component() write, so records made with
    // the defaults belong together. A failed save is reported here but does not stop the test.
    qint64 project(const QString& title, const QString& vehicle = QStringLiteral("Bounder"))
    {
        // The id keeps its default, which makes SaveProject add a row instead of updating one.
        Project p;
        p.title = title;
        p.vehicle = vehicle;
        const qint64 id = SaveProject(p);
        EXPECT_GT(id, 0);
        return id;
    }
    // An enhancement of 0 stores the service unlinked. Quotes in the component are doubled because
    // the text is placed inside an SQL literal. The dates go in as month/day/year text, unlike a
    // project's own dates, which are stored as 2024-05-01.
    qint64 service(const QString& component, double cost, qint64 enhancement = 0)
    {
        exec(QStringLiteral("INSERT INTO t_service (vehicle, component, cost, serv_start_date, serv_comp_date, "
                            "enhance_id, mod_time) VALUES ('Bounder', '%1', %2, '5/1/2024', '5/3/2024', %3, "
                            "'2020-01-01 00:00:00')")
                 .arg(QString(component).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(cost)
                 .arg(enhancement));
        return Data::MainDB->lastRowID();
    }
    qint64 component(const QString& name, double cost, qint64 enhancement = 0)
    {
        exec(QStringLiteral("INSERT INTO t_parts (name, vehicle, cost, enhance_id, mod_time) VALUES "
                            "('%1', 'Bounder', %2, %3, '2020-01-01 00:00:00')")
                 .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(cost)
                 .arg(enhancement));
        return Data::MainDB->lastRowID();
    }
    // An ownerId is unique only within its owner kind: a project and a component may share the
    // same number, so a query or delete needs both columns.
    void picture(const QString& owner, qint64 ownerId)
    {
        exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('%1', %2, 'p')")
                 .arg(owner)
                 .arg(ownerId));
    }
};

TEST_F(EnhancementRecordsTest, MoneyTextsOfTheListsAndTotals)
{
    // A list row has no thousands separators, the project form has them: 1234.5 gives 1234.50 and
    // 1,234.50. Both put a negative amount in parentheses instead of using a minus sign.
    struct Case {
        double amount;
        const char* row;
        const char* project;
    };
    // The last case guards the order of rounding and sign: -0.001 rounds to zero and must come out
    // as 0.00, not as (0.00). 1234567.891 shows that further decimals are rounded away.
    const Case cases[] = {
        {1234.5, "1234.50", "1,234.50"},   {-20, "(20.00)", "(20.00)"},   {0, "0.00", "0.00"},
        {-1234.5, "(1234.50)", "(1,234.50)"}, {1214.5, "1214.50", "1,214.50"}, {1234567.891, "1234567.89", "1,234,567.89"},
        {-0.001, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowAmount(c.amount), QString::fromLatin1(c.row)) << c.amount;
        EXPECT_EQ(ProjectAmount(c.amount), QString::fromLatin1(c.project)) << c.amount;
    }
    // The total row uses the list's form with a star added, 1234.5 - 20 giving 1214.50*, while the
    // grand total uses the project form with its separators.
    EXPECT_EQ(TotalRowAmount(1234.5 - 20), QStringLiteral("1214.50*"));
    EXPECT_EQ(TotalRowAmount(0), QStringLiteral("0.00*"));
    EXPECT_EQ(GrandTotalText(1234.5), QStringLiteral("Enhancement Total   1,234.50"));
    EXPECT_EQ(GrandTotalText(-1234.5), QStringLiteral("Enhancement Total   (1,234.50)"));
}

TEST_F(EnhancementRecordsTest, ANewProjectIsStoredAsTypedWithNullDates)
{
    // An empty title and an empty vehicle are accepted; the storage layer does not refuse them.
    const qint64 id = project(QString(), QString());
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT version FROM t_enhancement WHERE ID = %1").arg(id)), QStringLiteral("277"));
    // A date that was not set has to be NULL in the table, not an empty text.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT start_date FROM t_enhancement WHERE ID = %1").arg(id)).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT end_date FROM t_enhancement WHERE ID = %1").arg(id)).isNull());
    EXPECT_EQ(number(QStringLiteral("SELECT in_direct_cost FROM t_enhancement WHERE ID = %1").arg(id)), 0);

    // An update rewrites every column: in_direct_cost back to 0, the stamps anew.
    exec(QStringLiteral("UPDATE t_enhancement SET in_direct_cost = 55, version = 'x'"));
    // The loaded copy carries its id, so the save below updates that row. The count of 1 and the
    // unchanged id prove that none was added.
    Project p = *LoadProject(id);
    p.title = kOdd;
    p.start = QDate(2024, 5, 1);
    EXPECT_EQ(SaveProject(p), id);
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(text("SELECT title FROM t_enhancement"), kOdd);
    EXPECT_EQ(text("SELECT version FROM t_enhancement"), QStringLiteral("277"));
    EXPECT_EQ(number("SELECT in_direct_cost FROM t_enhancement"), 0);
    EXPECT_EQ(text("SELECT start_date FROM t_enhancement"), QStringLiteral("2024-05-01"));
}

TEST_F(EnhancementRecordsTest, AProjectDeletedWhileShownIsAddedAgainNotLost)
{
    const qint64 id = project(QStringLiteral("Awning"));
    Project p = *LoadProject(id);
    // The row goes away behind the loaded copy, which still holds the old id. An update alone
    // would match nothing and the typed title would be lost, so SaveProject has to fall back to
    // adding a row.
    exec(QStringLiteral("DELETE FROM t_enhancement"));
    p.title = QStringLiteral("Awning, new fabric");
    const qint64 again = SaveProject(p);
    // Only a positive id is asked for; whether the old number is used again is left open.
    EXPECT_GT(again, 0);
    EXPECT_EQ(text("SELECT title FROM t_enhancement"), p.title);
}

// The zones lie on both sides of UTC because a date passed through a UTC time would slip by a day
// in one of them: midnight of 5/1 in Kiritimati, 14 hours ahead, is still 4/30 in UTC, and
// midnight UTC of 5/1 is still 4/30 in Los Angeles.
TEST_F(EnhancementRecordsTest, DatesStayTheSameDaysInEveryTimeZone)
{
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : {"UTC", "Europe/Berlin", "America/Los_Angeles", "Pacific/Kiritimati"}) {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so a changed TZ takes effect for certain only
        // after tzset. The same holds for the restore at the end.
        tzset();
        Project p;
        p.title = QString::fromLatin1(zone);
        // Leading zeros are accepted when read but not written back: 05/01/2024 returns from
        // DateText as 5/1/2024.
        p.start = ReadDate(QStringLiteral("05/01/2024"));
        p.end = ReadDate(QStringLiteral("05/31/2024"));
        const qint64 id = SaveProject(p);
        ASSERT_GT(id, 0);
        std::optional<Project> back = LoadProject(id);
        ASSERT_TRUE(back);
        EXPECT_EQ(DateText(back->start), QStringLiteral("5/1/2024")) << zone;
        EXPECT_EQ(DateText(back->end), QStringLiteral("5/31/2024")) << zone;
        // Saved again unchanged, the days do not move.
        SaveProject(*back);
        // Closing and opening the data again makes the check rest on what was stored, not on
        // anything held by the open connection.
        closeData();
        openData();
        back = LoadProject(id);
        ASSERT_TRUE(back);
        EXPECT_EQ(DateText(back->start), QStringLiteral("5/1/2024")) << zone;
        EXPECT_EQ(DateText(back->end), QStringLiteral("5/31/2024")) << zone;
        // The projects of the earlier rounds are still in the table, so from the second zone on
        // this also reads dates that were saved under another zone.
        const auto summary = SummaryRows(QStringLiteral("test"));
        ASSERT_TRUE(summary);
        for (const SummaryRow& r : *summary) {
            EXPECT_EQ(DateText(r.start), QStringLiteral("5/1/2024")) << zone;
            EXPECT_EQ(DateText(r.end), QStringLiteral("5/31/2024")) << zone;
        }
    }
    // qgetenv gives an empty array for a variable that is not set, so an empty value is restored
    // by removing TZ.
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST_F(EnhancementRecordsTest, DatesThatAreNoDatesAreNone)
{
    // 1/1/1904 is a real calendar day, yet ReadDate treats it as no date, just like blanks, words
    // and impossible days.
    for (const char* typed : {"", "  ", "abc", "13/45/2024", "1/1/1904"})
        EXPECT_FALSE(ReadDate(QString::fromLatin1(typed)).isValid()) << typed;
    // A two-digit year is read into this century: 24 becomes 2024.
    EXPECT_EQ(ReadDate(QStringLiteral("5/1/24")), QDate(2024, 5, 1));
    // Garbage stored by another program shows as no date; the project loads.
    const qint64 id = project(QStringLiteral("Odd dates"));
    exec(QStringLiteral("UPDATE t_enhancement SET start_date = 'soon', end_date = '2024-06-02'"));
    const std::optional<Project> p = LoadProject(id);
    ASSERT_TRUE(p);
    // Each date is read by itself: the unreadable start comes back invalid while the end keeps its
    // day.
    EXPECT_FALSE(p->start.isValid());
    EXPECT_EQ(p->end, QDate(2024, 6, 2));
    // Neither 0 nor an id without a row is an error; both give an empty optional.
    EXPECT_FALSE(LoadProject(0));
    EXPECT_FALSE(LoadProject(id + 1));
}

TEST_F(EnhancementRecordsTest, CostsAddUpFromLinksAndIndirectCostsOnly)
{
    const qint64 a = project(QStringLiteral("Solar"));
    const qint64 b = project(QStringLiteral("Tow bar"));
    service(QStringLiteral("Roof"), 1234.5, a);
    service(QStringLiteral("Roof"), -20, a);
    service(QStringLiteral("Other"), 999, b);
    component(QStringLiteral("Panel"), 300, a);
    ASSERT_GT(SaveIndirectCost(0, a, QStringLiteral("Wire"), 12.5), 0);
    exec(QStringLiteral("UPDATE t_enh_idc SET deleted = 1"));   // counted anyway
    exec(QStringLiteral("UPDATE t_enhancement SET in_direct_cost = 1000"));   // never counted

    const auto services = LinkedServices(a, QStringLiteral("test"));
    ASSERT_TRUE(services);
    ASSERT_EQ(services->size(), 2u);
    EXPECT_EQ((*services)[0].start, QStringLiteral("5/1/2024"));
    // Negative costs count as credits: 1234.5 - 20 = 1214.5. The 999 belongs to the other project
    // and must stay out.
    EXPECT_DOUBLE_EQ(Sum(*services), 1214.5);
    // The cost is made up of services 1214.5, components 300 and indirect costs 12.5, together
    // 1527. SummaryRows below has to reach the same figure, so a change to what counts must be
    // made for both.
    EXPECT_DOUBLE_EQ(GetCost(a, QStringLiteral("test")), 1214.5 + 300 + 12.5);
    EXPECT_DOUBLE_EQ(GetCost(b, QStringLiteral("test")), 999);

    const auto summary = SummaryRows(QStringLiteral("test"));
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->size(), 2u);
    EXPECT_EQ((*summary)[0].id, a);
    EXPECT_DOUBLE_EQ((*summary)[0].cost, 1527);
    EXPECT_DOUBLE_EQ((*summary)[1].cost, 999);

    // An indirect cost of project 12 belongs to it and not to 1 or 120.
    exec(QStringLiteral("INSERT INTO t_enhancement (ID, title) VALUES (12, 'Awning')"));
    ASSERT_GT(SaveIndirectCost(0, 12, QStringLiteral("x"), 1), 0);
    EXPECT_EQ(IndirectCosts(12).size(), 1u);
    EXPECT_TRUE(IndirectCosts(120).empty());
    // This relies on a having the id 1, as the first project added to an empty table.
    EXPECT_EQ(IndirectCosts(1).size(), 1u);   // a's own cost
}

TEST_F(EnhancementRecordsTest, DeletingAProjectTakesItsCostsAndPicturesAndUnlinksItsRecords)
{
    const qint64 gone = project(QStringLiteral("Gone"));
    const qint64 kept = project(QStringLiteral("Kept"));
    // Several services and components are linked so that an unlinking which stops after the first
    // row is noticed.
    for (int i = 0; i < 3; ++i)
        service(QStringLiteral("Roof"), 10, gone);
    component(QStringLiteral("Panel A"), 1, gone);
    component(QStringLiteral("Panel B"), 1, gone);
    service(QStringLiteral("Roof"), 10, kept);
    SaveIndirectCost(0, gone, QStringLiteral("Wire"), 5);
    SaveIndirectCost(0, kept, QStringLiteral("Glue"), 5);
    picture(QStringLiteral("enha"), gone);
    picture(QStringLiteral("enha"), kept);
    picture(QStringLiteral("part"), gone);   // a component's picture with the same id
    picture(QStringLiteral("serv"), gone);

    ASSERT_TRUE(DeleteProject(gone));
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_service WHERE enhance_id = %1").arg(gone)), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_parts WHERE enhance_id = %1").arg(gone)), 0);
    // The linked records outlive the project: all 3 + 1 services and both components remain, with
    // only their link cleared. Costs and pictures, in contrast, are deleted with it.
    EXPECT_EQ(number("SELECT count(*) FROM t_service"), 4);
    EXPECT_EQ(number("SELECT count(*) FROM t_parts"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277 WHERE owner = 'enha'"), 1);
    // Of the four pictures only the deleted project's own goes. Those of the component and the
    // service stay although their ownerid is the same number.
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277"), 3);

    // Gone already, or its lookup failed: told it is not found, nothing
    // else changes.
    dialogs.expect(QStringLiteral("Enhacement record not found."));
    EXPECT_FALSE(DeleteProject(gone));
    dialogs.expect(QStringLiteral("Enhacement record not found."));
    // Emptied so that the comparison below sees only what the failed lookup writes.
    log.lines.clear();
    {
        // The fault is tied to the text of the lookup that DeleteProject makes first, and lasts
        // until the end of this block. If that statement is reworded, fired() no longer gives 1
        // and the text here must follow.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT 1 FROM t_enhancement");
        EXPECT_FALSE(DeleteProject(kept));
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    // The failed lookup is logged in the database's words alone.
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);

    // A new project that gets the old id back inherits nothing.
    exec(QStringLiteral("DELETE FROM t_enhancement"));
    const qint64 reused = project(QStringLiteral("New"));
    // The plain DELETE above bypassed DeleteProject, so the kept project's service of 10 and cost
    // of 5 still carry its id. A new project that happens to receive that id shows 15; with any
    // other id, the properly deleted project's included, it must show 0.
    EXPECT_DOUBLE_EQ(GetCost(reused, QStringLiteral("test")), reused == kept ? 15.0 : 0.0);
}

TEST_F(EnhancementRecordsTest, AFailedDeleteChangesNothing)
{
    const qint64 id = project(QStringLiteral("Solar"));
    service(QStringLiteral("Roof"), 10, id);
    SaveIndirectCost(0, id, QStringLiteral("Wire"), 5);
    // The last step fails: the unlinking and the cost delete are undone with it.
    exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON t_enhancement BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("kept"));
    EXPECT_FALSE(DeleteProject(id));
    dialogs.verifyAllShown();
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    // Counting by enhance_id shows that the link itself was restored, not merely that the service
    // still exists.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_service WHERE enhance_id = %1").arg(id)), 1);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
}

TEST_F(EnhancementRecordsTest, AVehicleDeleteTakesItsProjectsInTheSharedTransaction)
{
    const qint64 mine = project(QStringLiteral("Mine"), QStringLiteral("Bounder"));
    // The vehicle differs only in case. It counts as another vehicle, so its project must survive
    // the delete below.
    const qint64 other = project(QStringLiteral("Other case"), QStringLiteral("bounder"));
    service(QStringLiteral("Roof"), 10, mine);
    component(QStringLiteral("Panel"), 1, mine);
    SaveIndirectCost(0, mine, QStringLiteral("Wire"), 5);
    picture(QStringLiteral("enha"), mine);
    // The vehicle's projects are reached by naming their table. Their costs and pictures must go
    // and their links be cleared here too, just as when a single project is deleted.
    ASSERT_TRUE(GlobalModule::DeleteVehicleRecords(QStringLiteral("t_enhancement"), QStringLiteral("Bounder")));
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(number("SELECT ID FROM t_enhancement"), other);
    EXPECT_EQ(number("SELECT count(*) FROM t_service WHERE enhance_id <> 0"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE enhance_id <> 0"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277"), 0);
}

TEST_F(EnhancementRecordsTest, AVehicleDeleteThatFailsSaysWhereAndKeepsEveryProject)
{
    // The before statement breaks one step of the delete and the after statement repairs it, so
    // that the next case starts from a working database. The message is the database's words, with
    // a prefix for the project's own delete, followed by a line naming the place.
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        const char* message;
    };
    const Case cases[] = {
        {"finding the projects", "ALTER TABLE t_enhancement RENAME TO enh_away",
         "ALTER TABLE enh_away RENAME TO t_enhancement",
         "no such table: t_enhancement\nEnhancementsContainerControl.EnhancementdeleteVehicle"},
        {"a project's delete",
         "CREATE TRIGGER t BEFORE DELETE ON t_enhancement BEGIN SELECT RAISE(ABORT, 'kept'); END", "DROP TRIGGER t",
         "Error deleting enhancement record: kept\nEnhancementsContainerControl.EnhancementdeleteVehicle"},
        {"unlinking its services",
         "CREATE TRIGGER t BEFORE UPDATE ON t_service BEGIN SELECT RAISE(ABORT, 'linked'); END", "DROP TRIGGER t",
         "linked\nEnhancementsContainerControl.EnhancementdeleteVehicle"},
        {"its indirect costs",
         "CREATE TRIGGER t BEFORE DELETE ON t_enh_idc BEGIN SELECT RAISE(ABORT, 'costs'); END", "DROP TRIGGER t",
         "costs\nEnhancementsContainerControl.EnhancementdeleteVehicle"},
    };
    const qint64 first = project(QStringLiteral("First"), QStringLiteral("Bounder"));
    const qint64 second = project(QStringLiteral("Second"), QStringLiteral("Bounder"));
    // Only the second project has a service and a cost, so the triggers on those tables cannot
    // fire for the first. A failure there can therefore come when the first project is already
    // deleted, and the rollback has to bring it back as well.
    service(QStringLiteral("Roof"), 10, second);
    SaveIndirectCost(0, second, QStringLiteral("Wire"), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromLatin1(c.before));
        dialogs.expect(QString::fromLatin1(c.message));
        EXPECT_FALSE(GlobalModule::DeleteVehicleRecords(QStringLiteral("t_enhancement"), QStringLiteral("Bounder")));
        dialogs.verifyAllShown();
        // The repair has to come before the counts: in the first case t_enhancement does not exist
        // under its name until then.
        exec(QString::fromLatin1(c.after));
        // Nothing half done: every project keeps its links and costs.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement WHERE ID IN (%1, %2)").arg(first).arg(second)),
                  2);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_service WHERE enhance_id = %1").arg(second)), 1);
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    }
}

TEST_F(EnhancementRecordsTest, LinkingAsksBeforeMovingARecordFromAnotherProject)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    const qint64 s = service(QStringLiteral("Roof"), 10, b);
    const qint64 free = service(QStringLiteral("Roof"), 10);
    component(QStringLiteral("O'Neil \"solar\" Panel"), 100, b);

    // Unlinked: no question. Already in the project: no question either.
    EXPECT_EQ(LinkService(free, a, nullptr), LinkResult::Linked);
    EXPECT_EQ(LinkService(free, a, nullptr), LinkResult::Linked);
    // Linking a service stamps it anew, so the fixture's 2020 time must be gone. A component is
    // treated differently, as checked further down.
    EXPECT_NE(text(QStringLiteral("SELECT mod_time FROM t_service WHERE id = %1").arg(free)),
              QStringLiteral("2020-01-01 00:00:00"));

    // The question comes because the service belongs to b. Cancel has to leave that link as it
    // was; Action, in the next round, moves the service to a.
    dialogs.expect(QStringLiteral("Service Record with ID used in another project. "), Button::Cancel);
    EXPECT_EQ(LinkService(s, a, nullptr), LinkResult::Cancelled);
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), b);
    dialogs.expect(QStringLiteral("Service Record with ID used in another project. "), Button::Action);
    EXPECT_EQ(LinkService(s, a, nullptr), LinkResult::Linked);
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), a);
    // An unknown id is reported through the result alone, without a question or message.
    EXPECT_EQ(LinkService(9999, a, nullptr), LinkResult::NotFound);

    const QString name = QStringLiteral("O'Neil \"solar\" Panel");
    dialogs.expect(QStringLiteral("Component Record with Name used in another project. "), Button::Action);
    EXPECT_EQ(LinkComponent(name, a, nullptr), LinkResult::Linked);
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), a);
    // Only the link is written: the component keeps its stamp.
    EXPECT_EQ(text("SELECT mod_time FROM t_parts"), QStringLiteral("2020-01-01 00:00:00"));
    // The name must be compared as plain text. Were it pasted into the statement, its quotes would
    // turn the condition into one that matches every component, and the result would not be
    // NotFound.
    EXPECT_EQ(LinkComponent(QStringLiteral("x' OR '1'='1"), a, nullptr), LinkResult::NotFound);

    // Linked is also the result of a successful unlink. The second call finds the component but no
    // link to a, hence NotLinked.
    EXPECT_EQ(UnlinkComponent(name, a), LinkResult::Linked);
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), 0);
    EXPECT_EQ(UnlinkComponent(name, a), LinkResult::NotLinked);
    // A total row's label is not the name of a stored component, so unlinking it finds nothing.
    EXPECT_EQ(UnlinkComponent(QStringLiteral(" *** Compnents Total"), a), LinkResult::NotFound);
    EXPECT_EQ(UnlinkService(s, a), LinkResult::Linked);
    EXPECT_EQ(UnlinkService(s, a), LinkResult::NotLinked);
    EXPECT_EQ(number("SELECT count(*) FROM t_service"), 2);
    dialogs.verifyAllShown();
}

TEST_F(EnhancementRecordsTest, AComponentStoredWithBlanksIsLinkedByItsListedName)
{
    // The component pick list holds names trimmed; an older file may keep
    // blanks around a stored name.
    const qint64 a = project(QStringLiteral("A"));
    component(QStringLiteral(" Awning "), 100);
    component(QStringLiteral("Step"), 50);
    // The stored name is trimmed for the comparison, so the listed Awning finds the row that holds
    // it with blanks.
    EXPECT_EQ(LinkComponent(QStringLiteral("Awning"), a, nullptr), LinkResult::Linked);
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_parts WHERE name = ' Awning '")), a);
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_parts WHERE name = 'Step'")), 0);
    // Ignoring blanks does not make it a search: the beginning of a name is not enough.
    EXPECT_EQ(LinkComponent(QStringLiteral("Awn"), a, nullptr), LinkResult::NotFound);
    // The name with its blanks is accepted for unlinking as well.
    EXPECT_EQ(UnlinkComponent(QStringLiteral(" Awning "), a), LinkResult::Linked);
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_parts WHERE name = ' Awning '")), 0);
}

TEST_F(EnhancementRecordsTest, TheServiceMenuNamesEachServiceByItsId)
{
    // A row holds the id twice, and ServiceIdOfRow takes it back out of that text: 12 * 12 gives
    // 12. Text without a number gives -1.
    EXPECT_EQ(ServiceMenuRow(1), QStringLiteral("1 * 1"));
    EXPECT_EQ(ServiceMenuRow(1234567), QStringLiteral("1234567 * 1234567"));
    EXPECT_EQ(ServiceIdOfRow(QStringLiteral("12 * 12")), 12);
    EXPECT_EQ(ServiceIdOfRow(QString()), -1);
    EXPECT_EQ(ServiceIdOfRow(QStringLiteral("abc")), -1);
}

TEST_F(EnhancementRecordsTest, IndirectCostChecksAndAmounts)
{
    struct Case {
        const char* description;
        const char* cost;
        const char* message;   // nullptr: passes
        double amount;
    };
    // The description is checked first, so with both fields empty only its message appears. Blanks
    // alone pass as a description. A comma is taken as a thousands separator, not a decimal point:
    // 1,250 is 1250, but 12,50 is refused. Parentheses make the amount negative, matching the way
    // the lists show it.
    const Case cases[] = {
        {"", "", "Indirect Cost must have a Description.", 0},
        {"", "5", "Indirect Cost must have a Description.", 0},
        {"Wire", "", "Indicrect Cost must have Cost.", 0},
        {"Wire", "abc", "Indicrect Cost must have Cost.", 0},
        {"Wire", "12,50", "Indicrect Cost must have Cost.", 0},
        {"   ", "125", nullptr, 125},
        {"Wire", "$125", nullptr, 125},
        {"Wire", "(20.00)", nullptr, -20},
        {"Wire", "1,250", nullptr, 1250},
        {"Wire", "12.5", nullptr, 12.5},
    };
    for (const Case& c : cases) {
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        const std::optional<double> got = VerifyIndirectCost(QString::fromLatin1(c.description), QString::fromLatin1(c.cost));
        // A value comes back exactly when no message was shown, so a caller can rely on the
        // optional alone.
        EXPECT_EQ(got.has_value(), c.message == nullptr) << c.cost;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, c.amount) << c.cost;
        }
    }
    dialogs.verifyAllShown();
}

TEST_F(EnhancementRecordsTest, AnIndirectCostIsUpdatedInPlaceAndAGoneOneIsReported)
{
    const qint64 p = project(QStringLiteral("Solar"));
    const qint64 id = SaveIndirectCost(0, p, QStringLiteral("Wire"), 125);
    ASSERT_GT(id, 0);
    EXPECT_EQ(number("SELECT deleted FROM t_enh_idc"), 0);
    EXPECT_EQ(text("SELECT version FROM t_enh_idc"), QStringLiteral("277"));
    // An id of 0 adds a cost; an existing id rewrites that row and is returned unchanged.
    EXPECT_EQ(SaveIndirectCost(id, p, QStringLiteral("Copper wire"), -20), id);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    EXPECT_EQ(text("SELECT desc FROM t_enh_idc"), QStringLiteral("Copper wire"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), -20);

    ASSERT_TRUE(DeleteIndirectCost(id));
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    dialogs.expect(QStringLiteral("Couldn't find Indirect Cost record in database."));
    EXPECT_FALSE(DeleteIndirectCost(id));
    dialogs.expect(QStringLiteral("Couldn't find Indirect Cost record in database."));
    // A cost that has gone is not added again: the save shows the message and returns 0. This
    // differs from SaveProject, which adds a vanished project anew.
    EXPECT_EQ(SaveIndirectCost(id, p, QStringLiteral("Wire"), 1), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    dialogs.verifyAllShown();
}

TEST_F(EnhancementRecordsTest, TheListShowsEveryProjectOrOneVehiclesAndCountsThemAll)
{
    project(QStringLiteral("b"), QStringLiteral("Bounder"));
    project(QStringLiteral("A"), QStringLiteral("Jeep"));
    // An empty vehicle and the word All both mean no filter; any other text must match the
    // project's vehicle.
    EXPECT_EQ(ListedProjects(QString()).size(), 2u);
    EXPECT_EQ(ListedProjects(QStringLiteral("All")).size(), 2u);
    const auto jeep = ListedProjects(QStringLiteral("Jeep"));
    ASSERT_EQ(jeep.size(), 1u);
    EXPECT_EQ(jeep[0].title, QStringLiteral("A"));
    EXPECT_EQ(CountProjects(), 2);
}

// A project read that fails finds nothing and is logged in the database's
// words alone.
TEST_F(EnhancementRecordsTest, AProjectReadThatFailsFindsNothingAndLogsTheDatabasesWords)
{
    const qint64 id = project(QStringLiteral("A"), QStringLiteral("Jeep"));
    // Each entry pairs a name for the failure output with a read that returns true when it found
    // nothing. A failed list looks the same as an empty one, but a failed count has no value,
    // which keeps it apart from a count of 0.
    expectEachFailedReadLoggedAlone({
        {"load", [&] { return !LoadProject(id).has_value(); }},
        {"every project", [&] { return ListedProjects(QString()).empty(); }},
        {"one vehicle's", [&] { return ListedProjects(QStringLiteral("Jeep")).empty(); }},
        {"count", [&] { return !CountProjects().has_value(); }},
    });
}

} // namespace
