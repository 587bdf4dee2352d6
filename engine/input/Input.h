#pragma once
// This frame's input. The platform (or a script) queues events between frames; the world
// folds them into this frame's state when the frame begins. Positions are screen pixels
// with the origin at the bottom-left corner.

#include <optional>
#include <set>
#include <vector>

#include "engine/input/TouchArbiter.h"
#include "engine/math/Vec.h"

namespace eng {

inline constexpr int kKeyBack = 27;  // Escape, and the device back button
inline constexpr int kMouseMiddle = 2;  // the middle button's number (0 is the primary)

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    float size = 0;      // contact width in screen pixels; 0 when the platform does not say
    float pressure = 0;  // 0..1 where the platform gives one, else 0
};

// What the fingers, the wheel or a panning drag asked of a zoomable view this frame, in screen
// pixels: scale by `scale` about `about`, then move by `pan`.
struct ViewGesture {
    float scale = 1;
    Vec2 about{};
    Vec2 pan{};
    bool reset = false;   // a double tap
    bool active = false;  // a pinch or a panning drag is under way
};

struct InputEvent {
    enum class Kind {
        PointerDown, PointerMove, PointerUp,
        TouchDown, TouchMove, TouchUp,
        KeyDown, KeyUp,
        FocusLost,
        Wheel,
    };
    Kind kind;
    Vec2 position{};
    int code = 0;       // key code, touch id, or mouse button (0 primary, kMouseMiddle)
    float size = 0;     // a touch's contact width in screen pixels (0: unknown)
    float pressure = 0; // a touch's pressure, 0..1 (0: unknown)
    float wheel = 0;    // wheel steps, away from the user positive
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

    // Folds the queued events into this frame's state; `now` (seconds) times held touches.
    void BeginFrame(double now = 0);

    // Where fingers may pinch next frame (the zoomable picture, set every frame by its view;
    // it lapses when nobody sets it). Also panning drags and the wheel work only there.
    void SetGestureArea(const GestureArea& area) { nextArea_ = area; }
    const ViewGesture& Gesture() const { return gesture_; }
    // The primary press has painted or filled: from now on a second finger is ignored.
    void MarkPressUsed() { arbiter_.MarkPressUsed(); }
    bool Pinching() const { return arbiter_.Pinching(); }

    // Primary pointer (button 0, or the finger that presses).
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && wentDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && wentUp_; }
    Vec2 MousePosition() const { return position_; }
    // Where the primary pointer last went down. When the press and a move arrive in one
    // frame, MousePosition is already past it; a stroke or a tap starts here.
    Vec2 PressPosition() const { return pressPosition_; }
    // Set when the press ended because focus was lost, not by a release.
    bool PressCanceled() const { return canceled_; }
    // The pointer last came from a finger rather than a mouse: once the finger lifts, nothing
    // is under it any more.
    bool PointerIsTouch() const { return pointerIsTouch_; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[i]; }

    bool GetKey(int code) const { return keysHeld_.count(code) > 0; }
    bool GetKeyDown(int code) const { return keysDown_.count(code) > 0; }
    bool GetKeyUp(int code) const { return keysUp_.count(code) > 0; }

private:
    void ApplyTouch(const InputEvent& e, double now);
    void ApplyPointer(const TouchArbiter::Actions& actions);
    bool StartsPan(const InputEvent& e) const;
    void FollowPinch();
    std::vector<InputEvent> queued_;
    TouchArbiter arbiter_;
    TouchArbiter::Actions actions_;
    std::optional<GestureArea> nextArea_, area_;
    ViewGesture gesture_;
    bool panning_ = false;  // the middle button, or space and the primary, drags the view
    int panButton_ = 0;
    Vec2 panFrom_{};
    Vec2 pinchFrom_[2]{};
    bool held_ = false, wentDown_ = false, wentUp_ = false, canceled_ = false;
    bool pointerIsTouch_ = false;
    Vec2 position_{};
    Vec2 pressPosition_{};
    std::vector<Touch> touches_;
    std::set<int> keysHeld_, keysDown_, keysUp_;
};

}  // namespace eng
