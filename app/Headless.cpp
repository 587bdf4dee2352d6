/*
 * Plays the game without a window, driven by a script file and then by a second script made from
 * the command line's options. Both go through one ScriptPlayer on the same world, so the second
 * carries on where the first stopped. The player reaches the screen and textures through hooks
 * that write PNG files or resize the compositor. The result is 2 for a script that can't be
 * loaded, 1 for a failed run and 0 otherwise.
 */
#include <memory>
#include <optional>
#include <string>

#include "app/Runs.h"
#include "app/TextureOf.h"
#include "content/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Png.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "engine/prefs/Prefs.h"
#include "app/ParentSettings.h"

namespace app {
namespace {

// A frame count wins over seconds: with 30 frames and 2 seconds given, only the 30 frames run. The
// caller asks for this step only when one of the two is above zero.
eng::ScriptStep ExtraFrames(const Options& options) {
    eng::ScriptStep step;
    if (options.frames > 0) {
        step.kind = eng::ScriptStep::Kind::Frames;
        step.count = options.frames;
    } else {
        step.kind = eng::ScriptStep::Kind::Wait;
        step.seconds = options.seconds;
    }
    return step;
}

}  // namespace

int RunHeadless(const Options& options) {
    std::optional<eng::Script> script;
    if (!options.script.empty()) {
        eng::ScriptError error;
        script = eng::LoadScript(options.script, &error);
        // Loading comes before the preferences and the world, so a bad script ends the run before
        // any game is set up.
        if (!script) {
            eng::Log::Error(error.message);
            return 2;
        }
    }

    auto prefs = std::make_shared<eng::Prefs>(options.prefsFile);
    const ParentSettings parent = ResolveParentSettings(options, *prefs);
    eng::World world(prefs);
    // The third value is the sound switch, off here whatever the preferences say; of the parent's
    // settings only the child lock is used.
    eng::Compositor& compositor =
        Content::SetUpGame(world, {options.width, options.height, false, parent.childLock,
                                   options.galleryFolder});
    if (options.scene != 0) world.LoadSceneNow(options.scene);

    eng::ScriptHooks hooks;
    hooks.click = eng::ScriptHooks::ClickButton;
    // The hooks hold the compositor by reference, so they must not be used after this function
    // returns. The framebuffer is read when the step runs, not now.
    hooks.screenshot = [&](const std::filesystem::path& file) {
        return eng::WritePng(file, compositor.Framebuffer());
    };
    hooks.resize = [&compositor](int width, int height) {
        compositor.SetScreenSize(width, height);
        return true;
    };
    // An object without a texture makes the hook return false; the null test must come before the
    // dereference.
    hooks.saveTexture = [](eng::Object& object, const std::filesystem::path& file) {
        eng::TexturePtr texture = TextureOf(object);
        return texture && eng::WritePng(file, *texture);
    };

    eng::ScriptPlayer player(world, options.height, hooks);
    // The steps are added in the order they run: extra frames, screenshot, texture. The pictures
    // therefore show the game after the extra frames.
    eng::Script tail{"command line", {}};
    if (options.frames > 0 || options.seconds > 0) tail.steps.push_back(ExtraFrames(options));
    if (!options.screenshot.empty()) {
        eng::ScriptStep shot;
        shot.kind = eng::ScriptStep::Kind::Screenshot;
        shot.file = options.screenshot;
        tail.steps.push_back(shot);
    }
    if (!options.saveTextureObject.empty()) {
        eng::ScriptStep save;
        save.kind = eng::ScriptStep::Kind::SaveTexture;
        save.name = options.saveTextureObject;
        save.file = options.saveTextureFile;
        tail.steps.push_back(save);
    }
    // With no script this counts as success. A failed script skips the tail, so the screenshot and
    // texture asked for on the command line are not written.
    bool ok = !script || player.Run(*script);
    if (ok) ok = player.Run(tail);
    eng::Log::Info("headless: ran " + std::to_string(player.FramesRun()) +
                   " frames, ending in scene " + std::to_string(world.CurrentScene()));
    return ok ? 0 : 1;
}

}  // namespace app
