#pragma once
// The desktop window, through SDL2: a resizable, high-DPI-aware window that feeds the world's
// input and shows the compositor's framebuffer. The framebuffer goes into the window's own
// surface and only its changed rectangle is sent to the screen: no graphics driver, no
// whole-window copy each frame, nothing at all when nothing changed.
//
//   std::string whyNot;
//   auto window = eng::SdlWindow::Open("Colouring", 1280, 720, whyNot);
//   bool idle = false;
//   while (!world.App().quitRequested) {
//       const bool input = window->PumpEvents(world);
//       camera->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
//       world.Frame(window->PaceFrame(world.App(), idle));
//       idle = !window->Present(framebuffer, changed) && !input;
//   }

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/SdlEventTranslator.h"

struct SDL_Window;

namespace eng {

class World;

class SdlWindow {
public:
    // Opens and shows the window. Returns null and the reason when there is no display.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& whyNot, bool fullScreen = false);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Everything SDL has queued goes into the world's input; closing the window asks the
    // application to quit. Also carries out the application's screen-sleep setting.
    // Returns whether any event came.
    bool PumpEvents(World& world);
    // Before SDL starts: Ctrl-C and a kill end the program as usual instead of arriving as a
    // close request (which IgnoreCloseRequests would ignore).
    static void LeaveSignalsAlone();
    // When set, closing the window does not ask the application to quit.
    void IgnoreCloseRequests(bool ignore) { ignoreClose_ = ignore; }

    // What the window draws, in pixels; changes after a resize.
    int DrawableWidth() const { return translator_.Sizes().drawableWidth; }
    int DrawableHeight() const { return translator_.Sizes().drawableHeight; }

    // Shows the framebuffer. Only `changed` is copied and sent to the screen, unless the window
    // was uncovered, resized or lost its surface, when all of it goes. Returns whether anything
    // was sent; a framebuffer of another size than the window waits for the next frame.
    bool Present(const Texture& framebuffer, RectInt changed);
    // The same for a few rectangles (the compositor's ChangedRects): each goes up on its own.
    bool PresentRects(const Texture& framebuffer, const std::vector<RectInt>& changed);

    // Waits until the next frame is due at the application's target rate, and longer, until
    // input comes, when the last frame was `idle`; returns its delta.
    float PaceFrame(const Application& app, bool idle = false) {
        return pacer_.Pace(app.targetFrameRate, idle);
    }

    // Writes the rectangle's rows top row first (screen order) as RGBA bytes, `pitch` bytes
    // apart: the framebuffer keeps its rows bottom-up.
    static void CopyRowsTopDown(const Texture& source, RectInt rect, std::uint8_t* destination,
                                int pitch);

    SDL_Window* Handle() const { return window_; }

private:
    explicit SdlWindow(SDL_Window* window);
    void RefreshSizes();
    void ApplySleepTimeout(int sleepTimeout);

    SDL_Window* window_;
    bool wholeNext_ = true;  // the next present sends every pixel
    bool ignoreClose_ = false;
    SdlEventTranslator translator_;
    FramePacer pacer_;
    bool sleepApplied_ = false;  // SDL keeps the screen on by default until told
    int appliedSleepTimeout_ = 0;
};

}  // namespace eng
