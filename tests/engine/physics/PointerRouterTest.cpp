#include "engine/physics/PointerRouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "tests/support/Boxes.h"

namespace {

using eng::BoxCollider2D;
using eng::Camera;
using eng::Collider2D;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
using eng::World;

using testsupport::AddBox;

// Writes "Object:Event" for every pointer event it hears.
class Probe : public eng::Component {
public:
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerPress() override { Write("Press"); }
    void OnPointerRelease() override { Write("Release"); }
    void OnPointerEnter() override { Write("Enter"); }
    void OnPointerExit() override { Write("Exit"); }

private:
    void Write(const char* what) { log_->push_back(Owner().Name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Two boxes, A on the left and B on the right, seen by a 1280 x 720 camera.
struct PointerScene {
    World world;
    std::vector<std::string> log;
    Camera* camera;
    eng::PointerRouter* router;

    PointerScene() {
        Object& cam = world.CreateObject("Camera");
        cam.SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetScreenSize(1280, 720);
        for (auto [name, x] : {std::pair{"A", -2.0f}, std::pair{"B", 2.0f}}) {
            AddBox(world, name, {x, 0, 0}).AddComponent<Probe>(&log);
        }
        router = &eng::PointerRouter::Install(world);
        overA = camera->WorldToScreenPoint({-2, 0});
        overB = camera->WorldToScreenPoint({2, 0});
    }
    Object& Get(const char* name) { return *world.FindByName(name); }
    // Screen positions over each box, fixed when the scene is made, so a step can still
    // point at a box that has been switched off or destroyed.
    Vec2 Over(const char* name) const { return std::string(name) == "A" ? overA : overB; }
    Vec2 overA, overB;
    Vec2 Nowhere() { return camera->WorldToScreenPoint({0, 4}); }
    void Frame() { world.Frame(1.0f / 60); }
};

using Step = std::function<void(PointerScene&)>;

TEST(PointerRouter, DeliversEventsToTheRightColliders) {
    struct Case {
        const char* what;
        std::vector<Step> frames;  // one step per frame
        std::vector<std::string> expected;
    };
    auto In = [](PointerScene& s) -> eng::Input& { return s.world.GetInput(); };
    const Case cases[] = {
        {"tap",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {"A:Press", "A:Enter", "A:Release"}},
        {"tap within one frame",
         {[&](PointerScene& s) {
             In(s).PointerDown(s.Over("A"));
             In(s).PointerUp(s.Over("A"));
         }},
         {"A:Press", "A:Enter", "A:Release"}},
        {"press outside every collider presses nothing",
         {[&](PointerScene& s) { In(s).PointerDown(s.Nowhere()); },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("B")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"B:Enter"}},
        {"release goes to the pressed collider when released elsewhere",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("B")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"A:Press", "A:Enter", "A:Exit", "B:Enter", "A:Release"}},
        {"enter and exit while the pointer is up",
         {[&](PointerScene& s) { In(s).PointerMove(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("B")); },
          [&](PointerScene& s) { In(s).PointerMove(s.Nowhere()); }},
         {"A:Enter", "A:Exit", "B:Enter", "B:Exit"}},
        {"release then a new press in the same frame",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) {
              In(s).PointerUp(s.Over("A"));
              In(s).PointerDown(s.Over("B"));
          },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"A:Press", "A:Enter", "A:Exit", "A:Release", "B:Press", "B:Enter", "B:Release"}},
        {"a press that lands on B leaves A, presses B, then enters it",
         {[&](PointerScene& s) { In(s).PointerMove(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerDown(s.Over("B")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"A:Enter", "A:Exit", "B:Press", "B:Enter", "B:Release"}},
        {"a press and a move in one frame press where the finger landed",
         {[&](PointerScene& s) {
              In(s).PointerDown(s.Over("A"));
              In(s).PointerMove(s.Over("B"));
          },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"A:Press", "A:Enter", "A:Exit", "B:Enter", "A:Release"}},
        {"focus lost during a press ends it",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { In(s).FocusLost(); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {"A:Press", "A:Enter", "A:Release"}},
        {"touch 0 is the pointer",
         {[&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("B"), 0});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("B"), 0});
          }},
         {"B:Press", "B:Enter", "B:Release", "B:Exit"}},
        {"a quick tap with a finger",
         {[&](PointerScene& s) {
             In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("A"), 0});
             In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("A"), 0});
         }},
         {"A:Press", "A:Enter", "A:Release", "A:Exit"}},
        {"finger dragged from A to B",
         {[&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("A"), 0});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchMove, s.Over("B"), 0});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("B"), 0});
          },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("A")); }},
         {"A:Press", "A:Enter", "A:Exit", "B:Enter", "A:Release", "B:Exit", "A:Enter"}},
        {"the first finger down is the pointer, whatever its number",
         {[&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("B"), 1});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("B"), 1});
          }},
         {"B:Press", "B:Enter", "B:Release", "B:Exit"}},
        {"a second finger while the first presses is not",
         {[&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("A"), 0});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("B"), 1});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("B"), 1});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("A"), 0});
          }},
         {"A:Press", "A:Enter", "A:Release", "A:Exit"}},
        {"a palm presses nothing",
         {[&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchDown, s.Over("B"), 0, 400});
          },
          [&](PointerScene& s) {
              In(s).Queue({eng::InputEvent::Kind::TouchUp, s.Over("B"), 0});
          }},
         {}},
        {"destroyed while pressed and hovered",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { s.world.Destroy(s.Get("A")); },
          [&](PointerScene& s) { In(s).PointerMove(s.Over("B")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("B")); }},
         {"A:Press", "A:Enter", "B:Enter"}},
        {"destroyed in the frame of the release",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) {
              s.world.Destroy(s.Get("A"));
              In(s).PointerUp(s.Over("A"));
          }},
         {"A:Press", "A:Enter"}},
        {"collider switched off while pressed still hears the release",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { s.Get("A").GetComponent<Collider2D>()->SetEnabled(false); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {"A:Press", "A:Enter", "A:Exit", "A:Release"}},
        {"object switched off while pressed hears nothing more",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { s.Get("A").SetActive(false); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {"A:Press", "A:Enter"}},
        {"a disabled component hears nothing",
         {[&](PointerScene& s) {
              s.Get("A").GetComponent<Probe>()->SetEnabled(false);
              In(s).PointerDown(s.Over("A"));
          },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {}},
    };
    for (const auto& c : cases) {
        PointerScene scene;
        for (const auto& step : c.frames) {
            step(scene);
            scene.Frame();
        }
        scene.Frame();  // a quiet frame at the end adds nothing
        EXPECT_EQ(scene.log, c.expected) << c.what;
        EXPECT_EQ(scene.router->Pressed(), nullptr) << c.what;
    }
}

TEST(PointerRouter, EveryEnabledComponentOnTheObjectHearsTheEvent) {
    PointerScene scene;
    scene.Get("A").AddComponent<Probe>(&scene.log);
    scene.world.GetInput().PointerDown(scene.Over("A"));
    scene.Frame();
    EXPECT_EQ(scene.log, (std::vector<std::string>{"A:Press", "A:Press", "A:Enter", "A:Enter"}));
    EXPECT_EQ(scene.router->Pressed(), scene.Get("A").GetComponent<Collider2D>());
}

TEST(PointerRouter, NoCameraMeansNothingUnderThePointer) {
    PointerScene scene;
    const Vec2 overA = scene.Over("A");
    scene.world.Destroy(scene.camera->Owner());
    scene.Frame();
    scene.world.GetInput().PointerDown(overA);
    scene.Frame();
    EXPECT_TRUE(scene.log.empty());
}

}  // namespace
