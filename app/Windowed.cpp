#include <cstdlib>
#include <memory>
#include <string>

#include "app/ParentSettings.h"
#include "app/Runs.h"
#include "content/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/TextureReadying.h"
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
    auto prefs = std::make_shared<eng::Prefs>(options.prefsFile);
    const ParentSettings parent = ResolveParentSettings(options, *prefs);
    if (parent.childLock) {
        // Only the Hold button quits: no window close, and no signal turned into one (a
        // terminal's Ctrl-C still ends the program the plain way).
        eng::SdlWindow::LeaveSignalsAlone();
    }
    if (!parent.soundOff) eng::UseSdlAudioDevice();
    std::string whyNot;
    auto window = eng::SdlWindow::Open("Colouring", options.width, options.height, whyNot,
                                       parent.fullScreen);
    if (!window) {
        eng::Log::Info("no window (" + whyNot + ")");
        return -1;
    }
    window->IgnoreCloseRequests(parent.childLock);
    eng::Log::Info("window: " + std::to_string(window->DrawableWidth()) + "x" +
                   std::to_string(window->DrawableHeight()) + " pixels" +
                   (parent.fullScreen ? ", full screen" : "") +
                   (parent.childLock ? ", child lock on" : ""));
    eng::World world(prefs);
    eng::Compositor& compositor = Content::SetUpGame(
        world, {window->DrawableWidth(), window->DrawableHeight(), !parent.soundOff,
                parent.childLock, options.galleryFolder});
    if (parent.soundOff) eng::Log::Info("sound is off for this run");
    if (options.scene != 0) world.LoadSceneNow(options.scene);
    // The first scene's art is made before its first frame, a bit at a time, with the window's
    // events read between bits: the window answers while it is made, and no frame waits for it.
    for (eng::TextureReadying readying(world);
         !world.App().quitRequested && readying.MakeSome();) {
        window->PumpEvents(world);
    }
    // A frame that showed nothing new, with no input before it, lets the next one wait for
    // input: a still window sleeps. The wait comes before the events are read, so what woke
    // the window is in the frame that follows.
    bool idle = false;
    while (!world.App().quitRequested) {
        const float dt = window->PaceFrame(world.App(), idle);
        const bool input = window->PumpEvents(world);
        if (window->DrawableWidth() != compositor.ScreenWidth() ||
            window->DrawableHeight() != compositor.ScreenHeight()) {
            compositor.SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        }
        world.Frame(dt);
        idle = !window->PresentRects(compositor.Framebuffer(), compositor.ChangedRects()) && !input;
    }
    return 0;
#else
    (void)options;
    eng::Log::Info("this build has no window");
    return -1;
#endif
}

}  // namespace app
