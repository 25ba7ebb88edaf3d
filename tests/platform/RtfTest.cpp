#include "platform/Rtf.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(RtfTest, PlainTextSurvivesTheRoundTrip)
{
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
    double size = 0;
    QString family;
    QColor colour;
    Qt::Alignment align = Qt::AlignLeft;
    bool operator==(const StyledRun&) const = default;
};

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
            if (f.hasProperty(QTextFormat::ForegroundBrush))
                r.colour = f.foreground().color();
            r.align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            out.push_back(r);
        }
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
    EXPECT_EQ(red.align, Qt::AlignLeft);
    EXPECT_EQ(find(QStringLiteral("blue")).colour, QColor(0, 0, 255));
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
    characters.replace(QChar(0x2028), QLatin1Char('\n')).replace(QChar(0x2029), QLatin1Char('\n'));
    EXPECT_EQ(platform::RtfToPlainText(rtf), characters);

    QTextDocument empty;
    EXPECT_EQ(platform::DocumentToRtf(empty), QString());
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
        cursor.insertText(QStringLiteral("Line %1 of the note with é and ").arg(i));
        cursor.insertText(QStringLiteral("bold words"), bold);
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
    EXPECT_LT(t.elapsed(), 10000);
}

} // namespace
