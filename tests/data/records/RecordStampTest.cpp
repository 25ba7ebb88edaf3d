// What each kind of record class writes into its row on a save besides the
// caller's values.

#include "RecordsFixture.h"

#include "data/activerecord/DatabaseException.h"
#include "data/records/category_DBT.h"
#include "data/records/location_DBT.h"
#include "data/records/t_picture277.h"
#include "data/records/t_preferences.h"
#include "data/records/t_service.h"
#include "data/records/tires.h"
#include "data/records/tripstop.h"

namespace {

using records_test::RecordsFixture;

// Saves records under a clock the tests set themselves and compares the stored row with what the
// caller had put in. The kinds covered are a text stamp, a date stamp, the picture's created and
// modified pair, a class that stamps nothing, the name-keyed tables and a table without a version
// column. Where a second save matters, the clock is moved forward first, so a renewed stamp
// differs from a kept one. Rows are read back with plain SQL through row(), which shows the stored
// form and not the record's view of it.
class RecordStampTest : public RecordsFixture {
protected:
    static QStringList row(const QString& sql)
    {
        // The record set is not advanced, so a select with several rows yields the first one only.
        // Each column becomes "name=value", and NULL is spelled out so that it differs from empty
        // text, which gives "name=".
        platform::RecordSet rs = Data::MainDB->sqlSelect(sql);
        QStringList out;
        for (int i = 0; i < rs.columnCount(); ++i)
            out << rs.columnName(i) + QLatin1Char('=') + (rs.column(i).isNull() ? QStringLiteral("NULL")
                                                                                  : rs.column(i).toString());
        return out;
    }
};

TEST_F(RecordStampTest, TextStampReplacesTheCallersOnInsertAndOnEverySave)
{
    Data::tripstop stop;
    stop.itripid = 4;
    stop.swhy = QStringLiteral("Fuel");
    // Both values are decoys: the save must overwrite them, while tripid has to arrive as set.
    stop.sversion = QStringLiteral("01");
    stop.smod_time = QStringLiteral("1/1/2020");
    stop.Save();
    EXPECT_GT(stop.iid, 0);
    EXPECT_EQ(row(QStringLiteral("SELECT version, mod_time, tripid FROM tripstop")),
              (QStringList{"version=277", "mod_time=2026-03-14 09:26:53", "tripid=4"}));

    // a row written by the page with no version gets one on its next save
    exec(QStringLiteral("UPDATE tripstop SET version = NULL"));
    auto loaded = Data::tripstop::FindByID(stop.iid);
    ASSERT_TRUE(loaded);
    // A NULL version reads as empty text, so the 277 found after the save must come from the save
    // itself.
    EXPECT_TRUE(loaded->sversion.isEmpty());
    // 09:26:53 plus 90 seconds is the 09:28:23 expected below.
    clock.time = clock.time.addSecs(90);
    loaded->Save();
    // An unchanged id means the loaded record updated its row and did not insert another.
    EXPECT_EQ(loaded->iid, stop.iid);
    EXPECT_EQ(row(QStringLiteral("SELECT version, mod_time FROM tripstop")),
              (QStringList{"version=277", "mod_time=2026-03-14 09:28:23"}));
}

TEST_F(RecordStampTest, ServiceStampsADateObject)
{
    Data::t_service s;
    s.svehicle = QStringLiteral("Big Rig");
    s.dtmod_time = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    s.Save();
    // The record keeps the full moment of the save, while the column checked below holds only the
    // calendar date.
    EXPECT_EQ(s.dtmod_time, clock.time);
    EXPECT_EQ(s.sversion, QStringLiteral("277"));
    EXPECT_EQ(row(QStringLiteral("SELECT mod_time, version FROM t_service")),
              (QStringList{"mod_time=2026-03-14", "version=277"}));
}

TEST_F(RecordStampTest, PictureGetsCreatedOnceAndModifiedOnEverySave)
{
    Data::t_picture277 pic;
    pic.sowner = QStringLiteral("serv");
    pic.iownerid = 12;
    // The length of 7 is needed because of the zero byte after "PNG"; the comparison after loading
    // shows that the bytes behind it survive.
    pic.spicturedata = QByteArray("\x89PNG\0\x01\xff", 7);
    // A created date set by the caller does not count on insert: both dates and the version 5
    // below are replaced.
    pic.dtcreated = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    pic.dtmodified = pic.dtcreated;
    pic.iversion = 5;
    pic.Save();
    EXPECT_EQ(pic.dtcreated, clock.time);
    EXPECT_EQ(pic.dtmodified, clock.time);
    EXPECT_EQ(row(QStringLiteral("SELECT created, modified, typeof(version), version FROM t_picture277")),
              (QStringList{"created=2026-03-14", "modified=2026-03-14", "typeof(version)=integer", "version=277"}));

    // Two days later modified must move from the 14th to the 16th, while created stays on the 14th
    // as loaded from the row.
    clock.time = clock.time.addDays(2);
    auto loaded = Data::t_picture277::FindByID(pic.iid);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->spicturedata, pic.spicturedata);
    loaded->Save();
    EXPECT_EQ(row(QStringLiteral("SELECT created, modified, version FROM t_picture277")),
              (QStringList{"created=2026-03-14", "modified=2026-03-16", "version=277"}));

    // the picture pages update a row without loading it first
    Data::t_picture277 update;
    // The key alone makes Save update the row. If it inserted instead, the list below would hold
    // two pictures.
    update.iid = pic.iid;
    update.snote = QStringLiteral("after");
    update.Save();
    EXPECT_EQ(Data::t_picture277::List().size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM t_picture277")).toString(), QStringLiteral("after"));
}

TEST_F(RecordStampTest, TiresKeepWhatTheCallerSet)
{
    Data::tires empty;
    empty.svehicle = QStringLiteral("Big Rig");
    empty.Save();
    Data::tires set;
    set.smod_time = QStringLiteral("2020-01-01 00:00:00");
    set.sTI_version = QStringLiteral("01");
    set.Save();
    // The first row belongs to the record whose stamps were left unset: they are stored as empty
    // text, neither NULL nor the current time.
    EXPECT_EQ(row(QStringLiteral("SELECT mod_time, TI_version FROM tires ORDER BY id")),
              (QStringList{"mod_time=", "TI_version="}));
    // The second record saved has id 2, and its row carries the caller's own time and version.
    EXPECT_EQ(row(QStringLiteral("SELECT mod_time, TI_version FROM tires WHERE id = 2")),
              (QStringList{"mod_time=2020-01-01 00:00:00", "TI_version=01"}));
}

// Categories and locations are keyed by their name. The record layer takes
// a key for a whole number, so a record can update a row whose name is a
// number, and a new one cannot be inserted: the insert leaves the key out.
TEST_F(RecordStampTest, CategoryAndLocationStampTheirLocVersion)
{
    struct Case {
        const char* table;
        std::function<void()> saveNamedSeven;
        std::function<void()> saveNew;
    };
    const Case cases[] = {
        {"category_DBT",
         [] {
             // The row's name is the text "7", which the look-up by the number 7 matches, so this
             // record has a key that Save can use for an update.
             auto c = Data::category_DBT::FindByID(7);
             // A failed assertion leaves only this lambda, not the test; the row comparison in the
             // loop then fails as well.
             ASSERT_TRUE(c);
             c->Save();
             EXPECT_EQ(c->sLoc_version, QStringLiteral("277"));
         },
         [] {
             Data::category_DBT c;
             c.sCAT_category = QStringLiteral("Tools");
             c.Save();
         }},
        {"location_DBT",
         [] {
             auto l = Data::location_DBT::FindByID(7);
             ASSERT_TRUE(l);
             l->Save();
             EXPECT_EQ(l->sLoc_version, QStringLiteral("277"));
         },
         [] {
             Data::location_DBT l;
             l.sLOC_location = QStringLiteral("Bay 2");
             l.Save();
         }},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        SCOPED_TRACE(c.table);
        // No columns are named, so the insert depends on the table having exactly three, with the
        // name first.
        exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ('7', '', 'then')"));
        c.saveNamedSeven();
        EXPECT_EQ(row(QStringLiteral("SELECT Loc_version, mod_time FROM ") + table),
                  (QStringList{"Loc_version=277", "mod_time=2026-03-14 09:26:53"}));

        EXPECT_THROW(c.saveNew(), ZRB_ActiveRecord::DatabaseException);
        // The failed insert must not leave its transaction open, or later statements would run
        // inside it. The count of 1 then shows that only the row "7" is stored.
        EXPECT_FALSE(Data::MainDB->inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt64(), 1);
    }
}

// The table has no version column: of the two stamps only mod_time lands.
TEST_F(RecordStampTest, PreferencesSaveChangesOnlyModTime)
{
    const QStringList before = row(QStringLiteral("SELECT * FROM t_preferences WHERE id = 1"));
    auto pref = Data::t_preferences::FindByID(1);
    ASSERT_TRUE(pref);
    EXPECT_FALSE(Data::t_preferences::FindByID(2));
    // A copy, because Save changes the stamps in the record itself and the comparison needs the
    // values as they were read.
    const Data::t_preferences read = *pref;
    clock.time = clock.time.addSecs(60);
    pref->Save();
    // The stamp reaches the record although no column takes it, so the rest of the test looks at
    // the row.
    EXPECT_EQ(pref->sversion, QStringLiteral("277"));

    auto again = Data::t_preferences::FindByID(1);
    ASSERT_TRUE(again);
    for (const platform::PropertyInfo& p : Data::t_preferences::staticClassInfo().properties()) {
        SCOPED_TRACE(p.name.toStdString());
        if (p.name == QLatin1String("smod_time")) {
            // 09:26:53 plus the 60 seconds added above.
            EXPECT_EQ(p.value(again.get()).toString(), QStringLiteral("2026-03-14 09:27:53"));
        } else if (p.name == QLatin1String("sexversion") || p.name == QLatin1String("sprefipenhwin")) {
            // text held in integer columns: the layer binds by the column's
            // kind, so the empty text of the new row is written as 0
            EXPECT_EQ(p.value(again.get()).toLongLong(), p.value(&read).toLongLong());
        } else {
            // This covers sversion too: neither of the compared records was saved, so the 277 set
            // in pref does not show up here.
            EXPECT_EQ(p.value(again.get()), p.value(&read));
        }
    }
    const QStringList after = row(QStringLiteral("SELECT * FROM t_preferences WHERE id = 1"));
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // Looks for the version stamp landing in a wrong column: a column that now ends in 277
        // must have held the same value before the save.
        if (after[i].endsWith(QLatin1String("=277"))) {
            EXPECT_EQ(after[i].toStdString(), before[i].toStdString());
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_preferences")).toInt64(), 1);
}

} // namespace
