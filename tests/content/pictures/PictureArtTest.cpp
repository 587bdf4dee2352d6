// Pictures that ask for too much, or fail at several steps, as the game meets them.

#include "content/pictures/PictureArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/vector/RasterBudget.h"
#include "engine/vector/SvgParser.h"
#include "engine/vector/VectorRasteriser.h"
#include "tests/support/TempFolder.h"

namespace {

using Content::PictureArt;

// `count` regions, each a rectangle `size` pixels square on a 1024-unit picture.
std::string PictureOfSquares(int count, int size) {
    std::string svg = R"(<svg viewBox="0 0 1024 1024"><g id="regions">)";
    for (int i = 0; i < count; ++i) {
        // The ids run r0, r1 and so on, so none repeats, while x cycles from 0 to 15. The squares
        // therefore lie nearly on top of one another; the tests need just their count and size.
        svg += "<rect id=\"r" + std::to_string(i) + "\" fill=\"#e5242e\" x=\"" +
               std::to_string(i % 16) + "\" y=\"0\" width=\"" + std::to_string(size) +
               "\" height=\"" + std::to_string(size) + "\"/>";
    }
    return svg + "</g></svg>";
}

// The shipped pictures use at most a quarter of every limit, so only a broken or hostile file
// meets the budget.
TEST(PictureBudget, TheShippedPicturesUseAQuarterOfItAtMost) {
    eng::RasterBudget quarter;
    // Each limit is cut in place, so Check refuses a picture using more than a quarter. With the
    // limit of 500 shapes that the message below names, a picture may have 125.
    quarter.maxShapes /= 4, quarter.maxPoints /= 4, quarter.maxPixels /= 4;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(eng::ContentPath("pictures"))) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        eng::SvgParser parser;
        const auto doc = parser.Load(entry.path());
        ASSERT_TRUE(doc) << entry.path();
        const eng::Affine2 toPixels =
            eng::VectorRasteriser::FitViewBox(*doc, PictureArt::kPixels, PictureArt::kPixels);
        std::vector<const eng::SvgShape*> regions;
        for (const auto& shape : doc->shapes) {
            // Outline shapes and unfilled ones are left out of the count. The pointers lead into
            // doc, so they hold good only within this pass of the outer loop.
            if (shape.layerId == eng::kRegionsGroup && shape.filled) regions.push_back(&shape);
        }
        // Check answers with the reason for refusing, so an empty string means the picture is
        // within the quarter.
        EXPECT_EQ(quarter.Check(regions, toPixels, PictureArt::kPixels, PictureArt::kPixels), "")
            << entry.path();
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GE(files, 8);
}

// One kind of excess: the file to write, the squares to fill it with, and the limit they break.
struct OverBudget {
    const char* name;
    int regions, size;
    const char* limit;  // what the message must say
};

// A picture over budget is refused before any mask is made, naming the file and the limit; the
// other levels of its folder still load.
TEST(PictureBudget, APictureOverItIsRefusedNamingTheFileAndTheLimit) {
    // The first case has one shape too many, though each is tiny. The second has just 40, but each
    // is as large as the picture: 40 x 1024 x 1024 is about 41.9 million, over 33554432.
    const OverBudget cases[] = {
        {"many.svg", 501, 4, "501 shapes are more than the limit of 500"},
        {"huge.svg", 40, 1024, "more than the limit of 33554432"},
    };
    for (const OverBudget& c : cases) {
        testsupport::TempFolder folder;
        // The name in the case is the tail of the file's name, so counting "many.svg" in the log
        // also finds "b_many.svg".
        folder.Write(std::string("levels/b_") + c.name, PictureOfSquares(c.regions, c.size));
        folder.Write("levels/a_good.svg", PictureOfSquares(2, 100));
        eng::LogCapture log;
        eng::Resources resources(folder.Path());
        resources.RegisterImporter("levels", Content::ImportTapLevel);
        const auto templates = resources.LoadAll("levels");
        // Fatal on failure, because the next line reads the first template.
        ASSERT_EQ(templates.size(), 1u) << c.name;
        EXPECT_EQ(templates[0]->name, "a_good");
        ASSERT_EQ(log.Count(c.name), 1) << c.name;
        EXPECT_EQ(log.Count(c.limit), 1) << c.name << ": " << log.Lines().back();
        EXPECT_EQ(log.Count("over the picture budget"), 1);
    }
}

// Every failure found is reported with the file, the step and the reason, not only the first.
TEST(PictureArt, EachFailureIsReportedWithItsStep) {
    testsupport::TempFolder folder;
    // far_left spans x -500 to -450 and far_down spans y 900 to 950, both outside the 0 to 100
    // view box. With both dropped no region remains, so this one file gives three messages.
    const auto outside = folder.Write("outside.svg", R"(<svg viewBox="0 0 100 100"><g id="regions">
        <rect id="far_left" fill="#e5242e" x="-500" y="0" width="50" height="50"/>
        <rect id="far_down" fill="#e5242e" x="0" y="900" width="50" height="50"/></g></svg>)");
    const auto broken =
        folder.Write("broken.svg", "<svg viewBox=\"0 0 10 10\"><g id=\"regions\"><path");
    const auto fifo = folder.Path() / "fifo.svg";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The kind of file has to be checked before a plain open, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    eng::LogCapture log;
    EXPECT_EQ(Content::LoadPictureArt(outside), nullptr);
    EXPECT_EQ(Content::LoadPictureArt(broken), nullptr);
    EXPECT_EQ(Content::LoadPictureArt(fifo), nullptr);
    // These are the beginnings of the lines, in the order of the three loads. The parse entry
    // stops after line number 1, leaving the parser's own wording free.
    const std::vector<std::string> expected = {
        "picture " + outside.string() + ": rasterise: region \"far_left\" covers no pixels",
        "picture " + outside.string() + ": rasterise: region \"far_down\" covers no pixels",
        "picture " + outside.string() + ": rasterise: it has no regions",
        "picture " + broken.string() + ": parse: " + broken.string() + ":1:",
        "picture " + fifo.string() + ": read: it is not a regular file",
    };
    // The sizes must match before the loop uses one index for both lists.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the line begins with the expected text.
        EXPECT_EQ(log.Lines()[i].rfind(expected[i], 0), 0u) << log.Lines()[i];
    }
}

TEST(PictureCache, ALevelFileThatIsNotARegularFileIsLeftOutByName) {
    testsupport::TempFolder folder;
    const auto fifo = folder.Path() / "fifo.level";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    eng::LogCapture log;
    EXPECT_EQ(Content::PictureCache::ForLevelFile(fifo), nullptr);
    // With exactly one line, the path and the reason checked below must be in the same message.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(fifo.string()));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
