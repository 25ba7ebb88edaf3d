/*
 * Splits a path at its separators and joins level fields into one. The two are not exact inverses,
 * since splitting stops at an empty level while joining skips it.
 */
#include "pages/inventory/LocationPath.h"

namespace LocationPath {

qint64 inBuildArray(const QString& path, QStringList& levels)
{
    levels.clear();
    qsizetype from = 0;
    // For "RV->" the second pass starts at 4, the text's length, finds an empty piece and stops
    // with one level.
    while (from <= path.size()) {
        const qsizetype at = path.indexOf(kSeparator, from);
        const QString piece = path.mid(from, at < 0 ? -1 : at - from);
        if (piece.isEmpty())
            break;
        levels << piece;
        if (at < 0)
            break;
        from = at + kSeparator.size();
    }
    return levels.size();
}

QString LocationCheck(const QStringList& fields)
{
    for (const QString& f : fields)
        if (f.contains(kSeparator))
            return QString();
    if (fields.isEmpty() || fields.first().isEmpty())
        return QString();
    QString path = fields.first();
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (!fields.at(i).isEmpty())
            path += kSeparator + fields.at(i);
    return path;
}

} // namespace LocationPath
