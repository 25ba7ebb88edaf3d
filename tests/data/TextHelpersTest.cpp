/*
 * Checks the text helpers of GlobalModule with tables of input and expected output. The money
 * readers KillDSCM and KillDSCMPR depend on the global prefcurrencysysmbol, so their tests set it
 * and reset the module around it. The other helpers are called with plain arguments and are tested
 * without setting any global. Where two helpers undo each other, the output of one is fed to the
 * other.
 */
#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(KillDSCMTest, MoneyTextReadsBackAsItsAmount)
{
    GlobalModule::ResetState();
    struct Case {
        QString text;
        double amount;
    };
    // Commas are dropped before the number is read, so "12,50" is 1250 and not 12.5. Reading then
    // stops at the first character that does not fit: "1.2.3" gives 1.2, and "#12" gives 0 because
    // it stops at once. A minus counts on either side of the symbol.
    const Case cases[] = {
        {QStringLiteral("$1,234.56"), 1234.56}, {QString(), 0}, {QStringLiteral("abc"), 0},
        {QStringLiteral("12 gal"), 12}, {QStringLiteral("12,50"), 1250}, {QStringLiteral("\u00a51,234.56"), 1234.56},
        {QStringLiteral("\u20ac1,234.56"), 1234.56}, {QStringLiteral("\u20a31,234.56"), 1234.56},
        {QStringLiteral("#12"), 0}, {QStringLiteral("-$12.00"), -12}, {QStringLiteral("$-12.00"), -12},
        {QStringLiteral("1.2.3"), 1.2}, {QStringLiteral("  $ 7.5"), 7.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GlobalModule::KillDSCM(c.text), c.amount) << c.text.toStdString();

    GlobalModule::prefcurrencysysmbol = QStringLiteral("CHF");
    EXPECT_DOUBLE_EQ(GlobalModule::KillDSCM(QStringLiteral("CHF2,500.25")), 2500.25);
    EXPECT_EQ(GlobalModule::KillDSCMPR(QStringLiteral("(CHF1,250.00)")), QStringLiteral("1250.00"));
    // The dollar sign goes even while another symbol is chosen. The brackets are dropped as well,
    // and with them the sign: the result is 1250.00 without a minus.
    EXPECT_EQ(GlobalModule::KillDSCMPR(QStringLiteral("($1,250.00)")), QStringLiteral("1250.00"));
    GlobalModule::ResetState();
}

// A symbol only a stored preferences row can carry: the masks show amounts
// with it, and they must read back as those amounts.
TEST(KillDSCMTest, StoredSymbolOfSeveralCharactersOrWithDigitsReadsBack)
{
    struct Case {
        QString symbol;
        QString text;
        double amount;
        // What KillDSCMPR returns for the same text, as text and not as a number.
        QString clean;
    };
    // A symbol of several characters has to go as a whole, as a leftover R would make the amount
    // 0. Brackets stop KillDSCM, hence 0 for "(R$12.00)", but not KillDSCMPR. A symbol that is a
    // digit must stay in the text: taking the zeros out of "0100.00" would leave 1 instead of 100.
    const Case cases[] = {
        {QStringLiteral("R$"), QStringLiteral("R$1,234.50"), 1234.5, QStringLiteral("1234.50")},
        {QStringLiteral("R$"), QStringLiteral("(R$12.00)"), 0, QStringLiteral("12.00")},
        {QStringLiteral("kr"), QStringLiteral("kr12.00"), 12, QStringLiteral("12.00")},
        {QStringLiteral("0"), QStringLiteral("010.50"), 10.5, QStringLiteral("010.50")},
        {QStringLiteral("0"), QStringLiteral("0100.00"), 100, QStringLiteral("0100.00")},
    };
    for (const Case& c : cases) {
        // Resets before the symbol is set; the other way round the symbol of the case would be
        // lost.
        GlobalModule::ResetState();
        GlobalModule::prefcurrencysysmbol = c.symbol;
        EXPECT_DOUBLE_EQ(GlobalModule::KillDSCM(c.text), c.amount) << c.text.toStdString();
        EXPECT_EQ(GlobalModule::KillDSCMPR(c.text), c.clean) << c.text.toStdString();
    }
    GlobalModule::ResetState();
}

struct TextCase {
    QString in;
    QString out;
};

// Takes a plain function pointer, so it suits only helpers with a single text parameter. A failure
// prints the input, since the line number is the same for each case.
void expectAll(QString (*f)(const QString&), std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(f(c.in), c.out) << c.in.toStdString();
}

TEST(TextHelpersTest, SqlTextVerticalTabsCommasAndEscapedBlanks)
{
    // A quote is doubled even if it is already part of a pair: two become four. The helper must
    // therefore be applied only once to a value.
    expectAll(GlobalModule::EscapeSQLData, {
                                               {QStringLiteral("O'Neil's RV"), QStringLiteral("O''Neil''s RV")},
                                               {QString(), QString()},
                                               {QStringLiteral("''"), QStringLiteral("''''")},
                                               {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\"")},
                                           });
    expectAll(GlobalModule::FixVT, {
                                       {QStringLiteral("a\vb\v"), QStringLiteral("ab")},
                                       {QStringLiteral("a,b\tc\n"), QStringLiteral("a,b\tc\n")},
                                   });
    expectAll(GlobalModule::FixCM, {
                                       {QStringLiteral("1,234\v.5,"), QStringLiteral("1234.5")},
                                       {QStringLiteral("~`"), QStringLiteral("~`")},
                                   });
    // Only a backslash directly before a blank is dropped. Of two backslashes and a blank the
    // first one stays, and so does one at the end of the text or before a letter.
    expectAll(GlobalModule::FixPathString,
              {
                  {QStringLiteral("/Users/owner/My\\ Documents/RV\\ Manual.pdf"),
                   QStringLiteral("/Users/owner/My Documents/RV Manual.pdf")},
                  {QStringLiteral("C:\\dir\\file"), QStringLiteral("C:\\dir\\file")},
                  {QStringLiteral("a\\\\ b"), QStringLiteral("a\\ b")},
                  {QStringLiteral("trailing\\"), QStringLiteral("trailing\\")},
              });
}

TEST(TextHelpersTest, AbsolutePathIsTheVolumeThenThePathWithColons)
{
    EXPECT_EQ(GlobalModule::Native2AbsolutePath(QStringLiteral("/Users/owner/db.wmrl"), QStringLiteral("Disk")),
              QStringLiteral("Disk:Users:owner:db.wmrl"));
    // With no volume the text starts with the colon that replaces the first slash. A null path, by
    // contrast, throws.
    EXPECT_EQ(GlobalModule::Native2AbsolutePath(QStringLiteral("/a b/c.wmrl"), QString()), QStringLiteral(":a b:c.wmrl"));
    // The folder put in front of a relative path depends on where the test runs, so only the two
    // ends and the absence of slashes are checked.
    const QString relative = GlobalModule::Native2AbsolutePath(QStringLiteral("db.wmrl"), QStringLiteral("V"));
    EXPECT_TRUE(relative.startsWith(QStringLiteral("V:"))) << relative.toStdString();
    EXPECT_TRUE(relative.endsWith(QStringLiteral(":db.wmrl"))) << relative.toStdString();
    EXPECT_FALSE(relative.contains(QLatin1Char('/')));
    EXPECT_THROW(GlobalModule::Native2AbsolutePath(QString()), platform::NilObjectException);
}

TEST(TextHelpersTest, ExportEscapesAndTheirReverse)
{
    struct Case {
        QString value;
        QString lineEnd;
        QString escaped;
    };
    // A carriage return and line feed given as the line end become one grave accent, not two. With
    // an empty line end only the commas are replaced and the breaks stay.
    const Case cases[] = {
        {QStringLiteral("Smith, John\rMain St."), QStringLiteral("\r"), QStringLiteral("Smith~ John`Main St.")},
        {QStringLiteral("a,b\rc"), QString(), QStringLiteral("a~b\rc")},
        {QStringLiteral("line\r\nnext"), QStringLiteral("\r\n"), QStringLiteral("line`next")},
        {QStringLiteral("\u00c9t\u00e9, caf\u00e9 \u20ac5"), QStringLiteral("\r"),
         QStringLiteral("\u00c9t\u00e9~ caf\u00e9 \u20ac5")},
        {QString(), QStringLiteral("\r"), QString()},
    };
    for (const Case& c : cases) {
        const QString escaped = GlobalModule::Replace_Cma_CR(c.value, c.lineEnd);
        EXPECT_EQ(escaped, c.escaped) << c.value.toStdString();
        // The way back is checked only where a line end was given to put in place of the grave
        // accents.
        if (!c.lineEnd.isEmpty()) {
            EXPECT_EQ(GlobalModule::Replace_Tide_BT(escaped, c.lineEnd), c.value) << c.value.toStdString();
        }
    }
    // Tildes and grave accents of the value can't be told from the escapes.
    EXPECT_EQ(GlobalModule::Replace_Tide_BT(GlobalModule::Replace_Cma_CR(QStringLiteral("~`"), QStringLiteral("\r")),
                                            QStringLiteral("\r")),
              QStringLiteral(",\r"));
}

// The answer is true when the key must be refused, so the accepted keys are the ones that expect
// false. The text must be exactly one character: both the empty text and "12" are refused.
TEST(TextHelpersTest, NumberFieldsTakeDigitsPointAndBackspaceOnly)
{
    for (const char* key : {"0", "5", "9", ".", "\b"})
        EXPECT_FALSE(GlobalModule::CheckNumberKeyed(QString::fromLatin1(key))) << key;
    for (const char* key : {"-", "+", ",", " ", "a", "E", "$", "\t", "\r", "\x1c", "", "12"})
        EXPECT_TRUE(GlobalModule::CheckNumberKeyed(QString::fromLatin1(key))) << key;
    // Qt's own isDigit accepts this character, so the helper has to compare with 0 to 9 itself.
    EXPECT_TRUE(GlobalModule::CheckNumberKeyed(QStringLiteral("\u0663")));   // an Arabic-Indic digit
}

} // namespace
