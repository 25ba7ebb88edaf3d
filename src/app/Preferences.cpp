#include "app/Preferences.h"

#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace Preferences {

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
    QFile f(PrefsFile());
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        platform::systemLog().info(QStringLiteral("Preferences.Initialize ") + f.errorString());
        return;
    }
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        platform::systemLog().info(QStringLiteral("Preferences.Initialize the file is not a JSON object; defaults used"));
        return;
    }
    Prefs = doc.object().toVariantMap();
}

bool Save()
{
    QDir().mkpath(SupportFolder());
    QSaveFile f(PrefsFile());
    if (!f.open(QIODevice::WriteOnly)) {
        platform::systemLog().info(QStringLiteral("Preferences.Save ") + f.errorString());
        return false;
    }
    f.write(QJsonDocument(QJsonObject::fromVariantMap(Prefs)).toJson(QJsonDocument::Compact));
    if (!f.commit()) {
        platform::systemLog().info(QStringLiteral("Preferences.Save ") + f.errorString());
        return false;
    }
    return true;
}

qint64 IntValue(const QString& key, qint64 defaultValue)
{
    const QVariant v = Prefs.value(key);
    const auto t = v.typeId();
    if (t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::ULongLong)
        return v.toLongLong();
    return defaultValue;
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
    return IntValue(QLatin1String(key.name), key.fallback);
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
