/*
 * Runs coroutines owned by a component, feeds the world frame times by hand and checks in which
 * frame each wait ends. The body of Timed adds an entry to steps after each wait, so the last
 * entry shows how far it got. Two more tests cover the edges: an owner destroyed in mid-wait, and
 * a wait begun inside a frame hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

struct Runner : Component {
    std::vector<std::string> steps;
    bool gate = false;

    Sequence Timed() {
        steps.push_back("first");
        co_await Wait(0.5f);
        steps.push_back("after-wait");
        co_await NextFrame();
        steps.push_back("next-frame");
        co_await Until([this] { return gate; });
        steps.push_back("gate");
    }
};

TEST(Sequence, FirstStepRunsInsideTheCallThenWaitsInGameTime) {
    World world;
    auto& r = world.CreateObject("r").AddComponent<Runner>();
    r.StartSequence(r.Timed());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"first"}));

    world.Frame(0.3f);
    EXPECT_EQ(r.steps.size(), 1u);
    // 0.3 + 0.3 = 0.6 seconds passes the 0.5 second wait, which the first 0.3 did not.
    world.Frame(0.3f);
    EXPECT_EQ(r.steps.back(), "after-wait");
    world.Frame(0.016f);
    EXPECT_EQ(r.steps.back(), "next-frame");
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(r.steps.back(), "next-frame") << "the condition does not hold yet";
    r.gate = true;
    world.Frame(0.016f);
    EXPECT_EQ(r.steps.back(), "gate");
    EXPECT_EQ(r.RunningSequences(), 0);
}

TEST(Sequence, EndsWhenItsOwnerIsDestroyed) {
    World world;
    Object& o = world.CreateObject("r");
    auto& r = o.AddComponent<Runner>();
    r.StartSequence(r.Timed());
    world.Destroy(o);
    // Longer than the 0.5 second wait, so a sequence that outlived its owner would be due to
    // resume.
    world.Frame(1.0f);
    world.Frame(1.0f);
    EXPECT_EQ(world.ObjectCount(), 0u);  // and nothing resumed into freed memory (asan)
}

TEST(Sequence, ANextFrameWaitStartedInAFrameHookResumesInTheFollowingFrame) {
    World world;
    struct Starter : Component {
        int resumed = 0;
        bool started = false;
        Sequence OneFrame() {
            co_await NextFrame();
            ++resumed;
        }
        void OnFrame() override {
            // Resuming within this same frame would make resumed 1 a frame too early.
            if (!started) StartSequence(OneFrame());
            started = true;
        }
    };
    auto& s = world.CreateObject("s").AddComponent<Starter>();
    world.Frame(0.016f);
    EXPECT_EQ(s.resumed, 0);
    world.Frame(0.016f);
    EXPECT_EQ(s.resumed, 1);
}

}  // namespace
}  // namespace eng
