/*
 * Reads, checks, stores and exports the rows of t_vehicle, working on the shared Data::MainDB
 * connection. A save takes two steps: ReadVehicle turns the form's texts into a checked
 * VehicleEntry or a refusal, then VehicleAdd or VehicleUpdate copies that entry into a record and
 * saves it. Values the user left alone travel as "untouched" fields, so that a save does not
 * reformat or overwrite what the table holds. Odometer readings can also be raised without the
 * form, through VehOdometerUpdate. The export walks the table by id and writes one CSV record per
 * vehicle, with its photo in a file beside it.
 */
#include "data/VehicleRecords.h"

#include "data/Amount.h"
#include "data/CostCounterText.h"
#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "data/VehicleMatch.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/t_vehicle.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <optional>

namespace VehicleRecords {

platform::RecordSet ReadListRows()
{
    // Only what the list shows; the photos stay in the file.
    return Data::MainDB->sqlSelect(
        QStringLiteral("SELECT name, year, make, model, chassis_mf, cur_ometer, cur_ometer_date FROM t_vehicle "
                       "ORDER BY name COLLATE NOCASE, name"));
}

std::vector<std::shared_ptr<Data::t_vehicle>> ByName(const QString& name)
{
    return Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name});
}

// Splits a counter key into vehicle and share: "Bus_labor" becomes "Bus" with "_labor", and plain
// "Bus" asks for the total. None of the endings is the tail of another, so the order of the list
// does not matter. The size test keeps a key that is nothing but an ending, such as "_tax", whole
// instead of leaving an empty vehicle name.
QString GetCostVehicle(const QString& key)
{
    static const QString shares[] = {QStringLiteral("_labor"), QStringLiteral("_parts"), QStringLiteral("_shop"),
                                     QStringLiteral("_tax"), QStringLiteral("_disc")};
    for (const QString& share : shares)
        if (key.endsWith(share) && key.size() > share.size())
            return VehicleCost(key.chopped(share.size()), share);
    return VehicleCost(key, QString());
}

QString VehicleCost(const QString& vehicle, const QString& share)
{
    return CounterShareText(QStringLiteral("vehiclecounters"), QStringLiteral("t_vehicle"), vehicle, share, [] {
        platform::dialogs().msgBox(QStringLiteral("Could not fill vehiclecounters data: ")
                                   + Data::MainDB->errorMessage()
                                   + QStringLiteral("\nVehicleContainerControl.GetCostVehicle"));
    });
}

qint64 VehOdometerGet(const QString& name)
{
    qint64 reading = 0;
    // Each pass overwrites the one before: two vehicles of the same name with 100 and then 250
    // give 250, and no match leaves 0.
    for (const auto& v : ByName(name))
        reading = v->icur_ometer;
    return reading;
}

std::vector<StoredVehicle> StoredVehiclesAsRead(bool& failed)
{
    failed = false;
    std::vector<StoredVehicle> out;
    // Without a connection the list is empty and `failed` stays false, so StoredVehicles() then
    // answers with an empty list, not with nullopt.
    if (!Data::MainDB)
        return out;
    platform::Database& db = *Data::MainDB;
    platform::RowReader rs(db, QStringLiteral("SELECT id, name FROM t_vehicle ORDER BY id"));
    // The error is tested ahead of each step, so the loop ends at the first failure and keeps the
    // rows already collected.
    while (!db.error() && rs.next())
        out.push_back({rs.int64(0), rs.text(1)});
    failed = db.error();
    return out;
}

std::optional<std::vector<StoredVehicle>> StoredVehicles()
{
    bool failed = false;
    std::vector<StoredVehicle> out = StoredVehiclesAsRead(failed);
    // All or nothing: a partly read list is dropped here, while StoredVehiclesAsRead hands it to
    // callers that can use it.
    if (failed)
        return std::nullopt;
    return out;
}

QHash<QString, qint64> Odometers()
{
    QHash<QString, qint64> odometers;
    if (!Data::MainDB)
        return odometers;
    platform::RowReader vs(*Data::MainDB, QStringLiteral("SELECT name,cur_ometer FROM t_vehicle"));
    // A vehicle stored with blanks round its name is offered trimmed by the
    // pick lists, and its records name it so: it answers to the trimmed
    // name too, unless another vehicle is stored under that very name.
    QHash<QString, qint64> padded;
    while (vs.next()) {
        const QString name = vs.text(0);
        odometers.insert(name, vs.int64(1));
        if (name.trimmed() != name)
            padded.insert(name.trimmed(), vs.int64(1));
    }
    // Done only after the whole table is read, because the exact name may come later than the
    // padded one. With " Bus" at 500 and "Bus" at 700, "Bus" stays 700 and " Bus" stays 500;
    // without the second vehicle, "Bus" answers 500 as well.
    for (auto p = padded.cbegin(); p != padded.cend(); ++p)
        if (!odometers.contains(p.key()))
            odometers.insert(p.key(), p.value());
    // As a failed lookup: logged, and the vehicles not read give 0.
    if (Data::MainDB->error())
        platform::systemLog().info(Data::MainDB->errorMessage());
    return odometers;
}

// Refuses a reading outside the range, then finds the vehicle, and writes only if the stored
// reading is not above the new one. The range test is written as a negated "inside" test so that
// NaN, for which both comparisons are false, is refused too.
bool VehOdometerUpdate(const QString& name, double reading, const QString& date)
{
    // Only a reading the Vehicles page itself would take.
    if (!(reading >= 0 && reading <= double(GlobalModule::kLargestReading)))
        return false;
    auto found = ByName(name);
    // The pick lists offer a vehicle stored with blanks round its name
    // trimmed, and a fill names it so.
    if (found.empty() && name.trimmed() == name && !name.isEmpty())
        found = Data::t_vehicle::List(QStringLiteral("trim(name, char(32, 9, 10, 13)) = ?"), QString(), {name});
    if (found.empty())
        return false;
    Data::t_vehicle& vehicle = *found.front();
    // The comparison uses the reading before its fraction is cut: with 12000 stored, 11999.9 is
    // refused. An equal reading passes, so the same mileage still stores the new date.
    if (double(vehicle.icur_ometer) > reading)
        return false;
    vehicle.icur_ometer = qint64(std::trunc(reading));
    vehicle.scur_ometer_date = date;
    return Data::WriteInTransaction(
        [&] {
            // The result of the save is not tested here: a database failure has to arrive as an
            // exception, which WriteInTransaction catches, rolls back and shows, returning false.
            vehicle.Save();
            return true;
        },
        QStringLiteral("VehicleContainerControl.VehOdometerUpdate"));
}

// Runs the checks in a fixed order and stops at the first that fails. An entry and a refusal are
// never both set; a failed database query gives neither, so callers must tell that third result
// from a refusal.
VehicleRead ReadVehicle(const VehicleFields& fields, bool isNew, const std::optional<QString>& storedName)
{
    // The words of the quick add's refusal: a taken name reads the same
    // whichever way the vehicle was added.
    const QString nameTaken = QString::fromLatin1(modWMRDB::kDuplicateMessage);
    auto refuse = [](const QString& message) { return VehicleRead{std::nullopt, message}; };
    VehicleEntry e;
    e.fields = fields;
    e.name = fields.name.trimmed();
    if (e.name.isEmpty())
        return refuse(QStringLiteral("Vehicle must have a name, please correct."));
    // Every other record refers to the vehicle by its name: it must be unique.
    // A rename stores the name as typed.
    const bool renamed = !isNew && storedName && fields.name != *storedName;
    // The name is looked up in the form it will be stored in: VehicleAdd writes the trimmed
    // e.name, VehicleUpdate the text as typed. An update that keeps its name skips the lookup,
    // since it would find the vehicle itself.
    if (isNew || renamed) {
        const qint64 taken = GlobalModule::DeleteRecordCheck(QStringLiteral("t_vehicle"), QStringLiteral("name"),
                                                             isNew ? e.name : fields.name);
        if (taken < 0)
            return {};
        // Zero is the only count that lets the name through, as negative counts were turned away
        // just above.
        if (taken > 0)
            return refuse(nameTaken);
        // Records go under the name the pick lists offer, trimmed: a vehicle
        // stored with blanks round this name would lose them.
        const qint64 twins = modWMRDB::TrimmedNameCount(QStringLiteral("t_vehicle"), fields.name,
                                                        isNew ? QString() : *storedName);
        if (twins < 0) {
            modWMRDB::DisplayDatabaseError(true, QStringLiteral("GlobalModule.DeleteRecordCheck"));
            return {};
        }
        if (twins > 0)
            return refuse(nameTaken);
    }
    // An older file's reading the form would refuse when typed (below 0,
    // past eight digits) must not stop a save of another field.
    if (fields.untouchedOdometer) {
        // Taken over without parsing or a range check. VehicleUpdate later replaces it with the
        // reading the row holds at that moment.
        e.odometer = *fields.untouchedOdometer;
    } else {
        const std::optional<GlobalModule::Amount> reading = GlobalModule::ReadReading(fields.odometer);
        if (!reading)
            return refuse(QStringLiteral("Odometer reading must be a number, please correct."));
        // Only the whole part is kept: 12345.9 is stored as 12345.
        e.odometer = qint64(std::trunc(reading->value()));
    }
    // Parsed even when the price is untouched, but then a text that is no amount does not refuse
    // the form.
    const std::optional<GlobalModule::Amount> price = GlobalModule::ReadMoney(fields.purchasePrice);
    if (!fields.untouchedPrice && !price)
        return refuse(QStringLiteral("Purchase Price must be a number, please correct."));
    // An untouched price that cannot be read falls back to a default Amount here. That number is
    // not stored, because entryToRecord writes the untouched text instead.
    e.price = price.value_or(GlobalModule::Amount{}).value();
    return {std::move(e), QString()};
}

namespace {

// An add stores every text trimmed; an update stores them as the form holds
// them, but for the place of purchase.
void entryToRecord(const VehicleEntry& e, Data::t_vehicle& v, bool trim)
{
    const VehicleFields& f = e.fields;
    // Applies the caller's choice: " Ford " becomes "Ford" for an add and keeps its blanks for an
    // update. The four note fields and the picture below bypass it and are copied unchanged in
    // both cases.
    auto t = [trim](const QString& text) { return trim ? text.trimmed() : text; };
    // The record's name is not set in this function; each caller assigns it first, since an add
    // and an update store different forms of it.
    v.syear = t(f.year);
    v.smake = t(f.make);
    v.smodel = t(f.model);
    v.smodel_nr = t(f.modelNr);
    v.scoach_sn = t(f.coachSn);
    v.schassis_mf = t(f.chassisMf);
    v.schassis_model = t(f.chassisModel);
    v.svin = t(f.vin);
    v.sdate_of_purchase = t(f.dateOfPurchase);
    // The stored text goes back exactly as it was, so an older entry such as "TBD" survives a save
    // of another field. Only a price the user changed is written from the parsed number.
    v.spurchase_price = f.untouchedPrice ? *f.untouchedPrice : platform::Str(e.price);
    // Trimmed for adds and updates alike, unless the field was left alone; then even blanks round
    // the stored text are kept.
    v.splace_of_purchase = f.untouchedPlace ? f.placeOfPurchase : f.placeOfPurchase.trimmed();
    v.slicense = t(f.license);
    v.slicense_exp = t(f.licenseExp);
    v.icur_ometer = e.odometer;
    v.scur_ometer_date = t(f.odometerDate);
    v.sowner_name = t(f.ownerName);
    v.sowner_address = t(f.ownerAddress);
    v.sowner_city = t(f.ownerCity);
    v.sowner_state = t(f.ownerState);
    v.sowner_zip = t(f.ownerZip);
    v.sowner_phone = t(f.ownerPhone);
    v.sins_pol = t(f.insPol);
    v.sins_co = t(f.insCo);
    v.sins_ag = t(f.insAg);
    v.sins_exp = t(f.insExp);
    v.sins_note = f.insNote;
    v.sers = t(f.ers);
    v.sers_ag = t(f.ersAg);
    v.sers_pol = t(f.ersPol);
    v.sers_exp = t(f.ersExp);
    v.sers_note = f.ersNote;
    v.sext_war = t(f.extWar);
    v.sexwar_ag = t(f.exwarAg);
    v.sexwar_pol = t(f.exwarPol);
    v.sexwar_exp = t(f.exwarExp);
    v.sexwar_note = f.exwarNote;
    v.smedast = t(f.medast);
    v.smedast_ag = t(f.medastAg);
    v.smedast_pol = t(f.medastPol);
    v.smedast_exp = t(f.medastExp);
    v.smedast_note = f.medastNote;
    v.spic = f.picture;
}

} // namespace

// Returns true whenever Save() returns, so failure reaches the caller as an exception. It opens no
// Transaction itself; as a callback of WriteInTransaction it gets both the rollback and the error
// box.
bool VehicleAdd(const VehicleEntry& entry)
{
    Data::t_vehicle v;
    v.sname = entry.name;
    entryToRecord(entry, v, true);
    v.Save();
    return true;
}

// `name` finds the row under its old name, while the entry carries the new one, so a rename has to
// pass the name as stored. An exception from Save() passes through, as in VehicleAdd.
bool VehicleUpdate(const QString& name, const VehicleEntry& entry)
{
    const auto found = ByName(name);
    if (found.empty()) {
        modWMRDB::TellUpdateFoundNone(QStringLiteral("vehicle"), name, QStringLiteral("VehicleContainerControl.VehicleUpdate"));
        return false;
    }
    Data::t_vehicle& v = *found.front();
    // Another page may have raised the reading since the form was loaded
    // (and the form could not read it then): left alone in the form, the
    // reading and its date stay as the file holds them.
    const qint64 storedReading = v.icur_ometer;
    const QString storedReadingDate = v.scur_ometer_date;
    // The name as typed: an update may rename the vehicle.
    v.sname = entry.fields.name;
    // Overwrites the reading and its date with the form's values, which is why both were copied
    // out beforehand and are put back afterwards. If the form was loaded at 50000 and another page
    // has since stored 50400, an untouched field leaves 50400 in the row.
    entryToRecord(entry, v, false);
    if (entry.fields.untouchedOdometer)
        v.icur_ometer = storedReading;
    // Separate from the reading's flag: a user may correct the date and leave the reading alone,
    // or the reverse.
    if (entry.fields.untouchedOdometerDate)
        v.scur_ometer_date = storedReadingDate;
    v.Save();
    return true;
}

// The order is a contract with ExportValues, which fills the columns by position. There are 42
// names for its 41 values; the last, "pic", is filled by HandleExport_csv with the name of the
// photo file. A column added or moved here must be added or moved there too.
const QStringList& ExportColumns()
{
    static const QStringList columns{
        QStringLiteral("name"),          QStringLiteral("year"),          QStringLiteral("make"),
        QStringLiteral("model"),         QStringLiteral("model_nr"),      QStringLiteral("coach_sn"),
        QStringLiteral("chassis_mf"),    QStringLiteral("chassis_model"), QStringLiteral("vin"),
        QStringLiteral("date_of_purchase"), QStringLiteral("purchase_price"), QStringLiteral("place_of_purchase"),
        QStringLiteral("license"),       QStringLiteral("license_exp"),   QStringLiteral("cur_ometer"),
        QStringLiteral("owner_name"),    QStringLiteral("owner_address"), QStringLiteral("owner_city"),
        QStringLiteral("owner_state"),   QStringLiteral("owner_zip"),     QStringLiteral("owner_phone"),
        QStringLiteral("ins_co"),        QStringLiteral("ins_ag"),        QStringLiteral("ins_pol"),
        QStringLiteral("ins_exp"),       QStringLiteral("ins_note"),      QStringLiteral("ers"),
        QStringLiteral("ers_ag"),        QStringLiteral("ers_pol"),       QStringLiteral("ers_exp"),
        QStringLiteral("ers_note"),      QStringLiteral("ext_war"),       QStringLiteral("exwar_ag"),
        QStringLiteral("exwar_pol"),     QStringLiteral("exwar_exp"),     QStringLiteral("exwar_note"),
        QStringLiteral("medast"),        QStringLiteral("medast_ag"),     QStringLiteral("medast_pol"),
        QStringLiteral("medast_exp"),    QStringLiteral("medast_note"),   QStringLiteral("pic")};
    return columns;
}

QStringList ExportValues(const Data::t_vehicle& v)
{
    // Matched to ExportColumns() by position alone, so a swap would put values under the wrong
    // heading without any error. The insurance fields run company, agent, policy here, unlike the
    // order in entryToRecord.
    return {v.sname,          v.syear,          v.smake,          v.smodel,           v.smodel_nr,
            v.scoach_sn,      v.schassis_mf,    v.schassis_model, v.svin,             v.sdate_of_purchase,
            v.spurchase_price, v.splace_of_purchase, v.slicense,  v.slicense_exp,     QString::number(v.icur_ometer),
            v.sowner_name,    v.sowner_address, v.sowner_city,    v.sowner_state,     v.sowner_zip,
            v.sowner_phone,   v.sins_co,        v.sins_ag,        v.sins_pol,         v.sins_exp,
            v.sins_note,      v.sers,           v.sers_ag,        v.sers_pol,         v.sers_exp,
            v.sers_note,      v.sext_war,       v.sexwar_ag,      v.sexwar_pol,       v.sexwar_exp,
            v.sexwar_note,    v.smedast,        v.smedast_ag,     v.smedast_pol,      v.smedast_exp,
            v.smedast_note};
}

QString PictureFileName(const QString& exportFile, const QString& vehicleName, int number)
{
    QString name = GlobalModule::CsvText(vehicleName);
    for (QChar& c : name) {
        static const QString refused = QStringLiteral("/\\:*?\"<>|");
        // Control characters (codes below 32, and 127) are replaced along with the listed ones.
        // Different names can therefore end up the same, which the caller settles with `number`.
        if (refused.contains(c) || c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
    }
    // For the export "WMRL Export Vehicle.csv", a vehicle "A/B" and number 1 this gives "WMRL
    // Export Vehicle.csv A_B 01.jpg". Two digits are the minimum width, so number 100 appears in
    // full. fileName() drops the folder, leaving a bare name.
    return QFileInfo(exportFile).fileName() + QLatin1Char(' ') + name + QLatin1Char(' ')
        + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QStringLiteral(".jpg");
}

QString HandleExportImage(const QString& fileName, const QImage& picture, GlobalModule::CsvExportFile& file)
{
    // A path is cut down to its last part, so the picture is written beside the export file
    // whatever folder was passed in.
    const QString bare = QFileInfo(fileName).fileName();
    if (bare.isEmpty() || picture.isNull())
        return QString();
    return file.writePictureBeside(bare, picture);
}

void HandleExport_csv()
{
    GlobalModule::ExportKind kind;
    kind.fileName = QString::fromLatin1(kExportFileName);
    kind.closingText = QStringLiteral("Vehicle records exported: ");
    kind.readErrorText = QStringLiteral("Error reading Vehicle Table: ");
    kind.caller = QStringLiteral("VehicleContainerControl.HandleExport_csv");
    GlobalModule::RunExport(kind, ExportColumns(), 0, [](GlobalModule::CsvExportFile& file) {
        // Names that clean alike ("A,B" and "A~B", "A/B" and "A_B") must not
        // share one photo file; the folder may ignore letter case.
        QSet<QString> written;
        if (!Data::MainDB)
            return GlobalModule::ExportRead::Failed;
        // Row by row in the table's order; the photos are read one record at a time.
        platform::RecordSet ids = Data::MainDB->sqlSelect(QStringLiteral("SELECT id FROM t_vehicle ORDER BY id"));
        if (Data::MainDB->error()) {
            platform::systemLog().warning(Data::MainDB->errorMessage());
            return GlobalModule::ExportRead::Failed;
        }
        // The first query holds nothing but ids; each full record, photo included, is loaded
        // inside the loop and released at the end of its pass. The loop also ends once the file
        // reports a failure.
        for (; !ids.eof() && !file.failed(); ids.moveNext()) {
            const auto vehicle = Data::t_vehicle::FindByID(ids.column(0).toInt64());
            // An id listed a moment ago that yields no record ends the export as a failed read
            // instead of silently leaving the vehicle out.
            if (!vehicle)
                return GlobalModule::ExportRead::Failed;
            QStringList values = ExportValues(*vehicle);
            QString pictureName;
            const QImage picture = GlobalModule::StringToPicture(vehicle->spic);
            if (!picture.isNull()) {
                int number = 1;
                // Counts up to the first free name. If "A/B" has taken "... A_B 01.jpg", the
                // vehicle "A_B" gets "... A_B 02.jpg", and "a_b" would then get 03, because names
                // are compared case-folded.
                while (written.contains(PictureFileName(file.path(), vehicle->sname, number).toCaseFolded()))
                    ++number;
                const QString fileName = PictureFileName(file.path(), vehicle->sname, number);
                // Claimed before the picture is written, so the name stays taken even if
                // HandleExportImage returns empty text.
                written.insert(fileName.toCaseFolded());
                pictureName = HandleExportImage(fileName, picture, file);
                // Leaves before the vehicle's record is written. The callback then still returns
                // Done, which speaks for the table read; the file's own failure remains visible
                // through file.failed().
                if (file.failed())
                    break;
            }
            // Added even when empty, so that a vehicle without a photo still has a value for each
            // of the 42 columns.
            values << pictureName;
            file.writeRecord(values);
        }
        return GlobalModule::ExportRead::Done;
    });
}

// Reverses HandleExportImage: the name from the "pic" column is looked up relative to the shared
// import file.
QImage HandleImportImage(const QString& fileName)
{
    return GlobalModule::ReadExportedPicture(fileName, GlobalModule::gImportFIle());
}

} // namespace VehicleRecords
