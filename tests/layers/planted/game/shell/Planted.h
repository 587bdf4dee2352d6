#pragma once
// The shared room reaching into the content above it, and SDL outside its backend.
#include "content/scenes/Scenes.h"
#include <SDL.h>
