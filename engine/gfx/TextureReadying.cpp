/*
 * Gathers the textures that a world's enabled renderers would draw and does their pixel making and
 * row scanning in slices. The constructor fills the list; MakeSome then calls MakeBit on the
 * texture at next_ and moves on once that reports nothing left. Time is checked only between bits,
 * so one long bit can overrun its slice.
 */
#include "engine/gfx/TextureReadying.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"

namespace eng {

namespace {

bool Ready(const Texture& texture) {
    return texture.PixelsMade() && texture.OpaqueSpans();
}

}  // namespace

TextureReadying::TextureReadying(World& world) {
    for (Object* root : world.Roots()) {
        root->Walk(
            [&](Object& o) {
                if (o.IsBeingDestroyed()) return;
                for (const auto& c : o.Components()) {
                    if (!c->IsKind(EngineKind::kRenderer) || !c->Enabled()) continue;
                    DrawQuad quad;
                    // Asking for the quad can itself do work: a TextLabel rasterises its text
                    // here.
                    if (!static_cast<Renderer&>(*c).GetQuad(quad) || !quad.texture) continue;
                    if (Ready(*quad.texture)) continue;
                    if (std::find(textures_.begin(), textures_.end(), quad.texture) ==
                        textures_.end()) {
                        textures_.push_back(quad.texture);
                    }
                }
            },
            false);
    }
}

bool TextureReadying::MakeBit(Texture& texture) {
    if (texture.MakeNextBand()) return true;
    if (!texture.PixelsMade()) {
        (void)texture.Pixels();  // made on first use: whole
        return true;
    }
    // Scanned once: a texture with changes not yet drawn keeps no spans until it is drawn.
    if (!scanned_) {
        scanned_ = true;
        if (!texture.OpaqueSpans()) {
            texture.RefreshOpaqueSpans();
            return true;
        }
    }
    // Cleared for the next texture, because returning false makes MakeSome advance next_.
    scanned_ = false;
    return false;
}

bool TextureReadying::MakeSome(double milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool madeOne = false;
    while (!Done()) {
        // The clock counts only after a first bit is made, so even a budget of 0 makes progress
        // and a caller's loop ends.
        if (madeOne && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >=
                           milliseconds) {
            break;
        }
        if (MakeBit(*textures_[next_])) {
            madeOne = true;
        } else {
            ++next_;
        }
    }
    return !Done();
}

float TextureReadying::Progress() const {
    return textures_.empty() ? 1.0f
                             : static_cast<float>(next_) / static_cast<float>(textures_.size());
}

}  // namespace eng
