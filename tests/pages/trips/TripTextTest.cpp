// Text typed into a trip is stored as the form shows it: a lone surrogate
// (half of an emoji) is replaced as it is typed, so the trip reloads as
// shown and can be saved again. A stored reading or date the form would
// refuse if typed does not stop the save of another field.

#include "StoredFiguresContract.h"
#include "TripPageSupport.h"

#include <QLineEdit>

namespace {

using trips_test::TripsEditor;

class TripTextTest : public testing_support::StoredFiguresContract<TripsEditor> {
protected:
    // The page opened again on the Sisters trip, its note edited and saved.
    template <class Page>
    void saveNoteOfReopened(Page& page, const QString& note)
    {
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Sisters")));
        TripsEditor::typeEdit(*page, note);
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(TripsEditor::editor(*page).HasUnsavedEdits());
    }
};

TEST_F(TripTextTest, ALoneSurrogateIsReplacedAsTypedAndTheTripSavesAgain)
{
    const QChar high(0xD83D), low(0xDE90);
    const struct {
        QString typed;
        QString shown;
    } cases[] = {
        {QStringLiteral("Bend ") + high, QStringLiteral("Bend \uFFFD")},
        {QString(low) + QStringLiteral("Sisters"), QStringLiteral("\uFFFDSisters")},
        {QStringLiteral("Camp ") + high + low, QStringLiteral("Camp ") + high + low},
    };
    auto page = open();
    for (const auto& c : cases) {
        pressNew(*page);
        TripsEditor::typeNewRecord(*page, QStringLiteral("x"));
        // Pasted over the typed text.
        page->cbTripstartloc->lineEdit()->selectAll();
        page->cbTripstartloc->lineEdit()->insert(c.typed);
        EXPECT_EQ(page->cbTripstartloc->Text(), c.shown);
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(c.shown), 1);

        page.reset();
        page = open();
        choose(*page, rowOf(*page, c.shown));
        EXPECT_EQ(page->cbTripstartloc->Text(), c.shown);
        TripsEditor::typeEdit(*page, QStringLiteral("again"));
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(TripsEditor::editor(*page).HasUnsavedEdits());
        EXPECT_EQ(stored(c.shown), 1);
    }
}

// A location typed that is no choice yet edits the stored trip: Save offers
// itself and stores it.
TEST_F(TripTextTest, ANewLocationTypedIntoAStoredTripIsAnEditAndIsSaved)
{
    auto page = open();
    pressNew(*page);
    TripsEditor::typeNewRecord(*page, QStringLiteral("Sisters"));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Sisters")));
    ASSERT_EQ(TripsEditor::saveButton(*page).text(), RecordEditor::kNew);
    page->cbTripendloc->lineEdit()->selectAll();
    page->cbTripendloc->lineEdit()->insert(QStringLiteral("Brand New Place"));
    EXPECT_EQ(TripsEditor::saveButton(*page).text(), RecordEditor::kSave);
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(TripsEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(scalar(QStringLiteral("SELECT endlocation FROM trip_DBT")).toString(), QStringLiteral("Brand New Place"));
}

// An older file's reading or date that does not read, left alone, is kept
// with the stored distance and hours; typed, it is refused.
TEST_F(TripTextTest, AStoredReadingOrDateTheCheckWouldRefuseSurvivesAnEditOfTheNote)
{
    const struct {
        const char* column;
        const char* stored;
    } cases[] = {
        {"startodometer", "12 mi"},
        {"endodometer", "TBD"},
        {"Startdate", "TBD"},
        {"enddate", "13/45/2024"},
    };
    auto page = open();
    pressNew(*page);
    TripsEditor::typeNewRecord(*page, QStringLiteral("Sisters"));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    const QString figures = QStringLiteral("SELECT distance || '|' || hours FROM trip_DBT");
    const QString before = scalar(figures).toString();
    int edit = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        exec(QStringLiteral("UPDATE trip_DBT SET startodometer = '100', endodometer = '200', Startdate = '3/1/2024',"
                            " enddate = '3/1/2024'"));
        auto write =
            Data::MainDB->prepare(QStringLiteral("UPDATE trip_DBT SET %1 = ?").arg(QString::fromLatin1(c.column)));
        write->bindText(0, QString::fromLatin1(c.stored));
        write->execute();
        saveNoteOfReopened(page, QStringLiteral("edit ") + QString::number(++edit));
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM trip_DBT").arg(QString::fromLatin1(c.column))).toString(),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(scalar(figures).toString(), before);
    }
    testing_support::retype(page->FTTripsdate, QStringLiteral("TBD"));
    dialogs.expect(QStringLiteral("Starting Date invalid, please correct."));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
}

// A reading or time left alone is written back exactly as stored, also one
// that is none, empty text, a note or a number with more decimals than the
// form reads.
TEST_F(TripTextTest, AReadingOrTimeLeftAloneIsSavedAsStored)
{
    const struct {
        const char* column;
        const char* stored;   // an SQL literal
    } cases[] = {
        {"startodometer", "NULL"},     {"startodometer", "''"},       {"startodometer", "12.345"},
        {"startodometer", "100.0"},    {"startodometer", "' 100 '"},  {"endodometer", "NULL"},
        {"endodometer", "''"},         {"endodometer", "'TBD'"},      {"endodometer", "200.123456789012345"},
        {"starttime", "' 9:00 '"},     {"endtime", "'11:00 pm'"},
    };
    auto page = open();
    pressNew(*page);
    TripsEditor::typeNewRecord(*page, QStringLiteral("Sisters"));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    int edit = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        exec(QStringLiteral("UPDATE trip_DBT SET startodometer = '100', endodometer = '200', starttime = '9:00',"
                            " endtime = '11:00'"));
        exec(QStringLiteral("UPDATE trip_DBT SET %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
        const QString column = QStringLiteral("SELECT quote(%1) FROM trip_DBT").arg(QLatin1String(c.column));
        const QString before = scalar(column).toString();
        saveNoteOfReopened(page, QStringLiteral("edit ") + QString::number(++edit));
        EXPECT_EQ(scalar(column).toString(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT note FROM trip_DBT")).toString(),
                  QStringLiteral("edit ") + QString::number(edit));
    }
}

} // namespace

// A time or date left alone is not checked, a start time of "0" not turned
// into the day's first minute, and the hours it keeps from being worked out
// stay as stored; a time typed beside it is still read.
TEST_F(TripTextTest, ATimeLeftAloneIsNotCheckedButOneTypedBesideItIs)
{
    const struct {
        const char* column;
        const char* stored;    // an SQL literal
        const char* typed;     // into the other time, or nothing
        const char* refusal;   // or nothing: saved
    } cases[] = {
        {"starttime", "'0'", nullptr, nullptr},
        {"starttime", "'TBD'", nullptr, nullptr},
        {"endtime", "'  '", nullptr, nullptr},
        {"starttime", "NULL", "930", "End time error, please correct"},
        {"endtime", "NULL", "9", "Start time error, please correct"},
        {"Startdate", "'TBD'", "930", "End time error, please correct"},
        {"starttime", "NULL", "12:00", nullptr},
    };
    auto page = open();
    pressNew(*page);
    TripsEditor::typeNewRecord(*page, QStringLiteral("Sisters"));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    const QString kept = QStringLiteral("SELECT quote(starttime) || quote(endtime) || quote(Startdate) || quote(hours)"
                                        " FROM trip_DBT");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        exec(QStringLiteral("UPDATE trip_DBT SET starttime = '9:00', endtime = '11:00', Startdate = '3/1/2024',"
                            " hours = '2.0'"));
        exec(QStringLiteral("UPDATE trip_DBT SET %1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored)));
        const QString before = scalar(kept).toString();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Sisters")));
        if (c.typed) {
            testing_support::retype(QLatin1String(c.column) == QLatin1String("endtime") ? page->FTTripstattime : page->FTTripEndtime,
                   QLatin1String(c.typed));
        }
        TripsEditor::typeEdit(*page, QStringLiteral("edited"));
        if (c.refusal)
            dialogs.expect(QLatin1String(c.refusal));
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(TripsEditor::editor(*page).HasUnsavedEdits(), c.refusal != nullptr);
        if (!c.typed) {
            EXPECT_EQ(scalar(kept).toString(), before);
        }
    }
    // The stored time, left alone, with the other typed: the hours stay as stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(starttime) || quote(endtime) || hours FROM trip_DBT")).toString(),
              QStringLiteral("NULL'12:00'2.0"));
}
