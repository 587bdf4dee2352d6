// The shipped pictures: each one reads, has a finger-friendly number of regions that tile the
// picture without gaps or overlaps, and colour by number paints only with crayons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "content/art/PaletteColours.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "engine/core/ContentPath.h"

namespace {

using Content::PictureArt;
using Content::PictureArtPtr;

std::vector<std::filesystem::path> ShippedPictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(eng::ContentPath("pictures"))) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting makes the tests visit the files in the
    // same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every region's coverage added up over the whole picture.
std::vector<float> CoverageSum(const PictureArt& art) {
    const int n = PictureArt::kPixels;
    // Stored bottom row first, as the outline's pixels are, so one index means the same pixel in
    // both.
    std::vector<float> sum(static_cast<size_t>(n) * n, 0);
    for (const auto& r : art.regions) {
        for (int ty = 0; ty < r.Height(); ++ty) {
            // The loop walks the mask from its bottom row up. With r.y = 100 and a height of 10,
            // ty = 0 is picture row 109, read from coverage row 9 and, for n = 1024, added to
            // stored row 914.
            const int row = r.y + r.Height() - 1 - ty;  // picture row, from the top
            for (int tx = 0; tx < r.Width(); ++tx) {
                const int x = r.x + tx;
                // A mask may reach past the picture's edge. Without this check such a pixel would
                // be added to a neighbouring row or outside the array.
                if (x < 0 || x >= n || row < 0 || row >= n) continue;
                // Full coverage adds 1. Two regions that share an edge pixel half and half add up
                // to about 1, while two that overlap fully give 2.
                sum[x + (n - 1 - row) * n] += r.CoverageAt(tx, r.Height() - 1 - ty) / 255.0f;
            }
        }
    }
    return sum;
}

// Pixels that no region covers and no line hides, yet are walled in: not reachable from the
// picture's edge through such pixels. A gap between two regions would be one.
int EnclosedUncoveredPixels(const PictureArt& art, const std::vector<float>& sum) {
    const int n = PictureArt::kPixels;
    const auto outline = art.outline->Pixels();
    // Open means less than half covered by regions and under a line that is less than half opaque.
    auto open = [&](int i) { return sum[i] < 0.5f && outline[i].a < 128; };
    std::vector<char> reached(sum.size(), 0);
    std::vector<int> stack;
    for (int i = 0; i < n; ++i) {
        // Index i is in the bottom row, i * n in the left column, then come the right column and
        // the top row. Corners turn up more than once, and the reached mark keeps them from being
        // pushed again.
        for (int edge : {i, i * n, i * n + n - 1, (n - 1) * n + i}) {
            if (open(edge) && !reached[edge]) reached[edge] = 1, stack.push_back(edge);
        }
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % n, y = i / n;
        // Diagonal steps are left out, so a gap that touches the outside only at a corner still
        // counts as enclosed.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // This must come before the index is worked out: x = n would otherwise wrap to the
            // start of the next row.
            if (nx < 0 || ny < 0 || nx >= n || ny >= n) continue;
            const int j = nx + ny * n;
            // Marking a pixel when it is pushed, not when it is popped, puts it on the stack at
            // most once.
            if (open(j) && !reached[j]) reached[j] = 1, stack.push_back(j);
        }
    }
    int enclosed = 0;
    for (size_t i = 0; i < sum.size(); ++i) enclosed += open(static_cast<int>(i)) && !reached[i];
    return enclosed;
}

TEST(ShippedPictures, ReadWithSixToTwentyFiveUniquelyNamedRegions) {
    const auto files = ShippedPictures();
    ASSERT_GE(files.size(), 8u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        PictureArtPtr art = Content::PictureCache::ForPicture(file);
        ASSERT_TRUE(art);
        EXPECT_GE(art->regions.size(), 6u);
        EXPECT_LE(art->regions.size(), 25u);
        std::set<std::string> ids;
        for (const auto& r : art->regions) {
            EXPECT_FALSE(r.id.empty());
            // The second value from insert is false when the id was in the set already.
            EXPECT_TRUE(ids.insert(r.id).second) << "id used twice: " << r.id;
            EXPECT_FALSE(r.polygons.empty()) << r.id;
        }
    }
}

TEST(ShippedPictures, RegionsTileThePictureWithoutGapsOrOverlaps) {
    for (const auto& file : ShippedPictures()) {
        SCOPED_TRACE(file.filename().string());
        PictureArtPtr art = Content::PictureCache::ForPicture(file);
        ASSERT_TRUE(art);
        const std::vector<float> sum = CoverageSum(*art);
        const auto outline = art->outline->Pixels();
        int overlapping = 0, partial = 0;
        for (size_t i = 0; i < sum.size(); ++i) {
            // The slack allows for coverage being stored in steps of 1/255: two halves of 128 add
            // up to 1.004, which is no overlap.
            overlapping += sum[i] > 1.02f;
            // Partly covered pixels belong on an edge, and every edge is under the outline.
            partial += sum[i] > 0.02f && sum[i] < 0.98f && outline[i].a < 128;
        }
        EXPECT_EQ(overlapping, 0);
        EXPECT_EQ(partial, 0);
        EXPECT_EQ(EnclosedUncoveredPixels(*art, sum), 0);
    }
}

TEST(ShippedPictures, NumberPicturesUseAtMostEightCrayonColours) {
    const auto pictures = Content::LevelPictures(Content::kNumberLevelsPath);
    ASSERT_GE(pictures.size(), 5u);
    const std::vector<eng::Colour32> crayons = Content::Art::Colours(Content::Art::CrayonPalette());
    for (const auto& art : pictures) {
        SCOPED_TRACE(art->file.filename().string());
        std::set<std::uint32_t> used;
        for (const auto& r : art->regions) {
            EXPECT_NE(std::find(crayons.begin(), crayons.end(), r.colour), crayons.end())
                << r.id << " is not coloured with a crayon";
            // Packs the colour into one number the set can order, leaving out alpha: e5, 24, 2e
            // becomes 0x2e24e5.
            used.insert(r.colour.r | r.colour.g << 8 | r.colour.b << 16);
        }
        EXPECT_LE(used.size(), 8u);
    }
}

TEST(ShippedPictures, EveryActivityOffersAtLeastFiveLevels) {
    for (const char* path :
         {Content::kTapLevelsPath, Content::kBrushLevelsPath, Content::kNumberLevelsPath}) {
        EXPECT_GE(Content::LevelPictures(path).size(), 5u) << path;
    }
}

}  // namespace
