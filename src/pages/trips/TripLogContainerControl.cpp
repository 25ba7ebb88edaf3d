/*
 * Builds the Trip Log page and ties its list, entry fields and stop list to two record editors,
 * one for trips and one for the stops of the trip on show. Controls are made first, then the two
 * forms, the editors and last the event wiring, each step using the one before. Edits of fields
 * and stops alike mark the trip editor changed. The line select and audit buttons first ask to
 * leave the form, then refill the list with PopLB and read its cells, zero-width columns included.
 * Vehicle deletions reach the page through a refresh that waits until no trip is being edited.
 */
#include "pages/trips/TripLogContainerControl.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "pages/HeaderBand.h"
#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "pages/trips/StopForm.h"
#include "pages/trips/TripFigures.h"
#include "pages/trips/TripForm.h"
#include "pages/trips/TripRecords.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/modSort.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// The coordinates in CreateControls are laid out for this size, and the anchors measure from it.
// The list, for example, runs from 20 to 20 + 1088 = 1108, which leaves 20 points at the right of
// 1128. Changing the size alone would shift those margins.
const QSize kDesignSize(1128, 800);
// Serves both as the menu text and as the key the menu action compares against, so both places
// have to use this constant.
const QString kCopyItem = QStringLiteral("Copy information from ListIndex row.");

using platform::LockBottom;
using platform::LockLeft;
using platform::LockRight;
using platform::LockTop;

// The accessible name is given apart from the text because several of these buttons show only "?",
// "+" or "-". Strong focus lets a click take the focus as well as Tab, so pressing one moves the
// focus out of the field being typed in.
QToolButton* bevel(const QString& text, const char* name, const QString& label, QWidget* parent, bool bold = false)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(label);
    b->setFocusPolicy(Qt::StrongFocus);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

// Qt turns auto-default on for push buttons inside a dialog, where Return could then press
// whichever one it picks. Turning it off keeps Return from doing so.
QPushButton* push(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TripLogContainerControl::TripLogContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Trip Log"), parent)
{
    setObjectName(QStringLiteral("TripLogContainer"));
    resize(kDesignSize);
    CreateControls();
    // The forms get the page itself and so come after CreateControls. The page owns them; the
    // editors below are handed only bare pointers.
    m_tripForm = std::make_unique<TripForm>(*this);
    m_stopForm = std::make_unique<StopForm>(*this);
    // Saving or starting a trip leaves the marking of trips for the total;
    // connected before the editor's own handling of the press.
    connect(BtnTripSave, &QPushButton::clicked, this,
            [this] { LBTrip->SetSelectionMode(platform::ListBox::SelectionType::Single); });
    // Qt runs the slots of one signal in the order they were connected. Were the editor made
    // before the connection above, its handling of the press would start while several rows could
    // still be marked.
    m_tripEditor = new RecordEditor(this, m_tripForm.get(), LBTrip, BtnTripSave, BtnTripDel, QStringLiteral("Trip"));
    // The stops have no buttons of their own: these hold their editor's state
    // out of sight, so Return in the stop list reaches the trip's button.
    m_stopSave = push(RecordEditor::kNew, "StopSaveState", this);
    m_stopDelete = push(RecordEditor::kDelete, "StopDeleteState", this);
    m_stopSave->hide();
    m_stopDelete->hide();
    m_stopEditor = new RecordEditor(this, m_stopForm.get(), LBStops, m_stopSave, m_stopDelete, QStringLiteral("Trip"),
                                    LBStops);
    m_tripEditor->AddDependent(m_stopEditor);
    // Ten years of trips are read when the page is first shown, not at start.
    m_tripEditor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    SetMenuEditor(m_tripEditor);
    // WatchFields and WatchKeys are called on the trip editor at once in here, not in a later
    // event, so the editor must already exist.
    WireEvents();
}

TripLogContainerControl::~TripLogContainerControl()
{
    // The hook set in Event_Open is kept by GlobalModule and not by the page, so it is replaced
    // with an empty one when the page goes.
    GlobalModule::SetDeleteRefresh(QStringLiteral("trip_DBT"), {});
}

// ---- the form

QLabel* TripLogContainerControl::caption(const QString& text, QRect frame, QWidget* buddy, bool bold)
{
    auto* label = new QLabel(text, this);
    // The captions share this name unless the caller renames the returned label, as CreateControls
    // does for a few of them.
    label->setObjectName(QStringLiteral("Label1"));
    QFont f = label->font();
    f.setBold(bold);
    f.setPixelSize(10);
    label->setFont(f);
    label->setBuddy(buddy);
    // A font taller than the laid-out height grows the caption upwards,
    // away from the field under it.
    const QSize hint = label->sizeHint();
    // QRect::bottom() is top + height - 1, hence the + 1 below. For a frame at top 506 with height
    // 12 the lower edge is 518. If the font needs 15, the label goes to 518 - 15 = 503 and still
    // ends at 518, where the field begins. The width likewise grows to fit the text, but to the
    // right.
    const int height = std::max(frame.height(), hint.height());
    m_anchors->Place(label, frame.left(), frame.bottom() + 1 - height, std::max(frame.width(), hint.width()), height,
                     LockLeft | LockBottom);
    return label;
}

// Only the left, top and width of the frame count: the height is fixed at 22. A plain QLineEdit
// cuts its text at 32767 characters, which is why the field goes through NoLengthLimit.
QLineEdit* TripLogContainerControl::textField(const char* name, const QString& label, QRect frame)
{
    auto* field = platform::NoLengthLimit(new QLineEdit(this));
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(label);
    GlobalModule::WhiteField(field);
    m_anchors->Place(field, frame.left(), frame.top(), frame.width(), 22, LockLeft | LockBottom);
    return field;
}

QLabel* TripLogContainerControl::figure(const char* name, const QString& label, QRect frame, int captionTop,
                                        const char* captionName)
{
    // Makes a read-only result and its caption as a pair. The value takes left, top and width from
    // the frame, while the caption has a fixed column from 1030 to 1106 and only its top is chosen
    // by the caller. Both are locked to the right and bottom edges, so they move together.
    auto* value = new QLabel(QStringLiteral("0"), this);
    value->setObjectName(QString::fromLatin1(name));
    value->setAccessibleName(label);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = value->font();
    f.setPixelSize(14);
    value->setFont(f);
    m_anchors->Place(value, frame.left(), frame.top(), frame.width(), 22, LockRight | LockBottom);
    auto* cap = new QLabel(label, this);
    cap->setObjectName(QString::fromLatin1(captionName));
    cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont cf = cap->font();
    cf.setPixelSize(10);
    cap->setFont(cf);
    cap->setBuddy(value);
    m_anchors->Place(cap, 1030, captionTop, 76, std::max(12, cap->sizeHint().height()), LockRight | LockBottom);
    return value;
}

// The order inside matters: caption, textField and figure place through m_anchors, so that is made
// first; a caption needs its field as buddy, so fields come before captions; the tab chain and
// ShowLineSelectView touch finished widgets and come last.
void TripLogContainerControl::CreateControls()
{
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1128, QColor(232, 65, 24), QStringLiteral("Trip Log"), QStringLiteral("Label4"));
    HeaderRectangle = band.band;
    Label4 = band.title;

    LBTrip = new platform::ListBox(this);
    LBTrip->setObjectName(QStringLiteral("LBTrip"));
    LBTrip->setAccessibleName(QStringLiteral("Trips"));
    LBTrip->setToolTip(QStringLiteral("Select Row to show detail below."));
    LBTrip->SetHasHeading(true);
    LBTrip->SetSelectionMode(platform::ListBox::SelectionType::Single);
    LBTrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBTrip->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Sections that can be neither moved nor resized by hand keep the user from pulling the
    // zero-width columns into view.
    LBTrip->header()->setSectionsMovable(false);
    LBTrip->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(LBTrip);
    // Of the controls placed in this method, only this list is locked at top and bottom together.
    // It takes up a change in the page's height, while the fields below keep their distance from
    // the lower edge.
    m_anchors->Place(LBTrip, 20, 98, 1088, 396, LockLeft | LockTop | LockRight | LockBottom);
    // The list's columns; every fill sets them again.
    LBTrip->SetColumnCount(TripRecords::ColumnCount);
    // The headings stand in the order of the TripRecords column numbers. The loop reads one for
    // each column, so a column added there needs a heading and a width here too, or the loop reads
    // past the end of the array.
    const char* const headings[] = {"Date", "Time", "Distance", "Start", "End", "Vehicle", "Towed Vehicle", "id",
                                    "end-od", "Sort by date", "end-dt", "end-time", "start-od"};
    for (int c = 0; c < TripRecords::ColumnCount; ++c)
        LBTrip->SetHeading(c, QString::fromLatin1(headings[c]));
    for (int c : {TripRecords::ColDate, TripRecords::ColHours, TripRecords::ColDistance})
        LBTrip->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    // The first seven columns share the width. The last six have a share of zero: they carry data
    // for the sort, the total, the audit and the copy of a trip, which read them through Cell.
    LBTrip->SetColumnWidths(QStringLiteral(".25*,.25*,.30*,.80*,.85*,.45*,.40*,.00*,.00*,.00*,.00*,.00*,.00*"));

    // The start of the trip, then its end.
    cbTripstartloc = new platform::ComboBox(this);
    cbTripstartloc->setObjectName(QStringLiteral("cbTripstartloc"));
    cbTripstartloc->setAccessibleName(QStringLiteral("Start Location"));
    m_anchors->Place(cbTripstartloc, 20, 518, 311, 22, LockLeft | LockBottom);
    FTTripstatodo = textField("FTTripstatodo", QStringLiteral("Start Odometer"), QRect(343, 518, 100, 22));
    FTTripsdate = textField("FTTripsdate", QStringLiteral("Start Date"), QRect(455, 518, 100, 22));
    FTTripstattime = textField("FTTripstattime", QStringLiteral("Start Time"), QRect(567, 518, 78, 22));
    bbHelpTime = bevel(QStringLiteral("?"), "bbHelpTime", QStringLiteral("Time help"), this, true);
    // Starts on the start time's last point.
    bbHelpTime->setProperty("liesOver", FTTripstattime->objectName());
    // The start time ends at 567 + 78 = 645, so a button at 644 shares one point with it. The
    // property set above names that field by its object name.
    m_anchors->Place(bbHelpTime, 644, 518, 22, 22, LockLeft | LockBottom);
    putripveh = new platform::PopupMenu(this);
    putripveh->setObjectName(QStringLiteral("putripveh"));
    putripveh->setAccessibleName(QStringLiteral("Vehicle"));
    m_anchors->Place(putripveh, 678, 518, 152, 22, LockLeft | LockBottom);
    putriptowveh = new platform::PopupMenu(this);
    putriptowveh->setObjectName(QStringLiteral("putriptowveh"));
    putriptowveh->setAccessibleName(QStringLiteral("Towed Vehicle"));
    m_anchors->Place(putriptowveh, 842, 518, 152, 22, LockLeft | LockBottom);

    cbTripendloc = new platform::ComboBox(this);
    cbTripendloc->setObjectName(QStringLiteral("cbTripendloc"));
    cbTripendloc->setAccessibleName(QStringLiteral("End Location"));
    m_anchors->Place(cbTripendloc, 20, 557, 311, 22, LockLeft | LockBottom);
    FTTripEndodo = textField("FTTripEndodo", QStringLiteral("End Odometer"), QRect(343, 557, 100, 22));
    FTTripedate = textField("FTTripedate", QStringLiteral("End Date"), QRect(455, 557, 100, 22));
    FTTripEndtime = textField("FTTripEndtime", QStringLiteral("End Time"), QRect(567, 557, 78, 22));

    caption(QStringLiteral("Start Location"), QRect(20, 506, 120, 12), cbTripstartloc);
    // Three captions are labels of their own, not of the Label1 set.
    caption(QStringLiteral("Start Odometer"), QRect(343, 506, 100, 12), FTTripstatodo)
        ->setObjectName(QStringLiteral("Label11"));
    caption(QStringLiteral("Start Date"), QRect(455, 506, 100, 12), FTTripsdate);
    caption(QStringLiteral("Start Time"), QRect(567, 506, 78, 12), FTTripstattime)->setObjectName(QStringLiteral("Label6"));
    caption(QStringLiteral("Vehicle"), QRect(678, 506, 100, 12), putripveh);
    caption(QStringLiteral("Towed Vehicle"), QRect(842, 506, 100, 12), putriptowveh);
    caption(QStringLiteral("End Location"), QRect(20, 544, 120, 12), cbTripendloc);
    caption(QStringLiteral("End Odometer"), QRect(343, 544, 100, 12), FTTripEndodo);
    caption(QStringLiteral("End Date"), QRect(455, 544, 100, 12), FTTripedate);
    caption(QStringLiteral("End Time"), QRect(567, 544, 78, 12), FTTripEndtime);

    FTTripHours = figure("FTTripHours", QStringLiteral("Trip Hours"), QRect(1028, 518, 78, 22), 506);
    FTTripDist = figure("FTTripDist", QStringLiteral("Distance"), QRect(1028, 569, 85, 22), 556);
    FTTripRunTm = figure("FTTripRunTm", QStringLiteral("Running Time"), QRect(1028, 618, 85, 22), 603);
    FTTripAvSp = figure("FTTripAvSp", QStringLiteral("Ave Speed"), QRect(1028, 663, 88, 22), 650);

    // The box that adds up the distances of marked trips.
    rtLineCal = new QFrame(this);
    rtLineCal->setObjectName(QStringLiteral("rtLineCal"));
    rtLineCal->setFrameShape(QFrame::Box);
    rtLineCal->setLineWidth(1);
    // The frame is only drawn around the calculation controls. They are its siblings, not its
    // children, so they use page coordinates, stack above it by being made later, and have to be
    // shown or hidden one by one.
    m_anchors->Place(rtLineCal, 21, 591, 231, 132, LockLeft | LockBottom);
    laEndDate = new QLabel(QStringLiteral("Line Select Calculation"), this);
    laEndDate->setObjectName(QStringLiteral("laEndDate"));
    QFont boxTitle = laEndDate->font();
    boxTitle.setPixelSize(12);
    laEndDate->setFont(boxTitle);
    m_anchors->Place(laEndDate, 65, 598, 143, 18, LockLeft | LockBottom);
    pbTripTotUpd = bevel(QStringLiteral("Update Total"), "pbTripTotUpd", QStringLiteral("Update Total"), this);
    m_anchors->Place(pbTripTotUpd, 41, 628, 100, 18, LockLeft | LockBottom);
    laLineSel = new QLabel(QStringLiteral("Total Distance"), this);
    laLineSel->setObjectName(QStringLiteral("laLineSel"));
    QFont small = laLineSel->font();
    small.setPixelSize(10);
    laLineSel->setFont(small);
    m_anchors->Place(laLineSel, 161, 628, 80, 12, LockLeft | LockBottom);
    // This text only fills the label until TripDoTotal or a clear replaces it.
    tfTriptotdis = new QLabel(QStringLiteral("tot dis"), this);
    tfTriptotdis->setObjectName(QStringLiteral("tfTriptotdis"));
    tfTriptotdis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont total = tfTriptotdis->font();
    total.setPixelSize(14);
    tfTriptotdis->setFont(total);
    m_anchors->Place(tfTriptotdis, 83, 658, 108, 22, LockLeft | LockBottom);
    laLineSel->setBuddy(tfTriptotdis);
    pbTripTotSel1 = push(QStringLiteral("Line Select Calc"), "pbTripTotSel1", this);
    m_anchors->Place(pbTripTotSel1, 41, 692, 134, 20, LockLeft | LockBottom);
    pbTripTotSel = push(QStringLiteral("Done"), "pbTripTotSel", this);
    QFont bold = pbTripTotSel->font();
    bold.setBold(true);
    pbTripTotSel->setFont(bold);
    m_anchors->Place(pbTripTotSel, 187, 692, 54, 20, LockLeft | LockBottom);

    // The stops of the trip, typed in place.
    LBStops = new platform::ListBox(this);
    LBStops->setObjectName(QStringLiteral("LBStops"));
    LBStops->setAccessibleName(QStringLiteral("Stops"));
    LBStops->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBStops->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBStops->header()->setSectionsMovable(false);
    LBStops->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_anchors->Place(LBStops, 264, 603, 291, 120, LockLeft | LockBottom);
    LBStops->SetColumnCount(5);
    LBStops->SetHasHeading(true);
    // Code that adds a stop gives its cells in this order: reason, hours, minutes, note, id.
    // bbStopPlus_Action and HandleImportStop depend on it, so a new column has to be added there
    // as well.
    const char* const stopHeadings[] = {"STOP - Why", "Hr", "Mi", "note", "id"};
    for (int c = 0; c < 5; ++c)
        LBStops->SetHeading(c, QString::fromLatin1(stopHeadings[c]));
    LBStops->SetColumnAlignment(1, platform::ListBox::Alignment::Right);
    LBStops->SetColumnWidths(QStringLiteral("40%,10%,10%,40%,00%"));
    // Columns 0 to 3 are made text fields. Column 4, the id, is left out and has no width, so it
    // is carried along with the row without being typed in.
    for (int c = 0; c < 4; ++c)
        LBStops->SetColumnType(c, platform::ListBox::CellType::TextField);
    LBStops->SetDefaultRowHeight(20);
    caption(QStringLiteral("Stops"), QRect(264, 591, 60, 12), LBStops);
    bbStopPlus = bevel(QStringLiteral("+"), "bbStopPlus", QStringLiteral("Add a stop"), this, true);
    m_anchors->Place(bbStopPlus, 264, 727, 22, 22, LockLeft | LockBottom);
    bbStopMinus = bevel(QStringLiteral("-"), "bbStopMinus", QStringLiteral("Remove the selected stop"), this, true);
    // Starts on the last point of "+".
    bbStopMinus->setProperty("liesOver", bbStopPlus->objectName());
    m_anchors->Place(bbStopMinus, 285, 727, 22, 22, LockLeft | LockBottom);

    TripNoteArea = new QTextEdit(this);
    TripNoteArea->setObjectName(QStringLiteral("TripNoteArea"));
    TripNoteArea->setAccessibleName(QStringLiteral("Notes"));
    // Styled text may be pasted here; the trip stores its characters.
    TripNoteArea->setAcceptRichText(true);
    // Tab would otherwise be inserted into the note as a character, and the tab chain set below
    // would end here.
    TripNoteArea->setTabChangesFocus(true);
    TripNoteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_anchors->Place(TripNoteArea, 567, 603, 449, 146, LockLeft | LockRight | LockBottom);
    caption(QStringLiteral("Notes"), QRect(567, 591, 60, 12), TripNoteArea);

    PushButton2 = push(QStringLiteral("Audit OD"), "PushButton2", this);
    QFont audit = PushButton2->font();
    audit.setPixelSize(14);
    PushButton2->setFont(audit);
    m_anchors->Place(PushButton2, 805, 761, 80, 20, LockRight | LockBottom);
    BtnTripDel = push(QStringLiteral("Delete"), "BtnTripDel", this);
    m_anchors->Place(BtnTripDel, 936, 761, 80, 20, LockRight | LockBottom);
    BtnTripSave = push(QStringLiteral("New"), "BtnTripSave", this);
    m_anchors->Place(BtnTripSave, 1028, 761, 80, 20, LockRight | LockBottom);

    // Gets no place in the layout and stays hidden; it just holds the record count that ShowCount
    // writes.
    fldtrirec = new QLabel(QStringLiteral("#rec"), this);
    fldtrirec->setObjectName(QStringLiteral("fldtrirec"));
    fldtrirec->hide();

    // The chain is not purely by position: the towed vehicle stands beside the vehicle on the
    // first row but is reached only after the end time.
    GlobalModule::setTabChain({LBTrip, cbTripstartloc, FTTripstatodo, FTTripsdate, FTTripstattime, bbHelpTime,
                               putripveh, cbTripendloc, FTTripEndodo, FTTripedate, FTTripEndtime, putriptowveh,
                               pbTripTotUpd, pbTripTotSel1, pbTripTotSel, LBStops, TripNoteArea, bbStopPlus,
                               bbStopMinus, PushButton2, BtnTripDel, BtnTripSave});
    ShowLineSelectView(false);
}

void TripLogContainerControl::WireEvents()
{
    LBTrip->onHeaderPressed = [this](int column) { return LBTrip_HeaderPressed(column); };
    // The keys held at a click travel with its event; the list's cell hook
    // hears only where it was.
    LBTrip->viewport()->installEventFilter(this);
    LBTrip->onCellClick = [this](int row, int column, int, int) {
        LBTrip_CellClick(row, column);
        return false;
    };
    // Both pop-ups are refilled from the vehicle list when this one is pressed, so a vehicle added
    // since the last fill is there to choose. The towed vehicle has no hook of its own here.
    putripveh->onMouseDown = [this](int, int) {
        PopMenuVehicle();
        return false;
    };
    m_tripEditor->WatchFields({cbTripstartloc, cbTripendloc, FTTripstatodo, FTTripEndodo, FTTripsdate, FTTripedate,
                               FTTripstattime, FTTripEndtime, putripveh, putriptowveh, TripNoteArea});
    // A key in these fields marks the trip edited, also one that changes no
    // text (an arrow); not in the end time.
    for (QLineEdit* f : {FTTripstatodo, FTTripEndodo, FTTripsdate, FTTripedate, FTTripstattime})
        m_tripEditor->WatchKeys(f);
    // Leaving the calendar marks an edit even when the day stays.
    for (QLineEdit* f : {FTTripsdate, FTTripedate})
        GlobalModule::MakeDateField(f, GlobalModule::DateClear::Allowed, [this] { m_tripEditor->MarkChanged(); });
    // A stop's edit is an edit of the trip.
    connect(LBStops, &platform::ListBox::cellTextChange, this, [this] { m_tripEditor->MarkChanged(); });
    connect(LBStops, &platform::ListBox::cellAction, this, [this] { m_tripEditor->MarkChanged(); });
    connect(bbStopPlus, &QToolButton::clicked, this, &TripLogContainerControl::bbStopPlus_Action);
    connect(bbStopMinus, &QToolButton::clicked, this, &TripLogContainerControl::bbStopMinus_Action);
    // Under this policy Qt sends the signal below instead of opening the line edit's own menu.
    // When the constructed menu comes out empty, no menu opens at all.
    FTTripstatodo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTTripstatodo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        FTTripstatodo_ConstructContextualMenu(menu);
        if (menu.isEmpty())
            return;
        // The signal gives the position within the field, while exec wants screen coordinates. It
        // returns null when the menu is closed without a choice.
        if (const QAction* chosen = menu.exec(FTTripstatodo->mapToGlobal(at)))
            FTTripstatodo_ContextualMenuAction(chosen->text());
    });
    connect(bbHelpTime, &QToolButton::clicked, this, &TripLogContainerControl::bbHelpTime_Action);
    connect(pbTripTotUpd, &QToolButton::clicked, this, &TripLogContainerControl::pbTripTotUpd_Action);
    connect(pbTripTotSel1, &QPushButton::clicked, this, &TripLogContainerControl::pbTripTotSel1_Action);
    connect(pbTripTotSel, &QPushButton::clicked, this, &TripLogContainerControl::pbTripTotSel_Action);
    connect(PushButton2, &QPushButton::clicked, this, &TripLogContainerControl::PushButton2_Action);
}

bool TripLogContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the press before the list does, so the modifiers are stored by the time the
    // cell hook runs LBTrip_CellClick. The event is passed on untouched, since the list still
    // needs it to select the row.
    if (watched == LBTrip->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clickModifiers = static_cast<QMouseEvent*>(event)->modifiers();
    return PageContainer::eventFilter(watched, event);
}

void TripLogContainerControl::showEvent(QShowEvent* event)
{
    PageContainer::showEvent(event);
    // A vehicle is deleted with another page on show.
    m_tripForm->FollowVehicleList();
}

// ---- the list's events

void TripLogContainerControl::LBTrip_CellClick(int row, int column)
{
    // Only a click on the start or end place with Control held opens a map search for the text of
    // that cell. Qt reports the Command key as this modifier on macOS. A row below 0 means that no
    // trip was hit.
    if (row < 0 || (column != TripRecords::ColStart && column != TripRecords::ColEnd))
        return;
    if (!(m_clickModifiers & Qt::ControlModifier))
        return;
    platform::opener().openUrl(TripRecords::MapSearch(LBTrip->Cell(row, column)));
}

// Returns true only for the date column, where the page has done the sorting itself; a press on
// another heading is reported as not handled.
bool TripLogContainerControl::LBTrip_HeaderPressed(int column)
{
    if (column != TripRecords::ColDate)
        return false;
    SortByDate();
    return true;
}

// Serves both the date heading and the menu command. The sort runs on the separate key column,
// because the text of a shown date need not fall in time order. Each call turns the direction
// round: ascending becomes descending, and the next call brings ascending back.
void TripLogContainerControl::SortByDate()
{
    LBTrip->SetSortedColumn(TripRecords::ColSortKey);
    const bool ascending = LBTrip->ColumnSortDirection(TripRecords::ColSortKey) == platform::ListBox::Ascending;
    LBTrip->SetColumnSortDirection(TripRecords::ColSortKey,
                                   ascending ? platform::ListBox::Descending : platform::ListBox::Ascending);
    // This flag is shared by the whole program and is meant to be true for the length of this one
    // sort. An early return added between the two assignments would leave it set.
    modSort::gSortActive = true;
    LBTrip->Sort();
    modSort::gSortActive = false;
}

// ---- field editing

void TripLogContainerControl::bbStopPlus_Action()
{
    LBStops->AddRow({QString(), QString(), QString(), QString(), QString()});
    const int row = LBStops->LastIndex();
    // The tag marks the row as a stop not stored yet, using the value StopForm defines for it.
    LBStops->SetCellTag(row, 0, StopForm::kNew);
    LBStops->SetListIndex(row);
    LBStops->setFocus();
    // Opened after the list has the row selected and the focus; a later setFocus on the list could
    // take the focus from the cell being edited.
    LBStops->EditCell(row, 0);
    // Adding the row already counts as an edit of the trip, even before anything is typed into it.
    m_tripEditor->MarkChanged();
}

void TripLogContainerControl::bbStopMinus_Action()
{
    if (LBStops->ListIndex() < 0)
        return;
    // No row is passed along: the stop editor works from the list's own selection, hence the check
    // above.
    m_stopEditor->HandleDelete();
}

void TripLogContainerControl::FTTripstatodo_ConstructContextualMenu(QMenu& menu)
{
    // Offered only while a listed trip's values can be copied into edits.
    if (GlobalModule::NumOfTripRecords == 0 || !m_tripEditor->HasUnsavedEdits())
        return;
    menu.addAction(kCopyItem);
    // Choosing this changes nothing, since the action goes on only for the copy item.
    menu.addAction(QStringLiteral("Ignore"));
}

void TripLogContainerControl::FTTripstatodo_ContextualMenuAction(const QString& item)
{
    // The conditions are tested again because events still run while the menu is open, so the edit
    // or the list may have changed since it was built.
    if (GlobalModule::NumOfTripRecords == 0 || !m_tripEditor->HasUnsavedEdits() || item != kCopyItem)
        return;
    const int row = LBTrip->ListIndex();
    // With no row marked there is nothing to copy from.
    if (row < 0)
        return;
    using namespace TripRecords;
    // The new trip is set to go on from where the marked one ended: its end odometer and end place
    // become the start. With a marked trip ending at 12450, both odometer fields get 12450, and
    // the user then types over the end. Both dates get the marked trip's start date column.
    FTTripstatodo->setText(LBTrip->Cell(row, ColEndOdometer));
    FTTripsdate->setText(LBTrip->Cell(row, ColDate));
    FTTripEndodo->setText(LBTrip->Cell(row, ColEndOdometer));
    FTTripedate->setText(LBTrip->Cell(row, ColDate));
    // The marked trip's own end and vehicles, also beside a twin differing
    // only in letter case.
    GlobalModule::SelectStoredName(LBTrip->Cell(row, ColEnd), cbTripstartloc);
    // The list waits while a trip is typed and may still name a vehicle
    // deleted since, which the pop-ups also still offer: none is chosen then.
    for (platform::PopupMenu* menu : {putripveh, putriptowveh}) {
        GlobalModule::SelectStoredName(LBTrip->Cell(row, menu == putripveh ? ColVehicle : ColTowed), menu);
        // Row 0 of the towed pop-up is "None", which is a valid choice but not in VehicleList.
        // Without this exception the test below would clear it. The vehicle pop-up has no such
        // row.
        const bool noneRow = menu == putriptowveh && menu->ListIndex() == 0;
        if (menu->ListIndex() >= 0 && !noneRow && !ListsStoredName(GlobalModule::VehicleList, menu->Text()))
            menu->SetListIndex(-1);
    }
    // Called after the loop so that the form finds both pop-ups in their final state.
    m_tripForm->VehiclesCopied();
}

void TripLogContainerControl::bbHelpTime_Action()
{
    platform::dialogs().msgBox(
        QStringLiteral("Time must be entered with ':' separating hour and minute.\n"
                       " You may use either 12 or 24 hours.\n"
                       " If you use 12 hour time it should be suffixed with 'am' or 'pm'.\n"
                       "If you don't care about time, enter '0' in the Start Time and times will automatically be "
                       "generated."));
}

// ---- totals and the audit

void TripLogContainerControl::TripDoTotal()
{
    using namespace TripRecords;
    QStringList distances;
    // The selection mode decides what is added up. With distances 10, 25 and 40 and the first and
    // third rows marked, multiple mode gives 50; single mode ignores the marks and gives 75. With
    // nothing marked or no rows, the collected list is simply empty.
    if (LBTrip->SelectionMode() == platform::ListBox::SelectionType::Multiple) {
        for (int r = 0; r < LBTrip->ListCount(); ++r) {
            if (!LBTrip->Selected(r))
                continue;
            distances << LBTrip->Cell(r, ColDistance);
            // Each marked row overwrites the end fields, so the values left are those of the
            // lowest marked row in the list, whatever order the rows were clicked in. With rows 2
            // and 5 marked, row 5 supplies the end of the trip.
            GlobalModule::SelectStoredName(LBTrip->Cell(r, ColEnd), cbTripendloc);
            FTTripEndodo->setText(LBTrip->Cell(r, ColEndOdometer));
            FTTripedate->setText(LBTrip->Cell(r, ColEndDate));
            FTTripEndtime->setText(LBTrip->Cell(r, ColEndTime));
        }
    } else {
        for (int r = 0; r < LBTrip->ListCount(); ++r)
            distances << LBTrip->Cell(r, ColDistance);
    }
    m_tripEditor->ButChange(QStringLiteral("new"));
    tfTriptotdis->setText(TripFigures::TotalText(TripFigures::TotalDistance(distances)));
}

void TripLogContainerControl::pbTripTotUpd_Action()
{
    TripDoTotal();
}

// Callers must stop when this returns false, before they change the mode or refill the list.
// ConfirmLeave is not called when the form was merely emptied, so no question can come up then.
bool TripLogContainerControl::LeaveFormForRefill()
{
    // A form only emptied for want of trips holds nothing to ask about.
    return m_tripEditor->EmptiedAtRest() || m_tripEditor->ConfirmLeave();
}

void TripLogContainerControl::pbTripTotSel1_Action()
{
    if (!LeaveFormForRefill())
        return;
    // Set before TripDoTotal, which branches on the mode: in single mode it would add up the whole
    // list instead of the marked rows.
    LBTrip->SetSelectionMode(platform::ListBox::SelectionType::Multiple);
    tfTriptotdis->clear();
    m_tripEditor->PopLB();
    TripDoTotal();
}

void TripLogContainerControl::pbTripTotSel_Action()
{
    if (!LeaveFormForRefill())
        return;
    LBTrip->SetSelectionMode(platform::ListBox::SelectionType::Single);
    m_tripEditor->PopLB();
    // Selects the last trip after the refill. With an empty list this is 0 - 1 = -1, which stands
    // for no selection.
    LBTrip->SetListIndex(LBTrip->ListCount() - 1);
    TripDoTotal();
}

void TripLogContainerControl::ShowLineSelectView(bool lineSelect)
{
    // The two sets replace each other. While lines are being selected, the trip's Save and Delete
    // buttons are out of reach and "Done" is the way back. The element type is spelled out because
    // the pointers are of different widget classes and could not be deduced as one.
    for (QWidget* w : std::initializer_list<QWidget*>{laEndDate, pbTripTotUpd, laLineSel, tfTriptotdis, pbTripTotSel})
        w->setVisible(lineSelect);
    for (QWidget* w : std::initializer_list<QWidget*>{pbTripTotSel1, BtnTripSave, BtnTripDel, FTTripHours, FTTripDist,
                                                      FTTripRunTm, FTTripAvSp})
        w->setVisible(!lineSelect);
}

void TripLogContainerControl::PushButton2_Action()
{
    if (!LeaveFormForRefill())
        return;
    // The refill comes first so that the audit reads the trips as stored now, not rows left from
    // an earlier fill.
    m_tripEditor->PopLB();
    // Trips that could not be read are no chain without a break.
    if (!m_tripForm->ListRead())
        return;
    // The rows are handed over in list order, each with its start and end odometer taken from
    // zero-width columns.
    QList<TripFigures::AuditRow> rows;
    for (int r = 0; r < LBTrip->ListCount(); ++r)
        rows << TripFigures::AuditRow{LBTrip->Cell(r, TripRecords::ColDate),
                                      LBTrip->Cell(r, TripRecords::ColStartOdometer),
                                      LBTrip->Cell(r, TripRecords::ColEndOdometer)};
    const QList<TripFigures::AuditBreak> breaks = TripFigures::OdometerBreaks(rows);
    if (breaks.isEmpty()) {
        platform::dialogs().msgBox(QString::fromLatin1(TripFigures::kNoProblem));
        return;
    }
    // Each break is shown as a question of its own. Yes goes on to the next one, and No ends the
    // audit with the rest unshown.
    for (const TripFigures::AuditBreak& b : breaks)
        if (!GlobalModule::AskYesNo(b.question))
            return;
}

// ---- the pop-ups, tooltips and the page's public routines

void TripLogContainerControl::PopMenuVehicle()
{
    // A refill keeps what was chosen and marks nothing changed.
    const QString vehicle = putripveh->ListIndex() >= 0 ? putripveh->Text() : QString();
    // A null string stands for "nothing chosen" and is told apart from an empty text, which
    // reselect would still look for.
    const QString towed = putriptowveh->ListIndex() >= 0 ? putriptowveh->Text() : QString();
    const auto rowTexts = [](const platform::PopupMenu* menu) {
        QStringList texts;
        for (int r = 0; r < menu->ListCount(); ++r)
            texts << menu->RowText(r);
        return texts;
    };
    // Taken before the rows are deleted, so that VehicleRowsRefilled gets the old rows while the
    // pop-ups already hold the new ones.
    const QStringList vehicleRows = rowTexts(putripveh);
    const QStringList towRows = rowTexts(putriptowveh);
    // The guard lasts to the end of the method, so it covers the deletion, the refill, the
    // reselection and the form's own follow-up.
    const UpdatingUIGuard filling(Host());
    putripveh->DeleteAllRows();
    putriptowveh->DeleteAllRows();
    // Has to stay the first row: the copying of a trip recognises "None" by its index 0.
    putriptowveh->AddRow(QStringLiteral("None"));
    for (const QString& name : GlobalModule::VehicleList) {
        putripveh->AddRow(name);
        putriptowveh->AddRow(name);
    }
    // Looks for the text and not the old index, because the rows may have shifted: with A and C
    // listed and C chosen at index 1, adding B between them puts C at index 2. The match is exact,
    // letter case included. A name no longer listed is not selected again.
    const auto reselect = [](platform::PopupMenu* menu, const QString& text) {
        if (text.isNull())
            return;
        for (int r = 0; r < menu->ListCount(); ++r)
            if (menu->RowText(r) == text) {
                menu->SetListIndex(r);
                return;
            }
    };
    reselect(putripveh, vehicle);
    reselect(putriptowveh, towed);
    // The pointer is still null while the TripForm constructor runs, so a refill started from
    // there has no form to tell.
    if (m_tripForm)
        m_tripForm->VehicleRowsRefilled(vehicleRows, towRows);
}

void TripLogContainerControl::HelpTagSet()
{
    // The preference is read on each call, so a change of it shows only once this method has run
    // again.
    const bool on = GlobalModule::PrefToolTip;
    const QString nl = QStringLiteral("\n");
    const QString colon = QStringLiteral(
        "Time must have colon, ':' between hour and minute. May have 'am' or 'pm' or '24 hour' military-time.");
    const QString noVehicle = QStringLiteral(
        "If the vehicle you want is not in the list go to the vehicle panel and create record for vehicle.");
    HelpTags::Apply(
        {
            {LBTrip, QStringLiteral("Data from highlighted row is shown below.")},
            {FTTripDist, QStringLiteral("Auto entered.")},
            {FTTripedate, QStringLiteral("Date when trip ended.")},
            {cbTripendloc, QStringLiteral("Location at end of trip.")},
            {FTTripEndodo, QStringLiteral("Odometer at end of trip.")},
            {FTTripEndtime, QStringLiteral("Time trip ended.") + nl + nl + colon},
            {FTTripHours, QStringLiteral("Auto entry.")},
            {FTTripsdate, QStringLiteral("Start date of trip.")},
            {cbTripstartloc, QStringLiteral("Start location of trip.")},
            {FTTripstatodo, QStringLiteral("Odometer reading at start of trip.")},
            {FTTripstattime, QStringLiteral("Time started trip.") + nl + nl + colon},
            {putriptowveh, QStringLiteral("Vehicle being towed.") + nl + noVehicle},
            {putripveh, QStringLiteral("Pirmary vehicle.") + nl + noVehicle},
        },
        on, nl);
    // The tips of the Save and Delete buttons follow the text the buttons bear at this moment.
    // After their text changes, this method has to run again for the tips to match.
    HelpTags::Apply(
        {
            {fldtrirec, QStringLiteral("Number of Trip Log Records")},
            {BtnTripSave, BtnTripSave->text() == RecordEditor::kSave
                              ? QStringLiteral("Save changes made to record.")
                              : QStringLiteral("Clears data for keying data for new record, changss the 'Delete' button "
                                               "to 'Cancel'.")},
            {BtnTripDel, BtnTripDel->text() == RecordEditor::kDelete ? QStringLiteral("Delete displayed record.")
                                                                     : QStringLiteral("Cancel entering new record.")},
            {bbHelpTime, QStringLiteral("Info about the time/date fields.")},
            {bbStopPlus, QStringLiteral("Add a row to the Stop Listbox.")},
            {bbStopMinus, QStringLiteral("Delete selected  row from the Stop Listbox")},
            {FTTripAvSp, QStringLiteral("Distance divided by Trip Run Time.")},
            {FTTripRunTm, QStringLiteral("Start minus end time less stop times.")},
            {LBStops, QStringLiteral("List of stops during the trip.")},
            {pbTripTotSel1, QStringLiteral("Setup to show distant travel for multiple Trip row selected.")},
            {pbTripTotUpd, QStringLiteral("Show total distant travel for selected tows.")},
            {pbTripTotSel, QStringLiteral("Turn off 'Show distant travel' for multiple rows.")},
        },
        on);
}

bool TripLogContainerControl::TripdeleteVehicle(const QString& vehicle)
{
    // The TripRecords prefix is needed: without it the name would mean this method, which would
    // call itself without end. The trips are deleted first, so the refresh asked for next reads a
    // list without them. The result is false in every case.
    TripRecords::TripdeleteVehicle(vehicle);
    RefreshWhenFree();
    return false;
}

// This is the refresh action registered in Event_Open. The editor is told of the loss first, then
// the list is refilled, and only then can it be judged whether the trip on show is really gone.
// The key to keep is worked out before PopLB starts, as its argument.
void TripLogContainerControl::tripsGone()
{
    m_tripEditor->RecordsGoneElsewhere();
    // Once the edits it waited for have ended, the trip on show stays when
    // still listed; otherwise the first row.
    m_tripEditor->PopLB(KeyKeptByWaitedRefresh(*m_tripEditor));
    // A trip that went with its vehicle and is still on show (no trip is
    // left, or the next one could not be read) is let go: a save of it was
    // refused as a trip no longer stored.
    m_tripEditor->LetGoOfGoneRecord();
}

// Appends the stops the file holds under the trip's old id. The stop list is not emptied here, so
// rows already in it stay. The id cell is left blank, as the old id is used only for finding the
// stops.
void TripLogContainerControl::HandleImportStop(const QString& oldId)
{
    for (const TripRecords::StopRow& stop : TripRecords::ReadStopFile(GlobalModule::gImportFIle(), oldId))
        LBStops->AddRow({stop.why, stop.hours, stop.minutes, stop.note, QString()});
}

void TripLogContainerControl::HandleExport_csv()
{
    // Calls the function of the same name in TripRecords; without the prefix the method would call
    // itself.
    TripRecords::HandleExport_csv();
}

void TripLogContainerControl::ShowCount()
{
    // The format groups thousands and keeps at least one digit: 12345 becomes "12,345" and 0 stays
    // "0".
    fldtrirec->setText(platform::FormatNumber(static_cast<double>(GlobalModule::NumOfTripRecords),
                                              QStringLiteral("#,##0")));
}

void TripLogContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    // The base class enables its own items first, and the page then adds the date sort. The item
    // name must match the one SortMenuCommand tests for.
    PageContainer::Event_EnableMenuItems(enable);
    enable(QStringLiteral("SortTripLogByDate"));
}

// Returns false for a command that is not this page's, and true once the sort has been done.
bool TripLogContainerControl::SortMenuCommand(const QString& item)
{
    if (item != QLatin1String("SortTripLogByDate"))
        return false;
    SortByDate();
    return true;
}

platform::ListBox* TripLogContainerControl::PrintableList()
{
    return LBTrip;
}

void TripLogContainerControl::Event_Open()
{
    HelpTagSet();
    // A vehicle's delete takes its trips with it: the list follows once no
    // trip is being typed or edited, which its refill would drop.
    FollowChangesWith([this] { tripsGone(); });
    // The hook is stored outside the page and could be called after the page is gone. QPointer
    // turns null when the page is destroyed, so the call then does nothing. The hook only asks for
    // a refresh; the refill itself is done by tripsGone, registered above.
    QPointer<TripLogContainerControl> self(this);
    GlobalModule::SetDeleteRefresh(QStringLiteral("trip_DBT"), [self] {
        if (self)
            self->RefreshWhenFree();
    });
}
