#include "pages/todo/ToDoContainerControl.h"

#include "data/GlobalModule.h"
#include "pages/FilterBar.h"
#include "pages/HeaderBand.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/StyledText.h"
#include "shared/WindowFonts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The positions given to Place are measured on a page of this size. The segments, for example, end
// at 739 + 241 = 980, which leaves 20 at the right edge.
const QSize kDesignSize(1000, 600);

} // namespace

ToDoContainerControl::ToDoContainerControl(QWidget* parent) : PageContainer(QStringLiteral("ToDo List"), parent)
{
    setObjectName(QStringLiteral("ToDoContainer"));
    resize(kDesignSize);
    // Comes before the editor, which is handed the list, the buttons and the fields made here.
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, lbTask, pbNew, PBdelete, QStringLiteral("ToDo"));
    // Nothing is read until the page is first shown.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    m_editor->SetQuitExplanation(RecordEditor::kChangesLost2);
    // The time field is watched for changes of its text here and for key presses by eventFilter.
    // The hidden tfID is left out, as the user cannot edit it.
    m_editor->WatchFields({FTTTitle, TFdate, TFtime, fteaction, pumPrty, cbComp});
    // Leaving the calendar marks an edit even when the day stays.
    GlobalModule::MakeDateField(TFdate, GlobalModule::DateClear::Never, [this] { m_editor->MarkChanged(); });
    TFtime->installEventFilter(this);
    // idClicked comes from clicks only, not from setChecked, so checking a segment in code does
    // not run the filter.
    connect(segments, &QButtonGroup::idClicked, this, &ToDoContainerControl::segList_Action);
}

ToDoContainerControl::~ToDoContainerControl() = default;

bool ToDoContainerControl::eventFilter(QObject* watched, QEvent* event)
{
    // Every key pressed in the time field marks the task edited, one that
    // changes no text too; only Tab, which moves on to the next control,
    // Return, which presses New or Save, a modifier alone, a copy and a
    // select-all do not.
    if (watched == TFtime && m_editor && platform::CountsAsEdit(event)) {
        // The cast relies on CountsAsEdit being true for key events only. Shift+Tab arrives as a
        // key of its own, Key_Backtab, so both are tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            m_editor->MarkChanged();
    }
    // The key is only noted above. The event still goes to the base class, so it is not swallowed
    // and typing works as usual.
    return PageContainer::eventFilter(watched, event);
}

// Uses m_anchors, so it can be called only once CreateControls has made it. The locks are the
// caption's own and may differ from its control's: the notes box is also locked to the bottom, its
// caption only to the top and right, where it stays over the box's upper edge.
QLabel* ToDoContainerControl::label(const QString& text, QWidget* buddy, int left, int top, int width, int height,
                                    unsigned locks)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("Label1"));
    GlobalModule::SetPixelSize(l, 10, true);
    // The caption's line starts at its top, just over its control.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setBuddy(buddy);
    m_anchors->Place(l, left, top, width, height, locks);
    return l;
}

void ToDoContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    // Made first, because the header band, the captions and the controls are all placed through
    // it.
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1000, QColor(0x4C, 0x4C, 0x4C), QStringLiteral("ToDo"), QStringLiteral("Label4"), 116);
    HeaderRectangle = band.band;
    Label4 = band.title;

    segList = new QWidget(this);
    segList->setObjectName(QStringLiteral("segList"));
    segments = new QButtonGroup(segList);
    // At most one segment is checked at a time, so the checked one alone tells what the list
    // shows.
    segments->setExclusive(true);
    const char* const captions[] = {"To-Do", "Done", "All"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), segList);
        b->setCheckable(true);
        // In a dialog an auto-default button can take the Return key; this keeps the segments out
        // of that.
        b->setAutoDefault(false);
        b->setAccessibleName(QStringLiteral("Show ") + QString::fromLatin1(captions[i]));
        // The three buttons start at 0, 80 and 160 and fill 240 of the 241 given to segList.
        b->setGeometry(i * 80, 0, 80, 24);
        // The id is the segment's place, 0 to 2. The same number is used by button() below and
        // arrives in segList_Action.
        segments->addButton(b, i);
    }
    segments->button(2)->setChecked(true);
    m_anchors->Place(segList, 739, 20, 241, 24, LockTop | LockRight);

    lbTask = new platform::ListBox(this);
    lbTask->setObjectName(QStringLiteral("lbTask"));
    lbTask->setAccessibleName(QStringLiteral("Tasks"));
    lbTask->SetColumnCount(7);
    lbTask->SetHasHeading(true);
    const char* const headings[] = {"Title", "Due-Date", "Due-Time", "Priority", " ", "Info", "date for sorting"};
    for (int c = 0; c < 7; ++c)
        lbTask->SetHeading(c, QString::fromLatin1(headings[c]));
    // The first four columns share the whole width. The last three have none and carry values the
    // user does not see, such as the task's info and the date for sorting.
    lbTask->SetColumnWidths(QStringLiteral("70%, 10%, 10%, 10%, 0% ,0% ,0%"));
    for (int c : {2, 3})
        lbTask->SetColumnAlignment(c, platform::ListBox::Alignment::Center);
    lbTask->SetSortedColumn(-1);
    lbTask->SetDefaultRowHeight(25);
    GlobalModule::SetPixelSize(lbTask, 12);
    // Lines between the columns only: the shading tells the rows apart.
    lbTask->SetVerticalGridLines(true);
    lbTask->SetHorizontalGridLines(false);
    lbTask->header()->setSectionsMovable(false);
    GlobalModule::StripeEvenRows(lbTask);
    m_anchors->Place(lbTask, 0, 60, 682, 540, LockLeft | LockTop | LockRight | LockBottom);

    FTTTitle = new QTextEdit(this);
    FTTTitle->setObjectName(QStringLiteral("FTTTitle"));
    FTTTitle->setAccessibleName(QStringLiteral("Task Title"));
    // Pasted text loses its formatting, which fits FormTask: it reads the title and the notes as
    // plain text.
    FTTTitle->setAcceptRichText(false);
    // Tab moves on to the next control instead of putting a tab into the text.
    FTTTitle->setTabChangesFocus(true);
    label(QStringLiteral("Task Title"), FTTTitle, 693, 72, 123, 16, LockTop | LockRight);
    m_anchors->Place(FTTTitle, 693, 88, 286, 71, LockTop | LockRight);

    TFdate = platform::NoLengthLimit(new QLineEdit(this));
    TFdate->setObjectName(QStringLiteral("TFdate"));
    TFdate->setAccessibleName(QStringLiteral("Due Date"));
    TFdate->setPlaceholderText(QStringLiteral("Date to complete"));
    label(QStringLiteral("Due Date"), TFdate, 693, 171, 79, 14, LockTop | LockRight);
    m_anchors->Place(TFdate, 693, 185, 131, 22, LockTop | LockRight);
    TFtime = platform::NoLengthLimit(new QLineEdit(this));
    TFtime->setObjectName(QStringLiteral("TFtime"));
    TFtime->setAccessibleName(QStringLiteral("Due Time"));
    TFtime->setPlaceholderText(QStringLiteral("Time"));
    label(QStringLiteral("Due Time"), TFtime, 836, 171, 79, 14, LockTop | LockRight);
    m_anchors->Place(TFtime, 836, 185, 101, 22, LockTop | LockRight);

    pumPrty = new platform::PopupMenu(this);
    pumPrty->setObjectName(QStringLiteral("pumPrty"));
    pumPrty->setAccessibleName(QStringLiteral("Priority"));
    // The rows run from "0" to "10", so a row's index, counted from 0, is also its priority; index
    // 5 below selects "5". A row put in front would break that match.
    for (int i = 0; i <= 10; ++i)
        pumPrty->AddRow(QString::number(i));
    pumPrty->SetListIndex(5);
    label(QStringLiteral("Priority"), pumPrty, 693, 219, 55, 13, LockTop | LockRight);
    m_anchors->Place(pumPrty, 693, 232, 80, 29, LockTop | LockRight);

    fteaction = new QTextEdit(this);
    fteaction->setObjectName(QStringLiteral("fteaction"));
    fteaction->setAccessibleName(QStringLiteral("ToDo Notes"));
    fteaction->setAcceptRichText(false);
    fteaction->setTabChangesFocus(true);
    label(QStringLiteral("ToDo Notes"), fteaction, 693, 297, 132, 14, LockTop | LockRight);
    m_anchors->Place(fteaction, 694, 311, 286, 182, LockTop | LockRight | LockBottom);

    cbComp = new QCheckBox(QStringLiteral("Completed"), this);
    cbComp->setObjectName(QStringLiteral("cbComp"));
    m_anchors->Place(cbComp, 694, 505, 100, 20, LockRight | LockBottom);
    PBdelete = new QPushButton(QStringLiteral("Delete"), this);
    PBdelete->setObjectName(QStringLiteral("PBdelete"));
    m_anchors->Place(PBdelete, 808, 560, 80, 20, LockRight | LockBottom);
    pbNew = new QPushButton(QStringLiteral("New"), this);
    pbNew->setObjectName(QStringLiteral("pbNew"));
    m_anchors->Place(pbNew, 900, 560, 80, 20, LockRight | LockBottom);
    for (QPushButton* b : {PBdelete, pbNew})
        b->setAutoDefault(false);
    // Never shown: it only holds the id of the open task between ShowTask, which writes it, and
    // FormTask, which reads it. Empty means a task that is not stored yet.
    tfID = platform::NoLengthLimit(new QLineEdit(this));
    tfID->setObjectName(QStringLiteral("tfID"));
    tfID->setEnabled(false);
    tfID->hide();

    // Has to follow the creation of the controls it names. The chain does not go by position on
    // the page: the title, at the top of the form, comes last.
    GlobalModule::setTabChain({segments->button(0), segments->button(1), segments->button(2), lbTask, TFdate, TFtime,
                               pbNew, PBdelete, cbComp, pumPrty, fteaction, FTTTitle});
}

void ToDoContainerControl::Event_Open()
{
    HelpTagSet();
}

void ToDoContainerControl::segList_Action(int index)
{
    Q_UNUSED(index);   // the checked segment
    // Unsaved edits are asked about before the list changes under them.
    FilterBar::Follow(FilterBar::Segments(segments), m_editor, &m_filter, FilterBar::Kept::ForTheSession,
                      [this] { m_editor->PopLB(); });
}

ToDoRecords::Task ToDoContainerControl::FormTask() const
{
    ToDoRecords::Task t;
    // An empty field gives 0, so a new task comes back with the id 0. This matches ShowTask, which
    // leaves the field empty for an id of 0 or less.
    t.id = tfID->text().toLongLong();
    t.title = StyledText::plainText(*FTTTitle);
    t.date = TFdate->text();
    t.time = TFtime->text();
    // The property is invalid until ShowTask has run for the first time; KeptChoice is then told
    // that no row was shown.
    const QVariant shown = pumPrty->property("shownPriorityRow");
    // With a stored priority of "12", which the menu does not offer, the task keeps "12" for as
    // long as the menu stays on the row noted by ShowTask.
    t.priority = GlobalModule::KeptChoice(*pumPrty, pumPrty->property("storedPriority").toString(),
                                          shown.isValid() ? std::optional<int>(shown.toInt()) : std::nullopt);
    t.completed = cbComp->isChecked();
    // Goes by what m_shown.Show noted in ShowTask, so a field kept this way has to be shown
    // through m_shown and not set directly.
    t.untouchedCompleted = m_shown.Untouched(cbComp);
    t.info = StyledText::plainText(*fteaction);
    return t;
}

void ToDoContainerControl::ShowTask(const ToDoRecords::Task& t)
{
    // An id of 0 or less is shown as no id at all.
    tfID->setText(t.id > 0 ? QString::number(t.id) : QString());
    StyledText::fillPlain(*FTTTitle, t.title);
    TFdate->setText(t.date);
    TFtime->setText(t.time);
    GlobalModule::SetPopUpMenuItem(t.priority, pumPrty);
    // Kept as stored while the menu shows the row it chose here (the first
    // for none) or no row (a priority it does not offer).
    pumPrty->setProperty("storedPriority", t.priority);
    // Read only after SetPopUpMenuItem has chosen the row. Taken earlier, it would be the previous
    // task's row, and FormTask would compare the menu with the wrong one.
    pumPrty->setProperty("shownPriorityRow", pumPrty->ListIndex());
    // Gets both the state to show and the value as stored, since the box itself can only say
    // checked or not.
    m_shown.Show(cbComp, t.completed, t.storedCompleted);
    StyledText::fillPlain(*fteaction, t.info);
}

void ToDoContainerControl::HelpTagSet()
{
    // Runs from Event_Open, after the constructor has made the controls listed here. PrefToolTip
    // is read at that moment.
    HelpTags::Apply(
        {
            {lbTask, QStringLiteral("\nList of Task.")},
            {FTTTitle, QStringLiteral("Task Title")},
            {TFdate, QStringLiteral("Date (to do, to be completed by, or whatever...")},
            {TFtime, QStringLiteral("Time (to do, to be completed by, or whatever...")},
            {fteaction, QStringLiteral("Information about the task.")},
            {cbComp, QStringLiteral("Check for completed task")},
            {pumPrty, QStringLiteral("Priority")},
            {segList, QStringLiteral("What to show in above list.")},
            {pbNew, QStringLiteral("Click to add new ToDo record.")},
            {PBdelete, QStringLiteral("Click to delete ToDo record")},
        },
        GlobalModule::PrefToolTip);
}
