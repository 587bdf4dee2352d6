// Reading and drawing a full-size picture: a 1024 x 1024 disc cut into 20 regions (four rings
// of five curved sectors) with a bold outline over every border.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"

namespace {

// Turns polar coordinates about the picture's centre (512, 512) into an "x y" pair for path data.
// SVG's y axis points down, so a growing angle runs clockwise on screen. Point(60, 0) gives
// "572.000000 512.000000".
std::string Point(double r, double angle) {
    return std::to_string(512 + r * std::cos(angle)) + " " +
           std::to_string(512 + r * std::sin(angle));
}

std::string RingPicture() {
    const double pi = 3.14159265358979;
    const double radii[] = {60, 180, 300, 400, 500};
    std::string regions, outline;
    for (int ring = 0; ring < 4; ++ring) {
        double inner = radii[ring], outer = radii[ring + 1];
        for (int sector = 0; sector < 5; ++sector) {
            // Each sector spans a fifth of a turn, and each ring is twisted 0.3 radians further
            // than the one inside it, so the radial borders of neighbouring rings don't line up.
            double a0 = 2 * pi * sector / 5 + ring * 0.3,
                   a1 = 2 * pi * (sector + 1) / 5 + ring * 0.3;
            std::string ro = std::to_string(outer), ri = std::to_string(inner);
            // The path runs out along a0, clockwise on the outer arc, in along a1 and back
            // counter-clockwise on the inner arc, hence sweep flags 1 and 0. At 72 degrees an arc
            // needs no large-arc flag. The colour number stays at six digits: ring 3, sector 4
            // gives id r19 and fill #103721.
            regions += "<path id=\"r" + std::to_string(ring * 5 + sector) + "\" fill=\"#" +
                       std::to_string(100000 + ring * 1111 + sector * 97).substr(0, 6) +
                       "\" d=\"M" + Point(inner, a0) + " L" + Point(outer, a0) + " A" + ro + " " +
                       ro + " 0 0 1 " + Point(outer, a1) + " L" + Point(inner, a1) + " A" + ri +
                       " " + ri + " 0 0 0 " + Point(inner, a0) + "Z\"/>\n";
            // Only the a0 edge is stroked: a1 is the next sector's a0, so every radial border is
            // drawn once.
            outline += "<path d=\"M" + Point(inner, a0) + " L" + Point(outer, a0) + "\"/>\n";
        }
    }
    for (double r : radii)
        outline += "<circle cx=\"512\" cy=\"512\" r=\"" + std::to_string(r) + "\"/>\n";
    // Regions come before the outline because SVG paints in document order. The shapes inherit
    // stroke and width from the outline group.
    return "<svg viewBox=\"0 0 1024 1024\"><g id=\"regions\">" + regions +
           "</g><g id=\"outline\" fill=\"none\" stroke=\"#222\" stroke-width=\"8\">" + outline +
           "</g></svg>";
}

const std::string& Picture() {
    static const std::string text = RingPicture();
    return text;
}

// Parses once and hands each caller its own copy. The dereference relies on the parse succeeding.
eng::SvgDocument Document() {
    static const eng::SvgDocument doc = *eng::SvgParser().Parse(Picture(), "rings.svg");
    return doc;
}

void BM_ParsePicture(benchmark::State& state) {
    eng::SvgParser parser;
    for (auto _ : state) {
        std::optional<eng::SvgDocument> doc = parser.Parse(Picture(), "rings.svg");
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParsePicture)->Unit(benchmark::kMillisecond);

// The whole picture into one texture: 20 fills, then 25 outline strokes on top.
void BM_DrawPicture(benchmark::State& state) {
    eng::SvgDocument doc = Document();
    // Kept across iterations without clearing, so later passes draw over the finished picture.
    eng::Texture texture(1024, 1024);
    for (auto _ : state) {
        for (const eng::SvgShape& shape : doc.shapes) {
            eng::VectorRasteriser::DrawShape(texture, shape, {});
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawPicture)->Unit(benchmark::kMillisecond);

// What an importer does per region: a coverage mask of the region alone.
void BM_RegionMasks(benchmark::State& state) {
    eng::SvgDocument doc = Document();
    for (auto _ : state) {
        for (const eng::SvgShape& shape : doc.shapes) {
            if (shape.layerId != eng::kRegionsGroup) continue;
            // The vector is created and freed inside the timed loop, so its allocation counts
            // towards the result.
            std::vector<float> mask =
                eng::VectorRasteriser::FillCoverage(1024, 1024, shape.subpaths, shape.fillRule);
            benchmark::DoNotOptimize(mask.data());
        }
    }
}
BENCHMARK(BM_RegionMasks)->Unit(benchmark::kMillisecond);

void BM_OutlineStrokes(benchmark::State& state) {
    eng::SvgDocument doc = Document();
    eng::Texture texture(1024, 1024);
    for (auto _ : state) {
        for (const eng::SvgShape& shape : doc.shapes) {
            if (shape.layerId == eng::kOutlineGroup) {
                eng::VectorRasteriser::StrokePath(texture, shape.subpaths, shape.strokeWidth,
                                                  shape.stroke);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OutlineStrokes)->Unit(benchmark::kMillisecond);

}  // namespace
