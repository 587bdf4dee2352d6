// Textures whose pixels are made on first use: the size at once, the pixels once, when
// anything first reads or writes them.

#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(Texture, PixelsMadeOnFirstUseAreMadeOnceWhateverTouchesThemFirst) {
    struct Case {
        const char* what;
        void (*touch)(Texture&);
    };
    const Case cases[] = {
        {"GetPixel", [](Texture& t) { (void)t.GetPixel(1, 0); }},
        {"Pixels", [](Texture& t) { (void)t.Pixels(); }},
        {"GetPixels", [](Texture& t) { (void)t.GetPixels(); }},
        {"SetPixel", [](Texture& t) { t.SetPixel(0, 0, {9, 9, 9, 9}); }},
        {"a copy", [](Texture& t) { Texture copy(t); }},
        {"the compositor's scan of its clear row ends", [](Texture& t) { t.RefreshOpaqueSpans(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int made = 0;
        auto t = Texture::MadeOnFirstUse(3, 2, [&made] {
            ++made;
            return std::vector<Colour32>(6, Colour32{10, 20, 30, 255});
        });
        EXPECT_EQ(t->Width(), 3);
        EXPECT_EQ(t->Height(), 2);
        EXPECT_FALSE(t->PixelsMade());
        EXPECT_EQ(made, 0);
        c.touch(*t);
        EXPECT_TRUE(t->PixelsMade());
        EXPECT_EQ(t->GetPixel(2, 1), (Colour32{10, 20, 30, 255}));
        (void)t->GetPixels();
        EXPECT_EQ(made, 1);
    }
}

TEST(Texture, MadePixelsOfTheWrongCountLeaveItTransparentWithOneWarning) {
    LogCapture log;
    auto t = Texture::MadeOnFirstUse(4, 4, [] { return std::vector<Colour32>(3); });
    t->SetName("short");
    EXPECT_EQ(t->Pixels().size(), 16u);
    EXPECT_EQ(t->GetPixel(3, 3), (Colour32{0, 0, 0, 0}));
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("short"));
}

}  // namespace
}  // namespace eng
