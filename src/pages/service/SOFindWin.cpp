/*
 * Offers the document names that services carry and lists the services naming the chosen one, from
 * which a double-click leads back to the Service page. The page calls ShowOver and then First,
 * which fills the pop-up; Search hands the chosen name to FindThem. Each listed row carries the
 * reference it was found by, so the double-click can ask again whether that service still has it
 * before the page is told to select it.
 */
#include "pages/service/SOFindWin.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/modWMRDB.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/DateSortCells.h"
#include "shared/modSort.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The window deletes itself when closed (WA_DeleteOnClose), and a QPointer then turns null by
// itself. That is how instance() knows to build a fresh window instead of handing out a dangling
// pointer.
QPointer<SOFindWin> s_window;

constexpr int kWidth = 407;
constexpr int kHeight = 513;

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

SOFindWin* SOFindWin::instance()
{
    if (!s_window)
        s_window = new SOFindWin;
    return s_window;
}

SOFindWin* SOFindWin::existing()
{
    return s_window;
}

SOFindWin::SOFindWin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("SOFindWin"));
    setWindowTitle(QStringLiteral("Find Service Reference"));
    setFixedSize(kWidth, kHeight);

    Label1 = new QLabel(QStringLiteral("Select Document Reference Key"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(20, 6, 230, 20);
    GlobalModule::SetPixelSize(Label1, 14);

    pmSOMenu = new platform::PopupMenu(this);
    pmSOMenu->setObjectName(QStringLiteral("pmSOMenu"));
    pmSOMenu->setAccessibleName(Label1->text());
    Label1->setBuddy(pmSOMenu);
    pmSOMenu->setGeometry(20, 32, 221, 20);
    GlobalModule::SetPixelSize(pmSOMenu, 14);

    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setGeometry(20, 68, 80, 20);
    pbFind = new QPushButton(QStringLiteral("Search"), this);
    pbFind->setObjectName(QStringLiteral("pbFind"));
    pbFind->setGeometry(161, 68, 80, 20);
    // Neither answers Return or Escape.
    for (QPushButton* b : {pbCancel, pbFind}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        GlobalModule::SetPixelSize(b, 14);
    }

    Label2 = new QLabel(QStringLiteral("Found Service Records.\nDouble Click to an item to go to that Service Record."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setGeometry(20, 103, 221, 53);
    GlobalModule::SetPixelSize(Label2, 12);

    lbSOFind = new platform::ListBox(this);
    lbSOFind->setObjectName(QStringLiteral("lbSOFind"));
    lbSOFind->setAccessibleName(QStringLiteral("Found Service Records"));
    lbSOFind->setGeometry(20, 168, 367, 325);
    GlobalModule::SetPixelSize(lbSOFind, 14);
    lbSOFind->SetColumnCount(4);
    // Component, completion date and id, then a column of no width that FindThem fills with an
    // empty text. The double-click reads the id from column 2, so the order here, in FindThem and
    // there has to agree.
    lbSOFind->SetColumnWidths(QStringLiteral("60%,30%,10%,0%"));
    lbSOFind->SetHasHeading(false);
    lbSOFind->SetSelectionMode(platform::ListBox::SelectionType::Single);

    GlobalModule::setTabChain({pbCancel, pbFind, lbSOFind, pmSOMenu});

    connect(pbFind, &QPushButton::clicked, this, &SOFindWin::pbFind_Action);
    connect(pbCancel, &QPushButton::clicked, this, &SOFindWin::pbCancel_Action);
    connect(lbSOFind, &platform::ListBox::doubleClick, this, &SOFindWin::lbSOFind_DoubleClick);
}

void SOFindWin::ShowOver(ServiceContainerControl* page)
{
    m_page = page;
    QWidget* top = page ? page->window() : nullptr;
    // setParent hides a window and moves it to its new parent's origin, so the position is put
    // back here and show() has to follow. The flags are passed again because the form of setParent
    // without them would turn the window into a plain child inside the main window.
    if (top && top != this && parentWidget() != top) {
        const QPoint at = pos();
        setParent(top, windowFlags());
        move(at);
    }
    show();
    raise();
    activateWindow();
}

void SOFindWin::First()
{
    SetSOMenu();
}

void SOFindWin::SetSOMenu()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    // Without a result the pop-up keeps the rows it had.
    const auto uses = ServiceRecords::DocumentUses(QStringLiteral("SOFindWin.SetSOMenu"));
    if (!uses)
        return;
    QStringList refs;
    for (const ServiceRecords::DocumentUse& use : *uses) {
        // Only an empty (or absent) reference is left out; one of blanks is
        // offered and found like any other.
        if (!use.docref.isEmpty())
            refs.append(use.docref);
    }
    if (refs.isEmpty()) {
        pmSOMenu->DeleteAllRows();
        platform::dialogs().msgBox(NoReferencesText());
        return;
    }
    // Each name once, whatever its letter case; the first in sorted order stays.
    std::stable_sort(refs.begin(), refs.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique drops equal neighbours only, so it depends on the sort above using the same
    // comparison. With "inv-7", "INV-7" and "Inv-8" the result is "inv-7" and "Inv-8": the stable
    // sort leaves the spelling that was read first in front.
    refs.erase(std::unique(refs.begin(), refs.end(), sameText), refs.end());

    // Listed last name first, that one chosen.
    pmSOMenu->DeleteAllRows();
    for (auto it = refs.crbegin(); it != refs.crend(); ++it)
        pmSOMenu->AddRow(*it);
    pmSOMenu->SetListIndex(0);
}

void SOFindWin::FindThem(const QString& docref)
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    // Emptied before the early returns below, so that an earlier result does not stay listed under
    // a name it was not found for.
    lbSOFind->DeleteAllRows();
    // With no name chosen there is nothing to look for.
    if (docref.isEmpty())
        return;
    const auto uses = ServiceRecords::ServicesNamingDocument(docref);
    if (!uses)
        return;
    QList<platform::ListBox::NewRow> rows;
    for (const ServiceRecords::DocumentUse& use : *uses)
        rows.append({{use.component.trimmed(), use.completed.trimmed(), QString::number(use.id), QString()},
                     use.docref, {}});
    lbSOFind->AddRows(rows);
    // Oldest completion first; a completion that reads as no date is listed empty.
    modSort::SortDate(*lbSOFind, 1, platform::ListBox::Ascending);
    // Done after the sort, which has by then read the original texts.
    for (int row = 0; row < lbSOFind->ListCount(); ++row)
        if (!DateSort::Cell(lbSOFind->Cell(row, 1)).isDate)
            lbSOFind->SetCell(row, 1, QString());
}

void SOFindWin::pbFind_Action()
{
    // An index below 0 means no name is chosen; the empty text then makes FindThem clear the list
    // and stop.
    FindThem(pmSOMenu->ListIndex() >= 0 ? pmSOMenu->Text() : QString());
}

void SOFindWin::pbCancel_Action()
{
    close();
}

void SOFindWin::lbSOFind_DoubleClick()
{
    // The double-click has selected the row under the pointer; below the
    // last row nothing is selected and nothing happens.
    const int row = lbSOFind->ListIndex();
    // The page is held by a QPointer, so one destroyed while this window is open reads as null
    // here.
    if (row < 0 || !m_page)
        return;
    // Ids are reused: a service deleted since may have left its id to one
    // that does not carry the reference searched for. An edited service that
    // still carries it opens, as a new search would list it.
    const QString searched = lbSOFind->RowTag(row).toString();
    if (!searched.isEmpty()) {
        const std::optional<bool> same = ServiceRecords::StillCarries(
            lbSOFind->Cell(row, 2).toLongLong(), searched, QStringLiteral("SOFindWin.lbSOFind_DoubleClick"));
        // No answer means the check could not be made. Nothing is opened then, and no "not found"
        // is claimed.
        if (!same)
            return;
        if (!*same) {
            platform::dialogs().msgBox(NotFoundText());
            return;
        }
    }
    // The page looks among its listed rows, so a service hidden by its filters is reported as not
    // found too, which is what the message hints at.
    if (m_page->ServFindInLB(lbSOFind->Cell(row, 2)))
        m_page->showServicePage();
    else
        platform::dialogs().msgBox(NotFoundText());
}
