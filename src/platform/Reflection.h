#pragma once

// Type information for classes that need to be walked by property name: a
// class lists its properties once, and the list gives name, declared type and
// a variant getter/setter for each. No moc involved.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform {

class Object;

enum class PropType { Text, Int64, Int32, Boolean, Double, Date, Bytes };

struct PropertyInfo {
    QString name;
    PropType type;
    QVariant (*get)(const Object*);
    void (*set)(Object*, const QVariant&);

    // The member itself, of the C++ type `type` names (QString, qint64, int,
    // bool, double, QDateTime, QByteArray), so that readers of thousands of
    // rows assign without a variant; nullptr when the class gives none.
    void* (*member)(Object*) = nullptr;

    QVariant value(const Object* o) const { return get(o); }
    void setValue(Object* o, const QVariant& v) const { set(o, v); }
    template <class T>
    T* memberAs(Object* o) const { return member ? static_cast<T*>(member(o)) : nullptr; }
    template <class T>
    const T* memberAs(const Object* o) const { return memberAs<T>(const_cast<Object*>(o)); }
};

class ClassInfo {
public:
    using Factory = Object* (*)();

    ClassInfo(QString fullName, const ClassInfo* base, std::vector<PropertyInfo> own,
              Factory factory = nullptr);

    QString name() const;                 // without the module: "t_vehicle"
    const QString& fullName() const { return m_fullName; }   // "Data.t_vehicle"
    const ClassInfo* base() const { return m_base; }
    // This class is `other` or derives from it.
    bool isA(const ClassInfo& other) const;
    // Inherited properties first, then the class's own, in declaration order.
    const std::vector<PropertyInfo>& properties() const { return m_props; }
    const PropertyInfo* property(const QString& name) const;   // case-insensitive
    // A new object made with the parameterless constructor, or nullptr when
    // the class has none.
    Object* create() const { return m_factory ? m_factory() : nullptr; }

private:
    QString m_fullName;
    const ClassInfo* m_base;
    std::vector<PropertyInfo> m_props;
    Factory m_factory;
};

// Root of every class that carries type information.
class Object {
public:
    virtual ~Object() = default;
    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
};

// Conversions between a property's C++ type and a variant.
template <class T> struct PropTraits;

template <> struct PropTraits<QString> {
    static constexpr PropType type = PropType::Text;
    static QVariant toVariant(const QString& v) { return QVariant(v); }
    static QString fromVariant(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    }
};
template <> struct PropTraits<qint64> {
    static constexpr PropType type = PropType::Int64;
    static QVariant toVariant(qint64 v) { return QVariant(static_cast<qlonglong>(v)); }
    static qint64 fromVariant(const QVariant& v) { return v.toLongLong(); }
};
template <> struct PropTraits<int> {
    static constexpr PropType type = PropType::Int32;
    static QVariant toVariant(int v) { return QVariant(v); }
    static int fromVariant(const QVariant& v) { return v.toInt(); }
};
template <> struct PropTraits<bool> {
    static constexpr PropType type = PropType::Boolean;
    static QVariant toVariant(bool v) { return QVariant(v); }
    static bool fromVariant(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QString)
            return v.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || v.toString().trimmed().toDouble() != 0.0;
        return v.toBool();
    }
};
template <> struct PropTraits<double> {
    static constexpr PropType type = PropType::Double;
    static QVariant toVariant(double v) { return QVariant(v); }
    static double fromVariant(const QVariant& v) { return v.toDouble(); }
};
// A date property; an invalid QDateTime is "no date".
template <> struct PropTraits<QDateTime> {
    static constexpr PropType type = PropType::Date;
    static QVariant toVariant(const QDateTime& v) { return v.isValid() ? QVariant(v) : QVariant(); }
    static QDateTime fromVariant(const QVariant& v) { return v.toDateTime(); }
};
// Raw bytes (pictures, compressed text): never decoded.
template <> struct PropTraits<QByteArray> {
    static constexpr PropType type = PropType::Bytes;
    static QVariant toVariant(const QByteArray& v) { return QVariant(v); }
    static QByteArray fromVariant(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QString)
            return v.toString().toUtf8();
        return v.toByteArray();
    }
};

template <auto M> struct MemberTraits;
template <class C, class T, T C::*M> struct MemberTraits<M> {
    using Class = C;
    using Type = T;
};

template <auto M>
PropertyInfo makeProperty(const char* name)
{
    using C = typename MemberTraits<M>::Class;
    using T = typename MemberTraits<M>::Type;
    return PropertyInfo{
        QString::fromLatin1(name), PropTraits<T>::type,
        [](const Object* o) -> QVariant { return PropTraits<T>::toVariant(static_cast<const C*>(o)->*M); },
        [](Object* o, const QVariant& v) { static_cast<C*>(o)->*M = PropTraits<T>::fromVariant(v); },
        [](Object* o) -> void* { return &(static_cast<C*>(o)->*M); }};
}

} // namespace platform

// Declares a class's properties once. PROPS is an X-macro list of
// P(type, name) entries; each becomes a public member and a property.
#define WM_PROP_MEMBER(type, name) type name{};
#define WM_PROP_ENTRY(type, name) ::platform::makeProperty<&Self::name>(#name),

#define WM_CLASS_INFO(cls, module, basecls, PROPS)                                          \
public:                                                                                     \
    using Self = cls;                                                                       \
    PROPS(WM_PROP_MEMBER)                                                                   \
    static const ::platform::ClassInfo& staticClassInfo()                                  \
    {                                                                                       \
        static const ::platform::ClassInfo info(QStringLiteral(module "." #cls),           \
            &basecls::staticClassInfo(), {PROPS(WM_PROP_ENTRY)},                           \
            []() -> ::platform::Object* { return new cls; });                              \
        return info;                                                                        \
    }                                                                                       \
    const ::platform::ClassInfo& classInfo() const override { return staticClassInfo(); }

#define WM_NO_PROPS(P)
