#include "platform/event_store.h"

#include "platform/event_occurrences.h"
#include "platform/glib_support.h"

#include <map>
#include <mutex>
#include <optional>

namespace velmora {
namespace {

using glib::Ref;

constexpr auto reaching = "reach the calendar server";
constexpr auto serverNames = {"org.gnome.evolution.dataserver.Sources5", "org.gnome.evolution.dataserver.Calendar8"};

/// An online calendar answers from its local copy, so there is no need to wait for the network.
constexpr auto doNotWaitUntilOnline = static_cast<guint32>(-1);

/// The server's objects. They are made, used and released on one `glib::Thread`; only `calendars` and `cancel` are for
/// other threads.
class Server {
public:
    void connect() {
        connectToBus();
        // The library takes a missing server for one without calendars, so each half of it is asked directly.
        for (const char* name : serverNames)
            ping(name);
        if (!registry_)
            openRegistry();
        listCalendars();
    }

    void disconnect() {
        if (registry_)
            g_signal_handlers_disconnect_by_data(registry_.get(), this);
        clients_.clear();
        registry_.reset();
        bus_.reset();
    }

    void cancel() const { g_cancellable_cancel(cancel_.get()); }

    std::vector<EventCalendar> calendars() const {
        const std::lock_guard lock(mutex_);
        return calendars_;
    }

    std::vector<CalendarEvent> events(const QString& calendarID, TimeSpan window) {
        // Calendars stay open, which keeps online ones in step with their accounts.
        Ref<ECalClient>& client = clients_[calendarID];
        if (client) {
            try {
                return readOccurrences(client.get(), window, cancel_.get());
            } catch (const std::runtime_error&) {
                client.reset(); // It may belong to a server that has ended since.
            }
        }
        client = openCalendar(calendarID);
        return readOccurrences(client.get(), window, cancel_.get());
    }

private:
    void connectToBus() {
        bus_.reset();
        glib::Error error;
        bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, cancel_.get(), error.out()));
        error.check(reaching);
        // GLib would otherwise end the process, and a copy with it, when the bus goes away.
        g_dbus_connection_set_exit_on_close(bus_.get(), false);
    }

    void ping(const char* name) const {
        glib::Error error;
        GVariant* answer =
            g_dbus_connection_call_sync(bus_.get(), name, "/", "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, -1, cancel_.get(), error.out());
        error.check(reaching);
        g_variant_unref(answer);
    }

    void openRegistry() {
        glib::Error error;
        registry_.reset(e_source_registry_new_sync(cancel_.get(), error.out()));
        error.check(reaching);
        const auto changed = +[](ESourceRegistry*, ESource*, Server* server) { server->listCalendars(); };
        for (auto signal : {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"})
            g_signal_connect(registry_.get(), signal, G_CALLBACK(changed), this);
    }

    void listCalendars() {
        std::vector<EventCalendar> calendars;
        GList* sources = e_source_registry_list_enabled(registry_.get(), E_SOURCE_EXTENSION_CALENDAR);
        for (const Ref<ESource>& source : glib::adopt<ESource>(sources, g_list_free))
            if (const Ref<ESource> account = accountOf(source.get()))
                calendars.push_back({.id = e_source_get_uid(source.get()),
                                     .title = displayName(source.get()),
                                     .account = displayName(account.get())});
        const std::lock_guard lock(mutex_);
        calendars_ = std::move(calendars);
    }

    Ref<ESource> accountOf(ESource* calendar) const {
        const glib::Text parent(e_source_dup_parent(calendar));
        return Ref<ESource>(parent ? e_source_registry_ref_source(registry_.get(), parent.get()) : nullptr);
    }

    static QString displayName(ESource* source) { return glib::Text(e_source_dup_display_name(source)).get(); }

    Ref<ECalClient> openCalendar(const QString& id) const {
        const Ref<ESource> source(registry_ ? e_source_registry_ref_source(registry_.get(), qUtf8Printable(id))
                                            : nullptr);
        if (!source)
            throw std::runtime_error("The calendar no longer exists.");
        glib::Error error;
        EClient* client = e_cal_client_connect_sync(source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, doNotWaitUntilOnline,
                                                    cancel_.get(), error.out());
        error.check("open the calendar");
        return Ref<ECalClient>(E_CAL_CLIENT(client));
    }

    const Ref<GCancellable> cancel_{g_cancellable_new()};
    Ref<GDBusConnection> bus_;
    Ref<ESourceRegistry> registry_;
    std::map<QString, Ref<ECalClient>> clients_;

    mutable std::mutex mutex_;
    std::vector<EventCalendar> calendars_;
};

} // namespace

struct EventStore::State {
    glib::Thread& thread() { return startedThread ? *startedThread : startedThread.emplace(); }

    /// Shared with the work on the thread, which may outlast the store.
    const std::shared_ptr<Server> server = std::make_shared<Server>();
    std::optional<glib::Thread> startedThread;
};

EventStore::EventStore() : state_(std::make_unique<State>()) {}

EventStore::~EventStore() {
    state_->server->cancel();
    if (state_->startedThread)
        state_->thread().post([server = state_->server] { server->disconnect(); });
}

void EventStore::connect() {
    state_->thread().call([server = state_->server] { server->connect(); });
}

std::vector<EventCalendar> EventStore::calendars() const {
    return state_->server->calendars();
}

std::vector<CalendarEvent> EventStore::events(const QString& calendarID, TimeSpan window) {
    return state_->thread().call(
        [server = state_->server, calendarID, window] { return server->events(calendarID, window); });
}

} // namespace velmora
