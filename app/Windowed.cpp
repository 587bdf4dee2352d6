#include <cstdlib>
#include <memory>
#include <string>

#include "app/Runs.h"
#include "content/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/prefs/Prefs.h"

#ifdef COLOURING_HAS_SDL
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlWindow.h"
#endif

namespace app {

int RunWindowed(const Options& options) {
#ifdef COLOURING_HAS_SDL
    // Without a display SDL can still pick an off-screen driver, and the game would run
    // unseen; a driver chosen by hand (SDL_VIDEODRIVER) is respected.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        eng::Log::Info("no display found");
        return -1;
    }
    eng::UseSdlAudioDevice();
    std::string whyNot;
    auto window = eng::SdlWindow::Open("Colouring", options.width, options.height, whyNot);
    if (!window) {
        eng::Log::Info("no window (" + whyNot + ")");
        return -1;
    }
    eng::World world(std::make_shared<eng::Prefs>(options.prefsFile));
    eng::Compositor& compositor =
        Content::SetUpGame(world, {window->DrawableWidth(), window->DrawableHeight(), true});
    if (options.scene != 0) world.LoadSceneNow(options.scene);
    while (!world.App().quitRequested) {
        window->PumpEvents(world);
        if (window->DrawableWidth() != compositor.ScreenWidth() ||
            window->DrawableHeight() != compositor.ScreenHeight()) {
            compositor.SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        }
        world.Frame(window->PaceFrame(world.App()));
        window->Present(compositor.Framebuffer(), compositor.ChangedRect());
    }
    return 0;
#else
    (void)options;
    eng::Log::Info("this build has no window");
    return -1;
#endif
}

}  // namespace app
