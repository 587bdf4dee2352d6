/*
 * Checks the four colouring palettes as lists of named colours: large enough, opaque, uniquely
 * named, and with each pair of entries far enough apart to tell by eye. ToLab turns a byte colour
 * into Lab and DeltaE measures the straight-line distance between two such points, which the
 * palette test holds against the palette's own minimum. The other tests look crayons up by name
 * and compare the byte and float colour lists with the palette entry by entry.
 */
#include "content/art/PaletteColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace {

using Content::Art::NamedColour;

// CIE L*a*b* of an sRGB byte colour (D65), for how different two colours look.
struct Lab {
    double l, a, b;
};

Lab ToLab(eng::Colour32 c) {
    // Undoes the sRGB curve, because the sums below need linear light. Byte 255 gives 1; byte 10
    // (0.039) is still on the straight part and gives about 0.003.
    auto lin = [](int v) {
        double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    // Dividing x and z by the white point brings white to x = y = z = 1, so greys get a and b
    // close to 0.
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // The straight line takes over near zero. Black gives f = 16/116, so its l is 116 * 16/116 -
    // 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(eng::Colour32 p, eng::Colour32 q) {
    Lab a = ToLab(p), b = ToLab(q);
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) +
                     (a.b - b.b) * (a.b - b.b));
}

struct PaletteCase {
    const char* name;
    std::span<const NamedColour> colours;
    size_t atLeast;
    double minDistance;  // smallest colour difference allowed between two entries
};

TEST(PaletteColours, SizesNamesAndDistinctColours) {
    const PaletteCase cases[] = {
        {"crayon", Content::Art::CrayonPalette(), 12, 20.0},
        {"pencil", Content::Art::PencilPalette(), 12, 15.0},
        {"glitter", Content::Art::GlitterPalette(), 8, 15.0},
        {"brush", Content::Art::BrushPalette(), 12, 15.0},
    };
    for (const PaletteCase& p : cases) {
        SCOPED_TRACE(p.name);
        EXPECT_GE(p.colours.size(), p.atLeast);
        std::set<std::string_view> names;
        for (size_t i = 0; i < p.colours.size(); ++i) {
            EXPECT_FALSE(p.colours[i].name.empty());
            names.insert(p.colours[i].name);
            EXPECT_EQ(p.colours[i].colour.a, 255) << p.colours[i].name;
            // Starting at i + 1 takes each pair once and keeps a colour from being compared with
            // itself, where the distance is 0.
            for (size_t j = i + 1; j < p.colours.size(); ++j) {
                EXPECT_GE(DeltaE(p.colours[i].colour, p.colours[j].colour), p.minDistance)
                    << p.colours[i].name << " and " << p.colours[j].name;
            }
        }
        EXPECT_EQ(names.size(), p.colours.size()) << "names are unique";
    }
}

// Colour by number colours pictures of people, animals and things with crayons alone.
TEST(PaletteColours, CrayonsCoverSkinBrownBlackAndWhite) {
    for (const char* name : {"peach", "tan", "deep brown", "brown", "black", "white"}) {
        EXPECT_NE(Content::Art::FindCrayon(name), nullptr) << name;
    }
    const NamedColour* black = Content::Art::FindCrayon("black");
    const NamedColour* white = Content::Art::FindCrayon("white");
    // Stops here on a null, as both pointers are dereferenced next.
    ASSERT_TRUE(black && white);
    EXPECT_LT(ToLab(black->colour).l, 20.0);
    EXPECT_GT(ToLab(white->colour).l, 95.0);
}

TEST(PaletteColours, UnknownCrayonWarnsWithItsName) {
    eng::LogCapture log;
    EXPECT_EQ(Content::Art::FindCrayon("ultraviolet"), nullptr);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("ultraviolet"));
}

TEST(PaletteColours, ColourListsFollowThePalette) {
    auto crayons = Content::Art::CrayonPalette();
    auto bytes = Content::Art::Colours(crayons);
    auto floats = Content::Art::ColoursF(crayons);
    ASSERT_EQ(bytes.size(), crayons.size());
    ASSERT_EQ(floats.size(), crayons.size());
    for (size_t i = 0; i < crayons.size(); ++i) {
        EXPECT_EQ(bytes[i], crayons[i].colour);
        // Converting back must give the very same byte colour, so a rounding slip of one step
        // fails.
        EXPECT_EQ(eng::ToColour32(floats[i]), crayons[i].colour);
    }
    EXPECT_EQ(Content::Art::EraserColour(), (eng::Colour32{255, 255, 255, 255}));
}

}  // namespace
