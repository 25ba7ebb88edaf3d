/*
 * Lets a shared record-editor contract drive the trip page: the traits name its controls, messages
 * and table, while the free functions fill the form as a user would. The vehicle has to be stored
 * by prepare before a new record is typed, because it is then picked from the pop-up by name. The
 * key a test hands in travels through the start location, from the field to the table column to
 * the list cell.
 */
#pragma once

// Driving the Trip Log page in tests: its editor traits for the shared
// contract and the steps the trip tests repeat.

#include "PageFixture.h"
#include "StoredRecords.h"
#include "UserInput.h"

#include "data/PickLists.h"
#include "pages/PageTable.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/trips/TripRecords.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace trips_test {

using testing_support::PageFixture;
using testing_support::retype;

using testing_support::storeVehicles;

// Takes the first row whose text matches exactly, letter case included. When none matches, the
// test is marked failed but runs on with the choice it had.
inline void chooseRow(platform::PopupMenu* menu, const QString& text)
{
    for (int r = 0; r < menu->ListCount(); ++r)
        if (menu->RowText(r) == text) {
            menu->SetListIndex(r);
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// Types a whole valid trip into the form (after New).
inline void typeTrip(TripLogContainerControl& p, const QString& start, const QString& end, const QString& startOdo,
                     const QString& endOdo, const QString& date, const QString& startTime, const QString& endTime)
{
    retype(p.cbTripstartloc, start);
    retype(p.cbTripendloc, end);
    retype(p.FTTripstatodo, startOdo);
    retype(p.FTTripEndodo, endOdo);
    // One date fills both ends, so a save accepts the trip only if endTime is later than
    // startTime.
    retype(p.FTTripsdate, date);
    retype(p.FTTripedate, date);
    retype(p.FTTripstattime, startTime);
    retype(p.FTTripEndtime, endTime);
}

struct TripsEditor {
    static QString failedAddWhere() { return QStringLiteral("TripLogContainerControl.TripAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("TripLogContainerControl.TripDelete"); }
    using Page = TripLogContainerControl;
    static constexpr int kPage = Pages::TripLog;
    static constexpr bool kEmptiedAtRestReadsEdited = true;
    // Worked out again by every save from the odometers and the times.
    static QStringList derivedColumns() { return {QStringLiteral("distance"), QStringLiteral("hours")}; }
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBTrip; }
    static QAbstractButton& saveButton(Page& p) { return *p.BtnTripSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.BtnTripDel; }
    static void prepare(PageFixture&) { storeVehicles({QStringLiteral("Bounder")}); }
    // A trip is keyed by its id; the test's key goes into the start location.
    static void typeNewRecord(Page& p, const QString& key)
    {
        // 100 to 200 and 9:00 to 11:00 satisfy a save, which needs both the odometer and the clock
        // to move forward.
        typeTrip(p, key, QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                 QStringLiteral("3/1/2024"), QStringLiteral("9:00"), QStringLiteral("11:00"));
        chooseRow(p.putripveh, QStringLiteral("Bounder"));
    }
    // The note feeds neither derived column, so this edit leaves distance and hours alone.
    static void typeEdit(Page& p, const QString& text) { p.TripNoteArea->setPlainText(text); }
    static QString editedValue(Page& p) { return p.TripNoteArea->toPlainText(); }
    static QString table() { return QStringLiteral("trip_DBT"); }
    static QString questionKind() { return QStringLiteral("Trip"); }
    // Met when the start location is filled and the end is blank, since the start is checked
    // first.
    static QString filledInRefusal() { return QStringLiteral("Ending location missing, please correct."); }
    static QString keyColumn() { return QStringLiteral("startlocation"); }
    static QString rowText(Page& p, int row) { return p.LBTrip->Cell(row, TripRecords::ColStart); }
};

} // namespace trips_test
