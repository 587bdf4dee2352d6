/*
 * Compares the draw lists of two frames and gathers the screen boxes that must be drawn again.
 * ChangedAreas matches items by renderer id, pair by pair when both lists run in the same order
 * and through tables otherwise, and ChangeOf judges each matched pair. A changed look costs the
 * old and new boxes, while changed texels cost just the part of the box they reach.
 * FirstChangedLook uses the same look test to find how much of the bottom of the list is
 * unchanged. Both lists must be in drawing order, with each id once.
 */
#include "engine/gfx/FrameDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/SameBits.h"

namespace eng {

namespace {

// Everything but the texture's contents, which the version tells apart.
bool SameLook(const DrawItem& old, const DrawItem& item) {
    // The bounds are not compared, because the collector derives them from the screen matrix and
    // the clip, which are.
    return old.texture == item.texture && old.source == item.source &&
           SameAffine(old.toScreen, item.toScreen) && SameColour(old.tint, item.tint) &&
           old.material == item.material && old.materialVersion == item.materialVersion &&
           old.materialTextures == item.materialTextures &&
           SameColour(old.materialColour, item.materialColour) && old.shader == item.shader &&
           old.clip == item.clip && old.layer == item.layer && old.order == item.order;
}

// What one renderer drawn in both frames adds to the dirty area.
void ChangeOf(const DrawItem& old, const DrawItem& item, const DrawList& now, DirtyRects& dirty) {
    if (!SameLook(old, item)) {
        // The old box uncovers what lay behind the item, and the new one draws it in its new place
        // or look.
        dirty.Add(old.bounds);
        dirty.Add(item.bounds);
    } else {
        dirty.Add(FrameDiff::TexelsChanged(old, item, now));
    }
    // Added even when the two items match, since an animated shader can draw something else from
    // the same inputs.
    if (item.shader->animated) dirty.Add(item.bounds);
}

// The same renderers in the same order as the frame before (most frames): compared pair by
// pair, without the tables.
bool SameRenderersInOrder(const DrawList& before, const DrawList& now) {
    if (before.items.size() != now.items.size()) return false;
    for (size_t i = 0; i < now.items.size(); ++i) {
        if (before.items[i].id != now.items[i].id) return false;
    }
    return true;
}

}  // namespace

RectInt FrameDiff::ChangedArea(const DrawList& before, const DrawList& now) {
    DirtyRects dirty;
    ChangedAreas(before, now, dirty);
    return dirty.Bounds();
}

void FrameDiff::ChangedAreas(const DrawList& before, const DrawList& now, DirtyRects& dirty) {
    if (SameRenderersInOrder(before, now)) {
        for (size_t i = 0; i < now.items.size(); ++i) {
            ChangeOf(before.items[i], now.items[i], now, dirty);
        }
        // With equal ids at every place, nothing appeared, went or changed order, so the steps
        // below would find nothing.
        return;
    }
    // The table points into before.items, so that list must stay unchanged while it is in use.
    std::unordered_map<std::uint64_t, const DrawItem*> previous;
    previous.reserve(before.items.size());
    for (const DrawItem& p : before.items) previous[p.id] = &p;

    std::unordered_set<std::uint64_t> seen;
    seen.reserve(now.items.size());
    for (const DrawItem& item : now.items) {
        seen.insert(item.id);
        auto it = previous.find(item.id);
        if (it == previous.end()) {
            dirty.Add(item.bounds);
            continue;
        }
        ChangeOf(*it->second, item, now, dirty);
    }
    for (const DrawItem& old : before.items) {
        if (!seen.count(old.id)) dirty.Add(old.bounds);
    }

    // Renderers present in both frames whose draw order changed are drawn again.
    std::vector<const DrawItem*> oldOrder, newOrder;
    // Both lists keep just the ids found in both frames, so they are equally long and one index
    // serves both. Leaving out the others also keeps a renderer that appears or goes from shifting
    // its neighbours: A B C followed by X A B C shows no change of order.
    for (const DrawItem& old : before.items) {
        if (seen.count(old.id)) oldOrder.push_back(&old);
    }
    for (const DrawItem& item : now.items) {
        if (previous.count(item.id)) newOrder.push_back(&item);
    }
    for (size_t i = 0; i < newOrder.size(); ++i) {
        // For A B C followed by A C B, place 0 matches, and places 1 and 2 each add the boxes of B
        // and C.
        if (oldOrder[i]->id != newOrder[i]->id) {
            dirty.Add(oldOrder[i]->bounds);
            dirty.Add(newOrder[i]->bounds);
        }
    }
}

std::size_t FrameDiff::FirstChangedLook(const DrawList& before, const DrawList& now) {
    const std::size_t common = std::min(before.items.size(), now.items.size());
    for (std::size_t i = 0; i < common; ++i) {
        const DrawItem& old = before.items[i];
        const DrawItem& item = now.items[i];
        if (old.id != item.id || !SameLook(old, item) || item.shader->animated) return i;
    }
    // One list is a prefix of the other, or they match throughout. With 5 items before and 3 now,
    // all alike, the result is 3.
    return common;
}

RectInt FrameDiff::TexelsChanged(const DrawItem& old, const DrawItem& item, const DrawList& now) {
    if (old.textureVersion == item.textureVersion) return {};
    const RectInt texels = now.ChangedTexels(item.texture.get());
    // A new version without a recorded rectangle says nothing about where the change is, so the
    // whole box is drawn again.
    return texels.Empty() ? item.bounds : TexelsOnScreen(item, texels);
}

RectInt FrameDiff::TexelsOnScreen(const DrawItem& item, RectInt texels) {
    // A changed texel reaches the pixels of its neighbours through the bilinear filter.
    texels = RectInt{texels.x - 1, texels.y - 1, texels.w + 2, texels.h + 2}.Intersect(item.source);
    // Empty when the change lies in another part of the texture than this item shows. Passing this
    // test also means the source has a width and height to divide by.
    if (texels.Empty()) return {};
    const RectInt& s = item.source;
    // Turns texels into fractions of the quad. With a source at x = 32, 64 wide, changed texels 48
    // to 63 grow to 47 to 64, giving u0 = 15/64 and u1 = 33/64.
    const float u0 = static_cast<float>(texels.x - s.x) / s.w;
    const float u1 = static_cast<float>(texels.Right() - s.x) / s.w;
    const float v0 = static_cast<float>(texels.y - s.y) / s.h;
    const float v1 = static_cast<float>(texels.Top() - s.y) / s.h;
    return item.ScreenBox(u0, v0, u1, v1).Intersect(item.bounds);
}

}  // namespace eng
