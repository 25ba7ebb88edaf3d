#include "NotesPageSupport.h"
#include "PageLayout.h"
#include "StatementFault.h"

#include "data/GlobalModule.h"
#include "pages/notes/NoteRecords.h"
#include "platform/Bzip2.h"
#include "platform/Rtf.h"
#include "shared/StyledText.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using namespace notes_test;
using platform::Button;
using testing_support::retype;

class NotesPageTest : public PageFixture {
protected:
    std::unique_ptr<NoteContainerControl> open() { return openPage<NoteContainerControl>(Pages::Notes); }
    // A note stored as another program may have left it.
    void note(const QString& title, const QByteArray& data, const QVariant& flag)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO Note_Blob (title, data, compress_flag) VALUES (?, ?, ?)"));
        st->bindText(0, title);
        st->bindBlob(1, data);
        if (flag.isNull())
            st->bindNull(2);
        else
            st->bindText(2, flag.toString());
        st->execute();
        const qint64 blob = Data::MainDB->lastRowID();
        auto index = Data::MainDB->prepare(QStringLiteral("INSERT INTO Note_Index (title, number) VALUES (?, ?)"));
        index->bindText(0, title);
        index->bindInt64(1, blob);
        index->execute();
    }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
    // Notes "A" and "B" alone, the page open on "A".
    std::unique_ptr<NoteContainerControl> openOnAOfTwo()
    {
        exec(QStringLiteral("DELETE FROM Note_Blob"));
        exec(QStringLiteral("DELETE FROM Note_Index"));
        note(QStringLiteral("A"), QByteArray("{\\rtf1 a}"), QStringLiteral("0"));
        note(QStringLiteral("B"), QByteArray("{\\rtf1 b}"), QStringLiteral("0"));
        auto page = open();
        page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
        return page;
    }
    static int rowOf(NoteContainerControl& page, const QString& title)
    {
        for (int row = 0; row < page.lbList->ListCount(); ++row)
            if (page.lbList->Cell(row, 0) == title)
                return row;
        return -1;
    }
};

TEST_F(NotesPageTest, AMegabyteOfStyledTextSurvivesARestartWhole)
{
    auto page = open();
    page->SaveButton->click();   // New
    retype(page->TitleField, QStringLiteral("Wiring"));
    QTextCursor cursor(page->NoteArea->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 20000; ++i) {
        cursor.insertText(QStringLiteral("Circuit %1: 12 V, € and é; ").arg(i));
        cursor.insertText(QStringLiteral("fuse 15 A"), bold);
        cursor.insertBlock();
    }
    const QString typed = page->NoteArea->toPlainText();
    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    page->SaveButton->click();
    const QByteArray stored = scalar(QStringLiteral("SELECT data FROM Note_Blob")).toBytes();
    EXPECT_TRUE(NoteRecords::FlagIsTrue(scalar(QStringLiteral("SELECT compress_flag FROM Note_Blob")).toString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(data) FROM Note_Blob")).toString(), QStringLiteral("blob"));
    QByteArray rtf;
    ASSERT_EQ(platform::Bzip2Decompress(stored, 0, rtf), platform::Bzip2Result::Ok);
    EXPECT_GT(rtf.size(), 1000000);
    EXPECT_GT(rtf.size(), stored.size() * 10);
    EXPECT_EQ(number(QStringLiteral("SELECT number FROM Note_Index")), number(QStringLiteral("SELECT ID FROM Note_Blob")));

    page.reset();
    restart();
    page = open();
    ASSERT_EQ(page->lbList->ListCount(), 1);
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("Wiring"));
    EXPECT_EQ(page->NoteArea->toPlainText(), typed);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(NotesPageTest, UncompressedRowsLoadAsRtfAndADamagedOneIsNeverSavedOver)
{
    const QByteArray rtf("{\\rtf1 {\\b plain} note \\u8364? caf\\'e9}");
    note(QStringLiteral("Flag false"), rtf, QStringLiteral("0"));
    note(QStringLiteral("Flag empty"), rtf, QVariant());
    QByteArray damaged = platform::Bzip2Compress(QByteArray(5000, 'x'));
    damaged.chop(10);
    note(QStringLiteral("Damaged"), damaged, QStringLiteral("1"));
    note(QStringLiteral("Not bzip2"), QByteArray("just bytes"), QStringLiteral("1"));
    auto page = open();
    for (const char* title : {"Flag false", "Flag empty"}) {
        page->lbList->SetListIndex(rowOf(*page, QString::fromLatin1(title)));
        EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("plain note € café")) << title;
        EXPECT_TRUE(page->SaveButton->isEnabled());
    }
    for (const char* title : {"Damaged", "Not bzip2"}) {
        page->lbList->SetListIndex(rowOf(*page, QString::fromLatin1(title)));
        EXPECT_TRUE(page->laUnreadable->isVisible()) << title;
        EXPECT_FALSE(page->SaveButton->isEnabled());
        EXPECT_TRUE(page->NoteArea->isReadOnly());
        EXPECT_TRUE(page->TitleField->isReadOnly());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'Damaged'")).toBytes(), damaged);
    // Another note is shown and saved as usual again.
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("Flag empty")));
    EXPECT_FALSE(page->laUnreadable->isVisible());
    EXPECT_TRUE(page->SaveButton->isEnabled());
}

TEST_F(NotesPageTest, AWordProcessorNoteShowsWholeAndKeepsItsTextAndStylesThroughAnEdit)
{
    const QByteArray rtf(
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}Times New "
        "Roman;}{\\f1\\fswiss Liberation Sans{\\*\\falt Arial};}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\author Owner}}{\\*\\generator Writer}"
        "\\pard\\f1 Generator {\\b serviced}, {\\cf1 oil changed}.\\par Caf\\'e9 stop.}");
    note(QStringLiteral("Generator"), platform::Bzip2Compress(rtf), QStringLiteral("1"));
    auto page = open();
    EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("Generator serviced, oil changed.\nCafé stop."));
    EXPECT_FALSE(page->NoteArea->isReadOnly());
    EXPECT_FALSE(page->laUnreadable->isVisible());

    // One line typed at the end, in bold by Ctrl+B, then saved.
    page->NoteArea->setFocus();
    page->NoteArea->moveCursor(QTextCursor::End);
    testing_support::key(page->NoteArea, Qt::Key_B, QString(), Qt::ControlModifier);
    testing_support::type(page->NoteArea, QStringLiteral(" Next in May."));
    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    page->SaveButton->click();
    QByteArray stored;
    ASSERT_EQ(platform::Bzip2Decompress(scalar(QStringLiteral("SELECT data FROM Note_Blob")).toBytes(), 0, stored),
              platform::Bzip2Result::Ok);
    QTextDocument back;
    platform::RtfToDocument(QString::fromLatin1(stored), back);
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Generator serviced, oil changed.\nCafé stop. Next in May."));
    auto formatOf = [&](const QString& text) {
        QTextCursor c = back.find(text);
        return c.charFormat();
    };
    EXPECT_EQ(formatOf(QStringLiteral("serviced")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(QStringLiteral("Next in May")).fontWeight(), QFont::Bold);
    EXPECT_NE(formatOf(QStringLiteral("Generator")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(QStringLiteral("oil changed")).foreground().color(), QColor(255, 0, 0));
}

TEST_F(NotesPageTest, HostileNotesOpenOrAreRefusedQuicklyAndAreNeverWrittenBack)
{
    const QString tooLarge = QStringLiteral("This note is too large to show in full; it was not changed.");
    struct Case {
        const char* what;
        QByteArray text;     // compressed by the test into a blob of a few hundred bytes
        QString shownStart;  // what the area starts with
        bool whole;          // shown whole and editable, else too large and kept
    };
    const Case cases[] = {
        {"\\bin past the end", "{\\rtf1 abc\\bin2147483647 x}", QStringLiteral("abc"), true},
        {"a million paragraphs", "{\\rtf1 a" + QByteArray("\\par ").repeated(1000000) + "}", QStringLiteral("a\n\n"),
         false},
        {"a million line breaks", "{\\rtf1 a" + QByteArray("\\line").repeated(1000000) + "}", QStringLiteral("a\n\n"),
         false},
        {"a word of a megabyte", "{\\rtf1 " + QByteArray(1024 * 1024, 'm') + "}", QStringLiteral("mmm"), false},
        {"8 MB on one line", "{\\rtf1 " + QByteArray(8 * 1024 * 1024, 'w') + "}", QStringLiteral("www"), false},
        {"8 MB that is not RTF", QByteArray(8 * 1024 * 1024, 'n'), QStringLiteral("nnn"), false},
        {"a bomb of 32 MB", QByteArray(32 * 1024 * 1024, '\0'), QString(3, QChar(0)), false},
        // Short enough, but laid out taller than the area can take.
        {"1.2 MB of prose at 72 pt", "{\\rtf1\\fs144 " + QByteArray("The awning rolls out over the door. ").repeated(34000) + "}",
         QStringLiteral("The awning"), false},
        {"2,900 words at the largest size", "{\\rtf1\\fs2147483647 " + QByteArray("batteries ").repeated(2900) + "}",
         QStringLiteral("batteries"), false},
        {"a long note at 12 pt", "{\\rtf1\\fs24 " + QByteArray("Check the tire pressure. ").repeated(8000) + "}",
         QStringLiteral("Check the"), true},
        {"nothing", QByteArray(), QString(), true},
        {"UTF-8 bytes", QByteArray("{\\rtf1 Gr\xC3\xB6\xC3\x9F" "e}"), QStringLiteral("Gr\u00C3\u00B6"), true},
        {"\\uc0 and huge \\u", "{\\rtf1\\uc0 \\u99999999999\\u-2147483648\\u-1 end}",
         QString(2, QChar(QChar::ReplacementCharacter)) + QChar(0xFFFF) + QStringLiteral("end"), true},
    };
    std::vector<QByteArray> blobs;
    for (const Case& c : cases) {
        blobs.push_back(platform::Bzip2Compress(c.text));
        ASSERT_LT(blobs.back().size(), 1000) << c.what;
        note(QString::fromLatin1(c.what), blobs.back(), QStringLiteral("1"));
    }
    auto page = open();
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.what);
        QElapsedTimer t;
        t.start();
        page->lbList->SetListIndex(rowOf(*page, title));
        // Laid out to its end, as scrolling to the bottom would.
        QTextDocument& shownDocument = *page->NoteArea->document();
        shownDocument.documentLayout()->blockBoundingRect(shownDocument.lastBlock());
        EXPECT_LT(t.elapsed(), 2000) << c.what;
        const QString shown = page->NoteArea->toPlainText();
        EXPECT_TRUE(shown.startsWith(c.shownStart)) << c.what;
        EXPECT_EQ(page->NoteArea->isReadOnly(), !c.whole) << c.what;
        EXPECT_EQ(page->SaveButton->isEnabled(), c.whole) << c.what;
        EXPECT_EQ(page->laUnreadable->isVisible(), !c.whole) << c.what;
        if (!c.whole) {
            EXPECT_EQ(page->laUnreadable->text(), tooLarge) << c.what;
            EXPECT_LE(shown.size(), StyledText::kShownPart + 1) << c.what;
            EXPECT_FALSE(shown.isEmpty()) << c.what;
        }
    }
    // Nothing was written back.
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT data FROM Note_Blob WHERE title = ?"));
        st->bindText(0, QString::fromLatin1(cases[i].what));
        EXPECT_EQ(st->select().column(0).toBytes(), blobs[i]) << cases[i].what;
    }
}

TEST_F(NotesPageTest, ANoteWhoseTextReadsAsNothingOpensReadOnlyAndIsKept)
{
    // Text only in a header: none of it is the note's body.
    const QByteArray rtf("{\\rtf1{\\pard\\header Kept only up here}}");
    note(QStringLiteral("Header"), platform::Bzip2Compress(rtf), QStringLiteral("1"));
    note(QStringLiteral("Empty"), platform::Bzip2Compress("{\\rtf1{\\fonttbl{\\f0 Helvetica;}}\\par}"), QStringLiteral("1"));
    auto page = open();
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("Header")));
    EXPECT_TRUE(page->NoteArea->isReadOnly());
    EXPECT_FALSE(page->SaveButton->isEnabled());
    EXPECT_EQ(page->laUnreadable->text(),
              QStringLiteral("This note's text could not be read; it is kept as it is and cannot be saved over."));
    // A note that is empty indeed is edited as usual.
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("Empty")));
    EXPECT_FALSE(page->NoteArea->isReadOnly());
    EXPECT_TRUE(page->SaveButton->isEnabled());
    EXPECT_FALSE(page->laUnreadable->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'Header'")).toBytes(),
              platform::Bzip2Compress(rtf));
}

TEST_F(NotesPageTest, TitlesAreCheckedAndAnotherNotesTextIsNeverReplaced)
{
    auto page = open();
    page->SaveButton->click();
    typeNote(page->NoteArea, QStringLiteral("no title"));
    dialogs.expect(QStringLiteral("Title is missing, please correct."));
    page->SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 0);

    retype(page->TitleField, QStringLiteral("Awning"));
    page->SaveButton->click();
    ASSERT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 1);

    // A new note under a stored title is refused.
    page->SaveButton->click();
    retype(page->TitleField, QStringLiteral("Awning"));
    typeNote(page->NoteArea, QStringLiteral("other text"));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    page->SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 1);

    // Other letter case or blanks make another title; a title of blanks is one too.
    retype(page->TitleField, QStringLiteral("awning "));
    page->SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 2);
    EXPECT_EQ(page->lbList->ListCount(), 2);
}

// A title check that cannot read the stored titles is told as the database
// error it is, not as a title taken; nothing is written.
TEST_F(NotesPageTest, ATitleCheckThatCannotReadTheTitlesIsToldAsADatabaseError)
{
    const struct {
        const char* name;
        bool renames;   // a stored note under a new title, else a new note
    } cases[] = {{"new note", false}, {"renamed note", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM Note_Blob"));
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM Note_Index"));
        note(QStringLiteral("Awning"), QByteArray("{\\rtf1 a}"), QStringLiteral("0"));
        auto page = open();
        page->lbList->SetListIndex(rowOf(*page, QStringLiteral("Awning")));
        if (!c.renames)
            page->SaveButton->click();
        retype(page->TitleField, QStringLiteral("Hitch"));
        typeNote(page->NoteArea, QStringLiteral("text"));
        ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM Note_Blob WHERE title");
            page->SaveButton->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("NoteContainerControl.RecordUpdateBlob")));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 1);
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("Hitch"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    }
}

TEST_F(NotesPageTest, EditingOnlyTheTitleIsAnEditAndRenamingKeepsTheOldNote)
{
    auto page = open();
    page->SaveButton->click();
    retype(page->TitleField, QStringLiteral("Solar"));
    typeNote(page->NoteArea, QStringLiteral("panels"));
    page->SaveButton->click();
    page->SaveButton->click();
    retype(page->TitleField, QStringLiteral("Tires"));
    typeNote(page->NoteArea, QStringLiteral("pressure"));
    page->SaveButton->click();
    ASSERT_EQ(page->lbList->ListCount(), 2);

    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("Solar")));
    retype(page->TitleField, QStringLiteral("Solar panels"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    // A rename onto another note's title is refused.
    retype(page->TitleField, QStringLiteral("Tires"));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    page->SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'Tires'")), 1);

    retype(page->TitleField, QStringLiteral("Solar panels"));
    page->SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 3);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 3);
    // Both are listed; the note loaded before is shown again.
    EXPECT_EQ(page->lbList->ListCount(), 3);
    EXPECT_GE(rowOf(*page, QStringLiteral("Solar panels")), 0);
    EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("Solar")));
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("Solar"));
    EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("panels"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

// New on a note on show empties it; emptying its text is an edit, so Save is
// offered at once. A note with no text leaves New until the first edit.
TEST_F(NotesPageTest, NewOnANoteWithTextOffersSaveAtOnce)
{
    struct Case {
        const char* rtf;
        const QString& save;
    };
    const Case cases[] = {
        {"{\\rtf1 alpha}", RecordEditor::kSave},
        {"{\\rtf1 }", RecordEditor::kNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM Note_Blob"));
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM Note_Index"));
        note(QStringLiteral("A"), QByteArray(c.rtf), QStringLiteral("0"));
        auto page = open();
        page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
        ASSERT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        page->SaveButton->click();   // New
        EXPECT_TRUE(page->TitleField->text().isEmpty());
        EXPECT_TRUE(page->NoteArea->toPlainText().isEmpty());
        EXPECT_EQ(page->SaveButton->text(), c.save);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("A")));
        // Save with the title emptied stores nothing.
        if (c.save == RecordEditor::kSave) {
            dialogs.expect(QStringLiteral("Title is missing, please correct."));
            page->SaveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 1);
        }
    }
}

// Cancel at the question before another note leaves no row selected and
// the edits on show; Save then stores them and shows the saved note.
TEST_F(NotesPageTest, CancelAtTheQuestionLeavesNoRowSelected)
{
    note(QStringLiteral("A"), QByteArray("{\\rtf1 alpha}"), QStringLiteral("0"));
    note(QStringLiteral("B"), QByteArray("{\\rtf1 beta}"), QStringLiteral("0"));
    auto page = open();
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    typeNote(page->NoteArea, QStringLiteral("edited"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Cancel);
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->lbList->ListIndex(), -1);
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
    EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("edited"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);

    // Saved with no row selected: none is selected after, the text leaves
    // the note area and the title stays.
    page->SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 2);
    EXPECT_EQ(page->lbList->ListIndex(), -1);
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
    EXPECT_EQ(page->NoteArea->toPlainText(), QString());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("edited"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(NotesPageTest, DeleteNamesAMissingRowAndARefusedOneKeepsTheWholeNote)
{
    struct Case {
        const char* what;
        const char* before;   // SQL run once the page shows note "A"
        const char* message;  // the start of the message, or none
        bool kept;            // the delete was refused: note "A" stays whole and shown
    };
    const Case cases[] = {
        {"both rows", "", nullptr, false},
        {"its text row missing", "DELETE FROM Note_Blob WHERE title = 'A'",
         "Could not find Note_blob record in database: \nNoteContainerControl.RecordDelete", false},
        {"its index row missing", "DELETE FROM Note_Index WHERE title = 'A'",
         "Could not find Note_index record in database: \nNoteContainerControl.RecordDelete", false},
        {"its text row refused",
         "CREATE TRIGGER keep BEFORE DELETE ON Note_Blob BEGIN SELECT RAISE(ABORT, 'kept'); END",
         "Notes Error: kept\nNoteContainerControl.RecordDelete", true},
        {"its index row refused",
         "CREATE TRIGGER keep BEFORE DELETE ON Note_Index BEGIN SELECT RAISE(ABORT, 'kept'); END",
         "Notes Error: kept\nNoteContainerControl.RecordDelete", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DROP TRIGGER IF EXISTS keep"));
        auto page = openOnAOfTwo();
        ASSERT_EQ(page->TitleField->text(), QStringLiteral("A"));
        if (*c.before)
            exec(QString::fromLatin1(c.before));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        page->DeleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'A'")), c.kept ? 1 : 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index WHERE title = 'A'")), c.kept ? 1 : 0);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'B'")), 1);
        EXPECT_EQ(page->lbList->ListCount(), c.kept ? 2 : 1);
        // After a delete the notes are listed again and none is open; the
        // title stays in its field.
        EXPECT_EQ(page->lbList->ListIndex(), c.kept ? rowOf(*page, QStringLiteral("A")) : -1);
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
        EXPECT_EQ(page->NoteArea->toPlainText(), c.kept ? QStringLiteral("a") : QString());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    }
}

// With no note left open the note area is emptied and the title field keeps
// what it shows; the next save of that title is a new note.
TEST_F(NotesPageTest, WithNoNoteLeftOpenTheTitleStaysAndOnlyTheTextGoes)
{
    struct Case {
        const char* what;
        bool onlyNote;   // "A" is the only note stored
        bool deletes;    // Delete, else Cancel after Cancel at the question
    };
    const Case cases[] = {
        {"delete with another note left", false, true},
        {"delete of the only note", true, true},
        {"cancel with no row selected", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM Note_Blob"));
        exec(QStringLiteral("DELETE FROM Note_Index"));
        note(QStringLiteral("A"), QByteArray("{\\rtf1 alpha}"), QStringLiteral("0"));
        if (!c.onlyNote)
            note(QStringLiteral("B"), QByteArray("{\\rtf1 beta}"), QStringLiteral("0"));
        auto page = open();
        page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
        if (c.deletes) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            page->DeleteButton->click();
        } else {
            typeNote(page->NoteArea, QStringLiteral("edited"));
            dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Cancel);
            page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
            testing_support::settle();
            ASSERT_EQ(page->lbList->ListIndex(), -1);
            page->DeleteButton->click();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->lbList->ListIndex(), -1);
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
        EXPECT_EQ(page->NoteArea->toPlainText(), QString());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'A'")), c.deletes ? 0 : 1);
    }
}

// A note whose text could not be read is deleted whole: its text row is
// looked for when it goes; a lookup that fails too deletes nothing.
TEST_F(NotesPageTest, ANoteWhoseLoadFailedIsDeletedWhole)
{
    const struct {
        const char* what;
        int lookupFaults;        // reads of the text row that fail at the delete
        const char* message;     // after the question, or none
        bool deleted;
    } cases[] = {
        {"the text row read at the delete", 0, nullptr, true},
        {"the text row unreadable still", 1,
         "Could not find Note_blob record in database: interrupted\nNoteContainerControl.RecordDelete", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = openOnAOfTwo();
        dialogs.expect(QStringLiteral("Note_Blob table error: interrupted"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, data, compress_flag FROM Note_Blob");
            page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID FROM Note_Blob", c.lookupFaults);
            page->DeleteButton->click();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'B'")), c.deleted ? 0 : 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index WHERE title = 'B'")), c.deleted ? 0 : 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'A'")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index WHERE title = 'A'")), 1);
        EXPECT_EQ(page->lbList->ListCount(), c.deleted ? 1 : 2);
    }
}

// Cancel whose read of the chosen note fails: its message, the text gone
// and Save off, the title as typed, and nothing stored; Cancel again reads
// the note.
TEST_F(NotesPageTest, ACancelWhoseReadFailsKeepsTheTitleTypedAndStoresNothing)
{
    for (const bool newNote : {false, true}) {
        SCOPED_TRACE(newNote ? "a new note" : "note A edited");
        auto page = openOnAOfTwo();
        const QByteArray aText = scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'A'")).toBytes();
        if (newNote)
            page->SaveButton->click();   // New
        retype(page->TitleField, QStringLiteral("C"));
        typeNote(page->NoteArea, QStringLiteral("typed"));
        ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        dialogs.expect(QStringLiteral("Note_Blob table error: interrupted\nNoteContainerControl.PopData"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, data, compress_flag FROM Note_Blob");
            page->DeleteButton->click();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("C"));
        EXPECT_EQ(page->NoteArea->toPlainText(), QString());
        EXPECT_FALSE(page->SaveButton->isEnabled());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        EXPECT_FALSE(page->Editor().NewFlag());
        EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("A")));

        page->DeleteButton->click();   // Cancel, read this time
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
        EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("a"));
        EXPECT_TRUE(page->SaveButton->isEnabled());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'A'")).toBytes(), aText);
    }
}

// A list read that fails, at once or part way, is told and lists no note:
// the notes read before the break are not shown as the whole of them.
TEST_F(NotesPageTest, AListReadThatBreaksOffIsToldAndListsNothing)
{
    for (const char* title : {"A", "B", "C", "D"})
        note(QString::fromLatin1(title), QByteArray("{\\rtf1 x}"), QStringLiteral("0"));
    auto page = open();
    ASSERT_EQ(page->lbList->ListCount(), 4);
    const char* const read = "SELECT title, ID";
    // The list read alone.
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read, [&] { page->Editor().RefillList(); });
    ASSERT_GT(steps, 4);
    for (const int atStep : {1, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        page->Editor().PopLB();
        ASSERT_EQ(page->lbList->ListCount(), 4);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("Note_Index table error: "));
            page->Editor().PopLB();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->lbList->ListCount(), 0);
    }
}

// A save whose count of the stored notes cannot be read saves the note on
// show in place: it is never stored a second time nor refused.
TEST_F(NotesPageTest, ASaveWhileTheNoteCountCannotBeReadSavesTheNoteInPlace)
{
    note(QStringLiteral("A"), QByteArray("{\\rtf1 a}"), QStringLiteral("0"));
    note(QStringLiteral("B"), QByteArray("{\\rtf1 b}"), QStringLiteral("0"));
    auto page = open();
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    ASSERT_EQ(page->TitleField->text(), QStringLiteral("A"));
    page->NoteArea->setPlainText(QStringLiteral("changed"));
    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM Note_Index");
        page->SaveButton->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 2);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

TEST_F(NotesPageTest, ANoteThatCannotBeReadShowsItsTitleAndSaveIsOffUntilOneIs)
{
    note(QStringLiteral("A"), QByteArray("{\\rtf1 a}"), QStringLiteral("0"));
    note(QStringLiteral("B"), QByteArray("{\\rtf1 b}"), QStringLiteral("0"));
    note(QStringLiteral("C"), QByteArray("{\\rtf1 c}"), QStringLiteral("0"));
    auto page = open();
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    // An index row whose text row is gone: nothing to show, Save stays on.
    exec(QStringLiteral("DELETE FROM Note_Blob WHERE title = 'C'"));
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("C")));
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("C"));
    EXPECT_EQ(page->NoteArea->toPlainText(), QString());
    EXPECT_TRUE(page->SaveButton->isEnabled());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    // A read that fails: its message, nothing shown, and Save off.
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    exec(QStringLiteral("ALTER TABLE Note_Blob RENAME TO Note_Blob_away"));
    dialogs.expect(QStringLiteral("Note_Blob table error: no such table: Note_Blob\nNoteContainerControl.PopData"));
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->TitleField->text(), QStringLiteral("B"));
    EXPECT_EQ(page->NoteArea->toPlainText(), QString());
    EXPECT_FALSE(page->SaveButton->isEnabled());
    // While Save is off typing is no edit: the buttons stay as they were.
    testing_support::type(page->NoteArea, QStringLiteral("typed"));
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    exec(QStringLiteral("ALTER TABLE Note_Blob_away RENAME TO Note_Blob"));
    // A failed read after edits were dropped leaves the captions as they stood.
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("A")));
    testing_support::type(page->NoteArea, QStringLiteral(" more"));
    ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    exec(QStringLiteral("ALTER TABLE Note_Blob RENAME TO Note_Blob_away"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Alternate);
    dialogs.expect(QStringLiteral("Note_Blob table error: no such table: Note_Blob\nNoteContainerControl.PopData"));
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_FALSE(page->SaveButton->isEnabled());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
    exec(QStringLiteral("ALTER TABLE Note_Blob_away RENAME TO Note_Blob"));
    // The empty area on show is not B's text: a save answered to the next
    // question never writes it over B.
    const QByteArray bText = scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'B'")).toBytes();
    dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Action);
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("C")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'B'")).toBytes(), bText);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 3);
    // Refused, the form stays on the loaded row; dropping the edits reads B again.
    EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("A")));
    dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Alternate);
    page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("b"));
    EXPECT_TRUE(page->SaveButton->isEnabled());
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
}

// After a read that failed the form holds nothing unsaved (the edits were
// stored or dropped) and offers no Save: the quit asks nothing about it and
// goes on, where the question's Save was refused without a word.
TEST_F(NotesPageTest, AQuitAfterANoteThatCouldNotBeReadAsksNothingAndGoesOn)
{
    const struct {
        const char* what;
        bool savedFirst;   // the edits were saved, else dropped at the question
        const char* storedA;
    } cases[] = {
        {"saved, then not read again", true, "edited"},
        {"dropped, then the next note not read", false, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = openOnAOfTwo();
        typeNote(page->NoteArea, QStringLiteral("edited"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, data");
            if (!c.savedFirst)
                dialogs.expect(QStringLiteral("Do you want to save changes to Note Record?"), Button::Alternate);
            dialogs.expect(QStringLiteral("Note_Blob table error: interrupted\nNoteContainerControl.PopData"));
            if (c.savedFirst)
                page->SaveButton->click();
            else
                page->lbList->SetListIndex(rowOf(*page, QStringLiteral("B")));
            testing_support::settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_FALSE(page->SaveButton->isEnabled());
        ASSERT_EQ(page->SaveButton->text(), RecordEditor::kSave);
        const QByteArray bText = scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'B'")).toBytes();

        const size_t shownBefore = dialogs.shown().size();
        EXPECT_TRUE(page->SaveAtQuit());
        EXPECT_EQ(dialogs.shown().size(), shownBefore);
        bool failed = false;
        const std::optional<NoteRecords::StoredNote> a = NoteRecords::LoadNote(QStringLiteral("A"), failed);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->rtf.contains(QString::fromLatin1(c.storedA)));
        EXPECT_EQ(scalar(QStringLiteral("SELECT data FROM Note_Blob WHERE title = 'B'")).toBytes(), bText);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 2);
        // Asked again, as the window's close asks after the menu's Quit: still nothing.
        EXPECT_TRUE(page->SaveAtQuit());
        dialogs.verifyAllShown();
    }
}

TEST_F(NotesPageTest, ThePageFitsTheSmallestWindowAndEveryFieldIsNamed)
{
    auto page = open();
    page->resize(1150, 590);
    testing_support::ExpectFitsWithoutOverlap(*page, page->HeaderRectangle);
    for (QWidget* field : {static_cast<QWidget*>(page->lbList), static_cast<QWidget*>(page->TitleField),
                           static_cast<QWidget*>(page->NoteArea)})
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
    const int before = page->NoteArea->height();
    page->resize(1400, 900);
    EXPECT_GT(page->NoteArea->height(), before);
}

// At its own size, 1100 x 800, the page holds its controls where it puts
// them; smaller, the list, the note
// area and the buttons keep their distances to the bottom edge.
TEST_F(NotesPageTest, ThePageStandsAsLaidOut)
{
    auto page = open();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(page.get(), QPoint(0, 0)), c->size()); };
    for (const int height : {800, 620}) {
        SCOPED_TRACE(height);
        page->resize(1100, height);
        const int shorter = 800 - height;
        const struct {
            const QWidget* control;
            QRect at;
        } cases[] = {
            {page->HeaderRectangle, {0, 0, 1100, 60}},
            {page->lbList, {0, 60, 320, 740 - shorter}},
            {page->TitleField, {332, 72, 748, 40}},
            {page->NoteArea, {332, 124, 748, 624 - shorter}},
            {page->DeleteButton, {908, 760 - shorter, 80, 20}},
            {page->SaveButton, {1000, 760 - shorter, 80, 20}},
        };
        for (const auto& c : cases)
            EXPECT_EQ(frame(c.control), c.at) << c.control->objectName().toStdString();
    }
}

} // namespace

namespace {

class NotesExportTest : public testing_support::PageFixture {
};

TEST_F(NotesExportTest, EveryNoteIsWrittenWithItsRtfAndADamagedOneIsNamed)
{
    const QByteArray rtf("{\\rtf1 one, two}");
    auto add = [&](const QString& title, const QByteArray& data, const QString& flag) {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO Note_Blob (title, data, compress_flag) VALUES (?, ?, ?)"));
        st->bindText(0, title);
        st->bindBlob(1, data);
        st->bindText(2, flag);
        st->execute();
    };
    // Decompressed text keeps its blanks; a plain row's are trimmed.
    add(QStringLiteral(" Packed, note "), platform::Bzip2Compress("  " + rtf + " "), QStringLiteral("1"));
    add(QStringLiteral("Plain"), " " + rtf + "  ", QStringLiteral("0"));
    add(QStringLiteral("Broken"), QByteArray("not bzip2"), QStringLiteral("1"));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Notes records exported: 2"));
    dialogs.expect(QStringLiteral("damaged and was not exported: Broken"));
    NoteRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    QFile file(folder + QStringLiteral("/WMRL Export Notes.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("0 title,1 data"));
    EXPECT_EQ(lines[1], QStringLiteral("Packed~ note,  {\\rtf1 one~ two} "));
    EXPECT_EQ(lines[2], QStringLiteral("Plain,{\\rtf1 one~ two}"));
}

// A note deleted behind the page (its text alone, or text and index row) is
// stored again by its save: one note of the title, its index naming its text,
// listed once.
TEST_F(NotesPageTest, ANoteGoneBehindThePageIsStoredAgainByItsSave)
{
    for (const bool indexGoneToo : {false, true}) {
        SCOPED_TRACE(indexGoneToo);
        auto page = openOnAOfTwo();
        exec(QStringLiteral("DELETE FROM Note_Blob WHERE title = 'A'"));
        if (indexGoneToo)
            exec(QStringLiteral("DELETE FROM Note_Index WHERE title = 'A'"));
        typeNote(page->NoteArea, QStringLiteral("edited"));
        page->SaveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = 'A'")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index i JOIN Note_Blob b ON b.ID = i.number "
                                        "WHERE i.title = 'A'")),
                  1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 2);
        EXPECT_EQ(page->lbList->ListCount(), 2);
        EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("A")));
        EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("edited"));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    }
}

// After a save the form holds the note just stored, also when the list
// cannot be read again; a save rolled back at its commit leaves it holding
// the note it held. Either way the form stays at "Save"/"Cancel", and the
// next save rewrites that note: it is neither refused as a second note of
// its title nor stored twice.
TEST_F(NotesPageTest, TheNextSaveRewritesTheNoteTheLastSaveStored)
{
    struct Case {
        const char* what;
        const char* typedTitle;   // none: a new note
        const char* failing;
        int failures;
        const char* told;
        const char* titleBeforeNextSave;   // none: left as typed
        const char* stored;                // the title the next save writes
        qint64 notesAfter;
    };
    const Case cases[] = {
        {"new note, list unread", "C", "SELECT title, ID FROM Note_Index", 2, "Note_Index table error: ", nullptr, "C", 3},
        {"renamed, list unread", "A2", "SELECT title, ID FROM Note_Index", 2, "Note_Index table error: ", nullptr, "A2", 3},
        {"renamed, commit fails", "A2", "COMMIT", 1, "NoteContainerControl.RecordUpdateBlob", "A", "A", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = openOnAOfTwo();
        if (QByteArray(c.what).startsWith("new"))
            page->SaveButton->click();
        retype(page->TitleField, QString::fromLatin1(c.typedTitle));
        typeNote(page->NoteArea, QStringLiteral("first"));
        dialogs.expect(QString::fromLatin1(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing, c.failures);
            page->SaveButton->click();
            ASSERT_GE(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        // A list that cannot be read again leaves the note on show as the
        // save left it: stored, at "New"/"Delete"; one rolled back at its
        // commit at "Save"/"Cancel".
        const bool saved = QByteArray(c.failing) != "COMMIT";
        EXPECT_TRUE(page->NoteArea->toPlainText().contains(QStringLiteral("first")));
        EXPECT_EQ(page->SaveButton->text(), saved ? RecordEditor::kNew : RecordEditor::kSave);
        EXPECT_EQ(page->DeleteButton->text(), saved ? RecordEditor::kDelete : RecordEditor::kCancel);
        if (c.titleBeforeNextSave)
            retype(page->TitleField, QString::fromLatin1(c.titleBeforeNextSave));
        typeNote(page->NoteArea, QStringLiteral("second"));
        page->SaveButton->click();
        dialogs.verifyAllShown();
        const QString title = QString::fromLatin1(c.stored);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), c.notesAfter);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), c.notesAfter);
        bool failed = false;
        const std::optional<NoteRecords::StoredNote> stored = NoteRecords::LoadNote(title, failed);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->rtf.contains(QStringLiteral("second")));
        EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, title));
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    }
}

// A save whose note cannot then be read again leaves the buttons as the
// save left them, Save off: an update at "Save"/"Cancel", a new note at
// "New"/"Cancel". Cancel then reads the note again, also when it is the
// only note, where New and Save are off and Delete alone was offered.
TEST_F(NotesPageTest, ASaveWhoseNoteCannotBeReadAgainOffersCancelToReadIt)
{
    const struct {
        const char* what;
        bool added;
        const QString& saveCaption;
    } cases[] = {
        {"update", false, RecordEditor::kSave},
        {"new note", true, RecordEditor::kNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM Note_Blob"));
        exec(QStringLiteral("DELETE FROM Note_Index"));
        if (!c.added)
            note(QStringLiteral("A"), QByteArray("{\\rtf1 a}"), QStringLiteral("0"));
        auto page = open();
        if (!c.added) {
            page->lbList->SetListIndex(0);
            ASSERT_EQ(page->TitleField->text(), QStringLiteral("A"));
        } else {
            page->SaveButton->click();   // New
            retype(page->TitleField, QStringLiteral("A"));
        }
        typeNote(page->NoteArea, QStringLiteral("edited"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, data");
            dialogs.expect(QStringLiteral("Note_Blob table error: interrupted\nNoteContainerControl.PopData"));
            page->SaveButton->click();
            testing_support::settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        bool failed = false;
        const std::optional<NoteRecords::StoredNote> stored = NoteRecords::LoadNote(QStringLiteral("A"), failed);
        ASSERT_TRUE(stored);
        ASSERT_TRUE(stored->rtf.contains(QStringLiteral("edited")));
        EXPECT_EQ(page->NoteArea->toPlainText(), QString());
        EXPECT_FALSE(page->SaveButton->isEnabled());
        EXPECT_EQ(page->SaveButton->text(), c.saveCaption);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);

        page->DeleteButton->click();   // Cancel, read this time
        dialogs.verifyAllShown();
        EXPECT_EQ(page->TitleField->text(), QStringLiteral("A"));
        EXPECT_EQ(page->NoteArea->toPlainText(), QStringLiteral("edited"));
        EXPECT_EQ(page->lbList->ListIndex(), rowOf(*page, QStringLiteral("A")));
        EXPECT_TRUE(page->SaveButton->isEnabled());
        EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Index")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Note_Blob")), 1);
    }
}

} // namespace
