#pragma once

// A database file made as the program makes it at start, opened as the
// shared connection with every record class registered.

#include "../OpenDataFixture.h"

namespace records_test {

class RecordsFixture : public OpenDataFixture {
protected:
    // The first column of the first row of a select with bound values.
    static platform::DbValue scalar(const QString& sql, const QVariantList& params = {})
    {
        auto st = Data::MainDB->prepare(sql);
        EXPECT_TRUE(st) << sql.toStdString() << ": " << Data::MainDB->errorMessage().toStdString();
        if (!st)
            return platform::DbValue();
        for (int i = 0; i < params.size(); ++i)
            st->bind(i, params.at(i));
        platform::RecordSet rs = st->select();
        EXPECT_FALSE(Data::MainDB->error()) << sql.toStdString();
        return rs.column(0);
    }

    static void exec(const QString& sql, const QVariantList& params = {})
    {
        auto st = Data::MainDB->prepare(sql);
        ASSERT_TRUE(st) << sql.toStdString() << ": " << Data::MainDB->errorMessage().toStdString();
        for (int i = 0; i < params.size(); ++i)
            st->bind(i, params.at(i));
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << sql.toStdString() << ": " << Data::MainDB->errorMessage().toStdString();
    }
};

} // namespace records_test
