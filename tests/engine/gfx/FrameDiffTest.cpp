/*
 * Checks which part of the screen FrameDiff says must be redrawn between two draw lists. Items are
 * built by hand, without a world or a collector, then changed in one respect and compared through
 * ChangedArea. An item that changed, came or went costs its old and new boxes; applied texels cost
 * only the part they touch on screen. An animated shader costs its box even when nothing changed.
 */
#include "engine/gfx/FrameDiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::DrawItem;
using eng::DrawList;
using eng::FrameDiff;
using eng::RectInt;

const eng::Shader kStill{"Test/Still", nullptr, false, true};
const eng::Shader kMoving{"Test/Moving", nullptr, true, false};

// A 10 x 10 texture stretched over the 40 x 40 screen pixels from (x, y).
DrawItem Item(std::uint64_t id, float x, float y) {
    DrawItem item;
    item.id = id;
    item.texture = std::make_shared<eng::Texture>(10, 10);
    item.textureVersion = item.texture->Version();
    item.source = {0, 0, 10, 10};
    // Maps the unit square to 40 x 40 pixels, so each of the 10 x 10 texels covers 4 x 4 pixels.
    item.toScreen = {40, 0, 0, 40, x, y};
    item.tint = {1, 1, 1, 1};
    item.shader = &kStill;
    // Computed once from toScreen; a test that moves the item has to compute it again.
    item.bounds = item.ScreenBox(0, 0, 1, 1);
    return item;
}

DrawList List(std::vector<DrawItem> items) {
    DrawList list;
    list.items = std::move(items);
    return list;
}

TEST(FrameDiff, ItemBoxesReachOnePixelPastTheQuad) {
    EXPECT_EQ(Item(1, 10, 20).bounds, (RectInt{9, 19, 42, 42}));
    DrawItem far = Item(1, 0, 0);
    // A NaN has no integer value to convert to, so the box must come out empty instead.
    far.toScreen.tx = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(far.ScreenBox(0, 0, 1, 1).Empty());
}

struct ChangeCase {
    std::string what;
    std::function<void(DrawItem&)> change;
    RectInt expected;
};

TEST(FrameDiff, EachChangeRedrawsWhatItShould) {
    const RectInt box{9, 19, 42, 42};  // the item at (10, 20)
    const std::vector<ChangeCase> cases = {
        {"nothing", [](DrawItem&) {}, {}},
        {"moved right by 20",
         [](DrawItem& i) {
             i.toScreen.tx += 20;
             // The old box spans x 9 to 51 and the new one 29 to 71, so the expected union is 62
             // wide.
             i.bounds = i.ScreenBox(0, 0, 1, 1);
         },
         {9, 19, 62, 42}},
        {"tint", [](DrawItem& i) { i.tint.g = 0.5f; }, box},
        {"material colour", [](DrawItem& i) { i.materialColour.r = 1; }, box},
        {"sorting order", [](DrawItem& i) { i.order = 3; }, box},
        {"clip",
         [](DrawItem& i) {
             i.clip = {0, 0, 5, 5};
         },
         box},
        {"texture applied without a rectangle", [](DrawItem& i) { ++i.textureVersion; }, box},
        {"another texture", [](DrawItem& i) { i.texture = std::make_shared<eng::Texture>(10, 10); },
         box},
        {"sorting layer", [](DrawItem& i) { i.layer = -1; }, box},
        {"animated shader", [](DrawItem& i) { i.shader = &kMoving; }, box},
    };
    for (const ChangeCase& c : cases) {
        const DrawItem before = Item(7, 10, 20);
        // The copy shares the texture pointer; a second call of Item would make another texture
        // and count as a change by itself.
        DrawItem after = before;
        c.change(after);
        EXPECT_EQ(FrameDiff::ChangedArea(List({before}), List({after})), c.expected) << c.what;
    }
}

TEST(FrameDiff, NaNColoursInBothFramesCountAsUnchanged) {
    DrawItem item = Item(7, 10, 20);
    // NaN never equals itself, so comparing these with == would redraw the item every frame.
    item.tint.a = std::nanf("");
    item.materialColour.r = std::nanf("");
    EXPECT_EQ(FrameDiff::ChangedArea(List({item}), List({item})), RectInt{});
}

TEST(FrameDiff, AnimatedShaderRedrawsEveryFrameEvenUnchanged) {
    DrawItem item = Item(7, 10, 20);
    item.shader = &kMoving;
    EXPECT_EQ(FrameDiff::ChangedArea(List({item}), List({item})), item.bounds);
}

TEST(FrameDiff, ItemsThatComeOrGoRedrawTheirBoxes) {
    const DrawItem a = Item(1, 0, 0), b = Item(2, 100, 0);
    EXPECT_EQ(FrameDiff::ChangedArea(List({a}), List({a, b})), b.bounds);
    EXPECT_EQ(FrameDiff::ChangedArea(List({a, b}), List({a})), b.bounds);
    EXPECT_EQ(FrameDiff::ChangedArea(List({}), List({})), RectInt{});
}

TEST(FrameDiff, SwappedDrawOrderRedrawsBoth) {
    DrawItem a = Item(1, 0, 0), b = Item(2, 100, 0), c = Item(3, 200, 0);
    // c still follows both of the others, so its box stays out of the area.
    EXPECT_EQ(FrameDiff::ChangedArea(List({a, b, c}), List({b, a, c})), a.bounds.Union(b.bounds));
}

TEST(FrameDiff, AppliedTexelsRedrawOnlyTheirPartOnScreen) {
    DrawItem before = Item(7, 10, 20);
    DrawItem after = before;
    // The version marks the texture as changed and the rectangle below narrows the redraw; with
    // the version alone the whole box is redrawn.
    ++after.textureVersion;
    DrawList now = List({after});
    // Texel (2, 3) and, through the filter, its neighbours: texels 1..3 x 2..4, four pixels
    // each, so screen pixels 14..26 x 28..40, and one pixel more on each side.
    now.changedTexels[after.texture.get()] = {2, 3, 1, 1};
    EXPECT_EQ(FrameDiff::ChangedArea(List({before}), now), (RectInt{13, 27, 14, 14}));
}

TEST(FrameDiff, TexelsOnScreenStayInsideTheItem) {
    const DrawItem item = Item(7, 10, 20);
    // A corner texel's neighbours reach past the source; the box is cut to the item's.
    EXPECT_EQ(FrameDiff::TexelsOnScreen(item, {0, 0, 1, 1}), (RectInt{9, 19, 10, 10}));
    // These texels lie outside the 10 x 10 source: even with neighbours they start at pixel 10 +
    // 19 * 4 = 86, past the item's box, which ends at 51.
    EXPECT_EQ(FrameDiff::TexelsOnScreen(item, {20, 20, 2, 2}), RectInt{});
}

}  // namespace
