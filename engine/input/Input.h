#pragma once
// This frame's input. The platform (or a script) queues events between frames; the world
// folds them into this frame's state when the frame begins. Positions are screen pixels
// with the origin at the bottom-left corner.

#include <set>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

inline constexpr int kKeyBack = 27;  // Escape, and the device back button

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind {
        PointerDown, PointerMove, PointerUp,
        TouchDown, TouchMove, TouchUp,
        KeyDown, KeyUp,
        FocusLost,
    };
    Kind kind;
    Vec2 position{};
    int code = 0;  // key code, or touch id
};

class Input {
public:
    void Queue(const InputEvent& e) { queued_.push_back(e); }
    void PointerDown(Vec2 p) { Queue({InputEvent::Kind::PointerDown, p}); }
    void PointerMove(Vec2 p) { Queue({InputEvent::Kind::PointerMove, p}); }
    void PointerUp(Vec2 p) { Queue({InputEvent::Kind::PointerUp, p}); }
    void KeyDown(int code) { Queue({InputEvent::Kind::KeyDown, {}, code}); }
    void KeyUp(int code) { Queue({InputEvent::Kind::KeyUp, {}, code}); }
    void FocusLost() { Queue({InputEvent::Kind::FocusLost}); }

    // Folds the queued events into this frame's state.
    void BeginFrame();

    // Primary pointer (button 0, or touch 0).
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && wentDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && wentUp_; }
    Vec2 MousePosition() const { return position_; }
    // Where the primary pointer last went down. When the press and a move arrive in one
    // frame, MousePosition is already past it; a stroke or a tap starts here.
    Vec2 PressPosition() const { return pressPosition_; }
    // Set when the press ended because focus was lost, not by a release.
    bool PressCanceled() const { return canceled_; }
    // The pointer last came from touch 0 rather than a mouse: once the finger lifts, nothing
    // is under it any more.
    bool PointerIsTouch() const { return pointerIsTouch_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[i]; }

    bool GetKey(int code) const { return keysHeld_.count(code) > 0; }
    bool GetKeyDown(int code) const { return keysDown_.count(code) > 0; }
    bool GetKeyUp(int code) const { return keysUp_.count(code) > 0; }

private:
    void ApplyTouch(const InputEvent& e);
    std::vector<InputEvent> queued_;
    bool held_ = false, wentDown_ = false, wentUp_ = false, canceled_ = false;
    bool touchOwnsPointer_ = false;  // touch 0 is down and drives the pointer
    bool pointerIsTouch_ = false;
    Vec2 position_{};
    Vec2 pressPosition_{};
    std::vector<Touch> touches_;
    std::set<int> keysHeld_, keysDown_, keysUp_;
};

}  // namespace eng
