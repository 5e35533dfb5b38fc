/*
 * Threads share one queue under one mutex: run appends work and may start a thread, serve takes
 * the front item and runs it unlocked. A stop request wakes the waiting threads and goes ahead of
 * queued work; the destructor then joins them.
 */
#include "platform/workers.h"

#include <QtDebug>

#include <pthread.h>

namespace velmora {
namespace {

constexpr size_t longestThreadName = 15;

thread_local std::stop_token currentStop;

} // namespace

Workers::~Workers() {
    {
        // Under the lock, so that run either adds its thread before the stop or sees the stop and
        // adds none. threads_ therefore stays unchanged during the joins.
        const std::lock_guard lock(mutex_);
        stop_.request_stop();
    }
    for (std::thread& thread : threads_)
        thread.join();
}

void Workers::run(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    if (stop_.stop_requested())
        return;
    pending_.push_back(std::move(work));
    // A notified thread counts as idle until it holds the lock again, hence the comparison with
    // idle_. With one idle thread and two items pending, a second thread starts.
    if (pending_.size() > idle_ && threads_.size() < limit_)
        threads_.emplace_back([this] { serve(stop_.get_token()); });
    wake_.notify_one();
}

bool Workers::closing() {
    return currentStop.stop_requested();
}

void Workers::serve(const std::stop_token& stop) {
    ::pthread_setname_np(::pthread_self(), name_.substr(0, longestThreadName).c_str());
    currentStop = stop;
    for (;;) {
        std::unique_lock lock(mutex_);
        ++idle_;
        wake_.wait(lock, stop, [this] { return !pending_.empty(); });
        --idle_;
        if (stop.stop_requested())
            return;
        const auto work = std::move(pending_.front());
        pending_.pop_front();
        lock.unlock();
        runGuarded(work);
    }
}

void runGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        qWarning() << "Unexpected error:" << error.what();
    }
}

} // namespace velmora
