#include "app/DatabaseStart.h"

#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Seams.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace App {

bool DatabaseStart()
{
    GlobalModule::gPrepareDB = std::make_unique<PrepareDB>();
    PrepareDB& prepare = *GlobalModule::gPrepareDB;
    prepare.MainDBName = QStringLiteral("WendmoorDB.wmrl");
    prepare.mAppidentifier = QCoreApplication::applicationName();
    prepare.mPathName = QStringLiteral("wmrl Path.txt");
    prepare.mWindowHiMin = 700;
    prepare.mWindowwidth = 1100;

    const QString file = prepare.DBNormalLoc();
    if (file.isEmpty()) {
        if (!prepare.QuitRequested())
            platform::quitter().quit(PrepareDB::kFailureExitCode);
        return false;
    }
    // The folder may not exist yet at the first start; when it cannot be
    // made, opening the file fails and says so.
    QDir().mkpath(prepare.SupportFolder());
    prepare.OpenB(file);
    return !prepare.QuitRequested();
}

} // namespace App
