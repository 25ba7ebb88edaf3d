#pragma once

// The writes a page's table can refuse, as a trigger refuses them ("refused"),
// each with the message its error box shows: the update and the add name the
// page's save, the delete whatever routine the page's delete runs.

#include <QLatin1String>
#include <QList>
#include <QString>

namespace testing_support {

struct RefusedWrite {
    const char* name;
    const char* when;   // the statement refused: "UPDATE", "INSERT" or "DELETE"
    QString message;

    bool isDelete() const { return QLatin1String(when) == QLatin1String("DELETE"); }
    bool isAdd() const { return QLatin1String(when) == QLatin1String("INSERT"); }
    // Makes `table` refuse this write until the trigger "refuse" is dropped.
    QString trigger(const QString& table) const
    {
        return QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(QLatin1String(when), table);
    }
};

// `saveWhere` and `deleteWhere` are the routines the error boxes name, as
// "ServiceContainerControl.HandleSave".
inline QList<RefusedWrite> refusedWrites(const QString& saveWhere, const QString& deleteWhere)
{
    const QString lead = QStringLiteral("refused\n");
    return {{"update", "UPDATE", lead + saveWhere}, {"add", "INSERT", lead + saveWhere},
            {"delete", "DELETE", lead + deleteWhere}};
}

} // namespace testing_support
