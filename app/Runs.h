#pragma once
// The two ways the program runs the game.

#include "app/Options.h"

namespace app {

// Without a window: the script, then the extra frames or seconds; screenshots and saved
// textures as asked. Returns the exit code.
int RunHeadless(const Options& options);

// In a desktop window until the child quits. Returns the exit code, or -1 when no window
// can be opened here (the caller then runs headless).
int RunWindowed(const Options& options);

}  // namespace app
