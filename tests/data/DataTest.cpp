// Opening the shared connection: every record class mapped, or the open
// refused with SQLite's reason.

#include "OpenDataFixture.h"

#include "data/records/t_vehicle.h"

#include <memory>
#include <vector>

namespace {

// While it lives, each connection opened fails its first statement that
// begins with the given words.
class FaultOnEachOpen {
public:
    explicit FaultOnEachOpen(const char* prefix)
    {
        s_prefix = prefix;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&FaultOnEachOpen::install));
    }
    ~FaultOnEachOpen()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&FaultOnEachOpen::install));
        // Their connections are closed by now.
        for (auto& f : s_faults)
            f->forgetConnection();
        s_faults.clear();
    }
    int fired() const
    {
        int n = 0;
        for (const auto& f : s_faults)
            n += f->fired();
        return n;
    }

private:
    static int install(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        s_faults.push_back(std::make_unique<testing_support::StatementFault>(db, s_prefix));
        return SQLITE_OK;
    }
    static inline const char* s_prefix = nullptr;
    static inline std::vector<std::unique_ptr<testing_support::StatementFault>> s_faults;
};

class DataTest : public OpenDataFixture {};

TEST_F(DataTest, AColumnListUnreadAtTheOpenRefusesItWithTheReason)
{
    closeData();
    QString why;
    {
        FaultOnEachOpen fault("SELECT name, type, pk FROM pragma_table_info");
        EXPECT_FALSE(Data::OpenDB(databasePath(), &why));
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(why, QStringLiteral("interrupted"));
    EXPECT_FALSE(Data::MainDB);

    ASSERT_TRUE(Data::OpenDB(databasePath(), &why));
    Data::t_vehicle v;
    v.sname = QStringLiteral("Bounder");
    v.Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT name FROM t_vehicle WHERE id = %1").arg(v.ID())).toString(),
              QStringLiteral("Bounder"));
}

} // namespace
