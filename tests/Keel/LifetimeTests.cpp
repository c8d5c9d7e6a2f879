/*
 * Tests that callbacks may destroy what is calling them: a publisher with its subscriptions, or
 * the very function that is running. A weak reference must also turn empty when its target goes.
 */
#include <Keel/Callback.h>
#include <Keel/Publisher.h>
#include <Keel/Weak.h>

#include <gmock/gmock.h>

TEST(Publisher, SurvivesASubscriberThatEndsEverything)
{
    auto publisher = std::make_unique<Keel::Publisher<int>>();
    Keel::Subscription first;
    Keel::Subscription second;
    first = publisher->subscribe([&](int) {
        first.cancel();
        second.cancel();
        // Destroys the publisher inside its own publish(), which must then neither touch its
        // members nor go on to the second subscriber.
        publisher.reset();
    });
    second = publisher->subscribe([](int) { FAIL() << "called after it was cancelled"; });
    publisher->publish(1);
    EXPECT_FALSE(publisher);
}

TEST(Weak, EndsWithItsTarget)
{
    auto target = std::make_unique<Keel::WeaklyReferenced>();
    const Keel::Weak reference(target.get());
    EXPECT_EQ(reference.get(), target.get());
    target.reset();
    EXPECT_FALSE(reference);
}

TEST(Notify, LetsACallbackReplaceItselfWhileItRuns)
{
    std::function<void()> stored;
    int calls = 0;
    stored = [&] {
        ++calls;
        // Clears the function while its body runs, so notify() can't rely on the stored one
        // staying alive.
        stored = nullptr;
    };
    Keel::notify(stored);
    // Now the function is empty, and notifying it must do nothing.
    Keel::notify(stored);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stored);
}
