/*
 * Runs a controller's state machine on one object. Advance first makes sure the controller is
 * started, takes at most one transition, moves the state's time on, poses the object and then
 * fires the events it passed. Every change of state goes through Enter, which resets the time and
 * rebuilds the exits that TakeTransition tests. The state and exits point into the running
 * controller and the parameter values, so all of them are replaced together when the controller
 * changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"

namespace eng {

namespace {

// A frame longer than this many loops of a clip fires only the events of the last ones.
constexpr double kMaxLoopsPerStep = 64;

}  // namespace

const std::string Animator::kNoState;

void Animator::OnCreate() {
    // A controller given after the component was added is taken at the start pass.
    if (controller) EnsureStarted();
}

void Animator::OnStart() {
    EnsureStarted();
}

void Animator::OnReactivated() {
    // Forgetting the running controller makes EnsureStarted treat the same one as new, which
    // resets the parameters and enters the first state again.
    running_ = nullptr;
    EnsureStarted();
}

void Animator::OnFrame() {
    Advance(GetWorld().DeltaTime());
}

// Cheap to call before every operation: it does work only when the controller differs from the
// running one. True means a controller is running, not that there is a state; one without states
// leaves state_ null.
bool Animator::EnsureStarted() {
    if (!controller) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("animator on '" + Owner().Name() + "' has no controller");
        }
        running_ = nullptr;
        state_ = nullptr;
        return false;
    }
    if (running_ == controller) return true;
    running_ = controller;
    // Copied before Enter, because the exits keep pointers to these values. The copy also keeps
    // SetBool from changing the controller that other animators share.
    values_ = running_->parameters;
    state_ = nullptr;
    exits_.clear();
    Validate();
    if (!running_->states.empty()) Enter(running_->states.front());
    return true;
}

// Only warns. Enter later leaves out transitions whose target or parameter is unknown.
void Animator::Validate() const {
    for (const auto& t : running_->transitions) {
        if (!t.from.empty() && !running_->FindState(t.from)) {
            Log::Warning("animator on '" + Owner().Name() + "': transition from unknown state '" +
                         t.from + "'");
        }
        if (!running_->FindState(t.to)) {
            Log::Warning("animator on '" + Owner().Name() + "': transition to unknown state '" +
                         t.to + "'");
        }
        if (!t.parameter.empty() && !running_->parameters.count(t.parameter)) {
            Log::Warning("animator on '" + Owner().Name() + "': transition on unknown parameter '" +
                         t.parameter + "'");
        }
    }
}

void Animator::SetBool(const std::string& parameter, bool value) {
    if (!EnsureStarted()) return;
    auto it = values_.find(parameter);
    if (it == values_.end()) {
        Log::Warning("animator on '" + Owner().Name() + "' has no parameter '" + parameter + "'");
        return;
    }
    // The exits read this same value through their pointers, so the change counts from the next
    // TakeTransition, with no rebuild.
    it->second = value;
}

// Does not start the controller, being const; before the start it answers with the authored value.
bool Animator::GetBool(const std::string& parameter) const {
    auto it = values_.find(parameter);
    if (it != values_.end()) return it->second;
    if (controller) {
        auto authored = controller->parameters.find(parameter);
        if (authored != controller->parameters.end()) return authored->second;  // not started yet
    }
    Log::Warning("animator on '" + Owner().Name() + "' has no parameter '" + parameter + "'");
    return false;
}

void Animator::Play(const std::string& state) {
    if (!EnsureStarted()) return;
    if (const AnimatorState* s = running_->FindState(state)) {
        Enter(*s);
    } else {
        Log::Warning("animator on '" + Owner().Name() + "' has no state '" + state + "'");
    }
}

void Animator::Enter(const AnimatorState& state) {
    state_ = &state;
    time_ = 0;
    fresh_ = true;
    // FireEvents compares this count to notice a change of state, even when the same state is
    // entered again.
    ++entries_;
    exits_.clear();
    for (const auto& t : running_->transitions) {
        if (!t.from.empty() && t.from != state.name) continue;
        // Without this, a transition from any state would restart its own target on every step
        // while its condition held.
        if (t.to == state.name) continue;
        const bool* parameter = nullptr;
        if (!t.parameter.empty()) {
            auto it = values_.find(t.parameter);
            if (it == values_.end()) continue;  // a parameter it does not have never holds
            parameter = &it->second;  // the map's values stay put while it runs
        }
        if (const AnimatorState* target = running_->FindState(t.to)) {
            exits_.push_back({target, parameter, t.value, t.atClipEnd});
        }
    }
    if (!state.clip) return;
    if (!state.clip->alpha.Empty() && !Owner().GetComponent<CanvasGroup>() && !warnedNoGroup_) {
        warnedNoGroup_ = true;
        Log::Warning("animation '" + state.clip->name + "' fades '" + Owner().Name() +
                     "', which has no CanvasGroup");
    }
    // Posed at once, so the object shows the new state's start even before the next Advance.
    Pose(*state.clip, 0);
}

void Animator::Pose(const AnimationClip& clip, float time) {
    CanvasGroup* group = nullptr;
    if (!clip.alpha.Empty()) {
        group = group_.Get();
        if (!group) group_ = group = Owner().GetComponent<CanvasGroup>();
    }
    clip.Apply(Owner(), time, group);
}

// The time is not wrapped, so a looping clip counts as ended from the end of its first pass
// onwards. A state without a clip has ended from the start.
bool Animator::ClipEnded() const {
    return !state_->clip || time_ >= state_->clip->Length();
}

bool Animator::TakeTransition() {
    // The first exit that holds wins, so the authored order of transitions is their priority.
    for (const Exit& exit : exits_) {
        if (exit.parameter && *exit.parameter != exit.value) continue;
        if (exit.atClipEnd && !ClipEnded()) continue;
        const AnimatorState* target = exit.to;
        Enter(*target);  // makes the exits anew: nothing of this loop is read after it
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!EnsureStarted() || !state_) return;
    TakeTransition();
    // Keep the clip alive even if an event swaps the controller.
    const std::shared_ptr<const AnimationClip> clip = state_->clip;
    // Read after TakeTransition, since Enter resets both; a state just entered gets this step's
    // whole time.
    const double from = time_;
    const bool fromStart = fresh_;
    time_ += std::max(dt, 0.0f);
    fresh_ = false;
    if (!clip) return;

    const double length = clip->Length();
    const bool loops = clip->loop && length > 0;
    const double to = time_;
    // Stopping exactly at the length lets ClipEnded hold, and keeps an event at the very end from
    // firing again, as the next step starts from there.
    if (!loops) time_ = std::min(time_, length);
    const double shown = loops ? std::fmod(to, length) : time_;
    Pose(*clip, static_cast<float>(shown));
    FireEvents(clip, from, to, fromStart);
}

const std::vector<const AnimationEvent*>& Animator::EventsInTimeOrder(
    const std::shared_ptr<const AnimationClip>& clip) {
    // The cached pointers stay valid because eventsSortedFor_ keeps the clip that owns the events
    // alive.
    if (eventsSortedFor_ == clip) return eventOrder_;
    eventsSortedFor_ = clip;
    eventOrder_.clear();
    for (const auto& e : clip->events) eventOrder_.push_back(&e);
    // Stable, so events at the same time fire in their authored order.
    std::stable_sort(
        eventOrder_.begin(), eventOrder_.end(),
        [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    return eventOrder_;
}

// Fires the events met on the way from `from` to `to` (state time, not wrapped), each once;
// an event exactly at `from` already fired in the step that ended there, unless the state has
// only just begun.
void Animator::FireEvents(const std::shared_ptr<const AnimationClip>& held, double from,
                          double to, bool fromStart) {
    const AnimationClip& clip = *held;
    if (clip.events.empty()) return;
    const std::vector<const AnimationEvent*>& order = EventsInTimeOrder(held);

    const double length = clip.Length();
    const bool loops = clip.loop && length > 0;
    double firstLoop = 0, lastLoop = 0;
    if (loops) {
        // With a length of 0.5, a step from 0.4 to 1.2 covers loops 0 to 2. An event at 0.1 falls
        // at 0.1, 0.6 and 1.1, and fires for the last two.
        firstLoop = std::max(0.0, std::floor(from / length));
        lastLoop = std::floor(to / length);
        // With a length of 0.5, a step from 0 to 50 ends in loop 100 and starts at loop 36; events
        // of earlier loops are skipped.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
    }
    const unsigned entries = entries_;
    Object& owner = Owner();
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent* e : order) {
            const double at = loop * length + e->time;
            const bool reached = fromStart ? at >= from : at > from;
            if (!reached || at > to) continue;
            if (e->call) {
                e->call(owner);
            } else {
                Log::Warning("animation event '" + e->name + "' of '" + clip.name +
                             "' calls nothing");
            }
            // An event that starts another state ends this clip's events.
            if (entries_ != entries) return;
        }
    }
}

}  // namespace eng
