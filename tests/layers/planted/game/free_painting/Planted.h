#pragma once
// An activity that uses another activity's component.
#include "game/shell/PaintUtility.h"
#include "game/canvas/BrushCanvas.h"
#include "game/brush_painting/Fill_Drawable.h"
