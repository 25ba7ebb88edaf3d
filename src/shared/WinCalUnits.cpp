/*
 * Multiplies a typed amount by a fixed factor for a chosen pair of units and copies the answer
 * into a field on another form. The arithmetic touches no widget: the Convert button passes it the
 * typed text and the two chosen rows, then shows the result and message it returns. The copy
 * button's caption doubles as the name of the destination, which ShowFor sets and the copy step
 * reads back. That name is resolved at the moment of copying, first among targets registered by
 * pages and then through the installed lookup, so one of these must be set beforehand for a copy
 * to happen.
 */
#include "shared/WinCalUnits.h"

#include <QHash>

#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

const QString WinCalUnits::VehicleFuel = QStringLiteral("Vehicle Fuel");
const QString WinCalUnits::VehicleDEF = QStringLiteral("Vehicle DEF");
const QString WinCalUnits::LPFuel = QStringLiteral("LP Fuel");

namespace {

// Becomes null by itself when the window is deleted, which is how instance() knows to build a new
// one.
QPointer<WinCalUnits> s_window;

// Held inside a function so it is constructed on first use, whatever order the program's static
// objects start in. It is empty until SetTargetLookup fills it.
WinCalUnits::TargetLookup& targetLookup()
{
    static WinCalUnits::TargetLookup lookup;
    return lookup;
}

// Keyed by the copy button's captions. The entries hold plain pointers, so a page has to take its
// entry out before its field is destroyed.
QHash<QString, WinCalUnits::Target>& ownTargets()
{
    static QHash<QString, WinCalUnits::Target> targets;
    return targets;
}

constexpr int kWidth = 509;
constexpr int kHeight = 309;

// One direction of one conversion. The reverse direction is a row of its own with its own factor,
// and `line` is shown to the user exactly as written here.
struct Pair {
    const char* from;
    const char* to;
    double factor;
    const char* line;
};

// The factors are the program's own constants, not derived from each other.
constexpr Pair kPairs[] = {
    {"Liters", "US Gallons", 0.264172052, "1 Liter = 0.264172052) US Gallons"},
    {"Liters", "Imp. Gallons", 0.219969157, "1 Liter = 0.219969157) Imp. Gallons"},
    {"US Gallons", "Liters", 3.78541178, "1 US Gallon = 3.78541178 Liters"},
    {"US Gallons", "Imp. Gallons", 0.83267384, "1 US Gallon = 0.83267384 Imp. Gallons"},
    {"Imp. Gallons", "Liters", 4.54609188, "1 Imp. Gallon = 4.54609188 Liters"},
    {"Imp. Gallons", "US Gallons", 1.20095042, "1 Imp. Gallon = 1.20095042 US Gallons"},
    {"Miles", "Kilometers", 1.609344, "1 Mile = 1.609344) Kilometers"},
    {"Kilometers", "Miles", 0.621371192, "1 Kilometer = 0.621371192) Miles"},
};

// Inside a QDialog a push button is auto-default unless told otherwise, so Return typed in a field
// would click one.
QPushButton* pushButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // Return and Escape press no button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

void WinCalUnits::SetTargetLookup(TargetLookup lookup)
{
    targetLookup() = std::move(lookup);
}

// Only `field` decides between storing and removing; a target without a caption label is still
// stored. Storing under a name already present replaces the earlier target.
void WinCalUnits::SetTarget(const QString& name, Target target)
{
    if (target.field)
        ownTargets().insert(name, target);
    else
        ownTargets().remove(name);
}

// Compares both names exactly, including case, so the popup rows must be spelled as in the table.
// Order matters: "Liters" to "US Gallons" and the reverse find different rows.
std::optional<WinCalUnits::Conversion> WinCalUnits::FindConversion(const QString& from, const QString& to)
{
    for (const Pair& p : kPairs)
        if (from == QLatin1String(p.from) && to == QLatin1String(p.to))
            return Conversion{p.factor, QString::fromLatin1(p.line)};
    return std::nullopt;
}

// Works in three ways. Blank input returns an empty result and a message. A known pair multiplies,
// so "10" from US Gallons to Liters gives 37.8541178 before the two-decimal pattern is applied. An
// unknown pair returns a message together with a formatted zero.
WinCalUnits::Outcome WinCalUnits::Convert(const QString& input, const QString& from, const QString& to)
{
    if (input.trimmed().isEmpty())
        return {QString(), QStringLiteral("Nothing to convert. Please correct.")};
    Outcome out;
    // Stays zero when no pair matches, and is still formatted below.
    double result = 0;
    if (const auto pair = FindConversion(from, to)) {
        result = platform::Val(input) * pair->factor;
        out.message = pair->line;
    } else {
        out.message = QStringLiteral("Invalid selection. Please correct.");
    }
    out.result = platform::FormatNumber(result, QStringLiteral("##0.00"));
    return out;
}

// The window active at creation becomes the parent, so the converter stays above its opener and is
// deleted along with it.
WinCalUnits* WinCalUnits::instance()
{
    if (!s_window)
        s_window = new WinCalUnits(QApplication::activeWindow());
    return s_window;
}

// An already open converter is reused: its copy button gets the new destination while the typed
// amount and last result stay as they were.
WinCalUnits* WinCalUnits::ShowFor(const QString& targetName)
{
    WinCalUnits* w = instance();
    w->btnresult->setText(targetName);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

WinCalUnits::WinCalUnits(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The window closes only through its Close button or a copy.
    platform::EscapeIgnored::Install(this);
    // Deleting on close is what empties s_window, so each later opening starts from the initial
    // state.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Unit Conversion"));
    setFixedSize(kWidth, kHeight);
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    pumConvFrom = new platform::PopupMenu(this);
    pumConvTo = new platform::PopupMenu(this);
    // The two lists differ in their first two rows. With both set to index 0 the converter opens
    // on Liters to US Gallons, a pair the table holds, instead of a unit to itself.
    for (const char* unit : {"Liters", "US Gallons", "Imp. Gallons", "-", "Miles", "Kilometers"})
        pumConvFrom->AddRow(QString::fromLatin1(unit));
    for (const char* unit : {"US Gallons", "Liters", "Imp. Gallons", "-", "Miles", "Kilometers"})
        pumConvTo->AddRow(QString::fromLatin1(unit));
    pumConvFrom->SetListIndex(0);
    pumConvTo->SetListIndex(0);
    tfConvIn = platform::NoLengthLimit(new QLineEdit(this));
    tfConvOut = platform::NoLengthLimit(new QLineEdit(this));
    PushButton1 = pushButton(QStringLiteral("Convert"), this);
    PushButton2 = pushButton(QStringLiteral("Close"), this);
    btnresult = pushButton(VehicleFuel, this);

    const char* captions[3] = {"Convert", "To", "Copy result to:"};
    for (int i = 0; i < 3; ++i)
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    Label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A screen reader reads each field and the To list with the caption
    // beside it, and the copy button with where it copies to; the result and
    // the From list, which have none, by name.
    Label1[0]->setBuddy(tfConvIn);
    Label1[1]->setBuddy(pumConvTo);
    Label1[2]->setBuddy(btnresult);
    tfConvOut->setAccessibleName(QStringLiteral("Result"));
    pumConvFrom->setAccessibleName(QStringLiteral("From"));
    laConvErr = new QLabel(QStringLiteral("result"), this);
    laConvErr->setWordWrap(true);
    laConvErr->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    anchors->Place(Label1[0], 20, 24, 60, 20);
    anchors->Place(tfConvIn, 88, 22, 120, 22);
    anchors->Place(pumConvFrom, 220, 22, 150, 22);
    anchors->Place(PushButton1, 220, 58, 100, 22);
    anchors->Place(Label1[1], 20, 104, 60, 20);
    anchors->Place(pumConvTo, 88, 102, 150, 22);
    anchors->Place(tfConvOut, 250, 102, 120, 22);
    anchors->Place(laConvErr, 20, 150, 318, 40);
    anchors->Place(Label1[2], 369, 150, 120, 20);
    anchors->Place(btnresult, 369, 172, 120, 22);
    anchors->Place(PushButton2, 409, 267, 80, 22);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(pumConvFrom, pumConvTo);
    setTabOrder(pumConvTo, tfConvIn);
    setTabOrder(tfConvIn, tfConvOut);
    setTabOrder(tfConvOut, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, btnresult);

    connect(PushButton1, &QPushButton::clicked, this, &WinCalUnits::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &WinCalUnits::PushButton2_Action);
    connect(btnresult, &QPushButton::clicked, this, &WinCalUnits::btnresult_Action);
}

void WinCalUnits::PushButton1_Action()
{
    laConvErr->clear();
    tfConvOut->clear();
    const Outcome out = Convert(tfConvIn->text(), pumConvFrom->Text(), pumConvTo->Text());
    laConvErr->setText(out.message);
    tfConvOut->setText(out.result);
}

void WinCalUnits::PushButton2_Action()
{
    close();
}

// Does nothing when the caption is not one of the three known names or when no target is found;
// the converter then stays open.
void WinCalUnits::btnresult_Action()
{
    const QString caption = btnresult->text();
    QString name;
    // Case is ignored here, but the name kept is the constant's own spelling, because the target
    // table is looked up with exact case.
    for (const QString* known : {&VehicleFuel, &VehicleDEF, &LPFuel})
        if (caption.compare(*known, Qt::CaseInsensitive) == 0)
            name = *known;
    if (name.isEmpty())
        return;
    // value() gives an empty Target for a name that is not registered, and the null field then
    // sends the search on to the lookup.
    Target target = ownTargets().value(name);
    if (!target.field && targetLookup())
        target = targetLookup()(name);
    if (!target.field)
        return;
    // A field that already holds text is never overwritten. The user is told which one it is and
    // the converter stays open with its result.
    if (!target.field->text().isEmpty()) {
        const QString label = target.caption ? target.caption->text() : QString();
        platform::dialogs().msgBox(caption + QStringLiteral(" field '") + label
                                   + QStringLiteral("' already contains data?"));
        return;
    }
    // An ordinary change of the field: the form's own change handling runs.
    target.field->setText(tfConvOut->text());
    close();
}
