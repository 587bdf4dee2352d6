#pragma once
// The picture on the board as the child sees it, without the palette, the buttons or any
// other part of the user interface: the world is drawn again, off screen, by a compositor
// of its own at a size where the board's longer side gets the pixels asked for, and the
// board's box is cut out of it. The screen the child sees is drawn whole on the next frame.

#include <memory>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

namespace eng {
class Compositor;
class Object;
class World;
}  // namespace eng

namespace Paint {

class BoardSnapshot {
public:
    BoardSnapshot();
    ~BoardSnapshot();

    // What lies inside `board` (world units), without the user interface and without the
    // renderers of `leftOut` and their children. Null without a main camera or a board.
    eng::TexturePtr Take(eng::World& world, const eng::Bounds& board,
                         const std::vector<eng::Object*>& leftOut, int longSide);

private:
    std::unique_ptr<eng::Compositor> compositor_;
};

}  // namespace Paint
