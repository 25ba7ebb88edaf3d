/*
 * Turns a task's step calls into a progress window that opens late and is refreshed at a limited
 * rate; finish or the destructor closes it.
 */
#include "platform/LongTask.h"

#include "platform/Seams.h"

#include <utility>

namespace platform {

namespace {
// Often enough to look alive and take a press, seldom enough to cost nothing.
constexpr qint64 kUpdateEveryMs = 100;
} // namespace

LongTask::LongTask(QString label, qint64 total, Stop stop)
    : m_label(std::move(label)), m_total(total), m_started(clock().elapsedMs()), m_cancellable(stop == Stop::Cancel)
{
}

LongTask::~LongTask()
{
    finish();
}

bool LongTask::step(qint64 done)
{
    if (m_cancelled)
        return false;
    const qint64 now = clock().elapsedMs();
    if (!m_shown) {
        if (now - m_started < kShowAfterMs)
            return true;
        m_shown = true;
        progressWindow().open(m_label, m_total, m_cancellable);
    } else if (now - m_lastUpdate < kUpdateEveryMs) {
        // A cancel is learned only from an update, so skipped steps still report true.
        return true;
    }
    m_lastUpdate = now;
    m_cancelled = !progressWindow().update(done);
    return !m_cancelled;
}

void LongTask::finish()
{
    if (!m_shown)
        return;
    // Cleared first, so the destructor does not close the window again after an explicit finish.
    m_shown = false;
    progressWindow().close();
}

} // namespace platform
