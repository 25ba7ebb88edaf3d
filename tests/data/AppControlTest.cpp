// The keys one-time jobs record on a file: a table list that cannot be read
// leaves a key as it is and says so, so that no job is taken as done, or as
// no longer to do, on a read that failed.

#include "data/AppControl.h"

#include "OpenDataFixture.h"

namespace {

class AppControlTest : public OpenDataFixture {};

const QString kKey = QStringLiteral("some job done");

TEST_F(AppControlTest, AKeyIsRecordedOnceAndForgotten)
{
    platform::Database& db = *Data::MainDB;
    EXPECT_EQ(AppControl::recorded(db, kKey), std::optional<bool>(false));
    ASSERT_TRUE(AppControl::record(db, kKey));
    EXPECT_EQ(AppControl::recorded(db, kKey), std::optional<bool>(true));
    ASSERT_TRUE(AppControl::forget(db, kKey));
    EXPECT_EQ(AppControl::recorded(db, kKey), std::optional<bool>(false));

    // A file without the table: nothing to forget, and recording makes it.
    exec(QStringLiteral("DROP TABLE t_app_control"));
    EXPECT_TRUE(AppControl::forget(db, kKey));
    ASSERT_TRUE(AppControl::record(db, kKey));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_app_control")).toInt64(), 1);
}

TEST_F(AppControlTest, ATableListThatCannotBeReadChangesNoKeyAndIsSaid)
{
    platform::Database& db = *Data::MainDB;
    ASSERT_TRUE(AppControl::record(db, kKey));
    const struct {
        const char* name;
        std::function<bool()> succeeded;
    } cases[] = {
        {"recorded", [&db] { return AppControl::recorded(db, kKey).has_value(); }},
        {"record", [&db] { return AppControl::record(db, kKey); }},
        {"forget", [&db] { return AppControl::forget(db, kKey); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::StatementFault fault(db.handle(), "SELECT name FROM sqlite_master");
        EXPECT_FALSE(c.succeeded());
        EXPECT_TRUE(db.error());
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_app_control")).toInt64(), 1);
    }
}

} // namespace
