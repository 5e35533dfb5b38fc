/*
 * Carries work from other threads to the one that made the queue. A sender stores the work and
 * posts an event for it, and each event makes the receiver run the oldest piece. One mutex guards
 * both the list and the receiver.
 */
#include "platform/main_queue.h"

#include "platform/workers.h"

#include <QCoreApplication>
#include <QEvent>

#include <deque>
#include <mutex>

namespace velmora {

struct MainQueue::State {
    /// Gets one event for each piece of work, so that a nested event loop keeps the order.
    class Receiver : public QObject {
    public:
        explicit Receiver(State& state) : state_(state) {}

    protected:
        void customEvent(QEvent*) override { runGuarded(state_.takeNext()); }

    private:
        State& state_;
    };

    std::function<void()> takeNext() {
        const std::lock_guard lock(mutex);
        auto work = std::move(pending.front());
        pending.pop_front();
        return work;
    }

    std::mutex mutex;
    std::deque<std::function<void()>> pending;
    std::unique_ptr<Receiver> receiver = std::make_unique<Receiver>(*this);
};

void MainQueue::Sender::post(std::function<void()> work) const {
    // Held until the event is posted, so that the receiver cannot be destroyed in between.
    const std::lock_guard lock(state_->mutex);
    if (!state_->receiver)
        return;
    state_->pending.push_back(std::move(work));
    QCoreApplication::postEvent(state_->receiver.get(), new QEvent(QEvent::User));
}

MainQueue::MainQueue() : state_(std::make_shared<State>()) {}

MainQueue::~MainQueue() {
    std::deque<std::function<void()>> dropped; // destroyed after the lock is released
    const std::lock_guard lock(state_->mutex);
    state_->receiver.reset();
    // An unrun task from call breaks its promise when destroyed, which wakes the waiting worker
    // with Closed.
    dropped.swap(state_->pending);
}

} // namespace velmora
