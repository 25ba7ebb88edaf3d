#pragma once

// What the program does with stored vehicles apart from the Vehicles form: the
// odometer reading other pages raise and read, the vehicle's service costs,
// and the export of the whole vehicle table with a JPEG beside it for each
// photo.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace Data {
class t_vehicle;
}

namespace platform {
class RecordSet;
}

namespace GlobalModule {
class CsvExportFile;
}

namespace VehicleRecords {

// The amount of one row of the vehicle cost counters as money text. `key`
// is matched exactly, else but for letter case where the row is neither the
// grand total "total" nor another stored vehicle's. "$0.00" when no row has
// the key; empty text after a database error, which has been shown.
QString GetCostVehicle(const QString& key);
// One amount of `vehicle`'s cost block: its total (`share` empty) or the
// row of its total's name with `share` ("_labor", "_parts", "_shop", "_tax"
// or "_disc") appended, as the vehicle's chart reads them; without a total
// row, the share as `GetCostVehicle` finds it. Reads the table afresh.
QString VehicleCost(const QString& vehicle, const QString& share);

// The Vehicles list's rows as stored, by name (letter case aside): name,
// year, make, model, chassis maker, current odometer and its date. The
// connection's error is set when the read failed.
platform::RecordSet ReadListRows();

// The stored vehicles of exactly that name (letter case counts).
std::vector<std::shared_ptr<Data::t_vehicle>> ByName(const QString& name);

// A vehicle as the vehicle pop-ups list it.
struct StoredVehicle {
    qint64 id = 0;
    QString name;
};
// Every vehicle in the order the vehicles were stored; nothing when the read
// failed (the connection's error set).
std::optional<std::vector<StoredVehicle>> StoredVehicles();
// The same, but a read that fails part way keeps the vehicles read before
// the error; `failed` tells it (the connection's error set).
std::vector<StoredVehicle> StoredVehiclesAsRead(bool& failed);

// Every vehicle's current reading by name; of equal names the last stored
// counts (as VehOdometerGet reads it). A vehicle stored with blanks round
// its name is listed under its trimmed name too, unless another vehicle is
// stored under that name. A read that fails is logged and keeps the
// readings read before it (the connection's error set).
QHash<QString, qint64> Odometers();

// The Vehicles form as shown: every text as it stands in its field, the
// notes as stored text, and the purchase price's stored text and the stored
// reading while the user left them alone.
struct VehicleFields {
    QString name, year, make, model, modelNr, coachSn, chassisMf, chassisModel, vin;
    QString dateOfPurchase, purchasePrice, placeOfPurchase, license, licenseExp;
    QString odometer, odometerDate;
    QString ownerName, ownerAddress, ownerCity, ownerState, ownerZip, ownerPhone;
    QString insPol, insCo, insAg, insExp, insNote;
    QString ers, ersAg, ersPol, ersExp, ersNote;
    QString extWar, exwarAg, exwarPol, exwarExp, exwarNote;
    QString medast, medastAg, medastPol, medastExp, medastNote;
    QByteArray picture;
    std::optional<QString> untouchedPrice;
    std::optional<qint64> untouchedOdometer;
    bool untouchedOdometerDate = false;   // the reading's date shown as loaded
    bool untouchedPlace = false;   // the place of purchase kept as stored
};
// A vehicle as a save stores it: the name trimmed, the reading's whole part
// and the typed price (an untouched price keeps its stored text, an
// untouched reading its stored value).
struct VehicleEntry {
    VehicleFields fields;
    QString name;
    qint64 odometer = 0;
    double price = 0;
};
// The entry, or the message of the first check that refuses the form.
// Neither after a database error, which has been shown.
struct VehicleRead {
    std::optional<VehicleEntry> entry;
    QString refusal;
};
// The name, the reading and the price checked in that order over one read of
// the form; a new vehicle, or one renamed from `storedName` (the stored
// vehicle the form shows), is also refused a name another vehicle has.
VehicleRead ReadVehicle(const VehicleFields& fields, bool isNew,
                        const std::optional<QString>& storedName = std::nullopt);
// Stores a new vehicle.
bool VehicleAdd(const VehicleEntry& entry);
// Writes the entry over the vehicle stored as `name`, the name field's text
// as it stands included (a rename); false with a message when no vehicle has
// that name any more.
bool VehicleUpdate(const QString& name, const VehicleEntry& entry);

// The vehicle's current reading; 0 when no vehicle has that name.
qint64 VehOdometerGet(const QString& name);
// Raises the vehicle's reading to `reading` (its whole part is stored) dated
// `date`, unless the stored reading is higher. True when the reading was
// written; false when it was not higher, is no reading from 0 to 99,999,999,
// no vehicle has that name, or the write failed (the failure has been shown).
// With no vehicle of that exact name, the one stored with blanks round it.
bool VehOdometerUpdate(const QString& name, double reading, const QString& date);

// The export's file name, columns and picture file names.
inline constexpr char kExportFileName[] = "WMRL Export Vehicle.csv";
const QStringList& ExportColumns();
// One exported row's 41 values before the picture's file name.
QStringList ExportValues(const Data::t_vehicle& vehicle);
// The picture file of a vehicle beside the export file `exportFile` (a file
// name): the export's name, the cleaned vehicle name and " 01.jpg" (" 02.jpg"
// and on for a later `number`), with every character a file name can't hold
// (path separators included) made "_", so the file always lands in the
// export's folder.
QString PictureFileName(const QString& exportFile, const QString& vehicleName, int number = 1);
// Saves `picture` as JPEG under `fileName` in the folder of the export file;
// the file name, or empty text when it could not be written. The export
// claims the file, so an export that ends unfinished removes it.
QString HandleExportImage(const QString& fileName, const QImage& picture, GlobalModule::CsvExportFile& file);
// The export with its folder question and messages.
void HandleExport_csv();

// A picture from the folder of the shared import file, by bare file name;
// none for an empty or other name or when there is no import file.
QImage HandleImportImage(const QString& fileName);

} // namespace VehicleRecords
