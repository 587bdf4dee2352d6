/*
 * Checks what the brush component hands to its compute shader, without painting anything. A
 * recording shader with the two kernel names the brush dispatches appends one Call for each
 * dispatch, with the parameters, textures and group counts it got. Tests queue pointer or touch
 * input, run a frame and read the calls: the first is the InitBackground fill made at the start,
 * and Update calls follow for frames with a pointer down. Log lines are counted to show how often
 * the start and the camera hook ran.
 */
#include "game/gpu_brush/ShaderDrawBrush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"

namespace {

using eng::ComputeParamKind;
using eng::TextureAccess;
using eng::Vec4;
using Paint::ShaderDrawBrush;

// What one dispatch was handed.
struct Call {
    std::string kernel;
    // Filled by parameter name for what the kernel declares. Looking up an undeclared name with
    // at() throws, so a misspelt name fails the test instead of reading as 0.
    std::map<std::string, Vec4> vectors;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    // Kept only to compare addresses with the textures the test holds; a Call owns neither
    // texture.
    const eng::Texture* canvas = nullptr;
    const eng::Texture* input = nullptr;
    eng::ThreadGroupSize groups;
};

// A compute shader with the brush's two kernels that paint nothing and log what they get.
std::shared_ptr<eng::ComputeShader> RecordingShader(std::vector<Call>& calls) {
    // The shader writes into the caller's list by reference, so the list must outlive every
    // dispatch.
    auto shader = std::make_shared<eng::ComputeShader>("Test/Recording");
    auto record = [&calls](std::string kernel, std::vector<eng::KernelParam> params) {
        // The name and parameters are copied into the returned function, because the outer call's
        // arguments are gone by the time a dispatch runs it. Only the list of calls is shared.
        return [&calls, kernel, params](const eng::KernelArgs& args) -> eng::GroupBody {
            Call call{kernel,         {}, {}, {}, &args.Read("_Canvas"), &args.Read("ImageInput"),
                      args.groupCount};
            for (const auto& p : params) {
                if (p.kind == ComputeParamKind::Vector) call.vectors[p.name] = args.Vector(p.name);
                if (p.kind == ComputeParamKind::Float) call.floats[p.name] = args.Float(p.name);
                if (p.kind == ComputeParamKind::Int) call.ints[p.name] = args.Int(p.name);
            }
            calls.push_back(call);
            // No group body is returned, so the canvas keeps its pixels and only the record is
            // made.
            return nullptr;
        };
    };
    const std::vector<eng::KernelTexture> textures = {{"_Canvas", TextureAccess::ReadWrite},
                                                      {"ImageInput", TextureAccess::Read}};
    const std::vector<eng::KernelParam> init = {{"_BackgroundColour", ComputeParamKind::Vector},
                                                {"_CanvasWidth", ComputeParamKind::Float},
                                                {"_CanvasHeight", ComputeParamKind::Float}};
    const std::vector<eng::KernelParam> update = {
        {"_PreviousMousePosition", ComputeParamKind::Vector},
        {"_MousePosition", ComputeParamKind::Vector},
        {"_MouseDown", ComputeParamKind::Int},
        {"_BrushSize", ComputeParamKind::Float},
        {"_BrushColour", ComputeParamKind::Vector},
        {"IsTexturePaintMode", ComputeParamKind::Int},
        {"IsColorBlendMode", ComputeParamKind::Int},
        {"_StrokeSmoothingInterval", ComputeParamKind::Float},
        {"_CanvasWidth", ComputeParamKind::Float},
        {"_CanvasHeight", ComputeParamKind::Float}};
    // The two kernels have different group sizes, so the group count shows that the brush asks
    // each kernel for its own: a 64 x 36 canvas needs 8 x 5 groups here but 4 x 9 for Update.
    shader->AddKernel(
        {"InitBackground", {8, 8, 1}, init, textures, record("InitBackground", init)});
    shader->AddKernel({"Update", {16, 4, 1}, update, textures, record("Update", update)});
    return shader;
}

// Counts lines equal to the text as a whole, so a longer line that merely contains it does not
// count.
int Lines(const eng::LogCapture& log, const std::string& text) {
    return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), text));
}

// A 64 x 36 screen; the brush sits on the main camera, its raw image on another object.
class ShaderDrawBrushTest : public ::testing::Test {
protected:
    ShaderDrawBrushTest() : compositor(eng::Compositor::Install(world, 64, 36)) {
        eng::Object& camera = world.CreateObject("Main Camera");
        camera.AddComponent<eng::Camera>();
        raw = &world.CreateObject("RawImage").AddComponent<eng::RawImage>();
        input = std::make_shared<eng::Texture>(4, 4);
        // Added to the camera's own object, which is what brings it the OnRenderImage calls; on
        // another object it gets none.
        brush = &camera.AddComponent<ShaderDrawBrush>();
        brush->rawImage = raw;
        brush->sourceImage = input;
        brush->IsColorBlendMode = true;
        // In order: shader, background colour, brush colour, brush size and smoothing interval.
        // All differ, so a mix-up between them would show in the recorded calls.
        brush->Author({RecordingShader(calls), {0.1f, 0.2f, 0.3f, 1}, {1, 0.5f, 0, 1}, 12, 0.25f});
    }
    void Frame() { world.Frame(1.0f / 60); }
    int CallsOf(const std::string& kernel) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const Call& c) { return c.kernel == kernel; }));
    }

    // Declared before the world so that it is destroyed after it: the shader held by the brush
    // keeps a reference to this list.
    std::vector<Call> calls;
    eng::World world;
    eng::Compositor& compositor;
    eng::RawImage* raw = nullptr;
    eng::TexturePtr input;
    ShaderDrawBrush* brush = nullptr;
};

TEST_F(ShaderDrawBrushTest, StartMakesTheScreenSizedCanvasAndFillsItOnce) {
    eng::LogCapture log;
    // The pointer moves before the first frame without a press, so the last check can show that
    // the position is followed from the start.
    world.GetInput().PointerMove({7, 9});
    for (int i = 0; i < 10; ++i) Frame();

    EXPECT_EQ(Lines(log, "Start"), 1);
    EXPECT_EQ(world.App().targetFrameRate, 60);
    EXPECT_EQ(world.App().sleepTimeout, eng::Application::kNeverSleep);
    const auto& canvas = brush->_canvasRenderTexture;
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Width(), 64);
    EXPECT_EQ(canvas->Height(), 36);
    EXPECT_EQ(canvas->DepthBits(), 24);
    EXPECT_EQ(canvas->filterMode, eng::FilterMode::Point);
    EXPECT_TRUE(canvas->EnableRandomWrite());
    EXPECT_EQ(raw->texture, canvas->ColourTexture());

    // The pointer stayed up: "InitBackground" once, never "Update".
    ASSERT_EQ(calls.size(), 1u);
    const Call& init = calls[0];
    EXPECT_EQ(init.kernel, "InitBackground");
    EXPECT_EQ(init.vectors.at("_BackgroundColour"), (Vec4{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(init.floats.at("_CanvasWidth"), 64);
    EXPECT_EQ(init.floats.at("_CanvasHeight"), 36);
    EXPECT_EQ(init.canvas, canvas->ColourTexture().get());
    EXPECT_EQ(init.input, input.get());
    EXPECT_EQ(init.groups, (eng::ThreadGroupSize{8, 5, 1}));  // 64 / 8 and 36 / 8 rounded up
    EXPECT_EQ(brush->PreviousMousePosition(), (Vec4{7, 9, 0, 0}));
}

TEST_F(ShaderDrawBrushTest, EveryFrameWithThePointerDownPaintsFromTheLastPosition) {
    world.GetInput().PointerMove({5, 6});
    Frame();  // start, hovering at (5, 6)
    world.GetInput().PointerDown({10, 11});
    Frame();
    world.GetInput().PointerMove({20, 12});
    Frame();
    world.GetInput().PointerUp({20, 12});
    Frame();
    world.GetInput().PointerMove({30, 30});
    Frame();

    // Five frames give two updates: the hovering frames paint nothing, and neither does the one in
    // which the button comes up. calls[0] is the background fill, so the updates start at index 1.
    ASSERT_EQ(CallsOf("Update"), 2);
    const Call& first = calls[1];
    const Call& second = calls[2];
    EXPECT_EQ(first.vectors.at("_PreviousMousePosition"), (Vec4{5, 6, 0, 0}))
        << "the first frame of a stroke starts where the pointer hovered";
    EXPECT_EQ(first.vectors.at("_MousePosition"), (Vec4{10, 11, 0, 0}));
    EXPECT_EQ(second.vectors.at("_PreviousMousePosition"), (Vec4{10, 11, 0, 0}));
    EXPECT_EQ(second.vectors.at("_MousePosition"), (Vec4{20, 12, 0, 0}));
    for (const Call* c : {&first, &second}) {
        EXPECT_EQ(c->ints.at("_MouseDown"), 1);
        EXPECT_EQ(c->floats.at("_BrushSize"), 12);
        EXPECT_EQ(c->vectors.at("_BrushColour"), (Vec4{1, 0.5f, 0, 1}));
        EXPECT_EQ(c->ints.at("IsTexturePaintMode"), 0);
        EXPECT_EQ(c->ints.at("IsColorBlendMode"), 1);
        EXPECT_EQ(c->floats.at("_StrokeSmoothingInterval"), 0.25f);
        EXPECT_EQ(c->floats.at("_CanvasWidth"), 64);
        EXPECT_EQ(c->floats.at("_CanvasHeight"), 36);
        EXPECT_EQ(c->canvas, brush->_canvasRenderTexture->ColourTexture().get());
        EXPECT_EQ(c->input, input.get());
        EXPECT_EQ(c->groups, (eng::ThreadGroupSize{4, 9, 1}));  // 64 / 16 and 36 / 4
    }
    EXPECT_EQ(brush->PreviousMousePosition(), (Vec4{30, 30, 0, 0}))
        << "the previous position follows the pointer in every frame";
}

TEST_F(ShaderDrawBrushTest, WithATouchAndTheMouseBothDownTouchZeroIsUsedWithZeroDepth) {
    Frame();
    world.GetInput().PointerDown({5, 5});
    // The 3 is the finger's own id, while the brush takes the first touch in the list, whatever
    // its id. The mouse is held at (5, 5) at the same time, so that position turning up would mean
    // the mouse had won.
    world.GetInput().Queue({eng::InputEvent::Kind::TouchDown, {40, 30}, 3});
    Frame();
    ASSERT_EQ(CallsOf("Update"), 1);
    EXPECT_EQ(calls.back().vectors.at("_MousePosition"), (Vec4{40, 30, 0, 0}));
    EXPECT_EQ(brush->PreviousMousePosition(), (Vec4{40, 30, 0, 0}));

    // A finger alone, the mouse button up, paints too.
    world.GetInput().PointerUp({5, 5});
    world.GetInput().Queue({eng::InputEvent::Kind::TouchMove, {41, 31}, 3});
    Frame();
    ASSERT_EQ(CallsOf("Update"), 2);
    EXPECT_EQ(calls.back().vectors.at("_PreviousMousePosition"), (Vec4{40, 30, 0, 0}));
    EXPECT_EQ(calls.back().vectors.at("_MousePosition"), (Vec4{41, 31, 0, 0}));
}

TEST_F(ShaderDrawBrushTest, ANewFingerStartsItsStrokeWhereItLandedNotWhereTheLastOneLifted) {
    Frame();
    world.GetInput().Queue({eng::InputEvent::Kind::TouchDown, {10, 10}, 1});
    Frame();
    // Unlike the mouse button, a lifting finger is still listed in its last frame, so that frame
    // paints too and the total comes to three updates.
    world.GetInput().Queue({eng::InputEvent::Kind::TouchUp, {12, 10}, 1});
    Frame();
    world.GetInput().Queue({eng::InputEvent::Kind::TouchDown, {50, 30}, 2});
    Frame();
    ASSERT_EQ(CallsOf("Update"), 3);  // the lifting frame still has its finger
    // Previous and current position are equal, so the new finger begins with a dot. Carrying on
    // from (12, 10) would draw a line across the canvas to (50, 30). A mouse stroke differs, since
    // it starts where the pointer hovered.
    EXPECT_EQ(calls.back().vectors.at("_PreviousMousePosition"), (Vec4{50, 30, 0, 0}));
    EXPECT_EQ(calls.back().vectors.at("_MousePosition"), (Vec4{50, 30, 0, 0}));
}

TEST_F(ShaderDrawBrushTest, EachSliderChangeSetsTheSizeWithOneLine) {
    auto& slider = world.CreateObject("Slider").AddComponent<eng::Slider>();
    // The range is set first so that 10, 40 and 80 all lie within it and reach the brush
    // unchanged.
    slider.minValue = 5;
    slider.maxValue = 80;
    slider.onValueChanged.push_back([this](float v) { brush->OnBrushSizeChanged(v); });
    Frame();
    eng::LogCapture log;
    for (float v : {10.0f, 40.0f, 80.0f, 80.0f}) slider.SetValue(v);
    EXPECT_EQ(Lines(log, "OnBrushSizeChanged"), 3) << "the repeated value is no change";
    EXPECT_EQ(brush->BrushSize(), 80);

    world.GetInput().PointerDown({3, 3});
    Frame();
    EXPECT_EQ(calls.back().floats.at("_BrushSize"), 80) << "the next painting frame has it";
}

TEST_F(ShaderDrawBrushTest, AScreenResolutionChangeKeepsTheCanvasAtItsFirstSize) {
    Frame();
    // The canvas was made in the first frame and is not made again, so its size and the dispatch
    // stay at 64 x 36. Following the new screen would need 7 x 13 groups, from 100 / 16 and 50 / 4
    // rounded up.
    compositor.SetScreenSize(100, 50);
    world.GetInput().PointerDown({3, 3});
    Frame();
    EXPECT_EQ(brush->_canvasRenderTexture->Width(), 64);
    EXPECT_EQ(brush->_canvasRenderTexture->Height(), 36);
    EXPECT_EQ(calls.back().floats.at("_CanvasWidth"), 64);
    EXPECT_EQ(calls.back().groups, (eng::ThreadGroupSize{4, 9, 1}));
}

TEST_F(ShaderDrawBrushTest, OneOnRenderImageLinePerRenderedFrameOfItsCamera) {
    raw->visible = false;  // only the camera's picture shows the canvas here
    // Captured before the first frame, so that frame counts as well: one here and three in the
    // loop make four lines.
    eng::LogCapture log;
    Frame();
    eng::Texture& canvas = *brush->_canvasRenderTexture->ColourTexture();
    for (auto& px : canvas.Pixels()) px = {200, 100, 50, 255};
    // A single odd pixel away from the centre makes a flipped or shifted picture differ from the
    // canvas; a plain fill would match either way.
    canvas.SetPixel(3, 2, {0, 0, 255, 255});
    canvas.Apply();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Lines(log, "OnRenderImage"), 4);
    // The canvas is what the camera shows.
    const auto shown = compositor.Framebuffer().GetPixels(), painted = canvas.GetPixels();
    // Walks the whole framebuffer against the canvas, which is sound because both are 64 x 36.
    const auto differ = std::mismatch(shown.begin(), shown.end(), painted.begin());
    EXPECT_TRUE(differ.first == shown.end())
        << "first difference at pixel " << (differ.first - shown.begin());
}

TEST(ShaderDrawBrushOffCamera, NoCameraUnderItNoOnRenderImage) {
    std::vector<Call> calls;
    eng::World world;
    eng::Compositor::Install(world, 32, 18);
    world.CreateObject("Main Camera").AddComponent<eng::Camera>();
    // The camera exists but on another object, so this separates having a camera in the scene from
    // having one beside the brush. The background fill still happens once.
    auto& brush = world.CreateObject("Board").AddComponent<ShaderDrawBrush>();
    brush.sourceImage = std::make_shared<eng::Texture>(2, 2);
    brush.Author({RecordingShader(calls), {1, 1, 1, 1}, {0, 0, 0, 1}, 10, 0.1f});
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(Lines(log, "OnRenderImage"), 0);
    EXPECT_EQ(Lines(log, "Start"), 1);
    EXPECT_TRUE(log.Contains("no raw image")) << "a missing raw image is named once";
    EXPECT_EQ(calls.size(), 1u);
}

TEST(ShaderDrawBrushOffCamera, WithoutAnInputImageAPlainOneIsUsedAndNamed) {
    std::vector<Call> calls;
    eng::World world;
    eng::Compositor::Install(world, 32, 18);
    auto& brush = world.CreateObject("Board").AddComponent<ShaderDrawBrush>();
    brush.Author({RecordingShader(calls), {1, 1, 1, 1}, {0, 0, 0, 1}, 10, 0.1f});
    eng::LogCapture log;
    world.Frame(1.0f / 60);
    EXPECT_TRUE(log.Contains("ShaderDrawBrush: no input image"));
    ASSERT_EQ(calls.size(), 1u) << "the canvas is still filled";
    EXPECT_NE(calls[0].input, nullptr);
}

}  // namespace
