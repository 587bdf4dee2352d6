#include "engine/gfx/FontKerning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void U16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

// A font file holding only a GPOS table with one pair adjustment lookup of two subtables:
// glyph pairs (format 1: 5 then 7 is -50, 5 then 9 is +30) and classes (format 2: glyphs
// 21 and 22 before 30 or 31 are -80).
Bytes FontWithKerning() {
    Bytes pairs;  // format 1 subtable
    U16(pairs, 1), U16(pairs, 12), U16(pairs, 4), U16(pairs, 0), U16(pairs, 1), U16(pairs, 18);
    U16(pairs, 1), U16(pairs, 1), U16(pairs, 5);  // coverage at 12: glyph 5
    U16(pairs, 2), U16(pairs, 7), U16(pairs, 0x10000 - 50), U16(pairs, 9), U16(pairs, 30);

    Bytes classes;  // format 2 subtable, records at 16
    U16(classes, 2), U16(classes, 24), U16(classes, 4), U16(classes, 0);
    U16(classes, 34), U16(classes, 46), U16(classes, 2), U16(classes, 2);
    U16(classes, 0), U16(classes, 0), U16(classes, 0), U16(classes, 0x10000 - 80);
    U16(classes, 2), U16(classes, 1), U16(classes, 20), U16(classes, 22), U16(classes, 0);  // 24
    U16(classes, 1), U16(classes, 20), U16(classes, 3), U16(classes, 0), U16(classes, 1),
        U16(classes, 1);  // class def 1 at 34
    U16(classes, 2), U16(classes, 1), U16(classes, 30), U16(classes, 31), U16(classes, 1);  // 46

    Bytes lookup;  // type 2, two subtables
    U16(lookup, 2), U16(lookup, 0), U16(lookup, 2), U16(lookup, 10), U16(lookup, 10 + 30);
    lookup.insert(lookup.end(), pairs.begin(), pairs.end());
    while (lookup.size() < 40) lookup.push_back(0);
    lookup.insert(lookup.end(), classes.begin(), classes.end());

    Bytes gpos;
    U16(gpos, 1), U16(gpos, 0), U16(gpos, 0), U16(gpos, 0), U16(gpos, 10);
    U16(gpos, 1), U16(gpos, 4);  // lookup list at 10: one lookup, 4 bytes on
    gpos.insert(gpos.end(), lookup.begin(), lookup.end());

    Bytes file;
    U16(file, 1), U16(file, 0), U16(file, 1), U16(file, 0), U16(file, 0), U16(file, 0);
    for (char c : {'G', 'P', 'O', 'S'}) file.push_back(static_cast<std::uint8_t>(c));
    U16(file, 0), U16(file, 0), U16(file, 0), U16(file, 28);  // checksum, offset 28
    U16(file, gpos.size() >> 16), U16(file, gpos.size() & 0xFFFF);
    file.insert(file.end(), gpos.begin(), gpos.end());
    return file;
}

TEST(FontKerning, ReadsPairsAndClassesOfPairAdjustments) {
    const Bytes file = FontWithKerning();
    const eng::FontKerning kerning(file);
    struct Pair {
        int first, second, advance;
    };
    const Pair pairs[] = {
        {5, 7, -50},   {5, 9, 30},    {5, 8, 0},   {7, 5, 0},    // listed pairs only
        {21, 30, -80}, {22, 31, -80}, {20, 30, 0}, {21, 40, 0},  // class 0 moves nothing
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(kerning.Advance(p.first, p.second), p.advance) << p.first << "," << p.second;
    }
}

// Cut anywhere, the table gives some answer and never a read past its end (the sanitizer
// build runs this too).
TEST(FontKerning, ATableCutAnywhereIsReadSafely) {
    const Bytes file = FontWithKerning();
    for (size_t size = 0; size < file.size(); ++size) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        const eng::FontKerning kerning(cut);
        for (int first : {5, 21}) {
            const int advance = kerning.Advance(first, first == 5 ? 7 : 30);
            EXPECT_TRUE(advance == 0 || advance == -50 || advance == -80) << size;
        }
    }
}

}  // namespace
