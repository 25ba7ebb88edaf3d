#include "pages/FilterBar.h"

#include "data/PrefStore.h"
#include "pages/RecordEditor.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QObject>

namespace FilterBar {

void Connect(platform::PopupMenu* popup, RecordEditor* editor, QString* stored, std::function<void()> refill)
{
    QObject::connect(popup, &platform::PopupMenu::change, editor, [popup, editor, stored, refill = std::move(refill)] {
        // A filler's reselection of the stored value finds the texts equal.
        if (popup->ListIndex() < 0)
            return;
        const QString chosen = popup->Text();
        if (chosen.compare(*stored, Qt::CaseInsensitive) == 0)
            return;
        if (!editor->ConfirmLeave()) {
            GlobalModule::SetPopUpMenuItem(*stored, popup);
            return;
        }
        *stored = chosen;
        GlobalModule::PrefTableSave();
        refill();
    });
}

} // namespace FilterBar
