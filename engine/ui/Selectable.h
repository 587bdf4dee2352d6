#pragma once
// The base of the interactive controls (buttons, sliders). A control reacts to pointer
// events on the BoxCollider2D that it keeps sized to its UiRect, shows its state by tinting
// its target graphic (darker while pressed, faded when not interactable), and can hold the
// selected state: one selected control at a time in a world.

#include "engine/core/Component.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

class BoxCollider2D;
class Renderer;
class UiRect;
struct UiSelection;

class Selectable : public Component {
public:
    bool interactable = true;
    Renderer* targetGraphic = nullptr;  // none: the renderer on the same object, if any

    ColourF normalColour{1, 1, 1, 1};
    ColourF pressedColour{0.784f, 0.784f, 0.784f, 1};
    ColourF selectedColour{0.961f, 0.961f, 0.961f, 1};
    ColourF disabledColour{0.784f, 0.784f, 0.784f, 0.502f};

    void Select();
    bool IsSelected() const;
    // The selected control of a world, or none.
    static Selectable* Selected(const World& world);
    static void ClearSelection(World& world);

    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;

protected:
    // The collider follows the rectangle, so a resized control still takes its touches.
    void FitCollider();
    // Reference pixels the collider reaches beyond the rectangle on each side.
    virtual Vec2 HitPadding() const { return {}; }
    void UpdateLook();

    bool pressed_ = false;
    bool hovered_ = false;

private:
    // The owner's collider and rectangle, looked up until found: a component stays on its
    // object as long as the object lives, so FitCollider needs no search every frame.
    BoxCollider2D* collider_ = nullptr;
    const UiRect* rect_ = nullptr;
    // The world's record of its selected control, found once: every control asks it every
    // frame for its look.
    UiSelection& Selection() const;
    mutable UiSelection* selection_ = nullptr;
};

}  // namespace eng
