#pragma once

// What the tests of the scanned-document windows share: the Service page
// opened on stored services that name documents, files made in the test's
// own folder, and the cells of a list.

#include "ServicePageSupport.h"

#include "UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace service_test {

class ScannedDocumentsFixture : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        preparePickLists();
    }

    void TearDown() override
    {
        page.reset();
        testing_support::settle();
        PageFixture::TearDown();
    }

    // A stored service; no `docref` stores NULL.
    void service(qint64 id, const QString& component, const QString& date, std::optional<QString> docref,
                 const QString& status = QStringLiteral("Closed"))
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO t_service (id, vehicle, component, serv_comp_date, serv_vendor, status, docref)"
            " VALUES (?, 'Bounder', ?, ?, '', ?, ?)"));
        st->bindInt64(0, id);
        st->bindText(1, component);
        st->bindText(2, date);
        st->bindText(3, status);
        if (docref)
            st->bindText(4, *docref);
        else
            st->bindNull(4);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    }

    // Opens the Service page as the main window does.
    ServiceContainerControl& openServicePage()
    {
        page = openPage<ServiceContainerControl>(Pages::Service);
        return *page;
    }

    // A small file at `relative` inside the test's folder; its full path.
    QString makeFile(const QString& relative)
    {
        const QString path = tmp.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        return path;
    }

    QString makeFolder(const QString& relative)
    {
        const QString path = tmp.filePath(relative);
        QDir().mkpath(path);
        return path;
    }

    static QStringList columnOf(const platform::ListBox& list, int column)
    {
        QStringList cells;
        for (int row = 0; row < list.ListCount(); ++row)
            cells << list.Cell(row, column);
        return cells;
    }

    static QList<QStringList> rowsOf(const platform::ListBox& list) { return list.Rows(); }

    std::unique_ptr<ServiceContainerControl> page;
};

} // namespace service_test
