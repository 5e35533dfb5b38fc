#pragma once

#include <functional>
#include <future>
#include <memory>
#include <stdexcept>

namespace velmora {

/// The one way from a worker to the main thread. An object on the main thread owns a queue and gives its workers
/// `Sender`s; what they send runs in order from the event loop, and is dropped once the queue is gone. So sent work may
/// use the owner freely.
///
/// Declare the queue after the owner's `Workers`: it is then destroyed first, which releases a worker that waits in
/// `call` before the workers are joined.
class MainQueue {
    struct State;

public:
    /// Thrown by `Sender::call` when the queue is gone before the work has run.
    class Closed : public std::runtime_error {
    public:
        Closed() : std::runtime_error("The application is closing.") {}
    };

    /// Copy it freely and use it on any thread.
    class Sender {
    public:
        void post(std::function<void()> work) const;

        /// Waits for `work` and returns its result or rethrows its error. Never call this on the main thread.
        template <class Work>
        auto call(Work work) const {
            auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
            auto result = task->get_future();
            post([task = std::move(task)] { (*task)(); });
            try {
                return result.get();
            } catch (const std::future_error&) {
                throw Closed();
            }
        }

    private:
        friend MainQueue;
        explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) {}

        std::shared_ptr<State> state_;
    };

    MainQueue();
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;
    ~MainQueue();

    Sender sender() const { return Sender(state_); }

    /// Runs `work` on a later turn of the event loop.
    void post(std::function<void()> work) const { sender().post(std::move(work)); }

private:
    std::shared_ptr<State> state_;
};

} // namespace velmora
