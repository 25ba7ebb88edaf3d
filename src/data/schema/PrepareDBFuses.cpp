/*
 * Supplies the built-in fuse list and adds single fuses to FuseDBT. One routine appends triples of
 * type, size and amp to a list its caller owns; another takes one such triple and inserts it
 * unless the table already holds it. Neither calls the other, and nothing here creates FuseDBT, so
 * on a file without that table the insert stops at its first query with a database error.
 */
#include "data/schema/PrepareDB.h"

#include "data/schema/PrepareDBDetail.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <vector>

using namespace PrepareDBDetail;

void PrepareDB::CreateTableFuseDBT()
{
    // Deliberately empty: files carry FuseDBT only where an older version made it.
}

// --- The default fuse list --------------------------------------------------------

void PrepareDB::InitFuseDBT(QList<QStringList>& list)
{
    struct Group {
        const char* type;
        const char* size;
        std::vector<const char*> amps;
    };
    // Amps are kept as text, which holds "7.5" and "0.5" exactly as shown. The seven groups come
    // to 69 triples; Micro3, for example, gives four, from 5 to 15.
    static const std::vector<Group> groups = {
        {"Blade", "Micro2", {"5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Micro3", {"5", "7.5", "10", "15"}},
        {"Blade", "Low-profile Mini", {"2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Mini", {"2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Regular", {"0.5", "1", "2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30", "35", "40"}},
        {"Blade", "Maxi", {"20", "25", "30", "35", "40", "50", "60", "70", "80", "100", "120"}},
        {"Glass", "Regular", {"0.5", "1", "2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30", "40"}},
    };
    // The list is appended to and not cleared first, so a second call on the same list would leave
    // 138 entries.
    for (const Group& g : groups) {
        for (const char* amp : g.amps)
            list.append(QStringList{QString::fromLatin1(g.type), QString::fromLatin1(g.size), QString::fromLatin1(amp)});
    }
}

void PrepareDB::InitFuseDBT2(const QString& type, const QString& size, const QString& amp)
{
    platform::Database& d = db();
    const QString caller = QStringLiteral("PrepareDB.InitFuseDBT2");
    platform::RecordSet result;
    auto st = d.prepare(QStringLiteral("SELECT count(*) FROM FuseDBT WHERE type = ? AND size = ? AND amp = ?"));
    if (st) {
        st->bindText(0, type);
        st->bindText(1, size);
        st->bindText(2, amp);
        result = st->select();
    }
    // Catches a failed prepare as well as a failed select, and has to come before the count is
    // read, because result is still empty when the statement could not be compiled.
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        return;
    }
    if (result.column(0).toInt64() > 0) {
        platform::dialogs().msgBox(QStringLiteral("already have record: ") + type + QStringLiteral("  ") + size
                                   + QStringLiteral("  ") + amp);
        return;
    }
    d.insertRecord(QStringLiteral("FuseDBT"), {{QStringLiteral("mod_time"), sqlNow()},
                                               {QStringLiteral("version"), QStringLiteral("01")},
                                               {QStringLiteral("type"), type},
                                               {QStringLiteral("size"), size},
                                               {QStringLiteral("amp"), amp},
                                               {QStringLiteral("installed"), qlonglong(0)},
                                               {QStringLiteral("spare"), qlonglong(0)}});
    if (d.error())
        DisplayDatabaseError(true, caller);
}
