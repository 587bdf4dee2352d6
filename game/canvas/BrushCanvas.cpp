#include "game/canvas/BrushCanvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"

namespace Paint {

namespace {

using Kind = PaintUtility::ColourObjType;

// Centres farther out than this are nowhere near a canvas; skipping them keeps every sample
// inside 32-bit pixel coordinates.
constexpr double kFarCentre = 1 << 30;
// A line needing more stamps than this comes from a pointer far off any canvas.
constexpr float kMaxLineStamps = 1 << 20;

// The element numbers of a run whose pixels took a new value: the first and the last (none
// when first > last). Painting over paint of the same colour changes nothing on the screen.
struct ChangedRun {
    std::int64_t first = 0, last = -1;
    void Note(std::int64_t e) {
        if (last < first) first = e;
        last = e;
    }
};

bool SamePixel(Colour32 a, Colour32 b) {
    return eng::BitCast<std::uint32_t>(a) == eng::BitCast<std::uint32_t>(b);
}

// Writes value to pixels[e] and notes e when the pixel held something else.
inline void Put(Colour32* pixels, std::int64_t e, Colour32 value, ChangedRun& changed) {
    if (!SamePixel(pixels[e], value)) changed.Note(e);
    pixels[e] = value;
}

// Brush and eraser, and crayon, pencil or pattern before any grain or pattern is loaded.
struct PlainRule {
    Colour32* pixels;
    Colour32 value;
    std::int64_t reads = 0;
    ChangedRun Run(std::int64_t first, std::int64_t last) {
        // One value for the whole run: only the part between the first and the last pixel
        // that differ from it needs writing.
        ChangedRun changed;
        while (first <= last && SamePixel(pixels[first], value)) ++first;
        while (last >= first && SamePixel(pixels[last], value)) --last;
        if (first > last) return changed;
        std::fill(pixels + first, pixels + last + 1, value);
        return {first, last};
    }
};

// Crayon and pencil: the pen colour shaded by the grain pixel at the same element number.
struct ShadeRule {
    Colour32* pixels;
    const Colour32* grain;
    std::int64_t grainCount;
    const std::uint8_t (*shade)[256];
    Colour32 plain;
    std::int64_t reads = 0;
    Colour32 Shaded(Colour32 g) const {
        return {shade[0][g.r], shade[1][g.g], shade[2][g.b], shade[3][g.a]};
    }
    ChangedRun Run(std::int64_t first, std::int64_t last) {
        ChangedRun changed;
        const std::int64_t end = std::min(last + 1, grainCount);
        for (std::int64_t e = first; e < end; ++e) Put(pixels, e, Shaded(grain[e]), changed);
        if (end > first) reads += end - first;
        for (std::int64_t e = std::max(first, end); e <= last; ++e) Put(pixels, e, plain, changed);
        return changed;
    }
};

// Pattern: the pattern pixel itself.
struct PatternRule {
    Colour32* pixels;
    const Colour32* pattern;
    std::int64_t patternCount;
    Colour32 plain;
    std::int64_t reads = 0;
    ChangedRun Run(std::int64_t first, std::int64_t last) {
        ChangedRun changed;
        const std::int64_t end = std::min(last + 1, patternCount);
        for (std::int64_t e = first; e < end; ++e) Put(pixels, e, pattern[e], changed);
        if (end > first) reads += end - first;
        for (std::int64_t e = std::max(first, end); e <= last; ++e) Put(pixels, e, plain, changed);
        return changed;
    }
};

// Nearest whole number, exact halves to the even neighbour, in double precision. Values
// outside 32 bits (and NaN) give the integer conversion's out-of-range value, far off canvas.
float RoundToPixel(float value) {
    const double v = value;
    const double whole = std::floor(v);
    const double rest = v - whole;
    double rounded = rest > 0.5 ? whole + 1 : whole;
    if (rest == 0.5 && std::fmod(whole, 2.0) != 0) rounded = whole + 1;
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        rounded = std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<float>(static_cast<std::int32_t>(rounded));
}

// The stamp tables of every canvas, built once: a new canvas (a scene loaded again, a clean
// board) paints its first stroke without building them again. Shapes are never removed, so
// the references stay valid.
const StampShape& SharedShape(int key, int radius, bool mirrorX, bool mirrorY) {
    static std::mutex guard;
    static std::map<int, std::unique_ptr<StampShape>> shapes;
    const std::lock_guard<std::mutex> lock(guard);
    std::unique_ptr<StampShape>& shape = shapes[key];
    if (!shape) shape = std::make_unique<StampShape>(radius, mirrorX, mirrorY);
    return *shape;
}

}  // namespace

BrushCanvas::BrushCanvas(eng::TexturePtr texture, int stride) {
    SetTarget(std::move(texture), stride);
}

void BrushCanvas::SetTarget(eng::TexturePtr texture, int stride) {
    if (texture_) ApplyMarkedPixelChanges();
    if (!texture)
        eng::Log::Warning("Brush canvas: no texture to paint into; strokes paint nothing");
    texture_ = std::move(texture);
    stride_ = stride;
    count_ = texture_ ? static_cast<std::int64_t>(texture_->Width()) * texture_->Height() : 0;
    marks_.assign(static_cast<size_t>((count_ + 63) / 64), 0);
    kept_ = {};
}

void BrushCanvas::KeepPaintedAcrossCalls(bool keep) {
    if (!keep) ForgetMarks();
    keepMarks_ = keep;
}

bool BrushCanvas::LoadToolPixels(const eng::Texture* texture, int minWidth, int minHeight) {
    if (!texture) {
        eng::Log::Warning(
            "Brush canvas: no grain or pattern texture given; keeping the previous one");
        return false;
    }
    if (texture->Width() < minWidth || texture->Height() < minHeight) {
        eng::Log::Warning("Brush canvas: grain or pattern texture \"" + texture->Name() + "\" is " +
                          std::to_string(texture->Width()) + " x " +
                          std::to_string(texture->Height()) + ", smaller than " +
                          std::to_string(minWidth) + " x " + std::to_string(minHeight) +
                          "; keeping the previous one");
        return false;
    }
    SetToolPixels(texture->GetPixels());
    return true;
}

int BrushCanvas::CheckedRadius(int pen_thickness) {
    if (pen_thickness <= kMaxRadius) return pen_thickness;
    if (std::find(warnedRadii_.begin(), warnedRadii_.end(), pen_thickness) == warnedRadii_.end()) {
        warnedRadii_.push_back(pen_thickness);
        eng::Log::Warning("Brush canvas: brush radius " + std::to_string(pen_thickness) +
                          " is too large; painting at radius " + std::to_string(kMaxRadius));
    }
    return kMaxRadius;
}

const StampShape& BrushCanvas::ShapeFor(int radius, bool mirrorX, bool mirrorY) {
    const int key = radius * 4 + (mirrorX ? 1 : 0) + (mirrorY ? 2 : 0);
    const StampShape*& shape = shapes_[key];
    if (!shape) shape = &SharedShape(key, radius, mirrorX, mirrorY);
    return *shape;
}

void BrushCanvas::PreparePen(ColourF color) {
    if (std::memcmp(&color, &pen_, sizeof color) == 0) return;
    ForgetMarks();
    pen_ = color;
    penPlain_ = ToColour32(color);
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int c = 0; c < 4; ++c) {
        for (int g = 0; g < 256; ++g) {
            shade_[c][g] = eng::ChannelToByte(channels[c] * (static_cast<float>(g) / 255.0f));
        }
    }
}

template <class Visit>
void BrushCanvas::WithRule(Visit&& visit) {
    if (count_ == 0) return;
    Colour32* pixels = texture_->Pixels().data();
    const auto toolCount = static_cast<std::int64_t>(tool_.size());
    switch (kind_) {
        case Kind::Crayon:
        case Kind::Pencile:
            if (hasTool_) {
                ShadeRule rule{pixels, tool_.data(), toolCount, shade_, penPlain_};
                visit(rule);
                stats_.toolPixelsRead += rule.reads;
                return;
            }
            break;
        case Kind::Pattern:
            if (hasTool_) {
                PatternRule rule{pixels, tool_.data(), toolCount, penPlain_};
                visit(rule);
                stats_.toolPixelsRead += rule.reads;
                return;
            }
            break;
        case Kind::Brush:
        case Kind::Eraser:
            break;
        default:
            return;  // glitter and unknown kinds paint nothing
    }
    PlainRule rule{pixels, penPlain_};
    visit(rule);
}

void BrushCanvas::MarkPixelsToColour(Vec2 center_pixel, int pen_thickness, ColourF color_of_pen) {
    if (pen_thickness < 0 || count_ == 0) return;
    const int radius = CheckedRadius(pen_thickness);
    const double cx = center_pixel.x, cy = center_pixel.y;
    if (!(std::fabs(cx) <= kFarCentre && std::fabs(cy) <= kFarCentre)) return;
    // Every sample lies within radius + 1 of the centre's whole part; skip stamps whose
    // element numbers all miss the canvas.
    const auto reach = static_cast<std::int64_t>(radius) + 1;
    const std::int64_t base = static_cast<std::int64_t>(std::floor(cx)) +
                              static_cast<std::int64_t>(std::floor(cy)) * stride_;
    const std::int64_t spread = reach + reach * std::abs(static_cast<std::int64_t>(stride_));
    if (base + spread < 0 || base - spread >= count_) return;

    if (watcher_) {
        const auto x = static_cast<std::int64_t>(std::floor(cx));
        const auto y = static_cast<std::int64_t>(std::floor(cy));
        TellWatcher(x - reach - 1, y - reach - 1, x + reach + 1, y + reach + 1);
    }
    PreparePen(color_of_pen);
    WithRule([&](auto& rule) { Stamp(radius, cx, cy, rule); });
}

template <class Rule>
void BrushCanvas::Stamp(int radius, double cx, double cy, Rule& rule) {
    ++stats_.stamps;
    const StampShape& plain = ShapeFor(radius, false, false);
    const double reach = radius + 1.0;
    // Samples may have negative sums left of or below reach; those pixels come from the
    // mirrored shapes, each shape painting only its own side of column and row 0.
    const bool negX = cx < reach, negY = cy < reach;
    const bool posX = cx + reach > 0, posY = cy + reach > 0;
    if (!negX && !negY) {
        if (plain.TablesHold(cx, cy)) {
            StampTabled(plain, 1, 1, cx, cy, false, false, rule);
            return;
        }
    } else {
        struct Part {
            const StampShape* shape;
            int sx, sy;
        };
        Part parts[4];
        int count = 0;
        bool hold = true;
        for (int sy : {1, -1}) {
            for (int sx : {1, -1}) {
                if (!(sx > 0 ? posX : negX) || !(sy > 0 ? posY : negY)) continue;
                const StampShape& shape = ShapeFor(radius, sx < 0, sy < 0);
                hold = hold && shape.TablesHold(sx * cx, sy * cy);
                parts[count++] = {&shape, sx, sy};
            }
        }
        if (hold) {
            for (int i = 0; i < count; ++i) {
                StampTabled(*parts[i].shape, parts[i].sx, parts[i].sy, cx, cy, negX, negY, rule);
            }
            return;
        }
    }
    // On a threshold (or too far out, or too large for tables): the samples themselves,
    // truncated toward zero exactly as the stamp defines them.
    ++stats_.stampsSampled;
    const std::int64_t stride = stride_;
    const auto xs = plain.SampleX(), ys = plain.SampleY();
    for (size_t k = 0; k < xs.size(); ++k) {
        const auto x = static_cast<std::int64_t>(cx + xs[k]);
        const auto y = static_cast<std::int64_t>(cy + ys[k]);
        if (ColumnPainted(x)) PaintElements(x + y * stride, x + y * stride, rule, y);
    }
}

template <class Rule>
void BrushCanvas::StampTabled(const StampShape& shape, int sx, int sy, double cx, double cy,
                              bool ownColumns, bool ownRows, Rule& rule) {
    const std::int64_t stride = stride_;
    const auto xs = shape.SampleX(), ys = shape.SampleY();
    // The centre in the shape's own (possibly mirrored) space.
    const double mx = sx * cx, my = sy * cy;
    const double ix = std::floor(mx), iy = std::floor(my);
    const auto bx = static_cast<std::int64_t>(ix), by = static_cast<std::int64_t>(iy);
    const std::int64_t reach = shape.Radius() + 1;
    const bool inside = sx > 0 && sy > 0 && !ownColumns && !ownRows &&
                        stride == texture_->Width() && bx + reach < texture_->Width() &&
                        by + reach < texture_->Height();
    if (inside) {
        // Wholly on the canvas, no clipping, and the changed rectangle is
        // the stamp's own bounds.
        const std::int64_t base = bx + by * stride;
        int left = shape.SpanLeft(), right = shape.SpanRight();
        int bottom = shape.SpanBottom(), top = shape.SpanTop();
        auto include = [&](std::int64_t dx, std::int64_t dy) {
            left = std::min(left, static_cast<int>(dx)),
            right = std::max(right, static_cast<int>(dx));
            bottom = std::min(bottom, static_cast<int>(dy)),
            top = std::max(top, static_cast<int>(dy));
        };
        // The canvas and tool pixels of the row two spans on are asked for ahead: a fresh
        // stamp's rows are far apart in memory and rarely in the cache yet.
        const auto spans = shape.Spans();
        const Colour32* pixels = texture_->Pixels().data();
        const Colour32* tool = hasTool_ ? tool_.data() : nullptr;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            if (k + 2 < spans.size()) {
                const std::int64_t ahead = base + spans[k + 2].row * stride + spans[k + 2].first;
                __builtin_prefetch(pixels + ahead);
                if (tool && ahead < static_cast<std::int64_t>(tool_.size()))
                    __builtin_prefetch(tool + ahead);
            }
            const std::int64_t row = base + spans[k].row * stride;
            PaintRun(row + spans[k].first, row + spans[k].last, rule);
        }
        shape.ForEachRimPixel(mx - ix, my - iy, [&](int dx, int dy) {
            PaintRun(base + dx + dy * stride, base + dx + dy * stride, rule);
            include(dx, dy);
        });
        for (std::uint32_t k : shape.SpecialSamples()) {
            const auto x = static_cast<std::int64_t>(cx + xs[k]);
            const auto y = static_cast<std::int64_t>(cy + ys[k]);
            PaintRun(x + y * stride, x + y * stride, rule);
            include(x - bx, y - by);
        }
        if (right >= left) {
            NoteRect(static_cast<int>(bx + left), static_cast<int>(by + bottom),
                     static_cast<int>(bx + right), static_cast<int>(by + top));
        }
        return;
    }
    // Near an edge: clip to this shape's side of column and row 0, map back out of the
    // mirror, and keep only the columns and element numbers on the canvas.
    const std::int64_t minColumn = ownColumns ? -bx : std::numeric_limits<std::int64_t>::min();
    const std::int64_t minRow = ownRows ? -by : std::numeric_limits<std::int64_t>::min();
    auto paintRow = [&](std::int64_t row, std::int64_t first, std::int64_t last) {
        if (row < minRow) return;
        first = std::max(first, minColumn);
        if (first > last) return;
        const std::int64_t y = sy * (by + row);
        std::int64_t x0 = sx > 0 ? bx + first : -(bx + last);
        std::int64_t x1 = sx > 0 ? bx + last : -(bx + first);
        x0 = std::max<std::int64_t>(x0, 0);
        x1 = std::min<std::int64_t>(x1, stride_ - 1);
        if (x0 > x1) return;
        PaintElements(x0 + y * stride, x1 + y * stride, rule, y);
    };
    for (const StampShape::Span& span : shape.Spans()) paintRow(span.row, span.first, span.last);
    shape.ForEachRimPixel(mx - ix, my - iy, [&](int dx, int dy) { paintRow(dy, dx, dx); });
    for (std::uint32_t k : shape.SpecialSamples()) {
        const auto x = static_cast<std::int64_t>(cx + sx * xs[k]);
        const auto y = static_cast<std::int64_t>(cy + sy * ys[k]);
        if (ColumnPainted(x)) PaintElements(x + y * stride, x + y * stride, rule, y);
    }
}

template <class Rule>
void BrushCanvas::PaintElements(std::int64_t first, std::int64_t last, Rule& rule,
                                std::int64_t rowHint) {
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, count_ - 1);
    if (first > last) return;
    NoteChanged(first, last, rowHint);
    PaintRun(first, last, rule);
}

template <class Rule>
void BrushCanvas::PaintRun(std::int64_t first, std::int64_t last, Rule& rule) {
    const std::int64_t w0 = first >> 6, w1 = last >> 6;
    for (std::int64_t w = w0; w <= w1; ++w) {
        std::uint64_t mask = ~std::uint64_t{0};
        if (w == w0) mask &= ~std::uint64_t{0} << (first & 63);
        if (w == w1) mask &= ~std::uint64_t{0} >> (63 - (last & 63));
        std::uint64_t fresh = mask & ~marks_[static_cast<size_t>(w)];
        if (fresh == 0) continue;
        marks_[static_cast<size_t>(w)] |= fresh;
        const std::int64_t at = w << 6;
        // The fresh pixels of a word come in a few runs (the new edge of an overlapping
        // stamp): each run is painted in one go.
        while (fresh != 0) {
            const int lo = std::countr_zero(fresh);
            const std::uint64_t rest = ~(fresh >> lo);
            const int length = rest == 0 ? 64 - lo : std::countr_zero(rest);
            const ChangedRun changed = rule.Run(at + lo, at + lo + length - 1);
            if (changed.first <= changed.last) NoteNewValues(changed.first, changed.last);
            stats_.pixelsWritten += length;
            fresh = lo + length >= 64 ? 0 : fresh & (~std::uint64_t{0} << (lo + length));
        }
    }
}

std::int64_t BrushCanvas::NoteElements(PixelBox& box, std::int64_t first, std::int64_t last,
                                       std::int64_t rowHint) const {
    const std::int64_t width = texture_->Width();
    // Elements usually lie on the hinted row or next to it; spare the division then.
    auto rowOf = [&](std::int64_t e) {
        const std::int64_t start = rowHint * width;
        if (e >= start && e < start + width) return rowHint;
        if (e >= start - width && e < start) return rowHint - 1;
        if (e >= start + width && e < start + 2 * width) return rowHint + 1;
        return e / width;
    };
    const auto row0 = static_cast<int>(rowOf(first)), row1 = static_cast<int>(rowOf(last));
    int x0 = 0, x1 = static_cast<int>(width) - 1;
    if (row0 == row1) {
        x0 = static_cast<int>(first - row0 * width);
        x1 = static_cast<int>(last - row0 * width);
    }
    box.Include(x0, row0, x1, row1);
    return row1;
}

void BrushCanvas::NoteChanged(std::int64_t first, std::int64_t last, std::int64_t rowHint) {
    NoteElements(written_, first, last, rowHint);
}

void BrushCanvas::NoteNewValues(std::int64_t first, std::int64_t last) {
    newValueRow_ = NoteElements(newValues_, first, last, newValueRow_);
}

void BrushCanvas::NoteRect(int left, int bottom, int right, int top) {
    written_.Include(left, bottom, right, top);
}

void BrushCanvas::TellWatcher(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, std::int64_t{stride_} - 1);
    if (x0 > x1 || count_ == 0) return;
    const std::int64_t width = texture_->Width(), height = texture_->Height();
    if (stride_ == width) {
        y0 = std::max<std::int64_t>(y0, 0);
        y1 = std::min(y1, height - 1);
        if (y0 > y1) return;
        watcher_->BeforeWrite(
            texture_, {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1),
                       static_cast<int>(y1 - y0 + 1)});
        return;
    }
    // Rows of another width: the texture rows the element numbers fall in, whole.
    const std::int64_t first = std::max<std::int64_t>(x0 + y0 * stride_, 0);
    const std::int64_t last = std::min(x1 + y1 * stride_, count_ - 1);
    if (first > last) return;
    const std::int64_t row0 = first / width, row1 = last / width;
    watcher_->BeforeWrite(texture_, {0, static_cast<int>(row0), static_cast<int>(width),
                                     static_cast<int>(row1 - row0 + 1)});
}

void BrushCanvas::ColourBetween(Vec2 start_point, Vec2 end_point, int width, ColourF color,
                                float spacing) {
    const float dx = start_point.x - end_point.x, dy = start_point.y - end_point.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance / spacing > kMaxLineStamps) {
        eng::Log::Warning("Brush canvas: a line of " + std::to_string(distance) +
                          " pixels is too long to paint; stamping its start only");
        MarkPixelsToColour(start_point, width, color);
        return;
    }
    StampSteps(start_point, end_point, spacing / distance, width, color);
}

void BrushCanvas::StampLine(Vec2 from, Vec2 to, float step, int width, ColourF color) {
    if (1 / step > kMaxLineStamps) {
        eng::Log::Warning("Brush canvas: a line of " + std::to_string(1 / step) +
                          " stamps is too long to paint; stamping its start only");
        MarkPixelsToColour(from, width, color);
        return;
    }
    StampSteps(from, to, step, width, color);
}

void BrushCanvas::StampSteps(Vec2 from, Vec2 to, float step, int width, ColourF color) {
    float t = 0;
    do {
        const float c = std::clamp(t, 0.0f, 1.0f);
        MarkPixelsToColour({from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c}, width,
                           color);
        t += step;
    } while (t <= 1);
}

void BrushCanvas::MarkPixelToChange(int x, int y, ColourF color) {
    const std::int64_t e = x + static_cast<std::int64_t>(y) * stride_;
    if (e < 0 || e >= count_ || !ColumnPainted(x)) return;
    if (watcher_) TellWatcher(x, y, x, y);
    PreparePen(color);
    WithRule([&](auto& rule) { PaintElements(e, e, rule, y); });
}

BrushCanvas::CallStats BrushCanvas::ApplyMarkedPixelChanges() {
    CallStats done = stats_;
    // Only the pixels that took a new value go to the screen; the marks cover every pixel
    // written.
    done.changed = newValues_.Rect();
    if (!done.changed.Empty()) texture_->Apply(done.changed);
    if (!written_.Empty()) {
        if (keepMarks_) {
            kept_ = kept_.Union(written_.Rect());
        } else {
            ClearMarks(written_.Rect());
        }
    }
    stats_ = {};
    written_ = {};
    newValues_ = {};
    return done;
}

void BrushCanvas::ForgetMarks() {
    if (!written_.Empty()) ClearMarks(written_.Rect());
    if (!kept_.Empty()) ClearMarks(kept_);
    kept_ = {};
}

void BrushCanvas::SetToolKind(PaintUtility::ColourObjType kind) {
    ForgetMarks();
    kind_ = kind;
}

void BrushCanvas::SetToolPixels(std::vector<Colour32> pixels) {
    ForgetMarks();
    tool_ = std::move(pixels);
    hasTool_ = true;
}

void BrushCanvas::ClearMarks(eng::RectInt rect) {
    const std::int64_t width = texture_->Width();
    for (int y = rect.y; y < rect.Top(); ++y) {
        const std::int64_t first = y * width + rect.x, last = first + rect.w - 1;
        const std::int64_t w0 = first >> 6, w1 = last >> 6;
        for (std::int64_t w = w0; w <= w1; ++w) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (w == w0) mask &= ~std::uint64_t{0} << (first & 63);
            if (w == w1) mask &= ~std::uint64_t{0} >> (63 - (last & 63));
            marks_[static_cast<size_t>(w)] &= ~mask;
        }
    }
}

Vec2 BrushCanvas::WorldToPixelCoordinates(Vec2 world_position, const Placement& placement) {
    const Vec2 local = placement.worldToLocal.Apply(world_position);
    const float k = (placement.spriteWidth / placement.boundsWidth) * placement.scaleX;
    const float px = placement.spriteWidth * 0.5f + local.x * k;
    const float py = placement.spriteHeight * 0.5f + local.y * k;
    return {RoundToPixel(px), RoundToPixel(py)};
}

}  // namespace Paint
