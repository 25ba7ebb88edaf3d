#include "pages/trips/TripForm.h"

#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/modWMRDB.h"
#include "pages/PageHost.h"
#include "pages/trips/StopForm.h"
#include "pages/trips/TripFigures.h"
#include "pages/trips/TripLogContainerControl.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"
#include "shared/StyledText.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

using namespace TripRecords;

TripFields TripForm::FormFields() const
{
    const TripLogContainerControl& p = m_page;
    TripFields f;
    const auto trimmed = [](const QString& text) { return text.trimmed(); };
    const auto asShown = [](const QString& text) { return text; };
    f.startLocation = *m_texts.Read<QString>(p.cbTripstartloc->lineEdit(), asShown);
    f.endLocation = *m_texts.Read<QString>(p.cbTripendloc->lineEdit(), asShown);
    f.startLocationUntouched = m_texts.IsUntouched(p.cbTripstartloc->lineEdit());
    f.endLocationUntouched = m_texts.IsUntouched(p.cbTripendloc->lineEdit());
    f.startOdometer = *m_texts.Read<QString>(p.FTTripstatodo, asShown);
    f.endOdometer = *m_texts.Read<QString>(p.FTTripEndodo, asShown);
    f.startDate = *m_texts.Read<QString>(p.FTTripsdate, trimmed);
    f.endDate = *m_texts.Read<QString>(p.FTTripedate, trimmed);
    f.startTime = *m_texts.Read<QString>(p.FTTripstattime, trimmed);
    f.endTime = *m_texts.Read<QString>(p.FTTripEndtime, trimmed);
    f.vehicle = GlobalModule::KeptChoice(*p.putripveh, m_storedVehicle, m_shownVehicleRow);
    f.towVehicle = GlobalModule::KeptChoice(*p.putriptowveh, m_storedTowVehicle, m_shownTowRow);
    // A pop-up with no row keeps a stored trip's name; a new trip has none to keep.
    f.vehicleUntouched = m_shownId > 0 && GlobalModule::ChoiceUntouched(*p.putripveh, m_shownVehicleRow);
    f.towVehicleUntouched = m_shownId > 0 && GlobalModule::ChoiceUntouched(*p.putriptowveh, m_shownTowRow);
    f.note = StyledText::plainText(*p.TripNoteArea);
    f.startOdometerUntouched = m_texts.IsUntouched(p.FTTripstatodo);
    f.endOdometerUntouched = m_texts.IsUntouched(p.FTTripEndodo);
    f.startDateUntouched = m_texts.IsUntouched(p.FTTripsdate);
    f.endDateUntouched = m_texts.IsUntouched(p.FTTripedate);
    f.startTimeUntouched = m_texts.IsUntouched(p.FTTripstattime);
    f.endTimeUntouched = m_texts.IsUntouched(p.FTTripEndtime);
    f.storedNone = m_storedNone;
    f.storedDistance = m_storedDistance;
    f.storedHours = m_storedHours;
    // A reading left alone is written back as stored, also one that is none
    // or no number, which the check and the distance read as the text shown.
    if (f.startOdometerUntouched)
        f.keptStartOdometer = m_storedStartOdometer;
    if (f.endOdometerUntouched)
        f.keptEndOdometer = m_storedEndOdometer;
    return f;
}

QList<StopRow> TripForm::stopRows() const
{
    const platform::ListBox& list = *m_page.LBStops;
    QList<StopRow> rows;
    for (int r = 0; r < list.ListCount(); ++r)
        rows << StopRow{list.Cell(r, 0), list.Cell(r, 1), list.Cell(r, 2), list.Cell(r, 3), list.Cell(r, 4).toLongLong()};
    return rows;
}

void TripForm::FillList(platform::ListBox& list)
{
    bool failed = false;
    GlobalModule::NumOfTripRecords = FillTripList(list, GlobalModule::TripVehicle, &failed);
    m_listRead = !failed;
    m_filledSinceAdd = true;
    m_page.ShowCount();
}

void TripForm::fillPickLists()
{
    TripLogContainerControl& p = m_page;
    p.PopMenuVehicle();
    for (platform::ComboBox* combo : {p.cbTripstartloc, p.cbTripendloc}) {
        combo->DeleteAllRows();
        combo->AddRow(QString());
        for (const QString& place : std::as_const(GlobalModule::arLocationTable))
            combo->AddRow(place);
    }
}

bool TripForm::LoadRecord(int row)
{
    TripLogContainerControl& p = m_page;
    const platform::ListBox& list = *p.LBTrip;
    p.ShowLineSelectView(list.SelectionMode() == platform::ListBox::SelectionType::Multiple);
    fillPickLists();
    const qint64 id = list.Cell(row, ColId).toLongLong();
    const std::optional<QList<StopRow>> saved = std::exchange(m_savedStops, std::nullopt);
    bool stopsFailed = false;
    QList<StopRow> stops = LoadStops(id, &stopsFailed);
    if (stopsFailed) {
        // An empty list would say the trip has no stops. The trip on show
        // keeps its own; one just saved shows them as it stored them.
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("TripLogContainerControl.TripPop"));
        if (saved)
            m_loadedStops = *saved;
        LoadFailed();
        return false;
    }
    double stopHours = 0;
    for (const StopRow& stop : std::as_const(stops))
        stopHours += TripFigures::StopHours(stop.hours, stop.minutes);
    bool failed = false;
    const std::optional<StoredTrip> trip = LoadTrip(id, &failed);
    if (!trip && failed) {
        // After the error box the form keeps the trip it showed, buttons and
        // all; one just saved shows its stops as read.
        if (saved)
            m_loadedStops = std::move(stops);
        LoadFailed();
        return false;
    }
    m_loadedStops = std::move(stops);
    if (!trip) {
        // Gone from the table: the fields stay, but the trip chosen is the
        // one a save is for.
        m_shownId = id;
        return false;
    }
    m_shownId = trip->id;
    m_copiedVehicle.clear();
    m_copiedTowVehicle.clear();
    const TripFields& f = trip->fields;
    // Places named alike but for letter case are two places: each trip
    // shows its own, which a later save then keeps. A place the pick list
    // does not hold is still shown, with no row chosen.
    GlobalModule::ShowStoredName(f.startLocation, p.cbTripstartloc);
    GlobalModule::ShowStoredName(f.endLocation, p.cbTripendloc);
    m_texts.Show(p.cbTripstartloc, p.cbTripstartloc->Text(), f.startLocation);
    m_texts.Show(p.cbTripendloc, p.cbTripendloc->Text(), f.endLocation);
    m_texts.Show(p.FTTripstatodo, f.startOdometer.trimmed(), f.startOdometer);
    m_texts.Show(p.FTTripEndodo, f.endOdometer.trimmed(), f.endOdometer);
    m_storedDistance = trip->distance;
    m_storedHours = trip->hours;
    m_storedNone = f.storedNone;
    m_storedStartOdometer = f.keptStartOdometer.value_or(QVariant());
    m_storedEndOdometer = f.keptEndOdometer.value_or(QVariant());
    m_texts.Show(p.FTTripstattime, f.startTime.trimmed(), f.startTime);
    m_texts.Show(p.FTTripEndtime, f.endTime.trimmed(), f.endTime);
    const TripFigures::Detail figures = TripFigures::TripDetail(trip->hours, trip->distance, stopHours);
    p.FTTripHours->setText(figures.hours);
    p.FTTripDist->setText(figures.distance);
    p.FTTripAvSp->setText(figures.averageSpeed);
    p.FTTripRunTm->setText(figures.runningTime);
    m_texts.Show(p.FTTripsdate, f.startDate.trimmed(), f.startDate);
    m_texts.Show(p.FTTripedate, f.endDate.trimmed(), f.endDate);
    m_storedVehicle = f.vehicle;
    GlobalModule::SelectStoredName(f.vehicle.trimmed(), p.putripveh);
    m_shownVehicleRow = p.putripveh->ListIndex();
    m_storedTowVehicle = f.towVehicle;
    GlobalModule::SelectStoredName(f.towVehicle.trimmed(), p.putriptowveh);
    m_shownTowRow = p.putriptowveh->ListIndex();
    StyledText::fillPlain(*p.TripNoteArea, f.note);
    return true;
}

void TripForm::ClearForm()
{
    TripLogContainerControl& p = m_page;
    m_shownId = 0;
    m_texts.Forget();
    m_storedDistance.clear();
    m_storedHours.clear();
    m_storedNone.clear();
    m_storedStartOdometer.clear();
    m_storedEndOdometer.clear();
    m_loadedStops.clear();
    m_storedVehicle.clear();
    m_storedTowVehicle.clear();
    m_shownVehicleRow.reset();
    m_shownTowRow.reset();
    m_startCopied = false;
    m_copiedVehicle.clear();
    m_copiedTowVehicle.clear();
    // Every field marks the trip edited when its value changes, set by the
    // program or typed: emptying a shown trip is an edit. A pop-up not yet
    // filled showed nothing to empty.
    const auto choiceCleared = [](const platform::PopupMenu* menu) {
        return menu->ListCount() > 0 && menu->ListIndex() != 0;
    };
    m_clearedValues = !p.cbTripstartloc->Text().isEmpty() || !p.cbTripendloc->Text().isEmpty()
        || choiceCleared(p.putripveh) || choiceCleared(p.putriptowveh) || !p.TripNoteArea->document()->isEmpty();
    // The pick lists are filled here too: a first trip must be keyable
    // before any trip was shown.
    // The vehicles as they now stand: one deleted on another page since the
    // last trip was shown would be the new trip's first vehicle or the last
    // trip's towed one.
    if (p.putripveh->ListCount() == 0)
        fillPickLists();
    else
        p.PopMenuVehicle();
    for (QLineEdit* field : {p.FTTripstatodo, p.FTTripEndodo, p.FTTripstattime, p.FTTripEndtime, p.FTTripsdate,
                             p.FTTripedate})
        m_clearedValues = m_clearedValues || !field->text().isEmpty();
    p.cbTripstartloc->SetText(QString());
    p.cbTripendloc->SetText(QString());
    for (QLineEdit* field : {p.FTTripstatodo, p.FTTripEndodo, p.FTTripstattime, p.FTTripEndtime, p.FTTripsdate,
                             p.FTTripedate})
        field->clear();
    for (QLabel* figure : {p.FTTripHours, p.FTTripDist, p.FTTripAvSp, p.FTTripRunTm})
        figure->clear();
    p.putripveh->SetListIndex(0);
    p.putriptowveh->SetListIndex(0);
    m_newVehicle = p.putripveh->Text();
    m_newTowVehicle = p.putriptowveh->Text();
    p.TripNoteArea->clear();
    // Stops shown stay no longer than their trip.
    p.LBStops->DeleteAllRows();
}

bool TripForm::Verify()
{
    TripLogContainerControl& p = m_page;
    if (GlobalModule::NumOfVehicleRecords < 1) {
        platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
        return false;
    }
    TripFields f = FormFields();
    const QString startTime = f.startTime;
    m_figures = Figures();
    const Field refused = CheckTrip(f, !p.Editor().NewFlag(), m_figures);
    if (f.startTime != startTime) {
        p.FTTripstattime->setText(f.startTime);
        p.FTTripEndtime->setText(f.endTime);
    }
    if (!m_figures.distance.isEmpty())
        p.FTTripDist->setText(m_figures.distance);
    if (refused == Field::None) {
        p.FTTripHours->setText(m_figures.hours);
        m_checked = f;
        return true;
    }
    QWidget* focus = nullptr;
    switch (refused) {
    case Field::StartLocation: focus = p.cbTripstartloc; break;
    case Field::EndLocation: focus = p.cbTripendloc; break;
    case Field::StartOdometer: focus = p.FTTripstatodo; break;
    case Field::EndOdometer: focus = p.FTTripEndodo; break;
    case Field::StartDate: focus = p.FTTripsdate; break;
    case Field::EndDate: focus = p.FTTripedate; break;
    case Field::Vehicle: focus = p.putripveh; break;
    case Field::StartTime: focus = p.FTTripstattime; break;
    case Field::EndTime: focus = p.FTTripEndtime; break;
    case Field::None:
    case Field::Other: break;
    }
    if (focus)
        focus->setFocus();
    return false;
}

bool TripForm::AddRecord()
{
    // A cleared form has no id: the check passes unless the form still shows a stored trip.
    if (!modWMRDB::DBCkDup(QStringLiteral("Trip_DBT"), QStringLiteral("id"),
                           m_shownId > 0 ? QString::number(m_shownId) : QString(),
                           QStringLiteral("TripLogContainerControl.TripAdd")))
        return false;
    const qint64 id = InsertTrip(m_checked, m_figures);
    if (id == 0)
        return false;
    m_savedStops = SaveStops(id, stopRows(), true);
    m_shownId = id;
    m_lastWrite = Write::Added;
    m_filledSinceAdd = false;
    return true;
}

bool TripForm::UpdateRecord()
{
    if (!UpdateTrip(m_shownId, m_checked, m_figures))
        return false;
    m_savedStops = SaveStops(m_shownId, stopRows(), false);
    m_lastWrite = Write::Updated;
    return true;
}

bool TripForm::DeleteButtonActs() const
{
    // While trips are marked for the total there is nothing to delete or cancel.
    return m_page.LBTrip->SelectionMode() != platform::ListBox::SelectionType::Multiple;
}

bool TripForm::DeleteRecord(int row)
{
    const QString id = m_page.LBTrip->Cell(row, ColId);
    const std::optional<bool> stored = TripToDelete(id.toLongLong());
    if (!stored)
        return false;
    // The list is filled again on the way, the trip still in it: the row
    // that follows it in the list's own order is the one shown next.
    m_page.Editor().RefillList();
    m_deletedRow = -1;
    for (int r = 0; r < m_page.LBTrip->ListCount() && m_deletedRow < 0; ++r)
        if (m_page.LBTrip->Cell(r, ColId) == id)
            m_deletedRow = r;
    if (!*stored) {
        // Gone already: the refill has counted what is left.
        m_lastWrite = Write::None;
        return true;
    }
    if (!TripDelete(id.toLongLong()))
        return false;
    m_lastWrite = Write::Deleted;
    return true;
}

bool TripForm::HasStoredRecords()
{
    return m_page.LBTrip->ListCount() > 0;
}

bool TripForm::ShownRecordGone() const
{
    return m_shownId > 0 && TripStored(m_shownId) == false;
}

QString TripForm::FormKey() const
{
    return m_shownId > 0 ? QString::number(m_shownId) : QString();
}

bool TripForm::WriteRow(platform::ListBox& list, int row)
{
    return WriteTripRow(list, row, m_shownId);
}

void TripForm::PlaceRow(platform::ListBox& list, int row)
{
    Q_UNUSED(list);
    Q_UNUSED(row);
}

bool TripForm::MayStartNew()
{
    if (GlobalModule::NumOfVehicleRecords >= 1)
        return true;
    platform::dialogs().msgBox(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    return false;
}

void TripForm::OnNew()
{
    TripLogContainerControl& p = m_page;
    // A trip usually starts where the last one recorded ended.
    const std::optional<StoredTrip> last = LastTrip();
    m_startCopied = false;
    if (last) {
        const int tow = p.putriptowveh->ListIndex();
        p.cbTripstartloc->SetText(last->fields.endLocation);
        p.FTTripstatodo->setText(last->fields.endOdometer);
        p.FTTripsdate->setText(last->fields.endDate);
        p.FTTripstattime->setText(last->fields.endTime);
        // The row of that very name first, then (a name stored with blanks
        // round it is the vehicle the last trip shows) its trimmed name,
        // then one differing only in letter case; none keeps "None".
        const QString towed = last->fields.towVehicle.trimmed();
        int towRow = p.putriptowveh->findText(last->fields.towVehicle);
        if (towRow < 0)
            towRow = p.putriptowveh->findText(towed);
        for (int r = 0; towRow < 0 && r < p.putriptowveh->ListCount(); ++r)
            if (p.putriptowveh->RowText(r).compare(towed, Qt::CaseInsensitive) == 0)
                towRow = r;
        if (towRow >= 0)
            p.putriptowveh->SetListIndex(towRow);
        m_startCopied = !last->fields.endLocation.isEmpty() || !last->fields.endOdometer.isEmpty()
            || !last->fields.endDate.isEmpty() || !last->fields.endTime.isEmpty() || p.putriptowveh->ListIndex() != tow;
    }
    m_newVehicle = p.putripveh->Text();
    m_newTowVehicle = p.putriptowveh->Text();
    p.cbTripstartloc->setFocus();
}

void TripForm::VehiclesCopied()
{
    const TripLogContainerControl& p = m_page;
    m_copiedVehicle = p.putripveh->ListIndex() >= 0 ? p.putripveh->Text() : QString();
    m_copiedTowVehicle = p.putriptowveh->ListIndex() >= 0 ? p.putriptowveh->Text() : QString();
}

void TripForm::VehicleRowsRefilled(const QStringList& vehicleRows, const QStringList& towRows)
{
    const auto follow = [](std::optional<int>& shown, const QStringList& before, const platform::PopupMenu& menu) {
        if (!shown || *shown < 0)
            return;
        const QString text = *shown < before.size() ? before.at(*shown) : QString();
        shown = text.isNull() ? -1 : menu.findText(text);
    };
    follow(m_shownVehicleRow, vehicleRows, *m_page.putripveh);
    follow(m_shownTowRow, towRows, *m_page.putriptowveh);
}

void TripForm::FollowVehicleList()
{
    TripLogContainerControl& p = m_page;
    const auto goneDefault = [](const platform::PopupMenu* menu, const QString& given) {
        return menu->ListIndex() >= 0 && menu->Text() == given && !given.isEmpty()
            && given != QLatin1String("None") && !ListsStoredName(GlobalModule::VehicleList, given);
    };
    // The refill below leaves a vehicle no longer listed with no row.
    const bool copiedGone =
        goneDefault(p.putripveh, m_copiedVehicle) || goneDefault(p.putriptowveh, m_copiedTowVehicle);
    const bool given = p.Editor().NewFlag() || HoldsNoStoredRecord();
    const bool vehicleGone = given && goneDefault(p.putripveh, m_newVehicle);
    const bool towGone = given && goneDefault(p.putriptowveh, m_newTowVehicle);
    if (!vehicleGone && !towGone && !copiedGone)
        return;
    p.PopMenuVehicle();
    if (vehicleGone && p.putripveh->ListCount() > 0)
        p.putripveh->SetListIndex(0);
    if (towGone)
        p.putriptowveh->SetListIndex(0);
    m_newVehicle = p.putripveh->Text();
    m_newTowVehicle = p.putriptowveh->Text();
}

void TripForm::AfterWrite()
{
    m_savedStops.reset();
    // A refill after the add (its row could not be read) has counted it,
    // unless it could not read the list either.
    if (m_lastWrite == Write::Added && (!m_filledSinceAdd || !m_listRead))
        ++GlobalModule::NumOfTripRecords;
    else if (m_lastWrite == Write::Deleted && m_deletedRow >= 0)
        // Only a trip the refill listed leaves the count: a refill that
        // failed has counted none.
        --GlobalModule::NumOfTripRecords;
    m_lastWrite = Write::None;
    m_page.ShowCount();
}
