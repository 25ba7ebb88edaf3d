#include "data/CostCounterText.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where)
{
    if (!Data::MainDB)
        return QString();
    platform::Database& db = *Data::MainDB;
    // `table` is one of the program's own counter tables, never user text.
    auto st = db.prepare(QStringLiteral("SELECT total FROM ") + table + QStringLiteral(" WHERE name = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, key);
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(failureText + db.errorMessage() + QStringLiteral("\n") + where);
        return QString();
    }
    if (rs.eof())
        return QStringLiteral("$0.00");
    return platform::FormatNumber(rs.column(0).toDouble(), GlobalModule::gDolMask3);
}
