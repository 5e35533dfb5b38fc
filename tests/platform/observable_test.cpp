/*
 * Pins down the order in which a change is announced, handed to subscribers and stored, and what a
 * send does when an observer leaves during it.
 */
#include "platform/observable.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct Counter : Observable {
    Published<int> value{this, 1};
};

TEST(Published, AnnouncesBeforeStoringAndGivesSubscribersTheCurrentValueFirst) {
    Counter counter;
    std::vector<int> atAnnouncement;
    std::vector<std::pair<int, int>> givenAndStored;
    const auto whole = counter.onWillChange([&] { atAnnouncement.push_back(*counter.value); });
    // The callback runs at once with the stored value, giving (1, 1). Later it gets the new value
    // while the old one is still stored: (2, 1), then (12, 2).
    auto one = counter.value.subscribe([&](int next) { givenAndStored.emplace_back(next, *counter.value); });

    counter.value = 2;
    counter.value.modify([](int& value) { value += 10; });
    // Ends this subscription, so the change from 12 to 22 reaches only `whole`.
    one = {};
    counter.value.modify([](int& value) { value += 10; });

    EXPECT_THAT(atAnnouncement, ElementsAre(1, 2, 12));
    EXPECT_THAT(givenAndStored, ElementsAre(Pair(1, 1), Pair(2, 1), Pair(12, 2)));
    EXPECT_EQ(*counter.value, 22);
}

TEST(Signal, AnObserverRemovedDuringASendIsNotCalled) {
    Signal<> signal;
    int calls = 0;
    Subscription second;
    // Subscribed first and therefore called first, it removes the other observer in mid-send.
    const auto first = signal.subscribe([&] { second = {}; });
    second = signal.subscribe([&] { ++calls; });
    signal.send();
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace velmora::test
