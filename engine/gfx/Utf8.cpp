/*
 * Decodes UTF-8 in one forward pass that does not stop at bad input. The lead byte sets the length
 * and the smallest value allowed for it, each continuation byte adds six bits, and the final range
 * check chooses between the codepoint and U+FFFD.
 */
#include "engine/gfx/Utf8.h"

namespace eng {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07, smallest = 0x10000;
        }
        // Bytes E2 82 AC start with cp 2, then give 0x82 and 0x20AC. An extra of 0 marks a byte
        // that cannot start a sequence.
        bool ok = extra > 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        ok = ok && cp >= smallest && cp <= 0x10FFFF && (cp < 0xD800 || cp >= 0xE000);
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace eng
