#pragma once

// The small per-user settings kept outside the database: window geometry,
// the vehicle last chosen in the pages' filters and the update options, as
// one JSON object in the file "Preferences" of the support folder.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Preferences {

// The program's support folder (created when missing); it also holds the
// database file and the path file.
QString SupportFolder();
QString PrefsFile();

// Every preference in memory; keys that no code knows are kept and written back.
extern QVariantMap Prefs;

// Sets up the support folder and reads the file. A file that is missing,
// empty, not a JSON object, or not a regular file of at most 1 MB gives empty
// preferences (every key its default).
void Initialize();
// Writes all of Prefs as compact JSON, through a temporary file renamed into
// place, so a failed write never leaves half a file; a link in its place is
// replaced, never followed. False when it failed.
bool Save();

// A key's value, or the default when the key is absent or of the wrong kind.
// A number outside its setting's range is clamped into it.
qint64 IntValue(const QString& key, qint64 defaultValue);
bool BoolValue(const QString& key, bool defaultValue);
QString TextValue(const QString& key, const QString& defaultValue);

} // namespace Preferences
