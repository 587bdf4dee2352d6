#pragma once
// Plays an AnimatorController on its object. Each frame, by the world's delta time: first a
// transition whose condition holds is taken (the new state starts at time 0), then the state's
// clip advances, poses the object, and fires every event whose time the step crossed, once
// each, in time order, even when one long frame jumps past several of them.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class CanvasGroup;

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;  // authored

    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;

    // Starts a state from its beginning now, without a transition.
    void Play(const std::string& state);
    const std::string& CurrentState() const { return state_ ? state_->name : kNoState; }
    float StateTime() const { return static_cast<float>(time_); }

    // One step of the state machine; the frame hook calls it with the world's delta time.
    void Advance(float dt);

    // Made (an object switched on for the first time mid-frame, a panel shown by a sequence):
    // the first state's pose is taken at once, so the frame drawn next never shows the object
    // as authored, out of its animation.
    void OnCreate() override;
    void OnStart() override;
    // Shown again: the controller starts over from its first state with its parameters reset.
    void OnReactivated() override;
    void OnFrame() override;

private:
    static const std::string kNoState;
    bool EnsureStarted();
    void Validate() const;
    void Enter(const AnimatorState& state);
    bool TakeTransition();
    bool ClipEnded() const;
    // Poses the object; the canvas group a clip fades is looked up until found.
    void Pose(const AnimationClip& clip, float time);
    void FireEvents(const std::shared_ptr<const AnimationClip>& clip, double from, double to,
                    bool fromStart);
    const std::vector<const AnimationEvent*>& EventsInTimeOrder(
        const std::shared_ptr<const AnimationClip>& clip);

    std::shared_ptr<const AnimatorController> running_;  // the controller state_ points into
    std::map<std::string, bool> values_;
    const AnimatorState* state_ = nullptr;
    unsigned entries_ = 0;  // counts state changes, so events stop when one switches state
    double time_ = 0;       // in the state, not wrapped by looping
    bool fresh_ = true;     // nothing played in this state yet: events at time 0 are still due
    bool warnedNoGroup_ = false;
    bool warnedNoController_ = false;

    // The transitions that can leave the state playing, in their authored order, worked out
    // when it is entered, so that a frame compares no names: where each one goes, and the
    // parameter value it waits for.
    struct Exit {
        const AnimatorState* to;
        const bool* parameter;  // none: no condition on a parameter
        bool value;
        bool atClipEnd;
    };
    std::vector<Exit> exits_;
    Ref<CanvasGroup> group_;
    // A clip's events in time order, sorted once for the clip playing (held, so that its
    // address is never another clip's).
    std::shared_ptr<const AnimationClip> eventsSortedFor_;
    std::vector<const AnimationEvent*> eventOrder_;
};

}  // namespace eng
