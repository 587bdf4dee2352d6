#pragma once
// Decides what each finger on the screen does: which one drives the primary pointer, which
// are resting fingers or a palm (ignored), and when two fingers make a pinch instead.
//
//   - A palm-sized contact (wider than kPalmSize reference pixels) never presses anything; a
//     finger that spreads to palm size while pressing cancels its press.
//   - The first finger that lands while no finger presses becomes the primary pointer. A
//     finger landing while another presses is a resting finger and is ignored, except:
//   - Inside the gesture area (the zoomable picture) a landing finger is held back for up to
//     kPinchWindow before it presses. A second finger landing in that time, or while the
//     first one's press has not yet been used (MarkPressUsed), starts a pinch instead: the
//     held press is dropped, or a live press canceled, and neither finger presses until both
//     have lifted. A finger that moves more than kTapSlop presses at once, where it landed.
//   - When the area asks for it, a quick tap there waits up to kDoubleTapWindow for a second
//     one; two quick taps close together are a double tap and press nothing. A lone quick
//     tap presses late (press, then its release in the next frame).
//
// The arbiter only decides; Input applies the pointer actions it returns.

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

// A screen rectangle (pixels, origin bottom-left) where fingers may pinch.
struct GestureArea {
    float left = 0, bottom = 0, right = 0, top = 0;
    float pixelsPerReference = 1;  // screen pixels per pixel of the 1280 x 720 reference
    bool doubleTapResets = false;  // quick taps wait to see whether a second one follows
    // Whether a point of the rectangle is really the view's (not a panel or button above it);
    // none: all of it is.
    std::function<bool(Vec2)> uncovered;
    bool Contains(Vec2 p) const {
        return p.x >= left && p.x < right && p.y >= bottom && p.y < top &&
               (!uncovered || uncovered(p));
    }
};

struct PointerAction {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    Vec2 position{};
};

class TouchArbiter {
public:
    static constexpr double kPinchWindow = 0.15;     // seconds
    static constexpr double kDoubleTapWindow = 0.3;  // seconds from the first lift
    static constexpr float kTapSlop = 10;            // reference pixels
    static constexpr float kDoubleTapReach = 60;     // reference pixels between the taps
    static constexpr float kPalmSize = 220;          // reference pixels across

    using Actions = std::vector<PointerAction>;

    // The area for this frame's events; none outside the picture activities.
    void SetArea(std::optional<GestureArea> area) { area_ = area; }
    // The scale for palm sizes where no area says it.
    void SetPixelsPerReference(float scale) { pixelsPerReference_ = scale; }

    // Start of a frame: the release of a tap pressed late in the previous frame.
    void BeginFrame(Actions& out);
    void Down(int id, Vec2 p, float size, double now, Actions& out);
    void Move(int id, Vec2 p, float size, Actions& out);
    void Up(int id, Vec2 p, double now, Actions& out);
    // End of a frame's events: held presses and waiting taps whose time is up.
    void Tick(double now, Actions& out);
    void CancelAll();

    // The primary press has painted or filled something: a second finger is now ignored.
    void MarkPressUsed() { used_ = true; }

    bool Pinching() const { return pinch_[0] >= 0; }
    int PinchFinger(int i) const { return pinch_[i]; }
    // A double tap ended this frame (cleared by BeginFrame).
    bool DoubleTapped() const { return doubleTapped_; }
    // A finger is down that presses (or will press) the pointer.
    bool HasPrimary() const { return primary_.id >= 0; }

private:
    enum class Stage { Held, Live };
    struct Primary {
        int id = -1;
        Stage stage = Stage::Live;
        Vec2 landed{};
        Vec2 now{};
        double since = 0;
        bool inArea = false;
        bool secondTap = false;  // landed soon after a quick tap, near it
    };
    struct WaitingTap {
        Vec2 at{};
        double liftedAt = 0;
    };

    float Scale() const { return area_ ? area_->pixelsPerReference : pixelsPerReference_; }
    bool IsPalm(float size) const { return size >= kPalmSize * Scale(); }
    bool InArea(Vec2 p) const { return area_ && area_->Contains(p); }
    void Promote(Vec2 now, Actions& out);
    void PressLate(Vec2 at, Actions& out);

    std::optional<GestureArea> area_;
    float pixelsPerReference_ = 1;
    Primary primary_;
    bool used_ = false;
    int pinch_[2] = {-1, -1};
    std::set<int> ignored_;
    std::optional<WaitingTap> waitingTap_;
    std::optional<Vec2> lateRelease_;
    bool doubleTapped_ = false;
};

}  // namespace eng
