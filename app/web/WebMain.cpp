// The colouring game in a web page. The page (web/index.html) shows the loading screen while
// the program and its content download; here the game is set up in the frames after the
// first, so the page has drawn its "getting ready" words before the long part starts, and
// then plays at every animation frame in the page's canvas.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "app/Options.h"
#include "app/ParentSettings.h"
#include "content/GameSetup.h"
#include "game/shell/GalleryFolder.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/TextureReadying.h"
#include "engine/platform/web/Html5Audio.h"
#include "engine/platform/web/Html5Page.h"
#include "engine/platform/web/Html5Storage.h"
#include "engine/prefs/Prefs.h"

namespace {

// Where the packed content is in the page's file system.
constexpr const char* kContentFolder = "/content";
// The key of the preferences text in the page's localStorage.
constexpr const char* kPrefsKey = "colouring-game/prefs.txt";
// How long one page frame may draw: a large redraw (a panel over the whole screen, a scene's
// first picture) is drawn in bands over several page frames, so the page answers all along.
constexpr double kDrawBudgetMs = 12;

void LogToConsole() {
    eng::Log::SetSink([](eng::LogLevel level, std::string_view message) {
        const int flags = level == eng::LogLevel::Info      ? EM_LOG_CONSOLE
                          : level == eng::LogLevel::Warning ? EM_LOG_CONSOLE | EM_LOG_WARN
                                                            : EM_LOG_CONSOLE | EM_LOG_ERROR;
        emscripten_log(flags, "%.*s", static_cast<int>(message.size()), message.data());
    });
}

// What the page's tests and benchmark read: the time one frame took and what it sent. A page
// frame is the game's frame (World::Frame, or the next bands of an unfinished picture: the
// same work the native benchmarks time) and the page's own part, Present (the changed
// rectangles into the canvas).
struct FrameFigures {
    double lastMs = 0, worstMs = 0;
    double frames = 0;
    double lastUploaded = 0;
    double scene = -1;
    double firstFrameAt = -1;  // the page's clock (ms since it began loading) at the first frame
    double setUpMs = 0;        // the game's set-up, in the frame before the first
    double lastGameMs = 0, lastPresentMs = 0;
    // Sums over the game frames played since the last reset (colouring_reset_sums).
    double sumFrames = 0, sumMs = 0, sumGameMs = 0, sumPresentMs = 0, sumUploaded = 0;
};
FrameFigures figures;

struct Game {
    std::shared_ptr<eng::Prefs> prefs;
    std::unique_ptr<eng::World> world;
    eng::Compositor* compositor = nullptr;
    eng::Html5Page* page = nullptr;
    bool soundOff = false;
    int framesSeen = 0;
    std::unique_ptr<eng::TextureReadying> readying;  // until the first scene's art is made
};
Game game;

bool SetUp(Game& game) {
    std::error_code ec;
    if (!std::filesystem::is_directory(kContentFolder, ec) ||
        !std::filesystem::exists(std::filesystem::path(kContentFolder) / "fonts", ec)) {
        eng::Log::Error(std::string("the game's content is missing from ") + kContentFolder);
        eng::Html5Page::ShowFailure(
            "The pictures did not arrive. Please check the connection and reload the page.");
        return false;
    }
    eng::SetContentRoot(kContentFolder);
    const std::string text = eng::ReadPageStorage(kPrefsKey).value_or("");
    game.prefs = std::make_shared<eng::Prefs>(eng::Prefs::WithStore(
        text, "the browser's storage", [](const std::string& all) {
            return eng::WritePageStorage(kPrefsKey, all);
        }));
    const app::ParentSettings parent = app::ResolveParentSettings(app::Options{}, *game.prefs);
    game.soundOff = parent.soundOff;
    if (!parent.soundOff) eng::UseHtml5Audio();
    game.world = std::make_unique<eng::World>(game.prefs);
    game.page = &eng::Html5Page::Attach(game.world->GetInput());
    game.page->RefreshSize();
    game.compositor = &Content::SetUpGame(
        *game.world, {game.page->PixelWidth(), game.page->PixelHeight(), !parent.soundOff,
                      parent.childLock,
                      // Inside the data folder that the page keeps in the browser's storage.
                      Paint::GalleryFolder::DefaultPath("colouring-game")});
    // A page frame that draws for longer than this leaves the rest of the picture to the next.
    game.compositor->SetDrawBudget(kDrawBudgetMs);
    // The same for a compute kernel over a screen-sized canvas.
    eng::ComputeShader::SetDispatchBudget(kDrawBudgetMs);
    game.world->SetLoadInSteps(true);
    eng::Log::Info("web page: " + std::to_string(game.page->PixelWidth()) + "x" +
                   std::to_string(game.page->PixelHeight()) + " pixels" +
                   (parent.soundOff ? ", sound off" : ""));
    return true;
}

bool Frame(Game& game, float dt) {
    ++game.framesSeen;
    if (game.framesSeen == 1) {
        // This frame shows the words; the next one does the long set-up.
        eng::Html5Page::ShowStatus("Getting the pictures ready...", 95);
        return true;
    }
    if (!game.world) {
        const double start = emscripten_get_now();
        if (!SetUp(game)) return false;
        figures.setUpMs = emscripten_get_now() - start;
        game.readying = std::make_unique<eng::TextureReadying>(*game.world);
        return true;
    }
    // The menu's art is made before its first drawing, within each page frame's budget, while
    // the loading screen shows how far it has got.
    if (game.readying) {
        if (game.readying->MakeSome(kDrawBudgetMs)) {
            eng::Html5Page::ShowStatus("Getting the pictures ready...",
                                       95 + static_cast<int>(5 * game.readying->Progress()));
            return true;
        }
        game.readying.reset();
        eng::Html5Page::ShowStatus("", -1);
    }
    eng::World& world = *game.world;
    if (world.App().quitRequested) {
        eng::Html5Page::ShowFailure("Bye! See you soon. Reload the page to play again.");
        return false;
    }
    const double start = emscripten_get_now();
    eng::ComputeShader::StartFrameBudget();
    if (game.page->RefreshSize()) {
        game.compositor->SetScreenSize(game.page->PixelWidth(), game.page->PixelHeight());
    }
    // A large redraw or a large kernel dispatch goes on over the next page frames, and a scene
    // loads a step a page frame (which draws nothing); the game waits for them all.
    const bool drawing = game.compositor->Unfinished();
    const bool computing = !drawing && eng::ComputeShader::Unfinished();
    const bool loading = !drawing && !computing && world.LoadingInSteps();
    const bool played = !drawing && !computing && !loading;
    if (drawing) {
        game.compositor->DrawMore();
    } else if (computing) {
        eng::ComputeShader::DispatchMore();
    } else {
        world.Frame(dt);
    }
    const double drawn = emscripten_get_now();
    figures.lastUploaded =
        loading || computing ? 0
                : static_cast<double>(game.page->Present(game.compositor->Framebuffer(),
                                                         game.compositor->ChangedRects()));
    const double end = emscripten_get_now();
    figures.lastMs = end - start;
    figures.lastGameMs = drawn - start;
    figures.lastPresentMs = end - drawn;
    if (figures.firstFrameAt < 0) figures.firstFrameAt = end;
    figures.worstMs = std::max(figures.worstMs, figures.lastMs);
    if (played) {
        figures.frames += 1;
        figures.sumFrames += 1;
        figures.sumMs += figures.lastMs;
        figures.sumGameMs += figures.lastGameMs;
        figures.sumPresentMs += figures.lastPresentMs;
        figures.sumUploaded += figures.lastUploaded;
    }
    figures.scene = world.CurrentScene();
    return true;
}

}  // namespace

// For the page's tests and benchmark: 0 the last page frame's milliseconds, 1 the worst since
// the last reset, 2 game frames played (page frames that only went on drawing not counted),
// 3 pixels the last frame sent, 4 the scene, 5 the heap's bytes, 6 when the first frame was
// shown (ms on the page's clock), 7 the set-up's milliseconds, 8 and 9 the last frame's game
// part and Present part (ms); since the last colouring_reset_sums: 10 game frames played,
// 11 their page frames' milliseconds, 12 their game parts', 13 their Present parts', 14 the
// pixels they sent.
extern "C" EMSCRIPTEN_KEEPALIVE double colouring_figure(int which) {
    switch (which) {
        case 0: return figures.lastMs;
        case 1: return figures.worstMs;
        case 2: return figures.frames;
        case 3: return figures.lastUploaded;
        case 4: return figures.scene;
        case 5: return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
        case 6: return figures.firstFrameAt;
        case 7: return figures.setUpMs;
        case 8: return figures.lastGameMs;
        case 9: return figures.lastPresentMs;
        case 10: return figures.sumFrames;
        case 11: return figures.sumMs;
        case 12: return figures.sumGameMs;
        case 13: return figures.sumPresentMs;
        case 14: return figures.sumUploaded;
        default: return -1;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void colouring_reset_worst_frame() {
    figures.worstMs = 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void colouring_reset_sums() {
    figures.sumFrames = figures.sumMs = figures.sumGameMs = figures.sumPresentMs = 0;
    figures.sumUploaded = 0;
}

// For the page's benchmark: one more page frame at once, outside the animation frames, so
// that frames can be timed back to back as the native benchmarks time them.
extern "C" EMSCRIPTEN_KEEPALIVE void colouring_frame_now() {
    if (game.world) Frame(game, 1.0f / 60);
}

// For the page's tests: where the active object at `path` (as World::FindPath reads it) is,
// in CSS pixels from the canvas's top-left corner, into out[0], out[1]. False when there is
// none.
extern "C" EMSCRIPTEN_KEEPALIVE int colouring_where(const char* path, float* out) {
    if (!game.world || !path) return 0;
    const eng::Object* object = game.world->FindPath(path);
    const eng::Camera* camera = eng::Camera::Main(*game.world);
    if (!object || !camera) return 0;
    const eng::Vec3 at = object->Position();
    const eng::Vec2 screen = camera->WorldToScreenPoint({at.x, at.y});
    const eng::CanvasScale& scale = game.page->Translator().Scale();
    out[0] = screen.x / static_cast<float>(scale.pixelWidth) * scale.cssWidth;
    out[1] = (1.0f - screen.y / static_cast<float>(scale.pixelHeight)) * scale.cssHeight;
    return 1;
}

int main() {
    LogToConsole();
    eng::Html5Page::RunFrames([](float dt) { return Frame(game, dt); });
    return 0;
}

