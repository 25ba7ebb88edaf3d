/*
 * Builds a work window of three lists and a label, and passes a chosen record row to a PrepareDB
 * supplied by the caller. The window is shared through instance(), which shows it as soon as it is
 * made.
 */
#include "shared/WinOne.h"

#include "data/schema/PrepareDB.h"
#include "platform/widgets/ListBox.h"

#include <QLabel>
#include <QPointer>

namespace {

// Width is the same for every list; the caller chooses position, height and number of columns.
platform::ListBox* makeList(QWidget* parent, const char* name, int left, int top, int height, int columns)
{
    auto* list = new platform::ListBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(left, top, 780, height);
    list->SetColumnCount(columns);
    list->SetHasHeading(true);
    list->setToolTip(QStringLiteral("Select Row to show detail below."));
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

} // namespace

WinOne& WinOne::instance()
{
    // Turns null when the closed window is deleted, so the next call builds a new one.
    static QPointer<WinOne> window;
    if (!window) {
        window = new WinOne;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return *window;
}

WinOne::WinOne()
{
    setWindowTitle(QStringLiteral("Untitled"));
    resize(600, 400);
    setMinimumSize(64, 64);
    wkLBFuel = makeList(this, "wkLBFuel", 33, 125, 101, 11);
    wkLBRecord = makeList(this, "wkLBRecord", 33, 255, 101, 3);
    wkLBServ = makeList(this, "wkLBServ", 33, 26, 76, 6);
    // One heading for each of the six columns wkLBServ was made with.
    const char* const headings[] = {"Vehicle", "Component", "Date", "Facility", "Status", "Cost"};
    for (int i = 0; i < 6; ++i)
        wkLBServ->SetHeading(i, QString::fromLatin1(headings[i]));
    wkLBServ->SetColumnWidths(QStringLiteral("0*,*,0*,*,0*,0*"));
    iw = new QLabel(this);
    iw->setObjectName(QStringLiteral("iw"));
    iw->setGeometry(95, 230, 150, 150);
}

// Reads the three columns of the row in order. True means the row was handed over; it says nothing
// of how the write went.
bool WinOne::InitFuseDBT2(PrepareDB& prepare, int row)
{
    if (row < 0 || row >= wkLBRecord->ListCount())
        return false;
    prepare.InitFuseDBT2(wkLBRecord->Cell(row, 0), wkLBRecord->Cell(row, 1), wkLBRecord->Cell(row, 2));
    return true;
}
