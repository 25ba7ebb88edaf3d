#pragma once

// Keeps the user informed during a task that may take a while: the progress
// window opens only once the task has run past a second (a quick one shows
// nothing), and the task learns when the user has pressed Cancel.

#include <QString>
#include <QtGlobal>

namespace platform {

class LongTask {
public:
    // How long a task runs before its progress is shown.
    static constexpr qint64 kShowAfterMs = 1000;

    enum class Stop { Cancel, NoCancel };
    // NoCancel: work that must run to its end (its window has no Cancel).
    explicit LongTask(QString label, qint64 total = 0, Stop stop = Stop::Cancel);
    ~LongTask();
    LongTask(const LongTask&) = delete;
    LongTask& operator=(const LongTask&) = delete;

    // The number of steps, when it becomes known; 0 when it is not.
    void setTotal(qint64 total) { m_total = total; }
    // Call after each step with the steps done so far; false once the user
    // has cancelled (and from then on).
    bool step(qint64 done);
    bool cancelled() const { return m_cancelled; }
    bool shown() const { return m_shown; }
    // Closes the window, if it is open.
    void finish();

private:
    QString m_label;
    qint64 m_total = 0;
    qint64 m_started = 0;
    qint64 m_lastUpdate = 0;
    bool m_shown = false;
    bool m_cancelled = false;
    bool m_cancellable = true;
};

} // namespace platform
