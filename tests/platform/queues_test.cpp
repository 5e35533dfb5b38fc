/*
 * Checks how workers pass work to the main thread and how both sides end. A worker holds a sender:
 * `post` goes on at once, while `call` waits for the result. The main thread runs that work inside
 * `waitUntil`.
 */
#include "platform/main_queue.h"
#include "platform/workers.h"
#include "support/testing.h"

#include <atomic>
#include <latch>

namespace velmora::test {
namespace {

TEST(MainQueue, RunsWorkInOrderOnTheMainThreadAndHandsBackResultsAndErrors) {
    Workers worker("test", 1);
    const MainQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    worker.run([&, main = queue.sender()] {
        main.post([&] { events.emplace_back("posted"); });
        const bool onMain = main.call([&] { return std::this_thread::get_id() == mainThread; });
        const std::string error = thrownBy([&] { main.call([] { throw std::runtime_error("refused"); }); });
        // Results are captured by value, since the worker's function may have returned before this
        // runs. `events` needs no lock, because only the main thread touches it.
        main.post([&, onMain, error] { events.insert(events.end(), {onMain ? "on main" : "elsewhere", error}); });
    });
    ASSERT_TRUE(waitUntil([&] { return events.size() == 3; }));
    EXPECT_THAT(events, testing::ElementsAre("posted", "on main", "refused"));
}

TEST(MainQueue, ItsEndReleasesAWaitingWorkerAndDropsTheWork) {
    bool ran = false;
    std::string outcome;
    std::latch started(1);
    {
        // The queue is declared after the worker and so ends first, which releases the pending
        // call. In the opposite order the worker's end would wait for a call that nobody answers.
        Workers worker("test", 1);
        const MainQueue queue;
        worker.run([&, main = queue.sender()] {
            started.count_down();
            outcome = thrownBy([&] { main.call([&] { ran = true; }); });
        });
        // Nothing on this thread runs the queue's work, so the call can end only by the queue's
        // closing.
        started.wait();
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(outcome, MainQueue::Closed().what());
}

TEST(Workers, RunSideBySideUpToTheLimitAndSurviveAnError) {
    // The latch opens only when three tasks wait at the same time. Had the error cost one of the
    // three threads, two would wait forever and `finished` would stay 0.
    std::latch together(3);
    std::atomic<int> finished = 0;
    Workers workers("test", 3);
    workers.run([] { throw std::runtime_error("thrown on purpose"); });
    for (int i = 0; i < 3; ++i)
        workers.run([&] {
            together.arrive_and_wait();
            ++finished;
        });
    EXPECT_TRUE(waitUntil([&] { return finished == 3; }));
}

} // namespace
} // namespace velmora::test
