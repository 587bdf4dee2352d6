#pragma once
// The texture an object shows, for saving it from the command line or a script: its sprite
// renderer's, UI image's or raw image's.

#include "engine/gfx/Texture.h"

namespace eng {
class Object;
}

namespace app {

eng::TexturePtr TextureOf(const eng::Object& object);

}  // namespace app
