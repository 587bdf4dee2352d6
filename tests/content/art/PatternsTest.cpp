/*
 * Checks the fabric-like pattern tiles: their size, opacity, seams and colourfulness, and how
 * their pixels come to be made. MakePattern gives a fresh picture that serves as the reference;
 * the banded and the shared versions are hashed against it. The shared version comes from
 * PatternTexture, which makes pixels only when they are read and keeps no hold on the texture, so
 * the tests must hold the pointer while they use it.
 */
#include "content/art/Patterns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "tests/content/art/ArtChecks.h"

namespace {

using Content::Art::PatternKind;

TEST(ArtPatterns, APatternMadeInBandsIsThePatternMadeAtOnce) {
    for (PatternKind kind : {PatternKind::Stripes, PatternKind::Checks, PatternKind::Flowers}) {
        SCOPED_TRACE(std::string(Content::Art::PatternName(kind)));
        const eng::TexturePtr banded = Content::Art::PatternInBands(kind);
        // Must be read before any band is made: at this point all 1024 rows are still to do.
        EXPECT_EQ(banded->BandsLeft(), 1024 / Content::Art::kPatternBandRows);
        // A few bands ahead (into the repeated rows past the first tile), the rest when read.
        for (int band = 0; band < 20; ++band) EXPECT_TRUE(banded->MakeNextBand());
        EXPECT_EQ(banded->Name(), Content::Art::MakePattern(kind)->Name());
        // Hashing reads the whole picture, so the bands not made by the loop above have to be
        // finished here.
        EXPECT_EQ(ArtChecks::HashPixels(*banded),
                  ArtChecks::HashPixels(*Content::Art::MakePattern(kind)));
    }
}

TEST(ArtPatterns, EveryPatternIsAnExactOpaqueSeamlessTile) {
    std::set<std::uint64_t> hashes;
    for (PatternKind kind : Content::Art::kAllPatterns) {
        std::string name(Content::Art::PatternName(kind));
        SCOPED_TRACE(name);
        eng::TexturePtr a = Content::Art::MakePattern(kind);
        ASSERT_EQ(a->Width(), 1024);
        ASSERT_EQ(a->Height(), 1024);
        EXPECT_EQ(ArtChecks::HashPixels(*a),
                  ArtChecks::HashPixels(*Content::Art::MakePattern(kind)));
        // Both pointers live until the end of this one statement, so the second call finds the
        // pattern the first still holds. Split over two statements, it could be freed in between.
        EXPECT_EQ(Content::Art::PatternTexture(kind), Content::Art::PatternTexture(kind));
        int translucent = 0;
        for (eng::Colour32 c : a->Pixels()) translucent += c.a != 255;
        EXPECT_EQ(translucent, 0);
        auto cols = ArtChecks::ColumnSeam(*a), rows = ArtChecks::RowSeam(*a);
        EXPECT_TRUE(ArtChecks::Seamless(cols))
            << cols.seam << " vs " << cols.inner << ", " << cols.aligned;
        EXPECT_TRUE(ArtChecks::Seamless(rows))
            << rows.seam << " vs " << rows.inner << ", " << rows.aligned;
        hashes.insert(ArtChecks::HashPixels(*a));
    }
    // Equal hashes collapse in the set, so two kinds that draw the same picture make it too small.
    EXPECT_EQ(hashes.size(), Content::Art::kAllPatterns.size()) << "every pattern is its own";
}

// Bright and lively: each pattern has at least two strongly different colours covering a
// good share of it, and some strongly saturated colour.
TEST(ArtPatterns, AreColourfulNotFlat) {
    for (PatternKind kind : Content::Art::kAllPatterns) {
        SCOPED_TRACE(std::string(Content::Art::PatternName(kind)));
        // The pointer keeps the pattern alive while t refers to it; a reference taken straight
        // from the call's result would dangle.
        const eng::TexturePtr held = Content::Art::PatternTexture(kind);
        const eng::Texture& t = *held;
        eng::Colour32 first = t.GetPixel(0, 0);
        int different = 0, saturated = 0;
        for (eng::Colour32 c : t.Pixels()) {
            // Diff adds up all four channels, so 120 is, for example, a change of 40 in each of
            // red, green and blue.
            different += ArtChecks::Diff(c, first) > 120;
            // The spread between the strongest and weakest channel stands in for saturation: any
            // grey gives 0, while (229, 36, 46) gives 193.
            int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            saturated += hi - lo > 100;
        }
        double n = static_cast<double>(t.Pixels().size());
        EXPECT_GT(different / n, 0.10);
        EXPECT_GT(saturated / n, 0.10);
    }
}

TEST(ArtPatterns, ListFollowsSwatchOrder) {
    auto all = Content::Art::PatternTextures();
    ASSERT_EQ(all.size(), 9u);
    EXPECT_GE(all.size(), 6u) << "the palettes pick pattern 5 by default";
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], Content::Art::PatternTexture(Content::Art::kAllPatterns[i]));
    }
}

// A palette offers every pattern; a pattern's pixels are made when first painted with, and
// the pattern lives only while something holds it.
TEST(ArtPatterns, TheSharedPatternIsMadeOnFirstUseAndFreedWhenNoOneHoldsIt) {
    for (PatternKind kind : {PatternKind::Hearts, PatternKind::Flowers}) {
        SCOPED_TRACE(std::string(Content::Art::PatternName(kind)));
        eng::TexturePtr shared = Content::Art::PatternTexture(kind);
        EXPECT_EQ(shared->Width(), 1024);
        // Has to come before the hash, which reads the pixels and so makes them.
        EXPECT_FALSE(shared->PixelsMade());
        EXPECT_EQ(ArtChecks::HashPixels(*shared),
                  ArtChecks::HashPixels(*Content::Art::MakePattern(kind)));
        EXPECT_TRUE(shared->PixelsMade());
        // A weak pointer watches the texture without keeping it alive, so it expires on the reset
        // only if nothing else holds the pattern.
        const std::weak_ptr<eng::Texture> weak = shared;
        shared.reset();
        EXPECT_TRUE(weak.expired());
    }
}

TEST(ArtPatterns, UnknownKindWarnsAndStillDraws) {
    eng::LogCapture log;
    // An unknown kind must still give a full-size picture, not null, with a single warning that
    // carries the number.
    eng::TexturePtr t = Content::Art::MakePattern(static_cast<PatternKind>(42));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 1024);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("42"));
}

}  // namespace
