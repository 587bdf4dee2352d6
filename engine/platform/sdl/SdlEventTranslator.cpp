/*
 * Sorts SDL events by type and turns them into calls on Input, with positions scaled to drawable
 * pixels by the sizes last given to SetSizes, so those must be current before Translate runs.
 * Mouse, wheel and key events are handled in Translate itself, while finger and window events go
 * to helpers. The translator remembers what is held down between events, and EndPress drops that
 * memory together with Input's when focus goes. A request to quit is latched in quit_ for the
 * caller to read.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace eng {

// The half moves the point from a pixel's corner to its centre before scaling. In a 400x300 window
// drawn at 800x600, the mouse at (0, 0) becomes (1, 599), just inside the top-left corner. The max
// keeps a window of zero size from dividing by zero.
Vec2 MouseToScreen(int x, int y, const WindowSizes& sizes) {
    const float sx = static_cast<float>(sizes.drawableWidth) / std::max(sizes.windowWidth, 1);
    const float sy = static_cast<float>(sizes.drawableHeight) / std::max(sizes.windowHeight, 1);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(sizes.drawableHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 FingerToScreen(float x, float y, const WindowSizes& sizes) {
    return {x * static_cast<float>(sizes.drawableWidth),
            (1.0f - y) * static_cast<float>(sizes.drawableHeight)};
}

// Escape is tested first because its keycode, 27, would otherwise pass the range test as a
// character. SDL sets a high bit in the keycodes of keys without a character, such as the arrows,
// so they fall through to 0.
int KeyCodeFor(SDL_Scancode scancode, SDL_Keycode key) {
    if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK) return kKeyBack;
    if (key > 0 && key < 128) return static_cast<int>(key);
    return 0;
}

void SdlEventTranslator::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 p = MouseToScreen(b.x, b.y, sizes_);
            // Stored before the button is looked at, so a wheel turn after any click uses this
            // place.
            lastMouse_ = p;
            if (b.button == SDL_BUTTON_MIDDLE) {
                const auto kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                                    : InputEvent::Kind::PointerUp;
                input.Queue({kind, p, kMouseMiddle});
                return;
            }
            if (b.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseHeld_ = true;
                input.PointerDown(p);
            } else {
                mouseHeld_ = false;
                input.PointerUp(p);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            lastMouse_ = MouseToScreen(event.motion.x, event.motion.y, sizes_);
            input.PointerMove(lastMouse_);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            InputEvent wheel{InputEvent::Kind::Wheel, lastMouse_};
            // A flipped wheel reports the opposite sign, so 2 becomes -2 here. A purely sideways
            // scroll has y = 0 and queues nothing.
            wheel.wheel = static_cast<float>(event.wheel.y) *
                          (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            if (wheel.wheel != 0) input.Queue(wheel);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event.tfinger, input);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its key-down in SDL; the game gets one KeyDown per press.
            if (event.key.repeat) return;
            const int code = KeyCodeFor(event.key.keysym.scancode, event.key.keysym.sym);
            if (code == 0) return;
            if (event.type == SDL_KEYDOWN)
                input.KeyDown(code);
            else
                input.KeyUp(code);
            return;
        }
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, input);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            EndPress(input);
            return;
        case SDL_QUIT:
            quit_ = true;
            return;
        default:
            return;
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& event, Input& input) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            EndPress(input);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // A drag that leaves the window may never see its release.
            if (mouseHeld_ || std::count(used_.begin(), used_.end(), true) > 0) EndPress(input);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

// Focus loss ends every press: the pointer's, every finger's and every held key.
void SdlEventTranslator::EndPress(Input& input) {
    input.FocusLost();
    mouseHeld_ = false;
    // The two vectors share their indices, so they are emptied together. The next finger down is
    // then touch 0 again.
    fingers_.clear();
    used_.clear();
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& event, Input& input) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
    const Vec2 p = FingerToScreen(event.x, event.y, sizes_);
    // SDL gives a finger's pressure but not the size of its contact.
    const float pressure = std::clamp(event.pressure, 0.0f, 1.0f);
    if (event.type == SDL_FINGERDOWN) {
        input.Queue({InputEvent::Kind::TouchDown, p, FingerDown(event.fingerId), 0, pressure});
        return;
    }
    const int number = TouchNumber(event.fingerId);
    if (number < 0) return;  // went down before focus was lost; already ended
    if (event.type == SDL_FINGERMOTION) {
        input.Queue({InputEvent::Kind::TouchMove, p, number, 0, pressure});
    } else {
        // Frees the number but leaves the old id in fingers_, which is why TouchNumber checks
        // used_ as well.
        used_[number] = false;
        input.Queue({InputEvent::Kind::TouchUp, p, number});
    }
}

// A finger already known keeps its number. If fingers 0 and 1 are down and 0 lifts, the next
// finger takes 0 while the other stays 1; the vectors grow only when no number is free.
int SdlEventTranslator::FingerDown(SDL_FingerID finger) {
    if (const int known = TouchNumber(finger); known >= 0) return known;
    for (size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    }
    used_.push_back(true);
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

int SdlEventTranslator::TouchNumber(SDL_FingerID finger) const {
    for (size_t i = 0; i < used_.size(); ++i) {
        if (used_[i] && fingers_[i] == finger) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
