/*
 * Holds a texture's pixels, which may be produced late, and tracks what has changed in them. Reads
 * and writes go through MakePixels, which runs the maker under its mutex if made_ is still false.
 * Apply records a changed rectangle twice: pending_ is emptied by TakeChanged, appliedSince_ by
 * RefreshOpaqueSpans, so each consumer can catch up at its own pace. Writing pixels alone marks no
 * change in version_ or pending_; that takes an Apply.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace eng {

// The sizes are clamped first and the pixel count uses the clamped members, so a negative size
// gives an empty texture. The stale rectangle is one column wide because a width of 0 would make
// it count as empty.
Texture::Texture(int width, int height, Colour32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill),
      staleRows_{0, 0, 1, height_} {}

Texture::Texture(int width, int height, std::vector<Colour32> pixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::move(pixels)),
      staleRows_{0, 0, 1, height_} {
    if (pixels_.size() != static_cast<size_t>(width_) * height_) {
        throw std::invalid_argument("texture pixel array does not match its size");
    }
}

// Built as 0 by 0 so that no pixel storage is allocated yet; the real size is set afterwards. The
// span list stays empty, and its mismatch with the height makes the first refresh scan every row.
std::shared_ptr<Texture> Texture::MadeOnFirstUse(int width, int height, PixelMaker make) {
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = std::max(width, 0);
    texture->height_ = std::max(height, 0);
    texture->maker_ = std::make_shared<Maker>();
    texture->maker_->make = std::move(make);
    texture->made_.store(false, std::memory_order_release);
    return texture;
}

std::shared_ptr<Texture> Texture::MadeInBands(int width, int height, int bandRows, BandMaker make) {
    auto texture = MadeOnFirstUse(width, height, nullptr);
    texture->maker_->band = std::move(make);
    texture->maker_->bandRows = std::max(bandRows, 1);
    return texture;
}

bool Texture::MakeNextBand() {
    if (!maker_ || !maker_->band) return false;
    const std::lock_guard<std::mutex> lock(maker_->mutex);
    // Checked again under the lock, since another thread may have made the rest while this one
    // waited.
    if (made_.load(std::memory_order_relaxed)) return false;
    MakeRows(std::min(maker_->nextRow + maker_->bandRows, height_));
    return true;
}

int Texture::BandsLeft() const {
    if (!maker_ || !maker_->band) return 0;
    const std::lock_guard<std::mutex> lock(maker_->mutex);
    if (made_.load(std::memory_order_relaxed)) return 0;
    // Rounded up so that a short last band counts: 100 rows with 32 made, in bands of 32, leave
    // (68 + 31) / 32 = 3.
    return (height_ - maker_->nextRow + maker_->bandRows - 1) / maker_->bandRows;
}

void Texture::MakeRows(int endRow) const {
    // The full array is allocated with the first band, so later bands find the earlier rows in
    // place.
    if (pixels_.empty()) pixels_.resize(static_cast<size_t>(width_) * height_);
    if (endRow > maker_->nextRow) maker_->band(pixels_, maker_->nextRow, endRow);
    maker_->nextRow = endRow;
    if (endRow >= height_) {
        maker_->band = nullptr;  // with whatever it held to make the rows
        // Stored last, with release order: a thread that sees true through the acquire load in
        // MakePixels also sees the finished pixels and takes no lock.
        made_.store(true, std::memory_order_release);
    }
}

// GetPixels makes the other's pixels if need be, so the copy starts with its own finished array
// and no maker. Its spans are not copied and are scanned at its first refresh.
Texture::Texture(const Texture& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.GetPixels()),
      name_(other.name_),
      version_(other.version_),
      pending_(other.pending_) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.GetPixels();
    made_.store(true, std::memory_order_release);
    maker_.reset();
    name_ = other.name_;
    version_ = other.version_;
    pending_ = other.pending_;
    return *this;
}

void Texture::MakePixelsNow() const {
    const std::lock_guard<std::mutex> lock(maker_->mutex);
    if (made_.load(std::memory_order_relaxed)) return;
    if (maker_->band) {
        MakeRows(height_);
        return;
    }
    const size_t count = static_cast<size_t>(width_) * height_;
    pixels_ = maker_->make();
    if (pixels_.size() != count) {
        Log::Warning("texture " + name_ + " was made with " + std::to_string(pixels_.size()) +
                     " pixels, not " + std::to_string(width_) + " x " + std::to_string(height_) +
                     "; it is left transparent");
        pixels_.assign(count, Colour32{});
    }
    made_.store(true, std::memory_order_release);
}

void Texture::SetPixels(std::span<const Colour32> pixels) {
    MakePixels();
    // A shorter input leaves the remaining pixels as they were, and a longer one is cut off.
    size_t n = std::min(pixels.size(), pixels_.size());
    std::copy_n(pixels.begin(), n, pixels_.begin());
    staleRows_ = {0, 0, 1, height_};
}

void Texture::Apply(RectInt changed) {
    // Clipping keeps the row and column loops of RefreshOpaqueSpans inside the array. The version
    // still goes up when nothing remains of the rectangle.
    changed = changed.Intersect({0, 0, width_, height_});
    ++version_;
    pending_ = pending_.Union(changed);
    appliedSince_ = appliedSince_.Union(changed);
}

void Texture::RefreshOpaqueSpans() {
    MakePixels();  // a texture made on first use is scanned like any other
    if (spans_.size() != static_cast<size_t>(height_)) {
        spans_.assign(static_cast<size_t>(height_), RowSpan{1, 0});
        staleRows_ = {0, 0, 1, height_};
    }
    // Rows never looked at, or replaced whole: scanned from both ends.
    for (int y = staleRows_.y; y < staleRows_.Top(); ++y) {
        const Colour32* row = pixels_.data() + static_cast<size_t>(y) * width_;
        int first = 0, last = width_ - 1;
        while (first < width_ && row[first].a == 0) ++first;
        while (last > first && row[last].a == 0) --last;
        // Alphas 0, 0, 9, 0 give the span 2..2. In a clear row first runs up to width_, and the
        // row is stored as {1, 0}.
        spans_[static_cast<size_t>(y)] = first < width_ ? RowSpan{first, last} : RowSpan{1, 0};
    }
    // Applied texels: only their columns are looked at, and the span widens to take them in.
    const RectInt& a = appliedSince_;
    for (int y = a.y; y < a.Top(); ++y) {
        const Colour32* row = pixels_.data() + static_cast<size_t>(y) * width_;
        int first = a.x, last = a.Right() - 1;
        while (first <= last && row[first].a == 0) ++first;
        while (last > first && row[last].a == 0) --last;
        // Texels that were cleared leave the old span alone, which may now be wider than it needs
        // to be.
        if (first > last) continue;
        RowSpan& span = spans_[static_cast<size_t>(y)];
        // A span of 2..5 with new texels at 6..8 becomes 2..8. A clear row is replaced and not
        // merged, because the 1 in its {1, 0} would pull the start of the span down to column 1.
        span = span.first > span.last
                   ? RowSpan{first, last}
                   : RowSpan{std::min(span.first, first), std::max(span.last, last)};
    }
    staleRows_ = {};
    appliedSince_ = {};
}

RectInt Texture::TakeChanged() {
    RectInt r = pending_;
    pending_ = {};
    return r;
}

}  // namespace eng
