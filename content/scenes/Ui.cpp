/*
 * Builds scene pieces by stacking small helpers: MakeRect creates the child object, MakeImage and
 * MakeText add what is drawn on it, and buttons, covers and panels are images with more added.
 * Each helper returns a reference to what it made, so that a caller can adjust it afterwards.
 * Children are placed relative to their parent's centre.
 */
#include "content/scenes/Ui.h"

#include "content/art/UiArt.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/shell/AudioManager.h"

namespace Content::Ui {

eng::Object& MakeCamera(eng::World& world) {
    eng::Object& camera = world.CreateObject("Main Camera");
    // Set back along z, so that sprites at z = 0 lie in front of the camera.
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<eng::Camera>();
    return camera;
}

eng::Object& MakeCanvas(eng::World& world) {
    eng::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    return canvas;
}

// A null texture gives a null sprite instead of reaching Create.
eng::SpritePtr SpriteOf(eng::TexturePtr texture) {
    return texture ? eng::Sprite::Create(std::move(texture)) : nullptr;
}

// Null textures keep their places as null sprites, so an index into the result matches the same
// index in the input.
std::vector<eng::SpritePtr> SpritesOf(const std::vector<eng::TexturePtr>& textures) {
    std::vector<eng::SpritePtr> sprites;
    for (const auto& t : textures) sprites.push_back(SpriteOf(t));
    return sprites;
}

eng::Object& MakeRect(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    eng::Object& o = parent.GetWorld().CreateObject(name, &parent);
    o.SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<eng::UiRect>(size.x, size.y);
    return o;
}

eng::Image& MakeImage(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      eng::SpritePtr sprite, eng::ColourF colour) {
    auto& image = MakeRect(parent, name, at, size).AddComponent<eng::Image>(std::move(sprite));
    image.color = colour;
    return image;
}

// The sprite keeps its proportions inside the rect, so a square icon in a wide button is not
// stretched.
eng::Button& MakeButton(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                        eng::SpritePtr sprite, std::function<void()> onClick) {
    eng::Image& face = MakeImage(parent, name, at, size, std::move(sprite));
    face.preserveAspect = true;
    auto& button = face.Owner().AddComponent<eng::Button>();
    // Every button clicks, at the effects volume, before it does its job.
    button.onClick.push_back(
        [&button] { Paint::PlayTouchSound(button.GetWorld(), Paint::TouchKind::Button); });
    // An empty function is left out, because calling one would throw; such a button still makes
    // its sound.
    if (onClick) button.onClick.push_back(std::move(onClick));
    return button;
}

eng::Button& MakeTextButton(eng::Object& parent, const std::string& name, eng::Vec2 at,
                            eng::Vec2 size, eng::Colour32 face, const std::string& label,
                            std::function<void()> onClick) {
    // The face is drawn to the button's own size, with fractions of a pixel cut off: 150.5 becomes
    // 150.
    auto sprite = SpriteOf(
        Content::Art::ButtonBackground(static_cast<int>(size.x), static_cast<int>(size.y), face));
    eng::Button& button = MakeButton(parent, name, at, size, sprite, std::move(onClick));
    // Undoes MakeButton's setting, so that the face fills the whole rect despite that rounding.
    button.Owner().GetComponent<eng::Image>()->preserveAspect = false;
    // The text follows the button's height: 100 pixels tall gives a font size of 42. The label
    // sits 4 pixels above the centre.
    MakeText(button.Owner(), name + " Label", {0, 4}, size, label, size.y * 0.42f, {1, 1, 1, 1});
    return button;
}

eng::UiText& MakeText(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      const std::string& text, float fontSize, eng::ColourF colour) {
    auto& label = MakeRect(parent, name, at, size).AddComponent<eng::UiText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = colour;
    return label;
}

// With no sprite, the image is just the colour. The collider has the same 1280 x 720 size, so the
// layer stops touches over the whole canvas, provided its parent is centred and unscaled.
eng::Object& MakeCover(eng::Object& parent, const std::string& name, eng::ColourF colour) {
    eng::Image& cover = MakeImage(parent, name, {0, 0}, {1280, 720}, nullptr, colour);
    cover.Owner().AddComponent<eng::BoxCollider2D>(eng::Vec2{1280, 720});
    return cover.Owner();
}

// The frame is drawn at the panel's size in whole pixels, so its border is not stretched.
eng::Image& MakePanel(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      eng::Colour32 border) {
    return MakeImage(parent, name, at, size,
                     SpriteOf(Content::Art::PanelBackground(static_cast<int>(size.x),
                                                            static_cast<int>(size.y), border)));
}

}  // namespace Content::Ui
