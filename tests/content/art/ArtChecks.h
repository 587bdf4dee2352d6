#pragma once
// Measurements the art tests share: a content hash, and how much a texture changes from one
// column (or row) to the next inside it and across its wrap-around seam.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/gfx/Texture.h"

namespace ArtChecks {

inline std::uint64_t HashPixels(const eng::Texture& t) {
    std::uint64_t h = 1469598103934665603ull;
    for (eng::Colour32 c : t.Pixels()) {
        for (std::uint8_t b : {c.r, c.g, c.b, c.a}) h = (h ^ b) * 1099511628211ull;
    }
    return h ^
           (static_cast<std::uint64_t>(t.Width()) << 32 | static_cast<std::uint64_t>(t.Height()));
}

inline int Diff(eng::Colour32 a, eng::Colour32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

struct SeamReport {
    double inner;    // mean difference between neighbouring columns (or rows) inside
    double aligned;  // the same, only across the inner lines at multiples of 64 pixels
    double seam;     // mean difference between the last and the first
};

// Motifs sit on lattices of 64 pixels or multiples of it, and the wrap seam is one of their
// lattice lines, where edges gather; so the seam is also compared with the other lines at
// multiples of 64, not only with the average step.
inline SeamReport ColumnSeam(const eng::Texture& t) {
    double inner = 0, aligned = 0, seam = 0;
    int alignedCount = 0;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x + 1 < t.Width(); ++x) {
            int d = Diff(t.GetPixel(x, y), t.GetPixel(x + 1, y));
            inner += d;
            if ((x + 1) % 64 == 0) aligned += d, ++alignedCount;
        }
        seam += Diff(t.GetPixel(t.Width() - 1, y), t.GetPixel(0, y));
    }
    return {inner / (static_cast<double>(t.Width() - 1) * t.Height()),
            alignedCount ? aligned / alignedCount : 0.0, seam / t.Height()};
}

// Rows, by the same measure on the texture turned on its side.
inline SeamReport RowSeam(const eng::Texture& t) {
    eng::Texture turned(t.Height(), t.Width());
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) turned.SetPixel(y, x, t.GetPixel(x, y));
    }
    return ColumnSeam(turned);
}

// Seamless: the step across the seam is no bigger than a typical step inside (with a little
// room, since one seam is a single sample of the inside steps).
inline bool Seamless(SeamReport r) {
    return r.seam <= std::max(r.inner, r.aligned) * 1.5 + 1.0;
}

}  // namespace ArtChecks
