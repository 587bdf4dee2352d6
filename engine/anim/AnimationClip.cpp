/*
 * Measures a clip and poses an object from its tracks; an empty track leaves its property
 * untouched, and events count towards the length but are not called.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/gfx/CanvasGroup.h"

namespace eng {

float AnimationClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    // Keys are in time order, so a track's last key is its latest; events may be in any order, so
    // the loop below checks each.
    for (const auto* track : {&localPosition, &localScale}) {
        if (!track->Empty()) end = std::max(end, track->keys.back().time);
    }
    if (!alpha.Empty()) end = std::max(end, alpha.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

void AnimationClip::Apply(Object& object, float time) const {
    Apply(object, time, alpha.Empty() ? nullptr : object.GetComponent<CanvasGroup>());
}

void AnimationClip::Apply(Object& object, float time, CanvasGroup* group) const {
    if (!localPosition.Empty()) object.SetLocalPosition(localPosition.Evaluate(time));
    if (!localScale.Empty()) object.SetLocalScale(localScale.Evaluate(time));
    if (!alpha.Empty() && group) group->alpha = alpha.Evaluate(time);
}

}  // namespace eng
