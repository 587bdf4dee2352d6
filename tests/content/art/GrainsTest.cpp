#include "content/art/Grains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/art/PaletteColours.h"
#include "tests/content/art/ArtChecks.h"

namespace {

using eng::Texture;
using eng::TexturePtr;

struct GrainCase {
    std::string name;
    std::function<TexturePtr()> make;
    std::function<TexturePtr()> cached;
    int size;
};

std::vector<GrainCase> Grains() {
    return {
        {"crayon", Content::Art::MakeCrayonGrain, Content::Art::CrayonGrain, 1024},
        {"pencil", Content::Art::MakePencilGrain, Content::Art::PencilGrain, 1024},
        {"glitter", Content::Art::MakeGlitterTexture, Content::Art::GlitterTexture, 256},
    };
}

struct Means {
    double grey = 0, alpha = 0, lowAlphaShare = 0;
};

Means Measure(const Texture& t) {
    Means m;
    for (eng::Colour32 c : t.Pixels()) {
        m.grey += (c.r + c.g + c.b) / (3.0 * 255.0);
        m.alpha += c.a / 255.0;
        if (c.a < 128) m.lowAlphaShare += 1;
    }
    double n = static_cast<double>(t.Pixels().size());
    m.grey /= n, m.alpha /= n, m.lowAlphaShare /= n;
    return m;
}

TEST(ArtGrains, SizedDeterministicAndSeamless) {
    for (const GrainCase& g : Grains()) {
        SCOPED_TRACE(g.name);
        TexturePtr a = g.make(), b = g.make();
        ASSERT_EQ(a->Width(), g.size);
        ASSERT_EQ(a->Height(), g.size);
        EXPECT_EQ(ArtChecks::HashPixels(*a), ArtChecks::HashPixels(*b));
        EXPECT_EQ(ArtChecks::HashPixels(*a), ArtChecks::HashPixels(*g.cached()));
        EXPECT_EQ(g.cached(), g.cached()) << "built once, then shared";
        auto cols = ArtChecks::ColumnSeam(*a), rows = ArtChecks::RowSeam(*a);
        EXPECT_TRUE(ArtChecks::Seamless(cols))
            << cols.seam << " vs " << cols.inner << ", " << cols.aligned;
        EXPECT_TRUE(ArtChecks::Seamless(rows))
            << rows.seam << " vs " << rows.inner << ", " << rows.aligned;
    }
}

TEST(ArtGrains, GreyscaleEverywhere) {
    for (const GrainCase& g : Grains()) {
        TexturePtr t = g.cached();
        int coloured = 0;
        for (eng::Colour32 c : t->Pixels()) coloured += (c.r != c.g || c.g != c.b);
        EXPECT_EQ(coloured, 0) << g.name;
    }
}

// The seam check itself must catch a tile that does not wrap: the same grain cut short, so
// its last column is no neighbour of its first.
TEST(ArtGrains, SeamCheckCatchesACutTile) {
    const Texture& grain = *Content::Art::PencilGrain();
    const int w = 1000;
    Texture cut(w, grain.Height());
    for (int y = 0; y < grain.Height(); ++y) {
        for (int x = 0; x < w; ++x) cut.SetPixel(x, y, grain.GetPixel(x, y));
    }
    EXPECT_FALSE(ArtChecks::Seamless(ArtChecks::ColumnSeam(cut)));
}

// Painted as pen x grain / 255, a crayon stays close to its own colour: bright grey, mostly
// opaque with a sprinkle of skipped specks. A pencil is lighter (more paper shows) and
// visibly a different texture.
TEST(ArtGrains, CrayonAndPencilShadeThePenAsIntended) {
    Means crayon = Measure(*Content::Art::CrayonGrain());
    Means pencil = Measure(*Content::Art::PencilGrain());
    EXPECT_GT(crayon.grey, 0.88);
    EXPECT_LT(crayon.grey, 0.98);
    EXPECT_GT(crayon.alpha, 0.75);
    EXPECT_LT(crayon.alpha, 0.96);
    EXPECT_GT(crayon.lowAlphaShare, 0.01) << "the wax should skip somewhere";
    EXPECT_LT(crayon.lowAlphaShare, 0.15) << "but not everywhere";
    EXPECT_GT(pencil.grey, 0.88);
    EXPECT_GT(pencil.alpha, 0.40);
    EXPECT_LT(pencil.alpha, crayon.alpha - 0.1);

    const Texture& a = *Content::Art::CrayonGrain();
    const Texture& b = *Content::Art::PencilGrain();
    double diff = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        diff += ArtChecks::Diff(a.Pixels()[i], b.Pixels()[i]);
    EXPECT_GT(diff / a.Pixels().size(), 40.0);
}

// A red crayon over the grain, then over white paper, still reads as red: red stays the
// strongest channel by far everywhere the wax went on.
TEST(ArtGrains, RedCrayonStaysRedOnPaper) {
    const Texture& grain = *Content::Art::CrayonGrain();
    eng::ColourF pen = eng::ToColourF(Content::Art::CrayonPalette()[0].colour);
    double r = 0, g = 0, b = 0;
    for (eng::Colour32 c : grain.Pixels()) {
        eng::ColourF gf = eng::ToColourF(c);
        eng::Colour32 p = eng::ToColour32({pen.r * gf.r, pen.g * gf.g, pen.b * gf.b, pen.a * gf.a});
        float a = p.a / 255.0f;
        r += p.r * a + 255 * (1 - a), g += p.g * a + 255 * (1 - a), b += p.b * a + 255 * (1 - a);
    }
    double n = static_cast<double>(grain.Pixels().size());
    EXPECT_GT(r / n, 190.0);
    EXPECT_LT(g / n, 110.0);
    EXPECT_LT(b / n, 115.0);
}

}  // namespace
