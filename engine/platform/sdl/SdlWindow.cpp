#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& whyNot) {
    // Drawn at the display's own pixel density, not blurred up from a smaller one.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("SDL video did not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        whyNot = std::string("the window could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Frame pacing is ours, so no vsync; a software renderer does when there is no GPU.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        whyNot = std::string("nothing can draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
    RefreshSizes();
}

SdlWindow::~SdlWindow() {
    DropTexture();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::RefreshSizes() {
    WindowSizes sizes;
    SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
    if (SDL_GetRendererOutputSize(renderer_, &sizes.drawableWidth, &sizes.drawableHeight) != 0) {
        sizes.drawableWidth = sizes.windowWidth;
        sizes.drawableHeight = sizes.windowHeight;
    }
    translator_.SetSizes(sizes);
}

void SdlWindow::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A resize, or a move to a screen of another pixel density.
        if (event.type == SDL_WINDOWEVENT) RefreshSizes();
        // The graphics driver lost what it held: everything goes up again.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            DropTexture();
        }
        translator_.Translate(event, world.GetInput());
    }
    if (translator_.QuitRequested()) world.App().Quit();
    ApplySleepTimeout(world.App().sleepTimeout);
}

void SdlWindow::DropTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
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

void SdlWindow::Present(const Texture& framebuffer, RectInt changed) {
    const int w = framebuffer.Width(), h = framebuffer.Height();
    if (w <= 0 || h <= 0) return;
    if (!texture_ || w != textureWidth_ || h != textureHeight_) {
        DropTexture();
        // RGBA32 is the byte order r, g, b, a on every machine, as Colour32 keeps it.
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) {
            Log::Error(std::string("the framebuffer texture could not be made: ") + SDL_GetError());
            return;
        }
        textureWidth_ = w;
        textureHeight_ = h;
        changed = {0, 0, w, h};
    }
    changed = changed.Intersect({0, 0, w, h});
    if (!changed.Empty()) {
        // SDL counts rows from the top.
        const SDL_Rect area{changed.x, h - changed.Top(), changed.w, changed.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, &area, &pixels, &pitch) == 0) {
            CopyRowsTopDown(framebuffer, changed, static_cast<std::uint8_t*>(pixels), pitch);
            SDL_UnlockTexture(texture_);
        } else {
            Log::Error(std::string("the framebuffer could not be uploaded: ") + SDL_GetError());
        }
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
