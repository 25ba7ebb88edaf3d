// Starting on an empty support folder: the file is made with every table,
// column for column, the preferences row and the version, and a second
// start changes nothing.

#include "ExpectedSchema.h"
#include "SchemaFixture.h"

#include <QColor>
#include <QFile>

namespace {

using schema_test::SchemaFixture;

class NewFileTest : public SchemaFixture {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        openB();
        ASSERT_TRUE(quitter.requests.empty());
        file = open(databasePath());
    }
    std::unique_ptr<platform::Database> file;

    // How SQLite would run a statement with one bound text: its plan's
    // details, run together.
    QString planOf(const QString& sql, const QString& value)
    {
        auto plan = file->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        if (!plan)
            return QString();
        plan->bindText(0, value);
        platform::RecordSet steps = plan->select();
        QString detail;
        for (; !steps.eof(); steps.moveNext())
            detail += steps.field(QStringLiteral("detail")).toString();
        return detail;
    }
};

TEST_F(NewFileTest, HasExactlyTheExpectedTablesAndNoDialog)
{
    QStringList expected;
    for (const auto& t : schema_expect::newFileTables())
        expected << t.name;
    expected.sort();
    EXPECT_EQ(tableNames(*file), expected);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(prep.QuitRequested());
    // The preparation's own connection is closed at the end.
    ASSERT_TRUE(Data::MainDB);
    EXPECT_FALSE(Data::MainDB->isConnected());
}

TEST_F(NewFileTest, EveryTableHasItsColumnsAndStatementWordForWord)
{
    const QStringList made = schema_expect::dumpOf(*file);
    if (qEnvironmentVariableIsSet("WENDMOOR_WRITE_SCHEMA_DUMP")) {
        QFile out(schema_expect::dumpPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("# The schema of a newly prepared file: sqlite_master rows (type|name|table|sql),\n"
                  "# then each table's PRAGMA table_info rows (column|table|cid|name|type|notnull|default|pk).\n");
        out.write((made.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        GTEST_SKIP() << "schema dump written";
    }
    const QStringList& expected = schema_expect::expectedDump();
    // Line by line, so a difference names its table and column.
    for (qsizetype i = 0; i < qMax(made.size(), expected.size()); ++i)
        ASSERT_EQ(made.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i;
}

TEST_F(NewFileTest, PreferencesHoldTheirDefaultRowWithEveryStateAndProvince)
{
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT count(*) FROM t_preferences")), 1);
    platform::RecordSet row = file->sqlSelect(QStringLiteral("SELECT * FROM t_preferences"));
    EXPECT_EQ(row.field(QStringLiteral("id")).toInt64(), 1);
    EXPECT_EQ(row.field(QStringLiteral("name")).toString(), QStringLiteral("pref_one"));
    // Quoted numbers land as numbers where the column's type makes them so.
    EXPECT_EQ(row.field(QStringLiteral("pf_version")).kind(), platform::DbValue::Kind::Integer);
    EXPECT_EQ(row.field(QStringLiteral("pf_version")).toInt64(), 107);
    EXPECT_EQ(row.field(QStringLiteral("prefhelphow")).kind(), platform::DbValue::Kind::Integer);
    EXPECT_EQ(row.field(QStringLiteral("prefcheckud")).toString(), QStringLiteral("true"));
    EXPECT_EQ(row.field(QStringLiteral("prefhascolorEnh")).toString(), QStringLiteral("false"));
    EXPECT_EQ(row.field(QStringLiteral("prefwindowheight")).toInt64(), 700);
    EXPECT_EQ(row.field(QStringLiteral("prefwindowwidth")).toInt64(), 1100);
    EXPECT_EQ(row.field(QStringLiteral("prefwindowleft")).toInt64(), 20);
    EXPECT_EQ(row.field(QStringLiteral("prefwindowtop")).toInt64(), 50);
    EXPECT_EQ(row.field(QStringLiteral("prefstartwin")).toInt64(), 11);
    EXPECT_EQ(row.field(QStringLiteral("prefhelpseconds")).toInt64(), 3);
    EXPECT_EQ(row.field(QStringLiteral("prefunitfuel")).toString(), QStringLiteral("Gallon"));
    EXPECT_EQ(row.field(QStringLiteral("prefcurrencysysmbol")).toString(), QStringLiteral("$"));
    EXPECT_EQ(row.field(QStringLiteral("preflast2")).toString(), QStringLiteral("xx"));
    EXPECT_EQ(row.field(QStringLiteral("artirepos")).toString(),
              QStringLiteral("Front, street side*Front, curb side*Rear, street_outside*Rear, street_inside*Rear, "
                             "curb_outside*Rear, curb_inside*Rear, tag_outside*Rear, tag_inside*Spare*Spare2"));
    EXPECT_EQ(row.field(QStringLiteral("mod_time")).toString(), QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_TRUE(row.field(QStringLiteral("app_version")).toString().startsWith(QStringLiteral(",  Creation Date:")));
    EXPECT_TRUE(row.field(QStringLiteral("brindle_version")).toString().startsWith(
        QStringLiteral("Compiled using Brindle version ")));
    // Colours read back as white.
    EXPECT_EQ(QColor(row.field(QStringLiteral("prefcolorweight")).toString()), QColor(Qt::white));
    // Empty texts are empty, not NULL; record counts are NULL.
    EXPECT_EQ(row.field(QStringLiteral("dbshellpath")).kind(), platform::DbValue::Kind::Text);
    for (const char* count : {"category_records", "vehicle_records", "cg_records", "exversion"})
        EXPECT_TRUE(row.field(QString::fromLatin1(count)).isNull()) << count;

    const QStringList codes = row.field(QStringLiteral("arspc")).toString().split(QLatin1Char('*'));
    ASSERT_EQ(codes.size(), 63);
    EXPECT_EQ(codes.first(), QStringLiteral("AL"));
    EXPECT_EQ(codes.at(49), QStringLiteral("WY"));
    EXPECT_EQ(codes.at(50), QStringLiteral("AB"));
    EXPECT_EQ(codes.last(), QStringLiteral("YT"));
    EXPECT_EQ(GlobalModule::arspcCnt, 63);
}

TEST_F(NewFileTest, IsStoredAtTheCurrentSchemaVersionWithAnEmptyControlTable)
{
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT count(*) FROM t_app_version")), 1);
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT version FROM t_app_version WHERE id = 1")), 278);
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT count(*) FROM t_app_control")), 0);
}

TEST_F(NewFileTest, AFileWithoutItsLookUpIndexesGainsThemAtTheNextStart)
{
    const auto& indexes = PrepareDB::lookUpIndexes();
    for (const PrepareDB::LookUpIndex& index : indexes)
        file->sqlExecute(QStringLiteral("DROP INDEX ") + index.name);
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")),
              0);
    file->close();
    openB();
    file = open(databasePath());
    for (const PrepareDB::LookUpIndex& index : indexes) {
        auto st = file->prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"));
        ASSERT_TRUE(st);
        st->bindText(0, index.name);
        EXPECT_EQ(st->select().column(0).toString(), index.sql);
    }
}

// The reads of one record's rows find them through an index, not by
// reading the whole table.
TEST_F(NewFileTest, OneRecordsRowsAreReadThroughAnIndex)
{
    const struct {
        const char* sql;
        const char* index;
    } reads[] = {
        {"SELECT item, yes, rate FROM CGSite WHERE campground = ?", "CGSite_campground"},
        {"SELECT item, yes, rate FROM CGRulesCB WHERE campground = ?", "CGRulesCB_campground"},
        {"SELECT * FROM CGFee WHERE campground = ?", "CGFee_campground"},
        {"SELECT tfArrivalDate FROM CGHist WHERE campground = ?", "CGHist_campground"},
        {"SELECT tfArrivalDate FROM CGReservations WHERE campground = ?", "CGReservations_campground"},
        {"SELECT item, rate, tag, note FROM CGBuz WHERE campground = ?", "CGBuz_campground"},
        {"SELECT serv_comp_date FROM t_service WHERE serv_vendor = ? AND serv_comp_date <> ''", "t_service_serv_vendor"},
        {"SELECT id, component, cost FROM t_service WHERE enhance_id = ?", "t_service_enhance_id"},
        {"SELECT id, name, cost FROM t_parts WHERE enhance_id = ?", "t_parts_enhance_id"},
        {"SELECT * FROM t_enh_idc WHERE ownerid = ?", "t_enh_idc_ownerid"},
        {"SELECT * FROM tripstop WHERE tripid = ?", "tripstop_tripid"},
        {"SELECT id, odometer FROM t_fuel WHERE vehicle = ?", "t_fuel_vehicle"},
        {"SELECT id, odometer FROM t_def WHERE vehicle = ?", "t_def_vehicle"},
    };
    for (const auto& read : reads) {
        const QString detail = planOf(QString::fromLatin1(read.sql), QStringLiteral("1"));
        EXPECT_TRUE(detail.contains(QStringLiteral("USING INDEX ") + QLatin1String(read.index))) << qPrintable(detail);
    }
}

// The Components page reads the services of the component it shows: through
// the index, by the stored names that match it whatever the letter case.
TEST_F(NewFileTest, AComponentsServicesAreReadThroughTheIndex)
{
    for (const char* row : {"(1, 'Water pump')", "(2, 'WATER PUMP')", "(3, 'Water pump filter')", "(4, NULL)"})
        file->sqlExecute(QStringLiteral("INSERT INTO t_service (id, component) VALUES ") + QLatin1String(row));
    const QString where = QStringLiteral(" FROM t_service WHERE component COLLATE NOCASE IN (?)");
    const QString detail = planOf(QStringLiteral("SELECT id, pm_odometer, serv_comp_date") + where, QStringLiteral("water pump"));
    EXPECT_TRUE(detail.contains(QLatin1String("USING INDEX t_service_"))) << qPrintable(detail);
    // The Service list's columns come from the index alone.
    const QString list = planOf(QStringLiteral("SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost "
                                               "FROM t_service WHERE component COLLATE NOCASE IN (?)"),
                                QStringLiteral("water pump"));
    EXPECT_TRUE(list.contains(QLatin1String("USING COVERING INDEX t_service_list"))) << qPrintable(list);
    EXPECT_EQ(scalar(*file, QStringLiteral("SELECT count(*) FROM t_service WHERE component = 'water pump' COLLATE NOCASE")),
              2);
}

TEST_F(NewFileTest, TheServiceListsVehicleFilterReadsOnlyThatVehiclesServices)
{
    // The vehicle index serves a whole-text vehicle condition: found
    // through the index, and letter case and a missing vehicle compare as
    // they always have. (The Service list's own filter trims its texts, so
    // it reads every row.)
    for (const char* row : {"(1, 'Big Rig')", "(2, 'big rig')", "(3, 'Van')", "(4, NULL)", "(5, '')"})
        file->sqlExecute(QStringLiteral("INSERT INTO t_service (id, vehicle) VALUES ") + QLatin1String(row));
    const QString where = QStringLiteral(" FROM t_service WHERE ifnull(vehicle, '') = ? COLLATE NOCASE");
    const QString detail = planOf(QStringLiteral("SELECT id, vehicle") + where, QStringLiteral("Van"));
    EXPECT_TRUE(detail.contains(QLatin1String("USING INDEX t_service_vehicle"))) << qPrintable(detail);

    const struct {
        const char* filter;
        const char* ids;
    } cases[] = {{"BIG RIG", "1,2"}, {"van", "3"}, {"", "4,5"}, {"Bus", ""}};
    for (const auto& c : cases) {
        auto st = file->prepare(QStringLiteral("SELECT group_concat(id) FROM (SELECT id") + where
                                + QStringLiteral(" ORDER BY id)"));
        ASSERT_TRUE(st);
        st->bindText(0, QString::fromLatin1(c.filter));
        platform::RecordSet rs = st->select();
        EXPECT_EQ(rs.column(0).toString(), QString::fromLatin1(c.ids)) << c.filter;
    }
}

TEST_F(NewFileTest, WritesThePathFileAsOneLine)
{
    EXPECT_EQ(fileBytes(pathFilePath()), databasePath().toUtf8() + '\n');
}

TEST_F(NewFileTest, SecondStartChangesNothing)
{
    file->close();
    const QByteArray before = fileBytes(databasePath());
    writeFile(pathFilePath(), "something else\nand more\n");

    openB();

    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_EQ(fileBytes(pathFilePath()), databasePath().toUtf8() + '\n');
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(quitter.requests.empty());
}

class CreateDatabaseFileTest : public SchemaFixture {};

TEST_F(CreateDatabaseFileTest, MakesEveryTableOfANewFileButThoseOfLaterSteps)
{
    Data::MainDB = std::make_shared<platform::Database>();
    Data::MainDB->setDatabaseFile(databasePath());
    prep.CreateDatabaseFile(databasePath());
    ASSERT_TRUE(quitter.requests.empty());
    QStringList names = tableNames(*Data::MainDB);
    EXPECT_EQ(names.size(), 45);
    for (const char* later : {"FuseMain", "FusePart", "t_app_control", "t_app_version"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(later))) << later;
    EXPECT_EQ(scalar(*Data::MainDB, QStringLiteral("SELECT count(*) FROM t_preferences")), 1);
}

// A first start cut short before it wrote anything leaves a file of no bytes.
class EmptyFileTest : public SchemaFixture {};

TEST_F(EmptyFileTest, IsMadeAsANewFileWithoutAWord)
{
    supportFolder();
    writeFile(databasePath(), QByteArray());

    openB();

    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shownTexts().join(u'\n').toStdString();
    EXPECT_TRUE(quitter.requests.empty());
    EXPECT_TRUE(prep.CreatedNewFile());
    auto file = open(databasePath());
    QStringList expected;
    for (const auto& t : schema_expect::newFileTables())
        expected << t.name;
    expected.sort();
    EXPECT_EQ(joined(tableNames(*file)), joined(expected));
}

// A first start cut short while it made the tables of a new file leaves
// the first of them, empty, and neither control table: the next start
// finishes it as a new file. Cut after each of the tables made before the
// inventory table, and with no table at all.
class NewFileCutShortTest : public SchemaFixture {
protected:
    // A new file's tables as the creation makes them, the later ones dropped.
    void cutAfter(int kept)
    {
        QFile::remove(databasePath());
        auto& d = mainOn(databasePath());
        prep.CreateDatabaseFile(databasePath());
        QStringList made;
        platform::RecordSet rs =
            d.sqlSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            made << rs.column(0).toString();
        ASSERT_EQ(made.value(5), QStringLiteral("inventory_table"));
        for (qsizetype i = kept; i < made.size(); ++i)
            exec(d, QStringLiteral("DROP TABLE ") + made[i]);
        d.close();
        Data::MainDB.reset();
    }
};

TEST_F(NewFileCutShortTest, IsFinishedAsANewFileWithoutAWord)
{
    supportFolder();
    for (int kept = 0; kept <= 5; ++kept) {
        SCOPED_TRACE(kept);
        cutAfter(kept);
        dialogs = testing_support::ScriptedDialogs();

        openB();

        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shownTexts().join(u'\n').toStdString();
        EXPECT_TRUE(quitter.requests.empty());
        auto file = open(databasePath());
        const QStringList made = schema_expect::dumpOf(*file);
        const QStringList& expected = schema_expect::expectedDump();
        EXPECT_EQ(made.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        EXPECT_EQ(scalar(*file, QStringLiteral("SELECT version FROM t_app_version")), 278);
    }
}

// Only a file that holds nothing but empty first tables of a new one: a row
// in any of them, or a table of its own, and it is an older file, upgraded
// as one.
TEST_F(NewFileCutShortTest, AFileHoldingARecordIsNotTakenForOne)
{
    supportFolder();
    const QString noInventory = QStringLiteral("no such table: inventory_table");
    for (const char* sql : {"INSERT INTO t_fuel (id) VALUES (1)", "CREATE TABLE mine (x)"}) {
        SCOPED_TRACE(sql);
        cutAfter(5);
        auto db = open(databasePath());
        exec(*db, QString::fromLatin1(sql));
        db->close();
        dialogs = testing_support::ScriptedDialogs();
        dialogs.expect(noInventory);

        openB();

        dialogs.verifyAllShown();
        auto file = open(databasePath());
        EXPECT_FALSE(tableNames(*file).contains(QStringLiteral("inventory_table")));
    }
}

} // namespace
