/*
 * Builds small worlds and runs one frame of each to check where the manager gets its material and
 * its pointer position. Input is put into the world before Frame is called, because the position
 * is taken during that frame.
 */
#include "game/gpu_brush/UnlitShaderGraphManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

TEST(UnlitShaderGraphManager, TakesItsRenderersMaterialAndTouchZeroBeforeTheMouse) {
    eng::World world;
    eng::Object& board = world.CreateObject("Board");
    auto& renderer = board.AddComponent<eng::SpriteRenderer>();
    renderer.sharedMaterial = std::make_shared<eng::Material>("Sprites/Default");
    auto& manager = board.AddComponent<Paint::UnlitShaderGraphManager>();
    manager._BrushSize = 9;
    world.GetInput().PointerDown({5, 6});
    // Both inputs are pending in the same frame at different points, so the expected {30, 40} can
    // have come from the touch but not from the mouse at {5, 6}.
    world.GetInput().Queue({eng::InputEvent::Kind::TouchDown, {30, 40}, 2});
    world.Frame(1.0f / 60);
    EXPECT_EQ(manager.material, renderer.sharedMaterial);
    EXPECT_EQ(manager._PreviousMousePosition, (eng::Vec4{30, 40, 0, 0}));
    EXPECT_EQ(manager._BrushSize, 9) << "authored, and left alone";
}

TEST(UnlitShaderGraphManager, WithoutARendererThereIsNoMaterialAndTheMouseIsUsed) {
    eng::World world;
    auto& manager = world.CreateObject("Board").AddComponent<Paint::UnlitShaderGraphManager>();
    world.GetInput().PointerMove({12, 3});
    world.Frame(1.0f / 60);
    EXPECT_EQ(manager.material, nullptr);
    EXPECT_EQ(manager._PreviousMousePosition, (eng::Vec4{12, 3, 0, 0}));
}

}  // namespace
