/*
 * Builds the form that edits one enhancement project and keeps its linked services, linked
 * components and grand total on show. CreateControls makes and places the controls once;
 * FillCostLists then takes a project's id, stores it in CurEhID, reads the linked records and
 * writes their rows and the totals. The four + and - handlers link or unlink against CurEhID and
 * then emit costsChanged instead of filling the lists themselves. With CurEhID at zero or below,
 * the + handlers link nothing. The indirect cost list is only built and aligned here; its rows are
 * handled by IndirectCostForm.
 */
#include "pages/enhancements/ccEnhData.h"

#include "data/GlobalModule.h"
#include "pages/enhancements/EnhancementRecords.h"
#include "pages/enhancements/ServiceMenuModel.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/DropDownListStyle.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/StyleKeys.h"
#include "shared/Alerts.h"
#include "shared/RowStripes.h"
#include "shared/WindowFonts.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

namespace {

using namespace EnhancementRecords;

// Positions on the form are given in this space, so changing it shifts the meaning of the
// coordinates in CreateControls. The title, for example, starts at 75 and is 785 wide, which
// leaves 20 of the 880 free at the right. The box of indirect costs has its own, smaller space.
const QSize kDesignSize(880, 550);
const QString kDetailsWhere = QStringLiteral("ccEnhData.DataPopData");

// The lists' shared look: headings, grid, one row at a time, no dragging.
void setUpList(platform::ListBox* list, const QStringList& headings, const QString& widths)
{
    list->SetColumnCount(headings.size());
    list->SetHasHeading(true);
    for (int c = 0; c < headings.size(); ++c)
        list->SetHeading(c, headings.at(c));
    // Callers give one width fewer than they have headings: "10%,65%" for three columns leaves 25%
    // that no width claims, and the last column, the cost, is given none.
    list->SetColumnWidths(widths);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    list->SetVerticalGridLines(true);
    GlobalModule::SetPixelSize(list, 12);
    GlobalModule::StripeEvenRows(list);
    list->SetPaintsEmptyRows(true);
}

// A linked record's row, or the total row, of the service or component list.
void addRows(platform::ListBox& list, const std::vector<CostRow>& rows, bool dates, const QString& totalLabel)
{
    // The cost is the last column in both layouts: ID, name, start, end, cost makes it 4, and ID,
    // name, cost makes it 2. A column added to a list has to be reflected here and in the cells
    // below.
    const int costColumn = dates ? 4 : 2;
    double sum = 0;
    for (const CostRow& r : rows) {
        QStringList cells{QString::number(r.id), r.name};
        if (dates)
            cells << r.start << r.end;
        cells << RowAmount(r.cost);
        list.AddRow(cells);
        // The cell shows the text of RowAmount, while the tag keeps the cost as a number. The row
        // must already be added, since LastIndex is what finds it.
        list.SetCellTag(list.LastIndex(), costColumn, r.cost);
        sum += r.cost;
    }
    // The total row is added even when there are no records, with a sum of 0. Its ID cell stays
    // empty and its label takes the name column. With dates, costs of 100 and 50.5 end in an empty
    // ID, the label, two empty cells and the text for 150.5.
    QStringList total{QString(), totalLabel};
    if (dates)
        total << QString() << QString();
    total << TotalRowAmount(sum);
    list.AddRow(total);
}

// Gives back the number of the button pressed; rowToRemove takes 1 as Yes and everything else as a
// refusal.
int yesNo(const QString& question)
{
    return GlobalModule::Alert(GlobalModule::AlertType::Question, question, QString(), QStringLiteral("Yes"),
                               QStringLiteral("No"), QString());
}

} // namespace

ccEnhData::ccEnhData(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccEnhData"));
    resize(kDesignSize);
    // Has to run before the connects below, which need the buttons to exist.
    CreateControls();
    connect(bbServAdd, &QToolButton::clicked, this, &ccEnhData::bbServAdd_Action);
    connect(bbServDel, &QToolButton::clicked, this, &ccEnhData::bbServDel_Action);
    connect(bbPartAdd, &QToolButton::clicked, this, &ccEnhData::bbPartAdd_Action);
    connect(bbPartDel, &QToolButton::clicked, this, &ccEnhData::bbPartDel_Action);
}

// Nothing is deleted by hand: the controls are created with a parent, and Qt deletes children
// along with it.
ccEnhData::~ccEnhData() = default;

QSize ccEnhData::DesignSize()
{
    return kDesignSize;
}

// The buddy must exist already, so callers create the control first and its label second. The
// label becomes a child of this form, which is why the one inside idcBox is built by hand instead.
QLabel* ccEnhData::label(const char* name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    GlobalModule::SetPixelSize(l, 11, true);
    l->setBuddy(buddy);
    return l;
}

void ccEnhData::placePicker(const Picker& p, QPoint captionAt, QRect menuFrame, QPoint addAt, int captionWidth)
{
    GlobalModule::SetPixelSize(p.menu, 12, true);
    m_anchors->Place(p.caption, captionAt.x(), captionAt.y(), captionWidth, 20);
    m_anchors->Place(p.menu, menuFrame.left(), menuFrame.top(), menuFrame.width(), menuFrame.height());
    m_anchors->Place(p.add, addAt.x(), addAt.y(), 22, 22);
    // The pair shares an edge.
    m_anchors->Place(p.remove, addAt.x() + 21, addAt.y(), 22, 22);
    // The remove button starts 21 to the right of an add button 22 wide, so they overlap by one
    // pixel: with the add button at 304, its last column is 325 and the other begins there. The
    // overlap is recorded by object name, so the add button must be named before this.
    p.remove->setProperty("liesOver", p.add->objectName());
}

QToolButton* ccEnhData::sign(const char* name, const QString& caption, const QString& accessible)
{
    QToolButton* b = bevel(name, caption, accessible);
    // A new font replaces the one bevel set, so the bold of bevel is not carried over. The style
    // hint lets Qt fall back to another monospaced font where this family is not installed.
    QFont f(QStringLiteral("Source Code Pro"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(18);
    b->setFont(f);
    return b;
}

// The accessible name tells apart buttons whose captions do not, such as the two "+" signs. The
// button is made a child of this form; a caller that wants it elsewhere has to move it afterwards.
QToolButton* ccEnhData::bevel(const char* name, const QString& caption, const QString& accessible)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setAccessibleName(accessible);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The order of the steps matters. The anchors come first because placing needs them, controls come
// before the labels that point at them, and EnhanDetailInit comes last because it works on all
// three lists. Qt's default Tab order also follows creation, so moving a block can change where
// Tab goes next.
void ccEnhData::CreateControls()
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    m_anchors = new platform::Anchors(this, kDesignSize);

    tfProjTitle = platform::NoLengthLimit(new QLineEdit(this));
    tfProjTitle->setObjectName(QStringLiteral("tfProjTitle"));
    tfProjTitle->setAccessibleName(QStringLiteral("Project Title"));
    GlobalModule::SetPixelSize(tfProjTitle, 24, true);
    Label3 = label("Label3", QStringLiteral("Project Title"), tfProjTitle);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_anchors->Place(Label3, 8, 7, 55, 40);
    m_anchors->Place(tfProjTitle, 75, 7, 785, 40, LockLeft | LockTop | LockRight);

    pumVeh = new platform::PopupMenu(this);
    pumVeh->setObjectName(QStringLiteral("pumVeh"));
    pumVeh->setAccessibleName(QStringLiteral("Vehicle"));
    Label1 = label("Label1", QStringLiteral("Vehicle"), pumVeh);
    GlobalModule::SetPixelSize(pumVeh, 12, true);
    m_anchors->Place(Label1, 20, 59, 52, 20);
    m_anchors->Place(pumVeh, 75, 59, 157, 20);

    tfStartDate = platform::NoLengthLimit(new QLineEdit(this));
    tfStartDate->setObjectName(QStringLiteral("tfStartDate"));
    tfStartDate->setAccessibleName(QStringLiteral("Start Date"));
    tfEndDate = platform::NoLengthLimit(new QLineEdit(this));
    tfEndDate->setObjectName(QStringLiteral("tfEndDate"));
    tfEndDate->setAccessibleName(QStringLiteral("End Date"));
    for (QLineEdit* f : {tfStartDate, tfEndDate}) {
        f->setAlignment(Qt::AlignCenter);
        f->setPlaceholderText(QStringLiteral("mm/dd/yyyyy"));
    }
    Label4 = label("Label4", QStringLiteral("Start Date"), tfStartDate);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5 = label("Label5", QStringLiteral("End Date"), tfEndDate);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_anchors->Place(Label4, 254, 59, 64, 20);
    m_anchors->Place(tfStartDate, 330, 57, 110, 22);
    m_anchors->Place(Label5, 471, 59, 56, 20);
    m_anchors->Place(tfEndDate, 539, 57, 110, 22);

    ftcdesc = new QTextEdit(this);
    ftcdesc->setObjectName(QStringLiteral("ftcdesc"));
    ftcdesc->setAccessibleName(QStringLiteral("Description of Enhancement"));
    ftcdesc->setAcceptRichText(true);
    platform::StyleKeys::Install(ftcdesc);
    // Tab leaves the description for the next control instead of typing a tab character into it.
    ftcdesc->setTabChangesFocus(true);
    Label11 = label("Label11", QStringLiteral("Description of Enhancement"), ftcdesc);
    m_anchors->Place(Label11, 20, 99, 255, 20);
    m_anchors->Place(ftcdesc, 20, 123, 656, 62, LockLeft | LockTop | LockRight);

    BtnDel = new QPushButton(QStringLiteral("Delete"), this);
    BtnDel->setObjectName(QStringLiteral("BtnDel"));
    BtnSave = new QPushButton(QStringLiteral("New"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    // In a dialog, an auto-default button can be pressed by Enter typed in a field; turning this
    // off keeps Enter from deleting or saving the project.
    for (QPushButton* b : {BtnDel, BtnSave})
        b->setAutoDefault(false);
    m_anchors->Place(BtnDel, 688, 158, 80, 20, LockTop | LockRight);
    m_anchors->Place(BtnSave, 780, 158, 80, 20, LockTop | LockRight);

    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    m_anchors->Place(Separator1, 0, 189, 880, 4, LockLeft | LockTop | LockRight);

    // The indirect costs with their three buttons: their own editor's scope.
    idcBox = new QWidget(this);
    idcBox->setObjectName(QStringLiteral("idcBox"));
    m_anchors->Place(idcBox, 20, 195, 480, 99);
    {
        // Places inside the box count from its own corner: Label9 at 0, 2 here stands at 20, 197
        // on the form, since the box itself is at 20, 195.
        auto* box = new platform::Anchors(idcBox, QSize(480, 99));
        lbIDC = new platform::ListBox(idcBox);
        lbIDC->setObjectName(QStringLiteral("lbIDC"));
        lbIDC->setAccessibleName(QStringLiteral("Indirect Cost"));
        setUpList(lbIDC, {QStringLiteral("ID"), QStringLiteral("Description"), QStringLiteral("Cost")},
                  QStringLiteral("7%,80%"));
        Label9 = new QLabel(QStringLiteral("Indirect Cost"), idcBox);
        Label9->setObjectName(QStringLiteral("Label9"));
        GlobalModule::SetPixelSize(Label9, 11, true);
        Label9->setBuddy(lbIDC);
        bbIDCostAdd = bevel("bbIDCostAdd", QStringLiteral("New"), QStringLiteral("New Indirect Cost"));
        bbIDCostDel = bevel("bbIDCostDel", QStringLiteral("Del"), QStringLiteral("Delete Indirect Cost"));
        bbIDCostSave = bevel("bbIDCostSave", QStringLiteral("Save"), QStringLiteral("Save Indirect Cost"));
        for (QToolButton* b : {bbIDCostAdd, bbIDCostDel, bbIDCostSave}) {
            // bevel made the button a child of the form, but its place is given in the box's
            // coordinates. Qt hides a visible widget when its parent changes; as nothing is on
            // show yet, the buttons simply appear with the box.
            b->setParent(idcBox);
            GlobalModule::SetPixelSize(b, 10, true);
        }
        // Copied after the loop so that the size and weight set there are kept; only the New
        // button changes family.
        QFont mono = bbIDCostAdd->font();
        mono.setFamily(QStringLiteral("Source Code Pro"));
        mono.setStyleHint(QFont::Monospace);
        bbIDCostAdd->setFont(mono);
        box->Place(Label9, 0, 2, 100, 20);
        box->Place(bbIDCostAdd, 391, 0, 28, 24);
        box->Place(bbIDCostDel, 419, 0, 30, 24);
        box->Place(bbIDCostSave, 449, 0, 30, 24);
        // The buttons cover rows 0 to 23 and the list begins at 23, so they share one row of
        // pixels. Its 76 rows then end at 99, the height of the box.
        box->Place(lbIDC, 0, 23, 480, 76);
        // The buttons' bottom edge lies on the list's top one.
        for (QToolButton* b : {bbIDCostAdd, bbIDCostDel, bbIDCostSave})
            b->setProperty("liesOver", lbIDC->objectName());
    }

    pumService = new platform::PopupMenu(this);
    pumService->setObjectName(QStringLiteral("pumService"));
    pumService->setAccessibleName(QStringLiteral("Select Service"));
    // Its width is fixed: measuring every row's text would cost as much as
    // making them.
    pumService->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Opening it reads and measures only the rows it shows: a list that
    // drops down, with rows of one height.
    auto* dropDown = new platform::DropDownListStyle;
    // setStyle does not take ownership, so the style is parented to the menu to be deleted with
    // it.
    dropDown->setParent(pumService);
    pumService->setStyle(dropDown);
    // The rows past the first screens are laid out while events are
    // processed: a list of every service opens as quickly as a short one.
    if (auto* rows = qobject_cast<QListView*>(pumService->view())) {
        // Equal heights let the view measure one row and use the result for the rest, instead of
        // asking the model for the text of every service.
        rows->setUniformItemSizes(true);
        rows->setLayoutMode(QListView::Batched);
        // Rows laid out per pass: 10,000 services and the empty first row take 21 passes, with
        // other events handled in between.
        rows->setBatchSize(500);
    }
    // Until PopMenu calls Reload the model has counted no services, so the menu holds just its
    // empty first row.
    m_serviceRows = new ServiceMenuModel(pumService);
    {
        // Giving a combo box a model makes it choose a row and announce it. The blocker keeps that
        // silent, the index goes back to -1, and signals resume at the end of the block.
        const QSignalBlocker quiet(pumService);
        pumService->setModel(m_serviceRows);
        pumService->SetListIndex(-1);
    }
    Label6 = label("Label6", QStringLiteral("Select Service"), pumService);
    bbServAdd = sign("bbServAdd", QStringLiteral("+"), QStringLiteral("Add Service"));
    bbServDel = sign("bbServDel", QStringLiteral("-"), QStringLiteral("Remove Service"));
    placePicker({Label6, pumService, bbServAdd, bbServDel}, QPoint(20, 306), QRect(20, 328, 283, 20), QPoint(304, 328));

    lbServ = new platform::ListBox(this);
    lbServ->setObjectName(QStringLiteral("lbServ"));
    lbServ->setAccessibleName(QStringLiteral("Service List"));
    setUpList(lbServ,
              {QStringLiteral("ID"), QStringLiteral("Component"), QStringLiteral("Start"), QStringLiteral("End"),
               QStringLiteral("Cost")},
              QStringLiteral("10%,35%,20%,20%"));
    Label7 = label("Label7", QStringLiteral("Service List"), lbServ);
    m_anchors->Place(Label7, 20, 359, 100, 20);
    m_anchors->Place(lbServ, 20, 379, 479, 151, LockLeft | LockTop | LockBottom);

    pumPart = new platform::PopupMenu(this);
    pumPart->setObjectName(QStringLiteral("pumPart"));
    pumPart->setAccessibleName(QStringLiteral("Select Component"));
    Label2 = label("Label2", QStringLiteral("Select Component"), pumPart);
    bbPartAdd = sign("bbPartAdd", QStringLiteral("+"), QStringLiteral("Add Component"));
    bbPartDel = sign("bbPartDel", QStringLiteral("-"), QStringLiteral("Remove Component"));
    placePicker({Label2, pumPart, bbPartAdd, bbPartDel}, QPoint(524, 197), QRect(524, 218, 281, 20), QPoint(807, 217),
                125);

    lbPart = new platform::ListBox(this);
    lbPart->setObjectName(QStringLiteral("lbPart"));
    lbPart->setAccessibleName(QStringLiteral("Component List"));
    setUpList(lbPart, {QStringLiteral("ID"), QStringLiteral("Component"), QStringLiteral("Cost")},
              QStringLiteral("10%,65%"));
    Label10 = label("Label10", QStringLiteral("Component List"), lbPart);
    m_anchors->Place(Label10, 524, 250, 100, 20);
    m_anchors->Place(lbPart, 524, 271, 336, 259, LockLeft | LockTop | LockRight | LockBottom);

    // The word is a stand-by text that remains until ShowTotal first replaces it.
    laTotal = new QLabel(QStringLiteral("total"), this);
    laTotal->setObjectName(QStringLiteral("laTotal"));
    laTotal->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GlobalModule::SetPixelSize(laTotal, 14, true);
    // The box reaches on to the form's edge, further than 225, so a total in
    // the hundreds of thousands is not cut.
    m_anchors->Place(laTotal, 600, 530, 280, 20, LockRight | LockBottom);

    EnhanDetailInit();
}

// Numbers and dates are aligned right, while the name or description in column 1 keeps the
// default. The indirect cost list gets its alignment here too, but its rows are left alone.
void ccEnhData::EnhanDetailInit()
{
    lbServ->DeleteAllRows();
    for (int c : {0, 2, 3, 4})
        lbServ->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    // Marked as sorted by the ID; a fill keeps the order it reads.
    lbServ->SetSortedColumn(0);
    lbPart->DeleteAllRows();
    for (int c : {0, 2})
        lbPart->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    lbPart->SetSortedColumn(0);
    for (int c : {0, 2})
        lbIDC->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    lbIDC->SetSortedColumn(-1);
}

// Each menu treats its choice differently: the vehicle is kept by name, the component is dropped,
// and the service falls back to the empty first row.
void ccEnhData::PopMenu()
{
    // The program fills these: a choice it makes is no edit. Every fill of
    // the project list refills them; menus that already hold the names keep
    // them, with the choice a refill would leave.
    pumVeh->blockSignals(true);
    // Remembered as text because its position may change: if A, B, C becomes B, C, a chosen B
    // moves from row 1 to row 0. A name no longer listed makes findText return -1, which leaves
    // nothing chosen.
    const QString vehicle = pumVeh->ListIndex() >= 0 ? pumVeh->Text() : QString();
    if (pumVeh->HoldsRows(GlobalModule::VehicleList)) {
        pumVeh->SetListIndex(vehicle.isEmpty() ? -1 : pumVeh->findText(vehicle));
    } else {
        pumVeh->DeleteAllRows();
        pumVeh->AddRows(GlobalModule::VehicleList);
        if (!vehicle.isEmpty())
            pumVeh->SetListIndex(pumVeh->findText(vehicle));
    }
    pumVeh->blockSignals(false);

    // A component is chosen anew after every refill of the menus; one
    // chosen goes as the menu is emptied, not as a choice.
    if (pumPart->ListIndex() >= 0 || !pumPart->HoldsRows(GlobalModule::PartList)) {
        pumPart->DeleteAllRows();
        pumPart->AddRows(GlobalModule::PartList);
    }
    pumPart->SetListIndex(-1);
    // As a refill would, a choice goes back to the empty first row.
    const int chosen = pumService->ListIndex();
    const QSignalBlocker quiet(pumService);
    // The chosen index is read before this call because a model reset makes the combo box lose it.
    // Reload may also keep its rows when nothing was written; setting the index afterwards gives
    // the same outcome either way.
    m_serviceRows->Reload();
    pumService->SetListIndex(chosen >= 0 ? 0 : -1);
}

// Returns false as soon as the services or the components cannot be read. Both lists then stay
// disabled and the total keeps its former text, so the caller must not take the lists as filled. A
// project with no links is no failure: it gets two total rows of 0.
bool ccEnhData::FillCostLists(qint64 project)
{
    // Set before any read, so CurEhID names the new project even when the fill fails.
    CurEhID = project;
    lbPart->setEnabled(false);
    lbServ->setEnabled(false);
    // Another project's rows never stay beside this one's.
    lbServ->DeleteAllRows();
    const auto services = LinkedServices(project, kDetailsWhere);
    if (!services)
        return false;
    {
        // Lives only for this block, so the refill of one list is over before the other is
        // touched.
        const platform::ListBox::Refill refill(*lbServ);
        addRows(*lbServ, *services, true, kServiceTotalLabel);
    }
    lbPart->DeleteAllRows();
    const auto components = LinkedComponents(project, kDetailsWhere);
    if (!components)
        return false;
    {
        const platform::ListBox::Refill refill(*lbPart);
        addRows(*lbPart, *components, false, kComponentTotalLabel);
    }
    // The rows stand in the order they were linked, their total last: no
    // heading is marked.
    lbServ->SetSortedColumn(-1);
    lbPart->SetSortedColumn(-1);
    // Reached only after both reads succeeded, so an enabled list never shows half of a fill.
    lbPart->setEnabled(true);
    lbServ->setEnabled(true);
    bool costsRead = true;
    const double indirect = Sum(IndirectCosts(project, &costsRead));
    // The sum just read counts unless that read failed and the listed costs belong to this same
    // project; then the listed sum stands in. With services 100, components 50 and a failed read
    // for project 7, a listed sum of 25 for project 7 gives 175, but one listed for project 3 is
    // ignored. A failed read of indirect costs does not make the fill fail.
    ShowTotal(Sum(*services), Sum(*components),
              costsRead || IdcListedFor != project ? indirect : IdcListedSum);
    return true;
}

void ccEnhData::ShowTotal(double services, double components, double indirect)
{
    laTotal->setText(GrandTotalText(services + components + indirect));
}

// With CurEhID at 0 the + handlers stop before linking. Enabling the lists undoes what a failed
// fill left behind; no total row is added and laTotal is not touched.
void ccEnhData::ClearCostLists()
{
    CurEhID = 0;
    for (platform::ListBox* list : {lbServ, lbPart}) {
        list->DeleteAllRows();
        list->setEnabled(true);
    }
}

void ccEnhData::SetButtons(bool projectShown, QWidget* galleryAdd)
{
    // The casts give the list one element type, which the loop needs because galleryAdd is a plain
    // QWidget. That button comes from the caller and may be null. The project's own New and Delete
    // buttons are not governed here.
    for (QWidget* b : {static_cast<QWidget*>(bbIDCostAdd), static_cast<QWidget*>(bbIDCostDel),
                       static_cast<QWidget*>(bbIDCostSave), static_cast<QWidget*>(bbPartAdd),
                       static_cast<QWidget*>(bbPartDel), static_cast<QWidget*>(bbServAdd),
                       static_cast<QWidget*>(bbServDel), galleryAdd})
        if (b)
            b->setEnabled(projectShown);
}

void ccEnhData::refreshCosts()
{
    // The page reads the lists again: a read that fails is told once.
    emit costsChanged();
}

// ---- linking

QString ccEnhData::chosen(const platform::PopupMenu* menu) const
{
    // An empty result means the user has already been told, so callers just return. The empty
    // first row of the service menu counts as no choice.
    const QString text = menu->Text();
    if (text.isEmpty())
        platform::dialogs().msgBox(QStringLiteral("Please select item from popup menu to the left of button."));
    return text;
}

// Returns -1 both when no row is selected and when the question is refused. Only the first case
// has the lists read again; a refusal leaves them as they are.
int ccEnhData::rowToRemove(platform::ListBox* list)
{
    const int row = list->ListIndex();
    if (row < 0) {
        platform::dialogs().msgBox(QStringLiteral("No row selected."));
        refreshCosts();
        return -1;
    }
    return yesNo(QStringLiteral("Delete selected row?")) == 1 ? row : -1;
}

void ccEnhData::bbServAdd_Action()
{
    const QString row = chosen(pumService);
    if (row.isEmpty())
        return;
    // The id is taken from the row's text, "12 * 12" giving 12, because a row's position says
    // nothing about it: service 12 may well be in row 1. A negative id means the text names no
    // service.
    const qint64 id = ServiceIdOfRow(row);
    if (id < 0 || CurEhID <= 0)
        return;
    // Any result but Cancelled has the lists read again.
    if (LinkService(id, CurEhID, this) == LinkResult::Cancelled)
        return;
    refreshCosts();
}

void ccEnhData::bbServDel_Action()
{
    const int row = rowToRemove(lbServ);
    // The total row names no service, and neither does a row without a component.
    if (row < 0 || lbServ->Cell(row, 1).isEmpty())
        return;
    // Column 0 holds the id that addRows wrote as plain digits, so it converts straight back. The
    // refresh that follows may renumber the rows, so the row index must not be used after it.
    UnlinkService(lbServ->Cell(row, 0).toLongLong(), CurEhID);
    refreshCosts();
}

void ccEnhData::bbPartAdd_Action()
{
    const QString name = chosen(pumPart);
    // The tests run from left to right, so LinkComponent is not called without a name and a
    // project.
    if (name.isEmpty() || CurEhID <= 0 || LinkComponent(name, CurEhID, this) == LinkResult::Cancelled)
        return;
    refreshCosts();
}

void ccEnhData::bbPartDel_Action()
{
    const int row = rowToRemove(lbPart);
    // Components are unlinked by the name in column 1, where services go by the id in column 0. A
    // row of -1 becomes an empty name, so one test below covers both a refusal and a row without a
    // name.
    const QString name = row < 0 ? QString() : lbPart->Cell(row, 1);
    // A component in no project ends it there; a name no component has
    // (the total row's) only refills.
    if (name.isEmpty() || UnlinkComponent(name, CurEhID) == LinkResult::NotLinked)
        return;
    refreshCosts();
}
