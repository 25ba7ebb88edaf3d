#pragma once

// A one-line search box that remembers what the user searched for: each
// text left with Return (or by leaving the field) is kept, newest first, and
// the magnifier at the field's left opens a menu of them under "Recent
// Searches" with "Clear" to forget them; the Down key opens it from the
// keyboard. Choosing one puts it back in the field, which searches again.

#include <QLineEdit>
#include <QStringList>

class QAction;
class QKeyEvent;
class QMenu;

class SearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    // How many searches are kept (the oldest goes first).
    static constexpr int kMaximumRecents = 10;

    const QStringList& RecentSearches() const { return m_recent; }
    // The menu the magnifier opens, built for the searches kept now; the
    // caller owns it.
    QMenu* MakeRecentMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void remember();
    void showRecentMenu();

    QStringList m_recent;
    QAction* m_magnifier = nullptr;
};
