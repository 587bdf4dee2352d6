#pragma once
// What one frame draws: its items in drawing order (sortingLayer, sortingOrder, hierarchy
// order), and for each texture among them the texels applied since the frame before (empty
// when none were).

#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawItem.h"

namespace eng {

struct DrawList {
    std::vector<DrawItem> items;
    std::unordered_map<const Texture*, RectInt> changedTexels;

    void Clear() {
        items.clear();
        changedTexels.clear();
    }
    // The texels of `texture` applied since the frame before; empty if none or not drawn.
    RectInt ChangedTexels(const Texture* texture) const {
        auto it = changedTexels.find(texture);
        return it == changedTexels.end() ? RectInt{} : it->second;
    }
};

}  // namespace eng
