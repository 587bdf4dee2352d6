#pragma once
// One swatch of the brush-painting palette. Released on (or picked by the palette), it
// becomes the chosen swatch, shifted to the left, and hands its tool to the current tool.

#include "game/shell/PaletteSwatch.h"

namespace Paint {

class Fill_CurrentPikedColor;

class Fill_Get_Colour : public PaletteSwatch<Fill_CurrentPikedColor> {
public:
    void OnCreate() override;
    void OnPointerRelease() override;
};

}  // namespace Paint
