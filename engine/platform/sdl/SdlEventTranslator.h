#pragma once
// Turns SDL events into eng::Input events. Positions become drawable pixels with the origin
// at the bottom-left corner, whatever the window's own scale (a high-DPI window reports the
// mouse in points but draws in pixels). Fingers are numbered from 0 in the order they touch
// down, the lowest free number first, so the first finger is touch 0, the pointer. SDL's mouse
// copies of touches (and touch copies of the mouse) are dropped, so a tap counts once.

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace eng {

// The window in SDL's points and what it draws, in pixels.
struct WindowSizes {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
};

// A mouse position in window points, at the centre of the pixels under it.
Vec2 MouseToScreen(int x, int y, const WindowSizes& sizes);
// A finger position, 0..1 across the window from its top-left corner.
Vec2 FingerToScreen(float x, float y, const WindowSizes& sizes);
// Escape and the Android back button are the back key; other keys keep their character code
// when they have one. Returns 0 for keys the game does not know.
int KeyCodeFor(SDL_Scancode scancode, SDL_Keycode key);

class SdlEventTranslator {
public:
    void SetSizes(const WindowSizes& sizes) { sizes_ = sizes; }
    const WindowSizes& Sizes() const { return sizes_; }

    // Queues what the event means for the game. Closing the window sets QuitRequested.
    void Translate(const SDL_Event& event, Input& input);
    bool QuitRequested() const { return quit_; }

    // Touch number of a finger that is down, or -1.
    int TouchNumber(SDL_FingerID finger) const;

private:
    void TranslateWindowEvent(const SDL_WindowEvent& event, Input& input);
    void TranslateFinger(const SDL_TouchFingerEvent& event, Input& input);
    int FingerDown(SDL_FingerID finger);
    void EndPress(Input& input);

    WindowSizes sizes_;
    bool quit_ = false;
    bool mouseHeld_ = false;
    Vec2 lastMouse_{};                   // where the wheel zooms about
    std::vector<SDL_FingerID> fingers_;  // index is the touch number
    std::vector<bool> used_;             // which numbers a finger holds now
};

}  // namespace eng
