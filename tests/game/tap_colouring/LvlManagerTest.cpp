#include "game/tap_colouring/LvlManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/shell/NeverDestroyData.h"
#include "tests/support/TempFolder.h"

namespace Paint {
namespace {

constexpr float kDt = 1.0f / 60;

// Scene 4 with a level controller over `levels` pictures of two square regions each.
struct TapScene {
    void Open(int levels, int levelNo) {
        for (int i = 0; i < levels; ++i)
            folder.Write(
                std::string(LvlManager::kResourcePath) + "/level" + std::to_string(i) + ".svg", "");
        auto resources = std::make_shared<eng::Resources>(folder.Path());
        resources->RegisterImporter(
            LvlManager::kResourcePath, [](const std::filesystem::path& file) {
                return std::make_shared<eng::ObjectTemplate>(
                    eng::ObjectTemplate{file.stem().string(), [](eng::Object& root) {
                                            eng::World& w = root.GetWorld();
                                            for (const char* name : {"region0", "region1"}) {
                                                w.CreateObject(name, &root)
                                                    .AddComponent<eng::PolygonCollider2D>(
                                                        std::vector<std::vector<eng::Vec2>>{
                                                            {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
                                            }
                                        }});
            });
        world.SetService(resources);
        world.RegisterScene(0, "menu", [](eng::World&) {});
        world.RegisterScene(4, "tap", [](eng::World& w) {
            w.BeginBuild();
            eng::Object& board = w.CreateObject("Board");
            eng::Object& back = w.CreateObject("BackPanel");
            back.SetActive(false);
            auto& levels = w.CreateObject("LvlManager").AddComponent<LvlManager>();
            levels._GameBoardPanel = &board;
            levels._Back_Panel = &back;
            w.EndBuild();
        });
        eng::Object& holderObject = world.CreateObject("Holder");
        holder = &holderObject.AddComponent<NeverDestroyData>();
        world.KeepAcrossLoads(holderObject);
        holder->Lvl_No = levelNo;
        world.LoadSceneNow(4);
        world.Frame(kDt);
    }
    LvlManager& Levels() { return *world.FindSingle<LvlManager>(); }
    std::string Shown() {
        eng::Object* level = Levels().InstanciatedLvl;
        return level ? level->Name() : "none";
    }
    int CollidersOn() {
        int on = 0;
        for (auto* c : world.FindAll<eng::PolygonCollider2D>(true)) on += c->Enabled();
        return on;
    }
    void PressBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }

    testsupport::TempFolder folder;
    eng::LogCapture log;
    eng::World world;
    NeverDestroyData* holder = nullptr;
};

class TapLevels : public ::testing::Test, public TapScene {};

TEST_F(TapLevels, ShowsTheChosenLevelAndPrintsTheTemplateCount) {
    Open(5, 3);
    EXPECT_EQ(Shown(), "level3");
    EXPECT_EQ(Levels().InstanciatedLvl->Parent(), Levels()._GameBoardPanel);
    EXPECT_TRUE(log.Contains("5"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(TapLevelsNext, AdvancesWithWrapAroundAndTheReloadedSceneShowsIt) {
    const struct {
        int levels, from, expected;
    } cases[] = {{5, 3, 4}, {5, 4, 0}, {1, 0, 0}, {2, 0, 1}};
    for (const auto& c : cases) {
        TapScene f;
        f.Open(c.levels, c.from);
        f.Levels().NextButton();
        EXPECT_EQ(f.holder->Lvl_No, c.expected) << "stored before the reload";
        f.world.Frame(kDt);  // the reload, at the end of the frame
        f.world.Frame(kDt);  // the new level controller starts
        EXPECT_EQ(f.Shown(), "level" + std::to_string(c.expected))
            << c.levels << " levels from " << c.from;
    }
}

TEST_F(TapLevels, TheBackPanelBlocksTapsAndAnInactiveRegionKeepsItsCollider) {
    Open(2, 0);
    eng::Object* level = Levels().InstanciatedLvl;
    level->Child(1)->SetActive(false);
    PressBack();
    EXPECT_TRUE(world.FindByName("BackPanel"));
    EXPECT_FALSE(level->Child(0)->GetComponent<eng::PolygonCollider2D>()->Enabled());
    EXPECT_TRUE(level->Child(1)->GetComponent<eng::PolygonCollider2D>()->Enabled())
        << "inactive objects are not searched";
    PressBack();
    EXPECT_FALSE(world.FindByName("BackPanel"));
    EXPECT_EQ(CollidersOn(), 2);
}

TEST_F(TapLevels, ALevelNumberOutsideTheListShowsTheFirstWithOneWarning) {
    Open(3, 7);
    EXPECT_EQ(Shown(), "level0");
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("level number 7"));
}

TEST_F(TapLevels, NoPicturesLeaveTheBoardEmptyAndTheButtonsStillWork) {
    Open(0, 0);
    EXPECT_EQ(Shown(), "none");
    EXPECT_TRUE(log.Contains("no tap-colouring pictures"));
    Levels().NextButton();
    world.Frame(kDt);
    EXPECT_EQ(holder->Lvl_No, 0);
    EXPECT_EQ(world.CurrentScene(), 4);
    Levels().Leave();
    world.Frame(kDt);
    EXPECT_EQ(world.CurrentScene(), 0);
}

}  // namespace
}  // namespace Paint
