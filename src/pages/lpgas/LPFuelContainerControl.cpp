/*
 * Builds the LP gas page: a tab with the purchase list and its entry row, and a tab with the
 * summary and its chart buttons. The constructor makes the controls first, then hands the list and
 * the two buttons to a RecordEditor, which drives m_form; the form reads and writes the purchases.
 * On first show the stored counters are rebuilt once per database, and LPSummary turns counters
 * into summary rows. ShowChart draws from those rows, so a chart shows what the summary list
 * holds. Captions that name the fuel unit come from GlobalModule::PrefUnitFuel.
 */
#include "pages/lpgas/LPFuelContainerControl.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/HeaderBand.h"
#include "pages/lpgas/LPRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"
#include "shared/WindowFonts.h"
#include "shared/modSort.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The positions handed to the anchors below are page coordinates at this size. Changing it without
// moving the controls shifts the margins they keep.
const QSize kDesignSize(1100, 800);

// The buddy ties the caption to the field it names, for keyboard mnemonics and for accessibility;
// null leaves the label standing alone.
QLabel* captionLabel(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    GlobalModule::SetPixelSize(label, 10, true);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// Makes a centred entry field with its length limit lifted. An empty accessible name is allowed:
// Qt then falls back on the text of the label whose buddy the field is.
QLineEdit* field(QWidget* parent, const char* name, const QString& hint, const QString& accessible)
{
    auto* f = platform::NoLengthLimit(new QLineEdit(parent));
    f->setObjectName(QString::fromLatin1(name));
    f->setPlaceholderText(hint);
    f->setAlignment(Qt::AlignCenter);
    f->setAccessibleName(accessible);
    return f;
}

} // namespace

LPFuelContainerControl::LPFuelContainerControl(QWidget* parent) : PageContainer(QStringLiteral("LP Gas"), parent)
{
    setObjectName(QStringLiteral("LPFuelContainer"));
    resize(kDesignSize);
    // The controls must exist before the next lines, which pass them to the editor. The date
    // field's callback made in here uses m_editor, which is set only afterwards, so that callback
    // must not run before the constructor has gone on.
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, LBLP, BTNLPsave, BtnLPdel, QStringLiteral("LP"));
    // The cost per unit is left out because it is worked out from the quantity and cost, not
    // typed.
    m_editor->WatchFields({cbLPLocation, tfLPdate, tfLPgal, tfLPcost, pmLPpaytype});
    // The purchases, their counters and summary are read when the page is
    // first shown, not at every start.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
}

void LPFuelContainerControl::Event_FirstShown()
{
    settle();
}

// Rebuilds the stored counters from the purchases, at most once for each database opened. With no
// database open it does nothing and records nothing, so a later call can still do the work.
void LPFuelContainerControl::settle()
{
    // The database last settled is held weakly, so this page does not keep a closed one alive.
    // Once that one is gone lock() gives null, which cannot match here because a null MainDB has
    // already returned.
    if (!GlobalModule::MainDBOpen || !Data::MainDB || m_settledOn.lock() == Data::MainDB)
        return;
    // Noted before the checks and the rebuild: a database that takes no writes is not tried again,
    // and neither is one whose rebuild has run, until another is opened.
    m_settledOn = Data::MainDB;
    // The rebuild writes to the file. Where it cannot, LPSummary adds up the purchases instead of
    // reading the stored counters.
    if (Data::MainDB->isReadOnly() || Data::MainDB->refusesWrites())
        return;
    LPRecords::RebuildFromPurchases();
}

LPFuelContainerControl::~LPFuelContainerControl()
{
    // The converter was given this page's quantity field and caption. Clearing the target keeps it
    // from holding pointers to widgets that are about to be destroyed.
    WinCalUnits::SetTarget(WinCalUnits::LPFuel, {});
}

void LPFuelContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    // Each Place call gives left, top, width and height on the page at its design size, then the
    // sides the control is locked to.
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1100, QColor(94, 88, 138), QStringLiteral("LP Gas"), QStringLiteral("Label4"));
    HeaderRectangle = band.band;
    Label4 = band.title;

    tpLP = new QTabWidget(this);
    tpLP->setObjectName(QStringLiteral("tpLP"));
    // 20 + 1060 leaves a margin of 20 on the right of the 1100 wide page, and 61 + 678 leaves 61
    // below for the button row at 760.
    m_anchors->Place(tpLP, 20, 61, 1060, 678, LockLeft | LockTop | LockRight | LockBottom);
    auto* data = new QWidget;
    auto* summary = new QWidget;
    tpLP->addTab(data, QStringLiteral("Data"));
    tpLP->addTab(summary, QStringLiteral("Summary"));
    // The tabs' controls are framed in the page: wherever the panel's frame
    // and tab bar put the tab pages, each stands at its place on the page.
    auto* dataAnchors = new platform::Anchors(data, this, kDesignSize);
    auto* sumAnchors = new platform::Anchors(summary, this, kDesignSize);

    LBLP = new platform::ListBox(data);
    LBLP->setObjectName(QStringLiteral("LBLP"));
    LBLP->setAccessibleName(QStringLiteral("LP purchases"));
    // Six visible columns and the purchase id, which LPForm looks for at kIdColumn, 6. A column
    // added before it means changing that constant, the headings and the widths together.
    LBLP->SetColumnCount(7);
    LBLP->SetHasHeading(true);
    LBLP->SetDefaultRowHeight(20);
    LBLP->header()->setSectionsMovable(false);
    LBLP->header()->setSectionResizeMode(QHeaderView::Fixed);
    LBLP->SetVerticalGridLines(true);
    // The stripes go by row position: they run on below the last purchase.
    GlobalModule::StripeEvenRows(LBLP);
    LBLP->SetPaintsEmptyRows(true);
    // Only the "Date" heading sorts by the page's own rule; the others sort as text.
    LBLP->onHeaderPressed = [this](int column) {
        // Returning false leaves the click to the list's own sort. A click on the date heading
        // while a sort is still running takes this way too, so the page's sort is not entered
        // twice.
        if (column != 0 || modSort::gSortActive)
            return false;
        // The flag is shared through modSort, so it has to be lowered again after the sort; left
        // raised, later clicks on the date heading would no longer reach ReverseDateSort.
        modSort::gSortActive = true;
        m_form.ReverseDateSort(*LBLP);
        modSort::gSortActive = false;
        return true;
    };
    dataAnchors->Place(LBLP, 40, 99, 1020, 535, LockLeft | LockTop | LockRight | LockBottom);

    cbLPLocation = new platform::ComboBox(data);
    cbLPLocation->setObjectName(QStringLiteral("cbLPLocation"));
    cbLPLocation->setEditable(true);
    tfLPdate = field(data, "tfLPdate", QStringLiteral("mm/dd/yyyyy"), QStringLiteral("Date"));
    // No accessible name is set: the field takes that of its caption, whose text SetListHeadings
    // changes with the fuel unit.
    tfLPgal = field(data, "tfLPgal", QStringLiteral("nnn.n"), QString());
    tfLPcost = field(data, "tfLPcost", QStringLiteral("nnn.nn"), QStringLiteral("Cost"));
    pmLPpaytype = new platform::PopupMenu(data);
    pmLPpaytype->setObjectName(QStringLiteral("pmLPpaytype"));
    tfLPpergal = field(data, "tfLPpergal", QStringLiteral("Calculated"), QStringLiteral("Cost per unit"));
    // LPForm fills this field with the calculated figure, so it takes no typing and no focus.
    tfLPpergal->setReadOnly(true);
    tfLPpergal->setFocusPolicy(Qt::NoFocus);

    const auto bottom = LockLeft | LockBottom;
    dataAnchors->Place(captionLabel(data, QStringLiteral("Location"), cbLPLocation), 40, 646, 100, 12, bottom);
    dataAnchors->Place(captionLabel(data, QStringLiteral("Date"), tfLPdate), 353, 646, 100, 12, bottom);
    // Kept as a member, unlike the plain captions, because SetListHeadings replaces its text with
    // the preferred unit and the converter is given it along with the field.
    laLPwordgal = captionLabel(data, QStringLiteral("Gallon"), tfLPgal);
    laLPwordgal->setObjectName(QStringLiteral("laLPwordgal"));
    dataAnchors->Place(laLPwordgal, 496, 646, 80, 12, bottom);
    dataAnchors->Place(captionLabel(data, QStringLiteral("Cost"), tfLPcost), 593, 646, 80, 12, bottom);
    dataAnchors->Place(captionLabel(data, QStringLiteral("Payment Method"), pmLPpaytype), 701, 646, 120, 12, bottom);
    dataAnchors->Place(cbLPLocation, 40, 661, 293, 22, bottom);
    dataAnchors->Place(tfLPdate, 353, 661, 120, 22, bottom);
    dataAnchors->Place(tfLPgal, 496, 661, 80, 22, bottom);
    dataAnchors->Place(tfLPcost, 593, 661, 80, 22, bottom);
    dataAnchors->Place(pmLPpaytype, 701, 661, 186, 22, bottom);
    laLPcostPG = captionLabel(data, QStringLiteral("Cost Per Gallon"), tfLPpergal);
    laLPcostPG->setObjectName(QStringLiteral("laLPcostPG"));
    // Under the quantity's caption, up to the field it names.
    dataAnchors->Place(laLPcostPG, 499, 695, 94, 24, bottom);
    dataAnchors->Place(tfLPpergal, 593, 695, 80, 22, bottom);

    LBLPsm = new platform::ListBox(summary);
    LBLPsm->setObjectName(QStringLiteral("LBLPsm"));
    LBLPsm->setAccessibleName(QStringLiteral("LP summary"));
    LBLPsm->SetColumnCount(5);
    LBLPsm->SetHasHeading(true);
    LBLPsm->SetDefaultRowHeight(20);
    // Returning true takes the click, so this list is never sorted by heading. Its TOTAL and blank
    // rows belong between the months, and ShowChart passes the rows on in the order shown.
    LBLPsm->onHeaderPressed = [](int) { return true; };
    LBLPsm->SetVerticalGridLines(true);
    // Month, TOTAL and blank rows are striped alike, and so are the empty
    // positions below them.
    GlobalModule::StripeEvenRows(LBLPsm);
    LBLPsm->SetPaintsEmptyRows(true);
    sumAnchors->Place(LBLPsm, 40, 99, 761, 620, LockLeft | LockTop | LockRight | LockBottom);

    auto* box = new QFrame(summary);
    box->setObjectName(QStringLiteral("Rectangle1"));
    box->setFrameShape(QFrame::Box);
    sumAnchors->Place(box, 813, 99, 247, 288, LockTop | LockRight);
    // The box's controls keep their places in it and move with it.
    const QPoint boxAt(813, 99);
    // Turns page coordinates into ones relative to the parent, whose page position is the origin.
    // The group at 833, 119 in the box at 813, 99 lands at 20, 20; the first radio button at 860,
    // 147 lands at 27, 28 in the group.
    const auto inBox = [](QWidget* w, int left, int top, int width, int height, const QPoint& origin) {
        w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    };
    gbType = new QGroupBox(QStringLiteral("Chart Data"), box);
    gbType->setObjectName(QStringLiteral("gbType"));
    inBox(gbType, 833, 119, 207, 103, boxAt);
    const QPoint groupAt(833, 119);
    RadioButton1[0] = new QRadioButton(QStringLiteral("Cost"), gbType);
    RadioButton1[1] = new QRadioButton(GlobalModule::PrefUnitFuel, gbType);
    for (int i = 0; i < 2; ++i) {
        RadioButton1[i]->setObjectName(QStringLiteral("RadioButton1_%1").arg(i));
        inBox(RadioButton1[i], 860, i == 0 ? 147 : 179, 100, 20, groupAt);
        // The index is the chart type: 0 for cost, 1 for units.
        connect(RadioButton1[i], &QRadioButton::clicked, this, [this, i] { RadioButton1_Action(i); });
    }
    // setChecked does not emit clicked, so RadioButton1_Action does not run for this first choice.
    RadioButton1[0]->setChecked(true);
    const char* names[] = {"pbByMonth", "pbByMonth1", "pbByYear", "pbByYear1"};
    const char* captions[] = {"Bar Chart By Month/Year", "Line Chart By Month/Year", "Bar Chart By Year",
                              "Line Chart By Year"};
    const int tops[] = {237, 268, 302, 334};
    // The four arrays run in parallel, and the position is what ShowChart casts to
    // LPRecords::Chart. Their order must therefore stay that of the enum.
    QPushButton** buttons[] = {&pbByMonth, &pbByMonth1, &pbByYear, &pbByYear1};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QPushButton(QString::fromLatin1(captions[i]), box);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttons[i])->setAutoDefault(false);
        inBox(*buttons[i], 833, tops[i], 207, 20, boxAt);
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { ShowChart(i); });
    }

    // Page state the user never sees.
    tfLPID = new QLabel(this);
    tfLPID->setObjectName(QStringLiteral("tfLPID"));
    tfLPID->hide();
    laLPLBRow = new QLabel(this);
    laLPLBRow->setObjectName(QStringLiteral("laLPLBRow"));
    laLPLBRow->hide();
    fldlprec = new QLabel(QStringLiteral("0"), this);
    fldlprec->setObjectName(QStringLiteral("fldlprec"));
    fldlprec->hide();

    pbLPcalUnits = new QPushButton(QStringLiteral("Units Conversion"), this);
    pbLPcalUnits->setObjectName(QStringLiteral("pbLPcalUnits"));
    GlobalModule::SetPixelSize(pbLPcalUnits, 12);
    pbLPcalUnits->setAutoDefault(false);
    m_anchors->Place(pbLPcalUnits, 20, 760, 134, 20, LockLeft | LockBottom);
    // The converter writes its result into an empty quantity field.
    WinCalUnits::SetTarget(WinCalUnits::LPFuel, {tfLPgal, laLPwordgal});
    connect(pbLPcalUnits, &QPushButton::clicked, this, [] { WinCalUnits::ShowFor(WinCalUnits::LPFuel); });
    BtnLPdel = new QPushButton(QStringLiteral("Delete"), this);
    BtnLPdel->setObjectName(QStringLiteral("BtnLPdel"));
    m_anchors->Place(BtnLPdel, 908, 760, 80, 20, LockRight | LockBottom);
    // The caption changes with the editor's state, and HelpTagSet reads that state back from it.
    BTNLPsave = new QPushButton(QStringLiteral("New"), this);
    BTNLPsave->setObjectName(QStringLiteral("BTNLPsave"));
    m_anchors->Place(BTNLPsave, 1000, 760, 80, 20, LockRight | LockBottom);
    for (QPushButton* b : {BtnLPdel, BTNLPsave})
        b->setAutoDefault(false);

    // The calendar marks the purchase edited, whether or not the date changed.
    GlobalModule::MakeDateField(tfLPdate, GlobalModule::DateClear::Never, [this] { m_editor->MarkChanged(); });
    // A right-click (or the menu key) on the cost empties it.
    tfLPcost->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tfLPcost, &QLineEdit::customContextMenuRequested, this, [this] { tfLPcost->clear(); });

    // The calculated cost per unit is not in the chain. The controls named must all have been made
    // by now.
    GlobalModule::setTabChain({LBLP, cbLPLocation, tfLPdate, tfLPgal, tfLPcost, pmLPpaytype, pbLPcalUnits, BtnLPdel, BTNLPsave});
    fillPickLists();
    SetListHeadings();
}

void LPFuelContainerControl::fillPickLists()
{
    // Emptied first, since this runs again at each opening of the page and would otherwise list
    // the types twice. Row numbers follow the order of arPayType.
    pmLPpaytype->DeleteAllRows();
    for (const QString& pay : GlobalModule::arPayType)
        pmLPpaytype->AddRow(pay);
    RefillLocations();
}

void LPFuelContainerControl::RefillLocations()
{
    cbLPLocation->DeleteAllRows();
    // The blank first row lets a purchase be given no location from the list. It shifts the others
    // by one: entry 0 of arLocationTable stands at row 1.
    cbLPLocation->AddRow(QString());
    for (const QString& location : GlobalModule::arLocationTable)
        cbLPLocation->AddRow(location);
}

// Puts the preferred fuel unit into the list headings and the two captions, replacing the gallon
// texts they were made with. A unit of "Liter" gives the heading "Liters" and the caption "Cost
// per Liter".
void LPFuelContainerControl::SetListHeadings()
{
    const QString unit = GlobalModule::PrefUnitFuel;
    const QStringList headings = {QStringLiteral("Date"), QStringLiteral("Location"), QStringLiteral("Payment Type"),
                                  unit + QStringLiteral("s"), QStringLiteral("Cost"), QStringLiteral("Unit Cost"),
                                  QStringLiteral("id")};
    for (int i = 0; i < headings.size(); ++i)
        LBLP->SetHeading(i, headings[i]);
    for (int c : {0, 3, 4, 5})
        LBLP->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    // One width per column, in heading order. The last, 0, hides the id, which the form still
    // reads from the row.
    LBLP->SetColumnWidths(QStringLiteral(".60*,*,.70*,.40*,.40*,.30*,0"));
    laLPwordgal->setText(unit);
    laLPcostPG->setText(QStringLiteral("Cost per ") + unit);
}

// Refills the summary list. A caller that already has the sums passes them and nothing is read;
// with null the counters are fetched here. The old rows go first, so with no database, or after a
// failed read, the list shows only its headings.
void LPFuelContainerControl::LPSummary(const LPRecords::Counters* sums)
{
    const QString unit = GlobalModule::PrefUnitFuel;
    LBLPsm->DeleteAllRows();
    const QStringList headings = {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("Cost"),
                                  unit + QStringLiteral("s"), QStringLiteral("Per ") + unit};
    for (int i = 0; i < headings.size(); ++i)
        LBLPsm->SetHeading(i, headings[i]);
    for (int c : {2, 3, 4})
        LBLPsm->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    LBLPsm->SetColumnWidths(QStringLiteral("20%,20%,20%,20%,20%"));
    if (!Data::MainDB)
        return;
    std::optional<LPRecords::Counters> counters;
    // A file that takes no writes may hold counters that settle() could not rebuild, so there the
    // figures are summed from the purchases themselves. Otherwise the stored counters are read.
    if (sums)
        counters = *sums;
    else
        counters = Data::MainDB->isReadOnly() || Data::MainDB->refusesWrites() ? LPRecords::SumPurchases()
                                                                                 : LPRecords::ReadCounters();
    // Empty means the read failed, not that there are no purchases; the database's own error text
    // goes into the message.
    if (!counters) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill LPcounters list: ") + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nLPFuelContainerControl.LPSummary"));
        return;
    }
    const std::vector<QStringList> rows = LPRecords::SummaryRows(*counters);
    platform::ListBox::Appender add(*LBLPsm, qsizetype(rows.size()));
    for (const QStringList& row : rows) {
        QString* cells = add.Add();
        // Bounded by both the row and the list, so a longer row cannot write past the list's five
        // cells and a shorter one is not read past its end.
        for (int c = 0; c < std::min<int>(int(row.size()), LBLPsm->ColumnCount()); ++c)
            cells[c] = row[c];
    }
}

void LPFuelContainerControl::RadioButton1_Action(int index)
{
    m_chartType = index;
}

// The chart is drawn from the summary rows on show, not from a fresh read, so it depends on
// LPSummary having filled the list. The button's number picks the kind of chart, and a chart type
// of 1 plots units instead of cost.
void LPFuelContainerControl::ShowChart(int chart)
{
    WinChart::ShowChart(LPRecords::ChartFor(LPRecords::Chart(chart), LBLPsm->Rows(), m_chartType == 1,
                                            GlobalModule::PrefUnitFuel),
                        this);
}

// The pay types, locations and tips are taken afresh at each opening, so changes to the global
// lists or the tip preference appear then.
void LPFuelContainerControl::Event_Open()
{
    fillPickLists();
    HelpTagSet();
}

void LPFuelContainerControl::HelpTagSet()
{
    HelpTags::Apply(
        {
            {LBLP, QStringLiteral("Data from highlighted row is shown below.")},
            {LBLPsm, QStringLiteral("Summary of LP purchases.")},
            {tfLPcost, QStringLiteral("LP purchase cost.")},
            {tfLPdate, QStringLiteral("Date purchase make.")},
            {tfLPgal, QStringLiteral("Units purchased.")},
            {cbLPLocation, QStringLiteral("Location where purchase make.")},
            {tfLPpergal, QStringLiteral("Cost per unit. Fill in automatically.")},
            {fldlprec, QStringLiteral("Number of LP Fuel records.")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
    // The buttons' tips follow their captions of the moment the page opens.
    const QString saveTip = BTNLPsave->text() == RecordEditor::kSave
                                ? QStringLiteral("Save data to database.")
                                : QStringLiteral("Clears data for keying data for new record.");
    // This button serves for both Delete and Cancel, so a caption other than Delete gets the tip
    // for cancelling.
    const QString deleteTip = BtnLPdel->text() == RecordEditor::kDelete ? QStringLiteral("Delete displayed record.")
                                                                        : QStringLiteral("\nCancel and restores as previous.");
    HelpTags::Apply({{BTNLPsave, saveTip}, {BtnLPdel, deleteTip}}, GlobalModule::PrefToolTip);
}
