#include "content/scenes/ZoomBoard.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ZoomView.h"

namespace Content {

eng::ZoomView& BuildZoomBoard(eng::World& world, const std::vector<eng::Object*>& moves,
                              eng::Vec2 centre, float size) {
    auto& view = world.CreateObject("ZoomView").AddComponent<eng::ZoomView>();
    for (eng::Object* o : moves) view.moves.push_back(o);
    view.viewMin = {centre.x - size / 2, centre.y - size / 2};
    view.viewMax = {centre.x + size / 2, centre.y + size / 2};
    view.maxZoom = 4;
    return view;
}

}  // namespace Content
