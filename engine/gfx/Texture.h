#pragma once
// An 8-bit RGBA texture. Rows run from the bottom row upward, each row left to right:
// pixel (x, y) is element x + y * width. Whoever changes pixels says which rectangle
// changed with Apply, so the compositor redraws only that.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

class Texture {
public:
    using PixelMaker = std::function<std::vector<Colour32>()>;

    Texture(int width, int height, Colour32 fill = {});
    Texture(int width, int height, std::vector<Colour32> pixels);
    // A texture whose pixels `make` produces the first time anything reads or writes them
    // (once, whichever thread asks first): for large generated art that a scene offers but
    // may never show. Its size is known at once. Pixels of the wrong count are replaced by
    // transparent ones.
    static std::shared_ptr<Texture> MadeOnFirstUse(int width, int height, PixelMaker make);
    // The same, with pixels made a band of rows at a time, so that making large art can be
    // spread over frames: `make` fills rows [firstRow, endRow) of the whole array (the rows
    // below it are made already). MakeNextBand makes the next `bandRows` rows ahead; the
    // first read or write makes whatever is left.
    using BandMaker = std::function<void(std::span<Colour32> pixels, int firstRow, int endRow)>;
    static std::shared_ptr<Texture> MadeInBands(int width, int height, int bandRows,
                                                BandMaker make);
    // Makes the next band of a texture made in bands; false when nothing was left to make.
    bool MakeNextBand();
    int BandsLeft() const;  // 0 once the pixels are made (and for every other texture)
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    bool PixelsMade() const { return made_.load(std::memory_order_acquire); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Whole-array read and write, as a copy.
    std::vector<Colour32> GetPixels() const { return (MakePixels(), pixels_); }
    void SetPixels(std::span<const Colour32> pixels);  // must hold Width() * Height() elements

    // Direct access for painters that track their own changed rectangle.
    std::span<Colour32> Pixels() { return (MakePixels(), pixels_); }
    std::span<const Colour32> Pixels() const { return (MakePixels(), pixels_); }
    Colour32 GetPixel(int x, int y) const { return (MakePixels(), pixels_[x + y * width_]); }
    void SetPixel(int x, int y, Colour32 c) { MakePixels(), pixels_[x + y * width_] = c; }

    // Uploads: the whole texture, or only the rectangle that changed.
    void Apply() { Apply(RectInt{0, 0, width_, height_}); }
    void Apply(RectInt changed);

    // Where a row's texels may not be transparent: its first and last such column (first >
    // last when the whole row is clear). The compositor skips the clear ends of a row with
    // them. A span may be wider than the row's texels need (an applied change only widens
    // it, so that painting costs only the changed columns), never narrower.
    struct RowSpan {
        int first, last;
    };
    // Brings the spans of the rows applied (or never looked at) up to date.
    void RefreshOpaqueSpans();
    // One span per row, or none while some row has changed since the last refresh.
    const RowSpan* OpaqueSpans() const {
        return staleRows_.Empty() && appliedSince_.Empty() && !spans_.empty() ? spans_.data()
                                                                              : nullptr;
    }

    // Bumped on every Apply, so caches of this texture know when they are stale.
    std::uint64_t Version() const { return version_; }
    // Union of the rectangles applied since the last TakeChanged, in texture pixels.
    RectInt PendingChange() const { return pending_; }
    RectInt TakeChanged();

private:
    struct Maker {
        std::mutex mutex;
        PixelMaker make;
        BandMaker band;
        int bandRows = 0;
        int nextRow = 0;  // the first row a band maker has not made yet
    };
    void MakePixels() const {
        if (!made_.load(std::memory_order_acquire)) MakePixelsNow();
    }
    void MakePixelsNow() const;
    void MakeRows(int endRow) const;  // a band maker's rows up to endRow, under the lock

    int width_;
    int height_;
    mutable std::vector<Colour32> pixels_;
    mutable std::atomic<bool> made_{true};
    std::shared_ptr<Maker> maker_;
    std::string name_;
    std::uint64_t version_ = 1;
    RectInt pending_{};
    std::vector<RowSpan> spans_;
    RectInt staleRows_;     // rows to scan whole (only the y extent counts)
    RectInt appliedSince_;  // texels applied since the last refresh
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
