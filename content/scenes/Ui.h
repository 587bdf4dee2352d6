#pragma once
// Small builders for what an editor would place in a scene: the camera, the UI canvas,
// images, buttons, labels and panels. Positions and sizes are reference pixels of the
// 1280 x 720 canvas, (0, 0) at its centre, y up.

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {
class Button;
class Image;
class Object;
class UiText;
class World;
}  // namespace eng

namespace Content::Ui {

// The scene's main camera, looking at the world's origin.
eng::Object& MakeCamera(eng::World& world);
// The root of the scene's user interface.
eng::Object& MakeCanvas(eng::World& world);

eng::SpritePtr SpriteOf(eng::TexturePtr texture);
std::vector<eng::SpritePtr> SpritesOf(const std::vector<eng::TexturePtr>& textures);

eng::Object& MakeRect(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size);
eng::Image& MakeImage(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      eng::SpritePtr sprite, eng::ColourF colour = {1, 1, 1, 1});
// A button showing `sprite`, calling `onClick` when clicked.
eng::Button& MakeButton(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                        eng::SpritePtr sprite, std::function<void()> onClick);
// A coloured button face with a label on it.
eng::Button& MakeTextButton(eng::Object& parent, const std::string& name, eng::Vec2 at,
                            eng::Vec2 size, eng::Colour32 face, const std::string& label,
                            std::function<void()> onClick);
eng::UiText& MakeText(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      const std::string& text, float fontSize,
                      eng::ColourF colour = {0.16f, 0.12f, 0.2f, 1});

// A full-screen layer that covers (and, with a collider, blocks) what is behind it.
eng::Object& MakeCover(eng::Object& parent, const std::string& name, eng::ColourF colour);
// A framed panel in the middle of the screen.
eng::Image& MakePanel(eng::Object& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      eng::Colour32 border);

}  // namespace Content::Ui
