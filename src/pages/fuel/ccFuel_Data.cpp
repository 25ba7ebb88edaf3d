/*
 * Builds and runs the tab that lists a vehicle's fuel fills above a totals row and the form of one
 * fill. The class itself owns the layout and the event wiring. A FuelForm works on the controls it
 * is handed for the figures, totals and list contents, and a RecordEditor runs the new, save,
 * delete and cancel cycle on that form. Typing reaches the form through the text-change handlers,
 * which stay quiet while the host is updating the UI, and the page's commands are passed on to the
 * editor. Construction has a fixed order: controls, form, editor, then events.
 */
#include "pages/fuel/ccFuel_Data.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "pages/fuel/FillTabParts.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/FuelForm.h"
#include "pages/fuel/FillForm.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/RowStripes.h"
#include "shared/WinCalUnits.h"
#include "shared/WindowFonts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// The size the frames in CreateControls are drawn for; the anchors get it as their reference, so
// changing it means moving those frames too. The list, for example, runs from x 20 to 977 and so
// leaves 20 on the right.
const QSize kDesignSize(997, 640);

using platform::LockBottom;
using platform::LockLeft;
using platform::LockRight;
using platform::LockTop;
// Controls under the list hold to the left and bottom edges, so a taller window gives its extra
// height to the list and not to gaps in the form.
constexpr unsigned kForm = LockLeft | LockBottom;

} // namespace

// The members depend on each other in this order: the form needs the finished controls, the editor
// needs the form, and WireEvents uses both the form and the editor.
ccFuel_Data::ccFuel_Data(FuelContainerControl* page) : QWidget(page), m_page(page)
{
    setObjectName(QStringLiteral("ccFuel_Data1"));
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignSize);
    CreateControls();
    // The struct takes plain pointers as they are at this moment, so a control created after this
    // point would not reach the form. A new field that the form reads or writes needs its entry
    // here as well as its creation in CreateControls.
    FillControls c;
    c.page = page;
    c.list = LBFuel;
    c.vehicle = pufuelveh;
    c.location = cobFuelLoc;
    c.paytype = pufuelpaytype;
    c.date = tffueldate;
    c.odometer = tffuelodom;
    c.previous = TFfuelPrevOD;
    c.units = tffuelgal;
    c.cost = TFfuelcost;
    c.exclude = cbExclude;
    c.fuelAPU = cbFuelAPU;
    c.apuPerHour = tfFuelAPUGPH;
    c.apuHours = tffuelAPUHrs;
    c.apuUsed = laAPUgalused;
    c.apuCost = laAPUCost;
    c.apuBox = rtFuelAPU;
    c.distance = lafueldis;
    c.mpg = lafuelmpg;
    c.cpg = lafuelcpg;
    c.id = FTfuelID;
    c.rowLabel = laLBRow;
    c.totCost = tffueltotcost;
    c.totUnits = tffueltotgal;
    c.totDistance = tffueltotdis;
    c.totCostPerUnit = tffueltotpergal;
    c.totCostPerDistance = tffueltotcostpermile;
    c.totDistancePerUnit = tffueltotmpg;
    c.recordCount = fldfuerec;
    c.totalsSwitch = pbFuelTotSel;
    c.saveButton = SaveButton;
    c.deleteButton = BtnFuelDel;
    // The tab keeps the form in a smart pointer and lends the editor the raw one, so the form must
    // not be replaced while the editor is in use.
    m_form = std::make_unique<FuelForm>(c);
    m_editor = new RecordEditor(page, m_form.get(), LBFuel, SaveButton, BtnFuelDel, QStringLiteral("Vehicle Fuel"), this);
    // The page fills the list for its vehicle filter.
    m_editor->SetStartWhen(RecordEditor::StartWhen::ByPage);
    WireEvents();
}

// Defaulted here and not in a header because destroying the form needs the complete FuelForm type,
// which this file includes.
ccFuel_Data::~ccFuel_Data() = default;

// Needs m_anchors, which CreateControls makes before anything else. Frames are in design
// coordinates, measured from the tab's top left corner.
void ccFuel_Data::place(QWidget* w, QRect frame, unsigned locks)
{
    m_anchors->Place(w, frame.left(), frame.top(), frame.width(), frame.height(), locks);
}

// Makes a fixed caption and files it in Label1 under its index, so an index used twice would lose
// the first label. The class fills 0 to 8, 10 to 14 and 16 to 18; code that walks the array must
// allow for 9 and 15, which get no label. The buddy is taken by pointer, so the control has to
// exist before its caption.
QLabel* ccFuel_Data::caption(int index, const QString& text, QRect frame, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label1_%1").arg(index));
    GlobalModule::SetPixelSize(label, 10);
    if (buddy)
        label->setBuddy(buddy);
    // Our font runs wide: never narrower than the text.
    frame.setWidth(std::max(frame.width(), label->sizeHint().width()));
    // The size hint depends on the font, so the pixel size is set before it is read. The frame
    // grows to the right and downwards, its top left corner staying where it was.
    frame.setHeight(std::max(frame.height(), label->sizeHint().height()));
    place(label, frame, kForm);
    Label1[size_t(index)] = label;
    return label;
}

// For captions kept in a member of their own, mostly because applyUnitWords rewrites their text
// later. Unlike caption() it leaves the width alone, so the frame given must have room for the
// longest text the label will carry.
QLabel* ccFuel_Data::unitCaption(const char* name, const QString& text, QRect frame, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    GlobalModule::SetPixelSize(label, 10);
    if (buddy)
        label->setBuddy(buddy);
    frame.setHeight(std::max(frame.height(), label->sizeHint().height()));
    place(label, frame, kForm);
    return label;
}

// A centred label for a value that the form works out and writes. The text passed here stands in
// until the first real figure arrives, and the frame is used exactly as given.
QLabel* ccFuel_Data::figure(const char* name, const QString& text, QRect frame, int size)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    GlobalModule::SetPixelSize(label, size);
    place(label, frame, kForm);
    return label;
}

// A centred entry field that is a direct child of the tab. The two APU fields are not made here,
// since they live inside the APU box and are placed relative to it.
QLineEdit* ccFuel_Data::textField(const char* name, const QString& hint, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(this));
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(hint);
    field->setAlignment(Qt::AlignCenter);
    GlobalModule::WhiteField(field);
    place(field, frame, kForm);
    return field;
}

// Creates the controls from top to bottom. Within a group the value control comes before its
// caption, which points to it as buddy. The tab chain and the unit words come last because they
// touch controls from every group.
void ccFuel_Data::CreateControls()
{
    m_anchors = new platform::Anchors(this, kDesignSize);

    LBFuel = new platform::ListBox(this);
    LBFuel->setObjectName(QStringLiteral("LBFuel"));
    LBFuel->setAccessibleName(QStringLiteral("Fuel fills"));
    LBFuel->setToolTip(QStringLiteral("Select Row to show detail below."));
    LBFuel->SetHasHeading(true);
    // Columns count from 0 to 12. Two of them are addressed by number elsewhere in this class: 5
    // for painting a marked previous reading and 12 for sorting, so inserting a column means
    // changing those too.
    LBFuel->SetColumnCount(13);
    LBFuel->SetVerticalGridLines(true);
    LBFuel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBFuel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBFuel->header()->setSectionsMovable(false);
    LBFuel->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The stripes run on below the last fill, down to the list's bottom.
    LBFuel->SetPaintsEmptyRows(true);
    // The one control locked on four sides, so it takes up the change when the window is resized.
    // It ends at y 337, which leaves 20 before the first caption of the totals row at 357.
    place(LBFuel, QRect(20, 20, 957, 317), LockLeft | LockTop | LockRight | LockBottom);

    // Totals row.
    tffueltotgal = figure("tffueltotgal", QStringLiteral("tot gal"), QRect(60, 374, 73, 22));
    lafuelwd = unitCaption("lafuelwd", QStringLiteral("Fuel  Total Gallons"), QRect(63, 361, 100, 12), tffueltotgal);
    tffueltotdis = figure("tffueltotdis", QStringLiteral("tot dis"), QRect(162, 374, 108, 22));
    caption(14, QStringLiteral("Total Distance"), QRect(178, 361, 80, 12), tffueltotdis);
    tffueltotmpg = figure("tffueltotmpg", QStringLiteral("MPG"), QRect(280, 374, 90, 22));
    laFuelwd5 = unitCaption("laFuelwd5", QStringLiteral("Fuel Overall MPG*"), QRect(282, 361, 100, 12), tffueltotmpg);
    caption(13, QStringLiteral("*Exclude APU fuel use."), QRect(282, 391, 90, 13), nullptr);
    tffueltotcost = figure("tffueltotcost", QStringLiteral("tot cost"), QRect(404, 374, 100, 22));
    caption(12, QStringLiteral("Fuel TotaL Cost"), QRect(409, 357, 80, 16), tffueltotcost);
    tffueltotpergal = figure("tffueltotpergal", QStringLiteral("cost per gal"), QRect(538, 374, 89, 22));
    laFuelWdGal3 =
        unitCaption("laFuelWdGal3", QStringLiteral("Fuel Cost Per Gallon"), QRect(520, 361, 130, 12), tffueltotpergal);
    tffueltotcostpermile = figure("tffueltotcostpermile", QStringLiteral("cost per mile"), QRect(679, 374, 84, 22));
    laFuelwd6 =
        unitCaption("laFuelwd6", QStringLiteral("Fuel Cost Per Mile*"), QRect(663, 361, 120, 12), tffueltotcostpermile);
    laFuelwd6->setAlignment(Qt::AlignCenter);
    caption(11, QStringLiteral("*Exclude APU fuel use."), QRect(673, 391, 100, 13), nullptr);
    // The footnotes shrink to 9 after caption() has measured them at 10, so their frames are
    // already large enough.
    for (QLabel* note : {Label1[11], Label1[13]})
        GlobalModule::SetPixelSize(note, 9);
    pbFuelTotSel = new QPushButton(this);
    pbFuelTotSel->setObjectName(QStringLiteral("pbFuelTotSel"));
    FillTabParts::SetTotalsMode(pbFuelTotSel, QStringLiteral("OFF"));
    FillTabParts::MakeBold(pbFuelTotSel);
    place(pbFuelTotSel, QRect(815, 376, 46, 20), kForm);
    pbFuelTotUpd = new QToolButton(this);
    pbFuelTotUpd->setText(QStringLiteral("Update Total"));
    pbFuelTotUpd->setObjectName(QStringLiteral("pbFuelTotUpd"));
    place(pbFuelTotUpd, QRect(868, 378, 100, 18), kForm);
    caption(10, QStringLiteral("Selected Line Calculation"), QRect(818, 357, 160, 18), pbFuelTotSel);
    GlobalModule::SetPixelSize(Label1[10], 12);

    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    place(Separator1, QRect(29, 407, 961, 4), kForm);

    // The fill's vehicle: never chosen in the form, so never shown.
    pufuelveh = new platform::PopupMenu(this);
    pufuelveh->setObjectName(QStringLiteral("pufuelveh"));
    pufuelveh->setAccessibleName(QStringLiteral("Vehicle"));
    pufuelveh->setVisible(false);
    // It bypasses the anchors because it has no place in the layout: from -177 with a width of 154
    // it ends at -23, left of the tab. The control is still needed as the holder of the fill's
    // vehicle, which the form, the editor's watch list and the New DEF button use.
    pufuelveh->setGeometry(-177, 394, 154, 22);

    // Row 1.
    cobFuelLoc = new platform::ComboBox(this);
    cobFuelLoc->setObjectName(QStringLiteral("cobFuelLoc"));
    place(cobFuelLoc, QRect(23, 432, 352, 22), kForm);
    caption(4, QStringLiteral("Location"), QRect(23, 418, 100, 12), cobFuelLoc);
    pufuelpaytype = new platform::PopupMenu(this);
    pufuelpaytype->setObjectName(QStringLiteral("pufuelpaytype"));
    place(pufuelpaytype, QRect(387, 432, 256, 22), kForm);
    caption(8, QStringLiteral("Payment Method"), QRect(387, 418, 100, 12), pufuelpaytype);
    pbFuelCalUnits = new QPushButton(QStringLiteral("Units Conversion"), this);
    pbFuelCalUnits->setObjectName(QStringLiteral("pbFuelCalUnits"));
    GlobalModule::SetPixelSize(pbFuelCalUnits, 12);
    place(pbFuelCalUnits, QRect(842, 435, 134, 20), kForm);
    cbFuelAPU = new QCheckBox(QStringLiteral("APU Fuel Use"), this);
    cbFuelAPU->setObjectName(QStringLiteral("cbFuelAPU"));
    place(cbFuelAPU, QRect(762, 459, 114, 20), kForm);

    // Row 2.
    tffueldate = textField("tffueldate", QStringLiteral("mm/dd/yyyy"), QRect(23, 485, 125, 22));
    caption(16, QStringLiteral("Date"), QRect(23, 471, 100, 12), tffueldate);
    tffuelodom = textField("tffuelodom", QStringLiteral("0.0"), QRect(192, 485, 120, 22));
    caption(3, QStringLiteral("Odometer"), QRect(216, 471, 100, 12), tffuelodom);
    tffuelgal = textField("tffuelgal", QStringLiteral("0.0"), QRect(332, 485, 100, 22));
    laFuelWdGal2 = unitCaption("laFuelWdGal2", QStringLiteral("Fuel Gallons"), QRect(336, 471, 100, 12), tffuelgal);
    TFfuelcost = textField("TFfuelcost", QStringLiteral("0.00"), QRect(451, 485, 100, 22));
    caption(6, QStringLiteral("Fuel Cost"), QRect(474, 471, 100, 12), TFfuelcost);
    lafuelcpg = figure("lafuelcpg", QStringLiteral("per gal cost"), QRect(584, 485, 80, 22));
    laFuelWdGal = unitCaption("laFuelWdGal", QStringLiteral("Fuel Cost Per Gallon"), QRect(584, 471, 130, 12), lafuelcpg);

    // Row 3.
    BevelButton2 = FillTabParts::HelpButton(this, "BevelButton2", QStringLiteral("Help on the previous odometer"));
    place(BevelButton2, QRect(178, 509, 20, 20), kForm);
    TFfuelPrevOD = textField("TFfuelPrevOD", QStringLiteral("0.0"), QRect(192, 532, 118, 22));
    caption(2, QStringLiteral("Previous Odometer"), QRect(214, 518, 100, 12), TFfuelPrevOD);
    lafuelmpg = figure("lafuelmpg", QStringLiteral("mpg"), QRect(332, 532, 80, 22));
    laFuelWdGal42 = unitCaption("laFuelWdGal42", QStringLiteral("Fuel MPG*"), QRect(332, 518, 72, 12), lafuelmpg);
    laFuelWdGal42->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(7, QStringLiteral("*Exclude APU fuel use."), QRect(332, 558, 105, 13), nullptr);
    GlobalModule::SetPixelSize(Label1[7], 9);
    lafueldis = figure("lafueldis", QStringLiteral("dis"), QRect(226, 575, 74, 22));
    caption(5, QStringLiteral("Distance"), QRect(240, 561, 66, 12), lafueldis);
    cbExclude = new QCheckBox(QStringLiteral("Exclude"), this);
    cbExclude->setObjectName(QStringLiteral("cbExclude"));
    place(cbExclude, QRect(579, 547, 74, 20), kForm);
    BevelButton1 = FillTabParts::HelpButton(this, "BevelButton1", QStringLiteral("Help on Exclude"));
    place(BevelButton1, QRect(654, 548, 20, 20), kForm);

    // The APU box.
    rtFuelAPU = new QFrame(this);
    rtFuelAPU->setObjectName(QStringLiteral("rtFuelAPU"));
    rtFuelAPU->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its Window colour, and neither the green here nor the
    // colours set in cbFuelAPU_Action would be seen.
    rtFuelAPU->setAutoFillBackground(true);
    QPalette green = rtFuelAPU->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
    // Its border, captions and figures stand on its own fill, never on the
    // window: black in either appearance.
    green.setColor(QPalette::WindowText, Qt::black);
    rtFuelAPU->setPalette(green);
    place(rtFuelAPU, QRect(780, 488, 198, 80), kForm);
    // Lets the frames in the box be written in the tab's coordinates like the others, then shifts
    // them by the box's origin: (784, 505) becomes (4, 17) inside it. The two offsets must match
    // the corner rtFuelAPU is placed at. No anchors are needed, as children move with the box.
    auto inBox = [this](QWidget* w, QRect frame) {
        w->setParent(rtFuelAPU);
        w->setGeometry(frame.translated(-780, -488));
    };
    tfFuelAPUGPH = platform::NoLengthLimit(new QLineEdit(rtFuelAPU));
    tfFuelAPUGPH->setObjectName(QStringLiteral("tfFuelAPUGPH"));
    tfFuelAPUGPH->setAlignment(Qt::AlignCenter);
    GlobalModule::WhiteField(tfFuelAPUGPH);
    inBox(tfFuelAPUGPH, QRect(784, 505, 80, 22));
    laFuelwd7 = new QLabel(QStringLiteral("Gallons Per Hour"), rtFuelAPU);
    laFuelwd7->setObjectName(QStringLiteral("laFuelwd7"));
    GlobalModule::SetPixelSize(laFuelwd7, 10);
    laFuelwd7->setBuddy(tfFuelAPUGPH);
    inBox(laFuelwd7, QRect(782, 491, 88, 12));
    laAPUgalused = new QLabel(QStringLiteral("Gallons Used"), rtFuelAPU);
    laAPUgalused->setObjectName(QStringLiteral("laAPUgalused"));
    laAPUgalused->setAlignment(Qt::AlignCenter);
    GlobalModule::SetPixelSize(laAPUgalused, 14);
    inBox(laAPUgalused, QRect(888, 503, 90, 20));
    laFuelwd8 = new QLabel(QStringLiteral("Gallons Used"), rtFuelAPU);
    laFuelwd8->setObjectName(QStringLiteral("laFuelwd8"));
    GlobalModule::SetPixelSize(laFuelwd8, 10);
    inBox(laFuelwd8, QRect(891, 489, 70, 12));
    laFuelwd8->setBuddy(laAPUgalused);
    tffuelAPUHrs = platform::NoLengthLimit(new QLineEdit(rtFuelAPU));
    tffuelAPUHrs->setObjectName(QStringLiteral("tffuelAPUHrs"));
    tffuelAPUHrs->setAlignment(Qt::AlignCenter);
    GlobalModule::WhiteField(tffuelAPUHrs);
    inBox(tffuelAPUHrs, QRect(786, 541, 80, 22));
    // Built by hand and not with caption(), which would make the label a child of the tab and
    // anchor it there. It is still filed in Label1, as is the cost caption below.
    auto* hours = new QLabel(QStringLiteral("Hour Used"), rtFuelAPU);
    hours->setObjectName(QStringLiteral("Label1_1"));
    GlobalModule::SetPixelSize(hours, 10);
    hours->setBuddy(tffuelAPUHrs);
    inBox(hours, QRect(788, 526, 70, 12));
    Label1[1] = hours;
    laAPUCost = new QLabel(QStringLiteral("Cost"), rtFuelAPU);
    laAPUCost->setObjectName(QStringLiteral("laAPUCost"));
    laAPUCost->setAlignment(Qt::AlignCenter);
    GlobalModule::SetPixelSize(laAPUCost, 14);
    inBox(laAPUCost, QRect(888, 538, 90, 20));
    auto* cost = new QLabel(QStringLiteral("Cost"), rtFuelAPU);
    cost->setObjectName(QStringLiteral("Label1_0"));
    GlobalModule::SetPixelSize(cost, 10);
    inBox(cost, QRect(921, 526, 45, 12));
    cost->setBuddy(laAPUCost);
    Label1[0] = cost;

    // Record status.
    laLBRow = unitCaption("laLBRow", QStringLiteral("row"), QRect(35, 556, 62, 12), nullptr);
    // Right-aligned so that the number ends at x 45, next to its caption at 51, however many
    // digits it has. The record count below is set out the same way.
    FTfuelID = new QLabel(QStringLiteral("id#"), this);
    FTfuelID->setObjectName(QStringLiteral("FTfuelID"));
    FTfuelID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GlobalModule::SetPixelSize(FTfuelID, 10);
    place(FTfuelID, QRect(12, 571, 33, 12), kForm);
    caption(18, QStringLiteral("Record ID"), QRect(51, 571, 60, 12), FTfuelID);
    fldfuerec = new QLabel(QStringLiteral("#rec"), this);
    fldfuerec->setObjectName(QStringLiteral("fldfuerec"));
    fldfuerec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GlobalModule::SetPixelSize(fldfuerec, 10);
    place(fldfuerec, QRect(13, 584, 33, 12), kForm);
    caption(17, QStringLiteral("Fuel Records"), QRect(52, 584, 68, 12), fldfuerec);

    // Commands.
    pbDEFNew = new QPushButton(QStringLiteral("New DEF"), this);
    pbDEFNew->setObjectName(QStringLiteral("pbDEFNew"));
    place(pbDEFNew, QRect(20, 603, 80, 20), kForm);
    PickVehicleLabel = new QLabel(QStringLiteral("Select a vehicle from the menu to add a new fuel record."), this);
    PickVehicleLabel->setObjectName(QStringLiteral("PickVehicleLabel"));
    PickVehicleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GlobalModule::SetPixelSize(PickVehicleLabel, 10);
    // Locked to the right together with Delete and New, so the three keep their spacing when the
    // window widens: this text ends at 791 and Delete begins at 805. The New DEF button stays at
    // the left.
    place(PickVehicleLabel, QRect(178, 604, 613, 20), LockRight | LockBottom);
    BtnFuelDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnFuelDel->setObjectName(QStringLiteral("BtnFuelDel"));
    place(BtnFuelDel, QRect(805, 603, 80, 20), LockRight | LockBottom);
    SaveButton = new QPushButton(QStringLiteral("New"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    place(SaveButton, QRect(897, 603, 80, 20), LockRight | LockBottom);
    // In a dialog, Qt lets an auto-default button answer the Enter key pressed in a field; none of
    // these should be set off that way.
    for (QPushButton* b : {pbFuelTotSel, pbFuelCalUnits, pbDEFNew, BtnFuelDel, SaveButton})
        b->setAutoDefault(false);

    // The controls without a caption of their own.
    tfFuelAPUGPH->setAccessibleName(QStringLiteral("APU Gallons Per Hour"));
    tffuelAPUHrs->setAccessibleName(QStringLiteral("APU Hours Used"));
    pbFuelTotUpd->setAccessibleName(QStringLiteral("Update Total"));

    // The chain follows the order of entry rather than the layout: date, odometer, units and cost
    // come first, and location, which stands above them, comes after payment and Exclude. The
    // hidden vehicle menu is left out so that focus cannot land on it.
    GlobalModule::setTabChain({LBFuel, pbFuelTotSel, pbFuelTotUpd, tffueldate, tffuelodom, tffuelgal, TFfuelcost,
                               pufuelpaytype, cbExclude, cobFuelLoc, TFfuelPrevOD, cbFuelAPU, tfFuelAPUGPH,
                               tffuelAPUHrs, pbFuelCalUnits, BevelButton2, BevelButton1, pbDEFNew, BtnFuelDel,
                               SaveButton});
    // Laid out for gallons and miles; other words are carried at once, not
    // only once the preferences are opened, so no caption names a unit the
    // fills are not kept in.
    if (GlobalModule::PrefUnitFuel != QLatin1String("Gallon") || GlobalModule::prefUnitDis != QLatin1String("Mile"))
        applyUnitWords();
}

// The captions that carry the unit words of the preferences.
void ccFuel_Data::applyUnitWords()
{
    // Reads the preferences on each call, so it can be run again after they change, once the
    // labels exist. Plurals are made by adding an s: with the unit word Liter the captions become
    // "Cost per Fuel Liter", "Fuel Liters" and "Liters Per Hour".
    const QString f = GlobalModule::PrefUnitFuel;
    const QString d = GlobalModule::prefUnitDis;
    const QString per = FuelFigures::PerUnitWord();
    laFuelWdGal->setText(QStringLiteral("Cost per Fuel ") + f);
    // Copied from the label set just above, so the form and the totals row have the same wording;
    // the two lines must stay in this order.
    laFuelWdGal3->setText(laFuelWdGal->text());
    laFuelWdGal2->setText(QStringLiteral("Fuel ") + f + QLatin1Char('s'));
    laFuelWdGal42->setText(QStringLiteral("Fuel ") + per);
    lafuelwd->setText(QStringLiteral("Total Fuel ") + f);
    laFuelwd5->setText(QStringLiteral("Overall Fuel ") + per);
    laFuelwd6->setText(QStringLiteral("Cost per Fuel ") + d);
    laFuelwd7->setText(f + QStringLiteral("s Per Hour"));
    laFuelwd8->setText(f + QStringLiteral("s  Used"));
}

// ---- events

void ccFuel_Data::WireEvents()
{
    // The inputs whose changes the editor follows. The vehicle menu is among them although the
    // user never sees it, because code can change it. A field added to the form belongs in this
    // list too.
    m_editor->WatchFields({tfFuelAPUGPH, tffuelAPUHrs, cbFuelAPU, pufuelpaytype, cbExclude, TFfuelcost, tffuelgal,
                           cobFuelLoc, tffuelodom, TFfuelPrevOD, tffueldate, pufuelveh});
    // textChanged also fires when code sets the text, not just when the user types. That is why
    // the handlers ask updating() first.
    connect(TFfuelcost, &QLineEdit::textChanged, this, &ccFuel_Data::TFfuelcost_TextChange);
    connect(tffuelgal, &QLineEdit::textChanged, this, &ccFuel_Data::tffuelgal_TextChange);
    connect(tffuelodom, &QLineEdit::textChanged, this, &ccFuel_Data::tffuelodom_TextChange);
    connect(cbFuelAPU, &QCheckBox::toggled, this, &ccFuel_Data::cbFuelAPU_Action);
    FillTabParts::MakeFillDateField(tffueldate);
    connect(pbFuelCalUnits, &QPushButton::clicked, this, &ccFuel_Data::pbFuelCalUnits_Action);
    connect(pbFuelTotSel, &QPushButton::clicked, this, &ccFuel_Data::pbFuelTotSel_Action);
    connect(pbFuelTotUpd, &QToolButton::clicked, this, &ccFuel_Data::FuelDoTotal);
    connect(pbDEFNew, &QPushButton::clicked, this, &ccFuel_Data::pbDEFNew_Action);

    LBFuel->onHeaderPressed = [](int) { return true; };
    // The painter works in the cell's own coordinates, hence the rectangle from (0, 0). Even rows
    // get the stripe first and the mark goes over it, so a marked row 4 still shows its colour in
    // column 5; the other way round the stripe would hide it. The row may lie below the last fill,
    // because empty rows are painted as well.
    LBFuel->onCellBackgroundPaint = [this](QPainter& g, int row, int column, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), GlobalModule::StripeColour(LBFuel));
        // A previous reading that is not the reading above: a chain that
        // could not be written. Found after the fill, only painted here.
        if (column == 5 && m_form->Marked(row))
            g.fillRect(QRect(QPoint(0, 0), cell), QColor(0xFF, 0x47, 0x70));
        return false;
    };
}

bool ccFuel_Data::updating() const
{
    // True while the host is filling controls from code. Without a host the answer is false, so
    // changes then count as typed.
    return m_page->Host() && m_page->Host()->IsUpdatingUI();
}

// Passes a typed cost to the form so that it can bring its figures up to date. While a record is
// being loaded the call is skipped; otherwise each field set from code would be handled as an
// entry, with the other fields still holding the old record. The units and odometer handlers
// follow the same rule.
void ccFuel_Data::TFfuelcost_TextChange()
{
    if (!updating())
        m_form->CostTyped();
}

void ccFuel_Data::tffuelgal_TextChange()
{
    if (!updating())
        m_form->UnitsTyped();
}

void ccFuel_Data::tffuelodom_TextChange()
{
    if (!updating())
        m_form->OdometerTyped();
}

// Shows or hides the APU box when the user ticks the option. While the host updates the UI it does
// nothing, so code that sets the box during an update has to see to rtFuelAPU itself.
void ccFuel_Data::cbFuelAPU_Action()
{
    if (updating())
        return;
    // Starts from the box's current palette so that the black text and border colour set in
    // CreateControls is kept; a fresh palette would lose it.
    QPalette p = rtFuelAPU->palette();
    if (cbFuelAPU->isChecked()) {
        p.setColor(QPalette::Window, QColor(0x00, 0xFF, 0x00));
        rtFuelAPU->setPalette(p);
        rtFuelAPU->setVisible(true);
        return;
    }
    p.setColor(QPalette::Window, QColor(0xFF, 0xE9, 0xAA));
    rtFuelAPU->setPalette(p);
    rtFuelAPU->setVisible(false);
    // Hiding the box also drops its contents, so no APU use stays behind unseen. Ticking the
    // option again starts from zero and does not bring back the earlier rate and hours. Both
    // fields are watched, so the editor gets to see the reset, while the two results are plain
    // labels and are just emptied.
    tfFuelAPUGPH->setText(QStringLiteral("0.00"));
    tffuelAPUHrs->setText(QStringLiteral("0.0"));
    laAPUgalused->clear();
    laAPUCost->clear();
}

void ccFuel_Data::pbFuelCalUnits_Action()
{
    WinCalUnits::ShowFor(WinCalUnits::VehicleFuel);
}

// ---- the record state and commands

bool ccFuel_Data::FuelError() const
{
    // True as soon as one row is marked, which is the state the list shows by colouring column 5.
    return !m_form->Marks().empty();
}

void ccFuel_Data::FuelButChange(const QString& word)
{
    m_editor->ButChange(word);
}

void ccFuel_Data::FuelDataClear()
{
    m_form->ClearForm();
}

// The form does the refill but is not given the editor at construction, so it is lent with each
// call. A key names the record to select afterwards; callers in this class leave it out.
void ccFuel_Data::FuelPopLB(const QString& selectKey)
{
    m_form->PopLB(*m_editor, selectKey);
}

void ccFuel_Data::FuelPopData()
{
    m_editor->PopData();
}

// This and the commands below go straight to the editor, which holds the edit state. The clicks of
// SaveButton and BtnFuelDel are not connected in this class: the editor received both buttons in
// the constructor, so buttons and page commands work on the same state.
void ccFuel_Data::HandleNew()
{
    m_editor->HandleNew();
}

void ccFuel_Data::HandleSave()
{
    m_editor->HandleSave();
}

void ccFuel_Data::HandleDelete()
{
    m_editor->HandleDelete();
}

bool ccFuel_Data::SaveAtQuit()
{
    return m_editor->SaveAtQuit();
}

void ccFuel_Data::EnableMenuItems(const std::function<void(const QString&)>& enable) const
{
    m_editor->EnableMenuItems(enable);
}

bool ccFuel_Data::MenuCommand(RecordCommand command)
{
    return m_editor->MenuCommand(command);
}

// Mind the sense of the result: true means that the delete did not succeed. The list is refilled
// in either case.
bool ccFuel_Data::FueldeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("t_fuel"), vehicle);
    // Has to come before the refill, which would otherwise work with a record count taken before
    // the delete.
    m_form->ForgetCount();
    FuelPopLB();
    return !deleted;
}

void ccFuel_Data::FuelSortVehOdo()
{
    // Column 12 is the last of the 13. The sort column has to be chosen first, as Sort() takes no
    // argument and goes by that setting.
    LBFuel->SetSortedColumn(12);
    LBFuel->Sort();
}

void ccFuel_Data::FuelDoTotal()
{
    m_form->DoTotal();
}

void ccFuel_Data::pbFuelTotSel_Action()
{
    // The form decides what the switch does and gets the refill as a callback, so it needs no
    // knowledge of this class.
    m_form->SwitchTotals(m_page->Host(), *m_editor, [this] { FuelPopLB(); });
}

void ccFuel_Data::pbDEFNew_Action()
{
    // Hands over what the form shows at this moment, saved or not, as plain text. Units and cost
    // are left out because the DEF fill has its own. The vehicle comes from the hidden menu, and
    // the page's DEF tab must exist by the time the button can be clicked.
    m_page->ccFuel_DEF1->DEFMakeNew(tffueldate->text(), tffuelodom->text(), pufuelveh->Text(), pufuelpaytype->Text(),
                                    cobFuelLoc->Text());
}

void ccFuel_Data::HelpTagSet()
{
    m_form->HelpTagSet();
}
