#pragma once
// An activity scene over a few stand-in pictures, for level-controller tests: `levels`
// pictures named level0, level1 ..., each of two square pieces with polygon colliders,
// a cross-scene holder carrying the level number, and a menu scene 0 to leave to.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/shell/NeverDestroyData.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

struct LevelScene {
    static constexpr float kDt = 1.0f / 60;

    void Open(const std::string& resourcePath, int scene, std::function<void(eng::World&)> build,
              int levels, int levelNo) {
        for (int i = 0; i < levels; ++i) {
            folder.Write(resourcePath + "/level" + std::to_string(i) + ".svg", "");
        }
        auto resources = std::make_shared<eng::Resources>(folder.Path());
        resources->RegisterImporter(resourcePath, [](const std::filesystem::path& file) {
            return std::make_shared<eng::ObjectTemplate>(
                eng::ObjectTemplate{file.stem().string(), [](eng::Object& root) {
                                        for (const char* name : {"piece0", "piece1"}) {
                                            root.GetWorld()
                                                .CreateObject(name, &root)
                                                .AddComponent<eng::PolygonCollider2D>(
                                                    std::vector<std::vector<eng::Vec2>>{
                                                        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
                                        }
                                    }});
        });
        world.SetService(resources);
        world.RegisterScene(0, "menu", [](eng::World&) {});
        world.RegisterScene(scene, "activity", [build](eng::World& w) {
            w.BeginBuild();
            build(w);
            w.EndBuild();
        });
        eng::Object& holderObject = world.CreateObject("Holder");
        holder = &holderObject.AddComponent<Paint::NeverDestroyData>();
        world.KeepAcrossLoads(holderObject);
        holder->Lvl_No = levelNo;
        world.LoadSceneNow(scene);
        world.Frame(kDt);
    }

    // A scene load happens at the end of a frame; the new scene starts in the next one.
    void FinishReload() {
        world.Frame(kDt);
        world.Frame(kDt);
    }

    void PressBack() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }

    TempFolder folder;
    eng::LogCapture log;
    eng::World world;
    Paint::NeverDestroyData* holder = nullptr;
};

}  // namespace testsupport
