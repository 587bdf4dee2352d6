/*
 * Plays a parsed script on a world, one step at a time. Run passes each step to RunStep, which
 * hands input to the world, asks for a scene, checks a condition or calls a hook for work that
 * lies outside the player, such as screenshots and resizing. Steps that act on the game then call
 * Frames, so the game has reacted before the next step starts. A step that fails logs its script
 * line and returns false, which stops the run; a game that asks to quit ends it as a success.
 */
#include "engine/platform/headless/ScriptPlayer.h"

#include <cmath>

#include "engine/core/BackgroundWorker.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"

namespace eng {

using Kind = ScriptStep::Kind;

ScriptPlayer::ScriptPlayer(World& world, int screenHeight, ScriptHooks hooks)
    : world_(world), height_(screenHeight), hooks_(std::move(hooks)) {}

// Scripts measure y from the top, the input from the bottom. At height 720, y = 100 becomes 620.
// Nothing is clamped, so a point off the screen stays off it.
Vec2 ScriptPlayer::ToScreen(Vec2 p) const {
    return {p.x, static_cast<float>(height_) - p.y};
}

// Quitting is tested before each frame, so the rest of a long wait is dropped as soon as the game
// asks to quit, and frames_ counts only frames that ran.
void ScriptPlayer::Frames(int count) {
    for (int i = 0; i < count && !world_.App().quitRequested; ++i) {
        world_.Frame(kFrameTime);
        // No time passes between scripted frames: what the frame gave to be done in the
        // background is done before the next one, as it would be by then in real time.
        BackgroundWorker::WaitUntilAllIdle();
        ++frames_;
    }
}

// The result says whether there was a button, not whether the click had any effect.
bool ScriptHooks::ClickButton(Object& object) {
    auto* button = object.GetComponent<Button>();
    if (button) button->Click();
    return button != nullptr;
}

// Returns false in every case, so that a step can log and fail in one return statement. The
// message has the parser's form, source and line first.
bool ScriptPlayer::Fail(const Script& script, const ScriptStep& step, const std::string& why) {
    Log::Error(script.source + ":" + std::to_string(step.line) + ": " + why);
    return false;
}

bool ScriptPlayer::Run(const Script& script) {
    for (const ScriptStep& step : script.steps) {
        // The line logged is that of the first step left out. Checks after that point are not
        // made, so a script that must reach its last "expect" has to keep the game from quitting
        // earlier.
        if (world_.App().quitRequested) {
            Log::Info("script: the game quit at line " + std::to_string(step.line));
            return true;
        }
        if (!RunStep(script, step)) return false;
    }
    return true;
}

bool ScriptPlayer::RunStep(const Script& script, const ScriptStep& step) {
    Input& input = world_.GetInput();
    switch (step.kind) {
        case Kind::Wait:
            // Part of a frame counts as a whole one. The small subtraction keeps rounding error
            // from adding a frame: if the division gives 90.00001 where 90 is meant, the result is
            // still 90 and not 91. A wait of 0 gives 0 frames.
            Frames(static_cast<int>(std::ceil(step.seconds / kFrameTime - 1e-4f)));
            return true;
        case Kind::Frames:
            Frames(step.count);
            return true;
        case Kind::Down:
            input.PointerDown(ToScreen(step.from));
            Frames(1);
            return true;
        case Kind::Move:
            input.PointerMove(ToScreen(step.from));
            Frames(1);
            return true;
        case Kind::Up:
            input.PointerUp(ToScreen(step.from));
            Frames(1);
            return true;
        // The frame between press and release lets the game see the pointer held down.
        case Kind::Tap:
            input.PointerDown(ToScreen(step.from));
            Frames(1);
            input.PointerUp(ToScreen(step.from));
            Frames(1);
            return true;
        case Kind::Drag:
            input.PointerDown(ToScreen(step.from));
            Frames(1);
            for (int i = 1; i <= step.count; ++i) {
                // Starts at 1 / count, as the press has already been at the first point, and ends
                // at exactly 1. From (100, 100) to (300, 200) in 20 moves, the first goes to (110,
                // 105) and the last to (300, 200). With the press and the release that makes 22
                // frames.
                const float t = static_cast<float>(i) / step.count;
                input.PointerMove(ToScreen(step.from + (step.to - step.from) * t));
                Frames(1);
            }
            input.PointerUp(ToScreen(step.to));
            Frames(1);
            return true;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: {
            const auto kind = step.kind == Kind::TouchDown   ? InputEvent::Kind::TouchDown
                              : step.kind == Kind::TouchMove ? InputEvent::Kind::TouchMove
                                                             : InputEvent::Kind::TouchUp;
            // count is the finger's number here and size its contact width. Each touch step runs
            // its own frame, so two touchdown lines land one frame apart; a pinch lands both
            // fingers in the same frame.
            input.Queue({kind, ToScreen(step.from), step.count, step.size});
            Frames(1);
            return true;
        }
        // Both fingers' events are queued before each frame, so that the game never sees one
        // finger moved and the other not. From x 600 and 680 to 500 and 780 in 10 moves, the first
        // move puts them at 590 and 690, and the gap grows from 80 to 100.
        case Kind::Pinch:
            input.Queue({InputEvent::Kind::TouchDown, ToScreen(step.from), 0});
            input.Queue({InputEvent::Kind::TouchDown, ToScreen(step.from2), 1});
            Frames(1);
            for (int i = 1; i <= step.count; ++i) {
                const float t = static_cast<float>(i) / step.count;
                input.Queue({InputEvent::Kind::TouchMove,
                             ToScreen(step.from + (step.to - step.from) * t), 0});
                input.Queue({InputEvent::Kind::TouchMove,
                             ToScreen(step.from2 + (step.to2 - step.from2) * t), 1});
                Frames(1);
            }
            input.Queue({InputEvent::Kind::TouchUp, ToScreen(step.to), 0});
            input.Queue({InputEvent::Kind::TouchUp, ToScreen(step.to2), 1});
            Frames(1);
            return true;
        case Kind::Wheel: {
            InputEvent wheel{InputEvent::Kind::Wheel, ToScreen(step.from)};
            wheel.wheel = step.size;
            // The pointer goes to the spot before the turn is queued, and one frame takes both, so
            // the wheel acts where the script says and not where the pointer was.
            input.PointerMove(ToScreen(step.from));
            input.Queue(wheel);
            Frames(1);
            return true;
        }
        case Kind::Key:
            input.KeyDown(step.count);
            Frames(1);
            input.KeyUp(step.count);
            Frames(1);
            return true;
        // The key stays down through the steps that follow until a keyup with the same code; the
        // player does not let go of it by itself.
        case Kind::KeyDown:
            input.KeyDown(step.count);
            Frames(1);
            return true;
        case Kind::KeyUp:
            input.KeyUp(step.count);
            Frames(1);
            return true;
        case Kind::Click: {
            Object* target = world_.FindByName(step.name);
            if (!target) return Fail(script, step, "no active object is named " + step.name);
            // The hook gets the object directly and no pointer event is sent from here, unlike
            // tap-on. A hook that is not set fails the step in the same way as an object without a
            // button.
            if (!hooks_.click || !hooks_.click(*target)) {
                return Fail(script, step, step.name + " has no button to click");
            }
            Frames(1);
            return true;
        }
        case Kind::TapOn: {
            Object* target = world_.FindPath(step.name);
            if (!target) return Fail(script, step, "no active object is at " + step.name);
            const Camera* camera = Camera::Main(world_);
            if (!camera) return Fail(script, step, "there is no camera to find " + step.name);
            const Vec3 at = target->Position();
            // Not passed through ToScreen: the camera's screen points already have the input's y
            // direction. The point is worked out once, so the release lands where the press did
            // even if the object moves or is destroyed in the frame between. The tap goes to
            // whatever is on top at that point, which need not be the target.
            const Vec2 screen = camera->WorldToScreenPoint({at.x, at.y});
            input.PointerDown(screen);
            Frames(1);
            input.PointerUp(screen);
            Frames(1);
            return true;
        }
        case Kind::Screenshot:
            if (!hooks_.screenshot) return Fail(script, step, "screenshots are not available");
            if (!hooks_.screenshot(step.file)) {
                return Fail(script, step, "the screenshot " + step.file.string() + " failed");
            }
            Log::Info("script: screenshot " + step.file.string());
            return true;
        case Kind::SaveTexture: {
            Object* target = world_.FindByName(step.name);
            if (!target) return Fail(script, step, "no active object is named " + step.name);
            if (!hooks_.saveTexture || !hooks_.saveTexture(*target, step.file)) {
                return Fail(script, step, step.name + " has no texture to save");
            }
            Log::Info("script: saved the texture of " + step.name + " to " + step.file.string());
            return true;
        }
        case Kind::Resize:
            if (!hooks_.resize || !hooks_.resize(step.count, step.height)) {
                return Fail(script, step, "the window cannot be resized");
            }
            // Changed only after the hook has succeeded, so a refused resize leaves ToScreen on
            // the old height. From 720 to 900, a script y of 100 becomes 800 from here on instead
            // of 620.
            height_ = step.height;
            Log::Info("script: resized to " + std::to_string(step.count) + "x" +
                      std::to_string(step.height));
            Frames(1);
            return true;
        case Kind::Scene:
            // The parser has only checked the index's range, so a scene the world does not have is
            // caught here, before it is asked for.
            if (!world_.HasScene(step.count)) {
                return Fail(script, step, "there is no scene " + std::to_string(step.count));
            }
            world_.LoadScene(step.count);
            Frames(1);
            return true;
        // The checks run no frame: they look at the world as the last step left it. A change that
        // needs time needs a wait or frames step before the check.
        case Kind::ExpectScene:
            if (world_.CurrentScene() != step.count) {
                return Fail(script, step,
                            "expected scene " + std::to_string(step.count) + ", but scene " +
                                std::to_string(world_.CurrentScene()) + " runs");
            }
            return true;
        case Kind::ExpectActive:
            if (!world_.FindByName(step.name)) {
                return Fail(script, step, "expected an active object named " + step.name);
            }
            return true;
        // Also passes when no object of that name exists at all, so a misspelt name does not show
        // up here.
        case Kind::ExpectInactive:
            if (world_.FindByName(step.name)) {
                return Fail(script, step, "expected no active object named " + step.name);
            }
            return true;
        case Kind::Log:
            Log::Info("script: " + step.name);
            return true;
    }
    // Each kind has a case that returns. A new kind without one would end up here and count as
    // done.
    return true;
}

}  // namespace eng
