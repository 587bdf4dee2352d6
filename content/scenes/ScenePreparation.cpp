#include "content/scenes/ScenePreparation.h"

#include <span>
#include <vector>

#include "content/art/BrushArt.h"
#include "content/art/GalleryArt.h"
#include "content/art/Grains.h"
#include "content/art/MagicArt.h"
#include "content/art/NumberArt.h"
#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "content/scenes/HiddenPictures.h"
#include "content/scenes/MagicPageSliderArt.h"
#include "content/scenes/Scenes.h"
#include "content/sounds/Sounds.h"
#include "engine/core/FreshMemory.h"
#include "engine/core/World.h"
#include "engine/gfx/Screen.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/ToolAtCanvasSize.h"
#include "game/shell/LevelTemplates.h"
#include "game/shell/NeverDestroyData.h"

namespace Content {

namespace {

using Jobs = std::vector<eng::World::PreparationJob>;

// A level's picture is rasterised a millisecond or two a job (a piece at least: a band of a
// large shape); a picture takes 30 to 50 ms in all natively on one core, twice that in a
// browser, and jobs left over once it is made cost nothing.
constexpr double kPictureJobMs = 1.5;
constexpr int kPictureJobs = 80;

void AddLevelPicture(Jobs& jobs, const char* levelsPath, int level) {
    for (int i = 0; i < kPictureJobs; ++i) {
        jobs.push_back(
            [levelsPath, level] { PrepareLevelPicture(levelsPath, level, kPictureJobMs); });
    }
}

int ChosenLevel(eng::World& world) {
    const Paint::NeverDestroyData* holder = world.FindSingle<Paint::NeverDestroyData>();
    return holder ? holder->Lvl_No : 0;
}

// The victory jingle, a tenth of a second of it a job (1.5 seconds at 48 kHz).
constexpr int kJingleSamplesPerJob = 4800;
constexpr int kJinglePieces = 15;

// The chosen level's picture, as the level controller will ask for it.
void AddPicture(Jobs& jobs, eng::World& world, const char* levelsPath) {
    AddLevelPicture(jobs, levelsPath, ChosenLevel(world));
}

// The memory the scene's build takes at once (its canvases and their copies), touched a few
// megabytes a job at the end of the page and then freed for the build to reuse, so that it
// pays no page faults for it.
constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kTouchedPerJob = 8 * kMegabyte;

void AddFreshMemory(Jobs& jobs, std::size_t megabytes) {
    for (std::size_t done = 0; done < megabytes * kMegabyte; done += kTouchedPerJob) {
        jobs.push_back([] { eng::TouchFreshMemory(kTouchedPerJob); });
    }
    jobs.push_back([] { eng::ReleaseTouchedMemory(); });
}

// A texture made a band of rows a job.
void AddBandsOnly(Jobs& jobs, const eng::TexturePtr& texture) {
    for (int band = texture->BandsLeft(); band > 0; --band) {
        jobs.push_back([texture] { texture->MakeNextBand(); });
    }
}

// Large art made a band of rows a job, then its rows' clear ends scanned, as the compositor
// does before it first draws it.
void AddBands(Jobs& jobs, const eng::TexturePtr& texture) {
    AddBandsOnly(jobs, texture);
    jobs.push_back([texture] { texture->RefreshOpaqueSpans(); });
}

void AddGrains(Jobs& jobs) {
    AddBands(jobs, Art::CrayonGrain());
    AddBands(jobs, Art::PencilGrain());
}

// A panel face, made in bands.
void AddPanel(Jobs& jobs, int width, int height, eng::Colour32 border) {
    AddBands(jobs, Art::PanelBackground(width, height, border));
}

// The swatch pictures, a band of rows a job.
template <class Make>
void AddSwatches(Jobs& jobs, std::span<const Art::NamedColour> palette, Make make) {
    for (const Art::NamedColour& c : palette) AddBands(jobs, make(c.colour));
}

// The patterns' swatch chips: each chip's own pattern a band of rows a job (held by the jobs
// until its chip is drawn), then the chip. The patterns painted with are made when first
// painted with.
void AddPatterns(Jobs& jobs) {
    for (Art::PatternKind kind : Art::kAllPatterns) {
        if (Art::PatternSwatchMade(kind)) continue;
        const eng::TexturePtr pattern = Art::PatternForSwatch(kind);
        AddBandsOnly(jobs, pattern);
        jobs.push_back([kind, pattern] { Art::PatternSwatch(kind); });
    }
}

void AddPaintingSwatches(Jobs& jobs) {
    AddSwatches(jobs, Art::CrayonPalette(), Art::CrayonSwatch);
    AddSwatches(jobs, Art::PencilPalette(), Art::PencilSwatch);
    AddSwatches(jobs, Art::BrushPalette(), Art::PaintSwatch);
    jobs.push_back([] { Art::EraserSwatch(); });
}

// The panel faces, buttons and icons that the activity scenes draw, at the sizes and in the
// colours their builders ask for (a face missed here is only drawn during the build).
constexpr eng::Colour32 kYellow{255, 214, 102, 255}, kBlue{74, 144, 226, 255},
    kGreen{96, 186, 84, 255}, kPink{236, 92, 120, 255}, kCream{255, 250, 240, 255};

// Every activity: the back panel, the ask-before panel, the house and round-arrow buttons.
void AddActivityPanels(Jobs& jobs) {
    AddPanel(jobs, 640, 380, kBlue);
    AddBands(jobs, Art::ButtonBackground(240, 110, kGreen));
    AddBands(jobs, Art::ButtonBackground(240, 110, kPink));
    AddPanel(jobs, 600, 360, kYellow);
    jobs.push_back([] { Art::IconButton(Art::Icon::Tick, kGreen); });
    jobs.push_back([] { Art::IconButton(Art::Icon::Home, kPink); });
    jobs.push_back([] { Art::IconButton(Art::Icon::Retry, kBlue); });
    jobs.push_back([] { Art::IconButton(Art::Icon::Next, kGreen); });
    jobs.push_back([] { Art::HintHand(0); });
}

// Every activity: the keep star and what answers it (the sparkle, the failed picture and
// their sounds), and the undo button.
void AddKeepAndUndo(Jobs& jobs) {
    AddBands(jobs, Art::Sparkle());
    jobs.push_back([] { Art::KeepButton(); });
    jobs.push_back([] { Art::KeepFailed(); });
    jobs.push_back([] { Sounds::KeptSparkle(); });
    jobs.push_back([] { Sounds::NotThisOne(); });
    jobs.push_back([] { Art::IconButton(Art::Icon::Undo, {156, 108, 220, 255}); });
    jobs.push_back([] { Art::IconPicture(Art::Icon::Play); });
    jobs.push_back([] { Art::IconPicture(Art::Icon::Home); });
}

// The three picture activities' frame around the picture.
void AddPictureFrame(Jobs& jobs) {
    AddPanel(jobs, 460, 460, kYellow);
}

// The painting palettes: the swatch column, the category buttons, the brush sizes.
void AddPaletteFaces(Jobs& jobs, bool brushSizes) {
    AddBands(jobs, Art::ButtonBackground(200, 600, kCream));
    AddBands(jobs, Art::ButtonBackground(190, 180, kYellow));
    if (brushSizes) {
        for (Art::Icon size :
             {Art::Icon::BrushSmall, Art::Icon::BrushMedium, Art::Icon::BrushLarge}) {
            jobs.push_back([size] { Art::IconButton(size, kBlue); });
        }
    }
}

// Prepared while a level of the scene is played (its builder asks): the picture Next opens.
bool PreparingNextLevel(Jobs& jobs, eng::World& world, int scene, const char* levelsPath) {
    if (world.CurrentScene() != scene) return false;
    const auto count = LevelSources(levelsPath).size();
    AddLevelPicture(jobs, levelsPath, Paint::NextLevelNumber(ChosenLevel(world), count));
    return true;
}

Jobs PrepareTapColouring(eng::World& world) {
    Jobs jobs;
    if (PreparingNextLevel(jobs, world, kTapColouringScene, kTapLevelsPath)) return jobs;
    AddPicture(jobs, world, kTapLevelsPath);
    AddGrains(jobs);
    AddBands(jobs, Art::GlitterTexture());
    AddSwatches(jobs, Art::GlitterPalette(), Art::GlitterSwatch);
    AddPaintingSwatches(jobs);
    AddPatterns(jobs);
    AddActivityPanels(jobs);
    AddKeepAndUndo(jobs);
    AddPictureFrame(jobs);
    AddPaletteFaces(jobs, false);
    AddFreshMemory(jobs, 16);
    return jobs;
}

Jobs PrepareBrushPainting(eng::World& world) {
    Jobs jobs;
    if (PreparingNextLevel(jobs, world, kBrushPaintingScene, kBrushLevelsPath)) return jobs;
    AddPicture(jobs, world, kBrushLevelsPath);
    AddGrains(jobs);
    AddPaintingSwatches(jobs);
    AddPatterns(jobs);
    AddActivityPanels(jobs);
    AddKeepAndUndo(jobs);
    AddPictureFrame(jobs);
    AddPaletteFaces(jobs, true);
    AddFreshMemory(jobs, 32);
    return jobs;
}

Jobs PrepareFreePainting(eng::World&) {
    Jobs jobs;
    AddGrains(jobs);
    // The grains stretched over the canvas, as the first crayon or pencil picked asks for them.
    for (auto grain : {&Art::CrayonGrain, &Art::PencilGrain}) {
        AddBandsOnly(jobs, Paint::ToolAtCanvasSize::Of(grain(), Paint::F_Drawable::kCanvasWidth,
                                                       Paint::F_Drawable::kCanvasHeight));
    }
    jobs.push_back([] { Art::PaintBrush(); });
    AddPaintingSwatches(jobs);
    AddPatterns(jobs);
    AddActivityPanels(jobs);
    AddKeepAndUndo(jobs);
    AddPanel(jobs, 428, 342, {120, 200, 96, 255});  // the board
    AddPaletteFaces(jobs, true);
    AddFreshMemory(jobs, 24);
    return jobs;
}

Jobs PrepareColourByNumber(eng::World& world) {
    Jobs jobs;
    if (PreparingNextLevel(jobs, world, kColourByNumberScene, kNumberLevelsPath)) return jobs;
    AddPicture(jobs, world, kNumberLevelsPath);
    AddBands(jobs, Art::CrayonGrain());
    AddSwatches(jobs, Art::CrayonPalette(), Art::CrayonSwatch);
    jobs.push_back([] { Art::NumberBadge(); });
    AddBands(jobs, Art::VictoryPicture());
    for (int piece = 0; piece < kJinglePieces; ++piece) {
        jobs.push_back([] { Sounds::MakeMoreOfVictoryJingle(kJingleSamplesPerJob); });
    }
    jobs.push_back([] { Sounds::VictoryJingle(); });
    jobs.push_back([] { Sounds::NotThisOne(); });
    AddActivityPanels(jobs);
    AddKeepAndUndo(jobs);
    AddPictureFrame(jobs);
    AddBands(jobs, Art::ButtonBackground(300, 560, kCream));  // the palette
    AddPanel(jobs, 560, 520, {255, 176, 20, 255});            // victory
    AddFreshMemory(jobs, 16);
    return jobs;
}

// The magic page's next hidden picture: the picture a shape a job, then the page in bands.
void AddHiddenPicture(Jobs& jobs) {
    for (int step = HiddenPictures::PictureStepsLeft(); step > 0; --step) {
        jobs.push_back([] { HiddenPictures::DrawPictureStep(); });
    }
    AddBands(jobs, HiddenPictures::Upcoming());
}

// The magic page: its hidden picture, the wand, its glow, the paints, the brush-size slider
// and the memory of its screen-sized canvas. While the page itself is played (its "new page"
// opens without the loading page), only the next hidden picture: the rest is there.
Jobs PrepareMagicPage(eng::World& world) {
    Jobs jobs;
    AddHiddenPicture(jobs);
    if (world.CurrentScene() == kMagicPageScene) return jobs;
    jobs.push_back([] { Art::MagicWand(); });
    jobs.push_back([] { Art::WandGlow(); });
    for (eng::Colour32 colour : Art::MagicPaintColours()) {
        AddBands(jobs, Art::PaintSwatch(colour));
    }
    jobs.push_back([] { MakeMagicPageSliderArt(); });
    AddActivityPanels(jobs);
    const std::size_t canvasBytes = static_cast<std::size_t>(eng::Screen::Width(world)) *
                                    static_cast<std::size_t>(eng::Screen::Height(world)) * 4;
    AddFreshMemory(jobs, (canvasBytes + kMegabyte - 1) / kMegabyte);
    jobs.push_back([canvasBytes] { eng::MakeRoomFor(canvasBytes); });  // for a web page's heap
    return jobs;
}

}  // namespace

// The menu's hidden panels (the level pickers, the exit and sound panels), drawn in the
// frames after the menu first shows rather than before it.
Jobs PrepareMenu(eng::World&) {
    Jobs jobs;
    for (eng::Colour32 border : {kPink, kBlue, eng::Colour32{250, 164, 48, 255}}) {
        AddPanel(jobs, 1000, 600, border);
    }
    AddPanel(jobs, 620, 360, kPink);
    AddPanel(jobs, 640, 380, {90, 170, 240, 255});
    return jobs;
}

void RegisterScenePreparations(eng::World& world) {
    world.SetScenePreparer(kMenuScene, PrepareMenu);
    world.SetScenePreparer(kTapColouringScene, PrepareTapColouring);
    world.SetScenePreparer(kBrushPaintingScene, PrepareBrushPainting);
    world.SetScenePreparer(kFreePaintingScene, PrepareFreePainting);
    world.SetScenePreparer(kColourByNumberScene, PrepareColourByNumber);
    world.SetScenePreparer(kMagicPageScene, PrepareMagicPage);
}

}  // namespace Content
