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
#include "data/modWMRDB.h"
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

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>

#include <cmath>
#include <utility>

namespace {

const QString kOdometerPattern = QStringLiteral("##,###,###");

} // namespace

void VehicleForm::RefreshCostBlock()
{
    m_page.CostContainer->ShowCostShares(m_currentVehicleName, VehicleRecords::VehicleCost);
}

void VehicleForm::ShowRaisedReading(qint64 reading, const QString& date)
{
    // As a load shows them: left alone they stand for the file's values, so
    // a later raise this page cannot read is not saved back lower. A reading
    // or date the user typed is one of the pending edits and stays.
    if (m_shown.IsUntouched(m_page.fldvehometer))
        m_shown.Show(m_page.fldvehometer, platform::FormatNumber(double(reading), kOdometerPattern), reading);
    if (m_shown.IsUntouched(m_page.fldvehoddt))
        m_shown.Show(m_page.fldvehoddt, date, date);
}

void VehicleForm::FillList(platform::ListBox& list)
{
    m_listedAll = false;
    // The rows come in name order, whatever heading the user sorted by.
    list.SetSortedColumn(0);
    list.SetColumnSortDirection(0, platform::ListBox::Ascending);
    if (!Data::MainDB)
        return;
    platform::RecordSet rs = VehicleRecords::ReadListRows();
    // Other pages offer, keep and check their vehicles by these names: a
    // read that failed leaves them as last read, not as if none were stored.
    if (Data::MainDB->error()) {
        platform::systemLog().info(Data::MainDB->errorMessage());
        return;
    }
    GlobalModule::VehicleList.clear();
    GlobalModule::NumOfVehicleRecords = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.column(0).toString();
        list.AddRow({name, rs.column(1).toString(), rs.column(2).toString(), rs.column(3).toString(),
                     rs.column(4).toString(), platform::FormatNumber(double(rs.column(5).toInt64()), kOdometerPattern),
                     rs.column(6).toString()});
        GlobalModule::VehicleList << name;
        ++GlobalModule::NumOfVehicleRecords;
    }
    m_listedAll = true;
    GlobalModule::SortList(GlobalModule::VehicleList);
}

bool VehicleForm::LoadRecord(int row)
{
    m_page.PopMenuVendor();
    const QString name = m_page.MainListBox->Cell(row, 0);
    m_saved.reset();
    const auto found = VehicleRecords::ByName(name);
    // A read that failed (logged by the record layer) leaves the vehicle on
    // show as it was, under its own name: shown under the chosen one, its
    // details would be saved over that vehicle.
    if (found.empty() && Data::MainDB && Data::MainDB->error()) {
        LoadFailed();
        return false;
    }
    m_page.fldVehName->setText(name);
    m_currentVehicleName = name;
    m_holdsVehicle = true;
    m_page.laVehicleLBRow->setText(QString::number(row));
    if (found.empty() || found.front()->sname != name)
        return false;
    const Data::t_vehicle& v = *found.front();
    m_vRow = row;
    m_page.fldVehyear->setText(v.syear);
    m_shown.ShowStoredChoice(m_page.cbovehmake, v.smake, v.smake);
    m_page.fldVehModel->setText(v.smodel);
    m_page.fldVehModelNo->setText(v.smodel_nr);
    m_page.fldVehCoachSN->setText(v.scoach_sn);
    m_page.FldVehDatePur->setText(v.sdate_of_purchase);
    // A price kept as an old version typed it ("$35,000", also under another
    // chosen symbol) reads as its amount, as the save reads it; one that
    // reads as none is shown as it is, never as $0.00 to be saved.
    const std::optional<GlobalModule::Amount> price =
        GlobalModule::ReadMoneyTaking(v.spurchase_price, GlobalModule::MoneySymbols::AlsoDollarPoundEuro);
    m_shown.Show(m_page.fldvehPurPrice,
                 price ? platform::FormatNumber(price->value(), GlobalModule::gDolMask3) : v.spurchase_price,
                 v.spurchase_price);
    // The price is private: a loaded one shows only when asked for. The
    // toggle keeps its caption.
    if (!m_page.fldvehPurPrice->text().isEmpty())
        m_page.fldvehPurPrice->setVisible(false);
    m_shown.ShowStoredChoice(m_page.cbovehcmake, v.schassis_mf, v.schassis_mf);
    m_page.fldvehchasModel->setText(v.schassis_model);
    m_page.fldVehVIN->setText(v.svin);
    m_page.fldvehlic->setText(v.slicense);
    m_page.fldvehlicex->setText(v.slicense_exp);
    m_shown.Show(m_page.fldvehometer, platform::FormatNumber(double(v.icur_ometer), kOdometerPattern),
                 v.icur_ometer);
    m_shown.Show(m_page.fldvehoddt, v.scur_ometer_date, v.scur_ometer_date);
    m_page.fldvehowner->setText(v.sowner_name);
    m_page.fldvehownerStreet->setText(v.sowner_address);
    m_page.FldVehOwnerPhone->setText(v.sowner_phone);
    m_page.fldvehownerCity->setText(v.sowner_city);
    m_page.fldvehownerState->setText(v.sowner_state);
    m_page.fldvehownerZIP->setText(v.sowner_zip);
    m_shown.ShowStoredChoice(m_page.cboPurcVen, v.splace_of_purchase, v.splace_of_purchase);
    m_page.fldVehInsNo->setText(v.sins_pol);
    m_page.FldVehInsCo->setText(v.sins_co);
    m_shown.ShowStoredChoice(m_page.cbInsAg, v.sins_ag, v.sins_ag);
    m_page.fldVehInsEx->setText(v.sins_exp);
    StyledText::fillStyledFromRtf(*m_page.ftcIns, v.sins_note);
    m_page.fldVehERS->setText(v.sers);
    m_shown.ShowStoredChoice(m_page.cbERSAg, v.sers_ag, v.sers_ag);
    m_page.fldVehERSNo->setText(v.sers_pol);
    m_page.fldVehEREx->setText(v.sers_exp);
    StyledText::fillStyledFromRtf(*m_page.ftcERS, v.sers_note);
    m_page.fldVehExWar->setText(v.sext_war);
    m_shown.ShowStoredChoice(m_page.cbExWarAg, v.sexwar_ag, v.sexwar_ag);
    m_page.fldVehExWarNo->setText(v.sexwar_pol);
    m_page.fldVehExWarEx->setText(v.sexwar_exp);
    StyledText::fillStyledFromRtf(*m_page.ftcExtWar, v.sexwar_note);
    m_page.fldMed->setText(v.smedast);
    m_shown.ShowStoredChoice(m_page.cbMedAg, v.smedast_ag, v.smedast_ag);
    m_page.fldMedNo->setText(v.smedast_pol);
    m_page.fldMedEx->setText(v.smedast_exp);
    StyledText::fillStyledFromRtf(*m_page.ftcMedAst, v.smedast_note);
    m_page.PhotoCanvas->setBackdrop(GlobalModule::StringToPicture(v.spic));
    m_storedPicture = v.spic;
    // A dropped, rotated or removed photo is the user's.
    if (!m_pictureWatch)
        m_pictureWatch = QObject::connect(m_page.PhotoCanvas, &QOJcvsPhoto::Change, m_page.PhotoCanvas,
                                          [this] { m_storedPicture.reset(); });
    m_page.CostContainer->ShowCostShares(name, VehicleRecords::VehicleCost);
    return true;
}

void VehicleForm::ClearForm()
{
    // The fields whose content changes mark the record edited, typed or not
    // (the others mark it on a key press): emptying one that held text
    // leaves New with an edited record.
    // The make counts by its text: a refill of the vendor rows leaves an
    // empty make on no row, and choosing the empty first row empties nothing.
    m_clearedContent = !m_page.cbovehmake->Text().isEmpty() || !m_page.cbovehcmake->Text().isEmpty();
    for (const QLineEdit* f : {m_page.fldVehCoachSN, m_page.fldVehModelNo, m_page.fldvehometer,
                               m_page.fldvehchasModel, m_page.fldvehlicex})
        m_clearedContent = m_clearedContent || !f->text().isEmpty();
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
    m_storedPicture.reset();
    m_page.CostContainer->ClearAll();
}

void VehicleForm::ClearWithoutRecord()
{
    ClearForm();
    m_currentVehicleName.clear();
    m_holdsVehicle = false;
}

void VehicleForm::OnNew()
{
    m_page.fldVehName->setReadOnly(false);
    // The name is typed first: its panel comes forward, so the keys go to a
    // field the user sees.
    m_page.segments->button(0)->setChecked(true);
    m_page.MainPanel->setCurrentIndex(0);
    m_page.MainPanelScroll->ensureWidgetVisible(m_page.fldVehName);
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

bool VehicleForm::vendorQuestion(platform::ComboBox* field, const QString& typed, const QString& piece)
{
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

VehicleRecords::VehicleFields VehicleForm::formFields() const
{
    auto text = [](const QLineEdit* f) { return f->text(); };
    auto combo = [](const platform::ComboBox* c) { return c->Text(); };
    auto note = [](const QTextEdit* a) { return StyledText::styledRtf(*a); };
    VehicleRecords::VehicleFields f;
    f.name = text(m_page.fldVehName);
    f.year = text(m_page.fldVehyear);
    f.make = combo(m_page.cbovehmake);
    f.model = text(m_page.fldVehModel);
    f.modelNr = text(m_page.fldVehModelNo);
    f.coachSn = text(m_page.fldVehCoachSN);
    f.chassisMf = combo(m_page.cbovehcmake);
    f.chassisModel = text(m_page.fldvehchasModel);
    f.vin = text(m_page.fldVehVIN);
    f.dateOfPurchase = text(m_page.FldVehDatePur);
    f.purchasePrice = text(m_page.fldvehPurPrice);
    if (const std::optional<QVariant> stored = m_shown.Untouched(m_page.fldvehPurPrice))
        f.untouchedPrice = stored->toString();
    f.placeOfPurchase = combo(m_page.cboPurcVen);
    f.untouchedPlace = m_shown.IsUntouched(m_page.cboPurcVen);
    f.license = text(m_page.fldvehlic);
    f.licenseExp = text(m_page.fldvehlicex);
    f.odometer = text(m_page.fldvehometer);
    if (const std::optional<QVariant> stored = m_shown.Untouched(m_page.fldvehometer))
        f.untouchedOdometer = stored->toLongLong();
    f.odometerDate = text(m_page.fldvehoddt);
    f.untouchedOdometerDate = m_shown.IsUntouched(m_page.fldvehoddt);
    f.ownerName = text(m_page.fldvehowner);
    f.ownerAddress = text(m_page.fldvehownerStreet);
    f.ownerCity = text(m_page.fldvehownerCity);
    f.ownerState = text(m_page.fldvehownerState);
    f.ownerZip = text(m_page.fldvehownerZIP);
    f.ownerPhone = text(m_page.FldVehOwnerPhone);
    f.insPol = text(m_page.fldVehInsNo);
    f.insCo = text(m_page.FldVehInsCo);
    f.insAg = combo(m_page.cbInsAg);
    f.insExp = text(m_page.fldVehInsEx);
    f.insNote = note(m_page.ftcIns);
    f.ers = text(m_page.fldVehERS);
    f.ersAg = combo(m_page.cbERSAg);
    f.ersPol = text(m_page.fldVehERSNo);
    f.ersExp = text(m_page.fldVehEREx);
    f.ersNote = note(m_page.ftcERS);
    f.extWar = text(m_page.fldVehExWar);
    f.exwarAg = combo(m_page.cbExWarAg);
    f.exwarPol = text(m_page.fldVehExWarNo);
    f.exwarExp = text(m_page.fldVehExWarEx);
    f.exwarNote = note(m_page.ftcExtWar);
    f.medast = text(m_page.fldMed);
    f.medastAg = combo(m_page.cbMedAg);
    f.medastPol = text(m_page.fldMedNo);
    f.medastExp = text(m_page.fldMedEx);
    f.medastNote = note(m_page.ftcMedAst);
    f.picture = m_storedPicture ? *m_storedPicture : GlobalModule::PictureToString(m_page.PhotoCanvas->Backdrop());
    return f;
}

bool VehicleForm::Verify()
{
    auto refuse = [](const QString& message) {
        platform::dialogs().msgBox(message);
        return false;
    };
    m_checked.reset();
    if (m_page.fldVehName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vehicle must have a name, please correct."));
    // A maker or place the user left alone is kept as stored, unchecked; an
    // empty place needs no vendor.
    const auto vendorName = [&](platform::ComboBox* combo, const char* blank, const char* piece) {
        const QString name = combo->Text();
        if (m_shown.IsUntouched(combo) || (!blank && name.trimmed().isEmpty()))
            return true;
        if (name.trimmed().isEmpty())
            return refuse(QString::fromLatin1(blank));
        return isVendor(name) || vendorQuestion(combo, name, QString::fromLatin1(piece));
    };
    if (!vendorName(m_page.cbovehmake, "Vehicle Make blank, please correct",
                    "' for the Vehicle Make, which is not in the Vendor database.")
        || !vendorName(m_page.cbovehcmake, "Chassis Make blank, please correct",
                       "' for the Chassis Manufacturer, which is not in the Vendor database.")
        || !vendorName(m_page.cboPurcVen, nullptr, "' for the Place of Purchase, which is not in the Vendor database."))
        return false;
    // Last what the file needs: a name no other vehicle has, and a reading
    // and a price that read as numbers.
    VehicleRecords::VehicleRead read =
        VehicleRecords::ReadVehicle(formFields(), m_page.Editor().NewFlag(),
                                    m_holdsVehicle ? std::optional<QString>(m_currentVehicleName) : std::nullopt);
    m_checked = std::move(read.entry);
    if (!m_checked) {
        if (!read.refusal.isEmpty())
            platform::dialogs().msgBox(read.refusal);
        return false;
    }
    return true;
}

// ---- writes

std::optional<VehicleRecords::VehicleEntry> VehicleForm::checkedEntry()
{
    std::optional<VehicleRecords::VehicleEntry> e = std::exchange(m_checked, std::nullopt);
    if (!e)
        e = VehicleRecords::ReadVehicle(formFields(), false).entry;
    return e;
}

bool VehicleForm::AddRecord()
{
    std::optional<VehicleRecords::VehicleEntry> e = checkedEntry();
    if (!e || !VehicleRecords::VehicleAdd(*e))
        return false;
    // Other pages offer the vehicle at once, also should the list not be
    // read again: left out, a record typed for it there is stored for none.
    m_namesBeforeWrite.Keep();
    GlobalModule::VehicleList << e->name;
    GlobalModule::SortList(GlobalModule::VehicleList);
    ++GlobalModule::NumOfVehicleRecords;
    m_saved = Saved{std::move(*e), true};
    return true;
}

bool VehicleForm::UpdateRecord()
{
    std::optional<VehicleRecords::VehicleEntry> e = checkedEntry();
    if (!e || !VehicleRecords::VehicleUpdate(m_currentVehicleName, *e))
        return false;
    // Other pages offer the new name at once: one picked under the old
    // name would be stored for no vehicle.
    if (e->fields.name != m_currentVehicleName) {
        m_namesBeforeWrite.Keep();
        DropName(GlobalModule::VehicleList, m_currentVehicleName);
        GlobalModule::VehicleList << e->fields.name;
        GlobalModule::SortList(GlobalModule::VehicleList);
    }
    m_saved = Saved{std::move(*e), false};
    return true;
}

bool VehicleForm::WriteRow(platform::ListBox& list, int row)
{
    if (!m_saved)
        return false;
    const VehicleRecords::VehicleFields& f = m_saved->entry.fields;
    const QString name = savedName();
    auto setRow = [&list, row](const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            list.SetCell(row, c, cells.at(c));
    };
    if (m_saved->added) {
        setRow({name, f.year.trimmed(), f.make.trimmed(), f.model.trimmed(), f.chassisMf.trimmed(),
                f.odometer.trimmed(), f.odometerDate.trimmed()});
    } else {
        // The cells as the form holds them; the odometer as typed.
        setRow({name, f.year, f.make, f.model, f.chassisMf, f.odometer, f.odometerDate});
    }
    // The form names the vehicle as stored (an add trims the name), also
    // should reading it back fail: a later save would rename it otherwise.
    if (m_page.fldVehName->text() != name)
        m_page.fldVehName->setText(name);
    showAsSaved();
    m_currentVehicleName = name;
    m_holdsVehicle = true;
    m_saved.reset();
    return true;
}

void VehicleForm::showAsSaved()
{
    // Until the vehicle is read back, and should that fail, the form shows
    // what was stored, standing for it as a load leaves it: a later save
    // neither pads a trimmed text again, nor checks the saved price again
    // under a currency symbol chosen since, nor writes the saved reading
    // over one another page raised since.
    const bool added = m_saved->added;
    if (added)
        for (QLineEdit* f : m_page.findChildren<QLineEdit*>())
            if (!m_page.CostContainer->isAncestorOf(f) && !f->parent()->inherits("QComboBox")
                && f->text() != f->text().trimmed())
                f->setText(f->text().trimmed());
    for (platform::ComboBox* c : m_page.m_vendorCombos) {
        if (m_shown.IsUntouched(c))
            continue;
        const QString text = added || c == m_page.cboPurcVen ? c->Text().trimmed() : c->Text();
        m_shown.ShowStoredChoice(c, text, text);
    }
    if (!m_shown.IsUntouched(m_page.fldvehPurPrice))
        m_shown.Show(m_page.fldvehPurPrice, m_page.fldvehPurPrice->text(), platform::Str(m_saved->entry.price));
    if (!m_shown.IsUntouched(m_page.fldvehometer))
        m_shown.Show(m_page.fldvehometer, m_page.fldvehometer->text(), m_saved->entry.odometer);
    if (!m_shown.IsUntouched(m_page.fldvehoddt))
        m_shown.Show(m_page.fldvehoddt, m_page.fldvehoddt->text(), m_page.fldvehoddt->text());
}

QString VehicleForm::savedName() const
{
    // An add stores the name trimmed, an update as typed.
    return m_saved->added ? m_saved->entry.name : m_saved->entry.fields.name;
}

bool VehicleForm::DeleteRecord(int row)
{
    const QString name = m_page.MainListBox->Cell(row, 0);
    m_namesBeforeWrite.Keep();
    const bool abandoned =
        GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), name, QStringLiteral("Vehicle"), [&name] {
            const auto found = VehicleRecords::ByName(name);
            // A vehicle that cannot be read is not deleted: its records stay with it.
            if (found.empty() && Data::MainDB && Data::MainDB->error()) {
                modWMRDB::DisplayDatabaseError(false, QStringLiteral("VehicleContainerControl.VehicleDelete"));
                return false;
            }
            for (const auto& v : found)
                v->Delete();
            return true;
        }, QStringLiteral("t_vehicle"));
    if (abandoned)
        return false;
    // Gone from the names at once, should the list read afterwards fail; a
    // read that succeeds rebuilds them.
    DropStoredName(GlobalModule::VehicleList, name);
    --GlobalModule::NumOfVehicleRecords;
    return true;
}

void VehicleForm::AfterRefusedDelete()
{
    m_namesBeforeWrite.Restore();
    // The vehicle's records are stored again: the pages that showed them
    // gone read them back.
    GlobalModule::RefreshAgainAfterRollback();
}

bool VehicleForm::HasStoredRecords()
{
    // What the list holds: after a list read that failed the count stays as
    // last read for the other pages, while this page shows no vehicle.
    return GlobalModule::NumOfVehicleRecords > 0 && m_page.MainListBox->ListCount() > 0;
}

QString VehicleForm::FormKey() const
{
    return TextKey(m_saved ? savedName() : m_currentVehicleName);
}

void VehicleForm::AfterRefusedSave()
{
    m_saved.reset();
    m_namesBeforeWrite.Restore();
    // The other pages' vehicle pop-ups are rebuilt after every save, a
    // refused one too.
    AfterWrite();
}

void VehicleForm::AfterWrite()
{
    m_saved.reset();
    m_namesBeforeWrite.Forget();
    if (m_page.Host())
        m_page.Host()->RefreshVehiclePopups();
}

