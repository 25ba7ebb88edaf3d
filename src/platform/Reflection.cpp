/*
 * Builds each class's property list at construction, inherited entries copied first, so that a
 * look-up by name scans one flat list, while isA() walks the base pointers and compares addresses.
 */
#include "platform/Reflection.h"

namespace platform {

ClassInfo::ClassInfo(QString fullName, const ClassInfo* base, std::vector<PropertyInfo> own,
                     Factory factory)
    : m_fullName(std::move(fullName)), m_base(base), m_factory(factory)
{
    if (m_base)
        m_props = m_base->properties();
    m_props.insert(m_props.end(), own.begin(), own.end());
}

QString ClassInfo::name() const
{
    // "Data.t_vehicle" has its last dot at 4, so mid(5) gives "t_vehicle".
    const qsizetype dot = m_fullName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? m_fullName : m_fullName.mid(dot + 1);
}

bool ClassInfo::isA(const ClassInfo& other) const
{
    for (const ClassInfo* c = this; c; c = c->m_base)
        if (c == &other)
            return true;
    return false;
}

const PropertyInfo* ClassInfo::property(const QString& name) const
{
    for (const PropertyInfo& p : m_props)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const ClassInfo& Object::staticClassInfo()
{
    // Built on the first call, so a derived class's info finds its base ready whatever the
    // initialization order.
    static const ClassInfo info(QStringLiteral("platform.Object"), nullptr, {});
    return info;
}

} // namespace platform
