/*
 * Shows the visits of a campground for viewing and editing, and leaves listing, loading, saving
 * and deleting to a VisitForm and a RecordEditor built over its widgets. The code here places the
 * controls, finds the widget that belongs to a CGHist column, works out the nights from the two
 * dates and takes over a reservation as a new visit. Columns and widgets are matched by object
 * name, so renaming a control cuts it off from its column. Two members steer the date handling:
 * m_quiet above zero holds back DateTextChange, and m_dateTyped remembers typing until a date
 * field is left.
 */
#include "pages/campgrounds/ccCGHist.h"

#include "data/GlobalModule.h"
#include "pages/RecordEditor.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/VisitDates.h"
#include "pages/campgrounds/VisitForm.h"
#include "platform/Seams.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/UnfocusedSelection.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/StyledText.h"
#include "shared/WindowFonts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <iterator>
#include <utility>

using platform::LockBottom;
using platform::LockLeft;
using platform::LockRight;
using platform::LockTop;

namespace {

// The frame in which the positions given to m_anchors are measured. The note ends at 422 + 352 =
// 774 and the save button at 681 + 93 = 774, both 20 short of the 794 width, so a change here
// shifts those margins.
constexpr QSize kDesignSize(794, 567);
// A tab index counted from 0, so this is the eighth page of CampgroundPanel. It has to follow when
// pages are added or moved before it.
constexpr int kReservationsTab = 7;
// Used both as the button's first caption and in the test on that caption in WireEvents. One
// constant keeps the two equal; with differing texts the test would fail.
const QString kDeleteVisit = QStringLiteral("Delete Visit");

// The position is the link to the database: name i labels pumCoverage[i], which PopupOf ties to
// the column pumCoverage followed by i. Reordering the names would put stored ratings under other
// captions.
const char* const kRatingNames[7] = {"TV Reception",   "Radio Reception", "Cell Reception",        "Parking Difficulty",
                                     "Area Cleanness", "Friendly Staff",  "Friendly Other Campers"};

} // namespace

ccCGHist::ccCGHist(CampgroundContainerControl* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("ccCGHist1"));
    CreateControls();
    // The pop-ups get their rows and starting choices before WireEvents has them watched, so these
    // first selections cannot count as edits of a visit.
    FillPopups();
    m_form = std::make_unique<VisitForm>(*this);
    m_editor = new RecordEditor(page, m_form.get(), lbLHist, pbHistSave, pbHistDel, QStringLiteral("History"), this);
    m_editor->SetSaveCaptions(QStringLiteral("New Visit"), QStringLiteral("Save Visit"));
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    // Comes last because it registers the fields with the editor, which must exist, and finds them
    // by the names CreateControls gave them.
    WireEvents();
}

// Defined here because VisitForm is only forward-declared in the header, and its unique_ptr needs
// the complete type to delete it.
ccCGHist::~ccCGHist() = default;

// ---- the form

void ccCGHist::CreateControls()
{
    setMinimumSize(760, 460);
    m_anchors = new platform::Anchors(this, kDesignSize);
    auto label = [this](const QString& text, int left, int top, int width, int height, QWidget* buddy,
                        Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Label1"));
        GlobalModule::SetPixelSize(l, 10, true);
        l->setAlignment(align);
        // A height above 22 stands for a caption of more than one line. Only "Select Visit Date",
        // 38 high, and the seventh rating caption, 32 high, wrap; the others are 20 high and stay
        // on one line.
        l->setWordWrap(height > 22);
        l->setBuddy(buddy);
        // A one-line caption too long for its place grows away from its
        // field, keeping the edge it is aligned to.
        const int need = l->sizeHint().width();
        // For example, a right-aligned caption at left 27 and 74 wide that needs 84 moves to left
        // 17, and its right edge stays at 101. A left-aligned one keeps its left edge and only
        // gets wider. Wrapped captions are exempt, as they can break their text instead.
        if (height <= 22 && need > width) {
            if (align & Qt::AlignRight)
                left -= need - width;
            width = need;
        }
        m_anchors->Place(l, left, top, width, height);
        return l;
    };
    // The object name given here is the column name that TextOf looks for, while the caption
    // serves only as the accessible name. The cue is the grey hint shown while the field is empty.
    auto field = [this](const char* name, const QString& caption, int left, int top, int width = 100,
                        const QString& cue = QString()) {
        auto* f = platform::NoLengthLimit(new QLineEdit(this));
        f->setObjectName(QString::fromLatin1(name));
        f->setAccessibleName(caption);
        f->setAlignment(Qt::AlignCenter);
        GlobalModule::SetPixelSize(f, 14);
        f->setPlaceholderText(cue);
        m_anchors->Place(f, left, top, width, 22);
        return f;
    };
    auto popup = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* p = new platform::PopupMenu(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setAccessibleName(caption);
        m_anchors->Place(p, left, top, width, 20);
        return p;
    };
    // The width asked for grows by 20 but ends at 418, since the note begins at 422. At left 191 a
    // width of 74 becomes 94; at left 312 a width of 101 would become 121 and is held to 418 - 312
    // = 106.
    auto check = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        GlobalModule::SetPixelSize(c, 10);
        // A little wider for this platform's box, short of the note.
        m_anchors->Place(c, left, top, std::min(width + 20, 418 - left), 20);
        return c;
    };

    lbLHist = new platform::ListBox(this);
    lbLHist->setObjectName(QStringLiteral("lbLHist"));
    lbLHist->setAccessibleName(QStringLiteral("Select Visit Date"));
    GlobalModule::SetPixelSize(lbLHist, 14);
    lbLHist->SetColumnCount(2);
    lbLHist->SetColumnWidths(QStringLiteral("100%"));
    lbLHist->SetColumnAlignment(0, platform::ListBox::Alignment::Right);
    lbLHist->SetHasHeading(false);
    // Sorting goes by the second column, which holds the sort key of the arrival date, while the
    // only width given, 100%, goes to the date itself. Sorted as text, dates written mm/dd/yyyy
    // would go by month before year.
    lbLHist->SetSortedColumn(1);
    lbLHist->SetColumnSortDirection(1, 1);
    // The stripes go by row position: they run on below the last visit.
    GlobalModule::StripeEvenRows(lbLHist);
    lbLHist->SetPaintsEmptyRows(true);
    m_anchors->Place(lbLHist, 110, 0, 100, 119);

    // The left column.
    pumPaymentMeth = popup("pumPaymentMeth", QStringLiteral("Payment Method"), 113, 125, 299);
    tfCampFee = field("tfCampFee", QStringLiteral("Camping Fees"), 113, 152);
    tfODBegin = field("tfODBegin", QStringLiteral("Begin Odometer"), 113, 181);
    tfDist = field("tfDist", QStringLiteral("Distance"), 113, 210);
    tfSiteLoc = field("tfSiteLoc", QStringLiteral("Site Location"), 113, 239, 300);
    const int ratingTops[7] = {266, 294, 321, 348, 375, 402, 430};
    // All seven share one object name, so a rating cannot be found by name; its place in the array
    // identifies it.
    for (int i = 0; i < 7; ++i)
        pumCoverage[i] = popup("pumCoverage", QString::fromLatin1(kRatingNames[i]), 113, ratingTops[i], 61);
    // The middle column.
    tfArrivalDate = field("tfArrivalDate", QStringLiteral("Arrival Date"), 310, 11, 100, QStringLiteral("mm/dd/yyyy"));
    tfArrivalTime = field("tfArrivalTime", QStringLiteral("Arrival Time"), 311, 41, 100, QStringLiteral("hh:mm"));
    tfDepartDate = field("tfDepartDate", QStringLiteral("Departure Date"), 311, 69, 100, QStringLiteral("mm/dd/yyyy"));
    tfDepartTime = field("tfDepartTime", QStringLiteral("Departure Time"), 312, 97, 100, QStringLiteral("hh:mm"));
    tfODEnd = field("tfODEnd", QStringLiteral("End Odometer"), 311, 182);
    tfTvlTime = field("tfTvlTime", QStringLiteral("Travel Time"), 311, 211, 101);
    // The right column.
    tfStayDays = field("tfStayDays", QStringLiteral("Nights Stayed"), 561, 11);
    pumWether = popup("pumWether", QStringLiteral("Weather"), 561, 41, 170);
    pumSiteType = popup("pumSiteType", QStringLiteral("Site Type"), 561, 69, 170);
    pumSiteFrontage = popup("pumSiteFrontage", QStringLiteral("Site Frontage"), 561, 97, 170);
    pumSiteTrrain = popup("pumSiteTrrain", QStringLiteral("Site Terrain"), 561, 125, 170);
    pumTreeCoverage = popup("pumTreeCoverage", QStringLiteral("Tree Coverage"), 561, 153, 170);
    pumElecService = popup("pumElecService", QStringLiteral("Electric Service"), 561, 181, 170);
    pumPowerLevel = popup("pumPowerLevel", QStringLiteral("Power Level"), 561, 209, 170);
    pumFirePit = popup("pumFirePit", QStringLiteral("Fire Pit"), 561, 237, 170);
    pumWaterPressure = popup("pumWaterPressure", QStringLiteral("Water Pressure"), 561, 265, 170);

    cbCable = check("cbCable", QStringLiteral("Cable"), 191, 269, 74);
    cbWater = check("cbWater", QStringLiteral("Water"), 312, 269, 74);
    cbPatio = check("cbPatio", QStringLiteral("Patio"), 191, 299, 74);
    cbSewer = check("cbSewer", QStringLiteral("Sewer"), 312, 299, 94);
    cbWiFi = check("cbWiFi", QStringLiteral("Wi-Fi"), 191, 328, 74);
    cbPickTable = check("cbPickTable", QStringLiteral("Picnic Table"), 312, 328, 94);
    cbPhone = check("cbPhone", QStringLiteral("Phone"), 191, 357, 74);
    cbShelter = check("cbShelter", QStringLiteral("Shelter"), 312, 357, 101);
    cbQuite = check("cbQuite", QStringLiteral("Quiet"), 191, 386, 74);
    cbNoisy = check("cbNoisy", QStringLiteral("Noisy"), 312, 386, 74);
    cbAlcohol = check("cbAlcohol", QStringLiteral("Alcohol Not Allowed"), 191, 415, 125);

    taNote = new QTextEdit(this);
    taNote->setObjectName(QStringLiteral("taNote"));
    taNote->setAccessibleName(QStringLiteral("Note"));
    GlobalModule::SetPixelSize(taNote, 14);
    // Styled text may be pasted here; the visit stores its characters.
    taNote->setAcceptRichText(true);
    taNote->setTabChangesFocus(true);
    platform::UnfocusedSelection::Install(taNote);
    // Tied to all four edges, the note takes up the extra room when the tab grows. The two buttons
    // below are tied only to the right and bottom edges, so they move with that corner.
    m_anchors->Place(taNote, 422, 326, 352, 189, LockLeft | LockTop | LockRight | LockBottom);

    pbHistDel = new QPushButton(kDeleteVisit, this);
    pbHistDel->setObjectName(QStringLiteral("pbHistDel"));
    pbHistSave = new QPushButton(QStringLiteral("New Visit"), this);
    pbHistSave->setObjectName(QStringLiteral("pbHistSave"));
    // Keeps Enter in a field from pressing either button when the tab stands inside a dialog.
    for (QPushButton* b : {pbHistDel, pbHistSave})
        b->setAutoDefault(false);
    m_anchors->Place(pbHistDel, 576, 527, 93, 20, LockRight | LockBottom);
    m_anchors->Place(pbHistSave, 681, 527, 93, 20, LockRight | LockBottom);

    // The captions are made after the fields because each takes its field as buddy, and the
    // pointer has to be set by then.
    label(QStringLiteral("Select Visit Date"), 11, 14, 84, 38, lbLHist);
    label(QStringLiteral("Payment Method"), 11, 124, 90, 20, pumPaymentMeth);
    label(QStringLiteral("Camping Fees"), 27, 153, 74, 20, tfCampFee);
    label(QStringLiteral("Begin Odometer"), 11, 182, 90, 20, tfODBegin);
    label(QStringLiteral("Distance"), 27, 211, 74, 20, tfDist);
    label(QStringLiteral("Site Location"), 11, 240, 90, 20, tfSiteLoc);
    // Each row holds left, top and width. The first six captions end at 101, such as 27 + 74 and
    // 11 + 90; the last ends at 100 and is given two lines of height below.
    const int ratingLabels[7][3] = {{27, 266, 74}, {11, 294, 90}, {27, 321, 74}, {11, 348, 90},
                                    {11, 375, 90}, {11, 402, 90}, {0, 427, 100}};
    for (int i = 0; i < 7; ++i)
        label(QString::fromLatin1(kRatingNames[i]), ratingLabels[i][0], ratingLabels[i][1], ratingLabels[i][2],
              i == 6 ? 32 : 20, pumCoverage[i]);
    label(QStringLiteral("Arrival Date"), 224, 11, 74, 20, tfArrivalDate);
    label(QStringLiteral("Arrival Time"), 225, 39, 74, 20, tfArrivalTime);
    label(QStringLiteral("Departure Date"), 217, 71, 82, 20, tfDepartDate);
    label(QStringLiteral("Departure Time"), 217, 99, 83, 20, tfDepartTime);
    label(QStringLiteral("End Odometer"), 225, 182, 74, 20, tfODEnd);
    label(QStringLiteral("Travel Time"), 225, 214, 74, 20, tfTvlTime);
    label(QStringLiteral("Nights Stayed"), 475, 11, 80, 20, tfStayDays);
    label(QStringLiteral("Weather"), 475, 40, 80, 20, pumWether);
    label(QStringLiteral("Site Type"), 475, 69, 80, 20, pumSiteType);
    label(QStringLiteral("Site Frontage"), 475, 98, 80, 20, pumSiteFrontage);
    label(QStringLiteral("Site Terrain"), 475, 126, 80, 20, pumSiteTrrain);
    label(QStringLiteral("Tree Coverage"), 475, 154, 80, 20, pumTreeCoverage);
    label(QStringLiteral("Electric Service"), 475, 182, 80, 20, pumElecService);
    label(QStringLiteral("Power Level"), 475, 210, 80, 20, pumPowerLevel);
    label(QStringLiteral("Fire Pit"), 475, 238, 80, 20, pumFirePit);
    label(QStringLiteral("Water Pressure"), 477, 266, 80, 20, pumWaterPressure);
    // Above the note, clear of its frame.
    label(QStringLiteral("Note"), 422, 306, 31, 20, taNote, Qt::AlignLeft | Qt::AlignVCenter);

    // The focus order of the form.
    QList<QWidget*> order{lbLHist,   tfArrivalDate,   tfDepartDate,  tfStayDays,      tfCampFee,      tfODBegin,
                          tfDist,    tfSiteLoc,       pumPaymentMeth, tfODEnd,        tfArrivalTime,  tfDepartTime,
                          tfTvlTime, pumSiteType,     pumSiteFrontage, pumSiteTrrain, pumTreeCoverage, pumElecService,
                          pumPowerLevel, pumFirePit,  pumWaterPressure, pumWether,    cbCable,        cbWater,
                          cbPatio,   cbSewer,         cbWiFi,        cbPickTable,     cbPhone,        cbShelter,
                          cbQuite,   cbNoisy,         cbAlcohol,     taNote};
    // The ratings follow the note in the focus order, and the two buttons close it. A new field
    // has to be added to this list by hand to get its place.
    for (platform::PopupMenu* p : pumCoverage)
        order << p;
    order << pbHistDel << pbHistSave;
    // setTabOrder puts its second widget directly after its first, so the pairs have to be linked
    // from front to back for the whole chain to hold.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ccCGHist::FillPopups()
{
    // The old rows go first, so filling a pop-up twice does not double them. A start of -1 leaves
    // it without a choice, while 0 selects the first row.
    auto fill = [](platform::PopupMenu* p, const QStringList& rows, int start) {
        p->DeleteAllRows();
        p->AddRows(rows);
        p->SetListIndex(start);
    };
    fill(pumPaymentMeth, GlobalModule::arCGPayMethList, -1);
    fill(pumSiteType, GlobalModule::arCGFeeList, -1);
    fill(pumSiteFrontage, GlobalModule::arCGSiteFrontage, 0);
    fill(pumSiteTrrain, GlobalModule::arCGSiteTrrain, 0);
    fill(pumTreeCoverage, GlobalModule::arCGTreeCoverage, 0);
    fill(pumElecService, GlobalModule::arCGElectList, -1);
    fill(pumPowerLevel, GlobalModule::arCGPowerLevel, 0);
    fill(pumFirePit, GlobalModule::arCGFirePit, 0);
    fill(pumWaterPressure, GlobalModule::arCGWaterPressure, 0);
    fill(pumWether, GlobalModule::arCGWether, 0);
    // The ratings start at the sixth row, index 5, when the list is long enough: six rows give 5,
    // five rows give -1 and so no choice. The size is tested so that the index never points past
    // the end.
    for (platform::PopupMenu* p : pumCoverage)
        fill(p, GlobalModule::arCGCoverage, GlobalModule::arCGCoverage.size() > 5 ? 5 : -1);
}

void ccCGHist::WireEvents()
{
    // Before any visit was shown the button reads as laid out: a press
    // shows the (empty) visit of the campground named, and so its state.
    connect(pbHistDel, &QPushButton::clicked, this, [this] {
        // Acts only while the button still shows its first caption and a campground is named;
        // under any other caption this handler does nothing.
        if (pbHistDel->text() == kDeleteVisit && !m_page->ShownCampground().isEmpty())
            HistPopData();
    });
    // Every field marks the visit edited, the begin odometer too: typed
    // alone it could not be saved and went unasked with the next visit.
    for (const QString& column : VisitRecords::PopupColumns())
        m_editor->WatchField(PopupOf(column));
    // The lookup result goes straight to the editor, and a column without a matching widget would
    // give a null pointer. The column lists in VisitRecords and the object names therefore have to
    // change together.
    for (const QString& column : VisitRecords::TextColumns())
        m_editor->WatchField(TextOf(column));
    for (const QString& column : VisitRecords::CheckColumns())
        m_editor->WatchField(CheckOf(column));
    // Each date field has three signals with separate tasks. textChanged comes for every change,
    // by hand or by code, and keeps the nights current; textEdited comes only for typing and sets
    // the mark; editingFinished comes when the field is left or Enter is pressed and checks the
    // order of the dates.
    for (QLineEdit* date : {tfArrivalDate, tfDepartDate}) {
        connect(date, &QLineEdit::textChanged, this, [this, date] { DateTextChange(date); });
        connect(date, &QLineEdit::textEdited, this, [this] { m_dateTyped = true; });
        connect(date, &QLineEdit::editingFinished, this, [this] {
            // The mark is read and cleared in one step, before any box opens. A box takes the
            // focus, which can end the editing a second time; the mark is then already false and
            // the warning is not repeated. Leaving a date field without typing does not warn
            // either.
            if (std::exchange(m_dateTyped, false))
                DateEditingFinished();
        });
        GlobalModule::MakeDateField(date, GlobalModule::DateClear::Never, [this] { DatePicked(); });
    }
}

platform::PopupMenu* ccCGHist::PopupOf(const QString& column) const
{
    // A rating column is the prefix and one digit, 12 characters in all: in "pumCoverage3" the
    // character at index 11 gives 3. digitValue returns -1 for a character that is no digit, so
    // that case, like the digits 7 to 9, ends in null.
    if (column.startsWith(QLatin1String("pumCoverage")) && column.size() == 12) {
        const int i = column.at(11).digitValue();
        return i >= 0 && i < 7 ? pumCoverage[i] : nullptr;
    }
    for (platform::PopupMenu* p : {pumPaymentMeth, pumWether, pumSiteType, pumSiteFrontage, pumSiteTrrain,
                                   pumTreeCoverage, pumElecService, pumPowerLevel, pumFirePit, pumWaterPressure})
        if (p->objectName() == column)
            return p;
    return nullptr;
}

// Returns a plain QWidget because the note is a QTextEdit and the other fields are line edits; a
// caller needing the text has to tell them apart. An unknown column gives null.
QWidget* ccCGHist::TextOf(const QString& column) const
{
    if (column == QLatin1String("taNote"))
        return taNote;
    for (QLineEdit* f : {tfCampFee, tfODBegin, tfDist, tfSiteLoc, tfArrivalDate, tfArrivalTime, tfDepartDate,
                         tfDepartTime, tfODEnd, tfTvlTime, tfStayDays})
        if (f->objectName() == column)
            return f;
    return nullptr;
}

// Letter case is ignored because the column is called cbwifi and the check box cbWiFi; an exact
// comparison would find no widget for it.
QCheckBox* ccCGHist::CheckOf(const QString& column) const
{
    for (QCheckBox* c : {cbCable, cbWater, cbPatio, cbSewer, cbWiFi, cbPickTable, cbPhone, cbShelter, cbQuite,
                         cbNoisy, cbAlcohol})
        if (c->objectName().compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// ---- the routines of the tab

void ccCGHist::HistPopLB()
{
    m_editor->PopLB();
}

void ccCGHist::HistPopData()
{
    m_editor->PopData();
}

void ccCGHist::HistDataClear()
{
    m_form->PageClear();
}

void ccCGHist::AfterPageRest()
{
    m_form->AfterPageRest();
}

void ccCGHist::HistButChange(const QString& state)
{
    m_editor->ButChange(state);
}

bool ccCGHist::HistUpdate()
{
    return m_editor->HandleSave();
}

void ccCGHist::HelpTagSet()
{
    const QList<QWidget*> coverage(std::begin(pumCoverage), std::end(pumCoverage));
    QList<QWidget*> optional{pumSiteFrontage, pumElecService, pumFirePit, pumPaymentMeth, pumPowerLevel, pumSiteTrrain,
                             pumSiteType, pumTreeCoverage, pumWaterPressure, pumWether, taNote, tfArrivalTime, tfCampFee,
                             tfDepartTime, tfDist, tfODBegin, tfODEnd, tfSiteLoc, tfStayDays, tfTvlTime};
    // The check boxes are taken from the column list, so a box added for a new check column gets
    // its tooltip without a change here. The text fields and pop-ups above are listed by hand.
    for (const QString& column : VisitRecords::CheckColumns())
        optional << CheckOf(column);
    HelpTags::Apply(
        {
            {lbLHist, QStringLiteral("List of visit to selected campground.")},
            {coverage, QStringLiteral("Optional. Coverage rating.")},
            {optional, QStringLiteral("Optional")},
            {pbHistDel, QStringLiteral("Tap to delete selected record from database.")},
            {pbHistSave, QStringLiteral("Tap to add new or changed record to database.")},
            {tfArrivalDate, QStringLiteral("Enter data.")},
            {tfDepartDate, QStringLiteral("Enter date.")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
}

// ---- dates and nights

void ccCGHist::DateTextChange(const QLineEdit* changed)
{
    // A visit being loaded or cleared keeps its stored nights and asks nothing.
    if (m_quiet > 0)
        return;
    bool reversed = false;
    // Every change of either date writes the nights anew, over a number typed there, and does so
    // before any warning. setText clears a line edit's modified mark and typing sets it, so the
    // test below can tell a date written by code from a typed one.
    tfStayDays->setText(VisitDates::NightsText(tfArrivalDate->text(), tfDepartDate->text(), &reversed));
    // A date written for the user (picked, or taken over) warns at once; a
    // typed one once it is left.
    if (reversed && changed && !changed->isModified())
        platform::dialogs().msgBox(QStringLiteral("Warning!  Arrival date after departure date."));
}

void ccCGHist::DateEditingFinished()
{
    // Warned once the date is typed, not at a keystroke that happens to
    // read as an earlier date: a box in mid-typing would swallow the rest.
    bool reversed = false;
    // Only the reversed flag is wanted. The returned text is dropped because DateTextChange
    // already set the nights during typing, and writing them again would undo a number the user
    // has entered since.
    VisitDates::NightsText(tfArrivalDate->text(), tfDepartDate->text(), &reversed);
    if (reversed)
        platform::dialogs().msgBox(QStringLiteral("Warning!  Arrival date after departure date."));
}

void ccCGHist::DatePicked()
{
    // Reported before the early returns below, so a picked date counts as an edit even while the
    // other date is empty or no nights can be counted.
    m_editor->MarkChanged();
    const QString arrival = tfArrivalDate->text();
    const QString departure = tfDepartDate->text();
    if (arrival.isEmpty() || departure.isEmpty())
        return;
    // No count comes back when the pair of dates yields none; the nights field then stays as it
    // is.
    const std::optional<int> n = VisitDates::NightCount(arrival, departure);
    if (!n)
        return;
    // A picked departure before the arrival stays visible as a negative count.
    if (*n < 0)
        platform::dialogs().msgBox(QStringLiteral("Warning!  Arrival date after departure date."));
    // Written once the warning is closed, over whatever DateTextChange left in the field. An
    // arrival on the 10th with a departure on the 8th of the same month shows -2.
    tfStayDays->setText(QString::number(*n));
}

// ---- a reservation taken over

bool ccCGHist::Transfer(const QMap<QString, QString>& values)
{
    // Checked before anything is touched, so a refused transfer leaves the visit being edited
    // exactly as it was.
    if (m_editor->HasUnsavedEdits()) {
        platform::dialogs().msgBox(QStringLiteral("Can not transfer to History as you have unsaved changes to "
                                                  "History. \nPlease correct then continue with transfer."));
        return false;
    }
    // A visit is stored under its campground, so without a name there is nothing to save it to.
    // This case returns false without a message.
    if (m_page->ShownCampground().isEmpty())
        return false;
    // Emptied first, so fields the reservation does not hold, such as the odometer readings,
    // cannot carry over from the visit shown before.
    m_form->ClearForm();
    // The keys are the reservation's own names, and some differ from the visit's: pumPayMethod
    // fills pumPaymentMeth, tfCost fills tfCampFee and tfNights fills tfStayDays. A key the map
    // lacks reads as an empty text.
    GlobalModule::SetPopUpMenuItem(values.value(QStringLiteral("pumPayMethod")), pumPaymentMeth);
    GlobalModule::SetPopUpMenuItem(values.value(QStringLiteral("pumSiteType")), pumSiteType);
    // The form is given the two texts as well as the pop-up selections, this time under the
    // visit's column names.
    m_form->KeepChoice(QStringLiteral("pumPaymentMeth"), values.value(QStringLiteral("pumPayMethod")));
    m_form->KeepChoice(QStringLiteral("pumSiteType"), values.value(QStringLiteral("pumSiteType")));
    tfArrivalDate->setText(values.value(QStringLiteral("tfArrivalDate")));
    StyledText::fillPlain(*taNote, values.value(QStringLiteral("taNote")));
    tfCampFee->setText(values.value(QStringLiteral("tfCost")));
    // With the arrival set above, both dates are now filled, so DateTextChange works out the
    // nights and warns at once if they are reversed. The reservation's nights have to be set after
    // this line, because each change of a date rewrites that field.
    tfDepartDate->setText(values.value(QStringLiteral("tfDepartDate")));
    // The reservation's nights stand, whatever the dates give.
    tfStayDays->setText(values.value(QStringLiteral("tfNights")));
    // Set before the save, so that the values are handled as a new visit and not as an edit of one
    // already listed.
    m_editor->SetNewFlag(true);
    // The result is kept for the caller, because the button state and the tab are set the same way
    // whether the save worked or not.
    const bool stored = m_editor->HandleSave();
    // The new visit is on show (or, refused, the values to correct), open for
    // the fields a reservation does not hold.
    m_editor->ButChange(QStringLiteral("Changed"));
    m_page->CampgroundPanel->setCurrentIndex(kReservationsTab);
    return stored;
}
