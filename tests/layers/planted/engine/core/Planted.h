#pragma once
// An engine header that reaches up into the game: the layer check must name this line.
#include "engine/core/Object.h"
#include "game/shell/PaintUtility.h"
