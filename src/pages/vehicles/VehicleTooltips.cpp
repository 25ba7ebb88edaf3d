// The Vehicles page's tooltips: what each field holds, shown only while the
// tooltip preference is on.

#include "pages/vehicles/VehicleContainerControl.h"

#include "data/GlobalModule.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "shared/QOJcvsPhoto.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <utility>

// Sets or clears the tips of the page's widgets in one pass, and leaves through one of two paths.
// With the preference off, the widgets in the first array lose their tips and nothing else runs.
// With it on, a table of widget and text pairs is applied, a second group is emptied, and the two
// buttons get a tip picked by their present caption. Nothing is remembered between calls, so a
// change of the preference or of a caption shows in the tips only after another call.
void VehicleContainerControl::HelpTagSet()
{
    // This array serves only the path that clears. It has to name each widget that the code
    // further down gives a tip, the two buttons included: one added to the table below but not
    // here would keep its old tip after the preference is turned off.
    QWidget* const listed[] = {
        MainListBox,      fldVehName,       fldVehyear,      cbovehmake,       fldVehModel,      fldVehVIN,
        fldVehCoachSN,    cbovehcmake,      fldvehchasModel, fldVehModelNo,    fldvehometer,     fldvehoddt,
        PhotoCanvas,      fldvehowner,      fldvehownerStreet, fldvehownerCity, fldvehownerState, fldvehownerZIP,
        FldVehOwnerPhone, FldVehDatePur,    fldvehPurPrice,  fldvehlic,        fldvehlicex,      FldVehInsCo,
        cbInsAg,          fldVehInsNo,      fldVehInsEx,     ftcIns,           fldVehExWar,      cbExWarAg,
        fldVehExWarNo,    fldVehExWarEx,    ftcExtWar,       fldVehERS,        cbERSAg,          fldVehERSNo,
        fldVehEREx,       ftcERS,           fldMed,          cbMedAg,          fldMedNo,         fldMedEx,
        ftcMedAst,        SaveButton,       btnVehDel,
    };
    if (!GlobalModule::PrefToolTip) {
        // A null string is how Qt removes a tool tip; the widget then shows none of its own.
        for (QWidget* w : listed)
            w->setToolTip(QString());
        return;
    }
    // Qt shows these texts as plain text, where a newline breaks the line. Wording that looks like
    // HTML would make Qt treat the tip as rich text, and the newlines would then run together as
    // spaces.
    const QString n = QStringLiteral("\n");
    // Shared by the two maker lists, the vehicle's and the chassis', so both give the same advice
    // about a missing vendor.
    const QString vendorHint = QStringLiteral(
        "If the vendor you want is not in the list go to the Vendor panel and create record for vendor.");
    // Order does not matter here, as each pair stands alone. Within a text one n starts a new line
    // and two leave a blank line, as around the odometer note.
    const std::pair<QWidget*, QString> tips[] = {
        {MainListBox, QStringLiteral("Data from highlighted row is shown below.")},
        {fldVehName, QStringLiteral("Short name of vehicle.") + n + QStringLiteral("Must be unique.") + n + n
                         + QStringLiteral("WARNING") + n
                         + QStringLiteral("Can not be changed. This field is used as a relationship-key. Make sure it "
                                          "correct before saving.")},
        {fldVehyear, QStringLiteral("Year of vehicle.")},
        {cbovehmake, QStringLiteral("Make of vehicle.") + n + vendorHint},
        {fldVehModel, QStringLiteral("Vehicle (body) model.")},
        {fldVehVIN, QStringLiteral("Vehicle Identifcation number.")},
        {fldVehCoachSN, QStringLiteral("Coach (body) serial number.")},
        {cbovehcmake, QStringLiteral("Chassis maker. Who make vehicle's chassis, if different from body.") + n + vendorHint},
        {fldvehchasModel, QStringLiteral("Chassis model name-number")},
        {fldVehModelNo, QStringLiteral("Coach (body) model number.")},
        {fldvehometer, QStringLiteral("Vehicle's odometer reading.") + n + n
                           + QStringLiteral("This informatio is also update by Vehicle Fuel entry.")},
        {fldvehoddt, QStringLiteral("Date vehicle's odometer reading was taken.") + n + n
                         + QStringLiteral("This information is also update by Vehicle Fuel entry.")},
        {PhotoCanvas, QStringLiteral("Vehicle's photo.") + n + n
                          + QStringLiteral("Drag an image (file) here. Image is actual recorded in the data base, not a "
                                           "link, so orignal may be moved or deleted.")},
        {fldvehowner, QStringLiteral("Registered owner.")},
        {fldvehownerStreet, QStringLiteral("Registered owner's street address.")},
        {fldvehownerCity, QStringLiteral("Registered owner's city address.")},
        {fldvehownerState, QStringLiteral("Registered owner's state")},
        {fldvehownerZIP, QStringLiteral("Registered owner's postal code")},
        {FldVehOwnerPhone, QStringLiteral("Registered owner's phone number.")},
        {FldVehDatePur, QStringLiteral("When you purchase vehicle.")},
        {fldvehPurPrice, QStringLiteral("What you paid for vehicle.")},
        {fldvehlic, QStringLiteral("Tag")},
        {fldvehlicex, QStringLiteral("Date tag expires.")},
        {FldVehInsCo, QStringLiteral("Vehicle's Insurance company name.")},
        {cbInsAg, QStringLiteral("Vehicle's Insurance agent.")},
        {fldVehInsNo, QStringLiteral("Policy number of Vehicle's Insurance.")},
        {fldVehInsEx, QStringLiteral("Expration date of Vehicle's Insurance.")},
        {fldVehExWar, QStringLiteral("Extended warante Insurance.")},
        {fldVehERS, QStringLiteral("Emergency Road Service Insurance.")},
    };
    // The newline put in front opens each tip with an empty line: the year field gets "\nYear of
    // vehicle.". The table's texts therefore start without one.
    for (const auto& [w, text] : tips)
        w->setToolTip(n + text);
    // The other blocks' fields carry none; the insurance note keeps its own.
    for (QWidget* w : {static_cast<QWidget*>(cbExWarAg), static_cast<QWidget*>(fldVehExWarNo),
                       static_cast<QWidget*>(fldVehExWarEx), static_cast<QWidget*>(ftcExtWar),
                       static_cast<QWidget*>(cbERSAg), static_cast<QWidget*>(fldVehERSNo),
                       static_cast<QWidget*>(fldVehEREx), static_cast<QWidget*>(ftcERS), static_cast<QWidget*>(fldMed),
                       static_cast<QWidget*>(cbMedAg), static_cast<QWidget*>(fldMedNo), static_cast<QWidget*>(fldMedEx),
                       static_cast<QWidget*>(ftcMedAst)})
        w->setToolTip(QString());
    // The button has two roles and its caption tells which one is current. Only the exact text
    // "Save" selects the first tip; any other caption gets the one for starting a new record. A
    // changed or translated caption has to be changed here too.
    SaveButton->setToolTip(SaveButton->text() == QLatin1String("Save")
                               ? QStringLiteral("Save changes made to record.")
                               : QStringLiteral("Clears data for keying data for new record, changss the 'Delete' "
                                                "button to 'Cancel'."));
    // Same scheme with "Delete" as the tested caption: any other text is taken to mean that a new
    // record is being entered.
    btnVehDel->setToolTip(btnVehDel->text() == QLatin1String("Delete") ? QStringLiteral("Delete displayed record.")
                                                                       : QStringLiteral("Cancel entering new record."));
}
