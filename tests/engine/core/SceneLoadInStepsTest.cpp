// A scene load in steps (as a browser page runs them): after the frame that asks for it,
// each frame does one step and nothing else: a preparation job left, then the old scene's
// end and the new one's build, then the new scene's start hooks; then frames play again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {
namespace {

using Log = std::vector<std::string>;

// Says when it starts and plays a frame.
class Noted : public Component {
public:
    Noted(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnStart() override { log_.push_back(name_ + " starts"); }
    void OnFrame() override { log_.push_back(name_ + " frame"); }

private:
    Log& log_;
    std::string name_;
};

struct SteppedWorld {
    SteppedWorld() {
        for (int scene : {0, 1}) {
            world.RegisterScene(scene, "scene" + std::to_string(scene), [this, scene](World& w) {
                log.push_back("build " + std::to_string(scene));
                w.CreateObject("holder").AddComponent<Noted>(log, "scene " + std::to_string(scene));
            });
        }
        world.SetScenePreparer(1, [this](World&) {
            std::vector<World::PreparationJob> jobs;
            for (int i = 0; i < 3; ++i) {
                jobs.push_back([this, i] { log.push_back("job " + std::to_string(i)); });
            }
            return jobs;
        });
        world.SetLoadInSteps(true);
        world.LoadSceneNow(0);  // at once, steps or not
        world.Frame(0.016f);
        log.clear();
    }
    // One frame; what it logged.
    Log Frame() {
        log.clear();
        world.Frame(0.016f);
        return log;
    }
    World world;
    Log log;
};

TEST(SceneLoadInSteps, EachFrameDoesOneStepAndNothingElse) {
    SteppedWorld s;
    s.world.PrepareScene(1);
    EXPECT_EQ(s.Frame(), (Log{"scene 0 frame", "job 0"}));
    s.world.LoadScene(1);
    EXPECT_EQ(s.Frame(), (Log{"scene 0 frame", "job 1"})) << "the frame that asks ends as usual";
    EXPECT_TRUE(s.world.LoadingInSteps());
    const std::uint64_t frames = s.world.FrameCount();
    const double time = s.world.Time();
    const std::vector<Log> steps{
        {"job 2"},           // what the preparation left
        {"build 1"},         // scene 0 goes, scene 1 is built
        {"scene 1 starts"},  // its start hooks
    };
    for (const Log& step : steps) {
        EXPECT_EQ(s.world.CurrentScene(), step == steps[2] ? 1 : 0);
        EXPECT_EQ(s.Frame(), step);
    }
    EXPECT_FALSE(s.world.LoadingInSteps());
    EXPECT_EQ(s.world.FrameCount(), frames) << "steps are not frames of the game";
    EXPECT_EQ(s.world.Time(), time);
    EXPECT_EQ(s.Frame(), (Log{"scene 1 frame"}));
}

TEST(SceneLoadInSteps, AnAsynchronousLoadIsDoneAfterTheLastStep) {
    SteppedWorld s;
    const std::shared_ptr<SceneLoad> load = s.world.LoadSceneAsync(1);
    for (int i = 0; i < 3 && !s.world.LoadingInSteps(); ++i) s.Frame();
    ASSERT_TRUE(s.world.LoadingInSteps());
    // Not prepared: the build, then the start hooks.
    EXPECT_EQ(s.Frame(), (Log{"build 1"}));
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(s.Frame(), (Log{"scene 1 starts"}));
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
}

TEST(SceneLoadInSteps, AnotherScenesPreparationIsDropped) {
    SteppedWorld s;
    s.world.PrepareScene(1);
    s.world.LoadScene(0);
    EXPECT_EQ(s.Frame(), (Log{"scene 0 frame", "job 0"}));
    EXPECT_EQ(s.Frame(), (Log{"build 0"}));
    EXPECT_EQ(s.world.PreparationJobsLeft(), 0u);
}

}  // namespace
}  // namespace eng
