/*
 * Drives a World one Frame call at a time and checks what takes effect at once and what waits for
 * a set point of the frame: destruction, scene loads, start hooks, fixed steps and per-frame
 * hooks. Small components record what reaches them, in a string log or in counters, and the tests
 * compare those records, or the objects that lookups still find, with what is expected. Each test
 * builds its own World, so nothing carries over from one to the next. Within a test the order of
 * calls matters, since many checks look at the state between a request and the frame that carries
 * it out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Records every hook it receives into a shared journal, tagged with its own name.
struct Journal : Component {
    explicit Journal(std::vector<std::string>* log, std::string tag = "", int order = 0)
        : log_(log), tag_(std::move(tag)), order_(order) {}
    void OnCreate() override { log_->push_back(tag_ + ".create"); }
    void OnStart() override { log_->push_back(tag_ + ".start"); }
    void OnFrame() override { log_->push_back(tag_ + ".frame"); }
    void OnDestroy() override { log_->push_back(tag_ + ".destroy"); }
    // Lower values start earlier: a journal made with -10 starts ahead of those left at the
    // default 0.
    int StartOrder() const override { return order_; }
    std::vector<std::string>* log_;
    std::string tag_;
    int order_;
};

// Overrides no hook; the number tells a test which of several instances a lookup returned.
struct Marker : Component {
    int value = 0;
};

// Stands for a collider: the world's hit tests care about its kind alone.
struct Touchable : Component {
    Touchable() : Component(EngineKind::kCollider) {}
};

TEST(World, DestroyTakesEffectAtTheEndOfTheFrame) {
    World world;
    std::vector<std::string> log;
    Object& a = world.CreateObject("a");
    a.AddComponent<Journal>(&log, "a");
    Object& child = world.CreateObject("child", &a);
    child.AddComponent<Marker>();
    world.Frame(0.016f);

    world.Destroy(a);
    EXPECT_EQ(world.FindByName("a"), nullptr) << "lookups never see an object being destroyed";
    // The only Marker sits on the child, so destroying a parent hides its subtree from lookups as
    // well.
    EXPECT_EQ(world.FindSingle<Marker>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 2u) << "the object itself stays until the frame ends";
    // Drops what the first frame logged, so that the log holds only what follows the call to
    // Destroy.
    log.clear();
    world.Frame(0.016f);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"a.destroy"})) << "no frame hook once destroyed";
}

TEST(World, FindSingleSkipsADuplicateBeingDestroyed) {
    World world;
    Object& first = world.CreateObject("first");
    first.AddComponent<Marker>().value = 1;
    Object& second = world.CreateObject("second");
    second.AddComponent<Marker>().value = 2;
    world.Destroy(first);
    ASSERT_NE(world.FindSingle<Marker>(), nullptr);
    // Getting 2 rather than 1 shows that the search goes on past the object being destroyed
    // instead of stopping at it with nothing.
    EXPECT_EQ(world.FindSingle<Marker>()->value, 2);
    second.SetActive(false);
    EXPECT_EQ(world.FindSingle<Marker>(), nullptr) << "inactive objects are not found";
    // With inactive objects included there is still just one: second counts although it is
    // switched off, while first stays out because it is being destroyed.
    EXPECT_EQ(world.FindAll<Marker>(true).size(), 1u);
}

TEST(World, ComponentsInChildrenAreDepthFirstWithOrWithoutInactive) {
    World world;
    Object& root = world.CreateObject("root");
    Object& a = world.CreateObject("a", &root);
    Object& a1 = world.CreateObject("a1", &a);
    Object& b = world.CreateObject("b", &root);
    // The values follow a depth-first walk: root 0, a 1, a1 2, b 3. A breadth-first walk would
    // give 0, 1, 3, 2 and fail below.
    for (auto [o, v] : {std::pair{&root, 0}, {&a, 1}, {&a1, 2}, {&b, 3}}) {
        o->AddComponent<Marker>().value = v;
    }
    auto values = [&](bool includeInactive) {
        std::vector<int> out;
        for (Marker* m : root.GetComponentsInChildren<Marker>(includeInactive)) {
            out.push_back(m->value);
        }
        return out;
    };
    EXPECT_EQ(values(false), (std::vector<int>{0, 1, 2, 3}));
    // Takes out a1 along with a, so both 1 and 2 go missing, though a1's own switch stays on.
    a.SetActive(false);
    EXPECT_EQ(values(false), (std::vector<int>{0, 3}));
    EXPECT_EQ(values(true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(a1.ActiveInHierarchy());
    EXPECT_TRUE(a1.ActiveSelf());
}

TEST(World, ParentingKeepsWorldPlacementAndTemplatesKeepLocalPlacement) {
    World world;
    Object& board = world.CreateObject("board");
    board.SetLocalPosition({2, 3, 0});
    board.SetLocalScale({2, 2, 1});
    Object& piece = world.CreateObject("piece");
    piece.SetLocalPosition({4, 5, 0});
    // The local position is worked out anew so that the piece does not move in the world: (4 - 2)
    // / 2 = 1 across and (5 - 3) / 2 = 1 up, from the board's position and scale.
    piece.SetParent(&board);
    EXPECT_EQ(piece.Position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(piece.LocalPosition(), (Vec3{1, 1, 0}));
    piece.SetParent(nullptr);
    EXPECT_EQ(piece.Position(), (Vec3{4, 5, 0}));

    ObjectTemplate level{"Level", [](Object& root) { root.SetLocalPosition({1, 0, 0}); }};
    // Unlike SetParent, this takes the template's position as local to the parent, so the board
    // moves and scales it: 2 + 1 * 2 = 4 across and 3 + 0 * 2 = 3 up.
    Object& made = world.Instantiate(level, &board);
    EXPECT_EQ(made.Name(), "Level");
    EXPECT_EQ(made.Parent(), &board);
    EXPECT_EQ(made.LocalPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(made.Position(), (Vec3{4, 3, 0}));
}

TEST(World, StartOrderThenCreationOrderAndCreatedDuringThePass) {
    World world;
    std::vector<std::string> log;
    struct Spawner : Journal {
        using Journal::Journal;
        void OnStart() override {
            Journal::OnStart();
            // Made while the start pass is already running; it has to start in that same pass,
            // without waiting for another frame.
            Owner().GetWorld().CreateObject("late").AddComponent<Journal>(log_, "late");
        }
    };
    world.CreateObject("x").AddComponent<Journal>(&log, "x");
    world.CreateObject("s").AddComponent<Spawner>(&log, "s");
    // Created last but ordered -10, so it starts first; x and s share order 0 and keep the order
    // they were created in.
    world.CreateObject("first").AddComponent<Journal>(&log, "first", -10);
    log.clear();
    world.Frame(0.016f);
    std::vector<std::string> starts;
    // Other hooks write to the same log, so only the start lines are picked out for the
    // comparison.
    for (auto& l : log) {
        if (l.ends_with(".start")) starts.push_back(l);
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"first.start", "x.start", "s.start", "late.start"}));
}

// What a start hook makes starts later in the same pass, after everything that was waiting,
// in its own start order: a controller that builds a level before the level's parts start.
TEST(World, ComponentsMadeByAStartHookStartInTheSamePassInTheirOwnOrder) {
    World world;
    std::vector<std::string> log;
    struct Builder : Journal {
        using Journal::Journal;
        void OnStart() override {
            Journal::OnStart();
            World& w = Owner().GetWorld();
            // Both parts are made within one build, and -50 then puts the early part ahead of the
            // other at 5, although it was created second.
            w.BeginBuild();
            w.CreateObject("part").AddComponent<Journal>(log_, "part", 5);
            w.CreateObject("early part").AddComponent<Journal>(log_, "early part", -50);
            w.EndBuild();
        }
    };
    world.CreateObject("waiting").AddComponent<Journal>(&log, "waiting", 10);
    world.CreateObject("builder").AddComponent<Builder>(&log, "builder", -10);
    world.CreateObject("first").AddComponent<Journal>(&log, "first", -20);
    log.clear();
    world.Frame(0.016f);
    std::vector<std::string> starts;
    for (auto& l : log) {
        if (l.ends_with(".start")) starts.push_back(l);
    }
    // Sorting the new parts in with what still waits would put -50 and 5 ahead of waiting at 10.
    // They come after it instead, and their orders count only between the two of them.
    EXPECT_EQ(starts, (std::vector<std::string>{"first.start", "builder.start", "waiting.start",
                                                "early part.start", "part.start"}));
}

TEST(World, ObjectsKeptAcrossLoadsSurviveAndTheRestGoes) {
    World world;
    world.RegisterScene(0, "menu", [](World& w) { w.CreateObject("scene-object"); });
    world.RegisterScene(1, "other", [](World& w) { w.CreateObject("other-object"); });
    world.LoadSceneNow(0);
    // Belongs to no scene's build, yet it would go with the old scene's objects if it were not
    // marked to be kept.
    Object& kept = world.CreateObject("kept");
    world.KeepAcrossLoads(kept);

    EXPECT_TRUE(world.LoadScene(1));
    EXPECT_NE(world.FindByName("scene-object"), nullptr) << "a load happens at the end of frame";
    world.Frame(0.016f);
    EXPECT_EQ(world.FindByName("scene-object"), nullptr);
    EXPECT_NE(world.FindByName("other-object"), nullptr);
    // Compares addresses, so it must be the very same object that survives, not a new one of that
    // name.
    EXPECT_EQ(world.FindByName("kept"), &kept);
    EXPECT_EQ(world.CurrentScene(), 1);
}

TEST(World, AsyncLoadCompletesAFrameLaterAndReportsThroughItsHandle) {
    World world;
    world.RegisterScene(0, "menu", [](World& w) { w.CreateObject("menu"); });
    world.RegisterScene(3, "brush", [](World& w) { w.CreateObject("brush"); });
    world.LoadSceneNow(0);
    struct Loader : Component {
        std::shared_ptr<SceneLoad> handle;
        void OnFrame() override {
            // Asks once only: the stored handle stops the hook from asking for another load in a
            // later frame.
            if (!handle) handle = GetWorld().LoadSceneAsync(3);
        }
    };
    auto& loader = world.FindByName("menu")->AddComponent<Loader>();
    world.Frame(0.016f);
    // Copied out before the next frame, because the load destroys the menu object and the Loader
    // on it; reading loader.handle after that would touch freed memory.
    auto handle = loader.handle;
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->isDone);
    EXPECT_NE(world.FindByName("menu"), nullptr);
    world.Frame(0.016f);
    EXPECT_TRUE(handle->isDone);
    EXPECT_NE(world.FindByName("brush"), nullptr);
    EXPECT_EQ(world.FindByName("menu"), nullptr);
}

TEST(World, UnknownSceneIndexIsOneWarningAndNothingChanges) {
    LogCapture capture;
    World world;
    world.RegisterScene(0, "menu", [](World& w) { w.CreateObject("menu"); });
    world.LoadSceneNow(0);
    EXPECT_FALSE(world.LoadScene(9));
    // A negative index is as unknown as 9, and each of the two requests gives one warning, hence
    // the 2 expected below.
    auto handle = world.LoadSceneAsync(-1);
    world.Frame(0.016f);
    // A second frame, because an asynchronous load completes a frame after an ordinary one; a load
    // queued by mistake would have replaced the menu by now.
    world.Frame(0.016f);
    EXPECT_NE(world.FindByName("menu"), nullptr);
    EXPECT_EQ(capture.Warnings(), 2);
    EXPECT_TRUE(capture.Contains("9"));
    // Either answer will do for an unknown scene: no handle at all, or one marked as failed.
    EXPECT_TRUE(handle == nullptr || handle->failed);
}

TEST(World, FixedStepsFollowAccumulatedTime) {
    World world;
    struct Stepper : Component {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto& s = world.CreateObject("s").AddComponent<Stepper>();
    world.Frame(0.05f);  // 2.5 steps of 0.02
    EXPECT_EQ(s.steps, 2);
    world.Frame(0.01f);  // 0.5 + 0.5 carried over
    EXPECT_EQ(s.steps, 3);
    world.Frame(10.0f);  // a long stall is capped, not replayed in full
    // At most 8 steps may run in one frame; replaying all 10 seconds in steps of 0.02 would take
    // 500.
    EXPECT_LE(s.steps, 3 + 8);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Counts the per-frame hooks it overrides; the others it leaves as the base's.
struct FrameCounter : Component {
    void OnFrame() override { ++frames; }
    int frames = 0;
};
struct RenderCounter : Component {
    void OnAfterRender() override { ++renders; }
    int renders = 0;
};
// Overrides OnFrame a second time and calls the one it inherits, so frames and ownFrames rise
// together when the most derived override is the one called.
struct StepCounter : FrameCounter {
    void OnFixedStep() override { ++steps; }
    void OnFrame() override {
        FrameCounter::OnFrame();
        ++ownFrames;
    }
    int steps = 0, ownFrames = 0;
};

TEST(World, PerFrameHooksReachEveryComponentThatHasThemFrameAfterFrame) {
    World world;
    // Makes a step as long as a frame, so four frames should bring about four steps; the check
    // below accepts 3, as rounding in the summed time can leave the last one not yet due.
    world.fixedDeltaTime = 1.0f / 60;
    Object& o = world.CreateObject("o");
    auto& frames = o.AddComponent<FrameCounter>();
    auto& renders = o.AddComponent<RenderCounter>();
    auto& steps = o.AddComponent<StepCounter>();
    o.AddComponent<Marker>();  // has none of them
    for (int i = 0; i < 4; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(frames.frames, 4);
    EXPECT_EQ(renders.renders, 4);
    EXPECT_EQ(steps.frames, 4) << "through the override of a class between";
    EXPECT_EQ(steps.ownFrames, 4);
    EXPECT_GE(steps.steps, 3);
}

// One world changed step by step: each step either can change what a point touches (the
// hit-test version moves on) or cannot (it stays).
TEST(World, HitTestVersionMovesOnOnlyForChangesToWhatCanBeTouched) {
    World world;
    Object& tray = world.CreateObject("tray");
    Object& panel = world.CreateObject("panel", &tray);
    Object& dock = world.CreateObject("dock");
    Object& leaf = world.CreateObject("leaf", &panel);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    // The rows build on each other and must keep their order. Nothing can be touched until leaf
    // gets its Touchable, and once panel hangs under dock, moving tray no longer matters. The dock
    // stays switched off from its row on, yet changes to the leaf below it still count. Destroying
    // leaf moves the version at once, so the frame that removes it does not; no row after that
    // frame may use leaf.
    const Step steps[] = {
        {"an empty tree moves", [&] { tray.SetLocalPosition({1, 0, 0}); }, false},
        {"a component of another kind", [&] { leaf.AddComponent<Marker>(); }, false},
        {"a collider under the panel", [&] { leaf.AddComponent<Touchable>(); }, true},
        {"its grandparent moves", [&] { tray.SetLocalPosition({2, 0, 0}); }, true},
        {"the same place again", [&] { tray.SetLocalPosition({2, 0, 0}); }, false},
        {"an object beside it moves", [&] { dock.SetLocalRotation(10); }, false},
        {"the panel goes to the dock", [&] { panel.SetParent(&dock); }, true},
        {"its old parent moves", [&] { tray.SetLocalScale({2, 2, 1}); }, false},
        {"its new parent moves", [&] { dock.SetLocalScale({2, 2, 1}); }, true},
        {"its new parent is switched off", [&] { dock.SetActive(false); }, true},
        {"the leaf's layer", [&] { leaf.SetLayer(3); }, true},
        {"the same layer", [&] { leaf.SetLayer(3); }, false},
        {"the collider switched off", [&] { leaf.GetComponent<Touchable>()->SetEnabled(false); },
         true},
        {"another component switched off", [&] { leaf.GetComponent<Marker>()->SetEnabled(false); },
         false},
        {"the leaf destroyed", [&] { world.Destroy(leaf); }, true},
        {"its end at the frame's end", [&] { world.Frame(0.016f); }, false},
        {"the dock, now empty, moves", [&] { dock.SetLocalPosition({5, 5, 0}); }, false},
    };
    for (const Step& step : steps) {
        const auto before = world.HitTestVersion();
        step.change();
        // Only asks whether the version differs, so a single change may move it on by more than
        // one.
        EXPECT_EQ(world.HitTestVersion() != before, step.moves) << step.what;
    }
}

// A component that could not start (switched off, on an inactive object) starts, and gets
// its frame hook, in the first frame after the change that lets it, however many still frames
// came before; one that goes stops getting it.
TEST(World, WaitingComponentsStartAndHookInTheFirstFrameTheyCan) {
    struct Case {
        const char* what;
        std::function<FrameCounter&(World&)> make;  // made before some still frames
        std::function<void(World&, FrameCounter&)> change;
        int framesAfter;  // frame hooks it gets in the two frames after the change
    };
    const Case cases[] = {
        {"enabled later",
         [](World& w) -> FrameCounter& {
             auto& c = w.CreateObject("o").AddComponent<FrameCounter>();
             // Switched off before any frame has run, so the component has not started when the
             // still frames pass.
             c.SetEnabled(false);
             return c;
         },
         [](World&, FrameCounter& c) { c.SetEnabled(true); }, 2},
        {"its object switched on later",
         [](World& w) -> FrameCounter& {
             Object& o = w.CreateObject("o");
             o.SetActive(false);
             return o.AddComponent<FrameCounter>();
         },
         [](World&, FrameCounter& c) { c.Owner().SetActive(true); }, 2},
        {"moved from an inactive parent to the root",
         [](World& w) -> FrameCounter& {
             Object& parent = w.CreateObject("parent");
             parent.SetActive(false);
             // The object's own switch is on and only its parent holds it back, so moving it to
             // the root is enough to let it start.
             return w.CreateObject("o", &parent).AddComponent<FrameCounter>();
         },
         [](World&, FrameCounter& c) { c.Owner().SetParent(nullptr); }, 2},
        {"made in a build after still frames",
         [](World& w) -> FrameCounter& { return w.CreateObject("o").AddComponent<FrameCounter>(); },
         [](World& w, FrameCounter&) {
             w.BeginBuild();
             // A second counter, made after the still frames; the lookup by name at the end of the
             // loop checks that it too gets both frames.
             w.CreateObject("late").AddComponent<FrameCounter>();
             w.EndBuild();
         }, 2},
        {"switched off again",
         [](World& w) -> FrameCounter& { return w.CreateObject("o").AddComponent<FrameCounter>(); },
         [](World&, FrameCounter& c) { c.SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        World world;
        FrameCounter& counter = c.make(world);
        // Nothing changes in these frames, so a world that gave up looking for components to start
        // would miss the change that follows.
        for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
        // Taken after the still frames, because a counter that was running has 3 by now and one
        // that was held back has 0.
        const int before = counter.frames;
        c.change(world, counter);
        world.Frame(1.0f / 60);
        world.Frame(1.0f / 60);
        EXPECT_EQ(counter.frames - before, c.framesAfter) << c.what;
        // Only the case with a build makes an object of this name; the others skip the check.
        if (Object* late = world.FindByName("late")) {
            EXPECT_EQ(late->GetComponent<FrameCounter>()->frames, 2) << c.what;
        }
    }
}

}  // namespace
}  // namespace eng
