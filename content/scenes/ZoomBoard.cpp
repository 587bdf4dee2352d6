/*
 * Sets up the zoom view over a square of the world, and the helpers that keep numbers readable and
 * findable when zoomed.
 */
#include "content/scenes/ZoomBoard.h"

#include "content/art/ArrowArt.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/ZoomView.h"
#include "game/colour_by_number/NumberArrow.h"
#include "game/colour_by_number/NumberLabelZoom.h"

namespace Content {

eng::ZoomView& BuildZoomBoard(eng::World& world, const std::vector<eng::Object*>& moves,
                              eng::Vec2 centre, float size) {
    auto& view = world.CreateObject("ZoomView").AddComponent<eng::ZoomView>();
    for (eng::Object* o : moves) view.moves.push_back(o);
    // The square is given by its centre and full edge, so half the edge goes to each side.
    view.viewMin = {centre.x - size / 2, centre.y - size / 2};
    view.viewMax = {centre.x + size / 2, centre.y + size / 2};
    view.maxZoom = 4;
    return view;
}

void BuildNumberZoomHelp(eng::World& world) {
    world.CreateObject("NumberLabelZoom").AddComponent<Paint::NumberLabelZoom>();
    constexpr float kArrowSize = 0.7f;      // world units
    constexpr int kArrowSortingOrder = 60;  // above the numbers
    eng::Object& arrow = world.CreateObject("NumberArrowPicture");
    // Dividing the picture's pixels by the wanted size gives pixels per unit, so the arrow is 0.7
    // units wide at whatever resolution it is drawn.
    auto& renderer = arrow.AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(Art::HintArrow(), {0.5f, 0.5f}, Art::kHintArrowSize / kArrowSize));
    renderer.sortingOrder = kArrowSortingOrder;
    arrow.SetActive(false);
    // NumberArrow sits on a separate object, so hiding the picture does not switch it off too.
    world.CreateObject("NumberArrow").AddComponent<Paint::NumberArrow>().arrow = &arrow;
}

}  // namespace Content
