// The DOT field through the Tires page: its first and last two characters
// are stored as the week and year whatever they are, and a stored week and
// year the split would not give are kept when another field is edited.

#include "StoredFiguresContract.h"
#include "TirePageSupport.h"

namespace {

using tires_test::TiresEditor;

class TireDotTest : public testing_support::StoredFiguresContract<TiresEditor> {
protected:
    QString storedDot(const QString& psi)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("SELECT dot_week_of_manf || '|' || dot_year_of_manf FROM tires WHERE psi = ?"));
        st->bindText(0, psi);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QStringLiteral("(none)") : rs.column(0).toString();
    }
};

TEST_F(TireDotTest, TheFirstAndLastTwoCharactersAreStoredWithoutACheck)
{
    const struct {
        QString typed;
        const char* stored;
    } cases[] = {
        {"2319", "23|19"}, {"DOT U2LL LMLR 0121", "DO|21"}, {"", "|"}, {"23", "23|23"}, {"231", "23|31"},
        {"5", "5|5"},      {"ab19", "ab|19"},
    };
    auto page = open();
    int psi = 30;
    for (const auto& c : cases) {
        const QString key = QString::number(++psi);
        pressNew(*page);
        TiresEditor::typeNewRecord(*page, key);
        testing_support::retype(page->TFTiredot, c.typed);
        TiresEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(storedDot(key), QString::fromUtf8(c.stored)) << c.typed.toStdString();
    }
}

TEST_F(TireDotTest, AStoredWeekAndYearAreKeptWhenAnotherFieldIsEdited)
{
    auto page = open();
    addRecord(*page, QStringLiteral("35"));
    exec(QStringLiteral("UPDATE tires SET dot_week_of_manf = '2', dot_year_of_manf = '3'"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("35")));
    EXPECT_EQ(page->TFTiredot->text(), QStringLiteral("23"));
    TiresEditor::typeEdit(*page, QStringLiteral("Michelin"));
    TiresEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(storedDot(QStringLiteral("35")), QStringLiteral("2|3"));
}

} // namespace
