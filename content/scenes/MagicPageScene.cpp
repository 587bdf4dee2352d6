#include <memory>
#include <string>
#include <vector>

#include "content/art/MagicArt.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/scenes/HiddenPictures.h"
#include "content/scenes/MagicPageSliderArt.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "content/shaders/MagicBrushShader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/gpu_brush/MagicPage.h"
#include "game/gpu_brush/ShaderDrawBrush.h"

namespace Content {
namespace {

using Art::Icon;
using eng::Vec2;

// The page is a night-blue frost over the hidden picture, which glimmers faintly through.
constexpr eng::ColourF kFrost{0.2f, 0.16f, 0.42f, 0.88f};
constexpr eng::ColourF kBar{0.47f, 0.36f, 0.72f, 1};
constexpr float kStartBrushSize = 40, kMinBrushSize = 10, kMaxBrushSize = 80;
constexpr float kSoftEdge = 0.35f;  // of the brush's radius

constexpr float kBarX = 578, kBarWidth = 124;
constexpr float kSwatchX = 585, kSwatchTop = 280, kSwatchStep = 108;
constexpr Vec2 kHomeAt{-kBarX, 290}, kNewPageAt{-kBarX, 180}, kRevealAt{-kBarX, 40};
constexpr Vec2 kSoundAt{-kBarX, -250};
constexpr float kSliderY = -305, kSliderWidth = 520;

// The toolbars the page's controls sit on; what is painted under them stays hidden.
void BuildBars(eng::Object& canvas) {
    Ui::MakeImage(canvas, "LeftBar", {-kBarX, 0}, {kBarWidth, 720}, nullptr, kBar);
    Ui::MakeImage(canvas, "RightBar", {kBarX, 0}, {kBarWidth, 720}, nullptr, kBar);
    Ui::MakeImage(canvas, "BottomBar", {0, kSliderY}, {1280 - 2 * kBarWidth, 84}, nullptr, kBar);
}

eng::Slider& BuildBrushSizeSlider(eng::Object& canvas, Paint::ShaderDrawBrush& brush) {
    using Art = MagicPageSliderArt;
    constexpr int kBand = Art::kBand, kGroove = Art::kGroove, kKnob = Art::kKnob;
    const Art art = MakeMagicPageSliderArt();
    eng::Object& o = Ui::MakeRect(canvas, "BrushSizeSlider", {0, kSliderY}, {kSliderWidth, kBand});
    auto& slider = o.AddComponent<eng::Slider>();
    const Vec2 box{kSliderWidth, kBand};
    slider.track = &Ui::MakeImage(o, "Track", {}, box, Ui::SpriteOf(art.groove));
    Ui::MakeImage(o, "RightEnd", {kSliderWidth / 2, 0}, {kGroove, kBand},
                  Ui::SpriteOf(art.rightEnd));
    Ui::MakeImage(o, "LeftEnd", {-kSliderWidth / 2, 0}, {kGroove, kBand},
                  Ui::SpriteOf(art.leftEnd));
    slider.fill = &Ui::MakeImage(o, "Fill", {}, box, Ui::SpriteOf(art.fill));
    slider.handle = &Ui::MakeImage(o, "Knob", {}, {kKnob, kKnob}, Ui::SpriteOf(art.knob));
    slider.handleSize = kKnob;
    slider.minValue = kMinBrushSize;
    slider.maxValue = kMaxBrushSize;
    slider.SetValueWithoutNotify(kStartBrushSize);
    slider.onValueChanged.push_back([&brush](float value) { brush.OnBrushSizeChanged(value); });
    // A small dot and a big dot say what the slider does.
    Ui::MakeImage(canvas, "SmallBrush", {-kSliderWidth / 2 - 70, kSliderY}, {70, 70},
                  Ui::SpriteOf(art.smallBrush));
    Ui::MakeImage(canvas, "LargeBrush", {kSliderWidth / 2 + 70, kSliderY}, {70, 70},
                  Ui::SpriteOf(art.largeBrush));
    return slider;
}

void BuildSwatches(eng::Object& canvas, Paint::MagicPage& page) {
    const auto& colours = Art::MagicPaintColours();
    for (size_t i = 0; i < colours.size(); ++i) {
        const int index = static_cast<int>(i);
        eng::Button& swatch = Ui::MakeButton(canvas, "Swatch" + std::to_string(i),
                                             {kSwatchX, kSwatchTop - kSwatchStep * i}, {100, 104},
                                             Ui::SpriteOf(Art::PaintSwatch(colours[i])),
                                             [&page, index] { page.PickColour(index); });
        page.Swatches.push_back(&swatch.Owner());
        page.SwatchColours.push_back(eng::ToColourF(colours[i]));
    }
}

void BuildButtons(eng::Object& canvas, Paint::MagicPage& page) {
    Ui::MakeButton(canvas, "Leave", kHomeAt, PalettePanels::kLevelButtonSize,
                   Ui::SpriteOf(Art::IconButton(Icon::Home, {236, 92, 120, 255})),
                   [&page] { page.Leave(); });
    Ui::MakeButton(canvas, "NewPage", kNewPageAt, PalettePanels::kLevelButtonSize,
                   Ui::SpriteOf(Art::IconButton(Icon::Retry, {74, 144, 226, 255})),
                   [&page] { page.NewPage(); });
    // The wand: a golden glow behind it while it reveals the hidden picture.
    page.RevealGlow =
        &Ui::MakeImage(canvas, "RevealGlow", kRevealAt, {150, 150}, Ui::SpriteOf(Art::WandGlow()))
             .Owner();
    Ui::MakeButton(canvas, "RevealButton", kRevealAt, {108, 108}, Ui::SpriteOf(Art::MagicWand()),
                   [&page] { page.ToggleReveal(); });
}

}  // namespace

void BuildMagicPageScene(eng::World& world) {
    world.BeginBuild();
    eng::Object& camera = Ui::MakeCamera(world);
    eng::Object& canvas = Ui::MakeCanvas(world);

    // The raw image is in the camera's picture, under the whole interface; the brush on the
    // camera puts the canvas in that picture's place every frame.
    auto& raw =
        Ui::MakeRect(canvas, "MagicCanvas", {0, 0}, {1280, 720}).AddComponent<eng::RawImage>();
    raw.sortingLayer = 0;
    auto& brush = camera.AddComponent<Paint::ShaderDrawBrush>();
    brush.rawImage = &raw;
    brush.sourceImage = HiddenPictures::Take();
    brush.Author({MakeMagicBrushShader(), kFrost, eng::ToColourF(Art::MagicPaintColours()[0]),
                  kStartBrushSize, kSoftEdge});

    auto& page = world.CreateObject("MagicPage").AddComponent<Paint::MagicPage>();
    page.Brush = &brush;
    BuildBars(canvas);
    BuildBrushSizeSlider(canvas, brush);
    BuildSwatches(canvas, page);
    BuildButtons(canvas, page);
    page.HintHand = &PalettePanels::BuildHintHand(canvas, {-60, -40});

    const SoundController sound = BuildSoundController(world, canvas, kSoundAt);
    eng::Object& back = PalettePanels::BuildBackPanel(
        canvas, "BackPanel",
        [&page] {
            if (page.Back_Panle) page.Back_Panle->SetActive(false);
        },
        [&page] { page.Leave(); });
    page.Back_Panle = &back;
    page.Covers = {&back, sound.settings};
    // A new page opens at once, without the loading page: the next hidden picture is made
    // in the frames while this one is played, a shape or a band a frame, so that the new page
    // finds it ready.
    world.PrepareScene(kMagicPageScene);
    world.EndBuild();
}

}  // namespace Content
