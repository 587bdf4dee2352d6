#pragma once
// The handle of an asynchronous scene load.

namespace eng {

struct SceneLoad {
    int scene = -1;
    bool isDone = false;
    bool failed = false;
    float progress = 0;
};

}  // namespace eng
