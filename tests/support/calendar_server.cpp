/*
 * Runs the real calendar server on a private bus against files written into the sandbox's home
 * folder. The constructor writes the personal calendar before it lets the bus start the services,
 * and further calendars can be added at any time. The server is reached by two bus names, so its
 * state is found, and signals are sent, through the processes that own them.
 */
#include "support/calendar_server.h"

#include "support/waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace velmora::test {
namespace {

constexpr auto services = {"org.gnome.evolution.dataserver.Calendar8", "org.gnome.evolution.dataserver.Sources5"};

// `events` goes in verbatim, so each component must end with a newline, as `calendarEvent` makes
// it. An empty string leaves a calendar without events.
void writeCalendar(const Path& folder, const std::string& events) {
    writeFile(folder / "calendar.ics",
              "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Velmora//Tests//EN\n" + events + "END:VCALENDAR\n");
}

} // namespace

CalendarServer::CalendarServer(const PrivateBus& sessionBus, const std::string& events)
    : bus_(sessionBus),
      data_(homeFolder() / ".local/share/evolution"),
      configuration_(homeFolder() / ".config/evolution") {
    writeCalendar(data_.path() / "calendar/system", events);
    for (const char* service : services)
        bus_.allowStarting(service);
}

CalendarServer::~CalendarServer() {
    // Members are destroyed after this body, so the server has ended before `data_` and
    // `configuration_` go.
    kill();
}

void CalendarServer::addCalendar(const std::string& id, const std::string& title, const std::string& events,
                                 const std::string& backend) const {
    // The calendar must be complete before the source that announces it, because a running server
    // reacts to the source at once.
    writeCalendar(data_.path() / "calendar" / id, events);
    const Path sources = configuration_.path() / "sources";
    createFolders(sources);
    // A running server reads the file as soon as it appears.
    writeAtomically(sources / (id + ".source"), "[Data Source]\nDisplayName=" + title +
                                                    "\nParent=local-stub\n[Calendar]\nBackendName=" + backend + "\n");
}

bool CalendarServer::running() const {
    return std::ranges::any_of(services, [this](const char* service) { return bus_.processOf(service).has_value(); });
}

void CalendarServer::freeze() const {
    signal(SIGSTOP);
}

void CalendarServer::kill() const {
    // Each round looks up the owners and sends the signal again, so a server that the bus starts
    // meanwhile is hit too. SIGKILL also ends a server that `freeze` has stopped.
    EXPECT_TRUE(waitUntil([this] {
        signal(SIGKILL);
        return !running();
    }));
}

// Names without an owner are skipped, so this does nothing when no server runs.
void CalendarServer::signal(int number) const {
    for (const char* service : services)
        if (const auto process = bus_.processOf(service))
            ::kill(*process, number);
}

std::string calendarEvent(const std::string& id, const std::string& properties) {
    return "BEGIN:VEVENT\nUID:" + id + "\n" + properties + "\nEND:VEVENT\n";
}

} // namespace velmora::test
