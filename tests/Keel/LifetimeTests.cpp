#include <Keel/Callback.h>
#include <Keel/Published.h>
#include <Keel/Weak.h>

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Published, TellsTheCurrentValueAndEveryAssignmentUntilCancelled)
{
    Keel::Published<int> number(1);
    std::vector<int> seen;
    auto subscription = number.subscribe([&](int value) { seen.push_back(value); });
    number.setValue(2);
    number.setValue(2);
    subscription.cancel();
    number.setValue(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 2));
}

TEST(Publisher, SurvivesASubscriberThatEndsEverything)
{
    auto publisher = std::make_unique<Keel::Publisher<int>>();
    Keel::Subscription first;
    Keel::Subscription second;
    first = publisher->subscribe([&](int) {
        first.cancel();
        second.cancel();
        publisher.reset();
    });
    second = publisher->subscribe([](int) { FAIL() << "called after it was cancelled"; });
    publisher->publish(1);
    EXPECT_FALSE(publisher);
}

TEST(Weak, ReferencesAndCallbacksEndWithTheirTarget)
{
    auto target = std::make_unique<Keel::WeaklyReferenced>();
    const Keel::Weak reference(target.get());
    int total = 0;
    const std::function<void(int)> add = Keel::guarded(target.get(), [&](int amount) { total += amount; });

    add(1);
    EXPECT_EQ(reference.get(), target.get());
    target.reset();
    add(10);
    EXPECT_FALSE(reference);
    EXPECT_EQ(total, 1);
}

TEST(Callback, AForwarderFollowsWhatIsStoredAndEndsWithIt)
{
    std::vector<int> seen;
    auto stored = std::make_unique<Keel::Callback<void(int)>>();
    const auto forward = Keel::forwardingTo(*stored);

    forward(1);
    *stored = [&](int value) { seen.push_back(value); };
    forward(2);
    const Keel::Callback<void(int)> copy = *stored;
    *stored = [&](int value) { seen.push_back(-value); };
    forward(3);
    copy(4);
    stored.reset();
    forward(5);
    EXPECT_THAT(seen, ElementsAre(2, -3, 4));
}

TEST(Callback, MayReplaceItselfWhileItRuns)
{
    Keel::Callback<void()> stored;
    int calls = 0;
    stored = [&] {
        ++calls;
        stored = nullptr;
    };
    Keel::forwardingTo(stored)();
    Keel::notify(stored);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stored);
}
