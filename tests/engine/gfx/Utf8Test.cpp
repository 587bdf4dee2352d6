/*
 * Runs one table of byte strings through eng::DecodeUtf8 and compares each result with the
 * expected codepoints, well-formed input first, malformed after it.
 */
#include "engine/gfx/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesWhatIsMalformed) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string codepoints;
    };
    // A malformed sequence gives one U+FFFD for each of its bytes, not one for the whole: ED A0 80
    // followed by '!' gives three and then the '!'. Decoding resumes at the next byte, so the Z
    // after a lone C3 is kept.
    const std::vector<Case> cases = {
        {"empty", "", U""},
        {"ASCII", "Fish 1", U"Fish 1"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x90\x9F", U"\U0001F41F"},
        {"the last codepoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"an overlong two-byte form", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an overlong three-byte form", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80!", U"\uFFFD\uFFFD\uFFFD!"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short at the end", "ok\xE2\x82", U"ok\uFFFD\uFFFD"},
        {"a lead byte before ASCII", "\xC3Z", U"\uFFFDZ"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::DecodeUtf8(c.bytes), c.codepoints) << c.what;
}

}  // namespace
