/*
 * Runs posted work in order on a thread that also serves a GLib main context of its own, and turns
 * GLib errors into exceptions. A post queues the work and wakes the context, so that the loop
 * leaves its blocking iteration and takes the next piece. The owner and the thread share the loop,
 * so a thread left behind can still use it once the owner is gone.
 */
#include "platform/glib_support.h"

#include "platform/main_queue.h"
#include "platform/workers.h"

#include <deque>
#include <mutex>

namespace velmora::glib {
namespace {

constexpr std::chrono::milliseconds closingCheckInterval(50);
constexpr std::chrono::milliseconds timeToFinish(500);

} // namespace

void Error::check(const std::string& action) {
    if (!error_)
        return;
    // An error from a D-Bus peer carries its D-Bus error name at the front of the message, which
    // would only clutter the text.
    g_dbus_error_strip_remote_error(error_);
    const std::string reason = error_->message;
    throw std::runtime_error("Could not " + action + ": " + reason + (reason.ends_with('.') ? "" : "."));
}

class Thread::Loop {
public:
    void run() {
        g_main_context_push_thread_default(context_.get());
        while (running_) {
            if (const auto work = takeNext())
                runGuarded(work);
            else
                g_main_context_iteration(context_.get(), true);
        }
        // Objects that were just released finish their disposal from the context.
        while (g_main_context_iteration(context_.get(), false)) {
        }
        g_main_context_pop_thread_default(context_.get());
    }

    void post(std::function<void()> work) {
        const std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        // This also counts when the loop is between `takeNext` and its blocking iteration: that
        // iteration then returns at once.
        g_main_context_wakeup(context_.get());
    }

    void quitWhenDone() {
        // Posted like other work, so everything queued earlier runs first and `running_` is
        // touched on the loop's thread alone, without the lock.
        post([this] { running_ = false; });
    }

private:
    std::function<void()> takeNext() {
        const std::lock_guard lock(mutex_);
        if (pending_.empty())
            return {};
        auto work = std::move(pending_.front());
        pending_.pop_front();
        return work;
    }

    const std::unique_ptr<GMainContext, void (*)(GMainContext*)> context_{g_main_context_new(), g_main_context_unref};
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
    bool running_ = true;
};

Thread::Thread() : loop_(std::make_shared<Loop>()) {
    std::packaged_task<void()> task([loop = loop_] { loop->run(); });
    ended_ = task.get_future();
    thread_ = std::thread(std::move(task));
}

Thread::~Thread() {
    loop_->quitWhenDone();
    if (ended_.wait_for(timeToFinish) == std::future_status::ready)
        thread_.join();
    else
        thread_.detach();
}

void Thread::post(std::function<void()> work) {
    loop_->post(std::move(work));
}

void Thread::waitFor(const std::function<bool(std::chrono::milliseconds)>& readyWithin) {
    while (!readyWithin(closingCheckInterval))
        if (Workers::closing())
            throw MainQueue::Closed();
}

} // namespace velmora::glib
