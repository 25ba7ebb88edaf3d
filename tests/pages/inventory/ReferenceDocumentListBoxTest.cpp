/*
 * Drives the reference list box the way a user does, by dropping files, using the row menu and
 * double-pressing, and reads the outcome from its five slots. Paths are stored in the form
 * DocumentPaths::ShellPath gives, and opening goes to the fixture's opener, which records what it
 * was asked to open. Dialogs are announced before the action that raises them, together with the
 * button to answer with, and verified at the end.
 */
#include "pages/inventory/ReferenceDocumentListBox.h"

#include "data/DocumentPaths.h"

#include "TestFixture.h"

#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

using platform::Button;

class ReferenceDocumentListBoxTest : public testing_support::AppFixture {
protected:
    // Creates a real one-byte file in the fixture's temporary folder, because a path with no file
    // behind it is not recorded by a drop.
    QString file(const QString& name)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    }
    void drop(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        list.DropObject(&data);
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto& d : list.Documents())
            out << d.name;
        return out;
    }
    ReferenceDocumentListBox list;
};

TEST_F(ReferenceDocumentListBoxTest, ADropFillsTheFirstFreeSlotUpToFive)
{
    int changed = 0;
    QObject::connect(&list, &ReferenceDocumentListBox::Changed, [&] { ++changed; });
    drop(file(QStringLiteral("early.pdf")));   // no item shown: ignored
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(changed, 0);

    ReferenceDocumentListBox::Slots refs;
    refs[0] = {QStringLiteral("a.pdf"), QStringLiteral("/a.pdf")};
    refs[1] = {QStringLiteral("b.pdf"), QStringLiteral("/b.pdf")};
    refs[3] = {QStringLiteral("d.pdf"), QStringLiteral("/d.pdf")};
    list.SetSlots(refs);
    const QString spaced = file(QStringLiteral("My Manual (v2).pdf"));
    drop(spaced);
    // Slot 2 was the first gap between b.pdf and d.pdf, so the drop lands there and d.pdf keeps
    // its place.
    EXPECT_EQ(names(), (QStringList{"a.pdf", "b.pdf", "My Manual (v2).pdf", "d.pdf", ""}));
    EXPECT_EQ(list.Documents()[2].path, DocumentPaths::ShellPath(spaced));
    drop(spaced);   // the same file again takes another slot
    EXPECT_EQ(names().last(), QStringLiteral("My Manual (v2).pdf"));

    // The second drop of the same file took slot 4, so all five are in use and the sixth file
    // meets the limit message.
    dialogs.expect(QStringLiteral("Sorry, limit has been exceeded. This file not recorded."));
    drop(file(QStringLiteral("sixth.pdf")));
    drop(tmp.filePath(QStringLiteral("gone.pdf")));   // no such file: nothing recorded
    EXPECT_EQ(names(), (QStringList{"a.pdf", "b.pdf", "My Manual (v2).pdf", "d.pdf", "My Manual (v2).pdf"}));
    EXPECT_EQ(changed, 4);
    dialogs.verifyAllShown();
}

TEST_F(ReferenceDocumentListBoxTest, RemovingMovesTheLaterReferencesUp)
{
    ReferenceDocumentListBox::Slots refs;
    for (int i = 0; i < 4; ++i)
        refs[size_t(i)] = {QStringLiteral("%1.pdf").arg(i + 1), QStringLiteral("/%1.pdf").arg(i + 1)};
    list.SetSlots(refs);
    list.SetListIndex(1);
    QMenu menu;
    list.ConstructContextualMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0)->text(), ReferenceDocumentListBox::kReveal);
    list.ContextualMenuItemSelected(ReferenceDocumentListBox::kRemove);
    // Row 1, "2.pdf", goes; 3 and 4 move up one and two empty rows follow, so the list still
    // counts five.
    EXPECT_EQ(names(), (QStringList{"1.pdf", "3.pdf", "4.pdf", "", ""}));
    EXPECT_EQ(list.ListCount(), 5);

    list.SetListIndex(4);   // a row without a path has no menu
    QMenu none;
    list.ConstructContextualMenu(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ReferenceDocumentListBoxTest, OpeningAMissingDocumentOffersRemoveOrIgnore)
{
    const QString there = file(QStringLiteral("there; rm -rf.pdf"));
    ReferenceDocumentListBox::Slots refs;
    refs[0] = {QStringLiteral("there; rm -rf.pdf"), DocumentPaths::ShellPath(there)};
    refs[1] = {QStringLiteral("gone.pdf"), DocumentPaths::ShellPath(tmp.filePath(QStringLiteral("gone.pdf")))};
    refs[2] = {QStringLiteral("odd"), QStringLiteral("relative\\ path.pdf")};
    list.SetSlots(refs);

    list.SetListIndex(0);
    list.DoublePressed();
    list.ContextualMenuItemSelected(ReferenceDocumentListBox::kReveal);
    // One opening comes from the double press and one from the Reveal menu item.
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_TRUE(opener.opened.at(0).endsWith(there)) << opener.opened.at(0).toStdString();

    list.SetListIndex(1);
    dialogs.expect(QStringLiteral("File not found."), Button::Alternate);
    list.DoublePressed();
    // The Alternate button leaves the missing document in its slot.
    EXPECT_EQ(names().at(1), QStringLiteral("gone.pdf"));
    dialogs.expect(QStringLiteral("File not found."), Button::Action);
    list.ContextualMenuItemSelected(ReferenceDocumentListBox::kReveal);
    // The Action button removes it, so "odd" moves from slot 2 to slot 1, which is why row 1 is
    // chosen next.
    EXPECT_EQ(names(), (QStringList{"there; rm -rf.pdf", "odd", "", "", ""}));

    list.SetListIndex(1);
    // The stored text holds a backslash before the blank; the message shows the path with that
    // escape taken out.
    dialogs.expect(QStringLiteral("relative path.pdf\n\nFile Name or File Path invalid."));
    list.DoublePressed();
    EXPECT_EQ(opener.opened.size(), 2);
    dialogs.verifyAllShown();
}

} // namespace
