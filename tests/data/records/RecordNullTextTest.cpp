// An older file's row holds NULL where the program now writes text; saving
// one field of it must leave the other NULLs as they were.

#include "RecordsFixture.h"

#include "data/records/t_service.h"
#include "data/records/t_vendor.h"
#include "data/records/tripstop.h"

#include <functional>

namespace {

using records_test::RecordsFixture;

class RecordNullTextTest : public RecordsFixture {
protected:
    static bool isNull(const QString& table, const QString& column, qint64 id)
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                          + QStringLiteral(" WHERE id = ?"),
                      {QVariant(static_cast<qlonglong>(id))})
            .isNull();
    }
};

// Reads the row, sets one text field (`value`) and saves the record.
using Change = std::function<void(qint64 id, const QString& value)>;

template <class R>
Change changeOf(QString R::*field)
{
    return [field](qint64 id, const QString& value) {
        auto r = R::FindByID(id);
        ASSERT_TRUE(r);
        (*r).*field = value;
        r->Save();
    };
}

TEST_F(RecordNullTextTest, ASaveOfOneFieldKeepsTheOtherNullTextsNull)
{
    struct Case {
        const char* table;
        const char* olderRow;        // inserted as id 1
        const char* changedColumn;
        Change change;
        QStringList stillNull;
        QStringList stillEmpty;      // empty text stays empty text
    };
    const Case cases[] = {
        {"tripstop", "INSERT INTO tripstop (id, tripid, why, hours) VALUES (1, 3, 'Fuel', '')", "why",
         changeOf(&Data::tripstop::swhy), {"minutes", "note"}, {"hours"}},
        {"t_vendor", "INSERT INTO t_vendor (id, name, city, email) VALUES (1, 'Acme', NULL, '')", "name",
         changeOf(&Data::t_vendor::sname), {"city", "contact", "phone1", "zip", "notes"}, {"email"}},
        {"t_service",
         "INSERT INTO t_service (id, vehicle, problem, comments) VALUES (1, 'Big Rig', '', NULL)", "problem",
         changeOf(&Data::t_service::sproblem), {"comments", "component", "odmeter_serv", "pm", "status"}, {}},
        // a NULL text that is given a value is written
        {"t_vendor", "INSERT INTO t_vendor (id, name) VALUES (1, 'Acme')", "city",
         changeOf(&Data::t_vendor::scity), {"contact", "zip"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.changedColumn);
        const QString table = QLatin1String(c.table);
        exec(QStringLiteral("DELETE FROM ") + table);
        exec(QString::fromUtf8(c.olderRow));
        // Twice: the second save starts from what the first one wrote.
        for (const char* value : {"first", "second"}) {
            c.change(1, QLatin1String(value));
            EXPECT_EQ(scalar(QStringLiteral("SELECT ") + QLatin1String(c.changedColumn) + QStringLiteral(" FROM ")
                             + table)
                          .toString(),
                      QLatin1String(value));
            for (const QString& column : c.stillNull)
                EXPECT_TRUE(isNull(table, column, 1)) << column.toStdString() << " after " << value;
            for (const QString& column : c.stillEmpty) {
                EXPECT_FALSE(isNull(table, column, 1)) << column.toStdString() << " after " << value;
                EXPECT_EQ(scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table).toString(),
                          QString());
            }
        }
    }
}

} // namespace
