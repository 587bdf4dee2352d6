#pragma once
// The picture on the board as the child sees it, without the palette, the buttons or any
// other part of the user interface: the world is drawn again, off screen, by a compositor
// of its own at a size where the board's longer side gets the pixels asked for, and the
// board's box is cut out of it. What lies outside the board's outline there (the corners
// beyond a rounded frame) is left transparent, so no sliver of the backdrop shows. The screen
// the child sees is drawn whole on the next frame.

#include <memory>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

namespace eng {
class Camera;
class Compositor;
class Object;
class World;
}  // namespace eng

namespace Paint {

class BoardSnapshot {
public:
    BoardSnapshot();
    ~BoardSnapshot();

    // What lies inside `box` (world units), the box of `board`'s renderers, without the user
    // interface and without the renderers of `leftOut` and their children. Null without a
    // main camera or a board.
    eng::TexturePtr Take(eng::World& world, const eng::Object& board, const eng::Bounds& box,
                         const std::vector<eng::Object*>& leftOut, int longSide);

    struct SpriteAlpha;

private:
    // The board's box of the drawn frame, its outside transparent.
    eng::TexturePtr CutOut(const eng::Camera& camera, const eng::RectInt& box,
                           const std::vector<SpriteAlpha>& board) const;

    std::unique_ptr<eng::Compositor> compositor_;
};

}  // namespace Paint
