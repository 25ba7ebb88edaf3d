// The version gates and the vendor and picture conversions that run at every
// start.

#include "SchemaFixture.h"

namespace {

using schema_test::SchemaFixture;

// Runs the preparation again over a file it has already built: preparedFile() makes a complete
// one, the test sets it back to an older state over a second connection and closes that, and
// openB() has to carry it forward. The outcome is read through a fresh connection, often as one
// text from row(). Where a stamp has to show whether the version record was written, the fixture's
// clock is moved by a day between runs.
class UpgradeTest : public SchemaFixture {
protected:
    std::unique_ptr<platform::Database> preparedFile()
    {
        openB();
        EXPECT_TRUE(quitter.requests.empty());
        return open(databasePath());
    }
    // Reads the first record only and joins its cells with a bar, so tests that compare several
    // vendors fold them into one cell with group_concat.
    QString row(platform::Database& db, const QString& sql)
    {
        platform::RecordSet rs = db.sqlSelect(sql);
        EXPECT_FALSE(db.error()) << db.errorMessage().toStdString();
        QStringList cells;
        for (int i = 0; i < rs.columnCount(); ++i)
            cells << rs.column(i).toString();
        return cells.join(QLatin1Char('|'));
    }
};

TEST_F(UpgradeTest, AFileWithoutAVersionRecordIsCarriedToTheCurrentVersionOnce)
{
    // A file from an older version: tables, but no version record.
    auto db = preparedFile();
    exec(*db, QStringLiteral("DROP TABLE t_app_version"));
    exec(*db, QStringLiteral("DROP TABLE t_app_control"));
    db->close();

    openB();
    db = open(databasePath());
    EXPECT_EQ(row(*db, QStringLiteral("SELECT id, version, mod_time FROM t_app_version")),
              QStringLiteral("1|278|2026-03-14 09:26:53"));
    EXPECT_TRUE(tableNames(*db).contains(QStringLiteral("t_app_control")));
    db->close();

    // A second write would now leave a later stamp, so finding the same one below shows that the
    // record was left alone.
    clock.time = clock.time.addDays(1);
    openB();
    db = open(databasePath());
    EXPECT_EQ(row(*db, QStringLiteral("SELECT id, version, mod_time FROM t_app_version")),
              QStringLiteral("1|278|2026-03-14 09:26:53"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(UpgradeTest, AFileAtTheLastButOneVersionIsStoredAsCurrent)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("UPDATE t_app_version SET version = 277"));
    db->close();
    // Moved so that the stamp written by the next run can be told from the one the first run left.
    clock.time = clock.time.addDays(1);

    openB();

    db = open(databasePath());
    EXPECT_EQ(row(*db, QStringLiteral("SELECT version, mod_time FROM t_app_version")),
              QStringLiteral("278|2026-03-15 09:26:53"));
}

TEST_F(UpgradeTest, TheOldestVendorTableIsCopiedWhileTheControlTableIsMissing)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("DROP TABLE t_app_control"));
    // t_vendor is dropped as well, so the copy goes into a table made in the same run and the IDs
    // start at 1.
    exec(*db, QStringLiteral("DROP TABLE t_vendor"));
    exec(*db, QStringLiteral("CREATE TABLE VendorDBT (name varchar unique NOT NULL PRIMARY KEY, CT_version varchar, "
                             "type varchar, street varchar, city varchar, state varchar, zip varchar, phone1 varchar, "
                             "phone2 varchar, fax varchar, contact varchar, notes varchar, notesrtf varchar, "
                             "notes_rtf varchar, email varchar, web varchar)"));
    // The two rich text columns differ on purpose: the value of notesrtf must arrive in notes_rtf,
    // while 'lost' from the old notes_rtf must not. CT_version is not carried over either, which
    // leaves version empty.
    exec(*db, QStringLiteral("INSERT INTO VendorDBT VALUES ('Camping World', '1', 'RV Dealer', '1 Main St', "
                             "'Bowling Green', 'KY', '42101', '555-0100', '555-0101', '555-0102', 'Ann', 'good', "
                             "'{\\rtf good}', 'lost', 'a@cw.example', 'cw.example')"));
    // Leaves the other columns null, to show that a sparsely filled vendor is copied too.
    exec(*db, QStringLiteral("INSERT INTO VendorDBT (name, city) VALUES ('Lazydays', 'Tampa')"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("VendorDBT")));
    EXPECT_TRUE(tableNames(*db).contains(QStringLiteral("t_app_control")));
    EXPECT_EQ(row(*db, QStringLiteral("SELECT ID, name, city, contact, email, fax, notes_rtf, notes, phone1, phone2, "
                                      "state, street, type, web, zip, version FROM t_vendor WHERE ID = 1")),
              QStringLiteral("1|Camping World|Bowling Green|Ann|a@cw.example|555-0102|{\\rtf good}|good|555-0100|"
                             "555-0101|KY|1 Main St|RV Dealer|cw.example|42101|"));
    EXPECT_EQ(row(*db, QStringLiteral("SELECT ID, name, city, notes FROM t_vendor WHERE ID = 2")),
              QStringLiteral("2|Lazydays|Tampa|"));
}

TEST_F(UpgradeTest, TheIntermediateVendorTableIsRebuiltIntoTheCurrentOneAndRetired)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar, contact varchar, email varchar, "
                             "fax varchar, notes varchar, phone1 varchar, phone2 varchar, state varchar, "
                             "street varchar, type varchar, web varchar, zip varchar, tfLastContact varchar)"));
    exec(*db, QStringLiteral("INSERT INTO vendor (name, city, notes, tfLastContact) VALUES "
                             "('Camping World', 'Bowling Green', 'good', '2020-01-01'), ('Lazydays', 'Tampa', '', '')"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    // In SQLite, joining null to a text gives null, and group_concat skips nulls. So
    // tfLastContact, whose old value is not carried over, needs ifnull, and notes_rtf has to be an
    // empty string: a null there would make its vendor vanish from the result.
    EXPECT_EQ(row(*db, QStringLiteral("SELECT group_concat(ID || ':' || name || ':' || city || ':' || notes_rtf || ':' "
                                      "|| ifnull(tfLastContact, 'null'), ',') FROM t_vendor")),
              QStringLiteral("1:Camping World:Bowling Green::null,2:Lazydays:Tampa::null"));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("vendor")));
    // The old rows are not deleted but kept under another table name.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM oldvendor")), 2);
}

TEST_F(UpgradeTest, VendorsEnteredSinceAreKeptWhenTheRebuildRunsAgain)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("INSERT INTO t_vendor (name, city) VALUES ('Camping World', 'Nashville')"));
    // Just two of the vendor columns are present, so the rebuild must also cope with the others
    // missing.
    exec(*db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
    exec(*db, QStringLiteral("INSERT INTO vendor VALUES ('Camping World', 'Bowling Green'), ('Lazydays', 'Tampa')"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    // The vendor entered since keeps its name and city, and the legacy one of the same name comes
    // in as Camping World (2). Neither row replaces the other.
    EXPECT_EQ(row(*db, QStringLiteral("SELECT group_concat(name || ':' || city, ',') FROM t_vendor")),
              QStringLiteral("Camping World:Nashville,Camping World (2):Bowling Green,Lazydays:Tampa"));
    EXPECT_TRUE(tableNames(*db).contains(QStringLiteral("oldvendor")));
}

TEST_F(UpgradeTest, TwoLegacyVendorsOfOneNameAreBothCarriedOver)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("CREATE TABLE vendor (name varchar, city varchar)"));
    // Here the clash is between two legacy rows while t_vendor is empty: the first keeps the name
    // and the second gets the (2).
    exec(*db, QStringLiteral("INSERT INTO vendor VALUES ('Lazydays', 'Tampa'), ('Lazydays', 'Seffner')"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_EQ(row(*db, QStringLiteral("SELECT group_concat(name || ':' || city, ',') FROM t_vendor")),
              QStringLiteral("Lazydays:Tampa,Lazydays (2):Seffner"));
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("vendor")));
}

TEST_F(UpgradeTest, AnOldPictureTableBesideTheCurrentOneIsReportedAndLeft)
{
    auto db = preparedFile();
    // t_service_picture is already there from the first run, so the old table cannot take over
    // that name.
    exec(*db, QStringLiteral("CREATE TABLE t_picture (id integer, note varchar)"));
    exec(*db, QStringLiteral("INSERT INTO t_service_picture (note) VALUES ('kept')"));
    db->close();
    dialogs.expect(QStringLiteral("PrepareDB.A_Mod_275_t_picture"));

    openB();

    db = open(databasePath());
    EXPECT_TRUE(tableNames(*db).contains(QStringLiteral("t_picture")));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_service_picture")), 1);
    EXPECT_FALSE(db->inTransaction());
}

} // namespace
