#pragma once
// A grain or pattern stretched over the whole free-painting canvas, as the canvas's strokes
// sample it. Stretching costs tens of milliseconds, so the few made last are kept: picking
// another crayon colour finds its grain made, and the loading page can make the activity's
// grains a band of rows a job before the first frame asks for one.

#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"

namespace Paint {

class ToolAtCanvasSize {
public:
    // How many stretched tools are kept (the crayon and pencil grains and the last pattern).
    static constexpr int kKept = 3;

    // `source` stretched (bilinear, as a blit does) to width x height; read-only, shared.
    // Its pixels are made in bands of kBandRows rows (Texture::MadeInBands), from the source
    // while it lives.
    static constexpr int kBandRows = 32;
    static eng::TexturePtr Of(const eng::TexturePtr& source, int width, int height);

private:
    struct Kept {
        std::weak_ptr<eng::Texture> source;
        int width = 0, height = 0;
        eng::TexturePtr stretched;
    };
    static std::vector<Kept>& KeptTools();
};

}  // namespace Paint
