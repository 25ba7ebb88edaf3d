/*
 * Creates and repairs the settings row of t_preferences, the one with id 1. Making the table leads
 * straight on to writing a full row of defaults, in which the arspc list is left empty.
 * PrepPrefDefault later reads that row, makes a missing table or row anew, and fills an empty
 * arspc from the US and CA lists. Its retried flag limits this to one further pass, and
 * m_quitRequested prevents that pass once the application is to end.
 */
#include "data/schema/PrepareDB.h"

#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PrefStore.h"
#include "data/Transaction.h"
#include "data/schema/PrepareDBDetail.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QColor>
#include <QVariant>

#include <utility>
#include <vector>

using namespace PrepareDBDetail;
using SchemaTables::Table;

// --- Preferences row --------------------------------------------------------------

void PrepareDB::Create_t_preferences()
{
    // Its drop and create messages carry the database's words alone.
    if (createTable(Table::t_preferences, false))
        Create_t_preferencesRecord();
}

// Puts a name before the version number. For example, 10, 6, 8 gives "Mac OSX Snow Leopard
// 10.6.8", 10, 15, 7 gives "Mac OSX 10.15.7", and 13, 4, 1 gives "Mac OS 13.4.1".
QString PrepareDB::MacOSVersionText(int major, int minor, int patch)
{
    QString name = QStringLiteral("Mac OS");
    if (major == 10) {
        // The minor version is the index into this array, so the order matters and no entry may be
        // left out.
        static const char* const names[] = {
            "Mac OSX Chetaah", "Mac OSX Puma",    "Mac OSX Jaguar",        "Mac OSX Panther",
            "Mac OSX Tiger",   "Mac OSX Leopard", "Mac OSX Snow Leopard",  "Mac OSX Lion",
            "Mac OSX Mountain Lion", "Mac OSX 10.9", "Mac OSX 10.10",      "Mac OSX 10.11",
        };
        // The 12 names cover minor versions 0 to 11; the check keeps a negative or later one from
        // reading outside the array.
        name = (minor >= 0 && minor < int(std::size(names))) ? QString::fromLatin1(names[minor])
                                                               : QStringLiteral("Mac OSX");
    }
    return name + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') + QString::number(minor)
        + QLatin1Char('.') + QString::number(patch);
}

// Collects column and value pairs, then writes them with one insert. It runs after the table has
// been made and also when the table is there but row 1 is not, so it must not rely on the table
// being empty.
void PrepareDB::Create_t_preferencesRecord()
{
    const QString os = GlobalModule::OperatingSystemText();
    // QVariant turns an opaque QColor into its "#rrggbb" text, here "#ffffff".
    const QString white = QVariant(QColor(Qt::white)).toString();
    const QString all = QStringLiteral("all");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    const QString empty = QLatin1String("");

    std::vector<std::pair<QString, QVariant>> values;
    // text and number decide the type a value is stored with. Yes and no settings go in as the
    // words "true" and "false", not as 1 and 0, and some numeric settings, such as preffontsize,
    // are text as well.
    auto text = [&values](const char* column, const QString& value) {
        values.emplace_back(QString::fromLatin1(column), QVariant(value));
    };
    auto number = [&values](const char* column, qint64 value) {
        values.emplace_back(QString::fromLatin1(column), QVariant(qlonglong(value)));
    };

    number("id", 1);   // also when other rows are left in the table
    text("app_version", QStringLiteral(",  Creation Date:") + GlobalModule::CreationDateText());
    // Lists are kept in one column with an asterisk between the entries, so an entry can't contain
    // an asterisk itself.
    text("arinventoryreports", QStringLiteral("CA->US Boarder Crossing Inventory List*US->CA Boarder Crossing "
                                              "Inventory List*Summer Travel*Winter Travel"));
    text("arparttype", QStringLiteral("Chassis*Coach*Both*Auto*Trailer*Fifth-Wheel*Truck*Boat"));
    text("arpaytype", QStringLiteral("Cash*Check*Cash Card*Credit Card*Debit Card*Other"));
    text("arservcostcat", QStringLiteral("-Split*RVChassis*RVHouse*Auto*Trailer*Fifth Wheel*Boat"));
    text("arservicestatus", QStringLiteral("Open*Closed*Hold"));
    text("arservsue", QStringLiteral("Scheduled*Unscheduled*Emergency"));
    text("artirepos", QStringLiteral("Front, street side*Front, curb side*Rear, street_outside*Rear, street_inside*"
                                     "Rear, curb_outside*Rear, curb_inside*Rear, tag_outside*Rear, tag_inside*Spare*"
                                     "Spare2"));
    text("arventype", QStringLiteral("Self*RV Dealer*RV Service*RV Manufacturer*Chassis Manufacturer*Auto "
                                     "Manufacturer*Chassis Service*Automotive Repair*Other"));
    text("dbshellpath", empty);
    text("fuelvehicle", all);
    text("mod_time", sqlNow());
    text("name", QStringLiteral("pref_one"));
    text("os", os);
    text("partvehicle", all);
    text("pf_version", QStringLiteral("107"));
    text("pmselectvehicle", all);
    text("prefcgselstate", all);
    text("prefcheckud", yes);
    for (const char* c : {"prefcolorcg", "prefcolorEnh", "prefcolorfuel", "prefcolorfuse", "prefcolorinventory",
                          "prefcolorlp", "prefcolornotes", "prefcolorpart", "prefcolorpartrep", "prefcolorpm",
                          "prefcolorpref", "prefcolorservice", "prefcolorso", "prefcolortire", "prefcolortodo",
                          "prefcolortrip", "prefcolorvehicle", "prefcolorvendor", "prefcolorweight"})
        text(c, white);
    text("preffont", QStringLiteral("System"));
    text("preffontbold", yes);
    text("preffontsize", QStringLiteral("0"));
    // These start as "false" beside the white defaults above. prefcolorpartrep is the one color
    // column without a partner in this group.
    for (const char* c : {"prefhascolorcg", "prefhascolorEnh", "prefhascolorfuel", "prefhascolorfuse",
                          "prefhascolorinventory", "prefhascolorlp", "prefhascolornotes", "prefhascolorpart",
                          "prefhascolorpm", "prefhascolorpref", "prefhascolorservice", "prefhascolorso",
                          "prefhascolortire", "prefhascolortodo", "prefhascolortrip", "prefhascolorvehicle",
                          "prefhascolorvendor", "prefhascolorweight"})
        text(c, no);
    text("prefhelphow", QStringLiteral("0"));
    number("prefhelpseconds", 3);
    text("prefinventorycatselect", empty);
    text("prefinventorylocselect", empty);
    text("prefinvshowalways", no);
    text("prefitemlb2width", QStringLiteral("300,080,900"));
    text("prefitemlbwidth", QStringLiteral("200,050,400"));
    for (const char* c : {"preflastreckeyfuel", "preflastreckeyinv", "preflastreckeylp", "preflastreckeypart",
                          "preflastreckeypref", "preflastreckeyserv", "preflastreckeytire", "preflastreckeytrip",
                          "preflastreckeyveh", "preflastreckeyven"})
        text(c, empty);
    text("prefpartvendorignor", no);
    text("prefsandbox", no);
    text("prefsavedbbu", no);
    text("prefservdocrefreq", no);
    text("prefsodocfolderpath", empty);
    text("prefstartreccnt", yes);
    number("prefstartwin", 11);
    for (const char* c : {"preftabpanelfusewin", "preftabpanelinvwin", "preftabpanelpartwin", "preftabpanelprefwin",
                          "preftabpanelservwin", "preftabpanelvehwin", "preftabpanelweighwin"})
        number(c, 0);
    text("preftooltip", yes);
    number("PrefTPEnhWin", 0);
    text("prefunitdis", QStringLiteral("Mile"));
    text("prefunitfuel", QStringLiteral("Gallon"));
    // Height and width come from members, so those must hold their values before this row is
    // written; the position is fixed.
    number("prefwindowheight", mWindowHiMin);
    number("prefwindowleft", 20);
    number("prefwindowtop", 50);
    number("prefwindowwidth", mWindowwidth);
    text("servicestatus", all);
    text("servicevehicle", all);
    text("servicevendor", all);
    text("soselectvehicle", all);
    text("tirevehicle", all);
    text("tripvehicle", all);
    text("brindle_version", GlobalModule::BrindleVersionText());
    // Left empty for prepPrefDefault, which takes an empty arspc as the sign that the list still
    // has to be filled.
    text("arspc", empty);
    text("prefcurrencysysmbol", QStringLiteral("$"));
    text("preflast2", QStringLiteral("xx"));

    platform::Database& d = db();
    d.insertRecord(QStringLiteral("t_preferences"), values);
    if (d.error())
        DisplayDatabaseError(true, QStringLiteral("PrepareDB.Create_t_preferencesRecord"));
}

void PrepareDB::PrepPrefDefault()
{
    prepPrefDefault(false);
}

// Handles three cases: the read fails, row 1 is missing, or the row is there. The first two can
// repair and call this method again with retried set; only the last goes on to fill arspc.
void PrepareDB::prepPrefDefault(bool retried)
{
    const QString caller = QStringLiteral("PrepareDB.PrepPrefDefault");
    platform::Database& d = db();
    platform::RecordSet row = d.sqlSelect(QStringLiteral("SELECT arspc,id FROM t_preferences WHERE id = 1 "));
    if (d.error()) {
        // Saved before tableListed runs, because a further database call can replace the error
        // that has to be shown.
        const int code = d.errorCode();
        const QString message = d.errorMessage();
        // A second failure is shown and ends the work; without this test a table that can't be
        // read after being made would repeat the repair endlessly.
        if (retried) {
            showDatabaseError(code, message, true, caller);
            return;
        }
        // Only a missing table is made anew; one that is there but cannot be
        // read keeps the user's preferences.
        bool ok = false;
        // ok tells "not listed" apart from "could not look". The difference matters because
        // createTable drops the table before making it, so a wrong answer would cost the user's
        // row.
        const bool listed = tableListed(QStringLiteral("t_preferences"), caller, &ok);
        if (!ok)
            return;
        if (listed) {
            showDatabaseError(code, message, true, caller);
            return;
        }
        // This writes the default row too, so when it succeeds the second pass finds row 1 and
        // only has arspc left to fill.
        Create_t_preferences();
        if (!m_quitRequested)
            prepPrefDefault(true);
        return;
    }
    if (row.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Error reading t_preferences record=PrepareDB.PrepPrefDefault"));
        // Without row 1 no setting would ever be kept: the defaults are
        // written again, and their empty list filled below.
        Create_t_preferencesRecord();
        // With the table there but no row 1, the first pass writes the defaults and the second
        // fills arspc. If the row is still missing on the second pass, the defaults are tried
        // again but no third pass follows.
        if (!m_quitRequested && !retried)
            prepPrefDefault(true);
        return;
    }
    // A NULL also converts to empty text and so is filled below. When the list is already there,
    // this return leaves GlobalModule::arspc and arspcCnt unchanged.
    if (!row.field(QStringLiteral("arspc")).toString().isEmpty())
        return;

    // US entries come first, then the CA ones. The count is taken after the two are joined, since
    // BuildString_Array is given both the list and its count.
    GlobalModule::arspc = GlobalModule::BuildUSList() + GlobalModule::BuildCAList();
    GlobalModule::arspcCnt = GlobalModule::arspc.size();

    // Prepared before the transaction starts, so a statement that fails to compile leaves no
    // transaction to undo. It sets arspc alone, and the user's other settings in the row stay as
    // they are.
    auto update = d.prepare(QStringLiteral("UPDATE t_preferences SET arspc = ? WHERE id = 1"));
    if (!update) {
        DisplayDatabaseError(true, caller);
        return;
    }
    update->bindText(0, GlobalModule::BuildString_Array(GlobalModule::arspc, GlobalModule::arspcCnt));
    Data::Transaction tx(d);
    update->execute();
    finishWrite(tx, caller);
}
