#include "app/Preferences.h"

#include "platform/ClampedInteger.h"
#include "platform/LocalFiles.h"
#include "platform/Seams.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>


namespace Preferences {

namespace {

// A preferences file is a few hundred bytes; anything past this is not one.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

} // namespace

QVariantMap Prefs;

QString SupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrefsFile()
{
    return QDir(SupportFolder()).filePath(QStringLiteral("Preferences"));
}

void Initialize()
{
    QDir().mkpath(SupportFolder());
    Prefs.clear();
    // Only a regular file of modest size is read: a FIFO, a device or a huge
    // file in its place gives the defaults, as a damaged one does.
    QByteArray bytes;
    QString why;
    const platform::SmallFileRead read = platform::readSmallFile(PrefsFile(), kMaxFileBytes, &bytes, &why);
    if (read == platform::SmallFileRead::Missing)
        return;
    if (read != platform::SmallFileRead::Ok) {
        platform::systemLog().info(QStringLiteral("Preferences.Initialize ") + why + QStringLiteral("; defaults used"));
        return;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        platform::systemLog().info(QStringLiteral("Preferences.Initialize the file is not a JSON object; defaults used"));
        return;
    }
    Prefs = doc.object().toVariantMap();
}

bool Save()
{
    QDir().mkpath(SupportFolder());
    QString why;
    if (!platform::replaceFile(PrefsFile(), QJsonDocument(QJsonObject::fromVariantMap(Prefs)).toJson(QJsonDocument::Compact),
                               &why)) {
        platform::systemLog().info(QStringLiteral("Preferences.Save ") + why);
        return false;
    }
    return true;
}

qint64 IntValue(const QString& key, qint64 defaultValue)
{
    // Out-of-range numbers are clamped to the setting's range; huge or
    // non-finite ones never reach an integer conversion.
    return platform::clampedInteger(Prefs.value(key), {}, defaultValue);
}

bool BoolValue(const QString& key, bool defaultValue)
{
    const QVariant v = Prefs.value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : defaultValue;
}

QString TextValue(const QString& key, const QString& defaultValue)
{
    const QVariant v = Prefs.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : defaultValue;
}

bool Value(BoolKey key)
{
    return BoolValue(QLatin1String(key.name), key.fallback);
}

qint64 Value(IntKey key)
{
    return platform::clampedInteger(Prefs.value(QLatin1String(key.name)), {key.lowest, key.highest}, key.fallback);
}

QString Value(TextKey key)
{
    return TextValue(QLatin1String(key.name), QString::fromLatin1(key.fallback));
}

void Set(BoolKey key, bool value)
{
    Prefs.insert(QLatin1String(key.name), value);
}

void Set(IntKey key, qint64 value)
{
    Prefs.insert(QLatin1String(key.name), value);
}

void Set(TextKey key, const QString& value)
{
    Prefs.insert(QLatin1String(key.name), value);
}

} // namespace Preferences
