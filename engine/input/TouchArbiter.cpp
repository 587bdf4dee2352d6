/*
 * Sorts fingers by id into the primary, a pinching pair or the ignored set, and appends the
 * resulting pointer actions to the caller's list in the order they must be applied. Down picks the
 * role, Move and Up carry it on, and Tick ends waits that no event has ended. Times are only
 * compared with each other, so every call needs the same clock, and the area must be set before
 * the frame's events.
 */
#include "engine/input/TouchArbiter.h"

#include <cmath>

namespace eng {

namespace {

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void TouchArbiter::BeginFrame(Actions& out) {
    doubleTapped_ = false;
    if (lateRelease_) {
        out.push_back({PointerAction::Kind::Up, *lateRelease_});
        lateRelease_.reset();
    }
}

void TouchArbiter::Down(int id, Vec2 p, float size, double now, Actions& out) {
    if (IsPalm(size) || Pinching()) {
        ignored_.insert(id);
        return;
    }
    const bool inArea = InArea(p);
    if (primary_.id < 0) {
        if (waitingTap_) {
            // The wait runs from the first lift to the second landing. At 1.5 screen pixels per
            // reference pixel, the reach is 60 * 1.5 = 90 pixels.
            const bool second = inArea && now - waitingTap_->liftedAt <= kDoubleTapWindow &&
                                Distance(p, waitingTap_->at) <= kDoubleTapReach * Scale();
            if (second) {
                waitingTap_.reset();
                primary_ = {id, Stage::Held, p, p, now, true, true};
                return;
            }
            // A tap somewhere else: the waiting one happens first. A finger landing outside
            // the area presses at once, so there is no frame left for the late tap; it is lost.
            if (inArea) PressLate(waitingTap_->at, out);
            waitingTap_.reset();
        }
        used_ = false;
        if (inArea) {
            primary_ = {id, Stage::Held, p, p, now, true, false};
        } else {
            primary_ = {id, Stage::Live, p, p, now, false, false};
            out.push_back({PointerAction::Kind::Down, p});
        }
        return;
    }
    // A held finger has not pressed yet, so it counts as unused whatever used_ still says from an
    // earlier press.
    const bool unused = primary_.stage == Stage::Held || !used_;
    if (primary_.inArea && inArea && unused) {
        if (primary_.stage == Stage::Live) out.push_back({PointerAction::Kind::Cancel, p});
        pinch_[0] = primary_.id;
        pinch_[1] = id;
        primary_ = {};
        return;
    }
    ignored_.insert(id);  // a resting finger
}

void TouchArbiter::Move(int id, Vec2 p, float size, Actions& out) {
    if (ignored_.count(id) || id != primary_.id) return;  // pinch fingers are read as touches
    // The id goes into ignored_ so the rest of this contact is swallowed until its Up. A held
    // finger sent no Down and needs no Cancel.
    if (IsPalm(size)) {
        if (primary_.stage == Stage::Live) out.push_back({PointerAction::Kind::Cancel, p});
        ignored_.insert(id);
        primary_ = {};
        return;
    }
    // Kept while held too, so Tick can promote the finger to its latest position.
    primary_.now = p;
    if (primary_.stage == Stage::Live) {
        out.push_back({PointerAction::Kind::Move, p});
    } else if (Distance(p, primary_.landed) > kTapSlop * Scale()) {
        Promote(p, out);
    }
}

void TouchArbiter::Up(int id, Vec2 p, double now, Actions& out) {
    if (ignored_.erase(id)) return;
    if (Pinching() && (id == pinch_[0] || id == pinch_[1])) {
        // The other finger rests until it lifts too.
        ignored_.insert(id == pinch_[0] ? pinch_[1] : pinch_[0]);
        pinch_[0] = pinch_[1] = -1;
        return;
    }
    if (id != primary_.id) return;
    if (primary_.stage == Stage::Live) {
        out.push_back({PointerAction::Kind::Up, p});
    } else if (primary_.secondTap) {
        doubleTapped_ = true;
    } else if (area_ && area_->doubleTapResets) {
        waitingTap_ = WaitingTap{primary_.landed, now};
    } else {
        PressLate(primary_.landed, out);
    }
    primary_ = {};
}

void TouchArbiter::Tick(double now, Actions& out) {
    if (primary_.id >= 0 && primary_.stage == Stage::Held &&
        (now - primary_.since >= kPinchWindow - 1e-6 || !area_)) {
        Promote(primary_.now, out);
    }
    // The strict comparison matches Down, where a second tap at exactly kDoubleTapWindow still
    // counts.
    if (waitingTap_ && primary_.id < 0 && now - waitingTap_->liftedAt > kDoubleTapWindow) {
        PressLate(waitingTap_->at, out);
        waitingTap_.reset();
    }
}

// Emits no actions and drops an owed release as well, so the caller must end its own press, as
// Input does on FocusLost.
void TouchArbiter::CancelAll() {
    primary_ = {};
    used_ = false;
    pinch_[0] = pinch_[1] = -1;
    ignored_.clear();
    waitingTap_.reset();
    lateRelease_.reset();
}

// A held finger presses where it landed, then moves on to where it is now.
void TouchArbiter::Promote(Vec2 now, Actions& out) {
    primary_.stage = Stage::Live;
    // A second tap that is held too long or dragged becomes an ordinary press, not a double tap.
    primary_.secondTap = false;
    out.push_back({PointerAction::Kind::Down, primary_.landed});
    if (Distance(now, primary_.landed) > 0) out.push_back({PointerAction::Kind::Move, now});
}

void TouchArbiter::PressLate(Vec2 at, Actions& out) {
    out.push_back({PointerAction::Kind::Down, at});
    lateRelease_ = at;
}

}  // namespace eng
