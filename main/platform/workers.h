#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora {

/// Runs work in the order given on at most `limit` threads, started as they are needed. A limit of 1 makes a serial
/// queue. Destruction drops the work that has not begun and waits for the rest.
class Workers {
public:
    Workers(std::string name, size_t limit) : name_(std::move(name)), limit_(limit) {}
    ~Workers();

    /// Any thread.
    void run(std::function<void()> work);

    /// Whether the calling thread belongs to `Workers` that are being destroyed. Long waits give up when it does.
    static bool closing();

private:
    void serve(const std::stop_token& stop);

    const std::string name_;
    const size_t limit_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> pending_;
    size_t idle_ = 0;
    std::stop_source stop_;
    std::vector<std::thread> threads_;
};

/// The last net under a worker or an event handler: an error that `work` lets out goes to standard error.
void runGuarded(const std::function<void()>& work) noexcept;

} // namespace velmora
