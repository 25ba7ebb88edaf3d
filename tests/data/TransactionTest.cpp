/*
 * Runs Data::Transaction guards on the shared Data::MainDB connection and checks which vendor rows
 * survive when levels nest, commit, roll back or fail. Record saves and plain SQL go in under the
 * open guards, and afterwards the tests count or list the rows, or compare the database file
 * itself. The inner blocks carry meaning, because a guard that goes out of scope uncommitted takes
 * its work back at the closing brace. Where a database error is raised on purpose, its dialog text
 * has to be queued beforehand.
 */
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/t_vendor.h"

#include "OpenDataFixture.h"

#include <QFile>

namespace {

class TransactionTest : public OpenDataFixture {
protected:
    qint64 vendors() { return scalar(QStringLiteral("SELECT count(*) FROM t_vendor")).toInt64(); }
    // Goes through the record class, not plain SQL, so the save's own transaction has to join the
    // guard that is already open.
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
        // The inner commit closed only its own level; the transaction still belongs to the outer
        // guard.
        EXPECT_TRUE(Data::MainDB->inTransaction());
        // Not committed: gone with the guard.
    }
    EXPECT_FALSE(Data::MainDB->inTransaction());
    EXPECT_EQ(vendors(), 0);

    {
        Data::Transaction outer;
        addVendor(QStringLiteral("Dometic"));
        EXPECT_TRUE(outer.commit());
        // A guard commits once. The second call answers false and takes nothing back, so the count
        // below is 1.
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
            // The reported error rolls back the whole transaction, not just the inner level:
            // Dometic is lost and neither guard can commit any more.
            modWMRDB::DisplayDatabaseError(true, QStringLiteral("Somewhere.Else"));
            EXPECT_FALSE(inner.commit());
        }
        // With no transaction left, this row is stored at once by itself. The outer commit must
        // therefore answer false although a row remains.
        exec(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Cummins')"));
        EXPECT_FALSE(outer.commit());
        EXPECT_FALSE(outer.errorMessage().isEmpty());
    }
    EXPECT_EQ(vendors(), 1);   // only what ran after the rollback, on its own
    addVendor(QStringLiteral("Atwood"));
    EXPECT_EQ(vendors(), 2);
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(TransactionTest, AFailureAfterARecordSaveLeavesTheFileAsBeforeTheUnit)
{
    addVendor(QStringLiteral("Dometic"));
    // Compares what is on disk, not what a query shows. A file that cannot be opened reads as
    // empty, which the assertion below rules out for the starting state.
    auto fileBytes = [this] {
        QFile f(databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    ASSERT_FALSE(before.isEmpty());
    {
        Data::Transaction unit;
        addVendor(QStringLiteral("Cummins"));
        exec(QStringLiteral("UPDATE t_vendor SET city = 'Elkhart'"));
        // A second vendor of the same name breaks the unit.
        EXPECT_ANY_THROW(addVendor(QStringLiteral("Dometic")));
        // The exception leaves the unit open. It is the end of the block without a commit that
        // discards Cummins and the city update.
        EXPECT_TRUE(Data::MainDB->inTransaction());
        EXPECT_EQ(vendors(), 2);   // the failed save undid only itself
    }
    EXPECT_FALSE(Data::MainDB->inTransaction());
    EXPECT_EQ(Data::MainDB->transactionDepth(), 0);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(vendors(), 1);
}

TEST_F(TransactionTest, AnInnerGuardThatGivesUpUndoesOnlyItsOwnPart)
{
    {
        Data::Transaction outer;
        addVendor(QStringLiteral("Dometic"));
        {
            Data::Transaction inner;
            EXPECT_TRUE(inner.nested());
            addVendor(QStringLiteral("Cummins"));
            // Ends the inner level early; the outer one stays usable, so Atwood still joins it and
            // is committed with Dometic.
            inner.rollback();
        }
        addVendor(QStringLiteral("Atwood"));
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM t_vendor ORDER BY name)"))
                  .toString(),
              QStringLiteral("Atwood,Dometic"));
}

// An inner guard whose savepoint cannot be released says so, and what it
// reported as not saved is not written by the guard around it.
TEST_F(TransactionTest, AnInnerGuardThatCannotCloseTakesBackItsWorkAndTheOuterGoesOn)
{
    {
        Data::Transaction outer;
        addVendor(QStringLiteral("Dometic"));
        {
            Data::Transaction inner;
            addVendor(QStringLiteral("Cummins"));
            // Declared after the guard and so destroyed before it: the guard's destructor runs
            // with the fault object already gone.
            testing_support::StatementFault fault(Data::MainDB->handle(), "RELEASE");
            EXPECT_FALSE(inner.commit());
            EXPECT_FALSE(inner.errorMessage().isEmpty());
        }
        EXPECT_EQ(Data::MainDB->transactionDepth(), 1);
        addVendor(QStringLiteral("Atwood"));
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM t_vendor ORDER BY name)"))
                  .toString(),
              QStringLiteral("Atwood,Dometic"));
}

TEST_F(TransactionTest, NoNewLevelJoinsAUnitThatWasRolledBack)
{
    Data::Transaction outer;
    dialogs.expect(QStringLiteral("Database Error: "));
    modWMRDB::DisplayDatabaseError(true, QStringLiteral("Somewhere.Else"));
    // The outer guard object still exists here, but its transaction has ended. A new level must
    // refuse to begin, or its work would be committed apart from the unit it was meant to join.
    Data::Transaction late;
    EXPECT_FALSE(late.begun());
    EXPECT_EQ(late.errorMessage(), platform::Database::transactionEndedText());
    EXPECT_FALSE(late.commit());
    EXPECT_FALSE(outer.commit());
    EXPECT_EQ(Data::MainDB->transactionDepth(), 0);
}

} // namespace
