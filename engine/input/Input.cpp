#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

void Input::BeginFrame() {
    wentDown_ = wentUp_ = canceled_ = false;
    keysDown_.clear();
    keysUp_.clear();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    // The mouse copy of a lifted finger arrives just after it, in the same batch.
    bool touchJustEnded = false;

    for (const auto& e : queued_) {
        const bool mouseIgnored = touchOwnsPointer_ || touchJustEnded;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (mouseIgnored) break;
                position_ = e.position;
                pointerIsTouch_ = false;
                if (!held_) {
                    wentDown_ = true;
                    pressPosition_ = e.position;
                }
                held_ = true;
                break;
            case InputEvent::Kind::PointerMove:
                if (mouseIgnored) break;
                position_ = e.position;
                pointerIsTouch_ = false;
                break;
            case InputEvent::Kind::PointerUp:
                if (mouseIgnored) break;
                position_ = e.position;
                pointerIsTouch_ = false;
                if (held_) wentUp_ = true;
                held_ = false;
                break;
            case InputEvent::Kind::TouchDown:
            case InputEvent::Kind::TouchMove:
            case InputEvent::Kind::TouchUp:
                ApplyTouch(e);
                if (e.code == 0 && e.kind == InputEvent::Kind::TouchUp) touchJustEnded = true;
                break;
            case InputEvent::Kind::KeyDown:
                if (!keysHeld_.count(e.code)) keysDown_.insert(e.code);
                keysHeld_.insert(e.code);
                break;
            case InputEvent::Kind::KeyUp:
                if (keysHeld_.erase(e.code)) keysUp_.insert(e.code);
                break;
            case InputEvent::Kind::FocusLost:
                // A press that loses focus ends here, so no stroke stays stuck down.
                if (held_) wentUp_ = canceled_ = true;
                held_ = false;
                for (int k : keysHeld_) keysUp_.insert(k);
                keysHeld_.clear();
                for (auto& t : touches_) t.phase = TouchPhase::Canceled;
                touchOwnsPointer_ = false;
                break;
        }
    }
    queued_.clear();
}

// Touch 0 drives the primary pointer. Some platforms also send a mouse copy of every touch
// (just before or just after it); while touch 0 is down, and for the rest of the batch in
// which it lifts, mouse events are ignored, so a tap is never counted twice.
void Input::ApplyTouch(const InputEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.id == e.code; });
    if (e.kind == InputEvent::Kind::TouchDown) {
        if (it == touches_.end()) {
            touches_.push_back({e.code, e.position, TouchPhase::Began});
        } else {
            it->position = e.position;
            it->phase = TouchPhase::Began;
        }
    } else if (it != touches_.end()) {
        it->position = e.position;
        if (e.kind == InputEvent::Kind::TouchUp)
            it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
    if (e.code == 0) {
        InputEvent pointer = e;
        pointer.kind = e.kind == InputEvent::Kind::TouchDown ? InputEvent::Kind::PointerDown
                       : e.kind == InputEvent::Kind::TouchUp ? InputEvent::Kind::PointerUp
                                                             : InputEvent::Kind::PointerMove;
        position_ = pointer.position;
        pointerIsTouch_ = true;
        if (pointer.kind == InputEvent::Kind::PointerDown) {
            if (!held_) {
                wentDown_ = true;
                pressPosition_ = pointer.position;
            }
            held_ = true;
            touchOwnsPointer_ = true;
        } else if (pointer.kind == InputEvent::Kind::PointerUp) {
            if (held_) wentUp_ = true;
            held_ = false;
            touchOwnsPointer_ = false;
        }
    }
}

}  // namespace eng
