/*
 * Keeps a number within a range and converts it to and from a place along the slider's width. A
 * press starts a drag, and OnFrame then follows the pointer for as long as the button is down,
 * even outside the slider. Pointer positions go through SetValue to Assign, which clamps and
 * stores the value and lays out the parts; the handlers run after that, so they see a finished
 * slider.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace eng {

float Slider::Clamped(float value) const {
    // minValue may be the larger of the two, which makes a slider that falls from left to right;
    // std::clamp needs its bounds sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN is unequal even to itself, so once stored it would make every later call look like a
    // change.
    if (!std::isfinite(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

bool Slider::Assign(float value) {
    value = Clamped(value);
    // Compared after clamping, so pushing past an end that is already reached runs no handlers.
    if (value == value_) return false;
    value_ = value;
    Layout();
    return true;
}

void Slider::SetValue(float value) {
    if (!Assign(value)) return;
    // A copy, so a handler may change the list. Each call reads value_ afresh: if a handler sets
    // another value, the handlers after it get that one.
    const auto handlers = onValueChanged;
    for (const auto& handler : handlers) {
        if (handler) handler(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    Assign(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 10 to 0, the value 8 gives (8 - 10) / (0 - 10) = 0.2.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnCreate() {
    if (!Owner().GetComponent<UiRect>()) Owner().AddComponent<UiRect>(160.0f, 20.0f);
    World& world = GetWorld();
    auto part = [&](Image*& image, const char* name, ColourF colour) {
        // A part assigned beforehand is kept, and only the missing ones are made.
        if (image) return;
        Object& o = world.CreateObject(name, &Owner());
        o.AddComponent<UiRect>();
        image = &o.AddComponent<Image>();
        image->color = colour;
    };
    part(track, "Track", ToColourF({204, 204, 204, 255}));
    part(fill, "Fill", ToColourF({90, 180, 255, 255}));
    part(handle, "Handle", {1, 1, 1, 1});
    // This must come before Selectable::OnCreate, which would otherwise pick the renderer on the
    // slider's own object.
    if (!targetGraphic) targetGraphic = handle;
    value_ = Clamped(value_);
    Selectable::OnCreate();
    Layout();
}

void Slider::OnFrame() {
    if (dragging_) {
        // The button's state ends the drag here even if no release event has reached the slider.
        if (GetWorld().GetInput().GetMouseButton(0)) {
            DragToPointer();
        } else {
            dragging_ = false;
            pressed_ = false;
        }
    }
    Selectable::OnFrame();
    Layout();
}

void Slider::OnPointerPress() {
    if (!interactable) return;
    dragging_ = true;
    pressed_ = true;
    hovered_ = true;
    Select();
    DragToPointer();
    UpdateLook();
}

void Slider::OnPointerRelease() {
    dragging_ = false;
    pressed_ = false;
    UpdateLook();
}

void Slider::DragToPointer() {
    const Camera* camera = Camera::Main(GetWorld());
    const auto* rect = Owner().GetComponent<UiRect>();
    if (!camera || !rect || rect->width <= 0) return;
    const Vec3 world = camera->ScreenToWorldPoint(GetWorld().GetInput().MousePosition());
    const Vec2 local = rect->WorldToLocal({world.x, world.y});
    // With the left edge at -80 and a width of 160, a pointer at 40 gives t = 120 / 160 = 0.75,
    // which is 7.5 in a range from 0 to 10.
    const float t = std::clamp((local.x - rect->LocalMin().x) / rect->width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

float Slider::HandleSize() const {
    if (handleSize > 0) return handleSize;
    const auto* rect = Owner().GetComponent<UiRect>();
    return rect ? 1.5f * rect->height : 0;
}

Vec2 Slider::HitPadding() const {
    const auto* rect = Owner().GetComponent<UiRect>();
    const float h = HandleSize();
    // At either end the handle's centre sits on the edge, so half of it stands out; vertically
    // only its excess height does. A handle of 30 on a slider 20 high gives pads of 15 and 5.
    return {h / 2, rect ? std::max(0.0f, (h - rect->height) / 2) : 0};
}

void Slider::Layout() {
    const auto* rect = Owner().GetComponent<UiRect>();
    if (!rect) return;
    const Vec2 lo = rect->LocalMin(), centre = rect->LocalCentre();
    const float t = NormalizedValue();
    auto place = [](Image* image, Vec2 at, Vec2 size, Vec2 pivot) {
        if (!image) return;
        Object& o = image->Owner();
        o.SetLocalPosition({at.x, at.y, o.LocalPosition().z});
        if (auto* r = o.GetComponent<UiRect>()) {
            r->SetSize(size);
            r->pivot = pivot;
        }
    };
    place(track, {lo.x, centre.y}, rect->Size(), {0, 0.5f});
    // The pivot on the left edge makes the fill grow to the right only; the handle's central pivot
    // puts its middle where the fill ends.
    place(fill, {lo.x, centre.y}, {t * rect->width, rect->height}, {0, 0.5f});
    const float h = HandleSize();
    place(handle, {lo.x + t * rect->width, centre.y}, {h, h}, {0.5f, 0.5f});
}

}  // namespace eng
