#pragma once

// Spoils a closed SQLite file in the ways a broken disk or copy does, so the
// program's checks for damage can be tried on it.

#include <QString>

namespace testing_support {

// Points the header's free-page list past the end of the file: the rows
// still read, but SQLite's quick check (even of the table of tables alone)
// finds the damage.
void damageFreeList(const QString& file);

// Spoils the header of `table`'s first page: every other table still reads,
// and the free-page list and the table of tables are sound.
void damageTablePage(const QString& file, const QString& table);

} // namespace testing_support
