#pragma once
// The desktop window, through SDL2: a resizable, high-DPI-aware window that feeds the world's
// input and shows the compositor's framebuffer.
//
//   std::string whyNot;
//   auto window = eng::SdlWindow::Open("Colouring", 1280, 720, whyNot);
//   while (!world.App().quitRequested) {
//       window->PumpEvents(world);
//       camera->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
//       world.Frame(window->PaceFrame(world.App()));
//       window->Present(framebuffer, framebuffer.TakeChanged());
//   }

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class World;

class SdlWindow {
public:
    // Opens and shows the window. Returns null and the reason when there is no display.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& whyNot);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Everything SDL has queued goes into the world's input; closing the window asks the
    // application to quit. Also carries out the application's screen-sleep setting.
    void PumpEvents(World& world);

    // What the window draws, in pixels; changes after a resize.
    int DrawableWidth() const { return translator_.Sizes().drawableWidth; }
    int DrawableHeight() const { return translator_.Sizes().drawableHeight; }

    // Shows the framebuffer, stretched over the window. Only `changed` is uploaded, unless the
    // framebuffer's size differs from the last one shown.
    void Present(const Texture& framebuffer, RectInt changed);

    // Waits until the next frame is due at the application's target rate; returns its delta.
    float PaceFrame(const Application& app) { return pacer_.Pace(app.targetFrameRate); }

    // Writes the rectangle's rows top row first (screen order) as RGBA bytes, `pitch` bytes
    // apart: the framebuffer keeps its rows bottom-up.
    static void CopyRowsTopDown(const Texture& source, RectInt rect, std::uint8_t* destination,
                                int pitch);

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    void RefreshSizes();
    void DropTexture();
    void ApplySleepTimeout(int sleepTimeout);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    SdlEventTranslator translator_;
    FramePacer pacer_;
    bool sleepApplied_ = false;  // SDL keeps the screen on by default until told
    int appliedSleepTimeout_ = 0;
};

}  // namespace eng
