/*
 * Walks a font file's directory and main tables and returns the first problem found, or an empty
 * string. Reader's U16 and U32 test no bounds themselves, so each read must come after a length
 * check that covers it. That sets the order: the directory, the place of each table, the header
 * lengths, and only then the counts and offsets stored inside. The character map and the glyph
 * locations get a walk of their own; the outline data is not looked into.
 */
#include "engine/gfx/FontFileCheck.h"

#include <unordered_map>

namespace eng {

namespace {

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        // Subtracting from the size, once offset is known to fit, avoids a sum that could wrap
        // around.
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    // Font files are big-endian: bytes 01 02 read as 258.
    std::uint32_t U16(std::uint64_t at) const { return (bytes[at] << 8) | bytes[at + 1]; }
    std::uint32_t U32(std::uint64_t at) const {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
    }
};

struct Table {
    std::uint64_t offset = 0, length = 0;
    bool present = false;
};

std::string CheckCmap(const Reader& r, Table cmap) {
    if (cmap.length < 4) return "its character map is cut short";
    const std::uint32_t count = r.U16(cmap.offset + 2);
    // A 4-byte header and 8 bytes per record: two records need 20 bytes.
    if (cmap.length < 4 + 8ull * count) return "its character map is cut short";
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t sub = r.U32(cmap.offset + 4 + 8ull * i + 4);
        if (sub + 8 > cmap.length) return "its character map points outside itself";
        const std::uint64_t at = cmap.offset + sub;
        const std::uint32_t format = r.U16(at);
        std::uint64_t length = format >= 8 ? r.U32(at + 4) : r.U16(at + 2);
        if (sub + length > cmap.length) return "its character map points outside itself";
        // The field at 6 is twice the segment count, and four arrays of that many bytes follow:
        // three segments store 6 and need 16 + 24 = 40 bytes.
        if (format == 4 && (length < 14 || 16 + 4ull * r.U16(at + 6) > length)) {
            return "its character map is damaged";
        }
    }
    return {};
}

std::string CheckGlyphLocations(const Reader& r, Table loca, Table glyf, bool longOffsets,
                                std::uint32_t glyphs) {
    const std::uint64_t entry = longOffsets ? 4 : 2;
    // There is one entry more than glyphs, because a glyph's data ends where the next one's
    // begins.
    if (loca.length < (glyphs + 1ull) * entry) return "its glyph locations are cut short";
    std::uint64_t previous = 0;
    for (std::uint32_t i = 0; i <= glyphs; ++i) {
        const std::uint64_t at = loca.offset + i * entry;
        // Short entries hold half the offset: 300 means byte 600.
        const std::uint64_t offset = longOffsets ? r.U32(at) : r.U16(at) * 2ull;
        // Equal neighbours are allowed and mean a glyph with no outline; a step backwards would
        // give a negative length.
        if (offset < previous || offset > glyf.length) return "its glyph locations are damaged";
        previous = offset;
    }
    return {};
}

}  // namespace

std::string CheckFontFile(const std::vector<std::uint8_t>& bytes) {
    const Reader r{bytes};
    if (!r.Has(0, 12)) return "it is too short to be a font";
    const std::uint32_t version = r.U32(0);
    if (version == 0x74746366) return "font collections (.ttc) are not supported";
    const bool cff = version == 0x4F54544F;  // 'OTTO'
    if (version != 0x00010000 && version != 0x74727565 && !cff) return "it is not a TrueType font";

    const std::uint32_t tableCount = r.U16(4);
    if (!r.Has(12, 16ull * tableCount)) return "its table directory is cut short";
    std::unordered_map<std::uint32_t, Table> tables;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint64_t at = 12 + 16ull * i;
        Table t{r.U32(at + 8), r.U32(at + 12), true};
        if (!r.Has(t.offset, t.length)) return "a table lies beyond the end of the file";
        // If a tag occurs twice, the later entry replaces the earlier.
        tables[r.U32(at)] = t;
    }
    auto table = [&](const char* tag) {
        const std::uint32_t key = (std::uint32_t(tag[0]) << 24) | (std::uint32_t(tag[1]) << 16) |
                                  (std::uint32_t(tag[2]) << 8) | std::uint32_t(tag[3]);
        auto it = tables.find(key);
        // A missing table comes back with present false and length 0.
        return it == tables.end() ? Table{} : it->second;
    };
    const Table head = table("head"), maxp = table("maxp"), hhea = table("hhea");
    const Table hmtx = table("hmtx"), cmap = table("cmap");
    if (!head.present || !maxp.present || !hhea.present || !hmtx.present || !cmap.present) {
        return "a table every font needs is missing";
    }
    // These lengths cover the fixed fields read below, at 50 in head, 4 in maxp and 34 in hhea.
    if (head.length < 54 || maxp.length < 6 || hhea.length < 36) return "a header is cut short";

    const std::uint32_t glyphs = r.U16(maxp.offset + 4);
    const std::uint32_t metrics = r.U16(hhea.offset + 34);
    if (glyphs == 0 || metrics == 0 || metrics > glyphs) return "its glyph counts are damaged";
    // The first glyphs have 4 bytes each, the rest 2: 100 glyphs with 98 full metrics need 392 + 4
    // = 396 bytes.
    if (hmtx.length < 4ull * metrics + 2ull * (glyphs - metrics))
        return "its metrics are cut short";

    if (std::string why = CheckCmap(r, cmap); !why.empty()) return why;
    // CFF outlines use neither loca nor glyf, so the check ends here for them.
    if (cff) return table("CFF ").present ? std::string() : "its outlines are missing";

    const Table loca = table("loca"), glyf = table("glyf");
    if (!loca.present || !glyf.present) return "its outlines are missing";
    const std::uint32_t locFormat = r.U16(head.offset + 50);
    if (locFormat > 1) return "its header is damaged";
    return CheckGlyphLocations(r, loca, glyf, locFormat == 1, glyphs);
}

}  // namespace eng
