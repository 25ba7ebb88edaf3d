#pragma once

// The in-memory name lists (vendors, components) that pick lists are filled from.

#include <QStringList>

#include <algorithm>

// Drops the first entry equal to `name`. An entry that differs only in letter
// case goes only when none is equal: two records may be named so.
inline void DropName(QStringList& list, const QString& name)
{
    qsizetype at = list.indexOf(name);
    for (qsizetype i = 0; i < list.size() && at < 0; ++i)
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0)
            at = i;
    if (at >= 0)
        list.removeAt(at);
}

// Drops the entry of a record whose stored name may carry blanks from a list
// built from trimmed names: the name itself, else its trimmed form. Left in
// the list, a deleted record would still be offered.
inline void DropStoredName(QStringList& list, const QString& name)
{
    const qsizetype before = list.size();
    DropName(list, name);
    const QString trimmed = name.trimmed();
    if (list.size() == before && trimmed != name)
        DropName(list, trimmed);
}

// Whether a record whose stored name may carry blanks is in a name list. The
// list built at start holds the names trimmed, the Vehicles page's list fill
// as stored: either form is that record's entry.
inline bool ListsStoredName(const QStringList& list, const QString& name)
{
    const QString trimmed = name.trimmed();
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const QString& entry) { return entry == name || entry.trimmed() == trimmed; });
}
