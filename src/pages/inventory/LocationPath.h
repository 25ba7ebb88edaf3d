#pragma once

// Storage locations are one text: the places from the outermost inward,
// joined by "->" ("RV->Basement->Curb Side"). These split such a path into
// its levels and join the editor's level fields back into one.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace LocationPath {

inline const QString kSeparator = QStringLiteral("->");
// How many level fields the locations editor offers.
inline constexpr int kLevelFields = 10;

// Empties `levels` and fills it with the path's levels, outermost first, up
// to the first empty one: "RV->->Shelf" gives only "RV", "->Shelf" and ""
// give none, a trailing "->" adds nothing. Nothing is trimmed. Returns the
// number of levels.
qint64 inBuildArray(const QString& path, QStringList& levels);

// The path the level fields spell: the first field, then "->" and each
// further field that is not empty (gaps close up). Empty text when the entry
// cannot be a location: a field holds "->", or the first field is empty
// (which would make a path whose first level is empty).
QString LocationCheck(const QStringList& fields);

} // namespace LocationPath
