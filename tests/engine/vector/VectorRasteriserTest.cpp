#include "engine/vector/VectorRasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vector/SvgParser.h"

namespace {

using eng::Colour32;
using eng::FillRule;
using eng::Subpath;
using eng::Vec2;
using eng::VectorRasteriser;

std::vector<Subpath> Polygon(std::vector<Vec2> points) {
    return {Subpath{std::move(points), true}};
}

// Coverage at picture pixel (x, y), y counted from the top, out of a bottom-up mask.
float At(const std::vector<float>& mask, int width, int height, int x, int y) {
    return mask[x + (height - 1 - y) * width];
}

float Sum(const std::vector<float>& mask) {
    float s = 0;
    for (float v : mask) s += v;
    return s;
}

// A square from 2.5 to 6.5 covers its border pixels exactly half and its corners a quarter.
TEST(VectorRasteriser, SquareAtHalfPixelsHasExactCoverage) {
    std::vector<float> mask = VectorRasteriser::FillCoverage(
        10, 10, Polygon({{2.5f, 2.5f}, {6.5f, 2.5f}, {6.5f, 6.5f}, {2.5f, 6.5f}}),
        FillRule::NonZero);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            auto share = [](int v) {
                return v < 2 || v > 6 ? 0.0f : (v == 2 || v == 6 ? 0.5f : 1.0f);
            };
            EXPECT_FLOAT_EQ(At(mask, 10, 10, x, y), share(x) * share(y)) << x << "," << y;
        }
    }
    // Both windings give the same coverage.
    std::vector<float> reversed = VectorRasteriser::FillCoverage(
        10, 10, Polygon({{2.5f, 6.5f}, {6.5f, 6.5f}, {6.5f, 2.5f}, {2.5f, 2.5f}}),
        FillRule::NonZero);
    EXPECT_EQ(mask, reversed);
}

// Picture y points down; texture rows go up: a bar along the picture's top lands in the
// texture's last rows.
TEST(VectorRasteriser, TopOfThePictureIsTheTopOfTheTexture) {
    eng::Texture texture(8, 4, Colour32{0, 0, 0, 0});
    VectorRasteriser::FillPath(texture, Polygon({{0, 0}, {8, 0}, {8, 1}, {0, 1}}),
                               Colour32{255, 0, 0, 255});
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(texture.GetPixel(x, 3), (Colour32{255, 0, 0, 255}));
        EXPECT_EQ(texture.GetPixel(x, 0), (Colour32{0, 0, 0, 0}));
    }
    EXPECT_EQ(texture.PendingChange(), (eng::RectInt{0, 3, 8, 1}));
}

// Two regions sharing a slanted edge add up to full coverage along it: no gap, no halo.
TEST(VectorRasteriser, AbuttingTrianglesSumToFullCoverage) {
    Vec2 a{1.3f, 0.7f}, b{28.2f, 3.1f}, c{2.9f, 29.6f}, d{30.6f, 31.2f};
    const int n = 32;
    std::vector<float> first =
        VectorRasteriser::FillCoverage(n, n, Polygon({a, b, c}), FillRule::NonZero);
    std::vector<float> second =
        VectorRasteriser::FillCoverage(n, n, Polygon({b, d, c}), FillRule::NonZero);
    std::vector<float> both =
        VectorRasteriser::FillCoverage(n, n, Polygon({a, b, d, c}), FillRule::NonZero);
    std::vector<std::uint8_t> firstBytes = VectorRasteriser::CoverageToBytes(first);
    std::vector<std::uint8_t> secondBytes = VectorRasteriser::CoverageToBytes(second);
    int shared = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(first[i] + second[i], both[i], 1e-5f) << i;
        if (first[i] > 0 && second[i] > 0) {
            ++shared;
            // Pixels on the diagonal away from the quad's own border are covered whole.
            if (both[i] > 0.9999f) {
                EXPECT_NEAR(firstBytes[i] + secondBytes[i], 255, 1) << i;
            }
        }
    }
    EXPECT_GT(shared, 25);  // the diagonal crosses about thirty pixels
    // The exact area of the quadrilateral, by the shoelace formula.
    float area = 0.5f * std::fabs((a.x * b.y - b.x * a.y) + (b.x * d.y - d.x * b.y) +
                                  (d.x * c.y - c.x * d.y) + (c.x * a.y - a.x * c.y));
    EXPECT_NEAR(Sum(both), area, 1e-2f);
}

// A five-pointed star drawn in one stroke winds twice around its centre.
TEST(VectorRasteriser, NonZeroAndEvenOddOnASelfOverlappingStar) {
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        double angle = -3.14159265358979 / 2 + i * 2 * (2 * 3.14159265358979 / 5);
        star.push_back({float(32 + 30 * std::cos(angle)), float(32 + 30 * std::sin(angle))});
    }
    std::vector<float> nonZero =
        VectorRasteriser::FillCoverage(64, 64, Polygon(star), FillRule::NonZero);
    std::vector<float> evenOdd =
        VectorRasteriser::FillCoverage(64, 64, Polygon(star), FillRule::EvenOdd);
    EXPECT_FLOAT_EQ(At(nonZero, 64, 64, 32, 32), 1.0f);  // the pentagon in the middle
    EXPECT_FLOAT_EQ(At(evenOdd, 64, 64, 32, 32), 0.0f);
    EXPECT_FLOAT_EQ(At(nonZero, 64, 64, 32, 8), 1.0f);  // inside the top point
    EXPECT_FLOAT_EQ(At(evenOdd, 64, 64, 32, 8), 1.0f);
    EXPECT_FLOAT_EQ(At(nonZero, 64, 64, 2, 2), 0.0f);
    // The pentagon in the middle is about 15% of the star's hull; even-odd loses all of it.
    EXPECT_GT(Sum(nonZero) - Sum(evenOdd), 200.0f);
}

TEST(VectorRasteriser, EvenOddCutsAHoleInNestedSquares) {
    std::vector<Subpath> ring = {
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {{{3, 3}, {7, 3}, {7, 7}, {3, 7}}, true},  // same winding as the outer square
    };
    std::vector<float> evenOdd = VectorRasteriser::FillCoverage(10, 10, ring, FillRule::EvenOdd);
    std::vector<float> nonZero = VectorRasteriser::FillCoverage(10, 10, ring, FillRule::NonZero);
    EXPECT_FLOAT_EQ(At(evenOdd, 10, 10, 5, 5), 0.0f);
    EXPECT_FLOAT_EQ(At(evenOdd, 10, 10, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(At(nonZero, 10, 10, 5, 5), 1.0f);
    EXPECT_NEAR(Sum(evenOdd), 100 - 16, 1e-3f);
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// A stroke with round caps and a round join covers every pixel whose centre lies within half
// the width of the line, and nothing beyond: the square corner a mitre would add stays empty.
TEST(VectorRasteriser, RoundCapsAndJoinsCoverTheExpectedDiscs) {
    Vec2 a{10, 10}, b{30, 10}, c{30, 30};
    const int n = 48;
    const float width = 8;
    std::vector<float> mask =
        VectorRasteriser::StrokeCoverage(n, n, {Subpath{{a, b, c}, false}}, width);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            Vec2 centre{x + 0.5f, y + 0.5f};
            double d = std::min(DistanceToSegment(centre, a, b), DistanceToSegment(centre, b, c));
            float got = At(mask, n, n, x, y);
            if (d <= width / 2 - 0.5) {
                EXPECT_FLOAT_EQ(got, 1.0f) << x << "," << y;
            } else if (d >= width / 2 + 0.5) {
                EXPECT_FLOAT_EQ(got, 0.0f) << x << "," << y;
            }
        }
    }
    EXPECT_FLOAT_EQ(At(mask, n, n, 33, 6), 0.0f);  // outside the join's disc, inside a mitre
    EXPECT_FLOAT_EQ(At(mask, n, n, 7, 10), 1.0f);  // inside the start cap
    // Two segments of 20, the width 8, plus one disc for the two half caps.
    float area = 40 * width + 3.14159265f * 16;
    EXPECT_NEAR(Sum(mask), area, area * 0.02f);
}

TEST(VectorRasteriser, ZeroLengthSubpathStrokesAsADot) {
    std::vector<float> mask =
        VectorRasteriser::StrokeCoverage(32, 32, {Subpath{{{16, 16}, {16, 16}}, false}}, 10);
    EXPECT_NEAR(Sum(mask), 3.14159265f * 25, 2.0f);
    EXPECT_FLOAT_EQ(At(mask, 32, 32, 16, 16), 1.0f);
    EXPECT_FLOAT_EQ(At(mask, 32, 32, 16, 22), 0.0f);
}

// A closed subpath joins back to its start; an open one leaves the gap.
TEST(VectorRasteriser, ClosedStrokesJoinUp) {
    std::vector<Vec2> points{{4, 4}, {28, 4}, {28, 28}, {4, 28}};
    std::vector<float> open = VectorRasteriser::StrokeCoverage(32, 32, {Subpath{points, false}}, 2);
    std::vector<float> closed =
        VectorRasteriser::StrokeCoverage(32, 32, {Subpath{points, true}}, 2);
    EXPECT_FLOAT_EQ(At(open, 32, 32, 4, 16), 0.0f);
    EXPECT_FLOAT_EQ(At(closed, 32, 32, 4, 16), 1.0f);
}

TEST(VectorRasteriser, TransformScalesShapesAndStrokeWidths) {
    eng::Affine2 doubleSize = eng::Affine2::Scale(2, 2);
    std::vector<float> fill = VectorRasteriser::FillCoverage(
        16, 16, Polygon({{1, 1}, {5, 1}, {5, 5}, {1, 5}}), FillRule::NonZero, doubleSize);
    EXPECT_NEAR(Sum(fill), 64, 1e-4f);
    std::vector<float> stroke = VectorRasteriser::StrokeCoverage(
        32, 32, {Subpath{{{2, 8}, {12, 8}}, false}}, 2, doubleSize);
    EXPECT_FLOAT_EQ(At(stroke, 32, 32, 12, 14), 1.0f);  // 4 pixels wide: rows 14 to 17
    EXPECT_FLOAT_EQ(At(stroke, 32, 32, 12, 17), 1.0f);
    EXPECT_FLOAT_EQ(At(stroke, 32, 32, 12, 19), 0.0f);
}

// Source over: opaque cover replaces, partial cover blends, transparent ground keeps the
// colour and takes the coverage as alpha.
TEST(VectorRasteriser, FillCompositesSourceOver) {
    auto square = Polygon({{0, 0}, {2.5f, 0}, {2.5f, 1}, {0, 1}});
    eng::Texture white(4, 1, Colour32{255, 255, 255, 255});
    VectorRasteriser::FillPath(white, square, Colour32{255, 0, 0, 255});
    EXPECT_EQ(white.GetPixel(0, 0), (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(white.GetPixel(2, 0), (Colour32{255, 128, 128, 255}));
    EXPECT_EQ(white.GetPixel(3, 0), (Colour32{255, 255, 255, 255}));

    eng::Texture clear(4, 1, Colour32{0, 0, 0, 0});
    VectorRasteriser::FillPath(clear, square, Colour32{0, 0, 255, 255});
    EXPECT_EQ(clear.GetPixel(2, 0), (Colour32{0, 0, 255, 128}));

    eng::Texture grey(4, 1, Colour32{100, 100, 100, 255});
    VectorRasteriser::FillPath(grey, square, Colour32{200, 0, 0, 128});
    EXPECT_EQ(grey.GetPixel(0, 0), (Colour32{150, 50, 50, 255}));
}

// Shapes far outside the picture, huge or broken coordinates are clipped, never a crash.
TEST(VectorRasteriser, ClipsShapesReachingFarOutside) {
    std::vector<float> cover = VectorRasteriser::FillCoverage(
        8, 8, Polygon({{-1e30f, -1e30f}, {1e30f, -1e30f}, {1e30f, 1e30f}, {-1e30f, 1e30f}}),
        FillRule::NonZero);
    EXPECT_NEAR(Sum(cover), 64, 1e-3f);
    std::vector<float> left = VectorRasteriser::FillCoverage(
        8, 8, Polygon({{-100, 0}, {4, 0}, {4, 8}, {-100, 8}}), FillRule::NonZero);
    EXPECT_NEAR(Sum(left), 32, 1e-3f);
    std::vector<float> broken = VectorRasteriser::FillCoverage(
        8, 8, Polygon({{0, 0}, {NAN, 3}, {INFINITY, 8}, {0, 8}}), FillRule::NonZero);
    EXPECT_EQ(broken.size(), 64u);
    std::vector<float> stroke =
        VectorRasteriser::StrokeCoverage(8, 8, {Subpath{{{-1e30f, 4}, {1e30f, 4}}, false}}, 1e30f);
    EXPECT_EQ(stroke.size(), 64u);
    EXPECT_TRUE(
        VectorRasteriser::FillCoverage(0, 0, Polygon({{0, 0}, {1, 1}, {0, 1}}), FillRule::NonZero)
            .empty());
}

TEST(VectorRasteriser, FitViewBoxCentresTheDocument) {
    eng::SvgDocument doc;
    doc.viewX = 10;
    doc.viewY = 0;
    doc.viewWidth = 100;
    doc.viewHeight = 50;
    eng::Affine2 t = VectorRasteriser::FitViewBox(doc, 200, 200);
    EXPECT_EQ(t.Apply({10, 0}), (Vec2{0, 50}));
    EXPECT_EQ(t.Apply({110, 50}), (Vec2{200, 150}));
}

}  // namespace

namespace {

// From file to pixels: the regions of a parsed picture, each drawn alone as an importer does,
// tile the picture without gaps or overlaps, and the outline lands on top.
TEST(VectorRasteriser, RegionsOfAParsedPictureTileWithoutGaps) {
    const char* text = R"svg(<svg viewBox="0 0 100 100">
      <g id="regions">
        <path id="left" fill="#f00" d="M10 10 L53.3 10 C60 40 40 60 47.7 90 L10 90 Z"/>
        <path id="right" fill="#00f" d="M53.3 10 L90 10 L90 90 L47.7 90 C40 60 60 40 53.3 10 Z"/>
      </g>
      <g id="outline"><path d="M10 50 H90" stroke="#000" stroke-width="4" fill="none"/></g>
    </svg>)svg";
    std::optional<eng::SvgDocument> doc = eng::SvgParser().Parse(text, "tiles.svg");
    ASSERT_TRUE(doc.has_value());
    ASSERT_EQ(doc->shapes.size(), 3u);
    eng::Affine2 toPixels = VectorRasteriser::FitViewBox(*doc, 64, 64);
    std::vector<float> sum(64 * 64, 0.0f);
    for (const eng::SvgShape& shape : doc->shapes) {
        if (shape.layerId != eng::kRegionsGroup) continue;
        std::vector<float> mask =
            VectorRasteriser::FillCoverage(64, 64, shape.subpaths, shape.fillRule, toPixels);
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += mask[i];
    }
    // Inside the square from 10 to 90 units (6.4 to 57.6 pixels) every pixel sums to one.
    for (int y = 7; y < 57; ++y) {
        for (int x = 7; x < 57; ++x) {
            EXPECT_NEAR(At(sum, 64, 64, x, y), 1.0f, 1e-4f) << x << "," << y;
        }
    }
    EXPECT_NEAR(Sum(sum), 51.2f * 51.2f, 0.05f);

    eng::Texture texture(64, 64, Colour32{255, 255, 255, 255});
    for (const eng::SvgShape& shape : doc->shapes) {
        VectorRasteriser::DrawShape(texture, shape, toPixels);
    }
    EXPECT_EQ(texture.GetPixel(10, 63 - 20), (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(texture.GetPixel(52, 63 - 20), (Colour32{0, 0, 255, 255}));
    EXPECT_EQ(texture.GetPixel(10, 63 - 32), (Colour32{0, 0, 0, 255}));  // the outline on top
}

}  // namespace
