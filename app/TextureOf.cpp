/*
 * Picks the texture from the first component that has a sprite or texture set, trying the sprite
 * renderer, the raw image and then the image, and gives null when none has.
 */
#include "app/TextureOf.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace app {

eng::TexturePtr TextureOf(const eng::Object& object) {
    if (auto* r = object.GetComponent<eng::SpriteRenderer>(); r && r->sprite) {
        return r->sprite->texture;
    }
    if (auto* r = object.GetComponent<eng::RawImage>(); r && r->texture) return r->texture;
    if (auto* r = object.GetComponent<eng::Image>(); r && r->sprite) return r->sprite->texture;
    return nullptr;
}

}  // namespace app
