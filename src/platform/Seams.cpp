#include "platform/Seams.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtDebug>

#include <cstdlib>

namespace platform {

namespace {

class QuietDialogs final : public Dialogs {
public:
    Button show(const Message& m) override
    {
        // Goes straight to Qt's message handler, so an installed SystemLog does not see it.
        qWarning().noquote() << "dialog with no seam installed:" << m.text;
        return Button::Action;
    }
};

class QuietFiles final : public FileDialogs {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

class QuietOpener final : public Opener {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool revealInFileManager(const QString&) override { return false; }
};

class QtLog final : public SystemLog {
public:
    void info(const QString& line) override { qInfo().noquote() << line; }
    void warning(const QString& line) override { qWarning().noquote() << line; }
};

class RealClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class NoProgress final : public ProgressWindow {
public:
    void open(const QString&, qint64, bool) override {}
    // True tells the task to go on; false would read as a press of Cancel.
    bool update(qint64) override { return true; }
    void close() override {}
};

class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

class ExitQuitter final : public Quitter {
public:
    // Static objects are destroyed on the way out, but the callers' local objects are not.
    void quit(int exitCode) override { std::exit(exitCode); }
};

class QuietPrinter final : public Printer {
public:
    bool pageSetup() override { return false; }
    bool print(const QString&, const std::function<void(QPagedPaintDevice&)>&) override { return false; }
    void abort(QPagedPaintDevice&) override {}
};

class NoHttp final : public Http {
public:
    void get(const QUrl&, int, std::function<void(int, const QByteArray&)>,
             std::function<void(const QString&)> failed) override
    {
        // The zero timer delays the failure until the event loop runs, so the handler never runs
        // inside get(). The lambda copies it because the parameter is gone by then.
        QTimer::singleShot(0, [failed] { failed(QStringLiteral("No network access")); });
    }
};

} // namespace

qint64 Clock::elapsedMs() const
{
    // Starts at the first call and is shared by all clocks that keep this method, so only
    // differences count: readings of 1500 and 4000 mean 2500 ms.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

ProgressWindow& progressWindow()
{
    static NoProgress fallback;
    return seams().progress ? *seams().progress : fallback;
}

Http& http()
{
    static NoHttp fallback;
    return seams().http ? *seams().http : fallback;
}

Seams& seams()
{
    static Seams s;
    return s;
}

Dialogs& dialogs()
{
    static QuietDialogs fallback;
    return seams().dialogs ? *seams().dialogs : fallback;
}

FileDialogs& fileDialogs()
{
    static QuietFiles fallback;
    return seams().files ? *seams().files : fallback;
}

Opener& opener()
{
    static QuietOpener fallback;
    return seams().opener ? *seams().opener : fallback;
}

SystemLog& systemLog()
{
    static QtLog fallback;
    return seams().log ? *seams().log : fallback;
}

Clock& clock()
{
    static RealClock fallback;
    return seams().clock ? *seams().clock : fallback;
}

Beeper& beeper()
{
    static SilentBeeper fallback;
    return seams().beeper ? *seams().beeper : fallback;
}

Quitter& quitter()
{
    static ExitQuitter fallback;
    return seams().quitter ? *seams().quitter : fallback;
}

Printer& printer()
{
    static QuietPrinter fallback;
    return seams().printer ? *seams().printer : fallback;
}

} // namespace platform
