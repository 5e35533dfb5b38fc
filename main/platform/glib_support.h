#pragma once

#include <gio/gio.h>

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Ownership, errors and a thread for libraries built on GLib. Only sources of this folder include it.

namespace velmora::glib {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

/// Owns one reference to a GObject.
template <class Object>
using Ref = std::unique_ptr<Object, Unref>;

struct Free {
    void operator()(gchar* text) const { g_free(text); }
};

using Text = std::unique_ptr<gchar, Free>;

/// Takes over a `GList` or `GSList` of objects together with their references.
template <class Object, class List>
std::vector<Ref<Object>> adopt(List* list, void (*freeList)(List*)) {
    std::vector<Ref<Object>> objects;
    for (List* link = list; link; link = link->next)
        objects.emplace_back(static_cast<Object*>(link->data));
    freeList(list);
    return objects;
}

/// Receives the error of one call.
class Error {
public:
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() { g_clear_error(&error_); }

    GError** out() { return &error_; }

    /// Throws "Could not <action>: <reason>." if the call failed.
    void check(const std::string& action);

private:
    GError* error_ = nullptr;
};

/// A thread with a main context of its own, for objects that talk to a server.
///
/// Some of their calls cannot be cancelled, so nobody depends on this thread coming back: a caller may give up on its
/// work, and destruction leaves a stuck thread behind. Work must therefore own all that it uses.
class Thread {
public:
    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Lets the posted work finish if it does so promptly.
    ~Thread();

    void post(std::function<void()> work);

    /// Returns the result of `work` or rethrows its error. Throws without waiting further once the caller's `Workers`
    /// are closing.
    template <class Work>
    auto call(Work work) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        post([task = std::move(task)] { (*task)(); });
        waitFor([&](std::chrono::milliseconds time) { return result.wait_for(time) == std::future_status::ready; });
        return result.get();
    }

private:
    class Loop;

    static void waitFor(const std::function<bool(std::chrono::milliseconds)>& readyWithin);

    std::shared_ptr<Loop> loop_;
    std::future<void> ended_;
    std::thread thread_;
};

} // namespace velmora::glib
