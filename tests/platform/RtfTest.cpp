/*
 * Checks RTF reading and writing, both as bare characters and as a styled QTextDocument. Most
 * styled tests go through runs(), which flattens a document into comparable pieces, so a document
 * can be checked against literals or against its own copy after a save. The foreign notes serve
 * twice, first as intact input with known text and styles, then as raw material for random damage.
 * Hostile and damaged inputs are also held to limits on time and on the number of characters read,
 * because a wrong count or deep nesting must not cost more than the input's size allows.
 */
#include "platform/Rtf.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

TEST(RtfTest, PlainTextSurvivesTheRoundTrip)
{
    // Braces and backslashes are RTF syntax and need escaping, the emoji is two UTF-16 units, and
    // of two spaces the first could be lost as the end of a control word.
    const QString texts[] = {
        QStringLiteral("one line"), QStringLiteral("two\nlines"), QStringLiteral("braces {and} back\\slash"),
        QStringLiteral("Größe é € 日本"), QStringLiteral("tab\there"), QStringLiteral("emoji 🚐"),
        QStringLiteral("\nleading and trailing\n"), QStringLiteral("x  y"),
    };
    for (const QString& t : texts) {
        const QString rtf = platform::PlainTextToRtf(t);
        EXPECT_TRUE(platform::IsRtf(rtf)) << t.toStdString();
        EXPECT_EQ(platform::RtfToPlainText(rtf), t) << rtf.toStdString();
    }
    // Empty text gives an empty string, not an RTF frame around nothing.
    EXPECT_EQ(platform::PlainTextToRtf(QString()), QString());
}

TEST(RtfTest, ReadsTheCharactersOfStyledDocuments)
{
    const struct {
        const char* rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}{\\colortbl;\\red255\\green0\\blue0;}"
         "\\f0\\b Bold\\b0  and \\i italic\\i0\\par next}",
         QStringLiteral("Bold and italic\nnext")},
        {"{\\rtf1 caf\\'e9 \\'80 5}", QStringLiteral("café € 5")},
        {"{\\rtf1\\uc1 \\u8364?\\u-10179?\\u-8560? ok}", QStringLiteral("€🚐 ok")},
        {"{\\rtf1{\\*\\generator Some Writer;}text}", QStringLiteral("text")},
        {"{\\rtf1 a\\line b\\tab c\\~d\\emdash e}", QStringLiteral("a\nb\tc") + QChar(0xA0) + QStringLiteral("d")
                                                            + QChar(0x2014) + QStringLiteral("e")},
        {"{\\rtf1 unclosed {group", QStringLiteral("unclosed group")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::RtfToPlainText(QString::fromUtf8(c.rtf)), c.text) << c.rtf;
    // Text that is no RTF comes back as it is.
    EXPECT_EQ(platform::RtfToPlainText(QStringLiteral("plain {x}")), QStringLiteral("plain {x}"));
}

// One styled run of a document: its text and the styles RTF keeps.
struct StyledRun {
    QString text;
    bool bold = false, italic = false, underline = false, strike = false;
    // Zero when the run sets no point size.
    double size = 0;
    QString family;
    // Invalid when the run sets no foreground, which differs from black.
    QColor colour;
    Qt::Alignment align = Qt::AlignLeft;
    // Sizes are compared exactly, so a round trip may not round them.
    bool operator==(const StyledRun&) const = default;
};

// Lets a failed comparison print readable runs. An unset colour prints as #000000, just as black
// does.
std::ostream& operator<<(std::ostream& os, const StyledRun& r)
{
    return os << '"' << r.text.toStdString() << "\" b" << r.bold << " i" << r.italic << " u" << r.underline << " s"
              << r.strike << " " << r.size << " " << r.family.toStdString() << " " << r.colour.name().toStdString()
              << " a" << int(r.align);
}

// The document's runs; paragraphs end in "\n".
std::vector<StyledRun> runs(const QTextDocument& doc)
{
    std::vector<StyledRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // A fragment is a stretch of characters with one format, so a style change inside a
        // paragraph starts a new run.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            StyledRun r;
            r.text = it.fragment().text();
            r.bold = f.fontWeight() >= QFont::Bold;
            r.italic = f.fontItalic();
            r.underline = f.fontUnderline();
            r.strike = f.fontStrikeOut();
            r.size = f.fontPointSize();
            const QStringList families = f.fontFamilies().toStringList();
            r.family = families.isEmpty() ? QString() : families.first();
            // Without this test an unset foreground would read as the default brush's black and
            // look like a chosen colour.
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                r.colour = f.foreground().color();
            // The mask drops the vertical bits, so that only left, right, centre or justify is
            // compared.
            r.align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            out.push_back(r);
        }
        // The last paragraph gets no end. An empty paragraph in the middle has no fragments and
        // shows as two "\n" runs in a row. These runs carry default styles, so the paragraph's own
        // alignment is not in them.
        if (b.next().isValid()) {
            StyledRun end;
            end.text = QStringLiteral("\n");
            out.push_back(end);
        }
    }
    return out;
}

TEST(RtfDocumentTest, ReadsStylesFontsColoursAndCharactersOfOtherWriters)
{
    // \fs counts half points, so \fs28 is 14 points and \fs20 is 10. The group marked \* with an
    // unknown word must vanish with its text, while the unknown word outside a group is passed
    // over alone.
    const QString rtf = QString::fromUtf8(
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
        "\\f1\\fnil Courier New;}\n"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        "{\\*\\expandedcolortbl;;}{\\*\\unknowngroup hidden text}\\mysteryword12 "
        "\\pard\\qc\\f0\\fs28 \\b Bold\\b0  \\i it\\i0  \\ul un\\ulnone  \\strike st\\strike0\\par\n"
        "\\pard\\f1\\fs20\\cf1 caf\\'e9 \\u8364? \\cf2 blue\\cf0  end}");
    QTextDocument doc;
    platform::RtfToDocument(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Bold it un st\ncafé € blue end"));
    const std::vector<StyledRun> got = runs(doc);
    // The first run containing the text wins, so a text looked up here must not occur in an
    // earlier run. A miss records a failure and returns an unstyled run, so the checks after it
    // still run.
    auto find = [&](const QString& text) {
        for (const StyledRun& r : got)
            if (r.text.contains(text))
                return r;
        ADD_FAILURE() << text.toStdString();
        return StyledRun();
    };
    EXPECT_TRUE(find(QStringLiteral("Bold")).bold);
    EXPECT_EQ(find(QStringLiteral("Bold")).size, 14);
    EXPECT_EQ(find(QStringLiteral("Bold")).family, QStringLiteral("Helvetica"));
    EXPECT_EQ(find(QStringLiteral("Bold")).align, Qt::AlignHCenter);
    EXPECT_FALSE(find(QStringLiteral("it")).bold);
    EXPECT_TRUE(find(QStringLiteral("it")).italic);
    EXPECT_TRUE(find(QStringLiteral("un")).underline);
    EXPECT_TRUE(find(QStringLiteral("st")).strike);
    const StyledRun red = find(QStringLiteral("café"));
    EXPECT_EQ(red.colour, QColor(255, 0, 0));
    EXPECT_EQ(red.family, QStringLiteral("Courier New"));
    EXPECT_EQ(red.size, 10);
    // The second \pard ends the centring of the first paragraph.
    EXPECT_EQ(red.align, Qt::AlignLeft);
    EXPECT_EQ(find(QStringLiteral("blue")).colour, QColor(0, 0, 255));
    // Colour 0 is the empty entry before the first semicolon of the table, so \cf0 leaves no
    // foreground set at all.
    EXPECT_FALSE(find(QStringLiteral("end")).colour.isValid());
}

TEST(RtfDocumentTest, DamagedOrForeignTextLosesNoCharacters)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 unclosed {\\b group", "unclosed group"},
        {"{\\rtf1 too many}} closing}", "too many closing"},
        {"{\\rtf1 {\\fonttbl{\\f0 A;}}\\f7 unknown font \\cf9 colour}", "unknown font colour"},
        {"{\\rtf1 \\u-10179?\\u-8560? van}", "\U0001F690 van"},
        {"{\\rtf1 trailing backslash\\", "trailing backslash"},
        {"{\\rtf1 {\\notadestination kept} text}", "kept text"},
        {"plain text, not RTF {\\b}", "plain text, not RTF {\\b}"},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        platform::RtfToDocument(QString::fromUtf8(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
    }
}

TEST(RtfDocumentTest, WhatIsWrittenReadsBackWithTheSameTextAndStyles)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Each call starts from a blank format, so no style runs on from the text before it.
    auto add = [&](const QString& text, auto style) {
        QTextCharFormat f;
        style(f);
        cursor.insertText(text, f);
    };
    add(QStringLiteral("Plain {braces} back\\slash\ttab "), [](QTextCharFormat&) {});
    add(QStringLiteral("bold "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    add(QStringLiteral("Größe € 日本 🚐 "), [](QTextCharFormat& f) {
        f.setFontItalic(true);
        f.setFontUnderline(true);
        // A half size still fits RTF, as 37 half points.
        f.setFontPointSize(18.5);
    });
    add(QStringLiteral("red"), [](QTextCharFormat& f) {
        f.setForeground(QColor(200, 10, 20));
        f.setFontFamilies({QStringLiteral("Courier New")});
        f.setFontStrikeOut(true);
    });
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    // U+2028 breaks the line inside the paragraph, so both halves must come back in one centred
    // block, not two.
    add(QStringLiteral("centred") + QChar(0x2028) + QStringLiteral("soft break") + QChar(0xA0),
        [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 255)); });
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertBlock(QTextBlockFormat());   // an empty paragraph between
    add(QStringLiteral("last"), [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Helvetica")}); });

    const QString rtf = platform::DocumentToRtf(doc);
    EXPECT_TRUE(platform::IsRtf(rtf));
    QTextDocument back;
    platform::RtfToDocument(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(runs(back), runs(doc));
    // Written again, nothing changes.
    EXPECT_EQ(platform::DocumentToRtf(back), rtf);
    // The characters alone read the same.
    QString characters = doc.toRawText();
    // The raw text is used because toPlainText() would turn the no-break space into an ordinary
    // one. Its line and paragraph separators then become the "\n" that the plain reader gives.
    characters.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
    EXPECT_EQ(platform::RtfToPlainText(rtf), characters);

    QTextDocument empty;
    EXPECT_EQ(platform::DocumentToRtf(empty), QString());
    // The target still holds the text read above, so this also shows that a read replaces what was
    // there, even when the input is empty.
    platform::RtfToDocument(QString(), back);
    EXPECT_TRUE(back.isEmpty());
}

TEST(RtfDocumentTest, AMegabyteOfStyledTextRoundTripsWhole)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 20000; ++i) {
        // Each line has 46 characters besides its number, so the text alone comes to 1,008,890,
        // past the size checked below before any markup is added.
        cursor.insertText(QStringLiteral("Line %1 of the note with é and ").arg(i));
        cursor.insertText(QStringLiteral("bold words"), bold);
        // The plain format ends the bold. The next line's first insertText() names no format and
        // would otherwise carry it on.
        cursor.insertText(QStringLiteral(" after."), QTextCharFormat());
        cursor.insertBlock();
    }
    QElapsedTimer t;
    t.start();
    const QString rtf = platform::DocumentToRtf(doc);
    EXPECT_GT(rtf.size(), 1000000);
    QTextDocument back;
    platform::RtfToDocument(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(back.blockCount(), doc.blockCount());
    // The ten seconds cover one write, one read and the comparisons between them.
    EXPECT_LT(t.elapsed(), 10000);
}

// Notes as word processors write them: font tables whose entries hold
// {\*...} groups, \panose and \falt, stylesheets, \info and pictures.
struct ForeignNote {
    const char* writer;
    const char* rtf;
};
const ForeignNote kForeignNotes[] = {
    {"office suite",
     "{\\rtf1\\ansi\\deff4\\adeflang1025\n"
     "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
     "{\\f4\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
     "{\\f5\\fswiss\\fprq2\\fcharset0 Liberation Sans{\\*\\falt Arial};}}\n"
     "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
     "{\\stylesheet{\\s0\\snext0\\rtlch\\af6\\afs24 Normal;}{\\*\\cs15\\snext15 Emphasis;}}"
     "{\\*\\generator LibreOffice/7.4$Linux_X86_64}{\\info{\\creatim\\yr2024\\mo5\\dy3}{\\author Owner}}"
     "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn12240 Default Page Style;}}\n"
     "\\pard\\plain \\s0\\f4\\fs24 Generator {\\b serviced} on {\\i Monday}, "
     "{\\cf2 oil changed}.\\par\n"
     "\\pard\\plain \\s0\\f4\\fs24 Caf\\u233\\'e9 stop.\\par}"},
    {"Word-style",
     "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\n"
     "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
     "{\\f37\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri{\\*\\falt Calibri};}}\n"
     "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
     "{\\*\\defchp \\f31506\\fs22 }{\\stylesheet{\\ql \\li0\\ri0 \\f37\\fs22 \\snext0 Normal;}"
     "{\\*\\cs10 \\additive Default Paragraph Font;}}\n"
     "{\\*\\rsidtbl \\rsid1467254}{\\info{\\title Note}{\\author Owner}{\\creatim\\yr2024}}"
     "{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}\n"
     "\\pard\\plain \\ql \\f37\\fs22 {\\rtlch \\ltrch\\insrsid1467254 Generator }{\\b serviced}{ on }"
     "{\\i Monday}{, }{\\cf2 oil changed}{.}\\par\n"
     "{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip 89504e470d0a1a0a}}{\\nonshppict{\\pict\\wmetafile8 0100}}"
     "\\pard \\f37 {Caf\\'e9 stop.}\\par}"},
    {"text editor",
     "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2709\n\\cocoatextscaling0\\cocoaplatform0"
     "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Menlo-Regular;}\n"
     "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
     "{\\*\\expandedcolortbl;;\\cssrgb\\c100000\\c0\\c0;}\n"
     "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
     "\\pard\\tx566\\pardirnatural\\partightenfactor0\n\n"
     "\\f0\\fs24 \\cf0 Generator \n\\b serviced\n\\b0  on \n\\i Monday\n\\i0 , \\cf2 oil changed\\cf0 .\\\n"
     "Caf\\'e9 stop.}"},
};

TEST(RtfDocumentTest, WordProcessorNotesReadWholeAndKeepTheirStylesThroughASave)
{
    for (const ForeignNote& note : kForeignNotes) {
        QTextDocument doc;
        platform::RtfToDocument(QString::fromLatin1(note.rtf), doc);
        QString text = doc.toPlainText();
        // The first two notes close with \par, which leaves an empty last paragraph, and the third
        // does not.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);   // the closing \par some writers end with
        EXPECT_EQ(text.toStdString(), "Generator serviced on Monday, oil changed.\nCafé stop.") << note.writer;
        QTextDocument saved;
        platform::RtfToDocument(platform::DocumentToRtf(doc), saved);
        EXPECT_EQ(saved.toPlainText(), doc.toPlainText()) << note.writer;
        // The same checks run on the note as read and on its saved copy, so a style lost in
        // writing shows up as well as one lost in reading.
        for (const QTextDocument* d : {&doc, &saved}) {
            const std::vector<StyledRun> got = runs(*d);
            auto styleOf = [&](const QString& text) {
                for (const StyledRun& r : got)
                    if (r.text.contains(text))
                        return r;
                ADD_FAILURE() << note.writer << ": " << text.toStdString();
                return StyledRun();
            };
            EXPECT_TRUE(styleOf(QStringLiteral("serviced")).bold) << note.writer;
            EXPECT_FALSE(styleOf(QStringLiteral("serviced")).italic) << note.writer;
            EXPECT_TRUE(styleOf(QStringLiteral("Monday")).italic) << note.writer;
            EXPECT_FALSE(styleOf(QStringLiteral("Monday")).bold) << note.writer;
            // Entry 2 is red in all three colour tables, counting the empty entry as 0.
            EXPECT_EQ(styleOf(QStringLiteral("oil changed")).colour, QColor(255, 0, 0)) << note.writer;
            EXPECT_FALSE(styleOf(QStringLiteral("Generator")).bold) << note.writer;
        }
    }
    // The smallest note that used to read as nothing: a {\*...} group in a font entry.
    EXPECT_EQ(platform::RtfToPlainText(QStringLiteral("{\\rtf1{\\fonttbl{\\f1 X{\\*\\falt Y};}}text}")),
              QStringLiteral("text"));
    QTextDocument doc;
    platform::RtfToDocument(QStringLiteral("{\\rtf1{\\fonttbl{\\f1 X{\\*\\falt Y};}}\\f1 text}"), doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("text"));
    // The name must be X alone, without the Y of the nested group.
    EXPECT_EQ(runs(doc).front().family, QStringLiteral("X"));
}

TEST(RtfDocumentTest, WrittenRtfSuitsOtherReaders)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Café € 日 "));
    QTextCharFormat courier;
    courier.setFontFamilies({QStringLiteral("Courier")});
    cursor.insertText(QStringLiteral("code"), courier);
    const QString rtf = platform::DocumentToRtf(doc);
    // Each \uN has one fallback character for readers without Unicode.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\uc1")));
    // The fallback is the Windows-1252 byte where there is one, \'e9 and \'80, and ? for the
    // Japanese character, which has none. \'e9 is complete after two digits, so the space after it
    // is text.
    EXPECT_TRUE(rtf.contains(QStringLiteral("Caf\\u233\\'e9 \\u8364\\'80 \\u26085? ")));
    // \f0, the default, is the document's own font; Courier is not it.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f0\\fnil ") + doc.defaultFont().family() + QLatin1Char(';')));
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f1\\fnil Courier;}")));
    // The font change sits in its own group, so it ends at the brace and needs no command to undo
    // it.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f1 code}")));
    // Plain text still gets a font table with a font in it.
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("x"));
    EXPECT_FALSE(platform::DocumentToRtf(plain).contains(QStringLiteral("{\\fonttbl}")));
}

TEST(RtfDocumentTest, ListMarkersAndTableCellsAreKeptAsText)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Parts:"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertList(bullets);
    cursor.insertText(QStringLiteral("filter"));
    // A new block stays in the current list, so "belt" gets a bullet too.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("belt"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    // This turns a new block into the first item of a second list, so its number starts at 1.
    cursor.insertList(numbers);
    cursor.insertText(QStringLiteral("drain"));
    QTextTable* table = cursor.insertTable(2, 2);
    const char* cells[2][2] = {{"Part", "Cost"}, {"Oil", "40"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            table->cellAt(r, c).firstCursorPosition().insertText(QString::fromLatin1(cells[r][c]));

    QTextDocument back;
    platform::RtfToDocument(platform::DocumentToRtf(doc), back);
    QString text = back.toPlainText();
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    // List markers come back as ordinary characters, table cells are parted by tabs and each table
    // row is a line. The last line end comes from the empty paragraph that stands after the table.
    EXPECT_EQ(text.toStdString(), QStringLiteral("Parts:\n\u2022 filter\n\u2022 belt\n1. drain\nPart\tCost\nOil\t40\n").toStdString());
}

// Hostile shapes, each small; none may crash, hang or read outside the text.
struct HostileRtf {
    // Names the case in failure messages.
    const char* what;
    QString rtf;
    QString text;   // the characters read, when they are known
};

std::vector<HostileRtf> hostileRtf()
{
    // A reader that called itself once for each open brace would run out of stack here.
    const QString deep = QString(100000, QLatin1Char('{')) + QStringLiteral("deep") + QString(100000, QLatin1Char('}'));
    return {
        {"\\bin past the end", QStringLiteral("{\\rtf1 abc\\bin2147483647 x}"), QStringLiteral("abc")},
        {"\\bin past 64 bits", QStringLiteral("{\\rtf1 abc\\bin99999999999999999999999 x}"), QStringLiteral("abc")},
        {"\\bin negative", QStringLiteral("{\\rtf1 abc\\bin-5 x}"), QStringLiteral("abcx")},
        {"\\bin within", QStringLiteral("{\\rtf1 a\\bin3 {}\\b}"), QStringLiteral("ab")},
        {"\\uc huge", QStringLiteral("{\\rtf1 \\uc2147483647\\u233 rest}"), QString(QChar(233))},
        {"\\uc0 with huge \\u", QStringLiteral("{\\rtf1\\uc0 \\u99999999999 \\u-99999999 \\u70000 ok}"),
         QString(3, QChar(QChar::ReplacementCharacter)) + QStringLiteral("ok")},
        {"\\u at the end", QStringLiteral("{\\rtf1 a\\u"), QStringLiteral("a")},
        {"\\' at the end", QStringLiteral("{\\rtf1 a\\'"), QStringLiteral("a")},
        {"\\' one digit", QStringLiteral("{\\rtf1 a\\'4"), QStringLiteral("a") + QChar(4)},
        {"\\' not hex", QStringLiteral("{\\rtf1 a\\'zz}"), QStringLiteral("azz")},
        {"a number of a thousand digits", QStringLiteral("{\\rtf1 \\fs") + QString(1000, QLatin1Char('9'))
             + QStringLiteral(" big\\cf") + QString(1000, QLatin1Char('9')) + QStringLiteral(" \\f-")
             + QString(1000, QLatin1Char('9')) + QStringLiteral(" x}"),
         QStringLiteral("bigx")},
        {"a word of a thousand letters", QStringLiteral("{\\rtf1 \\") + QString(1000, QLatin1Char('a'))
             + QStringLiteral(" y}"),
         QStringLiteral("y")},
        {"nesting a hundred thousand deep", QStringLiteral("{\\rtf1 ") + deep + QLatin1Char('}'), QStringLiteral("deep")},
        {"skipped groups a hundred thousand deep",
         QStringLiteral("{\\rtf1 ") + QStringLiteral("{\\*").repeated(100000) + QString(100000, QLatin1Char('}'))
             + QStringLiteral("after}"),
         QStringLiteral("after")},
        {"only closing braces", QStringLiteral("{\\rtf1 ") + QString(100000, QLatin1Char('}')) + QStringLiteral("z"),
         QStringLiteral("z")},
        {"a font table never closed", QStringLiteral("{\\rtf1{\\fonttbl{\\f0") + QString(100000, QLatin1Char('x')),
         QString()},
        {"a colour table of a hundred thousand", QStringLiteral("{\\rtf1{\\colortbl") + QString(100000, QLatin1Char(';'))
             + QStringLiteral("}\\cf99999 c}"),
         QStringLiteral("c")},
    };
}

TEST(RtfDocumentTest, HostileTextEndsTheReadAtItsEnd)
{
    for (const HostileRtf& h : hostileRtf()) {
        QElapsedTimer t;
        t.start();
        const QString plain = platform::RtfToPlainText(h.rtf);
        QTextDocument doc;
        platform::RtfToDocument(h.rtf, doc);
        // The answer does not matter here; the call only has to return, within the same time limit
        // as the two reads.
        platform::RtfHoldsText(h.rtf);
        EXPECT_LT(t.elapsed(), 5000) << h.what;
        // Null marks a text that is not known, as for the unclosed font table. That case is still
        // held to the limits on time and size.
        if (!h.text.isNull()) {
            EXPECT_EQ(plain.toStdString(), h.text.toStdString()) << h.what;
            EXPECT_EQ(doc.toPlainText().toStdString(), h.text.toStdString()) << h.what;
        }
        // characterCount() includes the final paragraph separator, hence the 1. A read may not
        // give more characters than it was given.
        EXPECT_LE(doc.characterCount(), h.rtf.size() + 1) << h.what;
    }
}

TEST(RtfDocumentTest, TimeGrowsInStepWithTheText)
{
    // Half a million line ends, in each form, cost about ten times a tenth of them.
    for (const char* word : {"\\par ", "\\line ", "x\\line ", "{\\b x}"}) {
        // The floor of 5 ms keeps a very quick small run from making the ratio below meaningless.
        auto costOf = [&](int count) {
            const QString rtf = QStringLiteral("{\\rtf1 ") + QString::fromLatin1(word).repeated(count) + QLatin1Char('}');
            QElapsedTimer t;
            t.start();
            QTextDocument doc;
            platform::RtfToDocument(rtf, doc);
            platform::RtfToPlainText(rtf);
            return std::max<qint64>(t.elapsed(), 5);
        };
        const qint64 small = costOf(50000);
        const qint64 large = costOf(500000);
        // Ten times the input should take about ten times as long. The factor of 30 leaves room
        // for a noisy machine, while quadratic growth would come to about 100.
        EXPECT_LT(large, small * 30) << word << ": " << small << " ms, then " << large << " ms";
        EXPECT_LT(large, 20000) << word;
    }
}

TEST(RtfTest, HoldsTextTellsANoteWithTextFromAnEmptyOne)
{
    // Font and colour tables, document info, pictures, skipped \bin data, tabs, paragraph ends and
    // no-break spaces do not count as text. A single letter does, however it is written, and so do
    // the words of a header. Input that is not RTF counts unless it is blank.
    const struct {
        const char* rtf;
        bool holds;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\par\\par}", false},
        {"{\\rtf1{\\*\\generator Writer 7;}{\\info{\\title T}}{\\pict 0a0b}}", false},
        {"{\\rtf1\\bin5 abcde}", false},
        // A negative count skips nothing, as the reader reads it.
        {"{\\rtf1\\bin-5 abcde}", true},
        {"{\\rtf1\\~\\tab\\par}", false},
        {"{\\rtf1 x}", true},
        {"{\\rtf1 \\'e9}", true},
        {"{\\rtf1 \\u233?}", true},
        {"{\\rtf1{\\pard\\header only a header}}", true},
        {"plain", true},
        {"  ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::RtfHoldsText(QString::fromLatin1(c.rtf)), c.holds) << c.rtf;
}

TEST(RtfDocumentTest, ThousandsOfDamagedNotesReadWithoutHarm)
{
    // Real notes, damaged at random: bytes changed, cut, repeated and braces thrown in.
    std::vector<QByteArray> notes;
    for (const ForeignNote& n : kForeignNotes)
        notes.emplace_back(n.rtf);
    QTextDocument styled;
    QTextCursor cursor(&styled);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Tyres € 45 psi "), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("日本 \\ { }"));
    notes.push_back(platform::DocumentToRtf(styled).toLatin1());
    // Pieces that change how the text after them is read: they open or close groups, start a skip
    // or run into a number, so a random spot can turn ordinary text into structure.
    const char* pieces[] = {"{", "}", "\\", "\\*", "\\bin", "\\u", "\\uc", "\\'", "\\par", "\\line", "\\fonttbl{",
                            "-", "9999999999", "\\b0", "\\f", "\\cf", ";", "\\pict", " "};
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    QRandomGenerator gen(44);
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 3000; ++round) {
        QByteArray rtf = notes.at(gen.bounded(int(notes.size())));
        const int changes = 1 + gen.bounded(8);
        // Truncating at 0 empties the note, and bounded() below needs a size above zero.
        for (int k = 0; k < changes && !rtf.isEmpty(); ++k) {
            const int at = gen.bounded(int(rtf.size()));
            switch (gen.bounded(5)) {
            case 0:
                rtf[at] = char(gen.bounded(256));
                break;
            case 1:
                rtf.truncate(at);
                break;
            case 2:
                rtf.insert(at, pieces[gen.bounded(int(std::size(pieces)))]);
                break;
            case 3:
                // Repeats up to 63 bytes up to 50 times, so one change adds at most 3150 bytes.
                rtf.insert(at, rtf.mid(at, gen.bounded(64)).repeated(1 + gen.bounded(50)));
                break;
            default:
                rtf.remove(at, gen.bounded(32));
                break;
            }
        }
        // Latin-1 maps each of the 256 byte values to one character, so no damaged byte is lost
        // and the sizes below count the same units.
        const QString text = QString::fromLatin1(rtf);
        QTextDocument doc;
        platform::RtfToDocument(text, doc);
        // Stops at the first bad round and prints the damaged note that caused it.
        ASSERT_LE(doc.characterCount(), text.size() + 1) << rtf.toStdString();
        ASSERT_LE(platform::RtfToPlainText(text).size(), text.size()) << rtf.toStdString();
        platform::RtfHoldsText(text);
        // What was read is written and read again the same.
        QTextDocument again;
        // Whatever odd characters the damage let through must survive the writer's escaping. The
        // damaged RTF itself is not expected back, only its text.
        platform::RtfToDocument(platform::DocumentToRtf(doc), again);
        ASSERT_EQ(again.toPlainText(), doc.toPlainText()) << rtf.toStdString();
    }
    // One limit for all 3000 rounds, the damaging included.
    EXPECT_LT(t.elapsed(), 10000);
}

} // namespace
