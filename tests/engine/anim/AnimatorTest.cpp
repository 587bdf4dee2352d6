/*
 * Checks how keyed tracks, clips and a controller's states drive an object as World::Frame
 * advances time. Most tests build a PanelScene, set a parameter or call Play, step some frames and
 * then read the state, the pose and the calls the Panel recorded. The controller has to be in
 * place before the first frame, as that is when the animator starts on its first state. Two tests
 * build their own world, because they need an object that starts switched off or lacks the usual
 * components.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"

namespace {

using eng::AnimationClip;
using eng::AnimationEvent;
using eng::Animator;
using eng::AnimatorController;
using eng::Ease;
using eng::Track;
using eng::Vec3;

TEST(AnimationTrack, InterpolatesBetweenKeys) {
    Track<float> linear{{{0, 0}, {1, 10}, {3, 30}}, Ease::Linear};
    Track<float> eased{{{0, 0}, {1, 10}}, Ease::InOut};
    struct Case {
        const Track<float>* track;
        float time, expected;
    };
    // Times before the first key or after the last hold that key's value. Easing follows 3u^2 -
    // 2u^3: at u = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives 1.5625.
    const Case cases[] = {
        {&linear, -1, 0},         {&linear, 0, 0},          {&linear, 0.25f, 2.5f},
        {&linear, 1, 10},         {&linear, 2, 20},         {&linear, 3, 30},
        {&linear, 9, 30},         {&eased, 0.25f, 1.5625f}, {&eased, 0.5f, 5},
        {&eased, 0.75f, 8.4375f}, {&eased, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.track->Evaluate(c.time), c.expected)
            << (c.track == &linear ? "linear" : "eased") << " at " << c.time;
    }
    EXPECT_FLOAT_EQ((Track<float>{{{2, 7}}}.Evaluate(0)), 7) << "a single key holds";
}

// A palette panel: it shows itself, and when told to exit slides away and, at the end of
// the slide, hears its animation event.
class Panel : public eng::Component {
public:
    // The frame number goes into the record, so a test can check when the event fired as well as
    // how often.
    void Set_AnimControler() { calls.push_back("Set_AnimControler@" + std::to_string(frame)); }
    void Mark() { calls.push_back("Mark"); }
    std::vector<std::string> calls;
    int frame = 0;
};

std::shared_ptr<AnimationClip> ShowClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Show";
    // Only x and y grow from nothing. z is 1 in both keys and must stay there throughout.
    clip->localScale = {{{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}}, Ease::InOut};
    clip->alpha = {{{0, 0.0f}, {0.5f, 1.0f}}, Ease::Linear};
    return clip;
}

// No length is set, so the keys and the event at 1 second decide where the clip ends; the tests
// see the state's time stop at 1.
std::shared_ptr<AnimationClip> ExitClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Exit";
    clip->localPosition = {{{0, {0, 0, 0}}, {1, {-10, 0, 0}}}, Ease::Linear};
    clip->events.push_back(AnimationEvent::Bind(1.0f, "end", &Panel::Set_AnimControler));
    return clip;
}

// Members are built in the order written: the world must exist before the object, and the object
// before its components. The references point into the world, so they are good only as long as the
// scene lives.
struct PanelScene {
    eng::World world;
    eng::Object& object = world.CreateObject("Panel");
    eng::CanvasGroup& group = object.AddComponent<eng::CanvasGroup>();
    Panel& panel = object.AddComponent<Panel>();
    Animator& animator = object.AddComponent<Animator>();

    explicit PanelScene(std::shared_ptr<AnimatorController> controller = nullptr) {
        if (!controller) {
            controller = std::make_shared<AnimatorController>();
            controller->parameters = {{"isexiting", false}};
            controller->states = {{"Show", ShowClip()}, {"Exit", ExitClip()}};
            // Read as: from Show to Exit when isexiting is true.
            controller->transitions = {{"Show", "Exit", "isexiting", true}};
        }
        animator.controller = controller;
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            // Counted before the world steps, so an event fired during the first frame is recorded
            // as @1.
            ++panel.frame;
            world.Frame(dt);
        }
    }
};

TEST(Animator, TakesTheTransitionWhenTheBoolHolds) {
    PanelScene scene;
    // Three steps reach 0.75 seconds, past the end of Show at 0.5. The state must hold its last
    // pose and not move on by itself.
    scene.Frames(3, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Show");
    EXPECT_FALSE(scene.animator.GetBool("isexiting"));
    scene.animator.SetBool("isexiting", false);
    scene.Frames(1, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Show") << "the condition does not hold yet";

    scene.animator.SetBool("isexiting", true);
    EXPECT_TRUE(scene.animator.GetBool("isexiting"));
    // The transition is taken at the start of the frame and the new state then gets the whole
    // step: 0.25 of the way to -10 is -2.5.
    scene.Frames(1, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Exit");
    EXPECT_FLOAT_EQ(scene.animator.StateTime(), 0.25f) << "the new state starts at 0, then steps";
    EXPECT_FLOAT_EQ(scene.object.LocalPosition().x, -2.5f);
    scene.Frames(4, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Exit") << "no transition leads back";
}

TEST(Animator, ShownAgainItStartsOverFromTheFirstState) {
    PanelScene scene;
    scene.animator.SetBool("isexiting", true);
    scene.Frames(2, 0.25f);
    ASSERT_EQ(scene.animator.CurrentState(), "Exit");
    scene.object.SetActive(false);
    scene.Frames(2, 0.25f);
    scene.object.SetActive(true);
    // Checked before another frame runs, so the reset has to happen inside SetActive. The frame
    // stepped afterwards shows that the old true value does not send it back to Exit.
    EXPECT_EQ(scene.animator.CurrentState(), "Show");
    EXPECT_FALSE(scene.animator.GetBool("isexiting")) << "parameters start over too";
    scene.Frames(1, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Show");
}

TEST(Animator, SwitchedOnForTheFirstTimeItTakesItsFirstPoseAtOnce) {
    // A panel built switched off and first shown in the middle of a frame (by a sequence,
    // after the start pass): the frame drawn next shows it at its animation's start.
    eng::World world;
    eng::Object& object = world.CreateObject("Panel");
    // Switched off before the animator is added, so nothing starts it until SetActive(true).
    // Assigning the controller alone leaves the scale at 1.
    object.SetActive(false);
    auto& group = object.AddComponent<eng::CanvasGroup>();
    auto& animator = object.AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Show", ShowClip()}};
    animator.controller = controller;
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1) << "as built";
    object.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_FLOAT_EQ(object.LocalScale().x, 0);
    EXPECT_FLOAT_EQ(group.alpha, 0);
}

TEST(Animator, PosesTheObjectAtEachTime) {
    PanelScene scene;
    struct Case {
        float dt, scale, alpha;
    };
    // Cumulative times 0.1, 0.25, 0.5, 1.0 (held at the end).
    const Case cases[] = {{0.1f, 0.104f, 0.2f}, {0.15f, 0.5f, 0.5f}, {0.25f, 1, 1}, {0.5f, 1, 1}};
    float t = 0;
    for (const auto& c : cases) {
        scene.Frames(1, c.dt);
        t += c.dt;
        EXPECT_NEAR(scene.object.LocalScale().x, c.scale, 1e-5f) << "at " << t;
        EXPECT_FLOAT_EQ(scene.object.LocalScale().z, 1) << "at " << t;
        EXPECT_NEAR(scene.group.alpha, c.alpha, 1e-5f) << "at " << t;
    }
}

TEST(Animator, EventAtTheClipEndFiresOnce) {
    struct Case {
        const char* what;
        float dt;
        int frames;
        const char* expected;
    };
    const Case cases[] = {
        {"small steps land on the end", 0.25f, 12, "Set_AnimControler@5"},
        {"steps that pass the end", 0.3f, 12, "Set_AnimControler@5"},
        {"one frame jumps far past it", 5.0f, 6, "Set_AnimControler@2"},
    };
    for (const auto& c : cases) {
        PanelScene scene;
        // A frame of no length starts the animator in Show and uses up frame 1. Exit then begins
        // in frame 2, and steps of 0.25 reach 1 second in frame 5, as steps of 0.3 pass it there.
        scene.Frames(1, 0.0f);
        scene.animator.SetBool("isexiting", true);
        scene.Frames(c.frames, c.dt);
        EXPECT_EQ(scene.panel.calls, std::vector<std::string>{c.expected}) << c.what;
        EXPECT_FLOAT_EQ(scene.object.LocalPosition().x, -10) << c.what;
        EXPECT_FLOAT_EQ(scene.animator.StateTime(), 1) << c.what << ": held at the end";
    }
}

TEST(Animator, LoopingClipFiresEachLoop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Wobble";
    clip->loop = true;
    clip->length = 1;
    clip->localPosition = {{{0, {0, 0, 0}}, {1, {4, 0, 0}}}, Ease::Linear};
    clip->events = {AnimationEvent::Bind(0, "start", &Panel::Mark),
                    AnimationEvent::Bind(0.5f, "middle", &Panel::Set_AnimControler)};
    // All four scenes share this controller and its clip, so the state of a run has to live in the
    // animator.
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Idle", clip}};

    struct Case {
        float dt;
        int frames;
        float last;  // one more frame of this length
    };
    // All reach 3.25 s: loops start at 0, 1, 2, 3 and pass their middle at 0.5, 1.5, 2.5.
    for (const Case c :
         {Case{0.25f, 13, 0}, Case{3.25f, 1, 0}, Case{0.5f, 6, 0.25f}, Case{1.0f, 3, 0.25f}}) {
        PanelScene scene(controller);
        scene.Frames(c.frames, c.dt);
        // Where last is 0, the extra frame moves no time and must not fire an event a second time.
        scene.Frames(1, c.last);
        const auto& calls = scene.panel.calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Mark"), 4) << "dt " << c.dt;
        EXPECT_EQ(calls.size() - std::count(calls.begin(), calls.end(), "Mark"), 3u)
            << "dt " << c.dt;
        EXPECT_FLOAT_EQ(scene.object.LocalPosition().x, 1) << "dt " << c.dt << ": 0.25 into a loop";
    }
}

TEST(Animator, EventsOfOneStepFireInTimeOrderAndStopAtAStateChange) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Steps";
    clip->length = 1;
    auto log = std::make_shared<std::vector<std::string>>();
    // The events are listed out of time order on purpose. One step covers all three, yet 0.2 must
    // fire before 0.6, and the Play call at 0.6 must drop the one at 0.9. The lambdas share
    // ownership of the log.
    clip->events = {
        {0.6f, "second",
         [log](eng::Object& o) {
             log->push_back("second");
             o.GetComponent<Animator>()->Play("Other");
         }},
        {0.2f, "first", [log](eng::Object&) { log->push_back("first"); }},
        {0.9f, "never", [log](eng::Object&) { log->push_back("never"); }},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Steps", clip}, {"Other", nullptr}};
    PanelScene scene(controller);
    scene.Frames(1, 1.0f);
    EXPECT_EQ(*log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(scene.animator.CurrentState(), "Other");
}

TEST(Animator, TransitionAtClipEnd) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Exit", ExitClip()}, {"Hidden", nullptr}};
    eng::AnimatorTransition t;
    t.from = "Exit";
    t.to = "Hidden";
    t.atClipEnd = true;
    controller->transitions = {t};
    PanelScene scene(controller);
    scene.Frames(3, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Exit");
    scene.Frames(1, 0.25f);  // reaches the end
    EXPECT_EQ(scene.animator.CurrentState(), "Exit");
    // The end is reached at the close of the fourth step, but transitions are looked at when a
    // frame begins, so Hidden comes one frame later and the end pose gets a frame of its own.
    scene.Frames(1, 0.25f);
    EXPECT_EQ(scene.animator.CurrentState(), "Hidden");
}

TEST(Animator, BadAuthoringIsReportedNotFatal) {
    // Created first, so that it also catches what is logged while the world is built and stepped.
    eng::LogCapture capture;
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"isexiting", false}};
    controller->states = {{"Show", ShowClip()}, {"Exit", ExitClip()}};
    controller->transitions = {{"Show", "Gone", "isexiting", true}};

    // No CanvasGroup to fade, no Panel to call.
    eng::World world;
    eng::Object& object = world.CreateObject("Bare");
    Animator& animator = object.AddComponent<Animator>();
    animator.controller = controller;
    world.Frame(0.1f);
    EXPECT_TRUE(capture.Contains("transition to unknown state 'Gone'"));
    EXPECT_TRUE(capture.Contains("'Show' fades 'Bare', which has no CanvasGroup"));

    // Parameter names are case-sensitive: the misspelt one is reported and isexiting keeps its
    // value.
    animator.SetBool("isExiting", true);
    EXPECT_TRUE(capture.Contains("has no parameter 'isExiting'"));
    EXPECT_FALSE(animator.GetBool("isexiting"));
    animator.SetBool("isexiting", true);
    world.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Show") << "the broken transition is not taken";

    animator.Play("Nowhere");
    EXPECT_TRUE(capture.Contains("has no state 'Nowhere'"));
    animator.Play("Exit");
    // Two seconds pass the event at 1, which looks for a Panel that this object doesn't have.
    world.Frame(2.0f);
    EXPECT_TRUE(
        capture.Contains("animation event 'end' has no component to call on object 'Bare'"));

    Animator& empty = world.CreateObject("Empty").AddComponent<Animator>();
    world.Frame(0.1f);
    EXPECT_TRUE(capture.Contains("animator on 'Empty' has no controller"));
    EXPECT_EQ(empty.CurrentState(), "");
}

}  // namespace
