#include "pages/vehicles/VehicleForm.h"

#include "data/Amount.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/PickLists.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "data/VehicleRecords.h"
#include "data/records/t_vehicle.h"
#include "pages/PageHost.h"
#include "pages/VendorQuickAdd.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Rtf.h"
#include "platform/Seams.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "shared/ControlHelpers.h"
#include "shared/CostContainerControl.h"
#include "shared/QOJcvsPhoto.h"
#include "shared/StyledText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>

namespace {

const QString kOdometerPattern = QStringLiteral("##,###,###");

} // namespace

void VehicleForm::RefreshCostBlock()
{
    m_page.CostContainer->ShowCosts(m_currentVehicleName, VehicleRecords::GetCostVehicle);
}

void VehicleForm::FillList(platform::ListBox& list)
{
    GlobalModule::VehicleList.clear();
    GlobalModule::NumOfVehicleRecords = 0;
    if (!Data::MainDB)
        return;
    platform::RecordSet rs = VehicleRecords::ReadListRows();
    if (Data::MainDB->error()) {
        platform::systemLog().info(QStringLiteral("VehicleContainerControl.VehiclePopLB ")
                                   + Data::MainDB->errorMessage());
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.column(0).toString();
        list.AddRow({name, rs.column(1).toString(), rs.column(2).toString(), rs.column(3).toString(),
                     rs.column(4).toString(), platform::FormatNumber(double(rs.column(5).toInt64()), kOdometerPattern),
                     rs.column(6).toString()});
        GlobalModule::VehicleList << name;
        ++GlobalModule::NumOfVehicleRecords;
    }
    GlobalModule::SortList(GlobalModule::VehicleList);
}

void VehicleForm::showComboValue(platform::ComboBox* combo, const QString& value)
{
    GlobalModule::SetComboBoxIndex(value, combo);
    // A stored value that is no vendor (any more) is still the record's
    // value: it stays in the field, so a later save keeps it.
    if (combo->ListIndex() < 0)
        combo->SetText(value);
}

bool VehicleForm::LoadRecord(int row)
{
    m_page.PopMenuVendor();
    const QString name = m_page.MainListBox->Cell(row, 0);
    m_page.fldVehName->setText(name);
    m_page.fldVehName->setReadOnly(true);
    m_currentVehicleName = name;
    m_page.laVehicleLBRow->setText(QString::number(row));
    const auto found = VehicleRecords::ByName(name);
    if (found.empty() || found.front()->sname != name)
        return false;
    const Data::t_vehicle& v = *found.front();
    m_vRow = row;
    m_page.fldVehyear->setText(v.syear);
    showComboValue(m_page.cbovehmake, v.smake);
    m_page.fldVehModel->setText(v.smodel);
    m_page.fldVehModelNo->setText(v.smodel_nr);
    m_page.fldVehCoachSN->setText(v.scoach_sn);
    m_page.FldVehDatePur->setText(v.sdate_of_purchase);
    // A price kept as an old version typed it ("$35,000") reads as its amount;
    // one that reads as none is shown as it is, never as $0.00 to be saved.
    const std::optional<GlobalModule::Amount> price = GlobalModule::ReadMoney(v.spurchase_price);
    m_shown.Show(m_page.fldvehPurPrice,
                 price ? platform::FormatNumber(price->value(), GlobalModule::gDolMask3) : v.spurchase_price,
                 v.spurchase_price);
    // The price is private: it shows only when asked for, and the button
    // says so even after a new record had shown it.
    m_page.fldvehPurPrice->setVisible(false);
    m_page.VehShowPrice->setText(QStringLiteral("Reveal"));
    showComboValue(m_page.cbovehcmake, v.schassis_mf);
    m_page.fldvehchasModel->setText(v.schassis_model);
    m_page.fldVehVIN->setText(v.svin);
    m_page.fldvehlic->setText(v.slicense);
    m_page.fldvehlicex->setText(v.slicense_exp);
    m_page.fldvehometer->setText(platform::FormatNumber(double(v.icur_ometer), kOdometerPattern));
    m_page.fldvehoddt->setText(v.scur_ometer_date);
    m_page.fldvehowner->setText(v.sowner_name);
    m_page.fldvehownerStreet->setText(v.sowner_address);
    m_page.FldVehOwnerPhone->setText(v.sowner_phone);
    m_page.fldvehownerCity->setText(v.sowner_city);
    m_page.fldvehownerState->setText(v.sowner_state);
    m_page.fldvehownerZIP->setText(v.sowner_zip);
    showComboValue(m_page.cboPurcVen, v.splace_of_purchase);
    m_page.fldVehInsNo->setText(v.sins_pol);
    m_page.FldVehInsCo->setText(v.sins_co);
    showComboValue(m_page.cbInsAg, v.sins_ag);
    m_page.fldVehInsEx->setText(v.sins_exp);
    StyledText::fillPlainFromRtf(*m_page.ftcIns, v.sins_note);
    m_page.fldVehERS->setText(v.sers);
    showComboValue(m_page.cbERSAg, v.sers_ag);
    m_page.fldVehERSNo->setText(v.sers_pol);
    m_page.fldVehEREx->setText(v.sers_exp);
    StyledText::fillPlainFromRtf(*m_page.ftcERS, v.sers_note);
    m_page.fldVehExWar->setText(v.sext_war);
    showComboValue(m_page.cbExWarAg, v.sexwar_ag);
    m_page.fldVehExWarNo->setText(v.sexwar_pol);
    m_page.fldVehExWarEx->setText(v.sexwar_exp);
    StyledText::fillPlainFromRtf(*m_page.ftcExtWar, v.sexwar_note);
    m_page.fldMed->setText(v.smedast);
    showComboValue(m_page.cbMedAg, v.smedast_ag);
    m_page.fldMedNo->setText(v.smedast_pol);
    m_page.fldMedEx->setText(v.smedast_exp);
    StyledText::fillPlainFromRtf(*m_page.ftcMedAst, v.smedast_note);
    m_page.PhotoCanvas->setBackdrop(GlobalModule::StringToPicture(v.spic));
    m_page.CostContainer->ShowCosts(name, VehicleRecords::GetCostVehicle);
    return true;
}

void VehicleForm::ClearForm()
{
    m_shown.Forget();
    for (QLineEdit* f : m_page.findChildren<QLineEdit*>())
        if (!m_page.CostContainer->isAncestorOf(f) && !f->parent()->inherits("QComboBox"))
            f->clear();
    for (platform::ComboBox* c : m_page.m_vendorCombos) {
        if (c == m_page.cbovehmake || c == m_page.cbovehcmake)
            c->SetListIndex(c->ListCount() > 0 ? 0 : -1);
        c->SetText(QString());
    }
    for (auto& [area, button] : m_page.m_notes)
        area->clear();
    m_page.PhotoCanvas->setBackdrop(QImage());
    m_page.CostContainer->ClearAll();
    // A new vehicle's price can be typed at once.
    m_page.fldvehPurPrice->setVisible(true);
    m_page.VehShowPrice->setText(QStringLiteral("Hide"));
}

void VehicleForm::OnNew()
{
    m_page.fldVehName->setReadOnly(false);
    m_page.fldVehName->setFocus();
}

void VehicleForm::OnNoRecords()
{
    m_page.fldVehName->setReadOnly(false);
}

// ---- checks

bool VehicleForm::isVendor(const QString& text) const
{
    const QString t = text.trimmed();
    for (const QString& vendor : GlobalModule::VendorList)
        if (vendor.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool VehicleForm::vendorQuestion(platform::ComboBox* field, const QString& piece)
{
    const QString typed = field->Text();
    platform::Message m;
    m.icon = platform::Icon::Question;
    m.text = QStringLiteral("You entered: '") + typed + piece + QStringLiteral("\n\nDo you wish to add '") + typed
        + QStringLiteral("' to the Vendor database?");
    m.actionButton = QStringLiteral("OK");
    m.cancelButton = QStringLiteral("Cancel");
    m.parent = &m_page;
    if (platform::dialogs().show(m) != platform::Button::Action)
        return false;
    if (!VendorAddOther(m_page.Host(), typed))
        return false;
    // The vendor lists now hold the name; the field keeps what was typed.
    m_page.PopMenuVendor();
    field->SetText(typed);
    return true;
}

bool VehicleForm::Verify()
{
    auto refuse = [](const QString& message) {
        platform::dialogs().msgBox(message);
        return false;
    };
    m_checkedName = m_page.fldVehName->text().trimmed();
    if (m_checkedName.isEmpty())
        return refuse(QStringLiteral("Vehicle must have a name, please correct."));
    // Every other record refers to the vehicle by its name: it must be unique.
    if (m_page.Editor().NewFlag()) {
        const qint64 taken =
            GlobalModule::DeleteRecordCheck(QStringLiteral("t_vehicle"), QStringLiteral("name"), m_checkedName);
        if (taken < 0)
            return false;   // the database error has been shown
        if (taken > 0)
            return refuse(QStringLiteral("A record with this name already exists."));
    }
    const std::optional<GlobalModule::Amount> reading = GlobalModule::ReadReading(m_page.fldvehometer->text());
    if (!reading)
        return refuse(QStringLiteral("Odometer reading must be a number, please correct."));
    m_checkedOdometer = qint64(std::trunc(reading->value()));
    const std::optional<GlobalModule::Amount> price = GlobalModule::ReadMoney(m_page.fldvehPurPrice->text());
    if (!m_shown.IsUntouched(m_page.fldvehPurPrice) && (!price || price->units < 0))
        return refuse(QStringLiteral("Purchase Price must be a number, please correct."));
    m_checkedPrice = price.value_or(GlobalModule::Amount{}).value();

    if (m_page.cbovehmake->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vehicle Make blank, please correct"));
    if (!isVendor(m_page.cbovehmake->Text())
        && !vendorQuestion(m_page.cbovehmake, QStringLiteral("' for the Vehicle Make, which is not in the Vendor database.")))
        return false;
    if (m_page.cbovehcmake->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Chassis Make blank, please correct"));
    if (!isVendor(m_page.cbovehcmake->Text())
        && !vendorQuestion(m_page.cbovehcmake,
                           QStringLiteral("' for the Chassis Manufacturer, which is not in the Vendor database.")))
        return false;
    if (m_page.cboPurcVen->Text().trimmed().isEmpty() || isVendor(m_page.cboPurcVen->Text()))
        return true;
    return vendorQuestion(m_page.cboPurcVen, QStringLiteral("' for the Place of Purchase, which is not in the Vendor database."));
}

// ---- writes

void VehicleForm::formToRecord(Data::t_vehicle& v) const
{
    auto text = [](const QLineEdit* f) { return f->text().trimmed(); };
    auto combo = [](const platform::ComboBox* c) { return c->Text().trimmed(); };
    auto note = [](const QTextEdit* a) { return StyledText::plainTextRtf(*a); };
    v.syear = text(m_page.fldVehyear);
    v.smake = combo(m_page.cbovehmake);
    v.smodel = text(m_page.fldVehModel);
    v.smodel_nr = text(m_page.fldVehModelNo);
    v.scoach_sn = text(m_page.fldVehCoachSN);
    v.schassis_mf = combo(m_page.cbovehcmake);
    v.schassis_model = text(m_page.fldvehchasModel);
    v.svin = text(m_page.fldVehVIN);
    v.sdate_of_purchase = text(m_page.FldVehDatePur);
    if (const std::optional<QVariant> stored = m_shown.Untouched(m_page.fldvehPurPrice))
        v.spurchase_price = stored->toString();
    else
        v.spurchase_price = platform::Str(m_checkedPrice);
    v.splace_of_purchase = combo(m_page.cboPurcVen);
    v.slicense = text(m_page.fldvehlic);
    v.slicense_exp = text(m_page.fldvehlicex);
    v.icur_ometer = m_checkedOdometer;
    v.scur_ometer_date = text(m_page.fldvehoddt);
    v.sowner_name = text(m_page.fldvehowner);
    v.sowner_address = text(m_page.fldvehownerStreet);
    v.sowner_city = text(m_page.fldvehownerCity);
    v.sowner_state = text(m_page.fldvehownerState);
    v.sowner_zip = text(m_page.fldvehownerZIP);
    v.sowner_phone = text(m_page.FldVehOwnerPhone);
    v.sins_pol = text(m_page.fldVehInsNo);
    v.sins_co = text(m_page.FldVehInsCo);
    v.sins_ag = combo(m_page.cbInsAg);
    v.sins_exp = text(m_page.fldVehInsEx);
    v.sers = text(m_page.fldVehERS);
    v.sext_war = text(m_page.fldVehExWar);
    v.sins_note = note(m_page.ftcIns);
    v.sers_ag = combo(m_page.cbERSAg);
    v.sers_pol = text(m_page.fldVehERSNo);
    v.sers_exp = text(m_page.fldVehEREx);
    v.sers_note = note(m_page.ftcERS);
    v.sexwar_ag = combo(m_page.cbExWarAg);
    v.sexwar_pol = text(m_page.fldVehExWarNo);
    v.sexwar_exp = text(m_page.fldVehExWarEx);
    v.sexwar_note = note(m_page.ftcExtWar);
    v.smedast = text(m_page.fldMed);
    v.smedast_ag = combo(m_page.cbMedAg);
    v.smedast_pol = text(m_page.fldMedNo);
    v.smedast_exp = text(m_page.fldMedEx);
    v.smedast_note = note(m_page.ftcMedAst);
    v.spic = GlobalModule::PictureToString(m_page.PhotoCanvas->Backdrop());
}

bool VehicleForm::AddRecord()
{
    Data::t_vehicle v;
    v.sname = m_checkedName;
    formToRecord(v);
    v.Save();
    m_currentVehicleName = v.sname;
    return true;
}

bool VehicleForm::UpdateRecord()
{
    const auto found = VehicleRecords::ByName(m_currentVehicleName);
    if (found.empty()) {
        platform::dialogs().msgBox(QStringLiteral("The vehicle '") + m_currentVehicleName
                                   + QStringLiteral("' is no longer in the database; nothing was saved."));
        return false;
    }
    // The name stays: every other record refers to the vehicle by it.
    Data::t_vehicle& v = *found.front();
    formToRecord(v);
    v.Save();
    return true;
}

bool VehicleForm::DeleteRecord(int row)
{
    const QString name = m_page.MainListBox->Cell(row, 0);
    const bool abandoned =
        GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), name, QStringLiteral("Vehicle"), [&name] {
            for (const auto& v : VehicleRecords::ByName(name))
                v->Delete();
            return true;
        });
    if (abandoned)
        return false;
    // The list loses only this row: the pick list and count follow it.
    DropName(GlobalModule::VehicleList, name);
    --GlobalModule::NumOfVehicleRecords;
    return true;
}

bool VehicleForm::HasStoredRecords()
{
    return GlobalModule::NumOfVehicleRecords > 0;
}

QString VehicleForm::FormKey() const
{
    return m_currentVehicleName;
}

void VehicleForm::AfterRefusedSave()
{
    // The other pages' vehicle pop-ups are rebuilt after every save, a
    // refused one too.
    AfterWrite();
}

void VehicleForm::AfterWrite()
{
    if (m_page.Host())
        m_page.Host()->RefreshVehiclePopups();
}

