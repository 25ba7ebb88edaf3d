/*
 * Supplies the control-specific parts of a filter change, which the Follow template puts in order.
 * Each Source reads the present choice and can show the kept one again; Admit turns the editor's
 * state into what Follow may do. An empty choice ends Follow before the editor is asked anything.
 */
#include "pages/FilterBar.h"

#include "data/PrefStore.h"
#include "pages/PageHost.h"
#include "pages/RecordEditor.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QObject>

namespace FilterBar {

namespace {

// Without a host nothing counts as updating, so each choice is taken.
bool updating(const PageHost* host)
{
    return host && host->IsUpdatingUI();
}

} // namespace

Source<QString> Popup(platform::PopupMenu* popup, Qt::CaseSensitivity letterCase, const PageHost* quietWhileUpdating)
{
    Source<QString> s;
    // A filler's reselection of the kept value finds the texts equal.
    s.chosen = [popup, quietWhileUpdating]() -> std::optional<QString> {
        if (popup->ListIndex() < 0 || updating(quietWhileUpdating))
            return std::nullopt;
        return popup->Text();
    };
    // The kept name itself before another differing only in letter case.
    s.show = [popup](const QString& kept) { GlobalModule::SelectStoredName(kept, popup); };
    s.same = [letterCase](const QString& a, const QString& b) { return a.compare(b, letterCase) == 0; };
    return s;
}

Source<int> Segments(QButtonGroup* group)
{
    Source<int> s;
    s.chosen = [group]() -> std::optional<int> {
        const int id = group->checkedId();
        // checkedId() is -1 when no button is checked. Ids that QButtonGroup assigns itself are
        // negative too, so the buttons need explicit ids from 0 up.
        return id < 0 ? std::nullopt : std::optional<int>(id);
    };
    s.show = [group](const int& kept) {
        if (QAbstractButton* b = group->button(kept))
            b->setChecked(true);
    };
    return s;
}

Source<QString> Typed(QLineEdit* field, const PageHost* quietWhileUpdating)
{
    Source<QString> s;
    s.chosen = [field, quietWhileUpdating]() -> std::optional<QString> {
        if (updating(quietWhileUpdating))
            return std::nullopt;
        // An empty field is a choice as well, the empty text, and not the absence of one.
        return field->text();
    };
    s.show = [field](const QString& kept) { field->setText(kept); };
    return s;
}

Admission Admit(RecordEditor* editor)
{
    if (!editor)
        return Admission::Refill;
    // Started() is tested before ConfirmLeave(), so no question appears while the page is still
    // being set up.
    if (!editor->Started())
        return Admission::KeepOnly;
    return editor->ConfirmLeave() ? Admission::Refill : Admission::Refused;
}

void SavePreferences()
{
    GlobalModule::PrefTableSave();
}

void Connect(platform::PopupMenu* popup, RecordEditor* editor, QString* stored, std::function<void()> refill)
{
    // The editor is the connection's context: it must not be null here, although Admit accepts
    // null, and its destruction ends the connection.
    QObject::connect(popup, &platform::PopupMenu::change, editor, [popup, editor, stored, refill = std::move(refill)] {
        Follow(Popup(popup), editor, stored, Kept::InPreferences, refill);
    });
}

} // namespace FilterBar
