#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& whyNot, bool fullScreen) {
    // Drawn at the display's own pixel density, not blurred up from a smaller one.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The surface is the window system's own memory: a graphics driver under it (a software
    // one on many machines) would cost more than the few changed rows it would carry.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("SDL video did not start: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        whyNot = std::string("the window could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!SDL_GetWindowSurface(window)) {
        whyNot = std::string("nothing can draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

void SdlWindow::LeaveSignalsAlone() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) { RefreshSizes(); }

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::RefreshSizes() {
    WindowSizes sizes;
    SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
    // The surface is what the window draws, in pixels; asking for it makes a new one after
    // a resize.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        sizes.drawableWidth = surface->w;
        sizes.drawableHeight = surface->h;
    } else {
        sizes.drawableWidth = sizes.windowWidth;
        sizes.drawableHeight = sizes.windowHeight;
    }
    translator_.SetSizes(sizes);
}

bool SdlWindow::PumpEvents(World& world) {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        any = true;
        // A resize, a move to a screen of another pixel density, an uncovered window: the
        // surface may be new, and everything goes to the screen again.
        if (event.type == SDL_WINDOWEVENT) {
            RefreshSizes();
            wholeNext_ = true;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            wholeNext_ = true;
        }
        translator_.Translate(event, world.GetInput());
    }
    if (translator_.QuitRequested() && !ignoreClose_) world.App().Quit();
    ApplySleepTimeout(world.App().sleepTimeout);
    return any;
}

void SdlWindow::ApplySleepTimeout(int sleepTimeout) {
    if (sleepApplied_ && sleepTimeout == appliedSleepTimeout_) return;
    sleepApplied_ = true;
    appliedSleepTimeout_ = sleepTimeout;
    // The desktop offers only on or off: any time-out other than "never" is the system's own.
    if (sleepTimeout == Application::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlWindow::CopyRowsTopDown(const Texture& source, RectInt rect, std::uint8_t* destination,
                                int pitch) {
    const auto pixels = source.Pixels();
    const size_t rowBytes = static_cast<size_t>(rect.w) * sizeof(Colour32);
    for (int row = 0; row < rect.h; ++row) {
        const int y = rect.y + rect.h - 1 - row;
        const Colour32* from = pixels.data() + rect.x + static_cast<size_t>(y) * source.Width();
        std::memcpy(destination + static_cast<size_t>(row) * pitch, from, rowBytes);
    }
}

bool SdlWindow::Present(const Texture& framebuffer, RectInt changed) {
    return PresentRects(framebuffer, std::vector<RectInt>{changed});
}

bool SdlWindow::PresentRects(const Texture& framebuffer, const std::vector<RectInt>& changed) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || w <= 0 || h <= 0) return false;
    if (surface->w != w || surface->h != h) {
        wholeNext_ = true;
        return false;
    }
    std::vector<RectInt> parts;
    if (wholeNext_) {
        parts.push_back({0, 0, w, h});
    } else {
        for (const RectInt& r : changed) {
            const RectInt inside = r.Intersect({0, 0, w, h});
            if (!inside.Empty()) parts.push_back(inside);
        }
    }
    if (parts.empty()) return false;

    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const auto pixels = framebuffer.Pixels();
    const int bytesPerPixel = surface->format->BytesPerPixel;
    bool copied = true;
    std::vector<SDL_Rect> areas;
    for (const RectInt& part : parts) {
        // SDL counts rows from the top; the framebuffer's rows go bottom-up, so row by row.
        const SDL_Rect area{part.x, h - part.Top(), part.w, part.h};
        areas.push_back(area);
        for (int row = 0; row < area.h && copied; ++row) {
            const int y = part.Top() - 1 - row;
            const Colour32* from = pixels.data() + part.x + static_cast<size_t>(y) * w;
            auto* to = static_cast<std::uint8_t*>(surface->pixels) +
                       static_cast<size_t>(area.y + row) * surface->pitch +
                       static_cast<size_t>(area.x) * bytesPerPixel;
            // RGBA32 is the byte order r, g, b, a on every machine, as Colour32 keeps it.
            copied = SDL_ConvertPixels(area.w, 1, SDL_PIXELFORMAT_RGBA32, from,
                                       area.w * static_cast<int>(sizeof(Colour32)),
                                       surface->format->format, to, surface->pitch) == 0;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!copied ||
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0) {
        Log::Error(std::string("the framebuffer could not be shown: ") + SDL_GetError());
        return false;
    }
    wholeNext_ = false;
    return true;
}

}  // namespace eng
