/*
 * Paints by handing pointer positions and brush settings to a compute shader that works on one
 * lasting render target. OnStart makes that target, fills it through one kernel and records the
 * first pointer position; OnFrame then runs the other kernel while a button or finger is down.
 * Both go through BindCanvas and DispatchOverCanvas, which need the shader and the target to
 * exist. Since the target is filled only at start, strokes build up on it from frame to frame, and
 * OnRenderImage copies it out as it stands.
 */
#include "game/gpu_brush/ShaderDrawBrush.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"

namespace Paint {

// Call this before OnStart: the background colour is read only there, so a later change would not
// show. The brush values are read again at each painting frame.
void ShaderDrawBrush::Author(const Authored& authored) {
    _drawComputeShader = authored.drawComputeShader;
    _backgroundColour = authored.backgroundColour;
    _brushColour = authored.brushColour;
    _brushSize = authored.brushSize;
    _strokeSmoothingInterval = authored.strokeSmoothingInterval;
}

Vec4 ShaderDrawBrush::MousePosition() const {
    const Vec2 mouse = GetWorld().GetInput().MousePosition();
    return {mouse.x, mouse.y, 0, 0};
}

// Touch 0 wins over the mouse while a finger is down. Both come back in the same form, so OnFrame
// can compare and store them without knowing which one it got.
Vec4 ShaderDrawBrush::PointerPosition() const {
    const eng::Input& input = GetWorld().GetInput();
    if (input.TouchCount() > 0) {
        const Vec2 touch = input.GetTouch(0).position;
        return {touch.x, touch.y, 0, 0};
    }
    return MousePosition();
}

bool ShaderDrawBrush::FingerLandedNow(const eng::Input& input) {
    return input.TouchCount() > 0 && input.GetTouch(0).phase == eng::TouchPhase::Began;
}

// Dereferences the shader and the canvas unchecked, so callers test them first. The bindings
// belong to one kernel, which is why each dispatch binds for its own.
void ShaderDrawBrush::BindCanvas(int kernel) {
    _drawComputeShader->SetTexture(kernel, "_Canvas", *_canvasRenderTexture);
    _drawComputeShader->SetTexture(kernel, "ImageInput", sourceImage);
    _drawComputeShader->SetFloat("_CanvasWidth", static_cast<float>(_canvasRenderTexture->Width()));
    _drawComputeShader->SetFloat("_CanvasHeight",
                                 static_cast<float>(_canvasRenderTexture->Height()));
}

// The group size comes from the kernel itself, so changing it in the shader needs no change here.
// With groups of 8 x 8, a 1920 x 1080 canvas takes 240 x 135 of them.
void ShaderDrawBrush::DispatchOverCanvas(int kernel) {
    unsigned x = 1, y = 1, z = 1;
    _drawComputeShader->GetKernelThreadGroupSizes(kernel, x, y, z);
    _drawComputeShader->Dispatch(
        kernel, eng::ComputeShader::GroupsFor(_canvasRenderTexture->Width(), x),
        eng::ComputeShader::GroupsFor(_canvasRenderTexture->Height(), y), 1);
}

void ShaderDrawBrush::OnStart() {
    eng::World& world = GetWorld();
    world.App().targetFrameRate = kTargetFrameRate;
    world.App().sleepTimeout = eng::Application::kNeverSleep;
    eng::Log::Info("Start");

    _canvasRenderTexture =
        std::make_shared<eng::RenderTarget>(eng::Screen::Width(world), eng::Screen::Height(world),
                                            kCanvasDepthBits, eng::RenderTextureFormat::Default);
    _canvasRenderTexture->filterMode = eng::FilterMode::Point;
    // The kernels write straight into this target, so random write is asked for before Create.
    _canvasRenderTexture->SetRandomWrite(true);
    _canvasRenderTexture->Create();
    _canvasRenderTexture->ColourTexture()->SetName("ShaderDrawBrush canvas");

    if (rawImage) {
        rawImage->texture = _canvasRenderTexture->ColourTexture();
    } else {
        eng::Log::Warning("ShaderDrawBrush: no raw image to show the canvas");
    }

    // BindCanvas hands this image to both kernels, so there has to be one even when nothing is
    // revealed.
    if (!sourceImage) {
        eng::Log::Warning("ShaderDrawBrush: no input image; using a plain white one");
        sourceImage = std::make_shared<eng::Texture>(1, 1, eng::Colour32{255, 255, 255, 255});
    }
    if (_drawComputeShader) {
        const int kernel = _drawComputeShader->FindKernel("InitBackground");
        const ColourF c = _backgroundColour;
        _drawComputeShader->SetVector("_BackgroundColour", {c.r, c.g, c.b, c.a});
        BindCanvas(kernel);
        DispatchOverCanvas(kernel);
    } else {
        eng::Log::Warning("ShaderDrawBrush: no compute shader; the canvas stays blank");
    }

    // Gives the first mouse stroke a real starting point; the zero default would join it to the
    // corner at (0, 0).
    _previousMousePosition = MousePosition();
}

void ShaderDrawBrush::OnFrame() {
    const eng::Input& input = GetWorld().GetInput();
    if ((input.GetMouseButton(0) || input.TouchCount() > 0) && _drawComputeShader &&
        _canvasRenderTexture) {
        const int kernel = _drawComputeShader->FindKernel("Update");
        const Vec4 position = PointerPosition();
        // A new finger's stroke starts where it landed: the pointer's last place is where the
        // previous stroke lifted, and joining the two would draw a line across the page. A
        // mouse starts from where it hovered, which is the path it really took.
        _drawComputeShader->SetVector("_PreviousMousePosition",
                                      FingerLandedNow(input) ? position : _previousMousePosition);
        _drawComputeShader->SetVector("_MousePosition", position);
        _drawComputeShader->SetBool("_MouseDown", true);
        _drawComputeShader->SetFloat("_BrushSize", _brushSize);
        const ColourF c = _brushColour;
        _drawComputeShader->SetVector("_BrushColour", {c.r, c.g, c.b, c.a});
        _drawComputeShader->SetBool("IsTexturePaintMode", IsTexturePaintMode);
        _drawComputeShader->SetBool("IsColorBlendMode", IsColorBlendMode);
        _drawComputeShader->SetFloat("_StrokeSmoothingInterval", _strokeSmoothingInterval);
        BindCanvas(kernel);
        DispatchOverCanvas(kernel);
    }
    // Stored in every frame, painting or not. A pointer going from (100, 50) to (130, 50) gives
    // that segment, and the next one starts at (130, 50). Storing it only while painting would
    // join a new mouse stroke to the end of the last.
    _previousMousePosition = PointerPosition();
}

void ShaderDrawBrush::OnRenderImage(eng::RenderTarget&, eng::RenderTarget& destination) {
    eng::Log::Info("OnRenderImage");
    // Before OnStart has made the canvas, nothing is written to the destination here.
    if (_canvasRenderTexture) eng::RenderTarget::Blit(*_canvasRenderTexture, destination);
}

// Takes effect at the next painting frame, which sends the size again; strokes already on the
// canvas keep theirs.
void ShaderDrawBrush::OnBrushSizeChanged(float newValue) {
    eng::Log::Info("OnBrushSizeChanged");
    _brushSize = newValue;
}

}  // namespace Paint
