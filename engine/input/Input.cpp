/*
 * Folds the queued events, in arrival order, into the state the getters report until the next
 * BeginFrame. Mouse events set the pointer state directly; touches go through the arbiter, whose
 * actions ApplyPointer replays onto the same held and edge flags. The arbiter is consulted at
 * three points: before the queue for a release it still owes, during it for each touch, and after
 * it for waits that have run out. Pinch movement is measured last, from the final finger
 * positions.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kKeySpace = 32;
constexpr float kWheelStepZoom = 1.15f;  // one wheel step zooms by this much

// Such touches stay in touches_ for the rest of their frame, so callers can see the final phase;
// the next BeginFrame removes them.
bool Lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace

void Input::BeginFrame(double now) {
    wentDown_ = wentUp_ = canceled_ = false;
    keysDown_.clear();
    keysUp_.clear();
    gesture_ = {};
    std::erase_if(touches_, Lifted);
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    area_ = nextArea_;
    nextArea_.reset();
    arbiter_.SetArea(area_);
    if (area_) arbiter_.SetPixelsPerReference(area_->pixelsPerReference);
    if (!area_) panning_ = false;
    actions_.clear();
    // A release owed from the last frame has to come before new events; with held_ still set, a
    // new press would not raise wentDown_.
    arbiter_.BeginFrame(actions_);
    ApplyPointer(actions_);

    // A platform may send a mouse copy of every touch, just before or just after it: while a
    // finger is down, and for the rest of the batch in which one lifts, the mouse is ignored,
    // so a tap is never counted twice.
    bool touchJustEnded = false;
    for (const auto& e : queued_) {
        const bool fingerDown = std::any_of(touches_.begin(), touches_.end(),
                                            [](const Touch& t) { return !Lifted(t); });
        const bool mouseIgnored = fingerDown || touchJustEnded;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                if (mouseIgnored) break;
                // A pan takes the button without setting held_, so the button that drags the view
                // is not reported as a press.
                if (!panning_ && StartsPan(e)) {
                    panning_ = true;
                    panButton_ = e.code;
                    panFrom_ = e.position;
                    break;
                }
                if (e.code != 0) break;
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
                if (panning_) {
                    gesture_.pan = gesture_.pan + (e.position - panFrom_);
                    panFrom_ = e.position;
                }
                position_ = e.position;
                pointerIsTouch_ = false;
                break;
            case InputEvent::Kind::PointerUp:
                if (mouseIgnored) break;
                if (panning_ && e.code == panButton_) {
                    panning_ = false;
                    break;
                }
                if (e.code != 0) break;
                position_ = e.position;
                pointerIsTouch_ = false;
                if (held_) wentUp_ = true;
                held_ = false;
                break;
            case InputEvent::Kind::Wheel:
                // Steps multiply: two single steps in a frame zoom by 1.15 * 1.15 = 1.3225, the
                // same as one event of 2. Clamping would not remove a NaN, hence the finite test.
                if (area_ && area_->Contains(e.position) && std::isfinite(e.wheel)) {
                    gesture_.scale *= std::pow(kWheelStepZoom, std::clamp(e.wheel, -20.0f, 20.0f));
                    gesture_.about = e.position;
                }
                break;
            case InputEvent::Kind::TouchDown:
            case InputEvent::Kind::TouchMove:
            case InputEvent::Kind::TouchUp:
                ApplyTouch(e, now);
                if (e.kind == InputEvent::Kind::TouchUp) touchJustEnded = true;
                break;
            case InputEvent::Kind::KeyDown:
                // A repeated KeyDown for a key already held does not count as a new press.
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
                panning_ = false;
                // Held keys are reported up here; a KeyUp arriving later finds nothing to erase,
                // so it is not reported again.
                for (int k : keysHeld_) keysUp_.insert(k);
                keysHeld_.clear();
                for (auto& t : touches_) t.phase = TouchPhase::Canceled;
                arbiter_.CancelAll();
                break;
        }
    }
    queued_.clear();
    actions_.clear();
    // Runs after the events, so a lift or second tap in this frame is counted before its wait is
    // judged over.
    arbiter_.Tick(now, actions_);
    ApplyPointer(actions_);
    FollowPinch();
    gesture_.reset = arbiter_.DoubleTapped();
    gesture_.active = gesture_.active || panning_;
}

// The middle button, or the primary one with space held, drags the view inside the area.
bool Input::StartsPan(const InputEvent& e) const {
    if (!area_ || !area_->Contains(e.position)) return false;
    // Space must already be in keysHeld_, so its KeyDown has to come earlier than the button in
    // the queue.
    return e.code == kMouseMiddle || (e.code == 0 && keysHeld_.count(kKeySpace) > 0);
}

// Updates the touch's own record before telling the arbiter, because a pinch that starts here
// reads both fingers' positions from touches_, including the one that has just landed.
void Input::ApplyTouch(const InputEvent& e, double now) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.id == e.code; });
    if (e.kind == InputEvent::Kind::TouchDown) {
        if (it == touches_.end()) {
            touches_.push_back({e.code, e.position, TouchPhase::Began, e.size, e.pressure});
        } else {
            *it = {e.code, e.position, TouchPhase::Began, e.size, e.pressure};
        }
    } else if (it != touches_.end()) {
        it->position = e.position;
        it->size = std::max(it->size, e.size);
        it->pressure = e.pressure;
        // A touch that lands and moves in one frame still reads Began; one that lands and lifts in
        // one frame reads Ended.
        if (e.kind == InputEvent::Kind::TouchUp)
            it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
    actions_.clear();
    const bool pinchingBefore = arbiter_.Pinching();
    switch (e.kind) {
        case InputEvent::Kind::TouchDown:
            arbiter_.Down(e.code, e.position, e.size, now, actions_);
            break;
        case InputEvent::Kind::TouchMove:
            arbiter_.Move(e.code, e.position, e.size, actions_);
            break;
        default:
            arbiter_.Up(e.code, e.position, now, actions_);
            break;
    }
    ApplyPointer(actions_);
    // The baseline is taken at the moment the pinch starts, so finger movement before it neither
    // zooms nor pans.
    if (!pinchingBefore && arbiter_.Pinching()) {
        for (int i = 0; i < 2; ++i) {
            for (const Touch& t : touches_) {
                if (t.id == arbiter_.PinchFinger(i)) pinchFrom_[i] = t.position;
            }
        }
    }
}

// Edges are raised only when held_ changes: a Down while already held is no new press, and an Up
// or Cancel without a press reports nothing. A Down and Up in one frame leave both edges set.
void Input::ApplyPointer(const TouchArbiter::Actions& actions) {
    for (const PointerAction& a : actions) {
        position_ = a.position;
        pointerIsTouch_ = true;
        switch (a.kind) {
            case PointerAction::Kind::Down:
                if (!held_) {
                    wentDown_ = true;
                    pressPosition_ = a.position;
                }
                held_ = true;
                break;
            case PointerAction::Kind::Move:
                break;
            case PointerAction::Kind::Up:
                if (held_) wentUp_ = true;
                held_ = false;
                break;
            case PointerAction::Kind::Cancel:
                if (held_) wentUp_ = canceled_ = true;
                held_ = false;
                break;
        }
    }
}

// Two fingers: the scale of their spread and the move of their midpoint since last frame.
void Input::FollowPinch() {
    if (!arbiter_.Pinching()) return;
    Vec2 now[2] = {pinchFrom_[0], pinchFrom_[1]};
    for (int i = 0; i < 2; ++i) {
        for (const Touch& t : touches_) {
            if (t.id == arbiter_.PinchFinger(i)) now[i] = t.position;
        }
    }
    const float before =
        std::hypot(pinchFrom_[0].x - pinchFrom_[1].x, pinchFrom_[0].y - pinchFrom_[1].y);
    const float after = std::hypot(now[0].x - now[1].x, now[0].y - now[1].y);
    const Vec2 midBefore = (pinchFrom_[0] + pinchFrom_[1]) * 0.5f;
    const Vec2 midAfter = (now[0] + now[1]) * 0.5f;
    gesture_.active = true;
    gesture_.about = midBefore;
    // Spreads of a pixel or less would give wild ratios, so they leave the scale at 1. Fingers
    // going from (100,100) and (200,100) to (90,100) and (230,100) spread from 100 to 140: scale
    // 1.4, pan (10,0). These assignments replace whatever the wheel or a drag gathered this frame.
    gesture_.scale = before > 1 && after > 1 ? after / before : 1;
    gesture_.pan = midAfter - midBefore;
    pinchFrom_[0] = now[0];
    pinchFrom_[1] = now[1];
}

}  // namespace eng
