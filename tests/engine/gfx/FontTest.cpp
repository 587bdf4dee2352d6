#include "engine/gfx/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TinyFont.h"

namespace {

using testsupport::FontDamage;
using testsupport::TinyFont;

int InkedPixels(const eng::Texture& texture) {
    const auto pixels = texture.Pixels();
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](eng::Colour32 c) { return c.a > 128; }));
}

// The undamaged tiny font draws its square for 'A' and again for the compound 'B', so the
// damaged ones below differ from a working font only by their damage.
TEST(Font, TheTinyFontDrawsItsSquareAndItsCompoundGlyph) {
    eng::LogCapture log;
    const eng::FontPtr font = eng::Font::FromBytes(TinyFont::Build(), "tiny.ttf");
    ASSERT_NE(font, nullptr) << (log.Lines().empty() ? "" : log.Lines()[0]);
    const eng::Font::Glyph& a = font->GetGlyph(U'A', 100);
    EXPECT_EQ(a.width, 40);   // 100..500 of 1000 units at 100 pixels
    EXPECT_EQ(a.height, 70);  // 0..700
    EXPECT_NEAR(a.advance, 60, 0.01);
    const eng::Font::Glyph& b = font->GetGlyph(U'B', 100);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.coverage, a.coverage);
    EXPECT_EQ(InkedPixels(*font->RenderText("AB", 100, {0, 0, 0, 255})), 2 * 40 * 70);
    EXPECT_EQ(log.Warnings(), 0);
}

struct DamageCase {
    FontDamage damage;
    const char* name;
};

class DamagedFont : public ::testing::TestWithParam<DamageCase> {};

// Each damaged font is either refused with one error naming the file, or loads and draws
// what is intact, leaving out a damaged glyph with at most one warning; nothing reads past
// the end of the file (the sanitizer build runs this too) or recurses without end.
TEST_P(DamagedFont, IsRefusedOrDrawsWhatIsIntactWithOneMessage) {
    eng::LogCapture log;
    const std::string name = std::string(GetParam().name) + ".ttf";
    const eng::FontPtr font = eng::Font::FromBytes(TinyFont::Build(GetParam().damage), name);
    if (!font) {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("cannot load font '" + name + "'"), std::string::npos)
            << log.Lines()[0];
        return;
    }
    for (const char* text : {"A", "B", "C", "ABC\nCBA", "xyz"}) {
        const eng::TexturePtr texture = font->RenderText(text, 48, {0, 0, 0, 255});
        ASSERT_NE(texture, nullptr);
        EXPECT_GE(texture->Width(), 1);
    }
    EXPECT_LE(log.Warnings(), 1);
    for (const std::string& line : log.Lines()) EXPECT_NE(line.find(name), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Font, DamagedFont,
    ::testing::Values(DamageCase{FontDamage::GlyphOffsetsPastTheEnd, "GlyphOffsetsPastTheEnd"},
                      DamageCase{FontDamage::CompoundRefersToItself, "CompoundRefersToItself"},
                      DamageCase{FontDamage::CompoundLoop, "CompoundLoop"},
                      DamageCase{FontDamage::CharacterMapPastTheEnd, "CharacterMapPastTheEnd"},
                      DamageCase{FontDamage::CharacterMapSegmentsPastTheEnd,
                                 "CharacterMapSegmentsPastTheEnd"},
                      DamageCase{FontDamage::GlyphPointsPastTheEnd, "GlyphPointsPastTheEnd"},
                      DamageCase{FontDamage::TableBeyondTheEnd, "TableBeyondTheEnd"},
                      DamageCase{FontDamage::CutShort, "CutShort"},
                      DamageCase{FontDamage::HugeLineMetrics, "HugeLineMetrics"},
                      DamageCase{FontDamage::HugeAdvance, "HugeAdvance"}),
    [](const auto& info) { return std::string(info.param.name); });

// A glyph made of itself cannot be drawn: it is left out, the rest of the text still shows.
TEST(Font, AGlyphMadeOfItselfIsLeftOutAndTheRestIsDrawn) {
    eng::LogCapture log;
    const eng::FontPtr font =
        eng::Font::FromBytes(TinyFont::Build(FontDamage::CompoundRefersToItself), "self.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph(U'B', 100).width, 0);
    EXPECT_EQ(InkedPixels(*font->RenderText("ABA", 100, {0, 0, 0, 255})), 2 * 40 * 70);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("self.ttf"));
}

// Found by fuzzing: a long text in a font whose glyphs claim huge sizes must not ask for a
// texture of gigabytes. It is left out with one warning.
TEST(Font, ATextTooLargeToDrawIsLeftOutWithOneWarning) {
    eng::LogCapture log;
    const eng::FontPtr font = eng::Font::FromBytes(TinyFont::Build(), "tiny.ttf");
    ASSERT_NE(font, nullptr);
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "AB\n";
    const eng::TexturePtr texture = font->RenderText(lines, 512, {0, 0, 0, 255});
    ASSERT_NE(texture, nullptr);
    EXPECT_LE(static_cast<std::uint64_t>(texture->Width()) * texture->Height(),
              eng::Font::kMaxTextPixels);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("tiny.ttf"));
}

TEST(Font, AFontFileThatIsNotARegularFileIsRefusedByName) {
    for (const char* path : {"/dev/zero", "/dev/null", "/"}) {
        eng::LogCapture log;
        EXPECT_EQ(eng::Font::Load(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(std::string("'") + path + "'")) << log.Lines()[0];
    }
}

}  // namespace
