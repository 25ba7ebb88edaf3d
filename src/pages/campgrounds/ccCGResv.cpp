/*
 * Shows the reservations of a campground as a list beside a form, keeps the nights and the cost
 * per day in step with the fields, and hands a reservation over to the visit history. Loading,
 * saving and deleting go through a RecordEditor, which is given a ReservationForm to work with;
 * the routines called from outside pass their work on to these two. The controls must exist before
 * the editor is made, and the editor before the events are wired, since each step uses the
 * pointers of the one before. A transfer stores the visit first and deletes the reservation only
 * afterwards.
 */
#include "pages/campgrounds/ccCGResv.h"

#include "data/GlobalModule.h"
#include "pages/RecordEditor.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/ReservationForm.h"
#include "pages/campgrounds/ReservationMath.h"
#include "pages/campgrounds/ccCGHist.h"
#include "platform/Seams.h"
#include "platform/widgets/FigureNames.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateField.h"
#include "shared/HelpTags.h"
#include "shared/RowStripes.h"
#include "shared/StyledText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

ccCGResv::ccCGResv(CampgroundContainerControl* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("ccCGResv1"));
    CreateControls();
    m_form = std::make_unique<ReservationForm>(*this);
    // The list and both buttons are handed over as plain pointers, so CreateControls must have run
    // by now. The form stays owned by m_form; the editor only gets its address.
    m_editor = new RecordEditor(page, m_form.get(), lbListResv, pbResSave, pbResDel, QStringLiteral("Reservation"),
                                this);
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    WireEvents();
}

// Defined here, where ReservationForm is a complete type, because the unique pointer in m_form
// needs that to delete it.
ccCGResv::~ccCGResv() = default;

// ---- the form

void ccCGResv::CreateControls()
{
    // The captions all carry the same object name, so a lookup by name cannot tell them apart. The
    // buddy is what ties a caption to its control.
    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QStringLiteral("Label1"));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setBuddy(buddy);
        return l;
    };
    // The object name given here is also the column name by which ControlOf finds the control.
    // Renaming a field in this place alone cuts it off from its column.
    auto field = [this](const char* name, const QString& name2) {
        auto* f = platform::NoLengthLimit(new QLineEdit(this));
        f->setObjectName(QString::fromLatin1(name));
        f->setAccessibleName(name2);
        f->setAlignment(Qt::AlignCenter);
        return f;
    };
    auto popup = [this](const char* name, const QString& name2, const QStringList& rows) {
        auto* p = new platform::PopupMenu(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setAccessibleName(name2);
        p->AddRows(rows);
        // Index -1 leaves the pop-up with nothing chosen although its rows are in place, so an
        // untouched form does not claim the first payment method or site type.
        p->SetListIndex(-1);
        return p;
    };

    lbListResv = new platform::ListBox(this);
    lbListResv->setObjectName(QStringLiteral("lbListResv"));
    lbListResv->setAccessibleName(QStringLiteral("Reservations Dates"));
    lbListResv->SetColumnCount(2);
    lbListResv->SetColumnWidths(QStringLiteral("100%,0%"));
    lbListResv->SetColumnAlignment(1, platform::ListBox::Alignment::Right);
    lbListResv->SetHasHeading(false);
    // The order comes from column 1, which has no width: the user sees column 0 only, sorted by a
    // value that is not on show.
    lbListResv->SetSortedColumn(1);
    lbListResv->SetColumnSortDirection(1, 1);
    lbListResv->setMinimumHeight(100);
    GlobalModule::StripeEvenRows(lbListResv);

    tfArrivalDate = field("tfArrivalDate", QStringLiteral("Arrival Date"));
    tfDepartDate = field("tfDepartDate", QStringLiteral("Departure Date"));
    tfNights = field("tfNights", QStringLiteral("Total Nights"));
    tfCost = field("tfCost", QStringLiteral("Total Cost"));
    laPerDay = new QLabel(this);
    laPerDay->setObjectName(QStringLiteral("laPerDay"));
    laPerDay->setMinimumWidth(130);
    platform::NameFigure(laPerDay, QStringLiteral("Cost per day"));
    tfDateResMade = field("tfDateResMade", QStringLiteral("Date Reservations Made"));
    tfConfirm = field("tfConfirm", QStringLiteral("Confirmation Number"));
    tfResPerson = field("tfResPerson", QStringLiteral("Person taking reservation"));
    tfDepositAmt = field("tfDepositAmt", QStringLiteral("Deposit Amount"));
    // The built-in payment methods only, and the fee site kinds.
    pumPayMethod = popup("pumPayMethod", QStringLiteral("Payment Method"), GlobalModule::arCGPayMethList);
    tfCancelFee = field("tfCancelFee", QStringLiteral("Cancellation Fees"));
    tfSitesRes = field("tfSitesRes", QStringLiteral("Sites(s) reserved"));
    pumSiteType = popup("pumSiteType", QStringLiteral("Site Type"), GlobalModule::arCGFeeList);
    taNote = new QTextEdit(this);
    taNote->setObjectName(QStringLiteral("taNote"));
    taNote->setAccessibleName(QStringLiteral("Notes"));
    // Pasted text loses its formatting, so the note holds plain text only. With the next setting
    // Tab moves on to the following control instead of putting a tab into the note.
    taNote->setAcceptRichText(false);
    taNote->setTabChangesFocus(true);
    taNote->setMinimumHeight(60);

    pbTrans2Hist = new QPushButton(QStringLiteral("Transfer to: Visit History"), this);
    pbTrans2Hist->setObjectName(QStringLiteral("pbTrans2Hist"));
    pbResDel = new QPushButton(QStringLiteral("Delete"), this);
    pbResDel->setObjectName(QStringLiteral("pbResDel"));
    pbResSave = new QPushButton(QStringLiteral("New"), this);
    pbResSave->setObjectName(QStringLiteral("pbResSave"));
    // Inside a dialog an auto-default button can be pressed by Enter typed in a field. Turning
    // that off keeps Enter from saving, deleting or transferring.
    for (QPushButton* b : {pbTrans2Hist, pbResDel, pbResSave})
        b->setAutoDefault(false);
    for (QPushButton* b : {pbResDel, pbResSave})
        b->setMinimumWidth(90);

    // The list at the top left with the travel dates and the cost under it,
    // the details in a column at the right, the note across beneath.
    auto* listRow = new QGridLayout;
    listRow->setHorizontalSpacing(10);
    listRow->setVerticalSpacing(4);
    listRow->addWidget(caption(QStringLiteral("Select Date"), lbListResv), 0, 1);
    QLabel* datesCaption = caption(QStringLiteral("Reservations Dates"), lbListResv);
    datesCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    listRow->addWidget(datesCaption, 1, 0);
    listRow->addWidget(lbListResv, 1, 1);
    // Only the row of the list takes up spare height, so the caption above it stays at its natural
    // height while the list grows.
    listRow->setRowStretch(1, 1);
    auto* travel = new QGridLayout;
    travel->setHorizontalSpacing(10);
    travel->setVerticalSpacing(8);
    // The order of the pairs is the order of the rows. Total Cost has to stay last, as the figure
    // placed after the loop goes beside the last row.
    const std::pair<const char*, QWidget*> travelFields[] = {{"Arrival Date", tfArrivalDate},
                                                             {"Departure Date", tfDepartDate},
                                                             {"Total Nights", tfNights},
                                                             {"Total Cost", tfCost}};
    int row = 0;
    for (const auto& [text, control] : travelFields) {
        QLabel* l = caption(QString::fromLatin1(text), control);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        travel->addWidget(l, row, 0);
        travel->addWidget(control, row, 1);
        ++row;
    }
    // After four fields row is 4, so row - 1 is 3, the row of Total Cost: the cost per day stands
    // to the right of the cost. A field added to the end of the table would move the figure down
    // with it.
    travel->addWidget(laPerDay, row - 1, 2);
    // The captions of both parts line up, and so do the list and the fields.
    for (QGridLayout* g : {listRow, travel}) {
        g->setColumnMinimumWidth(0, 130);
        g->setColumnMinimumWidth(1, 130);
        // Column 2 takes the spare width in both grids. In the list's grid it is empty, but
        // without the stretch there the two grids would divide their width differently and no
        // longer line up.
        g->setColumnStretch(2, 1);
    }
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addLayout(listRow, 1);
    left->addLayout(travel);

    auto* details = new QGridLayout;
    details->setHorizontalSpacing(10);
    details->setVerticalSpacing(8);
    const std::pair<const char*, QWidget*> detailFields[] = {{"Date Reservations Made", tfDateResMade},
                                                             {"Confirmation Number", tfConfirm},
                                                             {"Person taking reservation", tfResPerson},
                                                             {"Deposit Amount", tfDepositAmt},
                                                             {"Payment Method", pumPayMethod},
                                                             {"Cancellation Fees", tfCancelFee},
                                                             {"Sites(s) reserved", tfSitesRes},
                                                             {"Site Type", pumSiteType}};
    // Counting starts again because the details have a grid of their own.
    row = 0;
    for (const auto& [text, control] : detailFields) {
        QLabel* l = caption(QString::fromLatin1(text), control);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        details->addWidget(l, row, 0);
        details->addWidget(control, row, 1);
        ++row;
    }
    details->setColumnMinimumWidth(1, 200);
    auto* right = new QVBoxLayout;
    right->addLayout(details);
    // The stretch below the details keeps their rows together at the top when the left side is
    // taller.
    right->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(24);
    top->addLayout(left, 1);
    top->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbTrans2Hist);
    buttons->addStretch(1);
    buttons->addWidget(pbResDel);
    buttons->addWidget(pbResSave);

    // Passing the widget installs this layout on the tab. The layouts built above have no parent
    // until addLayout takes them in, and through that chain their controls are placed on the tab.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Spare height is shared 3 to 2 between the upper part and the note: of 100 extra pixels about
    // 60 go to the top and 40 to the note.
    layout->addLayout(top, 3);
    layout->addWidget(caption(QStringLiteral("Notes"), taNote));
    layout->addWidget(taNote, 2);
    layout->addLayout(buttons);

    // Gives the keyboard order explicitly, since the default would be the order of creation. The
    // cost per day is a label and is left out.
    GlobalModule::setTabChain({lbListResv, tfArrivalDate, tfDepartDate, tfNights, tfCost, tfDateResMade, tfConfirm,
                               tfResPerson, tfDepositAmt, pumPayMethod, tfCancelFee, tfSitesRes, pumSiteType, taNote,
                               pbTrans2Hist, pbResDel, pbResSave});
}

void ccCGResv::WireEvents()
{
    // Every field marks the reservation edited, the dates too when typed:
    // a typed date is kept like any other edit.
    for (const QString& column : ReservationRecords::Columns())
        m_editor->WatchField(ControlOf(column));
    // These two are already watched for edits; this second connection only works out the cost per
    // day. textChanged also fires when the program sets the text, unlike textEdited, which is how
    // nights written by TravelDatePicked reach the label.
    for (QLineEdit* f : {tfNights, tfCost})
        connect(f, &QLineEdit::textChanged, this, &ccCGResv::CostTextChange);
    // A right-click leaves a date as it is.
    GlobalModule::MakeDateField(tfDateResMade, GlobalModule::DateClear::Never, [this] { m_editor->MarkChanged(); });
    // The nights depend on these two dates alone, so they get a callback that marks the edit and
    // also counts the nights. The date the reservation was made only marks the edit.
    for (QLineEdit* date : {tfArrivalDate, tfDepartDate})
        GlobalModule::MakeDateField(date, GlobalModule::DateClear::Never, [this] { TravelDatePicked(); });
    connect(pbTrans2Hist, &QPushButton::clicked, this, &ccCGResv::pbTrans2Hist_Action);
}

// Compares the column with the object names of the controls, case included: "tfCost" finds the
// cost field, "tfcost" gives nullptr. WireEvents passes the result to the editor unchecked, so a
// column added to ReservationRecords::Columns() needs its control in this list too.
QWidget* ccCGResv::ControlOf(const QString& column) const
{
    const QList<QWidget*> controls{pumPayMethod, pumSiteType,   taNote,     tfArrivalDate, tfCancelFee,
                                   tfConfirm,    tfCost,        tfDateResMade, tfDepartDate, tfDepositAmt,
                                   tfNights,     tfResPerson,   tfSitesRes};
    for (QWidget* w : controls)
        if (w->objectName() == column)
            return w;
    return nullptr;
}

// ---- the routines of the tab

void ccCGResv::ResPopLB()
{
    m_editor->PopLB();
}

void ccCGResv::ResPopData()
{
    m_editor->PopData();
}

bool ccCGResv::ResUpdate()
{
    return m_editor->HandleSave();
}

// The two ways of clearing are alternatives: PageClear runs instead of ClearForm, not on top of
// it. When the list is emptied as well, that happens after the form was cleared.
void ccCGResv::ResDataClear(bool all)
{
    // All of it is the page's clearing; the tab's own keeps the list.
    if (all)
        m_form->PageClear();
    else
        m_form->ClearForm();
    if (all)
        lbListResv->DeleteAllRows();
}

void ccCGResv::AfterPageRest()
{
    m_form->AfterPageRest();
}

void ccCGResv::ResButChange(const QString& state)
{
    m_editor->ButChange(state);
}

void ccCGResv::HelpTagSet()
{
    // The preference is read when this runs, so a change of it needs another call to show in the
    // tooltips.
    HelpTags::Apply(
        {
            {{pumPayMethod, pumSiteType, taNote, tfDepositAmt, tfCancelFee, tfConfirm, tfCost, tfDateResMade, tfNights,
              tfResPerson, tfSitesRes},
             QStringLiteral("Optional")},
            {{tfArrivalDate, tfDepartDate}, QStringLiteral("Enter Date")},
            {pbResSave, QStringLiteral("Tap to save")},
            {pbResDel, QStringLiteral("Tape to delete")},
            {pbTrans2Hist, QStringLiteral("Tap to transfer this data to history.")},
            {lbListResv, QStringLiteral("List of reservation in database for this campground.")},
        },
        GlobalModule::PrefToolTip, QStringLiteral("\n"));
}

// ---- dates, nights and the cost per day

void ccCGResv::CostTextChange()
{
    // Loaded and typed figures alike; no nights leave the label as it was.
    if (const std::optional<QString> perDay = ReservationMath::CostPerDay(tfCost->text(), tfNights->text()))
        laPerDay->setText(*perDay);
}

void ccCGResv::TravelDatePicked()
{
    // Marked before the nights are looked at, so the new date counts as an edit even when the
    // return below leaves the nights alone.
    m_editor->MarkChanged();
    const std::optional<ReservationMath::PickedNights> n =
        ReservationMath::NightsAfterPick(tfArrivalDate->text(), tfDepartDate->text());
    // With no count to show, the nights field keeps the figure it had.
    if (!n)
        return;
    // A departure before the arrival stays visible as a negative count.
    if (n->warn)
        platform::dialogs().msgBox(QStringLiteral("Warning!  Arrival date after departure date."));
    // The count is written with or without the warning. A figure that differs from the old one
    // fires textChanged, so CostTextChange runs and the cost per day follows.
    tfNights->setText(QString::number(n->nights));
}

// ---- the transfer to the visit history

void ccCGResv::pbTrans2Hist_Action()
{
    // Checked before anything is asked, because the routine ends by deleting the reservation
    // selected in the list.
    if (GlobalModule::IsNOTvalidRow(lbListResv))
        return;
    // Only the seven values gathered below go over to the visit. The confirmation number, the
    // person, the deposit, the cancellation fee, the sites and the date the reservation was made
    // are not among them and go with the reservation when it is deleted.
    platform::Message question;
    question.icon = platform::Icon::Caution;
    question.text = QStringLiteral("Do you want to transfer selected record to history?\n\n Selected Reservation record "
                                   "will be delete after transfer.\n\nThis action cannot be undone.");
    question.actionButton = QStringLiteral("Yes");
    question.cancelButton = QStringLiteral("No");
    // Any answer other than Yes leaves here, before the form is read or a record is touched.
    if (platform::dialogs().show(question) != platform::Button::Action)
        return;
    // The form as shown, edits not yet saved included.
    const QMap<QString, QString> values{
        // A stored choice the pop-up does not list goes with the rest.
        {QStringLiteral("pumPayMethod"), m_form->Choice(QStringLiteral("pumPayMethod"))},
        {QStringLiteral("pumSiteType"), m_form->Choice(QStringLiteral("pumSiteType"))},
        {QStringLiteral("taNote"), StyledText::plainText(*taNote)},
        {QStringLiteral("tfArrivalDate"), tfArrivalDate->text()},
        {QStringLiteral("tfCost"), tfCost->text()},
        {QStringLiteral("tfDepartDate"), tfDepartDate->text()},
        {QStringLiteral("tfNights"), tfNights->text()}};
    // The reservation goes only once its visit is stored.
    if (!m_page->ccCGHist1->Transfer(values))
        return;
    // A new reservation being typed went over as it stood: the stored one
    // selected in the list was not handed over and stays, on show again.
    if (m_editor->NewFlag()) {
        // Say one reservation is selected in the list while another is being typed: the typed one
        // has become a visit, the selected one is loaded again, and nothing is deleted. Going on
        // to HandleDelete would remove a reservation that was never transferred.
        m_editor->PopData();
        return;
    }
    // The visit now holds what the form showed: the selected reservation is
    // deleted without a second question, its edits with it.
    m_editor->SetState(RecordEditor::State::New);
    // The user has already agreed in the question above. The switch belongs to the form that the
    // editor also uses for the Delete button, so it is off for this one call only and has to be
    // turned on again right after, whatever came of the deletion.
    m_form->SetAskBeforeDelete(false);
    m_editor->HandleDelete();
    m_form->SetAskBeforeDelete(true);
}
