/*
 * Drives a PointerRouter installed in a World with mouse and touch input, and checks which
 * components hear which events and how many hit tests that costs. Input goes to the World's Input,
 * World::Frame runs the router, and the Probes append to the scene's log, which is compared with
 * the expected list. PointerScene serves the tests of presses, drags and destruction; RestingScene
 * holds the pointer still and changes what lies around it. Both scenes set up camera, colliders
 * and router before their first frame.
 */
#include "engine/physics/PointerRouter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ClipRect.h"
#include "tests/support/Boxes.h"

namespace {

using eng::BoxCollider2D;
using eng::ClipRect;
using eng::PolygonCollider2D;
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
    // Keeps only the address: the log belongs to the scene and has to outlive every event the
    // Probe hears.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerPress() override { Write("Press"); }
    void OnPointerRelease() override { Write("Release"); }
    void OnPointerEnter() override { Write("Enter"); }
    void OnPointerExit() override { Write("Exit"); }

private:
    // The owner's name tells the boxes apart, but two Probes on one object write identical lines.
    void Write(const char* what) { log_->push_back(Owner().Name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Two boxes, A on the left and B on the right, seen by a 1280 x 720 camera.
struct PointerScene {
    World world;
    std::vector<std::string> log;
    Camera* camera;
    eng::PointerRouter* router;

    // The Probes hold the address of this scene's log, so a scene has to stay where it was built
    // and not be copied or moved.
    PointerScene() {
        Object& cam = world.CreateObject("Camera");
        cam.SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetScreenSize(1280, 720);
        for (auto [name, x] : {std::pair{"A", -2.0f}, std::pair{"B", 2.0f}}) {
            AddBox(world, name, {x, 0, 0}).AddComponent<Probe>(&log);
        }
        router = &eng::PointerRouter::Install(world);
        // Worked out last, because the result depends on the camera's place and screen size, both
        // set above.
        overA = camera->WorldToScreenPoint({-2, 0});
        overB = camera->WorldToScreenPoint({2, 0});
    }
    // The name must belong to an object that can still be found, as the result is dereferenced
    // unchecked.
    Object& Get(const char* name) { return *world.FindByName(name); }
    // Screen positions over each box, fixed when the scene is made, so a step can still
    // point at a box that has been switched off or destroyed.
    Vec2 Over(const char* name) const { return std::string(name) == "A" ? overA : overB; }
    Vec2 overA, overB;
    // Four units above the line on which both boxes are centred, clear of either. Unlike Over it
    // asks the camera each time, so it needs a living one.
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
    // The steps capture this by reference, so they can run only while this test's body does.
    auto In = [](PointerScene& s) -> eng::Input& { return s.world.GetInput(); };
    // Within a frame the object left behind hears Exit and Release before the new one hears Press
    // and Enter. A mouse goes on hovering after its release, while a lifted finger also leaves, so
    // touch rows end in an Exit. With only its collider off, a pressed object still hears Exit and
    // Release; once inactive or destroyed it hears neither.
    const Case cases[] = {
        {"tap",
         {[&](PointerScene& s) { In(s).PointerDown(s.Over("A")); },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {"A:Press", "A:Enter", "A:Release"}},
        {"tap within one frame",
         {[&](PointerScene& s) {
             // The button is up again by the end of the frame, yet the press must not be lost:
             // Press and Enter come first, then Release.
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
              // Although the pointer ends the frame over B, this release belongs to A, which held
              // the press, and it is delivered before B is pressed.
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
              // The press is tested where the button went down and the hover where the pointer
              // ended. A therefore gets Press and Enter, then Exit as B is entered, and later the
              // Release even though the button comes up over B.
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
              // The value after the position is the finger's number.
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
              // Finger 1 comes down with no other finger on the screen, so it gets the same events
              // as finger 0 would.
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
              // B must hear nothing of this finger, and its lift in the next frame must not
              // release A, whose Release waits for finger 0.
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
              // The last value is the contact size; 400 makes it a palm, which does not even
              // hover, so there is no Enter either.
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
              // Destroyed before the release is handled, so A hears neither Release nor Exit
              // although it was pressed and hovered.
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
              // Only the listener is off. The box still takes the hit, but nobody on the object
              // writes it down.
              s.Get("A").GetComponent<Probe>()->SetEnabled(false);
              In(s).PointerDown(s.Over("A"));
          },
          [&](PointerScene& s) { In(s).PointerUp(s.Over("A")); }},
         {}},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so no press, hover or log line is left over from the one
        // before.
        PointerScene scene;
        for (const auto& step : c.frames) {
            // The step comes before the frame, so its input and its changes are seen by that same
            // frame.
            step(scene);
            scene.Frame();
        }
        scene.Frame();  // a quiet frame at the end adds nothing
        EXPECT_EQ(scene.log, c.expected) << c.what;
        // Also holds for the rows where the pressed object was destroyed or switched off: the
        // router must not hold on to its collider.
        EXPECT_EQ(scene.router->Pressed(), nullptr) << c.what;
    }
}

TEST(PointerRouter, EveryEnabledComponentOnTheObjectHearsTheEvent) {
    PointerScene scene;
    // A second Probe on A beside the one from the constructor, writing to the same log.
    scene.Get("A").AddComponent<Probe>(&scene.log);
    scene.world.GetInput().PointerDown(scene.Over("A"));
    scene.Frame();
    // An event reaches both components before the next event starts, so the order is Press, Press,
    // Enter, Enter and not two separate pairs.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"A:Press", "A:Press", "A:Enter", "A:Enter"}));
    // The button is still down, and what is pressed is the collider, however many components
    // listen.
    EXPECT_EQ(scene.router->Pressed(), scene.Get("A").GetComponent<Collider2D>());
}

TEST(PointerRouter, NoCameraMeansNothingUnderThePointer) {
    PointerScene scene;
    // A stored position, so it stays usable once the camera is gone.
    const Vec2 overA = scene.Over("A");
    scene.world.Destroy(scene.camera->Owner());
    // A frame between the destruction and the press, so that the press is routed in a world that
    // already lacks its camera.
    scene.Frame();
    scene.world.GetInput().PointerDown(overA);
    scene.Frame();
    EXPECT_TRUE(scene.log.empty());
}

// A mouse resting at the world's origin over "Button"; around it, what a change can bring
// under it: "Below" (behind the button), "Panel" (nearer, off to the right, on "Tray" half way),
// "Hidden" (nearer, switched off), "Off" (nearer, its collider off), "Layered" (nearer, on a
// layer the router ignores), "Shape" (nearer, a triangle beside the pointer), "Dock" (an empty
// root to the left), "Sprite" (no collider at all). "Button" lies under "Board", whose clip
// rectangle holds it.
struct RestingScene {
    World world;
    std::vector<std::string> log;
    Camera* camera;
    eng::PointerRouter* router;
    // Filled by Make. Entries stay when their object is destroyed, so a destroyed object must not
    // be fetched from here again.
    std::map<std::string, Object*> objects;

    RestingScene() {
        Object& cam = world.CreateObject("Camera");
        cam.SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetScreenSize(1280, 720);
        Object& board = Make("Board", {0, 0, 0});
        // Reaches 3 units each way and so holds the whole Button, which covers -1 to 1.
        board.AddComponent<ClipRect>().SetRect({-3, -3}, {3, 3});
        Box("Button", {0, 0, 0}, &board);
        Box("Below", {0, 0, 1});
        // Tray and Panel add up to x = 6, so the box covers 5 to 7 and misses the pointer at 0.
        // Several cases bring it there by undoing those 6 units.
        Box("Panel", {3, 0, -1}, &Make("Tray", {3, 0, 0}));
        Box("Hidden", {0, 0, -1}).SetActive(false);
        Box("Off", {0, 0, -1}).GetComponent<Collider2D>()->SetEnabled(false);
        Box("Layered", {0, 0, -1}).SetLayer(5);
        Object& shape = Make("Shape", {0, 0, -1});
        // Its bounding box starts at (2, 2), so the pointer is outside the box as well as the
        // triangle.
        shape.AddComponent<PolygonCollider2D>(
            std::vector<std::vector<Vec2>>{{{2, 2}, {3, 2}, {2, 3}}});
        shape.AddComponent<Probe>(&log);
        Make("Dock", {-3, 0, 0});
        Make("Sprite", {0, 0, 0});
        router = &eng::PointerRouter::Install(world);
        // Every layer but 5, which keeps Layered out although it lies in front of the Button.
        router->mask.bits = ~(1u << 5);
        // The frame after this move makes the Button hovered. Its Enter is then cleared from the
        // log, so that the cases list only what their change causes.
        world.GetInput().PointerMove(camera->WorldToScreenPoint({0, 0}));
        Frame();
        log.clear();
    }
    // The position is relative to the parent when there is one. A second object of the same name
    // would take the first one's place in the map.
    Object& Make(const char* name, Vec3 at, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent);
        o.SetLocalPosition(at);
        objects[name] = &o;
        return o;
    }
    // Two units wide and high, so it reaches 1 unit to each side of its centre.
    Object& Box(const char* name, Vec3 at, Object* parent = nullptr) {
        Object& o = Make(name, at, parent);
        o.AddComponent<BoxCollider2D>(Vec2{2, 2});
        o.AddComponent<Probe>(&log);
        return o;
    }
    Object& Get(const char* name) { return *objects.at(name); }
    // Only for objects made by Box: Shape has a polygon and Tray no collider at all, and the
    // result is dereferenced unchecked.
    BoxCollider2D& BoxOf(const char* name) { return *Get(name).GetComponent<BoxCollider2D>(); }
    void Frame() { world.Frame(1.0f / 60); }
};

using Change = std::function<void(RestingScene&)>;

// The pointer is not touched again, so the router has to notice by itself that its last answer no
// longer holds. The count of hit tests shows that it tests after a change and not in still frames.
TEST(PointerRouter, ARestingPointerSeesEveryChangeUnderItInTheNextFrame) {
    struct Case {
        const char* what;
        Change change;
        std::vector<std::string> expected;
    };
    // Shared by the cases that bring the Panel under the pointer; at z -1 it is nearer than the
    // Button at 0.
    const std::vector<std::string> toPanel{"Button:Exit", "Panel:Enter"};
    const Case cases[] = {
        {"the panel's parent slides in", [](RestingScene& s) {
             // Tray at -3 plus the Panel's own 3 puts it at 0. Only the parent changes here, so a
             // change must also count for the colliders below it.
             s.Get("Tray").SetLocalPosition({-3, 0, 0});
         }, toPanel},
        {"the panel slides in", [](RestingScene& s) {
             s.Get("Panel").SetPosition({0, 0, -1});
         }, toPanel},
        {"the panel grows", [](RestingScene& s) { s.Get("Panel").SetLocalScale({7, 1, 1}); },
         toPanel},
        {"the panel's parent turns", [](RestingScene& s) {
             // Half a turn swings the Panel from 3 right of the Tray to 3 left of it: 3 - 3 = 0.
             s.Get("Tray").SetLocalRotation(180);
         }, toPanel},
        {"the panel moves to another parent", [](RestingScene& s) {
             // With false the Panel keeps its local x of 3, which under the Dock at -3 becomes 0
             // in the world.
             s.Get("Panel").SetParent(&s.Get("Dock"), false);
         }, toPanel},
        {"the panel's box widens", [](RestingScene& s) { s.BoxOf("Panel").SetSize({14, 2}); },
         toPanel},
        {"the panel's box is offset", [](RestingScene& s) {
             // The box shifts while the object stays: 6 - 6 = 0.
             s.BoxOf("Panel").SetOffset({-6, 0});
         }, toPanel},
        {"the camera moves", [](RestingScene& s) {
             // No collider moves, but the same screen point now looks at x = 6, where the Panel
             // is.
             s.camera->Owner().SetLocalPosition({6, 0, -10});
         }, toPanel},
        {"a collider is added", [](RestingScene& s) {
             s.Box("New", {0, 0, -2});
         }, {"Button:Exit", "New:Enter"}},
        {"an object is switched on", [](RestingScene& s) { s.Get("Hidden").SetActive(true); },
         {"Button:Exit", "Hidden:Enter"}},
        {"a collider is switched on", [](RestingScene& s) {
             s.BoxOf("Off").SetEnabled(true);
         }, {"Button:Exit", "Off:Enter"}},
        {"an object moves to a layer the pointer sees", [](RestingScene& s) {
             s.Get("Layered").SetLayer(0);
         }, {"Button:Exit", "Layered:Enter"}},
        {"a polygon is reshaped", [](RestingScene& s) {
             // The new triangle surrounds the origin, and at z -1 it lies in front of the Button.
             s.Get("Shape").GetComponent<PolygonCollider2D>()->SetPaths(
                 {{{-1, -1}, {1, -1}, {0, 1}}});
         }, {"Button:Exit", "Shape:Enter"}},
        {"the button is switched off", [](RestingScene& s) {
             s.BoxOf("Button").SetEnabled(false);
         }, {"Button:Exit", "Below:Enter"}},
        {"the button's box is offset away", [](RestingScene& s) {
             s.BoxOf("Button").SetOffset({4, 0});
         }, {"Button:Exit", "Below:Enter"}},
        {"the button's box shrinks to a corner of it", [](RestingScene& s) {
             // The box now covers 0.5 to 1 both ways, so it lies inside its old area but no longer
             // holds the pointer.
             s.BoxOf("Button").SetOffset({0.75f, 0.75f});
             s.BoxOf("Button").SetSize({0.5f, 0.5f});
         }, {"Button:Exit", "Below:Enter"}},
        {"the clip rectangle leaves the button out", [](RestingScene& s) {
             // The Button's collider is unchanged and still under the pointer; only its part from
             // (1, 1) on can be hit.
             s.Get("Board").GetComponent<ClipRect>()->SetRect({1, 1}, {3, 3});
         }, {"Button:Exit", "Below:Enter"}},
        {"the clip rectangle is switched off", [](RestingScene& s) {
             // This rectangle would cut the Button off at the pointer, but a disabled one does not
             // clip. The hover stays and nothing is logged, though the change still has to cause a
             // hit test.
             s.Get("Board").GetComponent<ClipRect>()->SetRect({1, 1}, {3, 3});
             s.Get("Board").GetComponent<ClipRect>()->SetEnabled(false);
         }, {}},
        {"the button is destroyed", [](RestingScene& s) { s.world.Destroy(s.Get("Button")); },
         {"Below:Enter"}},
        {"the mask leaves the button's layer out", [](RestingScene& s) {
             // Leaves out layer 0 as well as 5. Below is on layer 0 like the Button, so nothing is
             // entered in its place.
             s.router->mask.bits = ~1u & ~(1u << 5);
         }, {"Button:Exit"}},
    };
    for (const auto& c : cases) {
        RestingScene scene;
        const auto before = scene.router->HitTests();
        // A frame without any change first, to show that the router reuses its answer before
        // something disturbs it.
        scene.Frame();
        EXPECT_EQ(scene.router->HitTests(), before) << c.what << ": a still frame tested";
        c.change(scene);
        scene.Frame();
        EXPECT_EQ(scene.log, c.expected) << c.what;
        const auto after = scene.router->HitTests();
        EXPECT_GT(after, before) << c.what;
        // The new answer must be kept in turn: one more still frame adds neither a hit test nor an
        // event.
        scene.Frame();
        EXPECT_EQ(scene.router->HitTests(), after) << c.what << ": the frame after tested";
        EXPECT_EQ(scene.log, c.expected) << c.what;
    }
}

// The other side of the test above: testing in every frame would pass there if still frames were
// not counted, and here the changes themselves must not set off a test.
TEST(PointerRouter, WhatCannotChangeTheHitCostsNoHitTest) {
    const std::pair<const char*, Change> cases[] = {
        {"nothing", [](RestingScene&) {}},
        {"an object without colliders moves, turns and grows", [](RestingScene& s) {
             // Sprite sits right under the pointer, but with no collider on it or below it, moving
             // it cannot alter the hit.
             s.Get("Sprite").SetLocalPosition({1, 1, 0});
             s.Get("Sprite").SetLocalRotation(30);
             s.Get("Sprite").SetLocalScale({2, 2, 1});
             s.Get("Sprite").SetParent(&s.Get("Dock"));
         }},
        {"an empty object is made and destroyed", [](RestingScene& s) {
             // Made and gone before a frame runs, and without a collider at any time.
             s.world.Destroy(s.world.CreateObject("Brief"));
         }},
        {"the button is given what it has", [](RestingScene& s) {
             // Each setter gets the value already in place, so calling a setter is not enough to
             // count as a change.
             s.Get("Button").SetLocalPosition({0, 0, 0});
             s.Get("Button").SetActive(true);
             s.Get("Button").SetLayer(0);
             s.BoxOf("Button").SetSize({2, 2});
             s.BoxOf("Button").SetOffset({0, 0});
             s.BoxOf("Button").SetEnabled(true);
             s.Get("Board").GetComponent<ClipRect>()->SetRect({-3, -3}, {3, 3});
         }},
        {"a component that is no collider is switched", [](RestingScene& s) {
             // Hovering depends on the collider, so switching off a listener leaves the hit as it
             // was.
             s.Get("Button").GetComponent<Probe>()->SetEnabled(false);
         }},
    };
    for (const auto& [what, change] : cases) {
        RestingScene scene;
        const auto before = scene.router->HitTests();
        change(scene);
        // Two frames, so that a test put off until the frame after the change is caught too.
        scene.Frame();
        scene.Frame();
        EXPECT_EQ(scene.router->HitTests(), before) << what;
        // An unchanged count alone would not show that the Button is still hovered.
        EXPECT_EQ(scene.router->Hovered(), scene.BoxOf("Button").Owner().GetComponent<Collider2D>())
            << what;
        EXPECT_TRUE(scene.log.empty()) << what;
    }
}

}  // namespace
