#pragma once

// Driving the Fuel page in tests: its Fuel tab's editor traits for the
// shared contract and the steps the fuel tests repeat.

#include "DarkAppearance.h"
#include "PageFixture.h"
#include "UserInput.h"

#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/TextHelpers.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "pages/fuel/FillForm.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/FuelRecords.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "pages/fuel/ccFuel_Data.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace fuel_test {

using testing_support::PageFixture;
using testing_support::retype;

using testing_support::DarkAppearance;

// A vehicle stored and made the shared choice; its id.
inline qint64 addVehicle(PageFixture& f, const QString& name, qint64 odometer = 0)
{
    auto st = Data::MainDB->prepare(
        QStringLiteral("INSERT INTO t_vehicle (name, cur_ometer, cur_ometer_date) VALUES (?, ?, '')"));
    st->bindText(0, name);
    st->bindInt64(1, odometer);
    st->execute();
    GlobalModule::BuildListVehicle();
    GlobalModule::NumOfVehicleRecords = GlobalModule::VehicleList.size();
    Q_UNUSED(f);
    return Data::MainDB->lastRowID();
}

// A fill of the vehicle as its form would give it: its distance from the two
// readings; where and how it was paid left to the caller.
inline FuelRecords::FuelEntry fillEntry(const QString& vehicle, double odometer, double previous, double units,
                                        double cost, const QString& date = QStringLiteral("3/14/2024"))
{
    FuelRecords::FuelEntry e;
    e.vehicle = vehicle;
    e.odometer = odometer;
    e.previous = previous;
    e.units = units;
    e.cost = cost;
    e.date = date;
    e.distance = odometer - previous;
    return e;
}

// The shared vehicle choice, as a pick on another page leaves it.
inline void chooseVehicle(PageFixture& f, qint64 id, const QString& name)
{
    f.pageHost().selectedId = id;
    f.pageHost().selectedName = name;
    GlobalModule::FuelVehicle = name;
}

// New, then a fill typed into the form (the reading 100 past the previous
// one unless given), without saving.
inline void typeFill(ccFuel_Data& t, const QString& location, double odometer = -1, const QString& units = "10",
                     const QString& cost = "$40.00", const QString& date = "3/14/2024")
{
    if (t.SaveButton->text() != RecordEditor::kSave || !t.Editor().NewFlag())
        t.SaveButton->click();   // New
    if (odometer < 0)
        odometer = GlobalModule::KillDSCM(t.TFfuelPrevOD->text()) + 100;
    if (t.TFfuelPrevOD->text().isEmpty())
        retype(t.TFfuelPrevOD, QStringLiteral("0"));
    retype(t.tffueldate, date);
    retype(t.tffuelodom, QString::number(odometer, 'f', 1));
    retype(t.tffuelgal, units);
    retype(t.TFfuelcost, cost);
    t.cobFuelLoc->SetText(location);
}

// A page fixture with two vehicles, "Bus" (its odometer at 900) and "Car",
// and two ways of payment.
class TwoVehicles : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("Visa")};
        bus = addVehicle(*this, QStringLiteral("Bus"), 900);
        car = addVehicle(*this, QStringLiteral("Car"));
    }
    qint64 bus = 0;
    qint64 car = 0;
};

struct FuelEditor {
    static QString failedAddWhere() { return QStringLiteral("ccFuel_Data.FuelAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccFuel_Data.FuelDelete"); }
    using Page = FuelContainerControl;
    static constexpr int kPage = Pages::Fuel;
    // Worked out again by every save from the fill and the one before it.
    static QStringList derivedColumns()
    {
        return {QStringLiteral("prevodmeter"), QStringLiteral("distance"), QStringLiteral("mpg"), QStringLiteral("cost_per_gal")};
    }
    static RecordEditor& editor(Page& p) { return p.ccFuel_Data1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccFuel_Data1->LBFuel; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccFuel_Data1->SaveButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccFuel_Data1->BtnFuelDel; }
    static void prepare(PageFixture& f)
    {
        chooseVehicle(f, addVehicle(f, QStringLiteral("Bus")), QStringLiteral("Bus"));
        GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("edited"), QStringLiteral("lost")};
    }
    static void typeNewRecord(Page& p, const QString& key) { typeFill(*p.ccFuel_Data1, key); }
    // The one free-text field is the key; an edit picks a payment method.
    static void typeEdit(Page& p, const QString& text) { GlobalModule::SetPopUpMenuItem(text, p.ccFuel_Data1->pufuelpaytype); }
    static QString editedValue(Page& p) { return p.ccFuel_Data1->pufuelpaytype->Text(); }
    static QString table() { return QStringLiteral("t_fuel"); }
    // A fill is saved only with its odometer reading.
    static QStringList requiredColumns() { return {QStringLiteral("vehicle"), QStringLiteral("odometer")}; }
    static QString questionKind() { return QStringLiteral("Vehicle Fuel"); }
    // New on a shown fill empties its fields: an edit, refused while the
    // odometer is empty.
    static QString filledInRefusal() { return QStringLiteral("Odometer not entered, please correct."); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::RowAbove;
    static constexpr bool kEmptiedAtRestReadsEdited = true;
    static QString keyColumn() { return QStringLiteral("location"); }
    static QString rowText(Page& p, int row)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT location FROM t_fuel WHERE id = ?"));
        st->bindInt64(0, p.ccFuel_Data1->LBFuel->Cell(row, 11).toLongLong());
        platform::RecordSet rs = st->select();
        return rs.eof() ? QString() : rs.column(0).toString();
    }
};

// A list of one fill shows even rows shaded down to its bottom, the empty
// rows below the fill included.
inline void expectStripesBelowTheOneFill(platform::ListBox& list)
{
    ASSERT_EQ(list.ListCount(), 1);
    const int h = list.verticalHeader()->defaultSectionSize();
    const QImage shot = list.viewport()->grab().toImage();
    ASSERT_GT(shot.height(), 5 * h);
    const QColor stripe(0xF3, 0xF6, 0xFA);
    EXPECT_EQ(QColor(shot.pixel(5, 2 * h + h / 2)), stripe);
    EXPECT_NE(QColor(shot.pixel(5, 3 * h + h / 2)), stripe);
    EXPECT_EQ(QColor(shot.pixel(5, 4 * h + h / 2)), stripe);
}

// Opened with no fill to show, a tab keeps the texts it was laid out with
// (besides the ones both tabs share, `more`) at rest; New empties them.
inline void expectLaidOutUntilNew(const FillControls& c, RecordEditor& editor,
                                  std::initializer_list<std::pair<QLabel*, const char*>> more = {})
{
    std::vector<std::pair<QLabel*, const char*>> laidOut = {
        {c.distance, "dis"}, {c.mpg, "mpg"}, {c.cpg, "per gal cost"}, {c.id, "id#"}, {c.rowLabel, "row"}};
    laidOut.insert(laidOut.end(), more);
    for (const auto& [label, text] : laidOut)
        EXPECT_EQ(label->text(), QLatin1String(text)) << label->objectName().toStdString();
    EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(c.deleteButton->text(), RecordEditor::kDelete);
    EXPECT_FALSE(editor.HasUnsavedEdits());

    c.saveButton->click();   // New
    EXPECT_TRUE(c.id->text().isEmpty());
    EXPECT_TRUE(c.distance->text().isEmpty());
    EXPECT_EQ(c.deleteButton->text(), RecordEditor::kCancel);
}

} // namespace fuel_test

namespace fuel_test {

// The DEF tab's editor in the shared contract.
struct DEFEditor {
    static QString failedAddWhere() { return QStringLiteral("ccDEF_DEF.DEFAdd"); }
    static QString failedDeleteWhere() { return QStringLiteral("ccDEF_DEF.DEFDelete"); }
    using Page = FuelContainerControl;
    static constexpr int kPage = Pages::Fuel;
    // Worked out again by every save from the fill and the one before it.
    static QStringList derivedColumns()
    {
        return {QStringLiteral("prevodmeter"), QStringLiteral("distance"), QStringLiteral("mpg"), QStringLiteral("cost_per_gal")};
    }
    static RecordEditor& editor(Page& p) { return p.ccFuel_DEF1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccFuel_DEF1->LBDEF; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccFuel_DEF1->BtnDEFSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccFuel_DEF1->BtnDEFDel; }
    static void prepare(PageFixture& f) { FuelEditor::prepare(f); }
    static void typeNewRecord(Page& p, const QString& key)
    {
        ccDEF_DEF& d = *p.ccFuel_DEF1;
        p.FuelTab->setCurrentWidget(d.parentWidget());
        const double odometer = GlobalModule::KillDSCM(d.TFDEFPrevOD->text()) + 100;
        // The user picks the vehicle; the one the page shows.
        if (d.puDEFveh->ListIndex() < 0)
            GlobalModule::SetPopUpMenuItem(GlobalModule::FuelVehicle, d.puDEFveh);
        if (d.TFDEFPrevOD->text().isEmpty())
            retype(d.TFDEFPrevOD, QStringLiteral("0"));
        retype(d.tfDEFdate, QStringLiteral("3/14/2024"));
        retype(d.tfDEFodom, QString::number(odometer, 'f', 1));
        retype(d.tfDEFgal, QStringLiteral("2.5"));
        retype(d.TFDEFcost, QStringLiteral("$9.00"));
        d.cobDEFLoc->SetText(key);
    }
    static void typeEdit(Page& p, const QString& text) { GlobalModule::SetPopUpMenuItem(text, p.ccFuel_DEF1->puDEFpaytype); }
    static QString editedValue(Page& p) { return p.ccFuel_DEF1->puDEFpaytype->Text(); }
    static QString table() { return QStringLiteral("t_def"); }
    // A fill is saved only with its odometer reading.
    static QStringList requiredColumns() { return {QStringLiteral("vehicle"), QStringLiteral("odometer")}; }
    static QString questionKind() { return QStringLiteral("Vehicle DEF"); }
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::RowAbove;
    static QString keyColumn() { return QStringLiteral("location"); }
    static QString rowText(Page& p, int row)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT location FROM t_def WHERE id = ?"));
        st->bindInt64(0, p.ccFuel_DEF1->LBDEF->Cell(row, 9).toLongLong());
        platform::RecordSet rs = st->select();
        return rs.eof() ? QString() : rs.column(0).toString();
    }
};

} // namespace fuel_test
