#pragma once
// The authored state machine an Animator runs: boolean parameters with their starting
// values, states that each play a clip, and transitions between them. Shared by every
// animator that uses it (all palette panels, say).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state that holds still
};

// Taken when its condition holds while `from` plays: the parameter has the wanted value
// (no parameter: always) and, if asked, the state's clip has played to its end.
struct AnimatorTransition {
    std::string from;  // empty: from any state but `to` itself
    std::string to;
    std::string parameter;
    bool value = true;
    bool atClipEnd = false;
};

struct AnimatorController {
    std::map<std::string, bool> parameters;  // every parameter and its starting value
    std::vector<AnimatorState> states;       // the first one plays first
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* FindState(const std::string& name) const {
        for (const auto& s : states) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
};

}  // namespace eng
