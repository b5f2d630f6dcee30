/*
 * A Recorder stands in for a window's procedure: it logs the messages a test is interested in, in
 * order of arrival, and then runs the handler registered for them. Tests set handlers with On,
 * pass Procedure to the window they create, and afterwards take the log, which empties it. The
 * recorder must stay where it is while its window lives, because the procedure points back to it.
 */
#pragma once

#include "platform/ui/window.h"
#include "tests/support/test.h"
#include "tests/support/ui_driver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

// GoogleTest finds this overload by argument type and uses it to print rectangles in failure
// messages.
inline void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}

// A window procedure that notes the messages it is interested in, and runs the test's handlers.
class Recorder {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    explicit Recorder(std::vector<UINT> interests = {}) : m_interests(std::move(interests)) {}
    ~Recorder() { AbandonWindow(m_window); }

    WNDPROC Procedure()
    {
        return [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Only the latest window is remembered, so a recorder shared by several abandons just
            // that one at the end.
            m_window = window;
            // The message is logged before its handler runs, so whatever a nested loop in the
            // handler brings in comes after it.
            if (std::ranges::count(m_interests, message))
                m_messages.push_back({message, wParam, lParam});
            const auto handler = m_handlers.find(message);
            return handler == m_handlers.end() ? 0 : handler->second(window, wParam, lParam);
        };
    }

    template <class Action>
    void On(UINT message, Action action)
    {
        // The action's result is dropped and the answer is 0. A second call for the same message
        // replaces the first handler.
        m_handlers[message] = [action](HWND window, WPARAM wParam, LPARAM lParam) {
            action(window, wParam, lParam);
            return LRESULT{0};
        };
    }

    // The log must not be empty, and taking it empties it, so look at the last message before
    // taking.
    const Message& Last() const { return m_messages.back(); }

    // What has arrived since the last call.
    std::vector<UINT> TakeMessages() { return Take(&Message::message); }
    std::vector<WPARAM> TakeWParams() { return Take(&Message::wParam); }

private:
    template <class Field>
    std::vector<Field> Take(Field Message::*field)
    {
        std::vector<Field> values;
        // The whole log is emptied whichever field is asked for: taking the wParams also discards
        // the message numbers.
        for (const Message& message : std::exchange(m_messages, {}))
            values.push_back(message.*field);
        return values;
    }

    std::vector<UINT> m_interests;
    std::vector<Message> m_messages;
    std::map<UINT, Handler> m_handlers;
    HWND m_window;
};

using testing::ElementsAre;
using testing::IsEmpty;
