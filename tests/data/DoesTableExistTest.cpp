/*
 * Checks the lookup of a table by name on an open database: letter case is ignored, but an extra
 * letter or trailing space spoils the match, and a view does not count as a table.
 */
#include "platform/Exceptions.h"

#include "OpenDataFixture.h"

namespace {

class DoesTableExistTest : public OpenDataFixture {};

TEST_F(DoesTableExistTest, NamesOrdinaryTablesWhateverTheirLetterCase)
{
    exec(QStringLiteral("CREATE VIEW v_vehicle AS SELECT * FROM t_vehicle"));
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"t_vehicle", true}, {"T_VEHICLE", true}, {"t_vehicles", false}, {"", false}, {"v_vehicle", false},
        {"t_vehicle ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalModule::DoesTableExist(Data::MainDB.get(), QString::fromLatin1(c.name)), c.exists) << c.name;
    // A null database throws instead of answering false.
    EXPECT_THROW(GlobalModule::DoesTableExist(nullptr, QStringLiteral("t_vehicle")), platform::NilObjectException);
}

} // namespace
