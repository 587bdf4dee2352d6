/*
 * Checks the small pictures the interface is built from: swatches, pattern chips, icons, buttons,
 * panels and the hint hand. ExpectCutOut tests the shape through its alpha values, PixelsNear
 * counts solid pixels close to a colour, and hashes gathered in sets show that pictures meant to
 * differ do. Swatches are also compared by pointer, since one colour must give one shared picture.
 * The last test covers requests that cannot be met, each of which must warn and still return a
 * picture.
 */
#include "content/art/SwatchPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/art/UiArt.h"
#include "engine/core/Log.h"
#include "tests/content/art/ArtChecks.h"

namespace {

using eng::Colour32;
using eng::Texture;

// A drawn piece: transparent corners, a solid middle, soft (anti-aliased) edges somewhere.
void ExpectCutOut(const Texture& t) {
    for (auto [x, y] : {std::pair{0, 0},
                        {t.Width() - 1, 0},
                        {0, t.Height() - 1},
                        {t.Width() - 1, t.Height() - 1}}) {
        EXPECT_EQ(t.GetPixel(x, y).a, 0) << x << "," << y;
    }
    // Solid and soft pixels are counted apart: the first shows that the piece is filled, the
    // second that its edge fades instead of stepping.
    int solid = 0, soft = 0;
    for (Colour32 c : t.Pixels()) {
        solid += c.a == 255;
        soft += c.a > 0 && c.a < 255;
    }
    // At least an eighth of the picture must be solid, so a thin outline alone does not pass.
    EXPECT_GT(solid, static_cast<int>(t.Pixels().size() / 8));
    EXPECT_GT(soft, 50) << "edges are anti-aliased";
}

// How many pixels carry the swatch colour (within a small distance).
int PixelsNear(const Texture& t, Colour32 c, int tolerance) {
    int n = 0;
    for (Colour32 p : t.Pixels()) {
        // Only solid pixels count, and both alphas are set to 255 so that Diff sees colour alone.
        // The tolerance is the sum over three channels: 60 allows 20 in each.
        n += p.a == 255 && ArtChecks::Diff({p.r, p.g, p.b, 255}, {c.r, c.g, c.b, 255}) <= tolerance;
    }
    return n;
}

// Holds the functions of one kind of swatch, so the same checks run on each kind.
struct KindCase {
    const char* name;
    std::function<eng::TexturePtr(Colour32)> draw;
    std::function<std::vector<eng::TexturePtr>()> list;
    size_t paletteSize;
};

TEST(ArtSwatches, EachKindIsDrawnInItsSwatchColour) {
    const KindCase cases[] = {
        {"crayon", Content::Art::CrayonSwatch, Content::Art::CrayonSwatches,
         Content::Art::CrayonPalette().size()},
        {"pencil", Content::Art::PencilSwatch, Content::Art::PencilSwatches,
         Content::Art::PencilPalette().size()},
        {"glitter", Content::Art::GlitterSwatch, Content::Art::GlitterSwatches,
         Content::Art::GlitterPalette().size()},
        {"paint", Content::Art::PaintSwatch, Content::Art::PaintSwatches,
         Content::Art::BrushPalette().size()},
    };
    // These two are 199 + 50 + 158 = 407 apart, so with a tolerance of 60 no pixel can count as
    // both.
    const Colour32 red{229, 36, 46, 255}, blue{30, 86, 204, 255};
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        eng::TexturePtr a = k.draw(red);
        ASSERT_EQ(a->Width(), Content::Art::kSwatchWidth);
        ASSERT_EQ(a->Height(), Content::Art::kSwatchHeight);
        ExpectCutOut(*a);
        EXPECT_GT(PixelsNear(*a, red, 60), 300) << "the red shows";
        EXPECT_LT(PixelsNear(*a, blue, 60), 20) << "no blue in a red swatch";
        // Compares pointers, not pixels; a is still held here, so the second call can return the
        // same picture.
        EXPECT_EQ(k.draw(red), a) << "one picture per colour, shared";
        // The colour passed in must reach the pixels: the same shape in blue has to hash
        // differently.
        EXPECT_NE(ArtChecks::HashPixels(*k.draw(blue)), ArtChecks::HashPixels(*a));
        EXPECT_EQ(k.list().size(), k.paletteSize);
    }
}

TEST(ArtSwatches, PatternChipsAndEraser) {
    std::set<std::uint64_t> hashes;
    for (const auto& chip : Content::Art::PatternSwatches()) {
        ASSERT_EQ(chip->Width(), Content::Art::kSwatchWidth);
        ExpectCutOut(*chip);
        hashes.insert(ArtChecks::HashPixels(*chip));
    }
    // Chips that look alike share a hash and leave the set short of one entry per pattern.
    EXPECT_EQ(hashes.size(), Content::Art::kAllPatterns.size());
    ExpectCutOut(*Content::Art::EraserSwatch());
}

TEST(ArtInterface, IconsButtonsPanelsAndHand) {
    std::set<std::uint64_t> icons;
    using Content::Art::Icon;
    for (Icon icon : {Icon::Back, Icon::Next, Icon::Retry, Icon::Home, Icon::Music, Icon::Speaker,
                      Icon::Close, Icon::BrushSmall, Icon::BrushMedium, Icon::BrushLarge,
                      Icon::Tick, Icon::Play, Icon::Undo}) {
        eng::TexturePtr t = Content::Art::IconButton(icon, {70, 140, 240, 255});
        ASSERT_EQ(t->Width(), Content::Art::kIconButtonSize);
        ExpectCutOut(*t);
        icons.insert(ArtChecks::HashPixels(*t));
    }
    // Matches the number of icons listed in the loop above, so the two change together.
    EXPECT_EQ(icons.size(), 13u) << "every icon looks different";

    // The icons alone, for beside a word: white inside a dark outline, on nothing.
    std::set<std::uint64_t> pictures;
    for (Icon icon : {Icon::Play, Icon::Home, Icon::Close}) {
        eng::TexturePtr t = Content::Art::IconPicture(icon);
        ASSERT_EQ(t->Width(), Content::Art::kIconButtonSize);
        ExpectCutOut(*t);
        EXPECT_GT(PixelsNear(*t, {255, 255, 255, 255}, 8), 600) << "a white icon";
        // A tolerance of 24 is about 8 per channel, tight enough that the blended pixels between
        // white and dark mostly fall outside it.
        EXPECT_GT(PixelsNear(*t, {52, 40, 62, 255}, 24), 300) << "a dark outline";
        pictures.insert(ArtChecks::HashPixels(*t));
    }
    EXPECT_EQ(pictures.size(), 3u);

    eng::TexturePtr button = Content::Art::ButtonBackground(300, 100, {255, 150, 40, 255});
    EXPECT_EQ(button->Width(), 300);
    EXPECT_EQ(button->Height(), 100);
    ExpectCutOut(*button);
    ExpectCutOut(*Content::Art::PanelBackground(400, 300, {255, 140, 60, 255}));

    eng::TexturePtr up = Content::Art::HintHand(0), tap = Content::Art::HintHand(1);
    ASSERT_EQ(up->Width(), Content::Art::kHintHandWidth);
    ASSERT_EQ(up->Height(), Content::Art::kHintHandHeight);
    ExpectCutOut(*up);
    ExpectCutOut(*tap);
    // The two poses must differ, or the hand would not seem to tap.
    EXPECT_NE(ArtChecks::HashPixels(*up), ArtChecks::HashPixels(*tap));
    const Colour32 skin{255, 205, 160, 255};
    EXPECT_GT(PixelsNear(*up, skin, 40), 1000) << "a skin-toned hand";
}

TEST(ArtInterface, BadRequestsWarnAndFallBack) {
    eng::LogCapture log;
    // An index with no picture gives the very same texture as index 0, with a warning.
    EXPECT_EQ(Content::Art::HintHand(7), Content::Art::HintHand(0));
    eng::TexturePtr tiny = Content::Art::ButtonBackground(3, -5, {255, 0, 0, 255});
    ASSERT_NE(tiny, nullptr);
    // Neither 3 nor -5 is kept; the width falls back to 256.
    EXPECT_EQ(tiny->Width(), 256);
    eng::TexturePtr huge = Content::Art::PanelBackground(100000, 50, {255, 0, 0, 255});
    ASSERT_NE(huge, nullptr);
    // One warning per bad request: the hand, the button and the panel. The valid HintHand(0) adds
    // none.
    EXPECT_EQ(log.Warnings(), 3);
    EXPECT_TRUE(log.Contains("7"));
    EXPECT_TRUE(log.Contains("3 x -5"));
    EXPECT_TRUE(log.Contains("100000 x 50"));
}

}  // namespace
