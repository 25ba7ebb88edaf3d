/*
 * Runs the shared page contracts against the Vehicles page. VehiclesEditor gives a contract the
 * page's list, buttons and fields; the structs derived from it add the columns, widgets or texts a
 * particular contract asks for. An INSTANTIATE line then ties a struct to a typed suite, inside
 * testing_support because the macro names the suite unqualified. A contract that needs nothing
 * more takes VehiclesEditor itself.
 */
#include "KeptChoicesContract.h"
#include "KeptTextsContract.h"
#include "KeyedFieldsContract.h"
#include "QuietKeysContract.h"
#include "RecordEditorContract.h"
#include "StoredBlanksContract.h"
#include "StoredNullsContract.h"
#include "StoredFiguresContract.h"
#include "StoredTextsContract.h"
#include "VehiclePageSupport.h"
#include "UnreadListContract.h"

#include <QBuffer>
#include <QImage>
#include "data/GlobalModule.h"

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, RecordEditorContract, ::testing::Types<vehicles_test::VehiclesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredFiguresContract, ::testing::Types<vehicles_test::VehiclesEditor>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredNullsContract, ::testing::Types<vehicles_test::VehiclesEditor>);
struct VehicleTexts : vehicles_test::VehiclesEditor {
    // Pairs a column with a function that finds its text area. The lambdas capture nothing and
    // take the page as argument, since no page exists yet when the table is built.
    static std::vector<StoredTextArea<Page>> storedTexts()
    {
        return {{"ins_note", [](Page& p) { return p.ftcIns; }, true},
                {"ers_note", [](Page& p) { return p.ftcERS; }, true},
                {"exwar_note", [](Page& p) { return p.ftcExtWar; }, true},
                {"medast_note", [](Page& p) { return p.ftcMedAst; }, true}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredTextsContract, ::testing::Types<VehicleTexts>);
// A photo stored as base64, and texts stored with blanks round them
// that an update writes as shown.
struct VehicleKeptTexts : vehicles_test::VehiclesEditor {
    // The photo is made in memory as a PNG: the buffer writes into png and has to be open before
    // QImage::save can use it. What goes into pic is the base64 text of those bytes, not the
    // bytes. The make differs from the vendor Winnebago in letter case as well as in its blanks.
    static std::vector<KeptText> keptTexts()
    {
        QImage photo(4, 3, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        return {{"pic", png.toBase64()}, {"year", QStringLiteral(" 2019 ")},
                {"make", QStringLiteral(" winnebago ")},     {"vin", QStringLiteral(" 1ABC ")},
                {"license_exp", QStringLiteral(" 7/4/2026 ")}, {"owner_city", QStringLiteral(" Pine Lake ")}};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, KeptTextsContract, ::testing::Types<VehicleKeptTexts>);
// Every other text stored with blanks round it; the edit is of the model.
struct VehicleBlanks : vehicles_test::VehiclesEditor {
    // A column's text is made from its own name, such as "x vin" for vin, so a text that lands in
    // another column is noticed.
    static QMap<QString, QString> paddedTexts()
    {
        QMap<QString, QString> texts;
        for (const char* c : {"chassis_model", "coach_sn", "cur_ometer_date", "date_of_purchase", "ers",
                              "ers_ag", "ers_exp", "ers_note", "ers_pol", "ext_war", "exwar_ag", "exwar_exp",
                              "exwar_note", "exwar_pol", "ins_ag", "ins_co", "ins_exp", "ins_note", "ins_pol",
                              "license", "license_exp", "medast", "medast_ag", "medast_exp", "medast_note",
                              "medast_pol", "model_nr", "owner_address", "owner_city", "owner_name", "owner_phone",
                              "owner_state", "owner_zip", "vin", "year"})
            texts.insert(QString::fromLatin1(c), QStringLiteral("x ") + QString::fromLatin1(c));
        return texts;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, StoredBlanksContract, ::testing::Types<VehicleBlanks>);
// Vendor names the user left alone: no check, no vendor question.
struct VehicleVendorChoices : vehicles_test::VehiclesEditor {
    // The names are the two vendors VehiclesEditor::prepare stores. A column listed here needs an
    // entry in pickBox too, or its box comes back null.
    static std::vector<KeptChoice> keptChoices()
    {
        return {{"make", "Winnebago"}, {"chassis_mf", "Ford"},   {"place_of_purchase", "Ford"},
                {"ins_ag", "Ford"},    {"ers_ag", "Winnebago"}, {"exwar_ag", "Ford"},
                {"medast_ag", "Winnebago"}};
    }
    static platform::ComboBox* pickBox(Page& p, const char* column)
    {
        const std::pair<const char*, platform::ComboBox*> boxes[] = {
            {"make", p.cbovehmake}, {"chassis_mf", p.cbovehcmake}, {"place_of_purchase", p.cboPurcVen},
            {"ins_ag", p.cbInsAg},  {"ers_ag", p.cbERSAg},         {"exwar_ag", p.cbExWarAg},
            {"medast_ag", p.cbMedAg}};
        // qstrcmp compares the characters; comparing the pointers would depend on whether equal
        // literals share an address. An unlisted column falls through to nullptr.
        for (const auto& [c, box] : boxes)
            if (qstrcmp(c, column) == 0)
                return box;
        return nullptr;
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, KeptChoicesContract, ::testing::Types<VehicleVendorChoices>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, PickBoxReturnContract, ::testing::Types<VehicleVendorChoices>);
struct VehiclesEditorUnreadList : vehicles_test::VehiclesEditor {
    // The opening words of the statement that fills the vehicle list. VehiclesPageTest aims its
    // failing list reads at the same statement.
    static const char* listRead() { return "SELECT name, year, make, model"; }
    // Returned by reference, so the contract works on the program-wide counter itself and not on a
    // copy.
    static qint64& recordCount() { return GlobalModule::NumOfVehicleRecords; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, UnreadListContract, ::testing::Types<VehiclesEditorUnreadList>);
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, UnreadTwiceContract, ::testing::Types<VehiclesEditorUnreadList>);
struct VehicleKeyedFields : vehicles_test::VehiclesEditor {
    // One identifying field from several parts of the record: name, licence, owner, insurer and
    // policy numbers among them.
    static std::vector<QWidget*> keyedFields(Page& p)
    {
        return {p.fldVehName, p.fldVehVIN, p.fldvehlic, p.fldvehowner, p.FldVehInsCo, p.fldVehERSNo, p.fldMedNo};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, KeyedFieldsContract, ::testing::Types<VehicleKeyedFields>);
struct VehicleQuietKeys : vehicles_test::VehiclesEditor {
    // Every field that counts each key as an edit.
    static std::vector<QWidget*> keyedFields(Page& p)
    {
        // The odometer field, fldvehometer, is not in this list, though its date, fldvehoddt, is.
        return {p.fldVehName,  p.fldVehyear,      p.fldVehModel, p.fldVehVIN,      p.fldvehchasModel, p.fldvehoddt,
                p.fldvehlic,   p.fldvehPurPrice,  p.FldVehDatePur, p.fldvehowner, p.fldvehownerStreet,
                p.fldvehownerCity, p.fldvehownerState, p.fldvehownerZIP, p.FldVehOwnerPhone, p.FldVehInsCo,
                p.fldVehInsNo, p.fldVehInsEx,     p.fldVehExWar, p.fldVehExWarNo,  p.fldVehExWarEx,   p.fldVehERS,
                p.fldVehERSNo, p.fldVehEREx,      p.fldMed,      p.fldMedNo,       p.fldMedEx};
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Vehicles, QuietKeysContract, ::testing::Types<VehicleQuietKeys>);
}
