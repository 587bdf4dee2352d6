#pragma once
// A horizontal slider. Its create hook gives it three child images: the track across its
// UiRect, the fill from the left end to the value, and the handle at the value. While the
// pointer that pressed it is held, the value follows the pointer along the slider's width.
// Every change of the value calls the onValueChanged handlers with the new value. The whole
// handle takes presses, also where it stands out past either end.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace eng {

class Image;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<std::function<void(float)>> onValueChanged;

    Image* track = nullptr;
    Image* fill = nullptr;
    Image* handle = nullptr;
    float handleSize = 0;  // reference pixels; 0 means 1.5 x the slider's height

    float Value() const { return value_; }
    // Clamped to minValue..maxValue (and rounded for wholeNumbers); handlers run if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;

    bool IsDragging() const { return dragging_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerRelease() override;

protected:
    Vec2 HitPadding() const override;

private:
    float HandleSize() const;
    float Clamped(float value) const;
    bool Assign(float value);
    void DragToPointer();
    void Layout();

    float value_ = 0;
    bool dragging_ = false;
};

}  // namespace eng
