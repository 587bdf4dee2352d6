#pragma once
// One thumbnail of the gallery page: a tap (a press and a release over it that was not a
// scroll of the page) shows the picture large; a press held still for kLongPressSeconds asks
// whether to delete it, and its release then does nothing more.

#include <functional>

#include "engine/ui/Selectable.h"

namespace Paint {

class GalleryCell : public eng::Selectable {
public:
    static constexpr float kLongPressSeconds = 0.8f;

    std::function<void()> onTap;
    std::function<void()> onLongPress;

    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerRelease() override;

private:
    float held_ = 0;
    bool longPressed_ = false;
};

}  // namespace Paint
