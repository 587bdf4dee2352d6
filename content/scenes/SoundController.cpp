/*
 * Builds the audio manager with its two sources, one for the looping tune and one for effects, and
 * the button and settings panel that control them. Buttons and sliders reach the sources through
 * the manager: a click or a moved slider calls one of its methods, and the manager holds pointers
 * to both the sources and the sliders. The returned struct hands the caller pointers to the
 * manager, the two buttons and the settings object.
 */
#include "content/scenes/SoundController.h"

#include <string>

#include "content/art/SliderArt.h"
#include "content/art/UiArt.h"
#include "content/scenes/TuneWhenMade.h"
#include "content/scenes/Ui.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "game/shell/AudioManager.h"

namespace Content {

namespace {

using Content::Art::Icon;

constexpr eng::Colour32 kPurple{160, 100, 230, 255};
constexpr eng::Colour32 kOrange{255, 150, 40, 255};
constexpr eng::Colour32 kGreen{80, 190, 90, 255};
constexpr eng::Colour32 kBlue{90, 170, 240, 255};
constexpr eng::Colour32 kGroove{222, 214, 234, 255};

constexpr float kButtonSize = 104;
constexpr eng::Vec2 kPanelSize{640, 380};
constexpr float kIconSize = 112;
constexpr float kSliderWidth = 330;
constexpr int kSliderHeight = 100;  // the band a finger can press
constexpr int kGrooveHeight = 38;
// The knob is wider than the groove but still fits inside the 100-high band.
constexpr int kKnobSize = 88;

eng::Image& MakeSliderPart(eng::Object& slider, const std::string& name, eng::Vec2 at,
                           eng::Vec2 size, eng::TexturePtr texture) {
    return Ui::MakeImage(slider, name, at, size, Ui::SpriteOf(std::move(texture)));
}

// A volume slider from 0 to 1, authored at full volume; the controller moves it to the
// volume in force. The groove's round ends sit just
// outside the slider's rectangle, so the fill can start square under the left end.
eng::Slider& MakeVolumeSlider(eng::Object& parent, const std::string& name, eng::Vec2 at,
                              eng::Colour32 colour) {
    // The parts are made from back to front, as later children are drawn over earlier ones: track,
    // end caps, fill, then the knob on top.
    eng::Object& o = Ui::MakeRect(parent, name, at, {kSliderWidth, kSliderHeight});
    const eng::Vec2 box{kSliderWidth, kSliderHeight}, cap{kGrooveHeight, kSliderHeight};
    const float end = kSliderWidth / 2;
    using Content::Art::SliderEnd;
    auto& slider = o.AddComponent<eng::Slider>();
    slider.track =
        &MakeSliderPart(o, name + "Track", {}, box,
                        Content::Art::SliderStrip(kGrooveHeight, kSliderHeight, kGroove));
    MakeSliderPart(
        o, name + "RightEnd", {end, 0}, cap,
        Content::Art::SliderCap(SliderEnd::Right, kGrooveHeight, kSliderHeight, kGroove));
    // The left cap has the fill's colour, not the groove's, so that it reads as the rounded start
    // of the fill.
    MakeSliderPart(o, name + "LeftEnd", {-end, 0}, cap,
                   Content::Art::SliderCap(SliderEnd::Left, kGrooveHeight, kSliderHeight, colour));
    slider.fill = &MakeSliderPart(o, name + "Fill", {}, box,
                                  Content::Art::SliderStrip(kGrooveHeight, kSliderHeight, colour));
    slider.handle = &MakeSliderPart(o, name + "Knob", {}, {kKnobSize, kKnobSize},
                                    Content::Art::SliderKnob(kKnobSize, colour));
    slider.handleSize = kKnobSize;
    slider.minValue = 0;
    slider.maxValue = 1;
    // Set once the range and the parts are in place, and without notifying, as this is only a
    // starting position and not a choice by the player.
    slider.SetValueWithoutNotify(1);
    return slider;
}

// What the slider stands for, as a picture: a round icon beside it.
void MakeSliderIcon(eng::Object& parent, const std::string& name, eng::Vec2 at, Icon icon,
                    eng::Colour32 colour) {
    Ui::MakeImage(parent, name, at, {kIconSize, kIconSize},
                  Ui::SpriteOf(Content::Art::IconButton(icon, colour)))
        .preserveAspect = true;
}

}  // namespace

SoundController BuildSoundController(eng::World& world, eng::Object& canvas, eng::Vec2 buttonAt) {
    // The manager is added before its sources and sliders exist and receives them further down, so
    // its creation must not run until EndBuild.
    world.BeginBuild();
    SoundController built;

    eng::Object& holder = world.CreateObject("AudioManager");
    // The controller comes first: its creation gives the sources their volumes before the
    // tune's own creation starts it playing.
    auto& manager = holder.AddComponent<Paint::AudioManager>();
    auto& sound = holder.AddComponent<eng::AudioSource>();
    sound.SetLoop(true);
    sound.playOnAwake = true;
    // The first scene shows before the tune is made; its frames make it, then it starts.
    if (Content::Sounds::SharedBackgroundTune().Made()) {
        sound.SetClip(Content::Sounds::BackgroundTune());
    } else {
        // The source has no clip yet in this case, so the helper is given the source to start
        // later.
        holder.AddComponent<TuneWhenMade>().source = &sound;
    }
    // Effects have a source of their own, so their volume can change without touching the tune's;
    // it must stay silent until asked to play.
    auto& sfx = holder.AddComponent<eng::AudioSource>();
    sfx.SetClip(Content::Sounds::ButtonClick());
    sfx.playOnAwake = false;
    manager.Sound_AudioSource = &sound;
    manager._ButtonClick_Mp3 = Content::Sounds::ButtonClick();
    manager.Sfx_AudioSource = &sfx;
    manager.TouchPop = Content::Sounds::TouchPop();
    manager.StrokeStart = Content::Sounds::StrokeStart();
    built.manager = &manager;

    eng::Button& open =
        Ui::MakeButton(canvas, "SoundButton", buttonAt, {kButtonSize, kButtonSize},
                       Ui::SpriteOf(Content::Art::IconButton(Icon::Speaker, kOrange)), nullptr);
    built.openButton = &open;

    // Made after the button under the canvas, so the settings are drawn over it.
    eng::Object& settings = Ui::MakeRect(canvas, "SoundSettings", {0, 0}, {1280, 720});
    // Hidden from the start; the open button shows it and the close button hides it again. Both
    // handlers hold references to the manager and the settings, so these must live as long as the
    // buttons.
    settings.SetActive(false);
    built.settings = &settings;
    open.onClick.push_back([&manager, &settings] {
        manager.Button_Click();
        settings.SetActive(true);
    });

    Ui::MakeCover(settings, "SoundSettingsCover", {0.12f, 0.1f, 0.2f, 0.55f});
    eng::Image& panel = Ui::MakePanel(settings, "SoundSettingsPanel", {0, 0}, kPanelSize, kBlue);
    eng::Object& p = panel.Owner();

    // The icon's centre is at -320 + 108 = -212, so it ends at -156. The slider spans -95 to 235,
    // and its knob, 44 to each side, reaches from -139 to 279: clear of the icon and inside the
    // panel's edge at 320.
    const float iconX = -kPanelSize.x / 2 + 108, sliderX = 70;
    MakeSliderIcon(p, "MusicIcon", {iconX, 66}, Icon::Music, kPurple);
    manager.Sound_Slider = &MakeVolumeSlider(p, "MusicSlider", {sliderX, 66}, kPurple);
    MakeSliderIcon(p, "EffectsIcon", {iconX, -74}, Icon::Speaker, kOrange);
    manager.Sfx_Slider = &MakeVolumeSlider(p, "EffectsSlider", {sliderX, -74}, kOrange);
    // Attached after the slider's starting value is set, so building it does not reach the manager
    // as a volume change. The handlers ignore the value passed in, and the manager's methods take
    // no argument.
    manager.Sound_Slider->onValueChanged.push_back([&manager](float) { manager.soundValue(); });
    manager.Sfx_Slider->onValueChanged.push_back([&manager](float) { manager.SFXValue(); });

    // Centred at (294, 164), the 96-wide button reaches 342 and 212, so it overhangs the panel's
    // top right corner by 22 each way.
    built.closeButton = &Ui::MakeButton(
        p, "SoundSettingsClose", {kPanelSize.x / 2 - 26, kPanelSize.y / 2 - 26}, {96, 96},
        Ui::SpriteOf(Content::Art::IconButton(Icon::Close, kGreen)), [&manager, &settings] {
            manager.Button_Click();
            settings.SetActive(false);
        });

    // Comes after the sources, clips and sliders are all connected, so that the manager finds them
    // when it is created.
    world.EndBuild();
    return built;
}

}  // namespace Content
