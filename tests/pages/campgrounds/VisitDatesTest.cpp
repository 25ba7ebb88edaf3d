// The nights between two visit dates and the key that sorts arrival dates.

#include "pages/campgrounds/VisitDates.h"
#include "platform/XDate.h"

#include <gtest/gtest.h>

namespace {

TEST(VisitDates, NightsAreCalendarDaysAcrossMonthsYearsAndLeapDays)
{
    // An empty nights text stands for two outcomes, and reversed tells them apart: true when both
    // dates read but the departure comes first, false when either text is no date.
    struct Case {
        const char* arrival;
        const char* departure;
        const char* nights;
        bool reversed;
    };
    // 2/28/2024 to 3/1/2024 is 2 nights because 2024 has a February 29. 12/30/2023 to 1/2/2025 is
    // 366 days to 12/30/2024 plus 3, so 369.
    const Case cases[] = {
        {"12/30/2024", "1/2/2025", "3", false},   {"2/28/2024", "3/1/2024", "2", false},
        {"12/30/2023", "1/2/2025", "369", false}, {"12/30/2023", "1/2/2024", "3", false},
        {"7/4/2021", "7/4/2021", "0", false},     {"1/10/2025", "3/1/2024", "", true},
        {"garbage", "3/1/2024", "", false},       {"3/1/2024", "13/45/2024", "", false},
        {"", "3/1/2024", "", false},              {"3/1/2024", "", "", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails,
        // also for texts that are no dates.
        bool reversed = !c.reversed;
        EXPECT_EQ(VisitDates::NightsText(QString::fromLatin1(c.arrival), QString::fromLatin1(c.departure), &reversed),
                  QString::fromLatin1(c.nights))
            << c.arrival << " to " << c.departure;
        EXPECT_EQ(reversed, c.reversed) << c.arrival << " to " << c.departure;
    }
    // The count keeps its sign, where NightsText gives an empty text for reversed dates.
    EXPECT_EQ(VisitDates::NightCount(QStringLiteral("1/10/2025"), QStringLiteral("1/7/2025")), -3);
    EXPECT_FALSE(VisitDates::NightCount(QStringLiteral("soon"), QStringLiteral("1/7/2025")).has_value());
}

TEST(VisitDates, DatesSortByTheirDayAndOtherTextByItself)
{
    const QString second = VisitDates::SortKey(QStringLiteral("3/2/2024"));
    const QString tenth = VisitDates::SortKey(QStringLiteral("3/10/2024"));
    // Keys of dates share one zero-padded width, eleven digits and ".0", so comparing them as text
    // orders them as numbers.
    EXPECT_EQ(second.size(), 13);
    // The calendar's short dates and other spellings of a day share its key.
    for (const char* text : {"3/2/2024", "03/02/2024", "2024-03-02", "March 2, 2024", "3-2-24"})
        EXPECT_EQ(VisitDates::SortKey(QString::fromLatin1(text)), platform::XDate(2024, 3, 2).sortKey()) << text;
    // February 30 is no day, so the text is its own key.
    EXPECT_EQ(VisitDates::SortKey(QStringLiteral("2/30/2024")), QStringLiteral("2/30/2024"));
    // The keys count from the start of 1904, which is why this day gives zero.
    EXPECT_EQ(VisitDates::SortKey(QStringLiteral("1/1/1904")), QStringLiteral("00000000000.0"));
    EXPECT_LT(second, tenth);   // by day, not by the text "3/10" < "3/2"
    // As plain text "1/1/2020" would come first, since "/" sorts before "2".
    EXPECT_LT(VisitDates::SortKey(QStringLiteral("12/31/2019")), VisitDates::SortKey(QStringLiteral("1/1/2020")));
    EXPECT_EQ(VisitDates::SortKey(QStringLiteral("next summer")), QStringLiteral("next summer"));
    EXPECT_LT(VisitDates::SortKey(QString()), second);
}

TEST(VisitDates, TheShortFormIsKeyedAsTheGeneralReaderKeysIt)
{
    // Every day of some years, and edges of the short form's reach.
    for (QDate d(1904, 1, 1); d.year() <= 2100; d = d.addDays(d.year() < 2015 ? 97 : 1)) {
        const QString text = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
        // ASSERT stops at the first day that differs, instead of reporting thousands of them.
        ASSERT_EQ(VisitDates::SortKey(text), platform::XDate(d.year(), d.month(), d.day()).sortKey()) << text.toStdString();
    }
    for (const char* text : {"12/31/9999", "01/09/2024", "1/1/1903", "12/31/1903", "2/29/2023", "2/29/2024", "0/1/2024",
                             "1/0/2024", "123/1/2024", "1/1/24", "1/1/02024", "1/1/2024 ", "1//2024", "1/1/2024/"}) {
        platform::XDate date;
        const QString t = QString::fromLatin1(text);
        // Only agreement with ParseDate counts here: a text it reads must get that date's key, and
        // one it rejects must come back unchanged.
        EXPECT_EQ(VisitDates::SortKey(t), platform::ParseDate(t, date) ? date.sortKey() : t) << text;
    }
}

} // namespace

// Only a date written back the same way may be kept as a number.
TEST(VisitDates, TheStoredShortFormTellsWhetherItIsPlain)
{
    // "03/2/2024" is read but not plain: written back from its number it would lose the leading
    // zero.
    const struct {
        const char* text;
        bool read;
        bool plain;
    } cases[] = {
        {"3/2/2024", true, true},   {"12/31/1904", true, true}, {"03/2/2024", true, false},
        {"3/02/2024", true, false}, {"2/29/2023", false, false}, {"1/1/1903", false, false},
        {"3/2/24", false, false},   {"3/2/2024 ", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        const std::optional<VisitDates::ShortForm> form = VisitDates::ReadShortForm(QByteArrayView(c.text));
        ASSERT_EQ(form.has_value(), c.read) << c.text;
        // Texts rightly left unread pass the check above and hold no form to look into.
        if (!form)
            continue;
        EXPECT_EQ(form->plain, c.plain) << c.text;
        EXPECT_EQ(form->seconds, VisitDates::ShortFormSeconds(QString::fromLatin1(c.text))) << c.text;
        // Turning the seconds back into a date must give the same key, so both count from the same
        // zero.
        EXPECT_EQ(VisitDates::SortKey(QString::fromLatin1(c.text)), platform::XDate::fromTotalSeconds(double(form->seconds)).sortKey()) << c.text;
    }
}
