// A scene prepared ahead of its load: one job a frame (or a budget's worth), the rest just
// before its build, and
// nothing of another scene's preparation once a different scene is prepared or loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace eng {
namespace {

struct PreparedWorld {
    PreparedWorld() {
        for (int scene : {0, 1, 2}) {
            world.RegisterScene(scene, "scene" + std::to_string(scene), [this, scene](World&) {
                log.push_back("build " + std::to_string(scene));
            });
        }
        for (int scene : {1, 2}) {
            world.SetScenePreparer(scene, [this, scene](World&) {
                std::vector<World::PreparationJob> jobs;
                for (int i = 0; i < 3; ++i) {
                    jobs.push_back([this, scene, i] {
                        log.push_back("job " + std::to_string(scene) + "." + std::to_string(i));
                    });
                }
                return jobs;
            });
        }
        world.LoadSceneNow(0);
        log.clear();
    }
    World world;
    std::vector<std::string> log;
};

TEST(ScenePreparation, OneJobAFrameThenTheRestBeforeTheBuild) {
    PreparedWorld p;
    p.world.PrepareScene(1);
    EXPECT_TRUE(p.log.empty()) << "nothing runs in the call itself";
    p.world.Frame(0.016f);
    EXPECT_EQ(p.log, (std::vector<std::string>{"job 1.0"}));
    EXPECT_EQ(p.world.PreparationJobsLeft(), 2u);
    p.world.LoadScene(1);
    p.world.Frame(0.016f);  // its job runs, then the load finishes what is left and builds
    EXPECT_EQ(p.log, (std::vector<std::string>{"job 1.0", "job 1.1", "job 1.2", "build 1"}));
    EXPECT_EQ(p.world.PreparationJobsLeft(), 0u);
}

TEST(ScenePreparation, WithABudgetAFrameGoesOnWithJobsUntilItHasLastedThatLong) {
    struct Case {
        double budgetMs;
        std::size_t leftAfterAFrame;
    };
    // No budget: one a frame. A budget no frame reaches: every job in the first frame.
    for (const Case& c : {Case{0, 2}, Case{1e9, 0}}) {
        SCOPED_TRACE(c.budgetMs);
        PreparedWorld p;
        p.world.SetPreparationBudget(c.budgetMs);
        p.world.PrepareScene(1);
        p.world.Frame(0.016f);
        EXPECT_EQ(p.world.PreparationJobsLeft(), c.leftAfterAFrame);
        EXPECT_EQ(p.log.size(), 3 - c.leftAfterAFrame);
        EXPECT_EQ(p.log.front(), "job 1.0") << "in order";
    }
}

TEST(ScenePreparation, AnotherScenesJobsAreDropped) {
    struct Case {
        const char* what;
        int prepared, then, loaded;  // then: a second scene prepared (-1: none)
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"another scene loaded", 1, -1, 2, {"build 2"}},
        {"another scene prepared", 1, 2, 2, {"job 2.0", "job 2.1", "job 2.2", "build 2"}},
        {"a scene without a preparer", 0, -1, 0, {"build 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedWorld p;
        p.world.PrepareScene(c.prepared);
        if (c.then >= 0) p.world.PrepareScene(c.then);
        p.world.LoadSceneNow(c.loaded);
        EXPECT_EQ(p.log, c.expected);
        EXPECT_EQ(p.world.PreparationJobsLeft(), 0u);
    }
}

}  // namespace
}  // namespace eng
