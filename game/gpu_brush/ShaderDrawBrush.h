#pragma once
// The magic page's canvas, painted by a compute shader. At start it makes a render target of
// the screen's size, shows it through a raw image and has the kernel "InitBackground" fill it
// once. In every frame in which the mouse button or a finger is down it hands the kernel
// "Update" the pointer positions of the previous frame and of this one, the brush's size and
// colour, the stroke-smoothing interval, the two mode switches and the input image, and
// dispatches it over the whole canvas; the kernels do all the pixel work. On a camera's
// object, it also puts the canvas in place of that camera's picture after every frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/gfx/RenderImageHook.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class ComputeShader;
class Input;
class RawImage;
}  // namespace eng

namespace Paint {

class ShaderDrawBrush : public eng::Component, public eng::RenderImageHook {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kCanvasDepthBits = 24;

    // What the editor sets in the private fields.
    struct Authored {
        std::shared_ptr<eng::ComputeShader> drawComputeShader;
        ColourF backgroundColour{1, 1, 1, 1};
        ColourF brushColour{0, 0, 0, 1};
        float brushSize = 20;
        float strokeSmoothingInterval = 0.1f;
    };

    eng::RawImage* rawImage = nullptr;
    eng::TexturePtr sourceImage;

private:
    std::shared_ptr<eng::ComputeShader> _drawComputeShader;
    ColourF _backgroundColour{1, 1, 1, 1};
    ColourF _brushColour{0, 0, 0, 1};
    float _brushSize = 20;
    float _strokeSmoothingInterval = 0.1f;

public:
    std::shared_ptr<eng::RenderTarget> _canvasRenderTexture;

private:
    Vec4 _previousMousePosition{};

public:
    bool IsTexturePaintMode = false;
    bool IsColorBlendMode = false;

    void Author(const Authored& authored);

    void OnStart() override;
    void OnFrame() override;
    void OnRenderImage(eng::RenderTarget& source, eng::RenderTarget& destination) override;
    // The canvas takes the camera's place whole: the camera's own picture is never looked at.
    bool ReadsSource() const override { return false; }

    // Bound to the brush-size slider.
    void OnBrushSizeChanged(float newValue);

    // The page's colour swatches choose the brush colour.
    void SetBrushColour(ColourF colour) { _brushColour = colour; }

    float BrushSize() const { return _brushSize; }
    ColourF BrushColour() const { return _brushColour; }
    Vec4 PreviousMousePosition() const { return _previousMousePosition; }
    const eng::ComputeShader* DrawComputeShader() const { return _drawComputeShader.get(); }

private:
    // Touch 0 with z = 0 when a finger is down, otherwise the mouse; w = 0.
    Vec4 PointerPosition() const;
    // The first frame of touch 0.
    static bool FingerLandedNow(const eng::Input& input);
    Vec4 MousePosition() const;
    void BindCanvas(int kernel);
    void DispatchOverCanvas(int kernel);
};

}  // namespace Paint
