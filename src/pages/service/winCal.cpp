/*
 * Builds a window-modal sheet that adds and subtracts typed amounts and can put the result into
 * one cost field of the service page. The plus and minus buttons parse the amount field, change
 * the running total Amt and then call enter(), which adds the list row and redraws the total
 * label. Double-clicking a row, once confirmed, takes that row's shown amount back off Amt.
 * Closing takes the total from the label, not from Amt, so code that changes Amt has to refresh
 * the label as well.
 */
#include "pages/service/winCal.h"

#include "pages/RecordEditor.h"
#include "pages/service/CostWorksheet.h"
#include "pages/service/ServiceContainerControl.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/EscapeIgnored.h"
#include "platform/widgets/FigureNames.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// A QPointer turns null by itself when the sheet is destroyed, so the destructor has nothing to
// reset. It follows the object's life, not its visibility.
QPointer<winCal> s_sheet;

// The positions handed to Place are laid out against this size: Close starts at 335 and is 80
// wide, which leaves 20 of the 435 free at the right.
constexpr int kWidth = 435;
constexpr int kHeight = 420;

const char* const kSheetLines[] = {
    "        WORK SHEET",
    "Enter amount(s) in field below, click + or - to enter amount in column at right.",
    "List at right will be accumulated and total shown below list,",
    "Select popup menu for field to enter (replace) total into.",
    "To remove an (error) amount double click on the amount and reply to dialog.",
    "Click \"Close\" button to move amount into selected field and close this window.",
    "Click \"Cancel\" button to close this window without any action.",
};

QToolButton* bevelButton(const QString& caption, const QString& accessible, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setAccessibleName(accessible);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // A click leaves the keyboard in the amount field; Tab still reaches it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

winCal::winCal(ServiceContainerControl* page)
    : QDialog(page ? page->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_page(page)
{
    // A sheet: it holds the main window only, not the program's other windows.
    setWindowModality(Qt::WindowModal);
    // No button cancels the sheet: Escape does nothing.
    platform::EscapeIgnored::Install(this);
    s_sheet = this;
    setObjectName(QStringLiteral("winCal"));
    setWindowTitle(QStringLiteral("Calculate"));
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    lbCal = new platform::ListBox(this);
    lbCal->setObjectName(QStringLiteral("lbCal"));
    lbCal->setAccessibleName(QStringLiteral("Amounts"));
    lbCal->SetColumnCount(2);
    lbCal->SetHasHeading(true);
    lbCal->SetHeading(0, QStringLiteral("Row"));
    lbCal->SetHeading(1, QStringLiteral("Amount"));
    // The amount column takes the rest, so a large amount is not cut off.
    lbCal->SetColumnWidths(QStringLiteral("35%,*"));
    lbCal->SetSelectionMode(platform::ListBox::SelectionType::Single);
    lbCal->SetHorizontalGridLines(true);
    lbCal->SetHorizontalGridLineStyle(Qt::DotLine);
    lbCal->SetVerticalGridLines(true);
    lbCal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbCal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbCal->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbCal->header()->setSectionsMovable(false);
    anchors->Place(lbCal, 20, 14, 160, 350, LockTop | LockBottom | LockLeft);

    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // Without auto-default, Cancel cannot take over the default role when it gets the focus, so
    // Close stays the button that Return presses.
    pbCancel->setAutoDefault(false);
    anchors->Place(pbCancel, 243, 385, 80, 20, LockBottom | LockRight);
    pbClose = new QPushButton(QStringLiteral("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setDefault(true);
    anchors->Place(pbClose, 335, 385, 80, 20, LockBottom | LockRight);

    tfAmt = platform::NoLengthLimit(new QLineEdit(this));
    tfAmt->setObjectName(QStringLiteral("tfAmt"));
    tfAmt->setPlaceholderText(QStringLiteral("Amount"));
    tfAmt->setAccessibleName(QStringLiteral("Amount"));
    anchors->Place(tfAmt, 205, 305, 116, 22, LockBottom | LockRight);
    bbAdd = bevelButton(QStringLiteral("+"), QStringLiteral("Add amount"), this);
    bbAdd->setObjectName(QStringLiteral("bbAdd"));
    anchors->Place(bbAdd, 322, 305, 22, 22, LockBottom | LockRight);
    bbSub = bevelButton(QStringLiteral("-"), QStringLiteral("Subtract amount"), this);
    bbSub->setObjectName(QStringLiteral("bbSub"));
    anchors->Place(bbSub, 347, 305, 22, 22, LockBottom | LockRight);

    // This text is more than display: pbClose_Action reads the total back from it. The starting
    // "0" is what gets passed on when no amount was entered.
    laTot = new QLabel(QStringLiteral("0"), this);
    laTot->setObjectName(QStringLiteral("laTot"));
    anchors->Place(laTot, 65, 376, 119, 29, LockBottom | LockLeft);
    Label1[1] = new QLabel(QStringLiteral("Total:"), this);
    Label1[1]->setObjectName(QStringLiteral("Label1"));
    // Both labels carry the object name "Label1"; the index property tells them apart.
    Label1[1]->setProperty("index", 1);
    Label1[1]->setBuddy(laTot);
    platform::NameFigure(laTot, QStringLiteral("Total"));
    anchors->Place(Label1[1], 20, 376, 45, 29, LockBottom | LockLeft);

    pumCal = new platform::PopupMenu(this);
    pumCal->setObjectName(QStringLiteral("pumCal"));
    pumCal->setAccessibleName(QStringLiteral("Replace"));
    anchors->Place(pumCal, 277, 339, 138, 20, LockBottom | LockRight);
    Label1[0] = new QLabel(QStringLiteral("Replace"), this);
    Label1[0]->setObjectName(QStringLiteral("Label1"));
    Label1[0]->setProperty("index", 0);
    Label1[0]->setBuddy(pumCal);
    anchors->Place(Label1[0], 205, 340, 64, 20, LockBottom | LockRight);

    QStringList lines;
    for (const char* line : kSheetLines)
        lines << QString::fromLatin1(line);
    Label3 = new QLabel(lines.join(QStringLiteral("\n\n")), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = Label3->font();
    small.setPixelSize(10);
    Label3->setFont(small);
    anchors->Place(Label3, 192, 14, 223, 279, LockTop | LockLeft);

    GlobalModule::setTabChain({lbCal, pbCancel, pbClose, tfAmt, bbAdd, bbSub, pumCal});
    GlobalModule::FilterNumberKeys(tfAmt);
    // Qt runs the filter installed last first, so this one sees a key before filters put on the
    // field earlier.
    tfAmt->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // not see the double-click.
    lbCal->viewport()->installEventFilter(this);

    connect(pbCancel, &QPushButton::clicked, this, &winCal::pbCancel_Action);
    connect(pbClose, &QPushButton::clicked, this, &winCal::pbClose_Action);
    connect(bbAdd, &QToolButton::clicked, this, &winCal::bbAdd_Action);
    connect(bbSub, &QToolButton::clicked, this, &winCal::bbSub_Action);
    // m_pressedRow is read when the signal fires, not when it is connected; by then eventFilter
    // has stored the row for this double-click.
    connect(lbCal, &platform::ListBox::doubleClick, this, [this] { lbCal_DoubleClick(m_pressedRow); });

    lbCal_Open();
    Event_Open();
    tfAmt->setFocus();
}

winCal::~winCal() = default;

winCal* winCal::existing()
{
    return s_sheet;
}

void winCal::lbCal_Open()
{
    lbCal->SetColumnAlignment(0, platform::ListBox::Alignment::Decimal);
    lbCal->SetColumnAlignmentOffset(0, -20);
}

void winCal::Event_Open()
{
    // Emptying the menu first keeps a repeated call from doubling the choices.
    pumCal->DeleteAllRows();
    pumCal->AddRows(CostWorksheet::TargetChoices());
    pumCal->SetListIndex(0);
}

bool winCal::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tfAmt && e->type() == QEvent::KeyPress) {
        // Return in the amount field is refused like any other key that is
        // not part of a number: it must not close the sheet with the typed
        // amount never entered.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (watched == lbCal->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = lbCal->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // Empty space gives an invalid index and so -1, which lbCal_DoubleClick turns away. The
        // event still goes on to the list, since only Return and Enter are swallowed here.
        m_pressedRow = at.isValid() ? at.row() : -1;
    }
    return QDialog::eventFilter(watched, e);
}

// Amt must already include the new amount, because the label is drawn from it here. The row number
// is the count before adding plus one: with three rows listed, the new one is 4.
void winCal::enter(double shown)
{
    lbCal->AddRow(QStringList{QString::number(lbCal->ListCount() + 1), CostWorksheet::MoneyText(shown)});
    laTot->setText(CostWorksheet::MoneyText(Amt));
    tfAmt->clear();
    tfAmt->setFocus();
}

void winCal::bbAdd_Action()
{
    const double v = CostWorksheet::EnteredAmount(tfAmt->text());
    Amt += v;
    enter(v);
}

void winCal::bbSub_Action()
{
    const double v = CostWorksheet::EnteredAmount(tfAmt->text());
    Amt -= v;
    // Subtracting from 0 instead of negating keeps a zero amount from becoming negative zero.
    // Taking 25 off a total of 100 leaves Amt at 75 and lists -25.
    enter(0 - v);
}

void winCal::lbCal_DoubleClick(int row)
{
    // Covers the -1 stored for a double-click outside the rows.
    if (row < 0 || row >= lbCal->ListCount())
        return;
    const QString amount = lbCal->Cell(row, 1);
    if (!GlobalModule::AskYesNo(CostWorksheet::DeleteQuestion(amount, row + 1)))
        return;
    // The signed cell text is the only record of a row's amount, so removing works for both
    // buttons: dropping a -25 row from a total of 75 gives 75 - (-25) = 100.
    Amt -= CostWorksheet::CellAmount(amount);
    laTot->setText(CostWorksheet::MoneyText(Amt));
    tfAmt->clear();
    lbCal->RemoveRow(row);
}

void winCal::pbCancel_Action()
{
    // reject() ends in the overridden done(), so the page is marked changed although no cost field
    // was touched.
    reject();
}

void winCal::pbClose_Action()
{
    using CostWorksheet::Target;
    const Target target = CostWorksheet::TargetOf(pumCal->Text());
    // Returning here leaves the sheet open with its rows and total intact.
    if (target == Target::None) {
        platform::dialogs().msgBox(QStringLiteral("Please make a selection or cancel"));
        return;
    }
    // If the page is already gone, the total is dropped and the sheet still closes.
    if (ServiceContainerControl* page = m_page) {
        // Each target except None picks a field, and None has returned above, so a field is set
        // before setText. A new target needs its own case.
        QLineEdit* field = nullptr;
        switch (target) {
        case Target::Labor: field = page->FldServCost_labor; break;
        case Target::Parts: field = page->FldServCost_Parts; break;
        case Target::Shop: field = page->FldServCost_shop; break;
        case Target::Discount: field = page->FldServCost_disc; break;
        case Target::Tax: field = page->FldServCost_tax; break;
        case Target::None: break;
        }
        // As if typed: the page recomputes its total.
        field->setText(CostWorksheet::FieldText(laTot->text()));
    }
    accept();
}

void winCal::done(int result)
{
    // Marking comes before QDialog::done, which hides the sheet and emits finished, so whoever
    // handles that signal finds the page already marked.
    if (ServiceContainerControl* page = m_page)
        page->Editor().MarkChanged();
    QDialog::done(result);
}
