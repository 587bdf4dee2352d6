/*
 * Takes the shared material of the owner's renderer at start, or null without a renderer, and
 * records the first pointer position, from touch 0 if a finger is down, otherwise the mouse.
 */
#include "game/gpu_brush/UnlitShaderGraphManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"

namespace Paint {

void UnlitShaderGraphManager::OnStart() {
    const auto* renderer = Owner().GetComponent<eng::Renderer>();
    material = renderer ? renderer->sharedMaterial : nullptr;

    const eng::Input& input = GetWorld().GetInput();
    const Vec2 at = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
    _PreviousMousePosition = {at.x, at.y, 0, 0};
}

}  // namespace Paint
