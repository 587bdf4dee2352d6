#pragma once
// A tiny TrueType font made in memory, for tests of the font loader: a square glyph for 'A',
// a compound glyph for 'B' that draws the square again, and one for 'C' that does the same.
// Each kind of damage changes the one place a damaged file would have wrong.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

enum class FontDamage {
    None,
    GlyphOffsetsPastTheEnd,          // the glyph location table points past the glyph table's end
    CompoundRefersToItself,          // 'B' is made of itself
    CompoundLoop,                    // 'B' is made of 'C', and 'C' of 'B'
    CharacterMapPastTheEnd,          // the character map's subtable says it is longer than it is
    CharacterMapSegmentsPastTheEnd,  // ... and says it has more segments than it holds
    GlyphPointsPastTheEnd,           // the square says it has far more points than it holds
    TableBeyondTheEnd,               // a table directory entry points past the end of the file
    CutShort,                        // the file stops half way
    HugeLineMetrics,                 // its lines say they are 32 em high
    HugeAdvance,                     // the square says it moves the pen on by 65 em
};

class TinyFont {
public:
    static std::vector<std::uint8_t> Build(FontDamage damage = FontDamage::None) {
        TinyFont f;
        return f.Make(damage);
    }

private:
    using Bytes = std::vector<std::uint8_t>;
    static void U16(Bytes& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    }
    static void U32(Bytes& b, std::uint32_t v) {
        U16(b, v >> 16);
        U16(b, v & 0xFFFF);
    }
    static void Put16(Bytes& b, size_t at, unsigned v) {
        b[at] = static_cast<std::uint8_t>(v >> 8);
        b[at + 1] = static_cast<std::uint8_t>(v);
    }

    static Bytes Head() {
        Bytes b;
        U32(b, 0x00010000), U32(b, 0x00010000), U32(b, 0), U32(b, 0x5F0F3CF5);
        U16(b, 0), U16(b, 1000);                                // flags, units per em
        for (int i = 0; i < 4; ++i) U32(b, 0);                  // created, modified
        U16(b, 100), U16(b, 0), U16(b, 500), U16(b, 700);       // bounds
        U16(b, 0), U16(b, 8), U16(b, 2), U16(b, 1), U16(b, 0);  // long glyph offsets
        return b;
    }
    static Bytes Hhea(FontDamage damage) {
        Bytes b;
        U32(b, 0x00010000), U16(b, damage == FontDamage::HugeLineMetrics ? 32000 : 800),
            U16(b, 0x10000 - 200), U16(b, 0), U16(b, 600);
        for (int i = 0; i < 11; ++i) U16(b, i == 3 ? 1 : 0);  // caret slope rise 1
        U16(b, 4);                                            // metrics for 4 glyphs
        return b;
    }
    static Bytes Maxp() {
        Bytes b;
        U32(b, 0x00010000), U16(b, 4);
        const unsigned rest[] = {4, 1, 4, 1, 2, 0, 0, 0, 0, 0, 0, 1, 2};
        for (unsigned v : rest) U16(b, v);
        return b;
    }
    static Bytes Hmtx(FontDamage damage) {
        Bytes b;
        for (int g = 0; g < 4; ++g) {
            U16(b, g == 1 && damage == FontDamage::HugeAdvance ? 65000 : 600);
            U16(b, g == 0 ? 0 : 100);
        }
        return b;
    }
    // Format 4: 'A'..'C' to glyphs 1..3, and the closing segment.
    static Bytes Cmap(FontDamage damage) {
        Bytes b;
        U16(b, 0), U16(b, 1), U16(b, 3), U16(b, 1), U32(b, 12);
        const size_t sub = b.size();
        U16(b, 4), U16(b, 0), U16(b, 0), U16(b, 4), U16(b, 4), U16(b, 1), U16(b, 0);
        U16(b, 0x43), U16(b, 0xFFFF), U16(b, 0);  // end codes, pad
        U16(b, 0x41), U16(b, 0xFFFF);             // start codes
        U16(b, (1 - 0x41) & 0xFFFF), U16(b, 1);   // deltas
        U16(b, 0), U16(b, 0);                     // range offsets
        Put16(b, sub + 2, static_cast<unsigned>(b.size() - sub));
        if (damage == FontDamage::CharacterMapPastTheEnd) Put16(b, sub + 2, 0xFFF0);
        if (damage == FontDamage::CharacterMapSegmentsPastTheEnd) {
            Put16(b, sub + 6, 0xFFFE), Put16(b, sub + 8, 0x8000), Put16(b, sub + 10, 15);
        }
        return b;
    }
    static Bytes Square(FontDamage damage) {
        Bytes b;
        U16(b, 1), U16(b, 100), U16(b, 0), U16(b, 500), U16(b, 700);
        U16(b, damage == FontDamage::GlyphPointsPastTheEnd ? 60000 : 3);  // last point
        U16(b, 0);                                                        // no instructions
        for (int i = 0; i < 4; ++i) b.push_back(0x01);                    // on the curve
        for (int dx : {100, 400, 0, -400}) U16(b, dx & 0xFFFF);
        for (int dy : {0, 0, 700, 0}) U16(b, dy & 0xFFFF);
        return b;
    }
    static Bytes Compound(unsigned part) {
        Bytes b;
        U16(b, 0xFFFF), U16(b, 100), U16(b, 0), U16(b, 500), U16(b, 700);
        U16(b, 0x0003), U16(b, part), U16(b, 0), U16(b, 0);  // word x/y offsets of 0
        return b;
    }

    Bytes Make(FontDamage damage) {
        const unsigned bPart = damage == FontDamage::CompoundRefersToItself ? 2
                               : damage == FontDamage::CompoundLoop         ? 3
                                                                            : 1;
        const unsigned cPart = damage == FontDamage::CompoundLoop ? 2 : 1;
        // Glyph 0 is empty: it starts and ends where glyph 1 starts.
        Bytes glyf, loca;
        U32(loca, 0);
        for (const Bytes& g : {Square(damage), Compound(bPart), Compound(cPart)}) {
            U32(loca, static_cast<std::uint32_t>(glyf.size()));
            glyf.insert(glyf.end(), g.begin(), g.end());
            while (glyf.size() % 4) glyf.push_back(0);
        }
        const auto end = static_cast<std::uint32_t>(glyf.size());
        U32(loca, damage == FontDamage::GlyphOffsetsPastTheEnd ? end + 100000 : end);

        struct Entry {
            const char* tag;
            Bytes data;
        };
        std::vector<Entry> tables = {
            {"cmap", Cmap(damage)}, {"glyf", glyf}, {"head", Head()}, {"hhea", Hhea(damage)},
            {"hmtx", Hmtx(damage)}, {"loca", loca}, {"maxp", Maxp()}};
        Bytes file;
        U32(file, 0x00010000), U16(file, static_cast<unsigned>(tables.size()));
        U16(file, 64), U16(file, 2), U16(file, static_cast<unsigned>(tables.size() * 16 - 64));
        std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
        for (const Entry& t : tables) {
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(t.tag[i]));
            U32(file, 0);  // checksums are not checked
            U32(file, damage == FontDamage::TableBeyondTheEnd && std::string(t.tag) == "hmtx"
                          ? 0x7FFFFFF0u
                          : offset);
            U32(file, static_cast<std::uint32_t>(t.data.size()));
            offset += static_cast<std::uint32_t>((t.data.size() + 3) / 4 * 4);
        }
        for (const Entry& t : tables) {
            file.insert(file.end(), t.data.begin(), t.data.end());
            while (file.size() % 4) file.push_back(0);
        }
        if (damage == FontDamage::CutShort) file.resize(file.size() / 2);
        return file;
    }
};

}  // namespace testsupport
