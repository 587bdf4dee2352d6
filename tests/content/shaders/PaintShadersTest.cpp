// The region, glitter and paper shaders on a few pixels, and the looks of every tool on a
// real picture (written to shader_looks.png in the build folder).

#include "content/shaders/PaintMaterials.h"
#include "content/shaders/PaintShaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "content/art/Grains.h"
#include "content/art/Patterns.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "content/shaders/PaintMaterials.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "game/tap_colouring/CurrentPikedColor.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace {

using eng::ColourF;

// Shades `count` pixels of a white, fully covered sprite at world points along x.
std::vector<ColourF> Shade(const char* shader, const eng::Material& m, int count = 4,
                           double time = 0, float alpha = 1) {
    // Registering comes before Find, so a test also works when it is run alone. Calling it again
    // for each Shade is harmless: RegisteringTwiceChangesNothing holds it to that.
    Content::RegisterShaders();
    std::vector<ColourF> texel(count, ColourF{1, 1, 1, alpha}), out(count);
    std::vector<eng::Vec2> uv(count), world(count);
    // Both coordinates advance together, so four pixels lie at (0, 0), (0.37, 0.11), (0.74, 0.22)
    // and (1.11, 0.33). The uv entries keep their default, as these textures are laid out by world
    // position.
    for (int i = 0; i < count; ++i) world[i] = {0.37f * i, 0.11f * i};
    const eng::ShadeContext ctx{m, {1, 1, 1, 1}, time};
    eng::Shaders::Find(shader)->shade(
        ctx, eng::ShadeSpan{count, texel.data(), uv.data(), world.data(), out.data()});
    return out;
}

// One colour in all four texels gives the same sample at any position and tiling, so a test can
// work out the wanted colour by hand.
eng::TexturePtr Flat(eng::Colour32 c) {
    return std::make_shared<eng::Texture>(2, 2, c);
}

// The tolerance of 0.001 is about a quarter of one 8-bit step (1/255 is about 0.0039): float
// rounding passes, a channel one level out fails.
void ExpectColour(ColourF got, ColourF want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3) << what;
}

// Grain mode (_TYPE 0) goes from paper white to colour times grain by the texture's alpha. Pattern
// mode (_TYPE 1) multiplies the pattern by a weakened version of the colour.
TEST(RegionShader, PlainGrainAndPatternModes) {
    const ColourF orange{1, 0.5f, 0.2f, 1};
    struct Case {
        const char* what;
        eng::TexturePtr base;
        float type;
        ColourF main;
        ColourF want;
    };
    // Alpha 128 leaves black wax at 1 - 128/255, about 0.498. Under red, the pattern's own red
    // channel stays 0 while its green drops to 1 - kPatternTint: the tint multiplies, since a
    // blend towards red would have lifted the red channel.
    const Case cases[] = {
        {"no base texture: the plain colour", nullptr, 0, orange, orange},
        {"grain: colour times grain",
         Flat({128, 128, 128, 255}),
         0,
         orange,
         {128 / 255.0f, 64 / 255.0f, 0.2f * 128 / 255.0f, 1}},
        {"grain with no wax: paper white", Flat({128, 128, 128, 0}), 0, orange, {1, 1, 1, 1}},
        {"grain half waxed: halfway to paper",
         Flat({255, 255, 255, 128}),
         0,
         {0, 0, 0, 1},
         {1 - 128 / 255.0f, 1 - 128 / 255.0f, 1 - 128 / 255.0f, 1}},
        {"pattern under white: its own colours",
         Flat({0, 255, 40, 255}),
         1,
         {1, 1, 1, 1},
         {0, 1, 40 / 255.0f, 1}},
        {"pattern under red: lightly tinted",
         Flat({0, 255, 255, 255}),
         1,
         {1, 0, 0, 1},
         {0, 1 - Content::kPatternTint, 1 - Content::kPatternTint, 1}},
    };
    for (const Case& c : cases) {
        eng::Material m(Content::kRegionShader);
        m.color = c.main;
        m.SetTexture("_BaseTex", c.base);
        m.SetFloat("_TYPE", c.type);
        m.SetVector("_Tiling", {5, 5, 0, 0});
        for (ColourF out : Shade(Content::kRegionShader, m)) ExpectColour(out, c.want, c.what);
    }
}

// A long span shades each pixel to the bit as a span of that pixel alone would: runs along
// one row (the grain sampled four points at a time) and a row changing within the span, for
// the grain and pattern regions and the paper.
TEST(RegionShader, ALongSpanShadesEachPixelAsItWouldAlone) {
    Content::RegisterShaders();
    struct Case {
        const char* shader;
        float type;
    };
    const Case cases[] = {{Content::kRegionShader, 0},
                          {Content::kRegionShader, 1},
                          {Content::kPaperShader, 0},
                          {Content::kGlitterShader, 0}};
    std::vector<eng::Vec2> world;
    // This run stays on one row, from x = -2.3 to about -0.23. In the next, 35 points share y =
    // -3.6 and the other 35 each have their own y, from 0.7 to 1.38, so a value wrongly kept for
    // the whole row shows up as a wrong pixel.
    for (int i = 0; i < 150; ++i) world.push_back({-2.3f + 0.0139f * i, 0.71f});
    for (int i = 0; i < 70; ++i) world.push_back({1.1f + 0.05f * i, i < 35 ? -3.6f : 0.02f * i});
    const int count = static_cast<int>(world.size());
    std::vector<ColourF> texel(world.size()), out(world.size());
    // Green repeats every 5 pixels and alpha every 4, so neighbours differ and the pair only
    // recurs after 20: a pixel shaded with its neighbour's texel would be caught. Alpha runs
    // through 0, 1/3, 2/3 and 1.
    for (int i = 0; i < count; ++i) texel[i] = {1, 0.6f + (i % 5) * 0.08f, 0.9f, (i % 4) / 3.0f};
    std::vector<eng::Vec2> uv(world.size());
    for (const Case& c : cases) {
        eng::Material m(c.shader);
        m.color = {0.7f, 0.2f, 0.5f, 0.9f};
        m.SetTexture("_BaseTex",
                     c.type > 0 ? Content::Art::PatternTexture(Content::Art::PatternKind::Stars)
                                : Content::Art::CrayonGrain());
        m.SetVector("_Tiling", {3, 2, 0, 0});
        m.SetFloat("_TYPE", c.type);
        m.SetColour("_Gliter_Color", {0.3f, 0.8f, 1, 1});
        // Late enough that the glitter's cells are at every point of their beat.
        const eng::ShadeContext ctx{m, {0.9f, 1, 0.8f, 1}, 2.7};
        const eng::Shader& shader = *eng::Shaders::Find(c.shader);
        shader.shade(ctx, {count, texel.data(), uv.data(), world.data(), out.data()});
        for (int i = 0; i < count; ++i) {
            ColourF alone;
            shader.shade(ctx, {1, &texel[i], &uv[i], &world[i], &alone});
            // Comparing bytes is stricter than ==: it tells 0 from -0, and it accepts a NaN only
            // if both sides hold the same bits.
            ASSERT_EQ(std::memcmp(&alone, &out[i], sizeof alone), 0)
                << c.shader << " type " << c.type << ", pixel " << i;
        }
    }
}

TEST(RegionShader, SpriteAlphaAndMainAlphaMakeTheEdge) {
    eng::Material m(Content::kRegionShader);
    m.color = {0.2f, 0.4f, 0.6f, 0.5f};
    m.SetTexture("_BaseTex", Content::Art::CrayonGrain());
    // Half the sprite's alpha times half the material's gives 0.25. The grain's alpha stays out of
    // it: it chooses between wax and paper, and the case with no wax above still ends at alpha 1.
    EXPECT_NEAR(Shade(Content::kRegionShader, m, 1, 0, 0.5f)[0].a, 0.25f, 1e-4);
}

// World-space tiling: a grain is the same wherever a region's sprite starts, and the tiling
// shrinks it.
TEST(RegionShader, GrainFollowsTheWorldAndTheTiling) {
    eng::Material m(Content::kRegionShader);
    m.SetTexture("_BaseTex", Content::Art::PencilGrain());
    const auto once = Shade(Content::kRegionShader, m, 8);
    const auto twice = Shade(Content::kRegionShader, m, 8);
    m.SetVector("_Tiling", {2, 1.2f, 0, 0});
    const auto tiled = Shade(Content::kRegionShader, m, 8);
    int differ = 0;
    // Pixel 0 sits at the world origin, where scaling the coordinates moves nothing, and other
    // points may happen to land on equal grain. So the test asks for some difference, not for
    // eight.
    for (int i = 0; i < 8; ++i) {
        ExpectColour(once[i], twice[i], "same world point, same grain");
        differ += !(once[i] == tiled[i]);
    }
    EXPECT_GT(differ, 0);
}

TEST(GlitterShader, SparklesOverTimeInItsColour) {
    // The comma operator registers the shaders before Find runs, inside the one expression, so the
    // lookup has something to find.
    ASSERT_TRUE(
        (Content::RegisterShaders(), eng::Shaders::Find(Content::kGlitterShader)->animated));
    eng::Material m(Content::kGlitterShader);
    m.SetColour("_Gliter_Color", {0.1f, 0.2f, 1, 1});
    // A glitter cell is 1.6/24, about 0.067 units wide, and the points are 0.37 apart in x, so
    // each of the 64 pixels falls in a different cell with its own place in the beat.
    const auto now = Shade(Content::kGlitterShader, m, 64, 0);
    // The beat repeats every 2 pi / 5, about 1.26 seconds, so 0.3 seconds moves a cell roughly a
    // quarter of the way round.
    const auto later = Shade(Content::kGlitterShader, m, 64, 0.3);
    int changed = 0, blue = 0;
    for (int i = 0; i < 64; ++i) {
        changed += !(now[i] == later[i]);
        blue += now[i].b > now[i].r;
        EXPECT_EQ(now[i].a, 1);
    }
    EXPECT_GT(changed, 32);
    EXPECT_GT(blue, 56);  // only the brightest flashes turn white
}

// The glitter as written down plainly, one pixel on its own: its flakes, its cell's beat, the
// flash of the brightest flakes.
ColourF PlainGlitter(eng::Vec2 world, ColourF texel, ColourF colour, float time) {
    const eng::RepeatSampler flakes(*Content::Art::GlitterTexture());
    // One repeat of the flakes spans 1.6 world units. The same uv, times 24, numbers the cells
    // that twinkle together.
    const eng::Vec2 uv{world.x / 1.6f, world.y / 1.6f};
    const ColourF g = flakes.At(uv);
    // floor comes before the cast so that cells left of and below the origin get their own
    // numbers: -0.2 gives cell -1, where plain truncation would merge it with cell 0. Going
    // through int matters too, as converting a negative float straight to unsigned is undefined.
    // The products wrap, which unsigned arithmetic allows.
    std::uint32_t h = static_cast<std::uint32_t>(static_cast<int>(std::floor(uv.x * 24))) *
                          0x8da6b343u ^
                      static_cast<std::uint32_t>(static_cast<int>(std::floor(uv.y * 24))) *
                          0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    const float phase = (h & 0xffffu) / 65535.0f;
    // The beat swings between 0 and 1 and the light between 0.8 and 1.2. With phase 0 at time 0
    // the sine is 0, so the beat is 0.5 and the light 1.
    const float beat = 0.5f + 0.5f * std::sin(time * 5.0f + phase * 6.2831853f);
    const float light = 0.8f + 0.4f * beat;
    // Flakes at 0.9 or below do not flash. The brightest possible, g.r = 1 at beat 1, gives 0.1 *
    // 8 = 0.8, so even that one goes only four fifths of the way to white.
    const float flash = g.r > 0.9f ? beat * beat * beat * (g.r - 0.9f) * 8 : 0;
    auto channel = [&](float c) {
        // The clamp comes before the flash, which keeps the mix towards white within 1. For c =
        // 0.5, g.r = 0.5 and light 1 this is 0.5 * 0.875 = 0.4375. The order of the operations
        // matters as well: the test compares bits, and regrouping floats can change the last one.
        const float v = std::min(1.0f, c * (0.55f + 0.65f * g.r) * light);
        return v + (1 - v) * flash;
    };
    return {channel(colour.r) * texel.r, channel(colour.g) * texel.g, channel(colour.b) * texel.b,
            texel.a * colour.a};
}

// Rows of points crossing cells on both sides of the origin (two of them 32 cells apart), and a
// column, at a few times: a cell's beat worked out once must be that cell's at that time.
TEST(GlitterShader, EachPixelAsThePlainRuleGivesIt) {
    Content::RegisterShaders();
    const eng::Shader& shader = *eng::Shaders::Find(Content::kGlitterShader);
    eng::Material m(Content::kGlitterShader);
    const ColourF colour{0.9f, 0.3f, 0.6f, 1};
    m.SetColour("_Gliter_Color", colour);
    std::vector<eng::Vec2> world;
    // In cells, -0.013 lies in row -1, 0.034 and 0.05 share row 0, and 2.15 lies in row 32. Steps
    // of 0.005 in x put about 13 pixels in a cell, so a beat gets reused along the run.
    for (const float y : {-2.71f, -0.013f, 0.034f, 0.05f, 2.15f, 3.9f}) {
        for (int i = 0; i < 200; ++i) world.push_back({-0.6f + 0.005f * i, y});
    }
    for (int i = 0; i < 120; ++i) world.push_back({0.5f, -1.0f + 0.017f * i});  // a column
    const int count = static_cast<int>(world.size());
    std::vector<ColourF> texel(world.size()), out(world.size());
    for (int i = 0; i < count; ++i) texel[i] = {1, 0.7f + (i % 3) * 0.1f, 0.95f, (i % 5) / 4.0f};
    std::vector<eng::Vec2> uv(world.size());
    // 1.25 and 1.2500001 become neighbouring floats, not the same one, so a beat remembered from
    // the first time must not be used for the second.
    for (const double time : {0.0, 1.25, 1.2500001, 7.5}) {
        const eng::ShadeContext ctx{m, {1, 1, 1, 1}, time};
        // In runs of a row at a time, as the compositor hands them over.
        for (int start = 0; start < count; start += 200) {
            // The six rows of 200 fill a run each. The column's 120 points make the last, shorter
            // one, in which x stays put and the cell changes with y.
            const int n = std::min(200, count - start);
            shader.shade(ctx, {n, &texel[start], &uv[start], &world[start], &out[start]});
        }
        for (int i = 0; i < count; ++i) {
            const ColourF want = PlainGlitter(world[i], texel[i], colour, static_cast<float>(time));
            ASSERT_EQ(std::memcmp(&want, &out[i], sizeof want), 0)
                << "time " << time << ", pixel " << i;
        }
    }
}

TEST(PaintShaders, RegisteringTwiceChangesNothing) {
    Content::RegisterShaders();
    // Read after a first call, because an earlier test in the same process may or may not have
    // registered the shaders already.
    const auto generation = eng::Shaders::Generation();
    Content::RegisterShaders();
    EXPECT_EQ(eng::Shaders::Generation(), generation);
    for (const char* name :
         {Content::kRegionShader, Content::kGlitterShader, Content::kPaperShader}) {
        EXPECT_TRUE(eng::Shaders::Find(name)) << name;
    }
}

// Every tool's look on the fish, on paper, as the player sees it.
TEST(PaintShaders, ToolLooksOnAPicture) {
    Content::RegisterShaders();
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 1280, 720);
    eng::Object& cam = world.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    // Half the view's height is 5 units, so 10 units fill 720 pixels. The paper below is 16 x 9
    // texels at 0.9 per unit, about 17.8 x 10 units, which just covers the 1280 x 720 view.
    cam.AddComponent<eng::Camera>().orthographicSize = 5;
    eng::Object& paper = world.CreateObject("Paper");
    auto& paperRenderer = paper.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
        std::make_shared<eng::Texture>(16, 9, eng::Colour32{255, 255, 255, 255}), {0.5f, 0.5f},
        0.9f));
    paperRenderer.sharedMaterial = Content::MakePaperMaterial({0.98f, 0.96f, 0.9f, 1});
    paperRenderer.sortingOrder = -10;

    Content::InstallResources(world);
    const auto levels = world.GetService<eng::Resources>()->LoadAll(Content::kTapLevelsPath);
    ASSERT_FALSE(levels.empty());
    eng::Object& fish = world.Instantiate(*levels[0], nullptr);  // the fish comes first
    // Gives one named region a tool's look. The colour goes into both colour properties, so the
    // same call serves the region and the glitter shader. A name that matches no child changes
    // nothing and reports nothing, so a misspelt region simply keeps its old look.
    auto look = [&](const char* region, ColourF colour, eng::TexturePtr base, float type,
                    eng::Vec4 tiling, const char* shader = Content::kRegionShader) {
        for (eng::Object* o : fish.Children()) {
            if (o->Name() != region) continue;
            auto* r = o->GetComponent<eng::SpriteRenderer>();
            eng::MaterialPtr m = r->material();
            m->SetShader(shader);
            m->color = colour;
            m->SetTexture("_BaseTex", base);
            m->SetFloat("_TYPE", type);
            m->SetVector("_Tiling", tiling);
            m->SetColour("_Gliter_Color", colour);
        }
    };
    const eng::TexturePtr glitter = Content::Art::GlitterTexture();
    look("water", {0.33f, 0.77f, 0.96f, 1}, Content::Art::CrayonGrain(), 0, {1, 1, 0, 0});
    look("body", {1, 0.53f, 0.08f, 1}, Content::Art::CrayonGrain(), 0, {1, 1, 0, 0});
    look("tail", {1, 0.85f, 0, 1}, Content::Art::PencilGrain(), 0, {2, 1.2f, 0, 0});
    look("fin_top", {0.96f, 0.75f, 0.16f, 1}, glitter, 0, {1, 1, 0, 0}, Content::kGlitterShader);
    look("fin_bottom", {0.9f, 0.14f, 0.18f, 1}, nullptr, 0, {1, 1, 0, 0});
    look("sand", {1, 1, 1, 1}, Content::Art::PatternTexture(Content::Art::PatternKind::Dots), 1,
         {5, 5, 0, 0});
    look("weed_left", {1, 1, 1, 1},
         Content::Art::PatternTexture(Content::Art::PatternKind::Stripes), 1, {5, 5, 0, 0});
    world.Frame(1.0f / 60);
    EXPECT_TRUE(eng::WritePng("shader_looks.png", compositor.Framebuffer()));

    // The body's crayon is orange, with paper showing here and there.
    const auto& fb = compositor.Framebuffer();
    int orange = 0, paperish = 0;
    // The box holds 40 x 60 = 2400 pixels, and 1800 of them, three quarters, must be orange. The
    // picked orange is about (255, 135, 20) in bytes, so a blue above 150 can't come from full wax
    // and counts as paper showing through.
    for (int y = 360; y < 420; ++y) {
        for (int x = 735; x < 775; ++x) {
            const eng::Colour32 c = fb.GetPixel(x, y);
            orange += c.r > 200 && c.g > 90 && c.g < 180 && c.b < 90;
            paperish += c.b > 150;
        }
    }
    EXPECT_GT(orange, 1800);
    EXPECT_GT(paperish, 0);
}

}  // namespace

namespace {

// A colour-by-number picture with its numbers on, as the player first sees it.
TEST(PaintShaders, NumberedPictureLooks) {
    Content::RegisterShaders();
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 1280, 720);
    eng::Object& cam = world.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().orthographicSize = 5;
    Content::InstallResources(world);
    const auto levels = world.GetService<eng::Resources>()->LoadAll(Content::kNumberLevelsPath);
    ASSERT_GE(levels.size(), 2u);
    eng::Object& picture = world.Instantiate(*levels[1], nullptr);
    int n = 0;
    for (eng::Object* region : picture.Children()) {
        // A region's first child is the spot its label hangs from, so a region without children
        // gets no number.
        if (region->Children().empty()) continue;
        eng::Object& label = world.Instantiate(*Content::NumberLabelTemplate(), region->Child(0));
        // n counts labelled regions only, and the text cycles through 0 to 7: the ninth label
        // reads 0 again.
        label.GetComponent<eng::TextLabel>()->text = std::to_string(n++ % 8);
    }
    world.Frame(1.0f / 60);
    EXPECT_TRUE(eng::WritePng("number_looks.png", compositor.Framebuffer()));
    // Uncoloured regions are white paper, with dark numbers and lines on them.
    int white = 0, dark = 0;
    // The counts are out of 1280 x 720 = 921600 pixels, so white must pass about 22% and dark
    // about 1%. Colours and mid greys, such as softened line edges, fall in neither.
    for (eng::Colour32 c : compositor.Framebuffer().Pixels()) {
        white += c.r > 240 && c.g > 240 && c.b > 240;
        dark += c.r < 80 && c.g < 80 && c.b < 80;
    }
    EXPECT_GT(white, 200000);
    EXPECT_GT(dark, 10000);
}

}  // namespace

namespace {

// A tap on a region of an imported picture, through the region's own component: the region
// shows the picked crayon or glitter, its neighbours stay white.
TEST(PaintShaders, TappedRegionsShowThePickedCrayonAndGlitter) {
    Content::RegisterShaders();
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 1280, 720);
    eng::Object& cam = world.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().orthographicSize = 5;  // 72 screen pixels per unit
    auto& picker = world.CreateObject("Picker").AddComponent<Paint::CurrentPikedColor>();
    picker._CryonColourTex = Content::Art::CrayonGrain();
    picker._GliterMat = Content::MakeGlitterMaterial();
    Content::InstallResources(world);
    const auto levels = world.GetService<eng::Resources>()->LoadAll(Content::kTapLevelsPath);
    ASSERT_FALSE(levels.empty());
    eng::Object& fish = world.Instantiate(*levels[0], nullptr);
    const auto art = Content::LevelPictures(Content::kTapLevelsPath).at(0);
    world.Frame(1.0f / 60);

    // The crayon is picked before the body is pressed and the glitter after it, so the checks at
    // the end also show that a later pick leaves a region already coloured as it was.
    picker._PickedColour({0.9f, 0.14f, 0.18f, 1}, Paint::PaintUtility::ColourObjType::Crayon,
                         nullptr);
    eng::Object* body = nullptr;
    for (eng::Object* o : fish.Children()) body = o->Name() == "body" ? o : body;
    ASSERT_TRUE(body);
    body->GetComponent<Paint::GiveColourToFill>()->OnPointerPress();
    picker._PickedColour({0.16f, 0.43f, 0.94f, 1}, Paint::PaintUtility::ColourObjType::Glitter,
                         nullptr);
    for (eng::Object* o : fish.Children()) {
        if (o->Name() == "tail") o->GetComponent<Paint::GiveColourToFill>()->OnPointerPress();
    }
    world.Frame(1.0f / 60);

    // Reads the pixel at a region's label point. The art is 1024 units across with its middle at
    // 512, and is shown 9 world units wide at 72 pixels each. A point at x = 612 lands at 640 +
    // 100 * 9/1024 * 72, pixel 703. The y axis is flipped. An unknown id returns a default colour.
    auto screen = [&](const char* id) {
        for (const auto& r : art->regions) {
            if (r.id != id) continue;
            const float s = 9.0f / 1024;
            return compositor.Framebuffer().GetPixel(
                static_cast<int>(640 + (r.labelPoint.x - 512) * s * 72),
                static_cast<int>(360 + (512 - r.labelPoint.y) * s * 72));
        }
        return eng::Colour32{};
    };
    const eng::Colour32 red = screen("body"), water = screen("water"), tail = screen("tail");
    // Glitter brightness depends on the flake and the beat, so only the order of the channels is
    // checked. The flash stops short of full white, so blue stays ahead of red.
    EXPECT_GT(tail.b, tail.r);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 100);
    // The water was not pressed, so it must be exactly white, with no tolerance.
    EXPECT_EQ(water, (eng::Colour32{255, 255, 255, 255}));
}

}  // namespace
