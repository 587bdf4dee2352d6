/*
 * Looks up the kerning between two glyphs straight from the font file's bytes, without building a
 * parsed copy. The constructor finds the GPOS table through the font's table directory and keeps a
 * view of it, emptied unless its version is 1.0. Advance then walks the lookup list, the pair
 * adjustment lookups and their subtables, where CoverageIndex tells whether the first glyph
 * belongs and PairAdvance looks for the second. Offsets count from the start of the enclosing
 * table, so each step narrows the view with From before reading on. A read past the end gives
 * nullopt, which callers turn into no answer from that place.
 */
#include "engine/gfx/FontKerning.h"

#include <optional>

namespace eng {

namespace {

// Big-endian reads that say so when they would fall outside the bytes.
struct Bytes {
    std::span<const std::uint8_t> data;

    std::optional<std::uint32_t> U16(std::uint64_t at) const {
        // Positions are 64-bit, so adding to an offset read from the file cannot wrap round and
        // pass the test. With 10 bytes, at = 8 reads the last two and at = 9 gives nullopt.
        if (at + 2 > data.size()) return std::nullopt;
        return (std::uint32_t(data[at]) << 8) | data[at + 1];
    }
    std::optional<std::uint32_t> U32(std::uint64_t at) const {
        auto high = U16(at), low = U16(at + 2);
        if (!high || !low) return std::nullopt;
        return (*high << 16) | *low;
    }
    std::optional<int> S16(std::uint64_t at) const {
        auto v = U16(at);
        if (!v) return std::nullopt;
        // The narrowing cast brings back the sign: 0xFFCE is 65486 unsigned and becomes -50.
        return static_cast<std::int16_t>(*v);
    }
    Bytes From(std::uint64_t at) const {
        // A start beyond the data gives an empty view, because subspan itself must not be called
        // past the end. Later reads through that view then fail in the ordinary way.
        return {at <= data.size() ? data.subspan(at) : std::span<const std::uint8_t>()};
    }
};

std::span<const std::uint8_t> FindTable(Bytes font, std::uint32_t tag) {
    const auto count = font.U16(4);
    if (!count) return {};
    for (std::uint32_t i = 0; i < *count; ++i) {
        // The directory has a 12-byte header and then 16-byte records: tag at 0, offset at 8,
        // length at 12. Record 2 starts at byte 44.
        const std::uint64_t at = 12 + 16ull * i;
        const auto found = font.U32(at), offset = font.U32(at + 8), length = font.U32(at + 12);
        if (!found || !offset || !length) return {};
        if (*found != tag) continue;
        // Summed in 64 bits: in 32 bits, offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 and
        // look valid.
        if (std::uint64_t(*offset) + *length > font.data.size()) return {};
        return font.data.subspan(*offset, *length);
    }
    return {};
}

// The glyph's index in a coverage table, or none when it is not covered.
std::optional<std::uint32_t> CoverageIndex(Bytes coverage, int glyph) {
    const auto format = coverage.U16(0), count = coverage.U16(2);
    if (!format || !count) return std::nullopt;
    // Signed bounds let high reach -1, both for an empty list and when the search moves below the
    // first entry. The search relies on the entries being sorted by glyph.
    std::int64_t low = 0, high = std::int64_t(*count) - 1;
    while (low <= high) {
        const std::int64_t middle = (low + high) / 2;
        if (*format == 1) {
            const auto id = coverage.U16(4 + 2 * middle);
            if (!id) return std::nullopt;
            if (glyph < int(*id))
                high = middle - 1;
            else if (glyph > int(*id))
                low = middle + 1;
            else
                return std::uint32_t(middle);
        } else if (*format == 2) {
            // Format 2 stores 6-byte ranges: first glyph, last glyph, and the coverage index of
            // the first. In a range 20 to 29 whose index starts at 5, glyph 23 gets index 8.
            const std::uint64_t at = 4 + 6 * middle;
            const auto start = coverage.U16(at), end = coverage.U16(at + 2),
                       first = coverage.U16(at + 4);
            if (!start || !end || !first) return std::nullopt;
            if (glyph < int(*start))
                high = middle - 1;
            else if (glyph > int(*end))
                low = middle + 1;
            else
                return *first + std::uint32_t(glyph) - *start;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The glyph's class in a class definition table (0 when it has none), or none when damaged.
std::optional<std::uint32_t> GlyphClass(Bytes classes, int glyph) {
    const auto format = classes.U16(0);
    if (format && *format == 1) {
        const auto start = classes.U16(2), count = classes.U16(4);
        if (!start || !count) return std::nullopt;
        // Class 0 is a real answer that selects a row or column in PairAdvance, unlike nullopt.
        // With start 40 and count 3, glyph 43 is class 0 and glyph 42 reads its class at byte 10.
        if (glyph < int(*start) || glyph >= int(*start + *count)) return 0;
        return classes.U16(6 + 2ull * (glyph - *start));
    }
    if (format && *format == 2) {
        const auto count = classes.U16(2);
        if (!count) return std::nullopt;
        std::int64_t low = 0, high = std::int64_t(*count) - 1;
        while (low <= high) {
            const std::int64_t middle = (low + high) / 2;
            const std::uint64_t at = 4 + 6 * middle;
            const auto start = classes.U16(at), end = classes.U16(at + 2);
            if (!start || !end) return std::nullopt;
            if (glyph < int(*start))
                high = middle - 1;
            else if (glyph > int(*end))
                low = middle + 1;
            else
                return classes.U16(at + 4);
        }
        return 0;
    }
    return std::nullopt;
}

// A pair adjustment subtable's answer for a first glyph it covers: the advance, or none when
// the subtable has no pair for the second glyph (the next subtable is asked then).
std::optional<int> PairAdvance(Bytes table, std::uint32_t coverageIndex, int first, int second) {
    const auto format = table.U16(0), value1 = table.U16(4), value2 = table.U16(6);
    // Zero and nullopt differ for the caller: 0 ends the whole search with no kerning, so a
    // subtable that cannot be used is not followed by the next one.
    if (!format || !value1 || !value2) return 0;
    if (*value1 != 4 || *value2 != 0) return 0;  // only pen-moving first values are used
    if (*format == 1) {
        const auto setCount = table.U16(8);
        if (!setCount || coverageIndex >= *setCount) return 0;
        const auto setOffset = table.U16(10 + 2ull * coverageIndex);
        if (!setOffset) return 0;
        const Bytes set = table.From(*setOffset);
        const auto pairs = set.U16(0);
        if (!pairs) return 0;
        std::int64_t low = 0, high = std::int64_t(*pairs) - 1;
        while (low <= high) {
            const std::int64_t middle = (low + high) / 2;
            // The value formats accepted above leave one 2-byte advance per pair, so a record is 4
            // bytes: second glyph, then advance. Accepting other formats would change this stride
            // and the one in the class matrix below.
            const std::uint64_t at = 2 + 4 * middle;
            const auto glyph = set.U16(at);
            if (!glyph) return 0;
            if (second < int(*glyph))
                high = middle - 1;
            else if (second > int(*glyph))
                low = middle + 1;
            else
                return set.S16(at + 2).value_or(0);
        }
        // The pair set is sound but does not list the second glyph, so Advance goes on to the next
        // subtable.
        return std::nullopt;
    }
    if (*format == 2) {
        const auto def1 = table.U16(8), def2 = table.U16(10);
        const auto count1 = table.U16(12), count2 = table.U16(14);
        if (!def1 || !def2 || !count1 || !count2) return 0;
        const auto class1 = GlyphClass(table.From(*def1), first);
        const auto class2 = GlyphClass(table.From(*def2), second);
        if (!class1 || !class2 || *class1 >= *count1 || *class2 >= *count2) return 0;
        // The matrix follows the 16-byte header, one row per first class. With count2 = 5, class1
        // = 2 and class2 = 3, the entry is number 13, at byte 42. Every class pair has an entry,
        // so this format ends the search even when the value is 0.
        return table.S16(16 + 2ull * (std::uint64_t(*class1) * *count2 + *class2)).value_or(0);
    }
    return 0;
}

}  // namespace

FontKerning::FontKerning(std::span<const std::uint8_t> font)
    : gpos_(FindTable(Bytes{font}, 0x47504F53)) {  // 'GPOS'
    const Bytes gpos{gpos_};
    // Comparing optionals makes a failed read unequal to the wanted number, so a missing or
    // cut-off table is dropped here too.
    if (gpos.U16(0) != std::optional<std::uint32_t>(1) ||
        gpos.U16(2) != std::optional<std::uint32_t>(0)) {
        gpos_ = {};
    }
}

int FontKerning::Advance(int firstGlyph, int secondGlyph) const {
    const Bytes gpos{gpos_};
    const auto listOffset = gpos.U16(8);
    if (!listOffset) return 0;
    const Bytes list = gpos.From(*listOffset);
    const auto lookups = list.U16(0);
    if (!lookups) return 0;
    for (std::uint32_t i = 0; i < *lookups; ++i) {
        const auto lookupOffset = list.U16(2 + 2ull * i);
        // Later entries of the offset list lie further on, so once one cannot be read the rest
        // cannot either.
        if (!lookupOffset) return 0;
        const Bytes lookup = list.From(*lookupOffset);
        const auto type = lookup.U16(0), subtables = lookup.U16(4);
        if (!type || !subtables || *type != 2) continue;
        for (std::uint32_t s = 0; s < *subtables; ++s) {
            const auto subOffset = lookup.U16(6 + 2ull * s);
            if (!subOffset) return 0;
            const Bytes table = lookup.From(*subOffset);
            const auto coverageOffset = table.U16(2);
            if (!coverageOffset) continue;
            const auto index = CoverageIndex(table.From(*coverageOffset), firstGlyph);
            if (!index) continue;
            // Tests whether there is an answer, not whether it is nonzero: an advance of 0 also
            // stops the search. The first subtable to answer decides for all lookups.
            if (const auto advance = PairAdvance(table, *index, firstGlyph, secondGlyph))
                return *advance;
        }
    }
    return 0;
}

}  // namespace eng
