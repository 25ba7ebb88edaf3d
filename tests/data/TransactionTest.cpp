#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/t_vendor.h"

#include "OpenDataFixture.h"

namespace {

class TransactionTest : public OpenDataFixture {
protected:
    qint64 vendors() { return scalar(QStringLiteral("SELECT count(*) FROM t_vendor")).toInt64(); }
    static void addVendor(const QString& name)
    {
        Data::t_vendor v;
        v.sname = name;
        v.Save();
    }
};

TEST_F(TransactionTest, RecordSavesInsideJoinAndOnlyTheOutermostCommitWrites)
{
    {
        Data::Transaction outer;
        ASSERT_TRUE(outer.begun());
        EXPECT_FALSE(outer.nested());
        addVendor(QStringLiteral("Dometic"));
        {
            Data::Transaction inner;
            EXPECT_TRUE(inner.nested());
            addVendor(QStringLiteral("Cummins"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(Data::MainDB->inTransaction());
        // Not committed: gone with the guard.
    }
    EXPECT_FALSE(Data::MainDB->inTransaction());
    EXPECT_EQ(vendors(), 0);

    {
        Data::Transaction outer;
        addVendor(QStringLiteral("Dometic"));
        EXPECT_TRUE(outer.commit());
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(vendors(), 1);
    // The record layer's own transactions work as before afterwards.
    addVendor(QStringLiteral("Cummins"));
    EXPECT_EQ(vendors(), 2);
}

TEST_F(TransactionTest, WorkRolledBackBySomeoneElseIsNotCommittedAsHalf)
{
    {
        Data::Transaction outer;
        exec(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Dometic')"));
        {
            Data::Transaction inner;
            dialogs.expect(QStringLiteral("Database Error: "));
            modWMRDB::DisplayDatabaseError(true, QStringLiteral("Somewhere.Else"));
            EXPECT_FALSE(inner.commit());
        }
        exec(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Cummins')"));
        EXPECT_FALSE(outer.commit());
        EXPECT_FALSE(outer.errorMessage().isEmpty());
    }
    EXPECT_EQ(vendors(), 1);   // only what ran after the rollback, on its own
    addVendor(QStringLiteral("Atwood"));
    EXPECT_EQ(vendors(), 2);
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

} // namespace
