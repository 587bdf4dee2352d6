/*
 * Holds the pointer and selection state of a control and turns it into a tint. The selection is a
 * single pointer in a service of the world, made on first use and shared by the controls there.
 * Nothing tells a control that it has lost the selection, so each works out its tint again in
 * OnFrame.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/UiRect.h"

namespace eng {

// Which control of a world is selected.
struct UiSelection {
    Selectable* selected = nullptr;
};

namespace {

UiSelection& SelectionOf(World& world) {
    if (!world.GetService<UiSelection>()) world.SetService(std::make_shared<UiSelection>());
    return *world.GetService<UiSelection>();
}

}  // namespace

UiSelection& Selectable::Selection() const {
    // The kept address is good only as long as the world holds this same service object.
    if (!selection_) selection_ = &SelectionOf(GetWorld());
    return *selection_;
}

void Selectable::Select() {
    Selection().selected = this;
    // Every control's look may have changed; the others catch up in their frame hook.
    UpdateLook();
}

bool Selectable::IsSelected() const {
    return Selection().selected == this;
}

Selectable* Selectable::Selected(const World& world) {
    // Asking creates no record: a world without one simply has no selected control.
    const UiSelection* s = world.GetService<UiSelection>();
    return s ? s->selected : nullptr;
}

void Selectable::ClearSelection(World& world) {
    SelectionOf(world).selected = nullptr;
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Renderer>();
    if (!Owner().GetComponent<BoxCollider2D>()) Owner().AddComponent<BoxCollider2D>();
    if (!Owner().GetComponent<UiRect>()) {
        Log::Warning("control '" + Owner().Name() +
                     "' has no UiRect; its collider keeps its own size");
    }
    FitCollider();
    UpdateLook();
}

void Selectable::OnFrame() {
    FitCollider();
    UpdateLook();
}

void Selectable::OnDestroy() {
    // Without this the world's record would go on pointing at a destroyed control.
    if (Selection().selected == this) Selection().selected = nullptr;
}

void Selectable::OnPointerEnter() {
    hovered_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit() {
    hovered_ = false;
    UpdateLook();
}

void Selectable::FitCollider() {
    if (!collider_) collider_ = Owner().GetComponent<BoxCollider2D>();
    if (!rect_) rect_ = Owner().GetComponent<UiRect>();
    BoxCollider2D* collider = collider_;
    const UiRect* rect = rect_;
    if (!collider || !rect) return;
    const Vec2 pad = HitPadding();
    // The padding counts once for each side: a width of 160 with a pad of 15 gives a collider 190
    // wide, still centred on the rectangle.
    collider->SetSize({rect->width + 2 * pad.x, rect->height + 2 * pad.y});
    collider->SetOffset(rect->LocalCentre());
}

void Selectable::UpdateLook() {
    if (!targetGraphic) return;
    ColourF tint = normalColour;
    // The order sets which state wins: disabled over pressed, pressed over selected. A pressed
    // control whose pointer has slid off falls through to the selected colour.
    if (!interactable) {
        tint = disabledColour;
    } else if (pressed_ && hovered_) {
        tint = pressedColour;
    } else if (IsSelected()) {
        tint = selectedColour;
    }
    targetGraphic->stateTint = tint;
}

}  // namespace eng
