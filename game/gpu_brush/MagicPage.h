#pragma once
// The magic page around its compute-shader canvas: the colour swatches choose the brush
// colour (the chosen one slides out to the left), the wand switches between painting colour
// and revealing the hidden picture, the back key shows the pause panel, and the canvas rests
// while the pause panel or the sound settings cover it. The hint hand shows on the first visit
// only; a stroke starts with the soft swish every touch of the game makes.

#include <vector>

#include "engine/core/Component.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
}  // namespace eng

namespace Paint {

class ShaderDrawBrush;

class MagicPage : public eng::Component {
public:
    static constexpr const char* kPlayedPref = "MagicPage_PlayedInt";
    static constexpr int kMenuScene = 0;
    static constexpr int kMagicPageScene = 5;
    static constexpr float kChosenShift = 30;  // reference pixels to the left

    ShaderDrawBrush* Brush = nullptr;
    std::vector<eng::Object*> Swatches;
    std::vector<ColourF> SwatchColours;
    eng::Object* RevealGlow = nullptr;  // shown while revealing
    eng::Object* Back_Panle = nullptr;
    std::vector<eng::Object*> Covers;  // the canvas rests while one is shown
    eng::Object* HintHand = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void PickColour(int index);
    void ToggleReveal();
    void NewPage();
    void Leave();

    int ChosenSwatch() const { return chosen_; }

private:
    int chosen_ = -1;
};

}  // namespace Paint
