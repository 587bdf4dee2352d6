// The layers kept under what moves: a frame drawn through the cache comes out exactly as the
// same world drawn whole, whichever items move, and only the items above the still ones are
// drawn again.

#include "engine/gfx/CompositorCache.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

// A texture whose texels vary in colour and alpha, so that filtering and blending show.
eng::TexturePtr Patterned(int w, int h, int seed) {
    std::vector<Colour32> texels;
    for (int i = 0; i < w * h; ++i) {
        const int k = i * 7 + seed * 31;
        texels.push_back({static_cast<std::uint8_t>(k * 13), static_cast<std::uint8_t>(k * 29 + 50),
                          static_cast<std::uint8_t>(255 - k * 5),
                          static_cast<std::uint8_t>(i % 4 == 0 ? 255 : 90 + k % 150)});
    }
    return std::make_shared<eng::Texture>(w, h, texels);
}

// A 96 x 54 screen (or `size` times that), one world unit a pixel, with four sprites from the
// bottom up: a picture filling the screen, two pieces over it, and a small hand on top.
struct Scene {
    explicit Scene(int size = 1)
        : width(96 * size),
          height(54 * size),
          compositor(eng::Compositor::Install(world, width, height)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = height / 2.0f;
        picture = Add(Patterned(24, 14, 1), {-48.0f * size, -27.0f * size, 0}, 4.0f * size, 0);
        pieceA = Add(Patterned(9, 7, 2), {-30.3f, -10.6f, 0}, 2.6f, 1);
        pieceB = Add(Patterned(5, 5, 3), {5.2f, 2.7f, 0}, 3.3f, 2);
        hand = Add(Patterned(6, 6, 4), {-1.4f, -5.5f, 0}, 1.7f, 3);
        Frame();
    }
    eng::SpriteRenderer* Add(eng::TexturePtr texture, eng::Vec3 at, float scale, int order) {
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(at);
        o.SetLocalScale({scale, scale, 1});
        auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        r.sortingOrder = order;
        return &r;
    }
    void Move(eng::SpriteRenderer* r, float dx, float dy) {
        eng::Object& o = r->Owner();
        const eng::Vec3 p = o.LocalPosition();
        o.SetLocalPosition({p.x + dx, p.y + dy, p.z});
    }
    void Frame() { world.Frame(1.0f / 60); }

    int width, height;
    eng::World world;
    eng::Compositor& compositor;
    eng::SpriteRenderer *picture, *pieceA, *pieceB, *hand;
};

// How many pixels differ from the same world drawn whole by a compositor of its own.
int PixelsUnlikeAWholeDrawing(Scene& scene) {
    eng::Compositor fresh(scene.width, scene.height);
    fresh.Render(scene.world);
    int differing = 0;
    for (int y = 0; y < scene.height; ++y) {
        for (int x = 0; x < scene.width; ++x) {
            differing +=
                scene.compositor.Framebuffer().GetPixel(x, y) != fresh.Framebuffer().GetPixel(x, y);
        }
    }
    return differing;
}

TEST(CompositorCache, FramesThroughTheCacheEqualWholeDrawings) {
    Scene scene;
    struct Step {
        const char* what;
        int mover;  // 0 picture, 1 piece A, 2 piece B, 3 hand, 4 a texel of the picture
        float dx, dy;
        int drawn;  // renderers drawn over the cached layers; -1: not checked
    };
    const Step steps[] = {
        {"hand", 3, 0.7f, 0.3f, -1},
        {"hand again", 3, 1.1f, -0.4f, 1},
        {"hand once more", 3, 0.6f, 0.9f, 1},
        {"piece B", 2, -0.45f, 0.2f, -1},
        {"hand after B", 3, -2.3f, 0.1f, -1},
        {"hand, B still", 3, 0.3f, 0.35f, 1},
        {"piece A under the hand", 1, 9.5f, 0.8f, -1},
        {"a texel of the picture", 4, 0, 0, -1},
        {"hand over the new texel", 3, -0.2f, -1.6f, -1},
        {"hand", 3, 4.1f, 2.2f, 1},
        {"picture", 0, 0.25f, 0.5f, -1},
        {"hand over the moved picture", 3, 0.5f, 0.5f, -1},
    };
    eng::SpriteRenderer* movers[] = {scene.picture, scene.pieceA, scene.pieceB, scene.hand};
    for (const Step& step : steps) {
        if (step.mover == 4) {
            eng::Texture& texels = *scene.picture->sprite->texture;
            texels.SetPixel(11, 6, {250, 10, 10, 255});
            texels.Apply(RectInt{11, 6, 1, 1});
        } else {
            scene.Move(movers[step.mover], step.dx, step.dy);
        }
        scene.Frame();
        ASSERT_FALSE(scene.compositor.ChangedRect().Empty()) << step.what;
        EXPECT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << step.what;
        if (step.drawn >= 0) {
            EXPECT_EQ(scene.compositor.DrawnCount(), step.drawn) << step.what;
        }
    }
}

// Two changes far apart are drawn as two small areas, not their bounding box, and still come
// out as a whole drawing.
TEST(CompositorCache, ChangesFarApartAreDrawnApart) {
    Scene scene(2);
    scene.Move(scene.hand, 80, 45);      // to the top right corner
    scene.Move(scene.pieceA, -60, -40);  // to the bottom left one
    scene.Frame();
    for (int frame = 0; frame < 3; ++frame) {
        scene.Move(scene.hand, -0.6f, 0.3f);
        scene.Move(scene.pieceA, 0.45f, 0.7f);
        scene.Frame();
        const std::vector<RectInt>& rects = scene.compositor.ChangedRects();
        ASSERT_EQ(rects.size(), 2u) << "frame " << frame;
        const RectInt bounds = scene.compositor.ChangedRect();
        EXPECT_EQ(bounds, rects[0].Union(rects[1]));
        EXPECT_LT(rects[0].w * rects[0].h + rects[1].w * rects[1].h, bounds.w * bounds.h / 8);
        EXPECT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << "frame " << frame;
    }
}

// A picture painted under a hand that moves every frame (a canvas under the brush chasing the
// finger): the depth stays above the picture, so only the hand is drawn over the cache, and
// the painted texels are drawn again into the cache's picture where they lie.
TEST(CompositorCache, TexelsPaintedUnderAMovingItemAreDrawnIntoTheCache) {
    Scene scene;
    eng::Texture& texels = *scene.picture->sprite->texture;
    struct Paint {
        int x, y;      // the texel painted in the frame
        float dx, dy;  // the hand's move
    };
    const Paint frames[] = {{9, 5, 0.4f, 0.2f},  {10, 5, 0.6f, -0.3f}, {10, 6, -0.2f, 0.5f},
                            {3, 11, 0.5f, 0.5f}, {11, 6, -1.1f, 0.1f}, {12, 6, 0.3f, -0.7f},
                            {12, 6, 0.2f, 0.2f}, {20, 2, 0.3f, 0.3f}};
    for (const Paint& p : frames) {
        const std::uint8_t shade = static_cast<std::uint8_t>(40 + p.x * 9 + p.y * 5);
        texels.SetPixel(p.x, p.y, {shade, 200, static_cast<std::uint8_t>(255 - shade), 255});
        texels.Apply(RectInt{p.x, p.y, 1, 1});
        scene.Move(scene.hand, p.dx, p.dy);
        scene.Frame();
        EXPECT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << "texel " << p.x << "," << p.y;
    }
    // Once the depth has settled above the picture, a frame draws the hand alone over it.
    EXPECT_EQ(scene.compositor.DrawnCount(), 1);
}

// A piece painted in place over the picture under a moving hand (the free canvas over its
// paper): the layers under the piece keep a picture of their own, and every frame still comes
// out as a whole drawing, through paint, a moved picture under the piece, a piece that stops
// and starts being painted, and a hand that comes to rest.
TEST(CompositorCache, PaintOverStillLayersUnderAMovingItemEqualsWholeDrawings) {
    Scene scene;
    eng::Texture& texels = *scene.pieceA->sprite->texture;
    struct Step {
        const char* what;
        int x, y;         // the piece's texel painted (x < 0: none)
        float dx, dy;     // the hand's move
        float pictureDy;  // the picture's move
    };
    const Step steps[] = {
        {"paint", 2, 3, 0.4f, 0.2f, 0},
        {"paint again", 3, 3, 0.6f, -0.3f, 0},
        {"paint, the layers under settled", 4, 2, -0.2f, 0.5f, 0},
        {"paint beside", 5, 2, -7.5f, -4.1f, 0},
        {"the hand alone", -1, 0, 0.3f, 0.3f, 0},
        {"paint after a rest", 6, 1, -0.3f, 0.2f, 0},
        {"the picture under the piece moves", 1, 4, 0.2f, 0.2f, 0.5f},
        {"paint over the moved picture", 7, 5, -0.4f, 0.1f, 0},
        {"paint once more", 0, 0, 0.5f, -0.6f, 0},
        {"paint, the hand still", 8, 6, 0, 0, 0},
    };
    for (const Step& step : steps) {
        if (step.x >= 0) {
            const auto shade = static_cast<std::uint8_t>(30 + step.x * 23 + step.y * 11);
            texels.SetPixel(step.x, step.y,
                            {shade, 90, static_cast<std::uint8_t>(255 - shade), 170});
            texels.Apply(RectInt{step.x, step.y, 1, 1});
        }
        scene.Move(scene.hand, step.dx, step.dy);
        scene.Move(scene.picture, 0, step.pictureDy);
        scene.Frame();
        EXPECT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << step.what;
    }
}

// The depth drops to the first item that changed at once, and rises only after two changed
// frames in a row leave more alone.
TEST(CompositorCache, DepthFollowsTheFirstChangedItem) {
    eng::CompositorCache cache;
    cache.Resize(64, 64);
    struct Case {
        std::size_t firstChanged, depth;
    };
    const Case cases[] = {{5, 0}, {5, 5}, {7, 5}, {7, 7}, {2, 2}, {9, 2}, {3, 3}, {4, 3}, {0, 0}};
    for (const Case& c : cases) {
        cache.Follow(c.firstChanged);
        EXPECT_EQ(cache.Depth(), c.depth) << "after a frame changing from item " << c.firstChanged;
    }
}

// Tiles are handed out once, in runs along a row stacked where they match, cut to the screen; a
// change of depth or a whole redraw makes them stale again.
TEST(CompositorCache, StaleTilesAreHandedOutOnce) {
    eng::CompositorCache cache;
    cache.Resize(80, 40);  // 3 x 2 tiles, the last column and row cut short
    EXPECT_EQ(cache.TakeMissing({20, 5, 30, 30}), (std::vector<RectInt>{{0, 0, 64, 40}}));
    EXPECT_TRUE(cache.TakeMissing({1, 1, 60, 35}).empty());
    EXPECT_EQ(cache.TakeMissing({0, 0, 80, 40}), (std::vector<RectInt>{{64, 0, 16, 40}}));
    cache.Forget();
    EXPECT_EQ(cache.TakeMissing({40, 0, 10, 10}), (std::vector<RectInt>{{32, 0, 32, 32}}));
    EXPECT_EQ(cache.TakeMissing({0, 0, 80, 40}),
              (std::vector<RectInt>{{0, 0, 32, 32}, {64, 0, 16, 32}, {0, 32, 80, 8}}));
    EXPECT_TRUE(cache.TakeMissing({100, 100, 5, 5}).empty());
}

// An area changed under the depth is handed out, cut to what is asked, by every TakeMissing
// over it until the frame is drawn, after the stale tiles; off the screen it is nothing.
TEST(CompositorCache, AreasChangedBelowTheDepthAreHandedOutUntilTheFrameIsDrawn) {
    eng::CompositorCache cache;
    cache.Resize(80, 40);
    cache.TakeMissing({0, 0, 80, 40});
    cache.Redraw({10, 5, 20, 10});
    cache.Redraw({-50, -50, 10, 10});
    EXPECT_EQ(cache.TakeMissing({0, 0, 16, 40}), (std::vector<RectInt>{{10, 5, 6, 10}}));
    EXPECT_EQ(cache.TakeMissing({0, 0, 80, 40}), (std::vector<RectInt>{{10, 5, 20, 10}}));
    cache.FrameDrawn();
    EXPECT_TRUE(cache.TakeMissing({0, 0, 80, 40}).empty());
    cache.Redraw({70, 30, 20, 20});
    cache.Forget();  // every tile is drawn whole: nothing more to draw again
    EXPECT_EQ(cache.TakeMissing({64, 0, 16, 40}), (std::vector<RectInt>{{64, 0, 16, 40}}));
}

}  // namespace
