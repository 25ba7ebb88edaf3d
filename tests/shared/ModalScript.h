#pragma once

// Modal windows in tests: each window shown modally runs the next queued
// script, which drives it as a user would and closes it. A modal window with
// no script waiting, or one a script leaves open, fails the test.

#include "platform/widgets/ModalRunner.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace testing_support {

class ModalScript {
public:
    ModalScript()
    {
        platform::SetModalRunner([this](QDialog& d) { run(d); });
    }
    ~ModalScript()
    {
        platform::SetModalRunner({});
        EXPECT_TRUE(m_scripts.empty()) << m_scripts.size() << " modal window(s) expected but never shown";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // The next modal window, as a `Window`, is handed to `script`.
    template <typename Window>
    void expect(std::function<void(Window&)> script)
    {
        m_scripts.push_back([script](QDialog& d) {
            auto* w = dynamic_cast<Window*>(&d);
            ASSERT_NE(w, nullptr) << "a modal window of another kind was shown";
            script(*w);
        });
    }

    int shown = 0;

private:
    void run(QDialog& d)
    {
        ++shown;
        // As a modal show does: a window made modal to its own window stays so.
        if (d.windowModality() == Qt::NonModal)
            d.setWindowModality(Qt::ApplicationModal);
        d.show();
        if (m_scripts.empty()) {
            ADD_FAILURE() << "unexpected modal window \"" << d.windowTitle().toStdString() << "\"";
            d.reject();
            return;
        }
        const auto script = std::move(m_scripts.front());
        m_scripts.pop_front();
        script(d);
        if (d.isVisible()) {
            ADD_FAILURE() << "modal window \"" << d.windowTitle().toStdString() << "\" left open";
            d.reject();
        }
    }

    std::deque<std::function<void(QDialog&)>> m_scripts;
};

} // namespace testing_support
