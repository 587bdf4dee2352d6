#pragma once
// Interface pieces drawn by code: chunky rounded buttons, round icon buttons, the panel
// behind menus and the back panel, and the hint hand that shows a child where to tap.
// Transparent backgrounds, dark cartoon outlines; built on first use and shared after
// (treat them as read-only).

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kIconButtonSize = 128;
inline constexpr int kHintHandWidth = 128;
inline constexpr int kHintHandHeight = 160;

enum class Icon {
    Back,        // arrow to the left
    Next,        // arrow to the right
    Retry,       // circular arrow
    Home,        // a house
    Music,       // a pair of notes
    Speaker,     // a loudspeaker with sound waves
    Close,       // an X
    BrushSmall,  // a small filled circle: the brush sizes
    BrushMedium,
    BrushLarge,
    Tick,  // a check mark: yes
    Play,  // a triangle pointing right: play on
    Undo,  // an arrow curving back over the top to the left: take back
};

// A rounded-rectangle button face of any size, with a darker lip below and a shine on top.
eng::TexturePtr ButtonBackground(int width, int height, eng::Colour32 colour);

// A round button of kIconButtonSize with a white icon on it.
eng::TexturePtr IconButton(Icon icon, eng::Colour32 colour);

// The icon alone, white with a dark outline and a soft shadow, on a transparent
// kIconButtonSize square: a picture to sit beside a word on a coloured button.
eng::TexturePtr IconPicture(Icon icon);

// A cream panel with a coloured border and a stitched line inside it. Its pixels are drawn
// when first used, or ahead a band at a time: a panel that stays hidden costs nothing.
eng::TexturePtr PanelBackground(int width, int height, eng::Colour32 border);

// The hint hand, pointing up: frame 0 finger raised, frame 1 finger tapping (with a tap
// burst). Other frame numbers give frame 0 and a warning.
eng::TexturePtr HintHand(int frame);

}  // namespace Content::Art
