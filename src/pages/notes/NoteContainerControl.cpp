/*
 * Builds the Notes page: a title list on the left, the title and note fields beside it, and the
 * Delete and Save buttons below them. The constructor creates the controls, then hands the list,
 * the buttons and m_form to a RecordEditor. NoteForm reaches back through the page's public
 * control pointers to fill, lock and clear the fields. Event_Open sets the tooltips.
 */
#include "pages/notes/NoteContainerControl.h"

#include "data/GlobalModule.h"
#include "pages/HeaderBand.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/StyleKeys.h"
#include "shared/ControlHelpers.h"
#include "shared/RowStripes.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QSize kDesignSize(1100, 800);

} // namespace

NoteContainerControl::NoteContainerControl(QWidget* parent) : PageContainer(QStringLiteral("Notes"), parent)
{
    setObjectName(QStringLiteral("NoteContainer"));
    resize(kDesignSize);
    CreateControls();
    // Must follow CreateControls: the editor is given the list and button pointers, which are null
    // until then.
    m_editor = new RecordEditor(this, &m_form, lbList, SaveButton, DeleteButton, QStringLiteral("Note"));
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    // Nothing is read until the page is first shown.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    // The title is part of the note: editing it alone is an edit too.
    m_editor->WatchFields({TitleField, NoteArea});
}

NoteContainerControl::~NoteContainerControl() = default;

void NoteContainerControl::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    const HeaderBand band =
        PlaceHeaderBand(this, *m_anchors, 1100, QColor(0x94, 0x21, 0x92), QStringLiteral("Notes"), QStringLiteral("Label4"), 116);
    HeaderRectangle = band.band;
    Label4 = band.title;

    lbList = new platform::ListBox(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setAccessibleName(QStringLiteral("Notes"));
    lbList->SetColumnCount(2);
    lbList->SetHasHeading(false);
    // Column 0 shows the title and column 1 holds the Note_Index id. NoteForm reads the id back
    // from column 1 to delete a note, so the order must match the cells it writes.
    lbList->SetColumnWidths(QStringLiteral("90%,10%"));
    lbList->SetDefaultRowHeight(20);
    lbList->SetSortedColumn(0);
    lbList->header()->setSectionsMovable(false);
    lbList->header()->setSectionResizeMode(QHeaderView::Fixed);
    GlobalModule::StripeEvenRows(lbList);
    m_anchors->Place(lbList, 0, 60, 320, 740, LockLeft | LockTop | LockBottom);

    TitleField = platform::NoLengthLimit(new QLineEdit(this));
    TitleField->setObjectName(QStringLiteral("TitleField"));
    TitleField->setAccessibleName(QStringLiteral("Title"));
    TitleField->setPlaceholderText(QStringLiteral("Title"));
    TitleField->setAlignment(Qt::AlignCenter);
    QFont big = TitleField->font();
    big.setPixelSize(22);
    big.setBold(true);
    TitleField->setFont(big);
    m_anchors->Place(TitleField, 332, 72, 748, 40, LockLeft | LockTop | LockRight);

    NoteArea = new QTextEdit(this);
    NoteArea->setObjectName(QStringLiteral("NoteArea"));
    NoteArea->setAccessibleName(QStringLiteral("Note"));
    NoteArea->setAcceptRichText(true);
    platform::StyleKeys::Install(NoteArea);
    // Tab leaves the note instead of typing a tab character, so the tab chain set below can go on
    // to the buttons.
    NoteArea->setTabChangesFocus(true);
    GlobalModule::WhiteField(NoteArea);
    // Held on all four sides, the note takes up the page's growth. Its right edge, 332 + 748 =
    // 1080, lines up with Save's at 1000 + 80, and it ends at 124 + 624 = 748, above the message
    // and buttons.
    m_anchors->Place(NoteArea, 332, 124, 748, 624, LockLeft | LockTop | LockRight | LockBottom);

    laUnreadable = new QLabel(this);   // the form says why the note cannot be edited
    laUnreadable->setObjectName(QStringLiteral("laUnreadable"));
    laUnreadable->setWordWrap(true);
    laUnreadable->hide();
    // Ends at 332 + 560 = 892, short of Delete at 908, so a long message wraps before it reaches
    // the buttons.
    m_anchors->Place(laUnreadable, 332, 758, 560, 36, LockLeft | LockRight | LockBottom);

    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_anchors->Place(DeleteButton, 908, 760, 80, 20, LockRight | LockBottom);
    SaveButton = new QPushButton(QStringLiteral("New"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    m_anchors->Place(SaveButton, 1000, 760, 80, 20, LockRight | LockBottom);
    for (QPushButton* b : {DeleteButton, SaveButton})
        b->setAutoDefault(false);

    GlobalModule::setTabChain({lbList, TitleField, NoteArea, DeleteButton, SaveButton});
}

void NoteContainerControl::Event_Open()
{
    HelpTagSet();
}

void NoteContainerControl::HelpTagSet()
{
    // The preference is read here, so a change to it shows when this next runs. The null string
    // clears the tip.
    TitleField->setToolTip(GlobalModule::PrefToolTip ? QStringLiteral("Unique title, used as data base key.")
                                                     : QString());
    NoteArea->setToolTip(QString());
}
