/*
 * Declares the program-wide variables from a set of tables, so that a property's type, name and
 * start value are written in a single place. Each table is a macro that takes another macro X and
 * applies it to its entries; GM_ALL_STATE strings the tables together. Here that yields the extern
 * declarations, and GlobalModule.cpp runs the same tables to define the variables and to reset
 * them. The variables are plain globals: whoever includes this can write them, and nothing tells
 * other code of a change. IdDictionary must remain an alias, since the comma in QHash<qint64,
 * qint64> would split a macro argument.
 */
#pragma once

// The state the whole program shares: pick lists, page filters, record
// counters, the mirror of the preferences row, flags and money masks. Each
// property is listed once below with its start value; ResetState() puts every
// one of them back, so a test starts from a clean program.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// Declared only; ObjectRef holds it through a QPointer, which turns null by itself once the object
// is destroyed, so WindowSDAudit must be tested before each use.
class QObject;

namespace Data {
// A shared_ptr may be named over an incomplete type, so PrefRecord does not pull the record class
// into the files that include this. Code that reaches into oPref needs the full class.
class t_preferences;
}

namespace platform {
class Database;
}

namespace GlobalModule {

using IdList = QList<qint64>;
using IdDictionary = QHash<qint64, qint64>;
using PrefRecord = std::shared_ptr<Data::t_preferences>;
using ObjectRef = QPointer<QObject>;

// X(type, name, start value)
#define GM_ROW_LISTS(X)                                                                             \
    X(QStringList, arPayType, {}) X(qint64, arPayTypeCnt, 0)                                        \
    X(QStringList, arServiceStatus, {}) X(qint64, arServiceStatusCnt, 0)                            \
    X(QStringList, arServSUE, {}) X(qint64, arServSUECnt, 0)                                        \
    X(QStringList, arPartType, {}) X(qint64, arPartTypeCnt, 0)                                      \
    X(QStringList, arVenType, {}) X(qint64, arVenTypeCnt, 0)                                        \
    X(QStringList, arTirePos, {}) X(qint64, arTirePosCnt, 0)                                        \
    X(QStringList, arspc, {}) X(qint64, arspcCnt, 0)                                                \
    X(QStringList, arServCostCat, {}) X(qint64, arServCostCatCnt, 0)                                \
    X(QStringList, arInventoryReports, {}) X(qint64, arInventoryReportsCnt, 0)

// VendorsAddedUnlisted: vendors added by name on another page before the
// Vendors page first listed its vendors, in the order added.
#define GM_RECORD_LISTS(X)                                                                          \
    X(QStringList, VehicleList, {}) X(QStringList, VendorList, {}) X(QStringList, PartList, {})     \
    X(IdList, ServiceList, {}) X(IdDictionary, gEnhDict, {}) X(QStringList, arLocationTable, {})    \
    X(qint64, countLocTab, 0) X(QStringList, arCGType, {})                                          \
    X(QStringList, arFusesType, {}) X(QStringList, arFusesSize, {}) X(QStringList, arFusesAmp, {})  \
    X(QStringList, VendorsAddedUnlisted, {})

// Many of these lists come in pairs: arCGSiteList takes the built-in items and arCGSite2List the
// additions read from CGarListAdds, so the two never mix. arCGFeeList has no partner; additions
// stored under "arCGFee" go to arCGAddFee2List. The lists from arCGCoverage to arCGWether have
// none either and are filled together by BuildListCGElect. Names such as arCGSiteTrrain and
// arCGWether must be used exactly as spelled here.
#define GM_CG_LISTS(X)                                                                              \
    X(QStringList, arCGActivesList, {}) X(QStringList, arCGAddFeeList, {})                          \
    X(QStringList, arCGDiscountList, {}) X(QStringList, arCGElectList, {})                          \
    X(QStringList, arCGFacList, {}) X(QStringList, arCGFeeList, {})                                 \
    X(QStringList, arCGPayMethList, {}) X(QStringList, arCGRentList, {})                            \
    X(QStringList, arCGRulesList, {}) X(QStringList, arCGSiteList, {})                              \
    X(QStringList, arCGSvcList, {}) X(QStringList, arCGTypeSiteList, {})                            \
    X(QStringList, arCGActives2List, {}) X(QStringList, arCGAddFee2List, {})                        \
    X(QStringList, arCGDiscount2List, {}) X(QStringList, arCGElect2List, {})                        \
    X(QStringList, arCGFac2List, {}) X(QStringList, arCGPayMeth2List, {})                           \
    X(QStringList, arCGRent2List, {}) X(QStringList, arCGRules2List, {})                            \
    X(QStringList, arCGSite2List, {}) X(QStringList, arCGSvc2List, {})                              \
    X(QStringList, arCGTypeSite2List, {})                                                           \
    X(QStringList, arCGCoverage, {}) X(QStringList, arCGElectPL, {}) X(QStringList, arCGFirePit, {}) \
    X(QStringList, arCGPowerLevel, {}) X(QStringList, arCGSiteFrontage, {})                         \
    X(QStringList, arCGSiteTrrain, {}) X(QStringList, arCGTreeCoverage, {})                         \
    X(QStringList, arCGWaterPressure, {}) X(QStringList, arCGWether, {})                            \
    X(QStringList, arCGSeason, {}) X(QStringList, arCGOAExp, {}) X(QStringList, arCurrencySym, {})

// The vehicle chosen in the shared vehicle pop-ups is kept once, in the
// preferences file; pages reach it through their host (PageHost).
#define GM_FILTERS(X)                                                                               \
    X(QString, FuelVehicle, {}) X(QString, PartVehicle, {}) X(QString, PMSelectVehicle, {})         \
    X(QString, ServiceVehicle, {}) X(QString, TireVehicle, {}) X(QString, TripVehicle, {})          \
    X(QString, SOSelectVehicle, QStringLiteral("All")) X(QString, EnhanVehicle, {})                 \
    X(QString, ServiceStatus, QStringLiteral("All")) X(QString, ServiceVendor, {})                  \
    X(QString, PrefCGSelState, QStringLiteral("All"))                                               \
    X(qint64, SelectedCategoryID, 0) X(qint64, SelectedLocationID, 0)

// Plain totals that do not follow the database by themselves. The builders in PickLists.cpp set
// four of them, those for vehicles, vendors, components and services, from the rows they read; a
// record added or deleted later is counted only by code that changes the number or runs the
// builder again. For those four, a 0 can mean no records, nothing read yet or a failed read.
#define GM_COUNTERS(X)                                                                              \
    X(qint64, NumOfCategoryRecords, 0) X(qint64, NumOfCGRecords, 0)                                 \
    X(qint64, NumOfEnhancementRecords, 0) X(qint64, NumOfFuelRecords, 0)                            \
    X(qint64, NumOfFuseInvRecords, 0) X(qint64, NumOfFusePartRecords, 0)                            \
    X(qint64, NumOfLocationRecords, 0) X(qint64, NumOfLPRecords, 0) X(qint64, NumOfNoteRecords, 0)  \
    X(qint64, NumOfPartRecords, 0) X(qint64, NumOfServiceRecords, 0) X(qint64, NumOfTireRecords, 0) \
    X(qint64, NumOfToDoRecords, 0) X(qint64, NumOfTripRecords, 0) X(qint64, NumOfVehicleRecords, 0) \
    X(qint64, NumOfVendorRecords, 0) X(qint64, NumOfWeighRecords, 0)                                \
    X(qint64, NumOf_Inv_ItemRecords, 0) X(qint64, NumOfDEFRecords, 0)

// Colours start black (the colour 0).
#define GM_BLACK QColor(Qt::black)

// Apart from the units ("Gallon", "Mile") the texts start empty, and PrefSaveDbBu is the one bool
// here that starts true. Black is itself a colour, so the value alone cannot tell an unset colour
// from a chosen black; a separate bool stands beside each colour except prefcolorPartRep. Those
// names vary in letter case (prefhascolorFuel, prefHascolorCG, PrefHasColorPref) and must be
// copied exactly. oPref starts null and has to be tested before use; resetting it lets go of this
// reference only. An empty prefcurrencysysmbol makes ReadMoneyAmount look for the common symbols
// alone.
#define GM_PREF_MIRRORS(X)                                                                          \
    X(QString, PrefUnitFuel, QStringLiteral("Gallon")) X(QString, prefUnitDis, QStringLiteral("Mile")) \
    X(QString, prefcurrencysysmbol, {}) X(QString, PrefFont, {}) X(QString, PrefFontSize, {})       \
    X(bool, PrefFontBold, false) X(bool, PrefToolTip, false) X(bool, PrefSaveDbBu, true)            \
    X(bool, PrefServDocRefReq, false) X(bool, PrefPartVendorIgnor, false)                           \
    X(QString, PrefSODocFolderPath, {}) X(QString, PrefItemLBWidth, {}) X(QString, PrefItemLB2Width, {}) \
    X(qint64, PrefTabPanelPartWin, 0) X(qint64, PrefTabPanelServWin, 0) X(qint64, PrefTPEnhWin, 0)  \
    X(qint64, PrefTabPanelInvWin, 0) X(qint64, PrefTabPanelFuseWin, 0) X(qint64, PrefTabPanelPrefWin, 0) \
    X(qint64, PrefTabPanelVehWin, 0) X(qint64, PrefTabPanelWeighWin, 0)                             \
    X(QString, PrefLastRecKeyPart, {}) X(QString, PrefLastRecKeyFuel, {}) X(QString, PrefLastRecKeyInv, {}) \
    X(QString, PrefLastRecKeyLP, {}) X(QString, PrefLastRecKeyPref, {}) X(QString, PrefLastRecKeyServ, {}) \
    X(QString, PrefLastRecKeyTire, {}) X(QString, PrefLastRecKeyTrip, {}) X(QString, PrefLastRecKeyVeh, {}) \
    X(QString, PrefLastRecKeyVen, {})                                                               \
    X(qint64, PrefWindowLeft, 0) X(qint64, PrefWindowWidth, 0) X(qint64, PrefWindowTop, 0)          \
    X(qint64, PrefWindowHeight, 0) X(QString, dbshellpath, {})                                      \
    X(bool, PrefCheckUD, false) X(bool, PrefHelpHow, false) X(bool, PrefInvShowAlways, false)       \
    X(bool, PrefStartRecCnt, false) X(qint64, PrefStartWin, 0)                                      \
    X(QColor, prefcolorFuel, GM_BLACK) X(QColor, prefcolorCG, GM_BLACK) X(QColor, prefcolorEnh, GM_BLACK) \
    X(QColor, prefcolorFuse, GM_BLACK) X(QColor, prefcolorinventory, GM_BLACK)                      \
    X(QColor, prefcolorLP, GM_BLACK) X(QColor, prefcolorNotes, GM_BLACK) X(QColor, prefcolorPart, GM_BLACK) \
    X(QColor, prefcolorPartRep, GM_BLACK) X(QColor, prefcolorPM, GM_BLACK)                          \
    X(QColor, prefcolorpref, GM_BLACK) X(QColor, prefcolorService, GM_BLACK)                        \
    X(QColor, prefcolorSO, GM_BLACK) X(QColor, prefcolorTire, GM_BLACK) X(QColor, prefcolorToDo, GM_BLACK) \
    X(QColor, prefcolorTrip, GM_BLACK) X(QColor, prefcolorVehicle, GM_BLACK)                        \
    X(QColor, prefcolorVendor, GM_BLACK) X(QColor, prefcolorWeight, GM_BLACK)                       \
    X(bool, prefhascolorFuel, false) X(bool, prefHascolorCG, false) X(bool, prefHascolorEnh, false) \
    X(bool, prefHascolorFuse, false) X(bool, prefhascolorinventory, false)                          \
    X(bool, prefHascolorLP, false) X(bool, prefHascolorNotes, false) X(bool, prefHascolorPart, false) \
    X(bool, prefHascolorPM, false) X(bool, PrefHasColorPref, false) X(bool, prefHascolorService, false) \
    X(bool, prefHascolorSO, false) X(bool, prefHascolorTire, false) X(bool, prefHascolorToDo, false) \
    X(bool, prefHascolorTrip, false) X(bool, prefHascolorVehicle, false)                            \
    X(bool, prefhascolorVendor, false) X(bool, prefHascolorWeight, false)                           \
    X(PrefRecord, oPref, {}) X(qint64, PrefWinLeftStart, 0) X(qint64, PrefWinTopStart, 0)          \
    X(qint64, PrefWinWidthStart, 0) X(qint64, PrefTableSaveCnt, 0) X(QString, AALongVersion, {})       \
    X(bool, PrefRowRead, false) X(bool, PrefRowUnread, false)

// AppIsUpdatingUI is the program's one updating flag: true while the program
// itself fills controls or changes the window; pages reach it through their host.
#define GM_FLAGS(X)                                                                                 \
    X(bool, gStartDone, false) X(bool, AppIsUpdatingUI, false) X(bool, MainDBOpen, false)           \
    X(bool, PrefSandBox, false) X(bool, Boxchecked, false) X(bool, gSDAuditWindowOpen, false)       \
    X(bool, gFuelWindowOpen, false) X(bool, gVendowWinOpen, false)

// The commas lie inside string literals and so do not split the macro's arguments. The doubled
// backslash is C++ escaping: the string holds one backslash before the dollar sign. gDolMask4 is
// gDolMask3 with a second section after the semicolon, the same digits in parentheses.
// ReadMoneyAmount takes that shape back: "($1,250.00)" loses its parentheses, symbol and comma and
// reads as -1250.
#define GM_MONEY_MASKS(X)                                                                           \
    X(QString, gDolMask1, QStringLiteral("\\$##0.00"))                                             \
    X(QString, gDolMask2, QStringLiteral("\\$###,##0.00"))                                         \
    X(QString, gDolMask3, QStringLiteral("\\$##,###,##0.00"))                                      \
    X(QString, gDolMask4, QStringLiteral("\\$##,###,##0.00;(\\$##,###,##0.00)"))                   \
    X(QString, gDolMask5, QStringLiteral("\\$##,##0.00"))

// Files are kept as native paths.
#define GM_FILES(X)                                                                                 \
    X(QString, dbf, {}) X(QString, DBFileName, {}) X(ObjectRef, WindowSDAudit, {})                 \
    X(QString, PathFilePath, {}) X(qint64, PathFileSize, 0)

// A new property needs one entry in one table, and is then declared, defined and reset with no
// other edit; a new table must be named here, or its variables would not exist. X has to be a
// macro of three arguments. The order counts at start-up: GlobalModule.cpp defines the variables
// in this sequence, and objects of one source file are initialised in the order of their
// definitions. Static objects in other files must not rely on these values, since the order
// between files is not fixed.
#define GM_ALL_STATE(X)                                                                             \
    GM_ROW_LISTS(X) GM_RECORD_LISTS(X) GM_CG_LISTS(X) GM_FILTERS(X) GM_COUNTERS(X)                 \
    GM_PREF_MIRRORS(X) GM_FLAGS(X) GM_MONEY_MASKS(X) GM_FILES(X)

// Leaves the start value out: an extern declaration with an initialiser would be a definition, and
// each file including this would then define the variable again.
#define GM_DECLARE(type, name, start) extern type name;
GM_ALL_STATE(GM_DECLARE)
#undef GM_DECLARE

// The file that the (never started) import routines read: always none.
inline QString gImportFIle() { return QString(); }

// True when the connection has a table of that name, letter case ignored.
// Throws NilObjectException when there is no connection.
bool DoesTableExist(platform::Database* db, const QString& name);

// Back to the values at program start.
void ResetState();

} // namespace GlobalModule
