#pragma once
// Compute shaders: a named set of kernels, each found by name. Parameters (floats, vectors
// of four floats, integers; booleans travel as the integers 0 and 1) are set on the shader
// and hold for all its kernels; textures are bound to one kernel, to be read or read and
// written. Each kernel declares its thread-group size, which the caller asks before a
// dispatch; Dispatch(kernel, gx, gy, gz) runs gx x gy x gz groups of that size, spread over
// worker threads, every invocation knowing its thread id.
//
// This backend runs the kernels on the processor. A kernel is written as a function that
// reads its parameters once per dispatch and returns the body of one thread group; bodies of
// different groups run on several threads at once, and each invocation writes only its own
// texels, as on a graphics processor. A body says whether it wrote anything, so only the
// groups that wrote are uploaded. A kernel with an early exit outside a box says so once per
// dispatch (KernelArgs::SkipGroupsOutside), and only the groups that reach the box run; a
// dispatch with little work runs on the calling thread.
//
// A page in a browser has one thread and must hand each of its frames back soon. With a
// dispatch budget (SetDispatchBudget), a dispatch runs rows of groups until the budget is
// spent (counted from the page frame's start, StartFrameBudget) and leaves the rest
// unfinished; DispatchMore() goes on with it, and the page shows
// nothing new until Unfinished() is false. A body may therefore run after its entry has
// returned: it keeps what it needs by value, and the textures it was bound (kept alive by the
// unfinished dispatch) by reference. Each group runs once either way, so the texels come out
// as one whole dispatch would leave them; a dispatch asked for meanwhile finishes the
// unfinished ones first, as a graphics processor's queue runs in order.
//
// Mistakes (a kernel that is not there, a texture not bound, a parameter set with the wrong
// kind or never set) give one message naming the shader and the name; a dispatch that lacks
// something does nothing.
//
//   ComputeShader shader("Paint");
//   shader.AddKernel({"Fill", {8, 8, 1}, {{"_Colour", ComputeParamKind::Vector}},
//                     {{"_Canvas", TextureAccess::ReadWrite}}, FillEntry});
//   const int kernel = shader.FindKernel("Fill");
//   shader.SetVector("_Colour", {1, 0, 0, 1});
//   shader.SetTexture(kernel, "_Canvas", canvas);      // a RenderTarget made for random writes
//   const ThreadGroupSize size = shader.GetKernelThreadGroupSizes(kernel);
//   shader.Dispatch(kernel, ComputeShader::GroupsFor(w, size.x),
//                   ComputeShader::GroupsFor(h, size.y), 1);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"

namespace eng {

class RenderTarget;

struct ThreadGroupSize {
    unsigned x = 1, y = 1, z = 1;
    bool operator==(const ThreadGroupSize&) const = default;
};

struct ThreadId {
    unsigned x = 0, y = 0, z = 0;
    bool operator==(const ThreadId&) const = default;
};

enum class ComputeParamKind { Float, Vector, Int };
enum class TextureAccess { Read, ReadWrite };

const char* KindName(ComputeParamKind kind);

// One thread group of a dispatch: its id and size; thread ids run from id * size.
struct ThreadGroup {
    ThreadId id;
    ThreadGroupSize size;

    ThreadId FirstThread() const { return {id.x * size.x, id.y * size.y, id.z * size.z}; }
    // Calls f(threadId) for every invocation of the group, x fastest.
    template <class F>
    void ForEachThread(F&& f) const {
        const ThreadId first = FirstThread();
        for (unsigned z = 0; z < size.z; ++z)
            for (unsigned y = 0; y < size.y; ++y)
                for (unsigned x = 0; x < size.x; ++x)
                    f(ThreadId{first.x + x, first.y + y, first.z + z});
    }
};

// What one dispatch of a kernel is handed: the shader's parameters, the kernel's textures
// and the dispatch's shape. Only names the kernel declared are asked for.
class KernelArgs {
public:
    using Value = std::variant<float, Vec4, int>;

    float Float(std::string_view name) const;
    Vec4 Vector(std::string_view name) const;
    int Int(std::string_view name) const;
    bool Bool(std::string_view name) const { return Int(name) != 0; }
    const Texture& Read(std::string_view name) const;
    Texture& ReadWrite(std::string_view name) const;

    ThreadGroupSize groupSize;
    ThreadGroupSize groupCount;  // groups in x, y and z

    // The kernel's early exit, told to the dispatch: every group whose texels (x and y) lie
    // outside `texels` returns at once without writing, so this backend does not run it (a
    // GPU backend may run it and let it return).
    void SkipGroupsOutside(RectInt texels) const { reach_ = texels; }

private:
    friend class ComputeShader;
    mutable std::optional<RectInt> reach_;
    const Value* Find(std::string_view name) const;
    Texture* FindTexture(std::string_view name) const;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, Texture*, std::less<>> textures_;
};

// Runs one group; true when it wrote any texel of a read-write texture.
using GroupBody = std::function<bool(const ThreadGroup&)>;
// Reads the parameters of one dispatch and returns the body its groups run.
using KernelEntry = std::function<GroupBody(const KernelArgs&)>;

struct KernelParam {
    std::string name;
    ComputeParamKind kind;
};
struct KernelTexture {
    std::string name;
    TextureAccess access;
};

struct KernelDefinition {
    std::string name;
    ThreadGroupSize threadGroupSize;
    std::vector<KernelParam> params;
    std::vector<KernelTexture> textures;
    KernelEntry entry;
};

class ComputeShader {
public:
    // Groups in one dimension of a dispatch (as a graphics processor allows).
    static constexpr int kMaxGroups = 65535;

    explicit ComputeShader(std::string name);
    const std::string& Name() const { return name_; }

    // Adds a kernel, or replaces the one of that name.
    void AddKernel(KernelDefinition kernel);
    // The kernel's index, or -1 with a message.
    int FindKernel(std::string_view name) const;
    bool HasKernel(std::string_view name) const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value) { SetInt(name, value ? 1 : 0); }

    // Binds a texture to be read.
    void SetTexture(int kernel, std::string_view name, TexturePtr texture);
    // Binds a render target: to be read, or read and written when it was made for random
    // writes (created at once if it was not yet).
    void SetTexture(int kernel, std::string_view name, RenderTarget& target);

    ThreadGroupSize GetKernelThreadGroupSizes(int kernel) const;
    void GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y, unsigned& z) const;

    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

    // How long one call may run a dispatch (milliseconds; at least one row of groups a call
    // until a frame's start is told). 0, the default, runs every dispatch whole at once, on
    // several threads.
    static void SetDispatchBudget(double milliseconds);
    // The page's frame begins: from now on the budget counts from this moment, so a dispatch
    // late in a frame runs fewer rows (none, when the frame's time is spent already).
    static void StartFrameBudget();
    // Whether a dispatch has groups left to run.
    static bool Unfinished();
    // Runs the next rows of the unfinished dispatches, in order, under the budget.
    static void DispatchMore();

    // Groups that cover `threads` threads, `size` at a time: ceil(threads / size).
    static int GroupsFor(int threads, unsigned size);

    // How many dispatches ran (all their groups), for tests and measurements.
    std::uint64_t DispatchCount() const { return dispatches_; }

private:
    struct Binding {
        TexturePtr texture;
        bool writable = false;
    };
    struct Kernel {
        KernelDefinition definition;
        std::map<std::string, Binding, std::less<>> bindings;
    };

    void Set(std::string_view name, KernelArgs::Value value, ComputeParamKind kind);
    const KernelParam* Declared(std::string_view name) const;
    const Kernel* KernelAt(int kernel, const char* what) const;
    // Fills `args` for a dispatch; false (with a message) when something is missing.
    bool Gather(const Kernel& kernel, KernelArgs& args) const;
    void Report(const std::string& message) const;

    std::string name_;
    std::vector<Kernel> kernels_;
    std::map<std::string, KernelArgs::Value, std::less<>> values_;
    std::uint64_t dispatches_ = 0;
    mutable std::set<std::string> reported_;  // each message once
};

}  // namespace eng
