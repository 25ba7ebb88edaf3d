/*
 * Presents a QTabBar to assistive tools as a list with one child for each tab. TabBarAccessible
 * makes a Tab when its index is first asked for, registers it with Qt and remembers the id it
 * gets, so later requests find the same object. A Tab stores only the bar and its index and reads
 * the rest live, so it describes whichever tab stands at that index now. The registered Tabs last
 * until the destructor deletes them by id.
 */
#include "platform/widgets/TabBarAccessible.h"

#include <QPointer>
#include <QTabBar>

namespace platform {

namespace {

// A tab's words as shown: "&&" is one "&", a lone "&" marks the shortcut.
QString shownWords(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "Save && E&xit" becomes "Save & Exit": at a pair, ++i steps over the second "&" after
        // copying it. A lone "&" at the end is dropped.
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// Speaks for one tab, which is no widget and has no QObject of its own. A client may keep it after
// tabs are removed or the bar is gone, so the methods that read the tab check isValid() first.
class Tab final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    Tab(QTabBar* bar, int index) : m_bar(bar), m_index(index) {}

    // The QPointer turns null when the bar is deleted, and the index falls out of range when the
    // bar has fewer tabs.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return shownWords(m_bar->tabText(m_index));
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_bar->tabRect(m_index);
        // tabRect counts from the bar's corner, while accessibility wants screen coordinates; only
        // the position needs mapping, not the size.
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool chosen = m_index == m_bar->currentIndex();
        s.selectable = true;
        s.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        s.selected = chosen;
        // Keyboard focus belongs to the bar as a whole, so the current tab is the one reported as
        // having it.
        s.focused = chosen && m_bar->hasFocus();
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the two base classes lie at different addresses within a Tab, and a
        // void pointer cannot be adjusted afterwards.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // setCurrentIndex is reached only for an enabled tab, so a press from a screen reader does
        // no more than a click could.
        if (name == pressAction() && isValid() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

QAccessibleInterface* tabBarFactory(const QString& /*className*/, QObject* object)
{
    auto* bar = qobject_cast<QTabBar*>(object);
    // Null leaves objects other than tab bars to Qt's other factories.
    return bar ? new TabBarAccessible(bar) : nullptr;
}

} // namespace

TabBarAccessible::TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}

TabBarAccessible::~TabBarAccessible()
{
    // Without a QObject behind them, Qt cannot tell that these interfaces belong to the bar, so
    // they would stay registered after it is gone.
    for (QAccessible::Id id : std::as_const(m_tabs))
        QAccessible::deleteAccessibleInterface(id);
}

void TabBarAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(tabBarFactory);
        return true;
    }();
    (void)installed;
}

QTabBar* TabBarAccessible::bar() const
{
    return static_cast<QTabBar*>(widget());
}

int TabBarAccessible::childCount() const
{
    return bar()->count();
}

QAccessibleInterface* TabBarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An id can outlast its interface; the lookup then gives null, and a new Tab takes its place
    // in the map.
    if (const auto found = m_tabs.constFind(index); found != m_tabs.constEnd())
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found.value()))
            return iface;
    auto* tab = new Tab(bar(), index);
    m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int TabBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    auto* tab = dynamic_cast<const Tab*>(child);
    // A null child, an interface of another kind, a Tab whose index is out of range and a Tab of
    // another bar all give -1.
    return tab && tab->isValid() && tab->parent() == this ? tab->index() : -1;
}

QAccessibleInterface* TabBarAccessible::childAt(int x, int y) const
{
    // The screen point is mapped into the bar first; tabAt gives -1 where there is no tab.
    const int at = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
    return at < 0 ? nullptr : child(at);
}

} // namespace platform
