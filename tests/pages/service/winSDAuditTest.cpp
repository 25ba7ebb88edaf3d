#include "ScannedDocumentsSupport.h"
#include "StatementFault.h"

#include "../ListStripe.h"

#include "pages/service/winSDAudit.h"
#include "shared/ScannedDocumentField.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using namespace service_test;

class winSDAuditTest : public ScannedDocumentsFixture {
protected:
    // Runs an audit from the page as the field's menu does, the folder
    // question answered with `folder` (empty: cancelled).
    winSDAudit* audit(const QString& folder)
    {
        files.answers.push_back(folder);
        page->ReferenceDocumentsField->ContextualMenuAction(QStringLiteral("Scanned Document Inventory"));
        testing_support::settle();
        return qobject_cast<winSDAudit*>(GlobalModule::WindowSDAudit.data());
    }

    static QStringList row(const QString& name, const QString& count, const QString& mark)
    {
        return {name, count, mark};
    }
};

TEST_F(winSDAuditTest, FilesAreCountedAgainstTheReferencesOfTheServices)
{
    const QString folder = makeFolder(QStringLiteral("Audit"));
    makeFile(QStringLiteral("Audit/Invoice A.pdf"));
    makeFile(QStringLiteral("Audit/unused.pdf"));
    makeFile(QStringLiteral("Audit/brakes.pdf"));
    makeFile(QStringLiteral("Audit/ padded.pdf "));
    makeFile(QStringLiteral("Audit/.hidden.pdf"));
    makeFile(QStringLiteral("Audit/sub/inner.pdf"));
    service(1, QStringLiteral("Awning"), QStringLiteral("3/1/2024"), QStringLiteral("Invoice A.pdf"));
    service(2, QStringLiteral("Awning"), QStringLiteral("3/2/2024"), QStringLiteral("  invoice a.PDF "));
    service(3, QStringLiteral("Awning"), QStringLiteral("3/3/2024"), QStringLiteral("Invoice A.pdf"));
    service(4, QStringLiteral("Tires"), QStringLiteral("1/1/2023"), QStringLiteral("gone.pdf"));
    service(5, QStringLiteral("Tires"), QStringLiteral("1/2/2023"), QStringLiteral("gone.pdf"));
    service(6, QStringLiteral("Brakes"), QStringLiteral("2/2/2022"), QStringLiteral("brakes"));
    service(7, QStringLiteral(" Roof "), QStringLiteral(" 5/6/2021 "), QStringLiteral(""));
    service(8, QStringLiteral("Generator"), QStringLiteral(""), std::nullopt);
    service(9, QStringLiteral("Pump"), QStringLiteral("7/8/2020"), QStringLiteral("   "));
    service(10, QStringLiteral("Step"), QStringLiteral("1/1/2020"), QStringLiteral("padded.pdf"));
    service(11, QStringLiteral("Sink"), QStringLiteral("1/1/2020"), QStringLiteral("inner.pdf"));
    openServicePage();

    winSDAudit* w = audit(folder);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(files.titles.last(), "Select folder");
    EXPECT_EQ(files.extras.back().prompt, "Select Folder");
    EXPECT_EQ(files.extras.back().acceptButton, "Select");

    // Hidden files and sub-folders are neither listed nor counted.
    EXPECT_EQ(w->lbSO->Heading(0), "Count: 4");
    EXPECT_EQ(w->lbSO->Heading(1), "Count");
    EXPECT_EQ(w->lbSO->Heading(2), "Possible Error - Check out");
    const QString notUsed = winSDAudit::NotUsedText();
    const QString noDoc = winSDAudit::NoDocumentText();
    // Sorted by name, file rows and missing documents together; a reference
    // matches a whole name in any letter case; "brakes" lacks the extension;
    // a padded file name is counted trimmed but the folder has no file of
    // that exact name. The two "padded.pdf" rows may come in either order.
    QList<QStringList> rows = rowsOf(*w->lbSO);
    ASSERT_EQ(rows.size(), 9);
    if (rows[6][1] == "1")
        std::swap(rows[6], rows[7]);
    EXPECT_EQ(rows, (QList<QStringList>{
                        row("brakes", "", noDoc),
                        row("brakes.pdf", "0", notUsed),
                        row("gone.pdf", "", noDoc),
                        row("gone.pdf", "", noDoc),
                        row("inner.pdf", "", noDoc),
                        row("Invoice A.pdf", "3", ""),
                        row("padded.pdf", "", noDoc),
                        row("padded.pdf", "1", ""),
                        row("unused.pdf", "0", notUsed),
                    }));

    // Records without a reference (empty, NULL or blanks), in stored order, trimmed.
    EXPECT_EQ(w->lbSO1->Heading(0), "Com. Date");
    EXPECT_EQ(w->lbSO1->Heading(1), "Component");
    EXPECT_EQ(w->lbSO1->Heading(2), "ID");
    EXPECT_EQ(rowsOf(*w->lbSO1), (QList<QStringList>{{"5/6/2021", "Roof", "7"},
                                                     {"", "Generator", "8"},
                                                     {"7/8/2020", "Pump", "9"}}));
    // Stored order is no heading's order: none is marked.
    EXPECT_EQ(w->lbSO1->SortedColumn(), -1);
    EXPECT_EQ(w->NumOfSORecords, 8);
    EXPECT_EQ(w->NumOfSODkRecords, 4);
    EXPECT_TRUE(w->SOListDk.contains(" padded.pdf "));
}

TEST_F(winSDAuditTest, AnEmptyFolderOrAClosedDatabaseStillGiveAList)
{
    const QString empty = makeFolder(QStringLiteral("Empty"));
    makeFile(QStringLiteral("Empty/.DS_Store"));
    service(1, QStringLiteral("Awning"), QStringLiteral("3/1/2024"), QStringLiteral("a.pdf"));
    service(2, QStringLiteral("Awning"), QStringLiteral("3/2/2024"), QStringLiteral(""));
    openServicePage();

    winSDAudit* w = audit(empty);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lbSO->Heading(0), "Count: 0");
    EXPECT_EQ(rowsOf(*w->lbSO), (QList<QStringList>{row("a.pdf", "", winSDAudit::NoDocumentText())}));

    // Without the database every file is unused and no record is listed.
    const QString one = makeFolder(QStringLiteral("One"));
    makeFile(QStringLiteral("One/a.pdf"));
    GlobalModule::MainDBOpen = false;
    w = audit(one);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowsOf(*w->lbSO), (QList<QStringList>{row("a.pdf", "0", winSDAudit::NotUsedText())}));
    EXPECT_EQ(w->lbSO1->ListCount(), 0);
}

TEST_F(winSDAuditTest, ABrokenServiceTableIsReportedAndTheFilesStillListed)
{
    const QString folder = makeFolder(QStringLiteral("Audit"));
    makeFile(QStringLiteral("Audit/a.pdf"));
    openServicePage();
    exec("ALTER TABLE t_service RENAME TO t_service_away");
    dialogs.expect(QStringLiteral("Service table error: "));
    winSDAudit* w = audit(folder);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.shown().back().text.endsWith("\nwinSDAudit.BuildSOList"));
    EXPECT_EQ(rowsOf(*w->lbSO), (QList<QStringList>{row("a.pdf", "0", winSDAudit::NotUsedText())}));
    exec("ALTER TABLE t_service_away RENAME TO t_service");
}

TEST_F(winSDAuditTest, ANewAuditReplacesTheLastAndACancelledOneLeavesNoWindow)
{
    const QString folder = makeFolder(QStringLiteral("Audit"));
    openServicePage();
    QPointer<winSDAudit> first = audit(folder);
    ASSERT_FALSE(first.isNull());
    QPointer<winSDAudit> second = audit(folder);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());

    // The user closed it: the next audit still opens, and a cancelled
    // folder question leaves no audit window at all.
    second->close();
    testing_support::settle();
    EXPECT_EQ(audit(QString()), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<winSDAudit*>(top), nullptr);
    EXPECT_TRUE(GlobalModule::gSDAuditWindowOpen);
}

// Names a shell would read otherwise reach the opener whole.
TEST_F(winSDAuditTest, ADoubleClickedFileOpensFromTheScannedDocumentsFolder)
{
    const QStringList names = {QStringLiteral("oil change.pdf"), QStringLiteral("Bob's \"best\" $HOME; rm -rf ~.pdf"),
                               QStringLiteral("Rechnung Müller – №5.pdf"), QStringLiteral("-n.pdf")};
    const QString audited = makeFolder(QStringLiteral("Audit"));
    const QString scans = makeFolder(QStringLiteral("Scans"));
    for (const QString& name : names) {
        makeFile(QStringLiteral("Audit/") + name);
        makeFile(QStringLiteral("Scans/") + name);
    }
    openServicePage();
    winSDAudit* w = audit(audited);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lbSO->ListCount(), names.size());

    // No folder set yet: asked for once, then kept.
    files.answers.push_back(scans);
    QStringList expected;
    for (int row = 0; row < w->lbSO->ListCount(); ++row) {
        w->lbSO->SetListIndex(row);
        emit w->lbSO->doubleClick();
        expected << scans + QLatin1Char('/') + w->lbSO->Cell(row, 0);
    }
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, scans);
    EXPECT_EQ(opener.opened, expected);
    EXPECT_EQ(files.titles.size(), 2);   // the audit's folder and the scans folder

    // Below the last row: nothing.
    w->lbSO->SetListIndex(-1);
    emit w->lbSO->doubleClick();
    EXPECT_EQ(opener.opened.size(), names.size());
}

TEST_F(winSDAuditTest, AReferenceNamingAFolderOfTheScansOpensIt)
{
    // The audited folder's sub-folder is no file, so its reference has no
    // document there; in the scans folder the same name is a folder.
    const QString audited = makeFolder(QStringLiteral("Audit"));
    makeFolder(QStringLiteral("Audit/2021 receipts"));
    const QString scans = makeFolder(QStringLiteral("Scans"));
    const QString inside = makeFolder(QStringLiteral("Scans/2021 receipts"));
    service(1, QStringLiteral("Sink"), QStringLiteral("1/1/2020"), QStringLiteral("2021 receipts"));
    GlobalModule::PrefSODocFolderPath = scans;
    openServicePage();
    winSDAudit* w = audit(audited);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(rowsOf(*w->lbSO), (QList<QStringList>{row("2021 receipts", "", winSDAudit::NoDocumentText())}));

    w->lbSO->SetListIndex(0);
    emit w->lbSO->doubleClick();
    EXPECT_EQ(opener.opened, QStringList{inside});
    EXPECT_EQ(files.titles.size(), 1);   // only the audit's folder was asked for
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, scans);
}

TEST_F(winSDAuditTest, ADocumentMissingFromTheFolderAsksForAnother)
{
    const QString audited = makeFolder(QStringLiteral("Audit"));
    makeFile(QStringLiteral("Audit/tires.pdf"));
    service(1, QStringLiteral("Sink"), QStringLiteral("1/1/2020"), QStringLiteral("../outside.pdf"));
    makeFile(QStringLiteral("outside.pdf"));
    const QString scans = makeFolder(QStringLiteral("Scans"));
    const QString other = makeFolder(QStringLiteral("Other"));
    const QString doc = makeFile(QStringLiteral("Other/tires.pdf"));
    GlobalModule::PrefSODocFolderPath = scans;
    openServicePage();
    winSDAudit* w = audit(audited);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(columnOf(*w->lbSO, 0), (QStringList{"../outside.pdf", "tires.pdf"}));

    // Not in the scans folder: cancelling the question opens nothing and
    // keeps the folder the user had.
    files.answers.push_back(QString());
    w->lbSO->SetListIndex(1);
    emit w->lbSO->doubleClick();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, scans);

    // A folder without it is asked again; one holding it opens it and is kept.
    files.answers.push_back(scans);
    files.answers.push_back(other);
    emit w->lbSO->doubleClick();
    EXPECT_EQ(opener.opened, QStringList{doc});
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, other);

    // A reference that would lead out of the folder is never opened.
    files.answers.push_back(QString());
    w->lbSO->SetListIndex(0);
    emit w->lbSO->doubleClick();
    EXPECT_EQ(opener.opened, QStringList{doc});
}

TEST_F(winSDAuditTest, ADoubleClickedRecordIsShownOnTheServicePage)
{
    const QString folder = makeFolder(QStringLiteral("Audit"));
    service(1, QStringLiteral("Awning"), QStringLiteral("3/1/2024"), QStringLiteral("a.pdf"));
    service(2, QStringLiteral("Roof"), QStringLiteral("3/2/2024"), QStringLiteral(""));
    service(3, QStringLiteral("Pump"), QStringLiteral("3/3/2024"), QStringLiteral(""), QStringLiteral("Open"));
    ServiceContainerControl& p = openServicePage();
    host.shown = Pages::Components;
    winSDAudit* w = audit(folder);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(columnOf(*w->lbSO1, 2), (QStringList{"2", "3"}));

    w->lbSO1->SetListIndex(0);
    emit w->lbSO1->doubleClick();
    EXPECT_EQ(p.FldServID->text(), "2");
    EXPECT_EQ(host.shown, Pages::Service);

    // A record the page's filters hide: nothing selected, nothing said.
    GlobalModule::ServiceStatus = QStringLiteral("Closed");
    p.ServicePopLB();
    p.ServiceListbox->SetListIndex(0);
    const QString shown = p.FldServID->text();
    w->lbSO1->SetListIndex(1);
    emit w->lbSO1->doubleClick();
    EXPECT_EQ(p.FldServID->text(), shown);
    EXPECT_TRUE(w->isVisible());
}

// The record list is not read again. A service edited since stays the one
// its row lists, unless its component changed; once it was deleted, its id
// (the newest, given to the next service added) leads only to a service of
// the component and completion the row shows; otherwise nothing is
// selected, as for a record the filters hide. A check that cannot be read
// is shown and selects nothing.
TEST_F(winSDAuditTest, ADoubleClickedRecordRowSelectsOnlyTheServiceItListed)
{
    enum class Change { None, Edited, DeletedAndAdded };
    struct Case {
        const char* what;
        Change change;
        QString component, date;
        std::optional<QString> docref;
        bool selects;
    };
    const QList<Case> cases{
        {"still the listed service", Change::None, " Roof ", "3/2/2024", std::nullopt, true},
        {"its completion edited since", Change::Edited, " Roof ", "4/4/2024", std::nullopt, true},
        {"its completion emptied since", Change::Edited, " Roof ", "", std::nullopt, true},
        {"a reference given since", Change::Edited, " Roof ", "3/2/2024", QStringLiteral("b.pdf"), true},
        {"its component edited since", Change::Edited, "Pump", "3/2/2024", std::nullopt, false},
        {"another component's service took its id", Change::DeletedAndAdded, "Pump", "3/2/2024", std::nullopt,
         false},
        {"a service of its component took its id", Change::DeletedAndAdded, " Roof ", "4/4/2024", std::nullopt,
         false},
        {"one of its component, undated, took its id", Change::DeletedAndAdded, " Roof ", "", std::nullopt, false},
        {"one like it in every column shown took its id", Change::DeletedAndAdded, " Roof ", "3/2/2024",
         QStringLiteral("b.pdf"), true},
    };
    const QString folder = makeFolder(QStringLiteral("Audit"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_service"));
        service(1, QStringLiteral("Awning"), QStringLiteral("3/1/2024"), QStringLiteral(""));
        service(2, QStringLiteral(" Roof "), QStringLiteral("3/2/2024"), std::nullopt);
        ServiceContainerControl& p = openServicePage();
        winSDAudit* w = audit(folder);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(columnOf(*w->lbSO1, 1), (QStringList{"Awning", "Roof"}));

        // The case's component, completion and reference, bound in that order.
        const auto run = [&c](const QString& sql) {
            auto st = Data::MainDB->prepare(sql);
            st->bindText(0, c.component);
            st->bindText(1, c.date);
            if (c.docref)
                st->bindText(2, *c.docref);
            else
                st->bindNull(2);
            st->execute();
        };
        if (c.change == Change::Edited) {
            run(QStringLiteral("UPDATE t_service SET component = ?, serv_comp_date = ?, docref = ? WHERE id = 2"));
            ASSERT_FALSE(Data::MainDB->error());
        } else if (c.change == Change::DeletedAndAdded) {
            // The page's Delete of the newest service, then an add: SQLite
            // gives the new one the freed id.
            ASSERT_TRUE(p.ServFindInLB(QStringLiteral("2")));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            p.CancelButton->click();
            dialogs.verifyAllShown();
            ASSERT_TRUE(Data::MainDB->sqlSelect(QStringLiteral("SELECT id FROM t_service WHERE id = 2")).eof());
            run(QStringLiteral("INSERT INTO t_service (vehicle, component, serv_comp_date, serv_vendor, status, docref)"
                               " VALUES ('Bounder', ?, ?, '', 'Closed', ?)"));
            ASSERT_EQ(Data::MainDB->lastRowID(), 2);
        }
        p.ServicePopLB();
        ASSERT_TRUE(p.ServFindInLB(QStringLiteral("1")));
        host.shown = Pages::Components;
        w->lbSO1->SetListIndex(1);
        emit w->lbSO1->doubleClick();
        EXPECT_EQ(p.FldServID->text(), c.selects ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(host.shown, Pages::Service);
    }

    ServiceContainerControl& p = openServicePage();
    winSDAudit* w = audit(folder);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(columnOf(*w->lbSO1, 2), (QStringList{"1"}));
    ASSERT_TRUE(p.ServFindInLB(QStringLiteral("2")));
    host.shown = Pages::Components;
    w->lbSO1->SetListIndex(0);
    dialogs.expect(QStringLiteral("winSDAudit.lbSO1_DoubleClick"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id FROM t_service WHERE id");
        emit w->lbSO1->doubleClick();
        EXPECT_EQ(fault.started(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(p.FldServID->text(), QStringLiteral("2"));
    EXPECT_EQ(host.shown, Pages::Components);
}

TEST_F(winSDAuditTest, TheWindowAsLaidOut)
{
    const QString folder = makeFolder(QStringLiteral("Audit"));
    makeFile(QStringLiteral("Audit/a.pdf"));
    makeFile(QStringLiteral("Audit/b.pdf"));
    service(1, QStringLiteral("Roof"), QStringLiteral("3/2/2024"), QStringLiteral(""));
    openServicePage();
    winSDAudit* w = audit(folder);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Scan/Reference Document Inventory");
    EXPECT_EQ(w->size(), QSize(1000, 417));
    EXPECT_EQ(w->minimumSize(), QSize(64, 64));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->lbSO->geometry(), QRect(20, 14, 560, 347));
    EXPECT_EQ(w->lbSO1->geometry(), QRect(592, 50, 388, 304));
    EXPECT_EQ(w->PushButton1->geometry(), QRect(500, 383, 80, 20));
    EXPECT_EQ(w->PushButton2->geometry(), QRect(900, 383, 80, 20));
    EXPECT_EQ(w->Label1->text(), "To open document double click row.");
    EXPECT_EQ(w->Label2->text(), "Service Records with Missing Document Reference");
    for (QWidget* c : {static_cast<QWidget*>(w->lbSO), static_cast<QWidget*>(w->lbSO1),
                       static_cast<QWidget*>(w->PushButton1), static_cast<QWidget*>(w->PushButton2)})
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    EXPECT_NE(w->PushButton1->accessibleName(), w->PushButton2->accessibleName());
    for (platform::ListBox* list : {w->lbSO, w->lbSO1}) {
        EXPECT_EQ(list->font().pixelSize(), 14);
        EXPECT_TRUE(list->HorizontalGridLines()) << list->objectName().toStdString();
        EXPECT_TRUE(list->VerticalGridLines()) << list->objectName().toStdString();
    }

    // Growing the window: the file list grows down, the record list and the
    // buttons follow the right and bottom edges.
    w->resize(1200, 517);
    EXPECT_EQ(w->lbSO->geometry(), QRect(20, 14, 560, 447));
    EXPECT_EQ(w->lbSO1->geometry(), QRect(792, 50, 388, 404));
    EXPECT_EQ(w->PushButton2->geometry(), QRect(1100, 483, 80, 20));

    // Rows alternate the two colours; a selected row keeps the selection's.
    EXPECT_EQ(testing_support::StripeColour(*w->lbSO, 0), QColor(0xFF, 0xFF, 0xF0));
    EXPECT_EQ(testing_support::StripeColour(*w->lbSO, 1), QColor(0xED, 0xF3, 0xFE));
    EXPECT_EQ(testing_support::StripeColour(*w->lbSO1, 0), QColor(0xFF, 0xFF, 0xF0));
    w->lbSO->SetListIndex(1);
    EXPECT_EQ(testing_support::StripeColour(*w->lbSO, 1), QColor(Qt::magenta));

    // Each Print button prints its own list under its title.
    w->PushButton1->click();
    w->PushButton2->click();
    EXPECT_EQ(printer.titles, (QStringList{"Service Document Reference Audit List",
                                           "Service Miaaing Reference Documents List"}));
}

} // namespace
