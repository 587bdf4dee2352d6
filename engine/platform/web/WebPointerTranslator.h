#pragma once
// Turns a web page's Pointer Events and keys into eng::Input events. Positions come in CSS
// pixels from the canvas's top-left corner and become framebuffer pixels with the origin at
// the bottom-left corner, scaled by the canvas's pixels per CSS pixel (the device pixel
// ratio), so a phone with three pixels to a CSS pixel draws and hits sharply. The mouse
// drives the pointer; fingers and pens are numbered from 0 in the order they touch down, the
// lowest free number first, so the first finger is touch 0, the pointer, and a second finger
// is only touch 1, which drives nothing. A finger's contact width (Pointer Events' width) goes
// with it, so the game can tell a palm from a fingertip. Escape and the browser's back are the back key.

#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace eng {

// The canvas on the page, in CSS pixels, and what it draws, in pixels.
struct CanvasScale {
    float cssWidth = 1, cssHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

enum class PointerPhase { Down, Move, Up, Cancel };

class WebPointerTranslator {
public:
    void SetScale(const CanvasScale& scale) { scale_ = scale; }
    const CanvasScale& Scale() const { return scale_; }

    // A CSS position on the canvas, at the centre of the framebuffer pixel under it.
    Vec2 ToScreen(float cssX, float cssY) const;

    // One pointer event: `pointerId` as the page numbers it, `isMouse` for a mouse (only its
    // main button presses), `button` the pressed or released button (0 the main one),
    // `cssWidth` a finger's contact width in CSS pixels (the event's width; 0 or 1 when the
    // browser does not know it), which reaches the game in screen pixels.
    void Pointer(PointerPhase phase, int pointerId, bool isMouse, int button, float cssX,
                 float cssY, Input& input, float cssWidth = 0);
    // A contact width in CSS pixels as screen pixels; 0 for the browsers' "unknown" widths.
    float ContactSize(float cssWidth) const;
    // A key by the page's name for it ("Escape", "a"); keys the game does not know are left.
    void Key(bool down, std::string_view key, Input& input);
    // A mouse wheel turned over the canvas: `steps` away from the user positive, at the
    // pointer's place in CSS pixels.
    void Wheel(float cssX, float cssY, float steps, Input& input) const;
    // The browser's back (history) button: the back key pressed and released.
    void Back(Input& input);
    // The page was hidden or lost focus: every press ends.
    void FocusLost(Input& input);

    // Touch number of a finger that is down, or -1.
    int TouchNumber(int pointerId) const;

private:
    int FingerDown(int pointerId);

    CanvasScale scale_;
    bool mouseHeld_ = false;
    std::vector<int> fingers_;  // index is the touch number
    std::vector<bool> used_;    // which numbers a finger holds now
};

// The game's key code for a key name of the page, or 0.
int KeyCodeForWebKey(std::string_view key);

}  // namespace eng
