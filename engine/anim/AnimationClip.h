#pragma once
// A small tween clip: keyframed tracks for an object's local position, local scale and
// alpha, and events at clip times. Clips are authored data and may be shared by several
// animators.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {

class CanvasGroup;

enum class Ease { Linear, InOut };

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// Between two keys the value moves linearly or eased in and out; before the first key it
// holds the first value, after the last key the last value.
template <class T>
struct Track {
    std::vector<Keyframe<T>> keys;  // in time order
    Ease ease = Ease::Linear;
    bool Empty() const { return keys.empty(); }
    T Evaluate(float time) const;
};

// Something the clip does at a time: a call on the animated object, usually an operation of
// one of its components (see Bind).
struct AnimationEvent {
    float time = 0;
    std::string name;  // for messages
    std::function<void(Object&)> call;

    // An event that calls `operation` on the component of type C on the animated object.
    template <class C>
    static AnimationEvent Bind(float time, std::string name, void (C::*operation)());
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    float length = 0;  // seconds; 0 means the time of the last key or event
    Track<Vec3> localPosition;
    Track<Vec3> localScale;
    Track<float> alpha;  // sets the CanvasGroup alpha on the same object
    std::vector<AnimationEvent> events;

    float Length() const;
    // Poses the object as the clip has it at a time within [0, Length()].
    void Apply(Object& object, float time) const;
    // The same, with the object's canvas group already found (none: the alpha goes nowhere).
    void Apply(Object& object, float time, CanvasGroup* group) const;
};

}  // namespace eng

// --- templates ---------------------------------------------------------------------

namespace eng {
namespace anim_detail {
inline float Lerp(float a, float b, float u) {
    return a + (b - a) * u;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float u) {
    return {Lerp(a.x, b.x, u), Lerp(a.y, b.y, u), Lerp(a.z, b.z, u)};
}
}  // namespace anim_detail

template <class T>
T Track<T>::Evaluate(float time) const {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const Keyframe<T>& a = keys[i - 1];
    const Keyframe<T>& b = keys[i];
    const float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    if (ease == Ease::InOut) u = u * u * (3 - 2 * u);
    return anim_detail::Lerp(a.value, b.value, u);
}

template <class C>
AnimationEvent AnimationEvent::Bind(float time, std::string name, void (C::*operation)()) {
    AnimationEvent e;
    e.time = time;
    e.name = name;
    e.call = [operation, name](Object& object) {
        if (C* target = object.GetComponent<C>()) {
            (target->*operation)();
        } else {
            Log::Warning("animation event '" + name + "' has no component to call on object '" +
                         object.Name() + "'");
        }
    };
    return e;
}

}  // namespace eng
