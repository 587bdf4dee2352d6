#pragma once
// The screen's size in pixels, as the platform last gave it to the compositor; 1280 x 720
// before there is one.

namespace eng {

class World;

struct Screen {
    static int Width(const World& world);
    static int Height(const World& world);
};

}  // namespace eng
