#include "pages/service/winSDAudit.h"

#include "data/ComponentRecords.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/UserFolders.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/ControlHelpers.h"
#include "shared/ListboxPrinter.h"
#include "shared/RowStripes.h"
#include "shared/ScannedDocumentField.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 417;

// Names match as whole texts with letter case ignored.
QString matchKey(const QString& name)
{
    return name.toCaseFolded();
}

platform::ListBox* makeList(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* list = new platform::ListBox(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    QFont f = list->font();
    f.setPixelSize(14);
    list->setFont(f);
    list->SetHasHeading(true);
    list->SetSelectionMode(platform::ListBox::SelectionType::Single);
    list->SetColumnCount(1);
    list->SetHorizontalGridLines(true);
    list->SetVerticalGridLines(true);
    GlobalModule::ColourRows(list, QColor(0xFF, 0xFF, 0xF0), QColor(0xED, 0xF3, 0xFE));
    return list;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* b = new QPushButton(QStringLiteral("Print"), parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setAutoDefault(false);
    return b;
}

} // namespace

winSDAudit::winSDAudit(ServiceContainerControl* page)
    : QWidget(page ? page->window() : nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_page(page)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winSDAudit"));
    setWindowTitle(QStringLiteral("Scan/Reference Document Inventory"));
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
    m_anchors = new platform::Anchors(this, QSize(kWidth, kHeight));
    using namespace platform;

    lbSO = makeList(this, QStringLiteral("lbSO"), QStringLiteral("Document files and references"));
    m_anchors->Place(lbSO, 20, 14, 560, 347, LockLeft | LockTop | LockBottom);

    Label1 = new QLabel(QStringLiteral("To open document double click row."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_anchors->Place(Label1, 68, 374, 269, 20, LockLeft | LockBottom);

    PushButton1 = makeButton(this, QStringLiteral("PushButton1"), QStringLiteral("Print document list"));
    m_anchors->Place(PushButton1, 500, 383, 80, 20, LockRight | LockBottom);

    Label2 = new QLabel(QStringLiteral("Service Records with Missing Document Reference"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    m_anchors->Place(Label2, 601, 16, 360, 20, LockLeft | LockTop);

    lbSO1 = makeList(this, QStringLiteral("lbSO1"), Label2->text());
    m_anchors->Place(lbSO1, 592, 50, 388, 304, LockRight | LockTop | LockBottom);

    PushButton2 = makeButton(this, QStringLiteral("PushButton2"), QStringLiteral("Print missing reference list"));
    m_anchors->Place(PushButton2, 900, 383, 80, 20, LockRight | LockBottom);

    connect(lbSO, &ListBox::doubleClick, this, &winSDAudit::lbSO_DoubleClick);
    connect(lbSO1, &ListBox::doubleClick, this, &winSDAudit::lbSO1_DoubleClick);
    connect(PushButton1, &QPushButton::clicked, this, &winSDAudit::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &winSDAudit::PushButton2_Action);
    GlobalModule::setTabChain({lbSO, PushButton1, lbSO1, PushButton2});
}

void winSDAudit::DoList()
{
    SOListDB.clear();
    SOListDk.clear();
    NumOfSORecords = 0;
    NumOfSODkRecords = 0;

    lbSO->SetColumnCount(3);
    lbSO->SetHeading(1, QStringLiteral("Count"));
    lbSO->SetHeading(2, QStringLiteral("Possible Error - Check out"));
    lbSO->SetColumnWidths(QStringLiteral("30%,10%,60%"));
    lbSO->DeleteAllRows();

    lbSO1->SetColumnCount(3);
    lbSO1->SetHeading(0, QStringLiteral("Com. Date"));
    lbSO1->SetHeading(1, QStringLiteral("Component"));
    lbSO1->SetHeading(2, QStringLiteral("ID"));
    lbSO1->SetColumnWidths(QStringLiteral("30%,60%,10%"));
    // Its rows stay in the records' stored order: no heading is marked
    // until the user sorts by one.
    lbSO1->SetSortedColumn(-1);
    lbSO1->DeleteAllRows();

    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Select Folder");
    extras.acceptButton = QStringLiteral("Select");
    const QString folder =
        platform::fileDialogs().chooseFolderWith(QStringLiteral("Select folder"), GlobalModule::DocumentsFolder(), extras);
    if (folder.isEmpty()) {
        // Nothing to show: the window goes rather than linger unseen.
        close();
        return;
    }

    // Visible files only; sub-folders are neither listed nor entered.
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    QList<platform::ListBox::NewRow> rows;
    rows.reserve(items.size());
    for (const QFileInfo& item : items) {
        rows.append({{item.fileName().trimmed(), QStringLiteral("0")}, {}, {}});
        SOListDk.append(item.fileName());
        ++NumOfSODkRecords;
    }
    lbSO->AddRows(rows);

    show();
    raise();
    activateWindow();
    lbSO->SetHeading(0, QStringLiteral("Count: ") + QString::number(rows.size()));

    BuildSOList();
    DoMatch();

    lbSO->SetSortedColumn(0);
    lbSO->SetColumnSortDirection(0, platform::ListBox::Ascending);
    lbSO->Sort();
}

void winSDAudit::BuildSOList()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    SOListDB.clear();
    NumOfSORecords = 0;
    m_readFrom = Data::MainDB;
    m_deletesBefore = Data::MainDB->rowDeletes();
    const auto uses = ServiceRecords::DocumentUses(QStringLiteral("winSDAudit.BuildSOList"));
    if (!uses)
        return;
    QList<platform::ListBox::NewRow> missing;
    for (const ServiceRecords::DocumentUse& use : *uses) {
        const QString ref = use.docref.trimmed();
        if (ref.isEmpty()) {
            missing.append({{use.completed.trimmed(), use.component.trimmed(), QString::number(use.id)},
                            QStringList{use.component, use.completed},
                            {}});
        } else {
            SOListDB.append(ref);
            ++NumOfSORecords;
        }
    }
    lbSO1->AddRows(missing);
}

void winSDAudit::DoMatch()
{
    // How many records name each document.
    QHash<QString, qint64> uses;
    for (const QString& ref : std::as_const(SOListDB))
        ++uses[matchKey(ref)];
    for (int row = 0; row < lbSO->ListCount(); ++row) {
        const qint64 count = uses.value(matchKey(lbSO->Cell(row, 0)));
        if (count > 0)
            lbSO->SetCell(row, 1, QString::number(count));
        else
            lbSO->SetCell(row, 2, NotUsedText());
    }

    // Every record whose document the folder lacks gets its own row. A file
    // is looked for under the name the folder gives, blanks and all.
    QSet<QString> onDisk;
    for (const QString& name : std::as_const(SOListDk))
        onDisk.insert(matchKey(name));
    QList<platform::ListBox::NewRow> absent;
    for (const QString& ref : std::as_const(SOListDB))
        if (!onDisk.contains(matchKey(ref)))
            absent.append({{ref, QString(), NoDocumentText()}, {}, {}});
    lbSO->AddRows(absent);
}

bool winSDAudit::setFolder()
{
    return m_page && m_page->SetSOFolder();
}

void winSDAudit::lbSO_DoubleClick()
{
    // The double-click has selected the row under the pointer; below the
    // last row nothing is selected and nothing happens.
    const int row = lbSO->ListIndex();
    if (row < 0)
        return;
    const QString name = lbSO->Cell(row, 0);
    if (name.isEmpty())
        return;
    // The document is looked for in the scanned-documents folder of the
    // settings, not in the folder checked here.
    if (GlobalModule::PrefSODocFolderPath.isEmpty() && !setFolder())
        return;
    for (;;) {
        const QString path = ScannedDocumentField::DocumentPath(GlobalModule::PrefSODocFolderPath, name);
        // Whatever stands under that name opens, a folder in the file manager.
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            platform::opener().openDocument(path);
            return;
        }
        // Not there: the user may point to another folder; the one kept so
        // far stays unless a new one is chosen.
        if (!setFolder())
            return;
    }
}

void winSDAudit::lbSO1_DoubleClick()
{
    const int row = lbSO1->ListIndex();
    if (row < 0 || !m_page)
        return;
    // Ids are reused: a service deleted since may have left its id to
    // another, which this row does not show. Like a record the Service
    // list's filters hide, it is simply not found. While the listed one
    // stands, a reference given or dates edited since leave it the service
    // listed; once its id was deleted, only a service of the same component
    // and completion is the one the row shows.
    const QStringList listed = lbSO1->RowTag(row).toStringList();
    std::optional<bool> same = true;
    if (listed.size() == 2) {
        const qint64 id = lbSO1->Cell(row, 2).toLongLong();
        const bool stands = Data::MainDB && m_readFrom.lock() == Data::MainDB
                            && !Data::MainDB->rowDeletedAfter(QStringLiteral("t_service"), id, m_deletesBefore);
        same = ComponentRecords::ServiceStillListed(id, listed[0], stands ? std::nullopt : std::optional(listed[1]),
                                                    QStringLiteral("winSDAudit.lbSO1_DoubleClick"));
    }
    if (!same)
        return;
    if (*same)
        m_page->ServFindInLB(lbSO1->Cell(row, 2));
    m_page->showServicePage();
}

void winSDAudit::PushButton1_Action()
{
    GlobalModule::HandleLBPrint(lbSO, QStringLiteral("Service Document Reference Audit List"), true);
}

void winSDAudit::PushButton2_Action()
{
    GlobalModule::HandleLBPrint(lbSO1, QStringLiteral("Service Miaaing Reference Documents List"), true);
}
