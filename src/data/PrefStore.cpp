/*
 * Moves the preferences between row 1 of t_preferences and module-wide variables. Two static
 * tables pair a column name with a variable's address and kind, and loadOne and saveValue
 * interpret an entry in opposite directions, so they must agree on each kind. PrefLoad belongs
 * before PrefTableSave: when its first read fails, PrefRowUnread blocks the save. The load reads
 * raw cells, while the save sets properties on a newly found record. The remaining helpers supply
 * texts for colours, the program's details and the money masks.
 */
#include "data/PrefStore.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/t_preferences.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QSysInfo>

namespace GlobalModule {

namespace {

// Decides how a Mirror's untyped target is cast: QString for Text, qint64 for Int, bool for Bool,
// QColor for Colour and QStringList for both list kinds. SortedList differs from List in being
// sorted after the load; saving treats them alike.
enum class Kind { Text, Int, Bool, Colour, List, SortedList };

// Binds a column to a variable by address. The compiler cannot check target against kind, so a
// mismatched entry would make loadOne and saveValue access the wrong type. List kinds need count
// set, because both functions dereference it.
struct Mirror {
    const char* column;
    Kind kind;
    void* target;
    qint64* count = nullptr;   // lists: their entry count
    const char* emptyDefault = nullptr;   // text that an empty value loads as
};

// Kind and address stay together in one short entry. LIST and SORTED also paste Cnt onto the
// variable's name, so LIST("arspc", arspc) binds arspc and arspcCnt; a new list needs a counter
// named that way.
#define TEXT(c, v) Mirror{c, Kind::Text, &v}
#define INT(c, v) Mirror{c, Kind::Int, &v}
#define BOOL(c, v) Mirror{c, Kind::Bool, &v}
#define COLOUR(c, v) Mirror{c, Kind::Colour, &v}
#define LIST(c, v) Mirror{c, Kind::List, &v, &v##Cnt}
#define SORTED(c, v) Mirror{c, Kind::SortedList, &v, &v##Cnt}

// The columns in the order of the load, each with its module property.
const std::vector<Mirror>& mirrors()
{
    // Built once, at the first call. The entries hold addresses and not values, so a later load or
    // save works with whatever the variables contain at that moment. A setting added here is
    // loaded and saved without further code, provided the row and the record have the column.
    static const std::vector<Mirror> list{
        TEXT("preffont", PrefFont), TEXT("preffontsize", PrefFontSize), INT("prefstartwin", PrefStartWin),
        INT("prefwindowleft", PrefWindowLeft), INT("prefwindowtop", PrefWindowTop),
        TEXT("soselectvehicle", SOSelectVehicle), TEXT("pmselectvehicle", PMSelectVehicle),
        TEXT("fuelvehicle", FuelVehicle), TEXT("partvehicle", PartVehicle), TEXT("servicevehicle", ServiceVehicle),
        TEXT("tirevehicle", TireVehicle), TEXT("tripvehicle", TripVehicle), TEXT("servicevendor", ServiceVendor),
        TEXT("dbshellpath", dbshellpath), TEXT("servicestatus", ServiceStatus),
        LIST("arservicestatus", arServiceStatus), SORTED("arpaytype", arPayType), SORTED("artirepos", arTirePos),
        SORTED("arservsue", arServSUE), SORTED("arparttype", arPartType), SORTED("arventype", arVenType),
        LIST("arspc", arspc), BOOL("preffontbold", PrefFontBold), TEXT("prefunitdis", prefUnitDis),
        TEXT("prefunitfuel", PrefUnitFuel), BOOL("preftooltip", PrefToolTip),
        INT("prefwindowheight", PrefWindowHeight), BOOL("prefcheckud", PrefCheckUD),
        BOOL("prefpartvendorignor", PrefPartVendorIgnor), INT("prefwindowwidth", PrefWindowWidth),
        BOOL("prefservdocrefreq", PrefServDocRefReq), SORTED("arservcostcat", arServCostCat),
        TEXT("prefsodocfolderpath", PrefSODocFolderPath),
        Mirror{"prefitemlbwidth", Kind::Text, &PrefItemLBWidth, nullptr, "200,050,400"},
        Mirror{"prefitemlb2width", Kind::Text, &PrefItemLB2Width, nullptr, "300,080,900"},
        INT("preftabpanelinvwin", PrefTabPanelInvWin), INT("preftabpanelpartwin", PrefTabPanelPartWin),
        INT("preftabpanelprefwin", PrefTabPanelPrefWin), INT("preftabpanelservwin", PrefTabPanelServWin),
        INT("preftabpanelvehwin", PrefTabPanelVehWin), INT("preftabpanelweighwin", PrefTabPanelWeighWin),
        BOOL("prefhelphow", PrefHelpHow), COLOUR("prefcolorpart", prefcolorPart),
        COLOUR("prefcolorpref", prefcolorpref), COLOUR("prefcolorlp", prefcolorLP), COLOUR("prefcolorpm", prefcolorPM),
        COLOUR("prefcolorservice", prefcolorService), COLOUR("prefcolorso", prefcolorSO),
        COLOUR("prefcolortire", prefcolorTire), COLOUR("prefcolortodo", prefcolorToDo),
        COLOUR("prefcolortrip", prefcolorTrip), COLOUR("prefcolorvehicle", prefcolorVehicle),
        COLOUR("prefcolorfuel", prefcolorFuel), COLOUR("prefcolorvendor", prefcolorVendor),
        COLOUR("prefcolorinventory", prefcolorinventory), BOOL("prefhascolorpart", prefHascolorPart),
        BOOL("prefhascolorlp", prefHascolorLP), BOOL("prefhascolorpm", prefHascolorPM),
        BOOL("prefhascolorpref", PrefHasColorPref), BOOL("prefhascolorservice", prefHascolorService),
        BOOL("prefhascolorso", prefHascolorSO), BOOL("prefhascolortire", prefHascolorTire),
        BOOL("prefhascolortodo", prefHascolorToDo), BOOL("prefhascolortrip", prefHascolorTrip),
        BOOL("prefhascolorvehicle", prefHascolorVehicle), BOOL("prefhascolorfuel", prefhascolorFuel),
        BOOL("prefhascolorvendor", prefhascolorVendor), BOOL("prefhascolorinventory", prefhascolorinventory),
        BOOL("prefinvshowalways", PrefInvShowAlways), COLOUR("prefcolornotes", prefcolorNotes),
        BOOL("prefhascolornotes", prefHascolorNotes), BOOL("prefstartreccnt", PrefStartRecCnt),
        TEXT("preflastreckeypart", PrefLastRecKeyPart), TEXT("preflastreckeylp", PrefLastRecKeyLP),
        TEXT("preflastreckeypref", PrefLastRecKeyPref), TEXT("preflastreckeyserv", PrefLastRecKeyServ),
        TEXT("preflastreckeytire", PrefLastRecKeyTire), TEXT("preflastreckeytrip", PrefLastRecKeyTrip),
        TEXT("preflastreckeyveh", PrefLastRecKeyVeh), TEXT("preflastreckeyfuel", PrefLastRecKeyFuel),
        TEXT("preflastreckeyven", PrefLastRecKeyVen), TEXT("preflastreckeyinv", PrefLastRecKeyInv),
        BOOL("prefhascolorweight", prefHascolorWeight), BOOL("prefhascolorcg", prefHascolorCG),
        COLOUR("prefcolorweight", prefcolorWeight), COLOUR("prefcolorcg", prefcolorCG),
        TEXT("prefcgselstate", PrefCGSelState), INT("preftabpanelfusewin", PrefTabPanelFuseWin),
        BOOL("prefhascolorfuse", prefHascolorFuse), COLOUR("prefcolorfuse", prefcolorFuse),
        BOOL("prefhascolorEnh", prefHascolorEnh), COLOUR("prefcolorEnh", prefcolorEnh),
        INT("PrefTPEnhWin", PrefTPEnhWin),
        Mirror{"prefcurrencysysmbol", Kind::Text, &prefcurrencysysmbol, nullptr, "$"},
        COLOUR("prefcolorpartrep", prefcolorPartRep), BOOL("prefsavedbbu", PrefSaveDbBu),
    };
    return list;
}

// The record counts; saved only when not 0.
const std::vector<Mirror>& counts()
{
    // Kept apart from mirrors() because PrefTableSave filters these entries by value; loading
    // handles both tables the same way.
    static const std::vector<Mirror> list{
        INT("category_records", NumOfCategoryRecords), INT("cg_records", NumOfCGRecords),
        INT("enhancement_records", NumOfEnhancementRecords), INT("component_records", NumOfPartRecords),
        INT("fuel_records", NumOfFuelRecords), INT("fuseInv_records", NumOfFuseInvRecords),
        INT("fusepart_records", NumOfFusePartRecords), INT("lp_records", NumOfLPRecords),
        INT("location_records", NumOfLocationRecords), INT("notes_records", NumOfNoteRecords),
        INT("service_records", NumOfServiceRecords), INT("tire_records", NumOfTireRecords),
        INT("todo_records", NumOfToDoRecords), INT("trip_records", NumOfTripRecords),
        INT("vehicle_records", NumOfVehicleRecords), INT("vendor_records", NumOfVendorRecords),
        INT("inventory_records", NumOf_Inv_ItemRecords), INT("weigh_records", NumOfWeighRecords),
    };
    return list;
}

#undef TEXT
#undef INT
#undef BOOL
#undef COLOUR
#undef LIST
#undef SORTED

// PrefLoad fills the inventory report list from this constant and not from the row, although
// PrefTableSave writes the list to its column.
const char* const kInventoryReports =
    "CA->US Boarder Crossing Inventory List*US->CA Boarder Crossing Inventory List";

// A whole number stored as a number or as its text; false for anything else.
bool readInt(const platform::DbValue& v, qint64& out)
{
    // On failure out keeps its value, so a caller may pass a setting's own variable. Text must be
    // a whole number apart from surrounding blanks: " 42 " gives 42, while "42 px" and "4.5" fail.
    switch (v.kind()) {
    case platform::DbValue::Kind::Integer:
    case platform::DbValue::Kind::Real: out = v.toInt64(); return true;
    case platform::DbValue::Kind::Text: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            out = n;
        return ok;
    }
    default: return false;
    }
}

bool readBool(const platform::DbValue& v, bool& out)
{
    qint64 n = 0;
    // Numbers are true unless 0. Text does not take this route, so "2" is not read as true; it
    // must match one of the four words below, in any letter case, or the function reports failure.
    if (v.kind() != platform::DbValue::Kind::Text && readInt(v, n)) {
        out = n != 0;
        return true;
    }
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1")) {
        out = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("0")) {
        out = false;
        return true;
    }
    return false;
}

void loadOne(const Mirror& m, const platform::RecordSet& row)
{
    // A row without this column leaves the variable as it is, and no error is raised.
    const int col = row.columnIndex(QString::fromLatin1(m.column));
    if (col < 0)
        return;
    const platform::DbValue& v = row.cell(col);
    // NULL and binary cells hold no usable setting. Switches and texts with a default get a
    // defined value here; the other kinds keep what the variable already holds.
    if (v.isNull() || v.kind() == platform::DbValue::Kind::Blob) {
        // A missing width list loads as the list it stands for, as an empty one does.
        if (m.kind == Kind::Text && m.emptyDefault)
            *static_cast<QString*>(m.target) = QString::fromLatin1(m.emptyDefault);
        // A switch that holds no answer is off, as it is in a fresh row.
        if (m.kind == Kind::Bool)
            *static_cast<bool*>(m.target) = false;
        return;
    }
    switch (m.kind) {
    case Kind::Text: {
        QString& t = *static_cast<QString*>(m.target);
        t = v.toString();
        // Without an emptyDefault, empty text is a real value and overwrites the variable.
        if (m.emptyDefault && t.isEmpty())
            t = QString::fromLatin1(m.emptyDefault);
        break;
    }
    // The result can be ignored because readInt leaves the variable alone when it cannot read the
    // cell.
    case Kind::Int: readInt(v, *static_cast<qint64*>(m.target)); break;
    case Kind::Bool:
        // Unreadable text switches the setting off instead of keeping its former state, the same
        // outcome as for NULL.
        if (!readBool(v, *static_cast<bool*>(m.target)))
            *static_cast<bool*>(m.target) = false;
        break;
    case Kind::Colour:
        // Blank text keeps the present colour, whereas text that is no colour reaches Pref2Color
        // and becomes black.
        if (!v.toString().trimmed().isEmpty())
            *static_cast<QColor*>(m.target) = Pref2Color(v.toString());
        break;
    case Kind::List:
    case Kind::SortedList: {
        // List and count are replaced together, because saveValue later hands both to
        // BuildString_Array and they must not drift apart.
        QStringList& list = *static_cast<QStringList*>(m.target);
        *m.count = BuildArray(v.toString(), list);
        if (m.kind == Kind::SortedList)
            SortList(list);
        break;
    }
    }
}

// The inverse of loadOne: it reads the variable through the same cast and returns it in the form
// the column stores. The last return is reached only for a kind outside the enumeration.
QVariant saveValue(const Mirror& m)
{
    switch (m.kind) {
    case Kind::Text: return *static_cast<QString*>(m.target);
    case Kind::Int: return QVariant(static_cast<qlonglong>(*static_cast<qint64*>(m.target)));
    case Kind::Bool: return QVariant(*static_cast<bool*>(m.target));
    case Kind::Colour: return Color2String(*static_cast<QColor*>(m.target));
    case Kind::List:
    case Kind::SortedList: return BuildString_Array(*static_cast<QStringList*>(m.target), *m.count);
    }
    return QVariant();
}

// Sets the record's property of a column; a column the record lacks is skipped.
void setColumn(Data::t_preferences& rec, const char* column, const QVariant& value)
{
    // Names are matched at run time, so a misspelled column in the tables goes unnoticed here
    // instead of failing.
    if (const platform::PropertyInfo* p =
            ZRB_ActiveRecord::FindFieldProperty(&Data::t_preferences::staticClassInfo(), QString::fromLatin1(column)))
        p->setValue(&rec, value);
}

// Row 1 as the record path reads it; the mirrors read its cells as stored,
// so a NULL or a value of the wrong kind is told apart from a real value.
platform::RecordSet readRow1(bool* ok)
{
    // Without a database this throws, and PrefLoad lets the exception pass to its caller.
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    // ok tells whether the read itself worked, which an empty result alone cannot show; PrefLoad
    // depends on the difference.
    return Data::ActiveRecordBase::SelectRows(Data::t_preferences::staticClassInfo(), QStringLiteral("t_preferences"),
                                              QStringLiteral("id = ?"), QString(), {QVariant(qlonglong(1))}, ok);
}

} // namespace

QVariant Color2String(const QColor& colour)
{
    // HexArgb puts alpha first, so opaque red is stored as "#ffff0000". The plain name() would
    // drop the alpha.
    return QVariant(colour.name(QColor::HexArgb));
}

QColor Pref2Color(const QString& text)
{
    const QString t = text.trimmed();
    // Rows written by earlier versions hold "&hAARRGGBB", where alpha 00 is opaque.
    if (t.startsWith(QLatin1String("&h"), Qt::CaseInsensitive)) {
        bool ok = false;
        const quint32 v = t.mid(2).toUInt(&ok, 16);
        // The length includes the prefix: 8 characters are "&h" plus RRGGBB, 10 are "&h" plus
        // AARRGGBB. Any other length, or a character that is not hexadecimal, gives black.
        if (ok && (t.size() == 8 || t.size() == 10)) {
            // The old alpha counts transparency, so it is inverted: "&h80FF0000" gives red with
            // alpha 255 - 128 = 127, and "&h00FF0000" gives alpha 255. Six digits leave the colour
            // opaque.
            QColor c = QColor::fromRgb((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
            if (t.size() == 10)
                c.setAlpha(255 - int((v >> 24) & 0xff));
            return c;
        }
        return QColor(Qt::black);
    }
    // QColor reads the "#AARRGGBB" form of Color2String and also colour names such as "red".
    const QColor c(t);
    return c.isValid() ? c : QColor(Qt::black);
}

QString OperatingSystemText()
{
    // The same rule for the default row and for every save of it.
#ifdef Q_OS_MACOS
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // Qt reports -1 for a version part it cannot determine, so the last part is raised to 0 before
    // it is passed on.
    return PrepareDB::MacOSVersionText(v.majorVersion(), v.minorVersion(), qMax(0, v.microVersion()));
#else
    const QString pretty = QSysInfo::prettyProductName();
    return pretty.isEmpty() ? QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion() : pretty;
#endif
}

QString CreationDateText()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // Some file systems record no creation time, and Qt then returns an invalid date; the
    // modification time stands in. Both belong to the program file on this machine, so copying
    // that file can change the text.
    QDateTime when = exe.birthTime();
    if (!when.isValid())
        when = exe.lastModified();
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString BrindleVersionText()
{
    // __VERSION__ is a string predefined by the compiler, so this text is fixed when the program
    // is built.
    return QStringLiteral("Compiled using Brindle version ") + QStringLiteral(__VERSION__);
}

void PrefLoad()
{
    bool ok = false;
    // One read serves both oPref and the variables, so the two start out from the same row.
    platform::RecordSet row = readRow1(&ok);
    // oPref is null when no row came back, so code using it has to check first.
    oPref = row.eof() ? nullptr : PrefRecord(Data::ActiveRecordBase::FromRow<Data::t_preferences>(row));
    // Until the row has been read once, the settings in memory are start
    // values; a save would store them over the user's own.
    PrefRowUnread = !ok && !PrefRowRead;
    // Without a row the variables stay as they are. If the read worked but found nothing,
    // PrefRowUnread is false, and PrefTableSave ends at its own test for a missing row.
    if (row.eof())
        return;
    // Once this is set, a failed reload no longer blocks saving, because memory already holds the
    // user's settings.
    PrefRowRead = true;
    for (const Mirror& m : mirrors())
        loadOne(m, row);
    arInventoryReportsCnt = BuildArray(QString::fromLatin1(kInventoryReports), arInventoryReports);
    // These lower bounds must follow the loop above, which would overwrite them. A stored top of
    // -300 becomes 50 and a stored left of 5 becomes 20.
    if (PrefWindowTop < 50)
        PrefWindowTop = 50;
    if (PrefWindowLeft < 20)
        PrefWindowLeft = 20;
    for (const Mirror& m : counts())
        loadOne(m, row);
}

// True means the caller may go on, not that the row was written: a database that refuses writes,
// an unread row and a missing row give true as well.
bool PrefTableSave()
{
    // A damaged file is open for reading only: the row is not stored then,
    // and nothing asks the user about it again and again.
    if (Data::MainDB && Data::MainDB->refusesWrites())
        return true;
    if (PrefRowUnread)
        return true;
    // The record is looked up again, so columns not set below come from this lookup and not from
    // the last load.
    oPref = Data::t_preferences::FindByID(1);
    if (!oPref)
        return true;
    Data::t_preferences& rec = *oPref;
    // Set separately because it is not in the load tables; PrefLoad does not bring it back.
    setColumn(rec, "prefsandbox", QVariant(PrefSandBox));
    for (const Mirror& m : mirrors())
        setColumn(rec, m.column, saveValue(m));
    setColumn(rec, "arinventoryreports", BuildString_Array(arInventoryReports, arInventoryReportsCnt));
    // The name and the facts about the running program have no variable to load into; they are
    // produced afresh at each save.
    setColumn(rec, "name", QStringLiteral("pref_one"));
    setColumn(rec, "mod_time", platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    setColumn(rec, "app_version",
              QStringLiteral("Version ") + AALongVersion + QStringLiteral(",  Creation Date:") + CreationDateText());
    setColumn(rec, "brindle_version", BrindleVersionText());
    setColumn(rec, "os", OperatingSystemText());
    // A count of 0 leaves its column unset, so the record keeps the number it was read with.
    for (const Mirror& m : counts())
        if (*static_cast<qint64*>(m.target) != 0)
            setColumn(rec, m.column, saveValue(m));
    try {
        rec.Save();
        // Reached only when Save has returned without throwing, so failed saves are not counted.
        ++PrefTableSaveCnt;
        return true;
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        // Both handlers show a message and then fall through to the final return of false. An
        // exception of another type passes to the caller.
        platform::dialogs().msgBox(QStringLiteral("Database Error: ") + QString::number(e.ErrorCode)
                                   + QStringLiteral("\n\n") + e.ErrorMessage
                                   + QStringLiteral("\nGlobalModule.PrefTableSave\n\n") + dbshellpath);
    } catch (const platform::RuntimeException& e) {
        platform::dialogs().msgBox(e.message() + QStringLiteral("\nGlobalModule.PrefTableSave"));
    }
    return false;
}

void SetCurrencySymbol()
{
    // The default goes into the setting itself, so the next successful save stores "$" too.
    if (prefcurrencysysmbol.isEmpty())
        prefcurrencysysmbol = QStringLiteral("$");
    // Every character of the symbol is escaped, so a symbol of several
    // characters or one that is a pattern character stays literal.
    QString sym;
    // For "kr" sym becomes "\k\r", and gDolMask1 then reads "\k\r##0.00".
    for (const QChar c : prefcurrencysysmbol)
        sym += QLatin1Char('\\') + c;
    // The masks are plain copies of the symbol, so this function has to run again after the symbol
    // is loaded or changed; PrefLoad does not call it.
    gDolMask1 = sym + QStringLiteral("##0.00");
    gDolMask2 = sym + QStringLiteral("###,##0.00");
    gDolMask3 = sym + QStringLiteral("##,###,##0.00");
    gDolMask4 = sym + QStringLiteral("##,###,##0.00;(") + sym + QStringLiteral("##,###,##0.00)");
    gDolMask5 = sym + QStringLiteral("##,##0.00");
}

const QString& OfferedCurrencySymbols()
{
    // Static storage keeps the returned reference valid after the call.
    static const QString symbols = QStringLiteral(
        "$\u00a3\u20ac\u00a5\u20bd\u20a8\u20a9\u0e3f\u20ba\u20ae\u20b1\u20a4\u20b3\u20a0\u20a3");
    return symbols;
}

} // namespace GlobalModule
