#include "platform/widgets/ModalRunner.h"

#include "platform/Seams.h"

#include <QDialog>

namespace platform {

namespace {

ModalRunner& installed()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

void RunModal(QDialog& dialog)
{
    // A copy: the runner may replace itself while the dialog is up.
    const ModalRunner runner = installed();
    if (runner) {
        runner(dialog);
        return;
    }
    systemLog().warning(QStringLiteral("modal window with no runner installed: ") + dialog.windowTitle());
}

void SetModalRunner(ModalRunner runner)
{
    installed() = std::move(runner);
}

void RunModalQt(QDialog& dialog)
{
    dialog.exec();
}

} // namespace platform
