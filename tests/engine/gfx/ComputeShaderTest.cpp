/*
 * Checks compute shaders by running small CPU kernels over render targets and reading back the
 * texels, the group counts, the pending upload rectangle and the captured log. A kernel definition
 * carries a function that takes the bound arguments and returns the body run for a thread group;
 * that body returns whether it wrote. Kernels are added first, then found by name, and the number
 * found is used to bind textures before a dispatch. The last tests shrink the dispatch budget,
 * which is shared by all shaders, so that one dispatch is spread over several calls and has to be
 * driven to its end with DispatchMore.
 */
#include "engine/gfx/ComputeShader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/gfx/RenderTarget.h"

namespace {

using eng::Colour32;
using eng::ComputeParamKind;
using eng::ComputeShader;
using eng::KernelArgs;
using eng::TextureAccess;
using eng::ThreadGroup;
using eng::ThreadId;

// A kernel that writes each thread's x + 1000 * y into the red and green bytes of its texel
// (inside the canvas) and counts its invocations.
struct IdKernel {
    // Both counters are atomic so that the totals stay exact when groups run on several threads at
    // once.
    std::atomic<int> invocations{0};
    std::atomic<int> groups{0};

    // The returned definition captures this, so the IdKernel has to stay alive and in place for as
    // long as a shader may dispatch it.
    eng::KernelDefinition Definition(eng::ThreadGroupSize size) {
        return {
            "Ids",
            size,
            {{"_Level", ComputeParamKind::Float}, {"_On", ComputeParamKind::Int}},
            {{"_Canvas", TextureAccess::ReadWrite}, {"_Input", TextureAccess::Read}},
            [this](const KernelArgs& args) -> eng::GroupBody {
                eng::Texture& canvas = args.ReadWrite("_Canvas");
                return [this, &canvas](const ThreadGroup& group) {
                    ++groups;
                    bool wrote = false;
                    group.ForEachThread([&](ThreadId id) {
                        // Counted before the bounds check, so threads that overhang the canvas are
                        // included in the total.
                        ++invocations;
                        // Groups are whole, so the last column and row of them can reach past the
                        // canvas. The return ends this one thread only; the rest of the group
                        // still runs.
                        if (id.x >= unsigned(canvas.Width()) || id.y >= unsigned(canvas.Height()))
                            return;
                        // Coordinates are cut to a byte: on a canvas 301 wide, texel x = 300 holds
                        // red 44. Expected values must be cut in the same way.
                        canvas.SetPixel(id.x, id.y,
                                        {std::uint8_t(id.x), std::uint8_t(id.y), 7, 255});
                        wrote = true;
                    });
                    // Stays false for a group that lies wholly outside the canvas, so that such a
                    // group adds nothing to what is uploaded.
                    return wrote;
                };
            }};
    }
};

class ComputeShaderTest : public ::testing::Test {
public:
    // Random writes have to be on before the target is bound to a ReadWrite slot, or the binding
    // is refused and the dispatch does not run.
    ComputeShaderTest() : target(10, 7, 24) {
        target.SetRandomWrite(true);
        target.Create();
        input = std::make_shared<eng::Texture>(2, 2);
    }
    // Leaves the shader ready to dispatch, with both parameters and both textures set. The order
    // matters: the kernel must be added before it can be found, and textures are bound to the
    // number that FindKernel gives. Parameters belong to the shader as a whole and need no kernel
    // number.
    void Ready(eng::ThreadGroupSize size) {
        shader.AddKernel(ids.Definition(size));
        kernel = shader.FindKernel("Ids");
        shader.SetFloat("_Level", 0.5f);
        // A bool is set through the parameter declared as Int, and the kernel reads it as 0 or 1.
        shader.SetBool("_On", true);
        shader.SetTexture(kernel, "_Canvas", target);
        shader.SetTexture(kernel, "_Input", input);
    }

    ComputeShader shader{"Test/Ids"};
    IdKernel ids;
    eng::RenderTarget target;
    eng::TexturePtr input;
    // Until Ready has run this is a number that Dispatch turns down with a warning.
    int kernel = -1;
};

TEST(ComputeShaderGroups, CoverTheThreadsRoundingUp) {
    // Each case is threads, group size, groups expected. 10 threads in groups of 8 need 2 groups,
    // while 16 in groups of 16 need exactly 1. Zero or negative threads, or a group size of 0,
    // give 0 groups rather than a division by zero.
    const std::tuple<int, unsigned, int> cases[] = {
        {1280, 8, 160}, {720, 8, 90}, {10, 8, 2}, {7, 8, 1}, {1, 1, 1},
        {17, 16, 2},    {0, 8, 0},    {-3, 8, 0}, {5, 0, 0}, {16, 16, 1}};
    for (auto [threads, size, groups] : cases) {
        EXPECT_EQ(ComputeShader::GroupsFor(threads, size), groups) << threads << " / " << size;
    }
}

TEST_F(ComputeShaderTest, DispatchRunsEveryGroupOnceAndEveryThreadKnowsItsId) {
    Ready({4, 4, 1});
    const auto size = shader.GetKernelThreadGroupSizes(kernel);
    EXPECT_EQ(size, (eng::ThreadGroupSize{4, 4, 1}));
    const int gx = ComputeShader::GroupsFor(10, size.x), gy = ComputeShader::GroupsFor(7, size.y);
    ASSERT_EQ(gx, 3);
    ASSERT_EQ(gy, 2);
    // Read before the dispatch, because the version is only meaningful here as a comparison with
    // the later one.
    const auto before = target.ColourTexture()->Version();
    shader.Dispatch(kernel, gx, gy, 1);
    EXPECT_EQ(ids.groups.load(), 6);
    // 3 x 2 groups of 4 x 4 make 12 x 8 = 96 threads, of which 70 fall on texels.
    EXPECT_EQ(ids.invocations.load(), 6 * 16);  // the groups overhang the 10 x 7 canvas
    const eng::Texture& canvas = *target.ColourTexture();
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(canvas.GetPixel(x, y),
                      (eng::Colour32{std::uint8_t(x), std::uint8_t(y), 7, 255}));
        }
    }
    EXPECT_GT(canvas.Version(), before) << "what the kernel wrote is uploaded";
    // The count goes up once for the dispatch, not once for each of its six groups.
    EXPECT_EQ(shader.DispatchCount(), 1u);
}

TEST(ComputeShaderLarge, ALargeDispatchOnTheWorkerThreadsWritesEveryTexelOnce) {
    eng::RenderTarget big(301, 203);
    big.SetRandomWrite(true);
    ComputeShader shader("Test/Large");
    IdKernel ids;
    shader.AddKernel(ids.Definition({8, 8, 1}));
    const int kernel = shader.FindKernel("Ids");
    shader.SetFloat("_Level", 1);
    shader.SetBool("_On", true);
    shader.SetTexture(kernel, "_Canvas", big);
    shader.SetTexture(kernel, "_Input", std::make_shared<eng::Texture>(1, 1));
    shader.Dispatch(kernel, ComputeShader::GroupsFor(301, 8), ComputeShader::GroupsFor(203, 8), 1);
    // 301 / 8 rounds up to 38 and 203 / 8 to 26, so 988 groups cover 304 x 208 threads.
    EXPECT_EQ(ids.groups.load(), 38 * 26);
    const eng::Texture& canvas = *big.ColourTexture();
    // Only a sample is read. The steps 7 and 5 share no factor with the group size 8, so the
    // samples still fall on every row and column position within a group.
    for (int y = 0; y < 203; y += 7) {
        for (int x = 0; x < 301; x += 5) {
            EXPECT_EQ(canvas.GetPixel(x, y),
                      (eng::Colour32{std::uint8_t(x), std::uint8_t(y), 7, 255}));
        }
    }
    // The pending rectangle is cut to the texture, although the groups reach 304 x 208.
    EXPECT_EQ(canvas.PendingChange(), (eng::RectInt{0, 0, 301, 203}));
}

TEST_F(ComputeShaderTest, GroupsOutsideAKernelsDeclaredBoxAreNotRun) {
    std::atomic<int> ran{0};
    shader.AddKernel({"Boxed",
                      {4, 4, 1},
                      {},
                      {{"_Canvas", TextureAccess::ReadWrite}},
                      [&ran](const KernelArgs& args) -> eng::GroupBody {
                          // With groups of 4 x 4, x 5..6 and y 4 all divide down to 1, so only
                          // group (1, 1) of the six touches the box.
                          args.SkipGroupsOutside({5, 4, 2, 1});  // texels 5..6 x 4
                          return [&ran](const ThreadGroup& g) {
                              ++ran;
                              EXPECT_EQ(g.id.x, 1u);
                              EXPECT_EQ(g.id.y, 1u);
                              return false;
                          };
                      }});
    const int boxed = shader.FindKernel("Boxed");
    shader.SetTexture(boxed, "_Canvas", target);
    shader.Dispatch(boxed, 3, 2, 1);
    EXPECT_EQ(ran.load(), 1);
}

TEST_F(ComputeShaderTest, ThreeDimensionsOfGroupsAllRun) {
    Ready({2, 1, 1});
    // Groups of 2 x 1 fit the 10 x 7 canvas exactly. The three layers write the same texels with
    // the same values, since the kernel ignores z, so only the group count tells them apart.
    shader.Dispatch(kernel, 5, 7, 3);
    EXPECT_EQ(ids.groups.load(), 5 * 7 * 3);
}

TEST_F(ComputeShaderTest, MistakesNameTheShaderAndTheNameAndDispatchNothing) {
    struct Case {
        const char* what;
        // Takes the fixture itself, so that a mistake can replace the shader or the kernel number
        // that the loop then dispatches.
        std::function<void(ComputeShaderTest&)> mistake;
        const char* named;
    };
    const Case cases[] = {
        {"missing kernel", [](ComputeShaderTest& t) { t.kernel = t.shader.FindKernel("Paint"); },
         "no kernel 'Paint'"},
        {"float set as an integer",
         [](ComputeShaderTest& t) {
             // A new shader is needed because Ready has already given _Level a good value, which
             // would let the dispatch go ahead. Everything else is set correctly, so the wrong
             // type is the only mistake.
             t.shader = ComputeShader("Test/Ids");
             t.shader.AddKernel(t.ids.Definition({4, 4, 1}));
             t.kernel = t.shader.FindKernel("Ids");
             t.shader.SetInt("_Level", 1);
             t.shader.SetBool("_On", true);
             t.shader.SetTexture(t.kernel, "_Canvas", t.target);
             t.shader.SetTexture(t.kernel, "_Input", t.input);
         },
         "'_Level' is a float, not an integer"},
        {"texture not bound",
         [](ComputeShaderTest& t) {
             // Built afresh for the same reason: Ready has already bound _Canvas, and here it must
             // never have been bound.
             t.shader = ComputeShader("Test/Ids");
             t.shader.AddKernel(t.ids.Definition({4, 4, 1}));
             t.kernel = t.shader.FindKernel("Ids");
             t.shader.SetFloat("_Level", 1);
             t.shader.SetBool("_On", true);
             t.shader.SetTexture(t.kernel, "_Input", t.input);
         },
         "'_Canvas' is not bound to kernel 'Ids'"},
        {"written texture given as read-only",
         [](ComputeShaderTest& t) { t.shader.SetTexture(t.kernel, "_Canvas", t.input); },
         "'_Canvas' of kernel 'Ids' is written"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new shader and a zero count, so nothing set or run by the case
        // before can hide its mistake.
        shader = ComputeShader("Test/Ids");
        ids.groups = 0;
        Ready({4, 4, 1});
        // Starts after Ready, so the lines captured come from the mistake and the dispatch alone.
        eng::LogCapture log;
        c.mistake(*this);
        shader.Dispatch(kernel, 3, 2, 1);
        ASSERT_FALSE(log.Lines().empty()) << c.what;
        bool named = false;
        for (const std::string& line : log.Lines()) {
            // Shader name and message must stand in the same line, so that one log line is enough
            // to find the mistake.
            named = named || (line.find("'Test/Ids'") != std::string::npos &&
                              line.find(c.named) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.what << ": " << log.Lines().front();
        // A refused binding leaves the good one in place, so only then do the groups run.
        if (std::string(c.what) != "written texture given as read-only") {
            EXPECT_EQ(ids.groups.load(), 0) << c.what;
        }
    }
}

TEST_F(ComputeShaderTest, ATargetNotMadeForRandomWritesIsRefusedForWriting) {
    // Ready is not used, because it would bind the fixture's own writable target to _Canvas.
    shader.AddKernel(ids.Definition({4, 4, 1}));
    kernel = shader.FindKernel("Ids");
    shader.SetFloat("_Level", 0.5f);
    shader.SetBool("_On", true);
    eng::RenderTarget plain(10, 7);
    eng::LogCapture log;
    shader.SetTexture(kernel, "_Canvas", plain);
    shader.SetTexture(kernel, "_Input", input);
    shader.Dispatch(kernel, 3, 2, 1);
    EXPECT_TRUE(log.Contains("not made for random writes"));
    EXPECT_TRUE(log.Contains("not dispatched"));
    EXPECT_EQ(ids.groups.load(), 0);
}

TEST_F(ComputeShaderTest, OutOfRangeGroupCountsAndKernelNumbersDoNothing) {
    Ready({4, 4, 1});
    eng::LogCapture log;
    shader.Dispatch(kernel, 0, 2, 1);
    shader.Dispatch(kernel, 3, 2, ComputeShader::kMaxGroups + 1);
    shader.Dispatch(-1, 3, 2, 1);
    shader.Dispatch(5, 3, 2, 1);
    EXPECT_EQ(ids.groups.load(), 0);
    // One warning for each call: a zero count, a count over the limit, and kernel numbers below
    // and above the single kernel added.
    EXPECT_EQ(log.Warnings(), 4);
    // Asked for after the warnings are counted, so nothing it may log can disturb the 4.
    EXPECT_EQ(shader.GetKernelThreadGroupSizes(-1), (eng::ThreadGroupSize{1, 1, 1}));
}

TEST_F(ComputeShaderTest, TheSameMistakeEveryFrameIsReportedOnce) {
    eng::LogCapture log;
    for (int frame = 0; frame < 5; ++frame) shader.FindKernel("Update");
    EXPECT_EQ(log.Count("no kernel 'Update'"), 1);
}

TEST_F(ComputeShaderTest, OnlyTheGroupsThatWroteAreUploaded) {
    // A kernel that writes only inside its first group.
    shader.AddKernel({"Corner",
                      {4, 4, 1},
                      {},
                      {{"_Canvas", TextureAccess::ReadWrite}},
                      [](const KernelArgs& args) -> eng::GroupBody {
                          eng::Texture& canvas = args.ReadWrite("_Canvas");
                          return [&canvas](const ThreadGroup& g) {
                              if (g.id.x != 0 || g.id.y != 0) return false;
                              // One texel is written, yet the whole 4 x 4 rectangle of its group
                              // is expected as pending: changes are tracked by group, not by
                              // texel.
                              canvas.SetPixel(1, 1, {1, 2, 3, 4});
                              return true;
                          };
                      }});
    const int corner = shader.FindKernel("Corner");
    shader.SetTexture(corner, "_Canvas", target);
    // Empties the pending rectangle first, so that what is read afterwards comes from this
    // dispatch only.
    target.ColourTexture()->TakeChanged();
    shader.Dispatch(corner, 3, 2, 1);
    EXPECT_EQ(target.ColourTexture()->PendingChange(), (eng::RectInt{0, 0, 4, 4}));
}

TEST_F(ComputeShaderTest, ParametersHoldForEveryKernelAndReachItAsSet) {
    std::mutex m;
    std::set<std::tuple<float, int, float>> seen;
    shader.AddKernel(
        {"Read",
         {1, 1, 1},
         {{"_Level", ComputeParamKind::Float},
          {"_On", ComputeParamKind::Int},
          {"_Colour", ComputeParamKind::Vector}},
         {},
         [&](const KernelArgs& args) -> eng::GroupBody {
             std::lock_guard lock(m);
             // A set drops repeats, so the result depends on which values arrive and not on how
             // often this function is called.
             seen.insert({args.Float("_Level"), args.Int("_On"), args.Vector("_Colour").z});
             // No group body is needed, as the values are recorded while the arguments are being
             // bound.
             return nullptr;
         }});
    shader.AddKernel(ids.Definition({4, 4, 1}));
    shader.SetFloat("_Level", 0.25f);
    shader.SetBool("_On", false);
    shader.SetVector("_Colour", {1, 2, 3, 4});
    shader.Dispatch(shader.FindKernel("Read"), 1, 1, 1);
    shader.SetBool("_On", true);
    shader.Dispatch(shader.FindKernel("Read"), 1, 1, 1);
    EXPECT_EQ(seen, (std::set<std::tuple<float, int, float>>{{0.25f, 0, 3.0f}, {0.25f, 1, 3.0f}}));
}

// Adds 1 to the red byte of every texel it reaches: a group skipped leaves 0 there, a group
// run twice leaves 2.
eng::KernelDefinition AddOneKernel() {
    return {"AddOne",
            {4, 4, 1},
            {},
            {{"_Canvas", TextureAccess::ReadWrite}},
            [](const KernelArgs& args) -> eng::GroupBody {
                eng::Texture& canvas = args.ReadWrite("_Canvas");
                return [&canvas](const ThreadGroup& group) {
                    bool wrote = false;
                    group.ForEachThread([&](ThreadId id) {
                        if (id.x >= unsigned(canvas.Width()) || id.y >= unsigned(canvas.Height()))
                            return;
                        // Reading, adding and writing back needs no lock as long as the dispatch
                        // is one layer deep, because each texel then belongs to a single thread.
                        Colour32 c = canvas.GetPixel(id.x, id.y);
                        c.r = std::uint8_t(c.r + 1);
                        // Depends on the position alone, so a second run leaves it unchanged while
                        // red goes on counting. Texel (9, 17) gets 44.
                        c.g = std::uint8_t(id.x * 3 + id.y);
                        canvas.SetPixel(id.x, id.y, c);
                        wrote = true;
                    });
                    return wrote;
                };
            }};
}

// A dispatch budget so small that every call runs one row of groups.
class DispatchInRows {
public:
    // The budget is static and outlives the shader. Tying it to a scope means the destructor sets
    // it back to 0, under which a dispatch finishes in one call, even when a failed ASSERT leaves
    // the test early.
    DispatchInRows() { ComputeShader::SetDispatchBudget(1e-9); }
    ~DispatchInRows() { ComputeShader::SetDispatchBudget(0); }
};

// A shader whose AddOne kernel writes into `target`.
struct AddOneOver {
    AddOneOver(eng::RenderTarget& target, const char* name) : shader(name) {
        target.SetRandomWrite(true);
        shader.AddKernel(AddOneKernel());
        kernel = shader.FindKernel("AddOne");
        shader.SetTexture(kernel, "_Canvas", target);
    }
    // Always one layer deep, so that a dispatch adds exactly 1 to each texel it covers.
    void Dispatch(int groupsX, int groupsY) { shader.Dispatch(kernel, groupsX, groupsY, 1); }

    ComputeShader shader;
    int kernel = -1;
};

TEST(ComputeShaderBudget, ADispatchInRowsOfGroupsLeavesWhatOneWholeDispatchLeaves) {
    auto dispatchOver = [](eng::RenderTarget& target, int& calls) {
        AddOneOver adding(target, "Test/Rows");
        target.ColourTexture()->TakeChanged();
        adding.Dispatch(3, 5);  // 12 x 20 threads over 10 x 18 texels
        // Dispatch itself runs the first row of groups, so it counts as a call. Five rows
        // therefore take this one and four of DispatchMore.
        calls = 1;
        while (ComputeShader::Unfinished()) {
            ComputeShader::DispatchMore();
            ++calls;
        }
        // Splitting the work into rows must not make it count as several dispatches.
        EXPECT_EQ(adding.shader.DispatchCount(), 1u);
    };
    eng::RenderTarget whole(10, 18), inRows(10, 18);
    int wholeCalls = 0, rowCalls = 0;
    dispatchOver(whole, wholeCalls);
    {
        // The inner scope puts the budget back as soon as the split dispatch is finished.
        const DispatchInRows budget;
        dispatchOver(inRows, rowCalls);
    }
    EXPECT_EQ(wholeCalls, 1);
    EXPECT_EQ(rowCalls, 5) << "one row of groups a call";
    const eng::Texture& a = *whole.ColourTexture();
    const eng::Texture& b = *inRows.ColourTexture();
    EXPECT_EQ(b.GetPixels(), a.GetPixels());
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 10; ++x) ASSERT_EQ(b.GetPixel(x, y).r, 1) << "texel " << x << ", " << y;
    }
    EXPECT_EQ(b.PendingChange(), (eng::RectInt{0, 0, 10, 18})) << "every row is uploaded";
}

TEST(ComputeShaderBudget, ADispatchAskedForMeanwhileFinishesTheUnfinishedOneFirst) {
    const DispatchInRows budget;
    eng::RenderTarget target(8, 16);
    AddOneOver adding(target, "Test/Order");
    adding.Dispatch(2, 4);
    EXPECT_TRUE(ComputeShader::Unfinished());
    // Groups are 4 texels high, so the first call fills y 0..3 and texel row 15 belongs to the
    // fourth row of groups.
    EXPECT_EQ(target.ColourTexture()->GetPixel(0, 15).r, 0) << "the top row waits";
    adding.Dispatch(2, 4);
    while (ComputeShader::Unfinished()) ComputeShader::DispatchMore();
    for (int y = 0; y < 16; ++y) {
        // Had the second dispatch replaced the first one's waiting rows, red would be 1 from y = 4
        // upwards.
        for (int x = 0; x < 8; ++x) ASSERT_EQ(target.ColourTexture()->GetPixel(x, y).r, 2);
    }
    EXPECT_EQ(adding.shader.DispatchCount(), 2u);
}

TEST(ComputeShaderBudget, ADispatchLateInASpentPageFrameWaitsWholeForTheNextFrames) {
    const DispatchInRows budget;
    eng::RenderTarget target(8, 8);
    AddOneOver adding(target, "Test/Late");
    // In the tests above no frame is started, and a Dispatch runs its first row at once. Once a
    // frame has started, its tiny budget is gone before the Dispatch below, so that has to wait.
    ComputeShader::StartFrameBudget();  // and the frame's time is spent at once
    adding.Dispatch(2, 2);
    EXPECT_EQ(target.ColourTexture()->GetPixel(0, 0).r, 0) << "no row runs in this frame";
    ComputeShader::StartFrameBudget();
    // Runs one row even though the new budget is just as small, so waiting work moves forward in
    // each frame. The row covers y 0..3, which is why texel (0, 7) is still 0.
    ComputeShader::DispatchMore();
    EXPECT_EQ(target.ColourTexture()->GetPixel(0, 0).r, 1) << "the next frame runs a row";
    EXPECT_EQ(target.ColourTexture()->GetPixel(0, 7).r, 0);
    while (ComputeShader::Unfinished()) ComputeShader::DispatchMore();
    EXPECT_EQ(target.ColourTexture()->GetPixel(0, 7).r, 1);
}

}  // namespace
