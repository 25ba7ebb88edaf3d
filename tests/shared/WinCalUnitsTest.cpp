/*
 * Checks the unit conversion window and the two functions beneath it, FindConversion for the
 * factor of a unit pair and Convert for the shown result and message. The window tests type a
 * quantity, press Convert and then copy the result into a field on another form. That form is
 * found through a lookup the fixture installs, which also records the names asked for. A copy that
 * succeeds fills an empty field and ends the window; a refused one leaves both as they were.
 */
#include "shared/WinCalUnits.h"

#include "platform/widgets/PopupMenu.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <map>

using namespace testing_support;
using platform::Button;

namespace {

TEST(UnitConversionTest, EveryPairHasItsOwnFactor)
{
    struct Case {
        const char* from;
        const char* to;
        double factor;
        const char* line;
    };
    const Case cases[] = {
        {"Liters", "US Gallons", 0.264172052, "1 Liter = 0.264172052) US Gallons"},
        {"Liters", "Imp. Gallons", 0.219969157, "1 Liter = 0.219969157) Imp. Gallons"},
        {"US Gallons", "Liters", 3.78541178, "1 US Gallon = 3.78541178 Liters"},
        {"US Gallons", "Imp. Gallons", 0.83267384, "1 US Gallon = 0.83267384 Imp. Gallons"},
        {"Imp. Gallons", "Liters", 4.54609188, "1 Imp. Gallon = 4.54609188 Liters"},
        {"Imp. Gallons", "US Gallons", 1.20095042, "1 Imp. Gallon = 1.20095042 US Gallons"},
        {"Miles", "Kilometers", 1.609344, "1 Mile = 1.609344) Kilometers"},
        {"Kilometers", "Miles", 0.621371192, "1 Kilometer = 0.621371192) Miles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        const auto found = WinCalUnits::FindConversion(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        ASSERT_TRUE(found.has_value());
        // Compared exactly, without a tolerance, so the factor must be the same number as in the
        // table and not one worked out from its inverse.
        EXPECT_EQ(found->factor, c.factor);
        EXPECT_EQ(found->line, c.line);
    }
    // Pairs without a factor: a unit with itself, a volume with a distance, the list's separator
    // row, a name in the wrong case and empty names.
    const char* invalid[][2] = {{"Liters", "Liters"}, {"Miles", "Liters"},    {"US Gallons", "Kilometers"},
                                {"-", "Liters"},      {"Liters", "-"},        {"Miles", "Miles"},
                                {"liters", "US Gallons"}, {"", ""}};
    for (const auto& p : invalid)
        EXPECT_FALSE(WinCalUnits::FindConversion(QString::fromLatin1(p[0]), QString::fromLatin1(p[1])))
            << p[0] << " to " << p[1];
}

TEST(UnitConversionTest, ConvertShowsTwoDecimalsOrWhatIsWrong)
{
    struct Case {
        const char* input;
        const char* from;
        const char* to;
        const char* result;
        const char* message;
    };
    // The result is the number times the factor, rounded to two decimals: 12.5 x 4.54609188 =
    // 56.826 gives 56.83, and the unit typed after the number is ignored. Text with no number
    // counts as 0 and still shows the factor line. Blank input is checked before the units, so an
    // empty input with Liters twice reports nothing to convert and leaves the result empty, not
    // 0.00.
    const Case cases[] = {
        {"10", "Liters", "US Gallons", "2.64", "1 Liter = 0.264172052) US Gallons"},
        {"-5", "US Gallons", "Liters", "-18.93", "1 US Gallon = 3.78541178 Liters"},
        {"1234567", "Liters", "US Gallons", "326138.10", "1 Liter = 0.264172052) US Gallons"},
        {"100", "Kilometers", "Miles", "62.14", "1 Kilometer = 0.621371192) Miles"},
        {"  12.5 gal", "Imp. Gallons", "Liters", "56.83", "1 Imp. Gallon = 4.54609188 Liters"},
        {"abc", "Miles", "Kilometers", "0.00", "1 Mile = 1.609344) Kilometers"},
        {"0.001", "Liters", "Imp. Gallons", "0.00", "1 Liter = 0.219969157) Imp. Gallons"},
        {"10", "Liters", "Liters", "0.00", "Invalid selection. Please correct."},
        {"10", "Miles", "Liters", "0.00", "Invalid selection. Please correct."},
        {"10", "-", "Miles", "0.00", "Invalid selection. Please correct."},
        {"   ", "Liters", "US Gallons", "", "Nothing to convert. Please correct."},
        {"", "Liters", "Liters", "", "Nothing to convert. Please correct."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.input + "\" " + c.from + " to " + c.to);
        const auto out = WinCalUnits::Convert(QString::fromLatin1(c.input), QString::fromLatin1(c.from),
                                              QString::fromLatin1(c.to));
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.message, c.message);
    }
}

// A form with a quantity field and its caption, as the fuel, DEF and LP gas
// pages have them; the field counts its change notifications.
struct Form {
    QLineEdit field;
    QLabel caption;
    // Counts programmatic changes too, so a test that presets the field must set this back to 0.
    int changes = 0;
    explicit Form(const QString& captionText) : caption(captionText)
    {
        // The handler keeps a pointer to this Form, so the Form must stay at one address for as
        // long as its field lives.
        QObject::connect(&field, &QLineEdit::textChanged, [this] { ++changes; });
    }
};

class WinCalUnitsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Installed before any window opens. The function captures the fixture, so it must not
        // outlive it; TearDown replaces it with an empty one.
        WinCalUnits::SetTargetLookup([this](const QString& name) {
            looked << name;
            const auto it = forms.find(name);
            // An unknown name gives a Target without field or caption, which stands for a page
            // that isn't there.
            return it == forms.end() ? WinCalUnits::Target{}
                                     : WinCalUnits::Target{&it->second->field, &it->second->caption};
        });
    }
    void TearDown() override
    {
        // The window is closed and pending events are run while the lookup and the forms still
        // exist. Several tests leave their window open, and the next one needs a fresh window.
        if (WinCalUnits* w = open.data())
            w->close();
        settle();
        WinCalUnits::SetTargetLookup({});
        AppFixture::TearDown();
    }

    WinCalUnits* showFor(const QString& name)
    {
        open = WinCalUnits::ShowFor(name);
        return open;
    }
    static void press(QAbstractButton* b) { click(b, b->rect().center()); }
    static void typeInto(QLineEdit* f, const QString& text)
    {
        f->setFocus();
        type(f, text);
    }
    // Events are run first so that a pending deletion can take place. The pointer turns null only
    // when the window object is destroyed, so a window that is merely hidden doesn't count as
    // ended.
    static bool ended(const QPointer<WinCalUnits>& w)
    {
        settle();
        return w.isNull();
    }

    Form fuel{QStringLiteral("Fuel Liters")};
    Form def{QStringLiteral("DEF Gallons")};
    Form lp{QStringLiteral("Gallon")};
    // Keyed by the same captions the copy button shows. A test can empty the map to take the pages
    // away while the window is open.
    std::map<QString, Form*> forms{
        {WinCalUnits::VehicleFuel, &fuel}, {WinCalUnits::VehicleDEF, &def}, {WinCalUnits::LPFuel, &lp}};
    // Names in the order they were asked for, which shows both that the right form was looked up
    // and that no other was.
    QStringList looked;
    // Clears itself when the window is destroyed, so TearDown can tell whether there is still one
    // to close.
    QPointer<WinCalUnits> open;
};

TEST_F(WinCalUnitsTest, AFreshWindowConvertsLitersToUSGallons)
{
    WinCalUnits* w = showFor(WinCalUnits::VehicleDEF);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Unit Conversion");
    EXPECT_EQ(w->size(), QSize(509, 309));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                     | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->pumConvFrom->Text(), "Liters");
    EXPECT_EQ(w->pumConvTo->Text(), "US Gallons");
    QStringList from, to;
    // One count serves both lists, which have the same six rows. Only the first two are swapped,
    // so row 0 of each gives a valid pair, Liters to US Gallons.
    for (int i = 0; i < w->pumConvFrom->ListCount(); ++i) {
        from << w->pumConvFrom->RowText(i);
        to << w->pumConvTo->RowText(i);
    }
    EXPECT_EQ(from, QStringList({"Liters", "US Gallons", "Imp. Gallons", "-", "Miles", "Kilometers"}));
    EXPECT_EQ(to, QStringList({"US Gallons", "Liters", "Imp. Gallons", "-", "Miles", "Kilometers"}));
    EXPECT_TRUE(w->tfConvIn->text().isEmpty());
    EXPECT_TRUE(w->tfConvOut->text().isEmpty());
    EXPECT_FALSE(w->tfConvOut->isReadOnly());
    EXPECT_EQ(w->laConvErr->text(), "result");
    EXPECT_EQ(w->laConvErr->width(), 318);
    EXPECT_EQ(w->btnresult->text(), "Vehicle DEF");
    EXPECT_EQ(w->PushButton1->text(), "Convert");
    EXPECT_EQ(w->PushButton2->text(), "Close");
    EXPECT_EQ(w->Label1[0]->text(), "Convert");
    EXPECT_EQ(w->Label1[1]->text(), "To");
    EXPECT_EQ(w->Label1[2]->text(), "Copy result to:");

    // Keyboard order.
    const QList<QWidget*> order = {w->pumConvFrom, w->pumConvTo,  w->tfConvIn, w->tfConvOut,
                                   w->PushButton1, w->PushButton2, w->btnresult};
    // Checks the six links between the seven controls, but not where the focus goes after the last
    // one.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]) << i;

    typeInto(w->tfConvIn, QStringLiteral("10"));
    press(w->PushButton1);
    EXPECT_EQ(w->tfConvOut->text(), "2.64");
    EXPECT_EQ(w->laConvErr->text(), "1 Liter = 0.264172052) US Gallons");
}

// A screen reader reads each field and the To list with its caption, not
// only with the value it shows, and the copy button with where it copies to.
TEST_F(WinCalUnitsTest, AScreenReaderReadsEachControlWithItsCaption)
{
    WinCalUnits* w = showFor(WinCalUnits::LPFuel);
    // Collects the names of the objects that label a control. This is separate from the control's
    // own name: the copy button is named after its target and labelled by the caption beside it.
    const auto labels = [](QWidget* control) {
        QStringList out;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            out << other->text(QAccessible::Name);
        return out;
    };
    const auto name = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(w->tfConvIn), "Convert");
    EXPECT_EQ(name(w->tfConvOut), "Result");
    EXPECT_EQ(labels(w->pumConvTo), QStringList{"To"});
    EXPECT_EQ(name(w->btnresult), "LP Fuel");
    EXPECT_EQ(labels(w->btnresult), QStringList{"Copy result to:"});
    EXPECT_EQ(name(w->PushButton1), "Convert");
    EXPECT_EQ(name(w->PushButton2), "Close");
}

TEST_F(WinCalUnitsTest, ReturnAndEscapePressNoButton)
{
    QPointer<WinCalUnits> w = showFor(WinCalUnits::VehicleFuel);
    // A push button in a dialog may be made the default on its own and then answer Return from a
    // text field, so both properties must be off.
    for (const QPushButton* b : {w->PushButton1, w->PushButton2, w->btnresult})
        EXPECT_FALSE(b->isDefault() || b->autoDefault());
    typeInto(w->tfConvIn, QStringLiteral("10"));
    key(w->tfConvIn, Qt::Key_Return, QStringLiteral("\r"));
    key(w->tfConvIn, Qt::Key_Escape);
    EXPECT_FALSE(ended(w));
    EXPECT_TRUE(w->isVisible());
    // An empty result shows that Return didn't convert, and the empty fuel field that nothing was
    // copied.
    EXPECT_TRUE(w->tfConvOut->text().isEmpty());
    EXPECT_TRUE(fuel.field.text().isEmpty());
}

TEST_F(WinCalUnitsTest, ConvertRunsAgainOnTheChosenUnitsAndBlankInputEmptiesTheResult)
{
    WinCalUnits* w = showFor(WinCalUnits::VehicleFuel);
    typeInto(w->tfConvIn, QStringLiteral("100"));
    // Indexes count the separator row: 3 is the line, 4 Miles and 5 Kilometers in both lists. So
    // 100 x 0.621371192 = 62.137 shows as 62.14.
    w->pumConvFrom->SetListIndex(5);   // Kilometers
    w->pumConvTo->SetListIndex(4);     // Miles
    press(w->PushButton1);
    EXPECT_EQ(w->tfConvOut->text(), "62.14");
    // Kilometers to Liters has no factor, so the earlier 62.14 must give way to 0.00 and not stay
    // beside the error.
    w->pumConvTo->SetListIndex(1);     // Liters
    press(w->PushButton1);
    EXPECT_EQ(w->tfConvOut->text(), "0.00");
    EXPECT_EQ(w->laConvErr->text(), "Invalid selection. Please correct.");
    w->tfConvIn->setText(QStringLiteral("   "));
    press(w->PushButton1);
    EXPECT_TRUE(w->tfConvOut->text().isEmpty());
    EXPECT_EQ(w->laConvErr->text(), "Nothing to convert. Please correct.");
}

TEST_F(WinCalUnitsTest, CopyFillsAnEmptyTargetAsAnEditWouldAndEndsTheWindow)
{
    QPointer<WinCalUnits> w = showFor(WinCalUnits::VehicleFuel);
    typeInto(w->tfConvIn, QStringLiteral("40"));
    press(w->PushButton1);
    press(w->btnresult);
    EXPECT_EQ(fuel.field.text(), "10.57");
    // One change notification, so whatever the page does when its field is edited happens once for
    // the copy, as here 40 x 0.264172052 = 10.567 arrives as 10.57.
    EXPECT_EQ(fuel.changes, 1);
    EXPECT_EQ(looked, QStringList({"Vehicle Fuel"}));
    EXPECT_TRUE(ended(w));

    // The next opening starts afresh.
    WinCalUnits* next = showFor(WinCalUnits::LPFuel);
    EXPECT_TRUE(next->tfConvIn->text().isEmpty());
    EXPECT_EQ(next->laConvErr->text(), "result");
    EXPECT_EQ(next->btnresult->text(), "LP Fuel");
}

TEST_F(WinCalUnitsTest, ATargetHoldingTextIsNotOverwritten)
{
    struct Case {
        QString name;
        Form* form;
        QString expected;
    };
    const Case cases[] = {
        {WinCalUnits::VehicleFuel, &fuel, "Vehicle Fuel field 'Fuel Liters' already contains data?"},
        {WinCalUnits::VehicleDEF, &def, "Vehicle DEF field 'DEF Gallons' already contains data?"},
        {WinCalUnits::LPFuel, &lp, "LP Fuel field 'Gallon' already contains data?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A single blank is enough to count as data; the field isn't trimmed before the check.
        c.form->field.setText(QStringLiteral(" "));
        // Presetting the blank above was itself counted.
        c.form->changes = 0;
        // The refused copy leaves the window open, so the second and third passes get the same
        // window with a new caption on its button.
        QPointer<WinCalUnits> w = showFor(c.name);
        w->tfConvIn->setText(QStringLiteral("3"));
        press(w->PushButton1);
        // Announced before the press, since the message comes up while the press is being handled.
        dialogs.expect(c.expected);
        press(w->btnresult);
        EXPECT_EQ(dialogs.shown().back().text, c.expected);
        EXPECT_EQ(c.form->field.text(), " ");
        EXPECT_EQ(c.form->changes, 0);
        EXPECT_FALSE(ended(w));
        // The work survives the refusal: 3 x 0.264172052 = 0.793 is still there as 0.79.
        EXPECT_EQ(w->tfConvOut->text(), "0.79");
        EXPECT_EQ(w->tfConvIn->text(), "3");
    }
    // Only the named form was looked at each time.
    EXPECT_EQ(looked, QStringList({"Vehicle Fuel", "Vehicle DEF", "LP Fuel"}));
}

// An empty result isn't an error. The copy goes through, the target stays empty and the window
// ends as after any other copy.
TEST_F(WinCalUnitsTest, CopyBeforeAnyConversionLeavesTheTargetEmpty)
{
    QPointer<WinCalUnits> w = showFor(WinCalUnits::VehicleDEF);
    press(w->btnresult);
    EXPECT_TRUE(def.field.text().isEmpty());
    EXPECT_TRUE(fuel.field.text().isEmpty());
    EXPECT_TRUE(ended(w));
}

TEST_F(WinCalUnitsTest, TypedResultIsCopiedUnchanged)
{
    QPointer<WinCalUnits> w = showFor(QStringLiteral("lp fuel"));   // captions compare without case
    // The result field can be edited, and the copy takes its text as it stands, with no check that
    // it is a number.
    typeInto(w->tfConvOut, QStringLiteral("7.5 or so"));
    press(w->btnresult);
    EXPECT_EQ(lp.field.text(), "7.5 or so");
    // The lookup gets the known spelling of the name, not the lower-case caption the window was
    // opened with.
    EXPECT_EQ(looked, QStringList({"LP Fuel"}));
    EXPECT_TRUE(ended(w));
}

TEST_F(WinCalUnitsTest, WithoutAKnownTargetTheCopyButtonDoesNothing)
{
    QPointer<WinCalUnits> w = showFor(QStringLiteral("Trip Fuel"));
    w->tfConvIn->setText(QStringLiteral("1"));
    press(w->PushButton1);
    press(w->btnresult);
    // The caption is matched against the known targets first, so an unknown one never reaches the
    // lookup.
    EXPECT_TRUE(looked.isEmpty());
    EXPECT_FALSE(ended(w));

    // A page that is not there.
    w->btnresult->setText(WinCalUnits::VehicleFuel);
    forms.clear();
    press(w->btnresult);
    EXPECT_EQ(looked, QStringList({"Vehicle Fuel"}));
    EXPECT_FALSE(ended(w));
}

TEST_F(WinCalUnitsTest, ReopeningKeepsTheWorkAndTakesTheNewCaption)
{
    QPointer<WinCalUnits> w = showFor(WinCalUnits::VehicleFuel);
    w->pumConvFrom->SetListIndex(2);
    typeInto(w->tfConvIn, QStringLiteral("2"));
    press(w->PushButton1);
    // Asking again while the window is open returns the same object and changes only where the
    // copy goes. The result stays at 2 x 1.20095042 = 2.40.
    EXPECT_EQ(showFor(WinCalUnits::VehicleDEF), w.data());
    EXPECT_EQ(w->btnresult->text(), "Vehicle DEF");
    EXPECT_EQ(w->pumConvFrom->Text(), "Imp. Gallons");
    EXPECT_EQ(w->tfConvOut->text(), "2.40");

    press(w->PushButton2);
    EXPECT_TRUE(ended(w));
    EXPECT_TRUE(def.field.text().isEmpty());
    // Closing drops the chosen units along with the window, so the next one is back at its
    // starting pair.
    EXPECT_NE(showFor(WinCalUnits::VehicleDEF)->pumConvFrom->Text(), "Imp. Gallons");
}

} // namespace
