// The services of each component counted in the file: made for a file that
// lacks it, kept right by the file's own triggers whatever writes the
// services, and not trusted once a part of it is gone.

#include "data/schema/ComponentTally.h"

#include "../OpenDataFixture.h"

#include <map>

namespace {

class ComponentTallyTest : public OpenDataFixture {
protected:
    // Component (as the tally keys it, folded for comparison) -> services.
    using Counts = std::map<QString, int>;

    Counts kept()
    {
        Counts out;
        const auto read = ComponentTally::Read(*Data::MainDB);
        EXPECT_TRUE(read.has_value());
        if (read)
            for (const ComponentTally::Count& c : *read)
                out[c.component.toLower()] += c.services;
        return out;
    }
    // The same counted from the services now.
    Counts counted()
    {
        Counts out;
        platform::RecordSet rs = Data::MainDB->sqlSelect(
            QStringLiteral("SELECT CASE WHEN typeof(component) = 'text' THEN lower(component) ELSE '' END AS k, "
                           "count(*) FROM t_service GROUP BY k"));
        for (; !rs.eof(); rs.moveNext())
            out[rs.column(0).toString()] = int(rs.column(1).toInt64());
        return out;
    }
};

TEST_F(ComponentTallyTest, EveryWriteOfTheServicesKeepsTheCountsAsACountWouldFindThem)
{
    // A prepared file has it, empty.
    EXPECT_TRUE(kept().empty());
    const char* writes[] = {
        "INSERT INTO t_service (id, component) VALUES (1, 'Oil'), (2, 'OIL'), (3, 'Oil filter'), (4, NULL), (5, ''), "
        "(6, x'01'), (7, 'Brakes')",
        "UPDATE t_service SET component = 'Brakes' WHERE id = 3",     // to another
        "UPDATE t_service SET component = 'oil' WHERE id = 1",        // letter case only
        "UPDATE t_service SET cost = 5 WHERE id = 2",                 // another column
        "UPDATE t_service SET component = 'Awning' WHERE id = 4",     // from NULL
        "DELETE FROM t_service WHERE id IN (1, 2)",                   // the last of a component
        "DELETE FROM t_service WHERE id = 6",
    };
    for (const char* sql : writes) {
        SCOPED_TRACE(sql);
        exec(QString::fromLatin1(sql));
        EXPECT_EQ(kept(), counted());
        EXPECT_EQ(ComponentTally::Total(*Data::MainDB),
                  Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM t_service")).column(0).toInt64());
    }
    EXPECT_EQ(kept(), (Counts{{"", 1}, {"awning", 1}, {"brakes", 2}}));
}

TEST_F(ComponentTallyTest, AFileLackingAPartIsCountedAfreshAndUntilThenNotRead)
{
    exec(QStringLiteral("INSERT INTO t_service (id, component) VALUES (1, 'Oil'), (2, 'oil'), (3, 'Tires')"));
    // Written while a trigger was missing: the counts can no longer be trusted.
    exec(QStringLiteral("DROP TRIGGER t_service_component_count_delete"));
    exec(QStringLiteral("DELETE FROM t_service WHERE id = 3"));
    EXPECT_FALSE(ComponentTally::Read(*Data::MainDB).has_value());
    EXPECT_FALSE(ComponentTally::Total(*Data::MainDB).has_value());
    EXPECT_TRUE(ComponentTally::Ensure(*Data::MainDB));
    EXPECT_EQ(kept(), (Counts{{"oil", 2}}));

    // The table itself gone: made and counted again.
    exec(QStringLiteral("DROP TABLE t_service_component_count"));
    EXPECT_FALSE(ComponentTally::Read(*Data::MainDB).has_value());
    EXPECT_TRUE(ComponentTally::Ensure(*Data::MainDB));
    EXPECT_EQ(kept(), (Counts{{"oil", 2}}));
    EXPECT_EQ(ComponentTally::Total(*Data::MainDB), 2);
    exec(QStringLiteral("INSERT INTO t_service (id, component) VALUES (4, 'Tires')"));
    EXPECT_EQ(kept(), counted());
}

TEST_F(ComponentTallyTest, AFileThatRefusesWritesIsLeftAsItIs)
{
    exec(QStringLiteral("DROP TABLE t_service_component_count"));
    Data::MainDB->refuseWrites();
    EXPECT_TRUE(ComponentTally::Ensure(*Data::MainDB));
    EXPECT_FALSE(ComponentTally::Read(*Data::MainDB).has_value());
}

} // namespace
