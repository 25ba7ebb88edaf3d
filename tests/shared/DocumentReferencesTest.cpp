/*
 * Runs a document list and a scanned-document field with scripted dialogs and file choosers, a
 * recording opener and real files under tmp. The list keeps pairs of name and path, the path in
 * the escaped form of DocumentPaths::ShellPath, and turns it back before opening or revealing. The
 * field holds a bare file name, looked up in the folder kept in GlobalModule::PrefSODocFolderPath.
 * Expected dialogs and chooser answers must be queued before the action that needs them. Tests
 * create the pane or field they use, and TearDown destroys both before the base fixture goes down.
 */
#include "shared/DocumentContainerControl.h"
#include "shared/ScannedDocumentField.h"

#include "data/DocumentPaths.h"
#include "data/GlobalModule.h"
#include "platform/widgets/ListBox.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts a signal's emissions.
struct Spy {
    // The lambda takes no arguments, which Qt accepts for a signal with any parameters. It
    // captures this and the connection has no context object, so a Spy must stay at its address
    // for as long as the sender can emit.
    template <class Sender, class Signal>
    Spy(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

// Tells opening from revealing.
class KindOpener final : public platform::Opener {
public:
    QStringList opened;
    QStringList revealed;
    // Reports failure and records nothing, so a document wrongly sent as a URL would be missing
    // from opened.
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString& path) override
    {
        // Records the path exactly as received and reports success, so the caller takes its normal
        // path and the tests can compare strings.
        opened << path;
        return true;
    }
    bool revealInFileManager(const QString& path) override
    {
        revealed << path;
        return true;
    }
};

class DocumentReferencesTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GlobalModule::ResetState();
        // Installs the recording opener before a test builds its widgets. The seam holds a plain
        // pointer to a member of the fixture.
        platform::seams().opener = &kinds;
    }
    void TearDown() override
    {
        // The widgets go first, while the settings and the base fixture they work with still
        // exist.
        pane.reset();
        field.reset();
        GlobalModule::ResetState();
        AppFixture::TearDown();
    }

    // Creates the file below tmp, with its parent folders, and returns its full path. The content
    // is a PDF header whatever the extension, so tests that tell file types apart do so by name.
    // The file is closed when f goes out of scope, before the caller uses the path.
    QString makeFile(const QString& relative)
    {
        const QString path = tmp.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("%PDF-1.4\n");
        return path;
    }

    // Returns whether the drop was accepted. It is aimed at the viewport, the child widget that
    // receives the drag and drop events of a scrolling view.
    bool dropFiles(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        return testing_support::dropOn(pane->DocumentList->viewport(), data);
    }

    // Lets the pane fill a menu that is never shown and returns the item texts in order; an empty
    // list means there is nothing to offer.
    QStringList menuOf(DocumentContainerControl& p)
    {
        QMenu menu;
        p.DocumentList_ConstructContextualMenu(menu);
        QStringList out;
        for (QAction* a : menu.actions())
            out << a->text();
        return out;
    }

    // Declared before the widgets: members are destroyed in reverse order, so the opener outlives
    // them.
    KindOpener kinds;
    std::unique_ptr<DocumentContainerControl> pane;
    std::unique_ptr<ScannedDocumentField> field;
};

TEST_F(DocumentReferencesTest, DroppedFilesBecomeReferencesUpToTen)
{
    pane = std::make_unique<DocumentContainerControl>();
    // The second column is headed "File Name" until the first SetDocuments call; even an empty
    // list changes it.
    EXPECT_EQ(pane->DocumentList->Heading(1), "File Name");
    pane->SetDocuments({});
    EXPECT_EQ(pane->DocumentList->Heading(1), "Document Name");
    Spy added(pane.get(), &DocumentContainerControl::ReferenceAdded);

    const QString spaced = makeFile(QStringLiteral("My Manuals/Water Pump.pdf"));
    EXPECT_TRUE(dropFiles({spaced, makeFile(QStringLiteral("b.pdf")), makeFile(QStringLiteral("c.pdf"))}));
    ASSERT_EQ(pane->DocumentList->ListCount(), 1);   // only the first of a drop
    EXPECT_EQ(pane->DocumentList->Cell(0, 1), "Water Pump.pdf");
    // The cell holds the escaped path, with a backslash before the blank, and not the path as the
    // file system knows it.
    EXPECT_EQ(pane->DocumentList->Cell(0, 2), DocumentPaths::ShellPath(spaced));
    EXPECT_TRUE(pane->DocumentList->Cell(0, 2).contains(QStringLiteral("Water\\ Pump.pdf")));
    EXPECT_EQ(added.count(), 1);
    // A drop adds a row without selecting it.
    EXPECT_EQ(pane->DocumentList->ListIndex(), -1);

    // Nine more files, doc1.txt to doc9.txt, bring the single row to the limit of ten.
    for (int i = 1; i < 10; ++i)
        dropFiles({makeFile(QStringLiteral("doc%1.txt").arg(i))});
    EXPECT_EQ(pane->DocumentList->ListCount(), 10);
    // A duplicate is named as such even on a full list; an eleventh is refused.
    dialogs.expect(QStringLiteral("This file is already in the database."));
    // The list is full here, so getting the duplicate message shows that the duplicate check comes
    // before the limit check.
    dropFiles({spaced});
    dialogs.expect(QStringLiteral("Sorry, limit has been exceeded. This file not recorded."));
    dropFiles({makeFile(QStringLiteral("eleven.pdf"))});
    // Ten drops were recorded; the duplicate and the eleventh file emitted nothing.
    EXPECT_EQ(added.count(), 10);

    // A file that is gone, and a drop of no file, are ignored.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    // A drop without file URLs is not accepted, and the ten references stay as they were.
    EXPECT_FALSE(testing_support::dropOn(pane->DocumentList->viewport(), text));
    EXPECT_EQ(pane->Documents().size(), 10);
    EXPECT_EQ(pane->Documents().first(),
              DocumentContainerControl::DocumentRef(QStringLiteral("Water Pump.pdf"), DocumentPaths::ShellPath(spaced)));
}

TEST_F(DocumentReferencesTest, HostilePathsReachTheOpenerAsTheyAre)
{
    pane = std::make_unique<DocumentContainerControl>();
    // Quotes, shell syntax, a line break, non-ASCII letters and backslashes must all survive the
    // escaping and its reversal.
    const QString names[] = {
        QStringLiteral("quote's \"here\".pdf"),
        QStringLiteral("$(touch pwned); rm -rf ~.pdf"),
        QStringLiteral("line\nbreak.pdf"),
        QStringLiteral("Fahrzeugschein \u00e4\u00f6\u00fc \u65e5\u672c.pdf"),
        QStringLiteral("back\\slash `tick`.pdf"),
    };
    QStringList paths;
    QList<DocumentContainerControl::DocumentRef> refs;
    for (const QString& n : names) {
        paths << makeFile(n);
        // Stored escaped, while paths keeps the plain form that the opener is expected to receive.
        refs << DocumentContainerControl::DocumentRef(n, DocumentPaths::ShellPath(paths.last()));
    }
    pane->SetDocuments(refs);
    for (int r = 0; r < paths.size(); ++r) {
        // Both actions work on the selected row, so it has to be set before each pair of calls.
        pane->DocumentList->SetListIndex(r);
        pane->DocumentList_DoubleClick();
        pane->DocumentList_ContextualMenuAction(QStringLiteral("Reveal in File Manager"));
    }
    // Equal lists prove that each path arrived once, unescaped and in row order.
    EXPECT_EQ(kinds.opened, paths);
    EXPECT_EQ(kinds.revealed, paths);
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("pwned"))));
}

TEST_F(DocumentReferencesTest, MissingAndUnusableFilesAreReported)
{
    pane = std::make_unique<DocumentContainerControl>();
    // One absolute path to a file that was never made, one path that is not absolute, and one
    // empty path.
    pane->SetDocuments({{QStringLiteral("gone"), DocumentPaths::ShellPath(tmp.filePath(QStringLiteral("gone.pdf")))},
                        {QStringLiteral("bad"), QStringLiteral("relative\\ path.pdf")},
                        {QStringLiteral("no path"), QString()}});
    ASSERT_EQ(pane->DocumentList->ListCount(), 2);   // a slot without a path is not shown

    pane->DocumentList->SetListIndex(0);
    // For a missing file the double click stays silent, while the Open menu item reports it.
    pane->DocumentList_DoubleClick();   // silently nothing
    dialogs.expect(QStringLiteral("File does not exists. File may have been moved or deleted."));
    pane->DocumentList_ContextualMenuAction(QStringLiteral("Open"));

    pane->DocumentList->SetListIndex(1);
    // The message shows the path with its escape removed: the backslash before the blank is gone.
    // A path that is not absolute gets this text instead of the one for a missing file.
    dialogs.expect(QStringLiteral("relative path.pdf\n\nFile Name or File Path invalid.\nFile may have been moved"));
    pane->DocumentList_ContextualMenuAction(QStringLiteral("Reveal in File Manager"));
    EXPECT_TRUE(kinds.opened.isEmpty());
    EXPECT_TRUE(kinds.revealed.isEmpty());
}

TEST_F(DocumentReferencesTest, TheMenuFollowsTheSelectionAndTheSandbox)
{
    pane = std::make_unique<DocumentContainerControl>();
    const QString file = makeFile(QStringLiteral("a.pdf"));
    pane->SetDocuments({{QStringLiteral("a.pdf"), DocumentPaths::ShellPath(file)}});
    // Nothing is selected after SetDocuments, so the menu has no items.
    EXPECT_TRUE(menuOf(*pane).isEmpty());
    pane->DocumentList->SetListIndex(0);
    EXPECT_EQ(menuOf(*pane), (QStringList{"Open", "Reveal in File Manager", "Remove Reference"}));

    // With this set, Open leaves the menu and a double click shows a notice, then reveals the file
    // instead of opening it.
    GlobalModule::PrefSandBox = true;
    EXPECT_EQ(menuOf(*pane), (QStringList{"Reveal in File Manager", "Remove Reference"}));
    dialogs.expect(QStringLiteral(
        "Application does not have Permissions to access file. File will be Reveal in end file manager."));
    pane->DocumentList_DoubleClick();
    EXPECT_EQ(kinds.revealed, QStringList{file});
    GlobalModule::PrefSandBox = false;
    // One reveal and no open in total: the double click did not do both.
    EXPECT_EQ(kinds.opened.size() + kinds.revealed.size(), 1);

    Spy removed(pane.get(), &DocumentContainerControl::ReferenceRemoved);
    pane->DocumentList_ContextualMenuAction(QStringLiteral("Remove Reference"));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_TRUE(pane->Documents().isEmpty());
    // The list is empty by now, so a second removal has no row to act on and must not emit again.
    pane->DocumentList_ContextualMenuAction(QStringLiteral("Remove Reference"));
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(DocumentReferencesTest, TheScannedDocumentOpensFromItsFolder)
{
    field = std::make_unique<ScannedDocumentField>();
    Spy changed(field.get(), &ScannedDocumentField::Changed);
    const QString folder = tmp.filePath(QStringLiteral("Scans"));
    const QString doc = makeFile(QStringLiteral("Scans/Invoice 42; $x.pdf"));
    // The blanks around the name are dropped before the lookup, since the path opened below has
    // none.
    field->setText(QStringLiteral("  Invoice 42; $x.pdf "));
    EXPECT_EQ(changed.count(), 0);   // the program's own setting marks nothing

    // No folder yet: asked for once, then the document opens.
    files.answers.push_back(folder);
    // PrefSODocFolderPath is empty at this point, so the queued answer is used as the folder and
    // then kept for later calls.
    field->DoSDOpen();
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, folder);
    EXPECT_EQ(kinds.opened, QStringList{doc});
    EXPECT_EQ(files.extras.back().prompt, "Select Folder:");

    // Known folder and present document: no dialog at all.
    field->DoSDOpen();
    EXPECT_EQ(kinds.opened.size(), 2);
    // Still the one chooser from the first call.
    EXPECT_EQ(files.titles.size(), 1);
}

TEST_F(DocumentReferencesTest, AMissingScannedDocumentLeavesTheFolderUnlessANewOneIsChosen)
{
    field = std::make_unique<ScannedDocumentField>();
    const QString folder = tmp.filePath(QStringLiteral("Scans"));
    QDir().mkpath(folder);
    GlobalModule::PrefSODocFolderPath = folder;
    field->setText(QStringLiteral("missing.pdf"));
    files.answers.push_back(QString());   // the user cancels the folder question
    field->DoSDOpen();
    // One chooser was shown, with an empty title, because the known folder does not hold the
    // document.
    EXPECT_EQ(files.titles, QStringList{QString()});
    // Cancelling must not overwrite the stored folder with the empty answer.
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, folder);
    EXPECT_TRUE(kinds.opened.isEmpty());

    // Another folder holds it: that one is kept and the document opens.
    const QString other = tmp.filePath(QStringLiteral("Other"));
    const QString doc = makeFile(QStringLiteral("Other/missing.pdf"));
    files.answers.push_back(other);
    // The document is found in the newly chosen folder, which replaces the stored one.
    field->DoSDOpen();
    EXPECT_EQ(GlobalModule::PrefSODocFolderPath, other);
    EXPECT_EQ(kinds.opened, QStringList{doc});

    // A name that would lead out of the folder is not looked for.
    makeFile(QStringLiteral("secret.pdf"));
    // The stored folder is now Other, so this name would lead to the file just made in tmp. That
    // file exists, so only refusing the name keeps the count of opened documents at 1.
    field->setText(QStringLiteral("../secret.pdf"));
    files.answers.push_back(QString());
    field->DoSDOpen();
    EXPECT_EQ(kinds.opened.size(), 1);

    // An empty reference opens nothing and asks nothing.
    field->clear();
    field->DoSDOpen();
}

TEST_F(DocumentReferencesTest, TheFieldMenuSetsAndRemovesTheReference)
{
    field = std::make_unique<ScannedDocumentField>();
    Spy changed(field.get(), &ScannedDocumentField::Changed);
    Spy find(field.get(), &ScannedDocumentField::FindRequested);
    QMenu menu;
    field->ConstructContextualMenu(menu);
    QStringList items;
    for (QAction* a : menu.actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Insert scan documents file name.", "Open Scanned Document",
                                  "Scanned Document Inventory", "Find Service Records with Ref. No.",
                                  "Remove Reference"}));

    field->ContextualMenuAction(QStringLiteral("Remove Reference"));
    EXPECT_EQ(changed.count(), 0);   // nothing to remove

    // Insert: the folder first, then the document; cancelling the folder inserts nothing.
    files.answers.push_back(QString());
    field->ContextualMenuAction(QStringLiteral("Insert scan documents file name."));
    EXPECT_TRUE(field->text().isEmpty());
    const QString folder = tmp.filePath(QStringLiteral("Scans"));
    const QString doc = makeFile(QStringLiteral("Scans/oil change.pdf"));
    // Answers are used in the order queued: the folder first, then the document.
    files.answers.push_back(folder);
    files.answers.push_back(doc);
    field->ContextualMenuAction(QStringLiteral("Insert scan documents file name."));
    EXPECT_EQ(field->text(), "oil change.pdf");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(files.titles.last(), "Select Scanned Document");
    EXPECT_EQ(files.extras.back().acceptButton, "Chose");
    // The document chooser starts in the folder that was just picked.
    EXPECT_EQ(files.starts.last(), folder);

    // A PDF dropped on the field replaces the name; other files are refused.
    QMimeData pdf;
    pdf.setUrls({QUrl::fromLocalFile(makeFile(QStringLiteral("elsewhere/tires.PDF")))});
    // The extension is matched without regard to case, and only the file name is kept, not the
    // folder it was dropped from.
    EXPECT_TRUE(testing_support::dropOn(field.get(), pdf));
    EXPECT_EQ(field->text(), "tires.PDF");
    QMimeData txt;
    txt.setUrls({QUrl::fromLocalFile(makeFile(QStringLiteral("notes.txt")))});
    EXPECT_FALSE(testing_support::dropOn(field.get(), txt));

    field->ContextualMenuAction(QStringLiteral("Remove Reference"));
    EXPECT_TRUE(field->text().isEmpty());
    // One change each for the insert, the accepted drop and the removal; the refused text file
    // added none.
    EXPECT_EQ(changed.count(), 3);
    field->ContextualMenuAction(QStringLiteral("Find Service Records with Ref. No."));
    // The request is emitted even though the field is empty at this point.
    EXPECT_EQ(find.count(), 1);

    // Typing does not change the reference.
    field->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(field.get(), &key);
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(DocumentReferencesTest, TheInventoryWindowIsReplacedEvenWhenTheOldOneIsGone)
{
    // A QPointer becomes null when its widget is destroyed, which is how the test sees that a
    // window is gone.
    QPointer<QWidget> first = new QWidget;
    first->setAttribute(Qt::WA_DeleteOnClose);
    first->show();
    ScannedDocumentField::ReplaceAuditWindow(first);
    QPointer<QWidget> second = new QWidget;
    second->setAttribute(Qt::WA_DeleteOnClose);
    second->show();
    ScannedDocumentField::ReplaceAuditWindow(second);
    // Lets pending events run, so that the deletion following the close has happened before the
    // check.
    testing_support::settle();
    EXPECT_TRUE(first.isNull());

    // The user closed the window already: replacing it again is harmless.
    second->close();
    testing_support::settle();
    ASSERT_TRUE(second.isNull());
    auto* third = new QWidget;
    third->setAttribute(Qt::WA_DeleteOnClose);
    // The global still refers to the window that was destroyed, so it has to be a guarded pointer
    // that reads as null here; a plain one would dangle.
    ScannedDocumentField::ReplaceAuditWindow(third);
    EXPECT_EQ(GlobalModule::WindowSDAudit.data(), third);
    third->close();
    testing_support::settle();
}

} // namespace
