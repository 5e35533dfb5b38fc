#pragma once

#include "support/private_bus.h"

#include <string>

namespace velmora::test {

/// The real Evolution Data Server with its data in the sandbox's home folder. `sessionBus` starts it on first use.
class CalendarServer {
public:
    /// The calendar that is always there, titled "Personal", in the account "On This Computer".
    static constexpr auto personal = "system-calendar";

    /// `events` are the components of the personal calendar, as `calendarEvent` writes them.
    explicit CalendarServer(const PrivateBus& sessionBus, const std::string& events = {});
    CalendarServer(const CalendarServer&) = delete;
    CalendarServer& operator=(const CalendarServer&) = delete;
    ~CalendarServer();

    /// Another calendar in the same account. One with a `backend` that does not exist is listed but cannot be opened.
    void addCalendar(const std::string& id, const std::string& title, const std::string& events = {},
                     const std::string& backend = "local") const;

    bool running() const;

    /// The running server stops answering, and keeps its connections.
    void freeze() const;

    /// Ends the running server as a crash would. The bus starts a new one on demand.
    void kill() const;

private:
    void signal(int number) const;

    const PrivateBus& bus_;
    const ScopedRemoval data_;
    const ScopedRemoval configuration_;
};

/// One event. `properties` are iCalendar lines: "SUMMARY:1 Elm Road\nDTSTART:20240501T100000Z\nDURATION:PT1H".
std::string calendarEvent(const std::string& id, const std::string& properties);

} // namespace velmora::test
