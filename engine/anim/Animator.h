#pragma once
// Plays an AnimatorController on its object. Each frame, by the world's delta time: first a
// transition whose condition holds is taken (the new state starts at time 0), then the state's
// clip advances, poses the object, and fires every event whose time the step crossed, once
// each, in time order, even when one long frame jumps past several of them.

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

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
    void FireEvents(const AnimationClip& clip, double from, double to, bool fromStart);

    std::shared_ptr<const AnimatorController> running_;  // the controller state_ points into
    std::map<std::string, bool> values_;
    const AnimatorState* state_ = nullptr;
    unsigned entries_ = 0;  // counts state changes, so events stop when one switches state
    double time_ = 0;       // in the state, not wrapped by looping
    bool fresh_ = true;     // nothing played in this state yet: events at time 0 are still due
    bool warnedNoGroup_ = false;
    bool warnedNoController_ = false;
};

}  // namespace eng
