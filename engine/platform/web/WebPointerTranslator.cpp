/*
 * Turns page events into Input calls, mapping CSS positions to framebuffer pixel centres on the
 * way. The mouse uses the pointer calls directly, while any other pointer takes a slot in fingers_
 * and used_, whose index is its touch number until it lifts. FocusLost empties the slots, so what
 * fingers still on the glass send afterwards is dropped until they touch down again.
 */
#include "engine/platform/web/WebPointerTranslator.h"

#include <algorithm>
#include <cmath>

namespace eng {

int KeyCodeForWebKey(std::string_view key) {
    if (key == "Escape" || key == "Esc" || key == "GoBack" || key == "BrowserBack") return kKeyBack;
    // A single ASCII character is its own code, so "a" gives 97. Longer names such as "Shift", and
    // the empty name, fall through to 0.
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 128 && key[0] > 0) {
        return static_cast<int>(key[0]);
    }
    return 0;
}

Vec2 WebPointerTranslator::ToScreen(float cssX, float cssY) const {
    // The lower bound keeps a CSS size of zero from dividing by zero.
    const float sx = static_cast<float>(scale_.pixelWidth) / std::max(scale_.cssWidth, 1e-3f);
    const float sy = static_cast<float>(scale_.pixelHeight) / std::max(scale_.cssHeight, 1e-3f);
    // The pixel under the point, then its centre; rows counted up from the bottom.
    const float column = std::clamp(std::floor(cssX * sx), 0.0f, float(scale_.pixelWidth - 1));
    const float row = std::clamp(std::floor(cssY * sy), 0.0f, float(scale_.pixelHeight - 1));
    // On a canvas 300 CSS pixels and 900 pixels high, cssY = 10 is row 30 from the top, so y = 900
    // - 30.5 = 869.5. A point on the bottom edge, cssY = 300, is clamped to row 899 and gives y =
    // 0.5.
    return {column + 0.5f, static_cast<float>(scale_.pixelHeight) - (row + 0.5f)};
}

float WebPointerTranslator::ContactSize(float cssWidth) const {
    // Browsers that cannot measure a contact report a width of 1 (or 0).
    if (!(cssWidth > 1.0f)) return 0;
    return cssWidth * static_cast<float>(scale_.pixelWidth) / std::max(scale_.cssWidth, 1e-3f);
}

void WebPointerTranslator::Pointer(PointerPhase phase, int pointerId, bool isMouse, int button,
                                   float cssX, float cssY, Input& input, float cssWidth) {
    const Vec2 p = ToScreen(cssX, cssY);
    if (isMouse) {
        switch (phase) {
            case PointerPhase::Down:
                if (button != 0) return;
                mouseHeld_ = true;
                input.PointerDown(p);
                return;
            case PointerPhase::Move:
                input.PointerMove(p);
                return;
            case PointerPhase::Up:
                // A release counts only after a press seen here, so one that began elsewhere, or
                // was ended by FocusLost, sends no PointerUp.
                if (button != 0 || !mouseHeld_) return;
                mouseHeld_ = false;
                input.PointerUp(p);
                return;
            case PointerPhase::Cancel:
                // FocusLost ends the fingers' touches as well as the mouse's press.
                if (mouseHeld_) FocusLost(input);
                return;
        }
        return;
    }
    const float size = ContactSize(cssWidth);
    // Down is handled apart because it alone may hand out a touch number; the other phases need
    // one that is already held.
    if (phase == PointerPhase::Down) {
        input.Queue({InputEvent::Kind::TouchDown, p, FingerDown(pointerId), size});
        return;
    }
    const int number = TouchNumber(pointerId);
    if (number < 0) return;  // went down before focus was lost; already ended
    switch (phase) {
        case PointerPhase::Move:
            input.Queue({InputEvent::Kind::TouchMove, p, number, size});
            return;
        case PointerPhase::Up:
            used_[number] = false;
            input.Queue({InputEvent::Kind::TouchUp, p, number, size});
            return;
        case PointerPhase::Cancel:
            // The browser took the finger (a system gesture): the driving finger's press is
            // cancelled, not released, so a tap is not finished by it.
            if (number == 0) {
                // The other fingers lose their slots here too, so their later moves and lifts are
                // ignored.
                FocusLost(input);
            } else {
                used_[number] = false;
                input.Queue({InputEvent::Kind::TouchUp, p, number});
            }
            return;
        case PointerPhase::Down:
            return;
    }
}

void WebPointerTranslator::Key(bool down, std::string_view key, Input& input) {
    const int code = KeyCodeForWebKey(key);
    if (code == 0) return;
    if (down) {
        input.KeyDown(code);
    } else {
        input.KeyUp(code);
    }
}

void WebPointerTranslator::Wheel(float cssX, float cssY, float steps, Input& input) const {
    if (steps == 0) return;
    InputEvent wheel{InputEvent::Kind::Wheel, ToScreen(cssX, cssY)};
    wheel.wheel = steps;
    input.Queue(wheel);
}

void WebPointerTranslator::Back(Input& input) {
    input.KeyDown(kKeyBack);
    input.KeyUp(kKeyBack);
}

void WebPointerTranslator::FocusLost(Input& input) {
    input.FocusLost();
    mouseHeld_ = false;
    fingers_.clear();
    used_.clear();
}

int WebPointerTranslator::FingerDown(int pointerId) {
    // A second Down from a finger still held keeps its number instead of taking another slot.
    if (const int known = TouchNumber(pointerId); known >= 0) return known;
    // The lowest free number goes first: with touches 0 and 1 down, lifting 0 and touching again
    // gives 0, while the other finger stays 1.
    for (size_t i = 0; i < used_.size(); ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = pointerId;
            return static_cast<int>(i);
        }
    }
    used_.push_back(true);
    fingers_.push_back(pointerId);
    return static_cast<int>(fingers_.size() - 1);
}

int WebPointerTranslator::TouchNumber(int pointerId) const {
    for (size_t i = 0; i < used_.size(); ++i) {
        // A lifted finger's id stays in fingers_ until its slot is reused, so the id counts only
        // while used_ is set.
        if (used_[i] && fingers_[i] == pointerId) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace eng
