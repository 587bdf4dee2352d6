#pragma once
// The textures a built scene shows, made ahead of its first drawing a bit at a time: art made
// on first use would otherwise be made inside the first frame that draws it, all at once. The
// window readies its first scene this way with its events read between slices, and the web page
// over several page frames, each within its budget (a texture made in bands a band a call; one made on first use whole; then its rows' clear
// ends scanned, as the compositor does before it first draws it).
//
//   eng::TextureReadying readying(world);
//   while (readying.MakeSome()) { /* events, or the next page frame */ }

#include <cstddef>
#include <vector>

#include "engine/gfx/Texture.h"

namespace eng {

class World;

class TextureReadying {
public:
    // The textures of the enabled renderers on active objects, each once, that are not made
    // or not scanned yet.
    explicit TextureReadying(World& world);

    // A slice that leaves a 60 Hz frame time to answer events (or the page to draw).
    static constexpr double kSliceMs = 12;

    // Makes bits until `milliseconds` have passed (at least one bit); true while any is left.
    bool MakeSome(double milliseconds = kSliceMs);
    bool Done() const { return next_ >= textures_.size(); }
    // How far along, 0..1, by textures.
    float Progress() const;
    std::size_t Count() const { return textures_.size(); }

private:
    // One bit of the next texture's making; false when it had none left.
    bool MakeBit(Texture& texture);

    std::vector<TexturePtr> textures_;
    std::size_t next_ = 0;
    bool scanned_ = false;  // the next texture's rows have been scanned
};

}  // namespace eng
