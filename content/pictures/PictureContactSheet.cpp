/*
 * Collects the .svg files of the pictures folder, sorts them by path so the order does not depend
 * on the file system, and copies each one's square thumbnail into its cell on a grey sheet.
 */
#include "content/pictures/PictureContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/pictures/PictureCache.h"
#include "engine/core/ContentPath.h"

namespace Content {

eng::TexturePtr BuildPictureContactSheet(int cell) {
    constexpr int kColumns = 3, kGap = 16;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a missing folder just leaves the list empty.
    for (std::filesystem::directory_iterator d(eng::ContentPath("pictures"), ec), end;
         !ec && d != end; d.increment(ec)) {
        if (d->path().extension() == ".svg") files.push_back(d->path());
    }
    std::sort(files.begin(), files.end());
    // Rounds up: 7 files give (7 + 2) / 3 = 3 rows. With no files, one blank row remains.
    const int rows = std::max<int>(1, (static_cast<int>(files.size()) + kColumns - 1) / kColumns);
    const int w = kColumns * (cell + kGap) + kGap, h = rows * (cell + kGap) + kGap;
    auto sheet = std::make_shared<eng::Texture>(w, h, eng::Colour32{200, 196, 190, 255});
    for (size_t i = 0; i < files.size(); ++i) {
        PictureSourcePtr source = PictureCache::SourceForPicture(files[i]);
        // The cell of a picture without a source stays blank, because places come from i.
        if (!source) continue;
        const eng::TexturePtr thumb = source->Thumbnail(cell);
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const int x0 = kGap + col * (cell + kGap);
        const int y0 = h - (kGap + row * (cell + kGap)) - cell;  // rows from the top
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) sheet->SetPixel(x0 + x, y0 + y, thumb->GetPixel(x, y));
        }
    }
    sheet->Apply();
    return sheet;
}

}  // namespace Content
