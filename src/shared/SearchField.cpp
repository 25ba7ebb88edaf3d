/*
 * Keeps a short history of searches in m_recent and offers it in a menu. editingFinished feeds the
 * list through remember(), while the magnifier and the Down key both go through showRecentMenu,
 * which builds a new menu each time and so shows the current list.
 */
#include "shared/SearchField.h"

#include "platform/widgets/NoLengthLimit.h"
#include "shared/EmbeddedPictures.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

SearchField::SearchField(QWidget* parent) : QLineEdit(parent)
{
    platform::NoLengthLimit(this);
    setClearButtonEnabled(true);
    QIcon icon;
    if (const EmbeddedPictures::Picture magnifier = EmbeddedPictures::searchpic())
        icon = QIcon(QPixmap::fromImage(*magnifier));
    m_magnifier = addAction(icon, QLineEdit::LeadingPosition);
    m_magnifier->setText(QStringLiteral("Recent Searches"));
    connect(m_magnifier, &QAction::triggered, this, &SearchField::showRecentMenu);
    // The magnifier is for the mouse; Down opens the same menu from the field.
    for (QObject* o : m_magnifier->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(o)) {
            button->setObjectName(QStringLiteral("RecentSearchesButton"));
            button->setFocusPolicy(Qt::NoFocus);
        }
    connect(this, &QLineEdit::editingFinished, this, &SearchField::remember);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down) {
        showRecentMenu();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SearchField::remember()
{
    const QString search = text();
    if (search.trimmed().isEmpty())
        return;
    // Removing before prepending moves a repeated search to the front: "oak, elm" becomes "elm,
    // oak" after another "elm". Case counts, so "Elm" would be a separate entry.
    m_recent.removeAll(search);
    m_recent.prepend(search);
    while (m_recent.size() > kMaximumRecents)
        m_recent.removeLast();
}

QMenu* SearchField::MakeRecentMenu()
{
    auto* menu = new QMenu(this);
    menu->addSection(QStringLiteral("Recent Searches"));
    for (const QString& search : m_recent) {
        // The search as typed: "&" is no shortcut mark here.
        QString shown = search;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The action captures the unescaped text, so "Smith && Co" in the menu puts "Smith & Co"
        // in the field. setText does not raise editingFinished, so the order changes when the
        // field is next finished.
        connect(menu->addAction(shown), &QAction::triggered, this, [this, search] { setText(search); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("Clear"));
    clear->setEnabled(!m_recent.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { m_recent.clear(); });
    return menu;
}

void SearchField::showRecentMenu()
{
    QMenu* menu = MakeRecentMenu();
    // popup() returns at once, so the menu must delete itself on closing; otherwise each one would
    // last as long as the field.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(0, height())));
}
