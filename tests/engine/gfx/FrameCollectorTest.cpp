/*
 * Checks how FrameCollector turns the sprites of a World into the items of a DrawList: which are
 * taken, in what order, and with what tint, clip, box and texture facts. The fixture tests build a
 * small scene, collect it and read the items. A collector keeps knowledge from one frame to the
 * next, so several tests collect twice with a change in between. The last test compares such a
 * collector with a new one over the same scene, since remembering may save work but must not alter
 * the result.
 */
#include "engine/gfx/FrameCollector.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/ClipRect.h"
#include "engine/gfx/SameBits.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

// One world unit is one screen pixel, the world origin at the screen corner; the view is
// 100 x 100 pixels.
class FrameCollectorTest : public ::testing::Test {
protected:
    // A w x h sprite of one colour, one texel per unit, its bottom-left corner at `at`.
    eng::SpriteRenderer& AddSprite(const char* name, eng::TexturePtr texture, eng::Vec2 at,
                                   eng::Object* parent = nullptr) {
        eng::Object& o = world.CreateObject(name, parent);
        // With the default view this is also the screen position, so the expected boxes can be
        // read straight from `at`.
        o.SetLocalPosition({at.x, at.y, 0});
        return o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
    }
    eng::TexturePtr Plain(int w, int h, Colour32 colour = {200, 10, 10, 255}) {
        // Each call makes a new texture, so sprites share one only where a test passes the same
        // pointer twice.
        return std::make_shared<eng::Texture>(w, h, colour);
    }
    eng::DrawList Collect(const eng::Affine2& worldToScreen = {}) {
        return CollectWith(collector, worldToScreen);
    }
    eng::DrawList CollectWith(eng::FrameCollector& by, const eng::Affine2& worldToScreen) {
        // The list starts empty each time; whatever carries over between two calls is held by the
        // collector or the textures.
        eng::DrawList frame;
        by.Collect(world, worldToScreen, {0, 0, 100, 100}, frame);
        return frame;
    }

    eng::World world;
    // Lives as long as one test, so a second Collect in the same test meets what the first one
    // remembered.
    eng::FrameCollector collector;
};

TEST_F(FrameCollectorTest, ItemsComeInLayerOrderThenHierarchyOrder) {
    auto& top = AddSprite("top", Plain(4, 4), {0, 0});
    auto& under = AddSprite("under", Plain(4, 4), {10, 0});
    auto& middle = AddSprite("middle", Plain(4, 4), {20, 0});
    auto& first = AddSprite("first", Plain(4, 4), {30, 0});
    top.sortingLayer = 1;
    under.sortingLayer = -1;
    // Layer outranks order: "under" at layer -1 comes first and "top" at layer 1 last. Between
    // them "first" goes before "middle", though created later, because middle's order is 5.
    middle.sortingOrder = 5;
    const eng::DrawList frame = Collect();
    std::vector<std::uint64_t> ids;
    // An item carries the id of its renderer, not of the object that owns it.
    for (const eng::DrawItem& item : frame.items) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{under.Id(), first.Id(), middle.Id(), top.Id()}));
    // A sprite at x 30, 4 wide, gets a box one pixel larger on each side, 29 to 35. Its row at -1
    // is cut off by the view, leaving {29, 0, 6, 5}.
    EXPECT_EQ(frame.items[1].bounds, (RectInt{29, -1, 6, 6}).Intersect({0, 0, 100, 100}));
}

TEST_F(FrameCollectorTest, HiddenInactiveAndFlattenedRenderersAreLeftOut) {
    AddSprite("hidden", Plain(4, 4), {0, 0}).visible = false;
    AddSprite("disabled", Plain(4, 4), {0, 0}).SetEnabled(false);
    AddSprite("inactive", Plain(4, 4), {0, 0}).Owner().SetActive(false);
    // A zero x scale leaves the quad without any width, so there is nothing to draw.
    AddSprite("flat", Plain(4, 4), {0, 0}).Owner().SetLocalScale({0, 1, 1});
    AddSprite("off the view", Plain(4, 4), {500, 500});
    EXPECT_TRUE(Collect().items.empty());
}

TEST_F(FrameCollectorTest, CanvasGroupsAndClipsReachEverythingBelow) {
    eng::Object& outer = world.CreateObject("outer");
    outer.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    auto& clip = outer.AddComponent<eng::ClipRect>();
    clip.SetRect({0, 0}, {10, 10});
    eng::Object& inner = world.CreateObject("inner", &outer);
    inner.AddComponent<eng::CanvasGroup>().alpha = 2;  // counts as 1
    AddSprite("sprite", Plain(20, 20), {0, 0}, &inner).color = {1, 1, 1, 0.5f};
    const eng::DrawList frame = Collect();
    ASSERT_EQ(frame.items.size(), 1u);
    // The alphas multiply down the hierarchy: 0.5 for outer, 1 for inner after its 2 is limited,
    // 0.5 for the sprite's own colour. Without the limit the result would be 0.5.
    EXPECT_FLOAT_EQ(frame.items[0].tint.a, 0.25f);
    EXPECT_EQ(frame.items[0].clip, (RectInt{0, 0, 10, 10}));
    // The 20 x 20 sprite would reach past the clip, so its box is cut to the clip as well.
    EXPECT_EQ(frame.items[0].bounds, (RectInt{0, 0, 10, 10}));
}

TEST_F(FrameCollectorTest, SmallOneColourSourcesAreFoundUniform) {
    const Colour32 blue{0, 0, 255, 255};
    auto speckled = Plain(4, 4, blue);
    // A difference of one in one channel of the last texel must be enough, so the search may
    // neither stop early nor allow a tolerance.
    speckled->SetPixel(3, 3, {0, 0, 254, 255});
    struct Case {
        const char* what;
        eng::TexturePtr texture;
        bool uniform;
    };
    const std::vector<Case> cases = {
        {"plain", Plain(4, 4, blue), true},
        {"one texel differs", speckled, false},
        {"largest plain source looked at", Plain(64, 64, blue), true},
        {"too large to look at", Plain(65, 64, blue), false},
    };
    // All have the same layer and order, so the items come in creation order and item i belongs to
    // case i.
    for (const Case& c : cases) AddSprite(c.what, c.texture, {0, 0});
    const eng::DrawList frame = Collect();
    ASSERT_EQ(frame.items.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(frame.items[i].uniform, cases[i].uniform) << cases[i].what;
        // The texel is checked only for uniform items; for the others the test expects nothing of
        // it.
        if (cases[i].uniform) {
            EXPECT_EQ(frame.items[i].uniformTexel, blue) << cases[i].what;
        }
    }
}

TEST_F(FrameCollectorTest, RepaintedTextureIsLookedAtAgain) {
    auto texture = Plain(4, 4);
    AddSprite("sprite", texture, {0, 0});
    EXPECT_TRUE(Collect().items[0].uniform);
    texture->SetPixel(1, 1, {1, 2, 3, 255});
    // SetPixel writes the texel and Apply announces it. The first Collect found the texture
    // uniform, and that answer must not outlive the Apply.
    texture->Apply({1, 1, 1, 1});
    EXPECT_FALSE(Collect().items[0].uniform);
}

TEST_F(FrameCollectorTest, AppliedRectangleIsTakenOncePerTexture) {
    auto shared = Plain(8, 8);
    AddSprite("one", shared, {0, 0});
    AddSprite("two", shared, {20, 0});
    Collect();  // takes what was applied when the texture was made, if anything
    shared->Apply({2, 3, 4, 1});
    const eng::DrawList frame = Collect();
    // Both sprites draw the texture, but the list holds the change once, under the texture's
    // pointer.
    EXPECT_EQ(frame.ChangedTexels(shared.get()), (RectInt{2, 3, 4, 1}));
    EXPECT_TRUE(shared->PendingChange().Empty());
    // Collecting empties the texture's pending rectangle, so the next frame reports no change and
    // does not redraw the same texels again.
    EXPECT_TRUE(Collect().ChangedTexels(shared.get()).Empty());
}

// The collector takes an item's screen matrix and box from the frame before when its quad,
// clip and view are the same: whatever changed, its items are where a fresh collector puts
// them.
TEST(FrameCollectorRemembering, ItemsAreWhereAFreshCollectorPutsThemWhateverChanged) {
    // Members are initialised in the order they are declared: the world must come before the
    // parent, and both before the clip and the sprites, because Add uses them.
    struct Stage {
        eng::World world;
        eng::Object& parent = world.CreateObject("parent");
        eng::ClipRect& clip = parent.AddComponent<eng::ClipRect>();
        eng::SpriteRenderer& a = Add("a", 4, 4, {10, 10});
        eng::SpriteRenderer& b = Add("b", 6, 2, {30, 0});
        // Has no parent, so neither the parent's clip nor its movement reaches it.
        eng::SpriteRenderer& unclipped = Add("unclipped", 5, 5, {70, 70}, nullptr);

        Stage() {
            parent.SetLocalPosition({2, 3, 0});
            clip.SetRect({0, 0}, {60, 60});
        }
        eng::SpriteRenderer& Add(const char* name, int w, int h, eng::Vec2 at) {
            return Add(name, w, h, at, &parent);
        }
        eng::SpriteRenderer& Add(const char* name, int w, int h, eng::Vec2 at, eng::Object* under) {
            eng::Object& o = world.CreateObject(name, under);
            o.SetLocalPosition({at.x, at.y, 0});
            auto texture = std::make_shared<eng::Texture>(w, h, Colour32{200, 10, 10, 255});
            return o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        }
        eng::DrawList CollectWith(eng::FrameCollector& by, const eng::Affine2& worldToScreen) {
            eng::DrawList frame;
            by.Collect(world, worldToScreen, {0, 0, 100, 100}, frame);
            return frame;
        }
    };
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
        // Used for the second frame only; the first is always collected with the default view.
        eng::Affine2 view{};
    };
    const Case cases[] = {
        {"nothing", [](Stage&) {}},
        {"a sprite moved",
         [](Stage& s) {
             s.b.Owner().SetLocalPosition({31, 5, 0});
         }},
        {"the parent turned", [](Stage& s) { s.parent.SetLocalRotation(20); }},
        {"the view moved", [](Stage&) {}, {1, 0, 0, 1, 3.5f, -2}},
        {"the view zoomed", [](Stage&) {}, {2, 0, 0, 2, 0, 0}},
        {"the clip narrowed",
         [](Stage& s) {
             // Only the right edge moves, from 60 to 25: b, which starts at x 30, now lies wholly
             // outside while a stays inside.
             s.clip.SetRect(s.clip.Min(), {25, 60});
         }},
        {"a sprite drawn first is added",
         [](Stage& s) {
             s.Add("new", 3, 3, {5, 5});
             // Index 0 now holds the new sprite and a and b each move up one, so what was
             // remembered for an index may belong to another sprite.
             for (eng::SpriteRenderer* r : {&s.a, &s.b}) {  // to the end, after the new one
                 r->Owner().SetParent(nullptr, false);
                 r->Owner().SetParent(&s.parent, false);
             }
         }},
        {"the first sprite hidden", [](Stage& s) { s.a.visible = false; }},
        {"the sprites swapped",
         [](Stage& s) {
             // Each takes the other's old position, but a is 4 x 4 and b is 6 x 2, so neither may
             // take over the other's remembered box.
             s.b.Owner().SetLocalPosition({10, 10, 0});
             s.a.Owner().SetLocalPosition({30, 0, 0});
         }},
        {"a sprite flattened",
         [](Stage& s) {
             s.a.Owner().SetLocalScale({1, 0, 1});
         }},
        {"a larger picture",
         [](Stage& s) {
             // The object does not move, yet its quad grows from 6 x 2 to 9 x 7, so an unchanged
             // position is not enough to reuse the matrix.
             s.b.sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(9, 7), {0, 0}, 1);
         }},
    };
    for (const Case& c : cases) {
        // A new stage for each case keeps one change from adding to the next.
        Stage stage;
        // `remembering` sees the scene before and after the change; `fresh` sees it only
        // afterwards and so has nothing old to reuse.
        eng::FrameCollector remembering, fresh;
        (void)stage.CollectWith(remembering, {});
        c.change(stage);
        const eng::DrawList now = stage.CollectWith(remembering, c.view);
        const eng::DrawList expected = stage.CollectWith(fresh, c.view);
        // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(now.items.size(), expected.items.size()) << c.what;
        for (size_t i = 0; i < now.items.size(); ++i) {
            EXPECT_EQ(now.items[i].id, expected.items[i].id) << c.what;
            EXPECT_TRUE(eng::SameAffine(now.items[i].toScreen, expected.items[i].toScreen))
                << c.what;
            EXPECT_EQ(now.items[i].bounds, expected.items[i].bounds) << c.what;
        }
    }
}

}  // namespace
