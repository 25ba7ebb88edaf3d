#include "pages/campgrounds/CampgroundContainerControl.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "data/modWMRDB.h"
#include "pages/FilterBar.h"
#include "pages/HeaderBand.h"
#include "pages/campgrounds/CampgroundChecklists.h"
#include "pages/campgrounds/CampgroundListContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "pages/campgrounds/SeasonFeeGrid.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "pages/campgrounds/ccCGElect.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/ccCGHistList.h"
#include "pages/campgrounds/ccCGResv.h"
#include "pages/campgrounds/ccCGRules.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/Alerts.h"
#include "shared/ControlHelpers.h"
#include "shared/HelpTags.h"
#include "shared/WindowFonts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kGeneralTab = 0;
constexpr int kFeesTab = 2;
constexpr int kOtherFeesTab = 3;
constexpr int kTypeOfSitesTab = 4;
constexpr int kRulesTab = 5;
constexpr int kHistoryListTab = 9;

const char* const kTabCaptions[] = {"General",      "Facilities",    "Sites, Fees & Payments", "Other Fees & Rentals",
                                    "Type of Sites", "Policies & Rules", "Area Business",      "Reservations",
                                    "Visit History", "History List"};

} // namespace

CampgroundContainerControl::CampgroundContainerControl(QWidget* parent)
    : PageContainer(QStringLiteral("Campgrounds"), parent), m_form(*this)
{
    setObjectName(QStringLiteral("CampgroundContainer"));
    CreateControls();
    m_editor = new RecordEditor(this, &m_form, LBCGName, SaveButton, DeleteButton, QStringLiteral("Campground"));
    m_editor->SetRowChangeExplanation(RecordEditor::kChangesLost1);
    // Listing and loading a campground into every tab waits until the page
    // is first shown: it costs the start of the program nothing.
    m_editor->SetStartWhen(RecordEditor::StartWhen::FirstShown);
    // A campground's businesses, reservations and visits follow it: refilled
    // whenever it is shown, in that order, and asked about before another
    // campground is.
    m_editor->AddDependent(&ccCGBuz1->Editor());
    m_editor->AddDependent(&ccCGResv1->Editor());
    m_editor->AddDependent(&ccCGHist1->Editor());
    WireEvents();
}

CampgroundContainerControl::~CampgroundContainerControl() = default;

// ---- the form

void CampgroundContainerControl::CreateControls()
{
    HeaderRectangle = MakeHeaderBand(this, QColor(75, 148, 38));
    HeaderRectangle->setFixedHeight(60);
    Label4 = MakeHeaderTitle(HeaderRectangle, QStringLiteral("Campgrounds"), QStringLiteral("Label4"), 28);
    Label1 = new QLabel(QStringLiteral("State/Province:"), HeaderRectangle);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: black;"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GlobalModule::SetPixelSize(Label1, 10);
    PU_States = new platform::PopupMenu(HeaderRectangle);
    PU_States->setObjectName(QStringLiteral("PU_States"));
    GlobalModule::SetPixelSize(PU_States, 14);
    Label1->setBuddy(PU_States);
    // The band widens with the page; its title and the filter keep their
    // places from its left edge.
    Label4->setGeometry(20, 13, std::max(197, Label4->sizeHint().width()), 32);
    Label1->setGeometry(904, 20, 97, 20);
    PU_States->setGeometry(1009, 20, 70, 20);

    CampgroundListContainer = new CampgroundListContainerControl(this);
    CampgroundListContainer->setFixedWidth(220);
    LBCGName = CampgroundListContainer->LBCGName;

    CampgroundPanel = new QTabWidget(this);
    CampgroundPanel->setObjectName(QStringLiteral("CampgroundPanel"));
    CampgroundPanel->setAccessibleName(QStringLiteral("Campground"));
    // Ten captions fit the narrowest window with a little less room around each.
    CampgroundPanel->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 3px; }"));
    std::vector<QGridLayout*> grids;
    for (int t = 0; t < 10; ++t) {
        auto* tab = new QWidget(CampgroundPanel);
        auto* grid = new QGridLayout(tab);
        grid->setContentsMargins(t == kGeneralTab ? 0 : 20, t == kGeneralTab ? 0 : 12, t == kGeneralTab ? 0 : 20, 12);
        grid->setHorizontalSpacing(12);
        grids.push_back(grid);
        // "&" in a caption would mark a shortcut letter.
        CampgroundPanel->addTab(tab, QString::fromLatin1(kTabCaptions[t]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    CampgroundMainContainer = new CampgroundMainContainerControl(CampgroundPanel->widget(kGeneralTab));
    grids[kGeneralTab]->addWidget(CampgroundMainContainer, 0, 0);

    // The checklists, each on its tab in its place; the rules and the
    // electrical hook-ups stand in panes of their own.
    ChecklistTab* rules = nullptr;
    ChecklistTab* electrical = nullptr;
    for (const CampgroundChecklists::Config& c : CampgroundChecklists::Table()) {
        auto* tab = new ChecklistTab(c, this, CampgroundPanel->widget(c.tab));
        m_checklists.push_back(tab);
        const QString instance = QString::fromLatin1(c.instance);
        if (instance == QLatin1String("ccCGRules1"))
            rules = tab;
        else if (instance == QLatin1String("ccCGElect1"))
            electrical = tab;
        else
            grids[std::size_t(c.tab)]->addWidget(tab, c.row, c.slot);
    }
    for (int t = 1; t < 5; ++t)
        for (int column = 0; column < 3; ++column)
            grids[std::size_t(t)]->setColumnStretch(column, 1);
    // In the smallest window the longest additional fee and a four-figure
    // rental price keep their whole text; the activities hold titles only.
    grids[kOtherFeesTab]->setColumnStretch(0, 6);
    grids[kOtherFeesTab]->setColumnStretch(1, 6);
    grids[kOtherFeesTab]->setColumnStretch(2, 5);
    // The two season grids at the left of the fees tab, wider than the lists beside them.
    ccCGPSFee1 = new SeasonFeeGrid(SeasonFeeGrid::Season::Prime, this, CampgroundPanel->widget(kFeesTab));
    ccCGOSFee1 = new SeasonFeeGrid(SeasonFeeGrid::Season::Off, this, CampgroundPanel->widget(kFeesTab));
    ccCGPSFee1->SetOther(ccCGOSFee1);
    ccCGOSFee1->SetOther(ccCGPSFee1);
    grids[kFeesTab]->addWidget(ccCGPSFee1, 0, 0);
    grids[kFeesTab]->addWidget(ccCGOSFee1, 1, 0);
    grids[kFeesTab]->setColumnStretch(0, 2);
    grids[kFeesTab]->setColumnStretch(2, 0);
    ccCGRules1 = new ccCGRules(rules, CampgroundPanel->widget(kRulesTab));
    grids[kRulesTab]->addWidget(ccCGRules1, 0, 0);
    // In the smallest window "Other Rules" keeps its laid-out height.
    grids[kRulesTab]->setContentsMargins(20, 12, 20, 6);
    ccCGElect1 = new ccCGElect(electrical, CampgroundPanel->widget(kTypeOfSitesTab));
    grids[kTypeOfSitesTab]->addWidget(ccCGElect1, 0, 1, Qt::AlignTop);
    ccCGBuz1 = new ccCGBuz(this, CampgroundPanel->widget(6));
    grids[6]->addWidget(ccCGBuz1, 0, 0);
    ccCGResv1 = new ccCGResv(this, CampgroundPanel->widget(7));
    grids[7]->addWidget(ccCGResv1, 0, 0);
    ccCGHist1 = new ccCGHist(this, CampgroundPanel->widget(8));
    grids[8]->addWidget(ccCGHist1, 0, 0);
    // The tallest tab: with the usual margins the page outgrew the smallest window.
    grids[8]->setContentsMargins(20, 2, 20, 2);
    ccCGHistList1 = new ccCGHistList(CampgroundPanel->widget(kHistoryListTab));
    grids[kHistoryListTab]->addWidget(ccCGHistList1, 0, 0);
    // The list keeps its own margins to the tab's edges.
    grids[kHistoryListTab]->setContentsMargins(0, 0, 0, 0);

    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    SaveButton = new QPushButton(QStringLiteral("New"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    for (QPushButton* b : {DeleteButton, SaveButton}) {
        b->setAutoDefault(false);
        b->setFixedSize(80, 20);
        // Off the General tab the buttons hide but keep their room: the tabs
        // do not grow and shrink as the user moves between them.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
    }

    // The buttons stand at their laid-out frames, 20 from the page's right
    // and bottom edges; the tabs keep the room they need in the smallest window.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 12, 0);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(DeleteButton);
    buttons->addWidget(SaveButton);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 8, 20);
    right->setSpacing(6);
    right->addWidget(CampgroundPanel, 1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    body->addWidget(CampgroundListContainer);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderRectangle);
    layout->addLayout(body, 1);

    setTabOrder(LBCGName, CampgroundPanel);
    setTabOrder(CampgroundPanel->tabBar(), CampgroundMainContainer->tfCGName);
    setTabOrder(CampgroundMainContainer->taQNote, DeleteButton);
    setTabOrder(DeleteButton, SaveButton);
}

void CampgroundContainerControl::WireEvents()
{
    // The campground's own fields mark it edited; the checklists store
    // their ticks themselves and leave the buttons alone.
    for (const auto& [column, control] : ColumnControls()) {
        Q_UNUSED(column);
        m_editor->WatchField(control);
    }
    connect(CampgroundMainContainer, &CampgroundMainContainerControl::Name2Pan0, this,
            &CampgroundContainerControl::HandleName2Pan0);
    connect(PU_States, &platform::PopupMenu::change, this, &CampgroundContainerControl::PU_States_Change);
    connect(CampgroundPanel, &QTabWidget::currentChanged, this, &CampgroundContainerControl::CampgroundPanel_Change);
}

QList<QPair<QString, QWidget*>> CampgroundContainerControl::ColumnControls() const
{
    QList<QPair<QString, QWidget*>> columns = CampgroundMainContainer->Columns();
    columns.append({QStringLiteral("pumPowerLevel"), ccCGElect1->pumPowerLevel});
    columns.append(ccCGRules1->Columns());
    return columns;
}

CampgroundRecords::Campground CampgroundContainerControl::FormCampground() const
{
    CampgroundRecords::Campground campground;
    for (const auto& [column, control] : ColumnControls())
        if (QString* field = campground.Field(column)) {
            const auto* popup = qobject_cast<const platform::PopupMenu*>(control);
            *field = popup ? GlobalModule::KeptChoice(*popup, m_storedChoices.value(column), keptChoiceRow(column))
                           : GlobalModule::ControlText(control);
        }
    return campground;
}

std::optional<int> CampgroundContainerControl::keptChoiceRow(const QString& column) const
{
    // An empty or unlisted stored choice shows the first row or none: kept
    // as stored until the user picks another row. An empty experience takes
    // its first row, "None", which says the same.
    const auto shown = m_shownChoiceRows.constFind(column);
    if (shown == m_shownChoiceRows.constEnd()
        || (column == QLatin1String("pumCGOAExp") && m_storedChoices.value(column).trimmed().isEmpty()))
        return std::nullopt;
    return *shown;
}

QSet<QString> CampgroundContainerControl::UntouchedNulls() const
{
    const QSet<QString> texts = UntouchedTexts();
    QSet<QString> out;
    for (const auto& [column, control] : ColumnControls()) {
        if (!m_nullColumns.contains(column))
            continue;
        const auto* popup = qobject_cast<const platform::PopupMenu*>(control);
        const std::optional<int> row = popup ? keptChoiceRow(column) : std::nullopt;
        if (popup ? row && GlobalModule::ChoiceUntouched(*popup, row) : texts.contains(column))
            out.insert(column);
    }
    return out;
}

QSet<QString> CampgroundContainerControl::UntouchedTexts() const
{
    QSet<QString> out;
    for (const auto& [column, control] : ColumnControls()) {
        const auto stored = m_storedTexts.constFind(column);
        if (stored != m_storedTexts.constEnd() && GlobalModule::ControlText(control) == *stored)
            out.insert(column);
    }
    return out;
}

void CampgroundContainerControl::ShowCampground(const CampgroundRecords::Campground& campground)
{
    m_storedChoices.clear();
    m_shownChoiceRows.clear();
    m_storedTexts.clear();
    m_nullColumns = campground.nullColumns;
    for (const auto& [column, control] : ColumnControls())
        if (const QString* field = campground.Field(column)) {
            GlobalModule::SetControlText(control, *field);
            if (const auto* popup = qobject_cast<const platform::PopupMenu*>(control)) {
                m_storedChoices.insert(column, *field);
                m_shownChoiceRows.insert(column, popup->ListIndex());
            } else {
                m_storedTexts.insert(column, *field);
            }
        }
}

ChecklistTab* CampgroundContainerControl::Checklist(const QString& instance) const
{
    for (ChecklistTab* tab : m_checklists)
        if (instance == QLatin1String(tab->Config().instance))
            return tab;
    return nullptr;
}

// ---- events

void CampgroundContainerControl::PU_States_Change()
{
    // Before the page is first shown only the program sets the pop-up (a file
    // that has no choice stored yet): the choice is kept, stored with the
    // preferences at quit, and listed when the page first shows. Edits of
    // the campground on show are not dropped without a word.
    FilterBar::Follow(FilterBar::Popup(PU_States, Qt::CaseSensitive), m_editor, &GlobalModule::PrefCGSelState,
                      FilterBar::Kept::InPreferences, [this] { m_editor->PopLB(); });
}

void CampgroundContainerControl::CampgroundPanel_Change(int value)
{
    SaveButton->setVisible(value == kGeneralTab);
    DeleteButton->setVisible(value == kGeneralTab);
    if (value == kHistoryListTab)
        ccCGHistList1->PopLB();
}

void CampgroundContainerControl::VisitsChanged()
{
    if (CampgroundPanel->currentIndex() == kHistoryListTab)
        ccCGHistList1->PopLB();
}

// ---- the page frame

void CampgroundContainerControl::Event_Open()
{
    // The editor then lists the campgrounds and shows the first one.
    CampInit();
}

void CampgroundContainerControl::Event_FirstShown()
{
    m_editor->Start();
    m_form.OpeningShown();
}

void CampgroundContainerControl::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    Q_UNUSED(enable);
}

bool CampgroundContainerControl::RecordMenuCommand(RecordCommand command)
{
    Q_UNUSED(command);
    return false;
}

void CampgroundContainerControl::CampInit()
{
    if (m_once)
        return;
    m_once = true;
    HelpTagSet();
    ccCGBuz1->HelpTagSet();
    ccCGResv1->HelpTagSet();
    ccCGHist1->HelpTagSet();
    PU_States->DeleteAllRows();
    PU_States->AddRow(QStringLiteral("All"));
    for (const QString& code : GlobalModule::arspc)
        PU_States->AddRow(code);
    GlobalModule::SetPopUpMenuItem(GlobalModule::PrefCGSelState, PU_States);
}

void CampgroundContainerControl::HelpTagSet()
{
    const bool on = GlobalModule::PrefToolTip;
    const CampgroundMainContainerControl* g = CampgroundMainContainer;
    HelpTags::Apply(
        {
            {SaveButton, QStringLiteral("New-Save button. Taping it when showing NEW will clear for and accept data for "
                                        "new record.Taping when showing SAVE will save data entered; either adding new "
                                        "record or updataing old record.")},
            {DeleteButton, QStringLiteral("Cancel-Delete button. Taping it when showing DELETE with delete record showing "
                                          "(After conformation).Taping when showing CANCEL will cancel current function "
                                          "and show record preiously shown.")},
            {g->pumState, QStringLiteral("State/providenc where campground located.")},
            {g->pumCGType, QStringLiteral("Optional, Type of campground.")},
            {g->tfCGAddress1, QStringLiteral("Optional. Enter address line 1.")},
            {g->tfCGAddress2, QStringLiteral("Optional. Enter address line 2")},
            {g->tfCGAltitude, QStringLiteral("Optional. How high above sea level.")},
            {{g->pumCGSeasonal, g->pumCGOAExp, g->tfCGCity, g->tfCGCkIn, g->tfCGCkOut, g->tfCGClose, g->tfCGContact,
              g->tfCGCounty, g->tfCGEMail, g->tfCGFAX, g->tfCGGPS, g->tfCGGPS1, g->tfCGLastVisit, g->tfCGOpen,
              g->tfCGPhone1, g->tfCGPhone2, g->tfCGPrmEnd, g->tfCGPrmStart, g->tfCGTimesVisited, g->tfCGURL, g->tfCGzip,
              g->taQNote},
             QStringLiteral("Optional")},
            {g->tfCGName, QStringLiteral("Campground name. Must be unique.\nTaping while holding down the Control-Key "
                                         "will 'Google' campground name and address in your web browser.")},
            {LBCGName, QStringLiteral("List of selected campgrounds.")},
            {PU_States, QStringLiteral("Menu to select which campgrounds are displayed.")},
        },
        on, QStringLiteral("\n"));
    if (on)
        return;
    // With the preference off no control of the tabs shows one either.
    for (ChecklistTab* t : m_checklists)
        for (QWidget* w : std::initializer_list<QWidget*>{t->lbList, t->bbAdd, t->bbDel})
            if (w)
                w->setToolTip(QString());
    for (const auto& [column, control] : ccCGRules1->Columns()) {
        Q_UNUSED(column);
        control->setToolTip(QString());
    }
    ccCGElect1->pumPowerLevel->setToolTip(QString());
    for (SeasonFeeGrid* g : {ccCGPSFee1, ccCGOSFee1})
        for (QWidget* w : std::initializer_list<QWidget*>{g->Grid, g->bbAdd, g->bbDel})
            w->setToolTip(QString());
    ccCGHistList1->lbList->setToolTip(QString());
}

void CampgroundContainerControl::HandleName2Pan0()
{
    ChecklistTab* sites = Checklist(QStringLiteral("ccCGSite1"));
    if (!sites)
        return;
    sites->lbList->setToolTip(QStringLiteral("\nCheck if item is available at campsite. You may also rate."));
    if (sites->bbAdd)
        sites->bbAdd->setToolTip(QStringLiteral("\nAdd item to above list."));
    if (sites->bbDel)
        sites->bbDel->setToolTip(QStringLiteral("\nRemove select item from above list."));
}

// ---- the tabs

void CampgroundContainerControl::PopTabs()
{
    // The season fees load right after the additional services.
    for (ChecklistTab* t : m_checklists) {
        t->Load();
        if (t->objectName() == QLatin1String("ccCGSvc1"))
            PopFee();
    }
    // The businesses, reservations and visits are the editor's dependents:
    // it refills them after this.
}

void CampgroundContainerControl::PopFee()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    const std::optional<std::vector<CampgroundFeeRecords::FeeRecord>> records = CampgroundFeeRecords::CGFeeLoad(ShownCampground());
    if (!records) {
        ccCGPSFee1->LoadFailed();
        ccCGOSFee1->LoadFailed();
        return;
    }
    ccCGPSFee1->Show(*records);
    ccCGOSFee1->Show(*records);
}

void CampgroundContainerControl::DataClear()
{
    CampgroundMainContainerControl* g = CampgroundMainContainer;
    m_storedChoices.clear();
    m_shownChoiceRows.clear();
    m_storedTexts.clear();
    m_nullColumns.clear();
    for (platform::PopupMenu* p : {g->pumState, g->pumCGType, g->pumCGSeasonal, g->pumCGOAExp, ccCGElect1->pumPowerLevel})
        p->SetListIndex(p->ListCount() > 0 ? 0 : -1);
    for (const auto& [column, control] : g->Columns()) {
        Q_UNUSED(column);
        if (auto* f = qobject_cast<QLineEdit*>(control))
            f->clear();
    }
    g->taQNote->clear();
    ccCGRules1->ClearTexts();
    for (ChecklistTab* t : m_checklists)
        t->DataClear();
    ccCGOSFee1->DataClear();
    ccCGPSFee1->DataClear();
    ccCGBuz1->BuDataClear(true);
    ccCGResv1->ResDataClear(true);
    ccCGHist1->HistDataClear();
}

QString CampgroundContainerControl::ShownCampground() const
{
    return CampgroundMainContainer->tfCGName->text().trimmed();
}

bool CampgroundContainerControl::CampgroundStored() const
{
    return m_form.ShownIsStored();
}

const std::vector<ChecklistTab*>& CampgroundContainerControl::Checklists() const
{
    return m_checklists;
}

void CampgroundContainerControl::HandleExportCG_csv()
{
    CampgroundRecords::HandleExportCG_csv();
}

void CampgroundContainerControl::HandleExportHist_csv()
{
    CampgroundRecords::HandleExportHist_csv();
}
