/*
 * Checks, shapes and runs kernels on the processor for each dispatch. Parameters and bindings are
 * checked against the kernels' declarations when set, and gathered again by name when a dispatch
 * starts. The kernel's entry then returns a group body, and the groups it may reach are cut into
 * rows held by GroupRows. With no budget the rows run at once, on the calling thread or the
 * workers; with one they run in slices, and what is left waits in a queue shared by all shaders.
 * DispatchMore continues that queue, and a new Dispatch empties it first, so work stays in order.
 */
#include "engine/gfx/ComputeShader.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/gfx/BandWorkers.h"
#include "engine/gfx/RenderTarget.h"

namespace eng {
namespace {

// One pool for every dispatch: dispatches run on the main thread, one at a time.
BandWorkers& DispatchWorkers() {
    // Built on first use, so a program whose dispatches are all small or under a budget never
    // makes the pool.
    static BandWorkers workers;
    return workers;
}

// Gather compares this with the declared kind. Int is what remains after the two tests, so a new
// alternative in Value needs its own test here.
ComputeParamKind KindOf(const KernelArgs::Value& value) {
    if (std::holds_alternative<float>(value)) return ComputeParamKind::Float;
    if (std::holds_alternative<Vec4>(value)) return ComputeParamKind::Vector;
    return ComputeParamKind::Int;
}

// The texels of one group, inside a texture of w x h.
RectInt GroupTexels(const ThreadGroup& group, int w, int h) {
    // With groups of 8 x 8, group (2, 1) starts at texel (16, 8); in a texture 20 wide its box is
    // cut to 4 x 8.
    const ThreadId first = group.FirstThread();
    const RectInt box{static_cast<int>(first.x), static_cast<int>(first.y),
                      static_cast<int>(group.size.x), static_cast<int>(group.size.y)};
    return box.Intersect({0, 0, w, h});
}

// The rows of groups of one dispatch, from the next one to run. A row is one row of groups
// (in y, layer after layer in z), each of its groups from x0 to x1.
struct GroupRows {
    GroupBody body;
    std::vector<TexturePtr> bound;  // kept alive while rows are left
    // Plain pointers into textures that `bound` keeps alive, so the two must be moved and dropped
    // together.
    std::vector<Texture*> written;
    int w = 0, h = 0;               // the texels the groups can write
    ThreadGroupSize size;
    // Groups run from x0 up to but not including x1; y0 is the first group row in each layer, and
    // `rows` counts those of all layers.
    int x0 = 0, x1 = 0, y0 = 0, rowsPerLayer = 0, rows = 0;
    int next = 0;

    // Runs row `row`; the box of the groups that wrote.
    RectInt Run(int row) const {
        // With y0 = 2 and 3 rows per layer, row 4 is y = 2 + 1 = 3 in layer z = 1.
        ThreadGroup group{{0, static_cast<unsigned>(y0 + row % rowsPerLayer),
                           static_cast<unsigned>(row / rowsPerLayer)},
                          size};
        RectInt box{};
        for (int x = x0; x < x1; ++x) {
            group.id.x = static_cast<unsigned>(x);
            // A group that wrote counts with its whole box, since the body says only whether it
            // wrote, not where.
            if (body(group)) box = box.Union(GroupTexels(group, w, h));
        }
        return box;
    }
    void Upload(const RectInt& changed) const {
        if (changed.Empty()) return;
        // The box was cut to the largest written texture, so it is cut again to each texture's own
        // size.
        for (Texture* t : written) t->Apply(changed.Intersect({0, 0, t->Width(), t->Height()}));
    }
    bool Done() const { return next >= rows; }
};

using Clock = std::chrono::steady_clock;

// 0 means no budget: Dispatch then runs everything before it returns.
double dispatchBudgetMs = 0;
// When the page's frame began (StartFrameBudget), if it said; the budget counts from there.
std::optional<Clock::time_point> frameStart;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
// Dispatches a budget left unfinished, oldest first; only the main thread touches it.
std::deque<GroupRows>& UnfinishedRows() {
    static std::deque<GroupRows> rows;
    return rows;
}

// Runs the next rows of `rows` until the budget counted from `start` is spent (at least one
// row, when `atLeastOne`); true when it has none left.
bool RunForBudget(GroupRows& rows, Clock::time_point start, bool atLeastOne) {
    RectInt changed{};
    // Without the promise of one row, a budget already spent runs nothing, and the untouched rows
    // are queued by the caller.
    if (!atLeastOne && MillisecondsSince(start) >= dispatchBudgetMs) return rows.Done();
    while (!rows.Done()) {
        changed = changed.Union(rows.Run(rows.next++));
        // The clock is read after a whole row, so a call can pass its budget by as much as one row
        // takes.
        if (MillisecondsSince(start) >= dispatchBudgetMs) break;
    }
    // One upload per slice, covering the rows run in this call only; the next slice uploads its
    // own.
    rows.Upload(changed);
    return rows.Done();
}

// Ignores the budget and runs on the calling thread. Clearing the queue also lets go of the
// textures the dispatches held.
void FinishUnfinished() {
    for (GroupRows& rows : UnfinishedRows()) {
        RectInt changed{};
        while (!rows.Done()) changed = changed.Union(rows.Run(rows.next++));
        rows.Upload(changed);
    }
    UnfinishedRows().clear();
}

}  // namespace

void ComputeShader::SetDispatchBudget(double milliseconds) {
    // A negative budget counts as 0. Rows already queued stay there, to be run by DispatchMore or
    // the next Dispatch.
    dispatchBudgetMs = std::max(0.0, milliseconds);
    frameStart.reset();
}

bool ComputeShader::Unfinished() {
    return !UnfinishedRows().empty();
}

void ComputeShader::StartFrameBudget() {
    frameStart = Clock::now();
}

void ComputeShader::DispatchMore() {
    // One start serves the whole queue, so several unfinished dispatches share a single budget
    // instead of getting one each.
    const Clock::time_point start = frameStart.value_or(Clock::now());
    auto& queue = UnfinishedRows();
    while (!queue.empty()) {
        // At least one row runs per call even when the frame's time is gone, so the queue always
        // moves forward.
        if (!RunForBudget(queue.front(), start, true)) return;
        queue.pop_front();
        // Checked before going to the next dispatch, which would otherwise run its promised row
        // after the time was spent.
        if (MillisecondsSince(start) >= dispatchBudgetMs) return;
    }
}

const char* KindName(ComputeParamKind kind) {
    switch (kind) {
        case ComputeParamKind::Float:
            return "a float";
        case ComputeParamKind::Vector:
            return "a vector";
        case ComputeParamKind::Int:
            return "an integer";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// --- KernelArgs --------------------------------------------------------------------------

const KernelArgs::Value* KernelArgs::Find(std::string_view name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return &it->second;
    Log::Error("compute kernel asked for parameter '" + std::string(name) +
               "', which it did not declare");
    return nullptr;
}

// An unknown name is logged by Find and a value of another kind is not; both give 0, so a kernel
// keeps running. Vector and Int do the same.
float KernelArgs::Float(std::string_view name) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
}

Vec4 KernelArgs::Vector(std::string_view name) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<Vec4>(*v) ? std::get<Vec4>(*v) : Vec4{};
}

int KernelArgs::Int(std::string_view name) const {
    const Value* v = Find(name);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

Texture* KernelArgs::FindTexture(std::string_view name) const {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Log::Error("compute kernel asked for texture '" + std::string(name) +
               "', which it did not declare");
    static Texture none(1, 1);
    return &none;
}

const Texture& KernelArgs::Read(std::string_view name) const {
    return *FindTexture(name);
}

Texture& KernelArgs::ReadWrite(std::string_view name) const {
    return *FindTexture(name);
}

// --- ComputeShader -----------------------------------------------------------------------

ComputeShader::ComputeShader(std::string name) : name_(std::move(name)) {}

void ComputeShader::Report(const std::string& message) const {
    // insert tells whether the message is new, so a dispatch that fails the same way every frame
    // logs once per shader. A message with another number in it counts as new.
    if (reported_.insert(message).second) {
        Log::Warning("compute shader '" + name_ + "': " + message);
    }
}

void ComputeShader::AddKernel(KernelDefinition kernel) {
    for (Kernel& k : kernels_) {
        if (k.definition.name == kernel.name) {
            // The replaced kernel keeps its index, so indices callers hold stay valid, but its
            // bindings are dropped and its textures must be bound again.
            k = Kernel{std::move(kernel), {}};
            return;
        }
    }
    kernels_.push_back(Kernel{std::move(kernel), {}});
}

int ComputeShader::FindKernel(std::string_view name) const {
    for (size_t i = 0; i < kernels_.size(); ++i) {
        if (kernels_[i].definition.name == name) return static_cast<int>(i);
    }
    // The -1 may be passed on: KernelAt refuses it with a message. HasKernel asks the same
    // question silently.
    Report("has no kernel '" + std::string(name) + "'");
    return -1;
}

bool ComputeShader::HasKernel(std::string_view name) const {
    return std::any_of(kernels_.begin(), kernels_.end(),
                       [&](const Kernel& k) { return k.definition.name == name; });
}

// Searches all kernels, since parameters belong to the shader; where several declare a name, the
// first one's kind is what Set checks.
const KernelParam* ComputeShader::Declared(std::string_view name) const {
    for (const Kernel& k : kernels_) {
        for (const KernelParam& p : k.definition.params) {
            if (p.name == name) return &p;
        }
    }
    return nullptr;
}

void ComputeShader::Set(std::string_view name, KernelArgs::Value value, ComputeParamKind kind) {
    const KernelParam* declared = Declared(name);
    if (!declared) {
        Report("no kernel has a parameter '" + std::string(name) + "'; not set");
        return;
    }
    if (declared->kind != kind) {
        Report("parameter '" + std::string(name) + "' is " + KindName(declared->kind) + ", not " +
               KindName(kind) + "; not set");
        return;
    }
    // Reached only after both checks, so a refused call leaves the earlier value in place.
    values_[std::string(name)] = value;
}

void ComputeShader::SetFloat(std::string_view name, float value) {
    Set(name, value, ComputeParamKind::Float);
}
void ComputeShader::SetVector(std::string_view name, Vec4 value) {
    Set(name, value, ComputeParamKind::Vector);
}
void ComputeShader::SetInt(std::string_view name, int value) {
    Set(name, value, ComputeParamKind::Int);
}

const ComputeShader::Kernel* ComputeShader::KernelAt(int kernel, const char* what) const {
    if (kernel >= 0 && kernel < static_cast<int>(kernels_.size())) return &kernels_[kernel];
    Report(std::string("no kernel number ") + std::to_string(kernel) + " to " + what);
    return nullptr;
}

void ComputeShader::SetTexture(int kernel, std::string_view name, TexturePtr texture) {
    if (!KernelAt(kernel, "bind a texture to")) return;
    // KernelAt returns a const kernel, so the checked index is used again to get one that can be
    // changed.
    Kernel& k = kernels_[kernel];
    const auto& slots = k.definition.textures;
    auto slot = std::find_if(slots.begin(), slots.end(),
                             [&](const KernelTexture& t) { return t.name == name; });
    const std::string where = "'" + std::string(name) + "' of kernel '" + k.definition.name + "'";
    if (slot == slots.end()) {
        Report("kernel '" + k.definition.name + "' has no texture '" + std::string(name) +
               "'; not bound");
        return;
    }
    if (!texture) {
        Report("no texture given for " + where + "; not bound");
        return;
    }
    // A bare texture has no random-write check to pass, so written slots are served only by the
    // RenderTarget overload.
    if (slot->access == TextureAccess::ReadWrite) {
        Report(where + " is written: it takes a render target made for random writes; not bound");
        return;
    }
    k.bindings[std::string(name)] = {std::move(texture), false};
}

void ComputeShader::SetTexture(int kernel, std::string_view name, RenderTarget& target) {
    if (!KernelAt(kernel, "bind a texture to")) return;
    Kernel& k = kernels_[kernel];
    const auto& slots = k.definition.textures;
    auto slot = std::find_if(slots.begin(), slots.end(),
                             [&](const KernelTexture& t) { return t.name == name; });
    if (slot == slots.end()) {
        Report("kernel '" + k.definition.name + "' has no texture '" + std::string(name) +
               "'; not bound");
        return;
    }
    // EnableRandomWrite is called for written slots only; a target bound for reading is left as it
    // was made.
    if (slot->access == TextureAccess::ReadWrite && !target.EnableRandomWrite()) {
        Report("'" + std::string(name) + "' of kernel '" + k.definition.name +
               "' is written, and the render target was not made for random writes; not bound");
        return;
    }
    // The flag decides later whether Dispatch sizes its boxes by this texture and uploads it.
    k.bindings[std::string(name)] = {target.ColourTexture(),
                                     slot->access == TextureAccess::ReadWrite};
}

ThreadGroupSize ComputeShader::GetKernelThreadGroupSizes(int kernel) const {
    const Kernel* k = KernelAt(kernel, "ask the thread-group size of");
    // A wrong index gives 1 x 1 x 1, so a caller that divides by the size does not divide by zero.
    return k ? k->definition.threadGroupSize : ThreadGroupSize{};
}

void ComputeShader::GetKernelThreadGroupSizes(int kernel, unsigned& x, unsigned& y,
                                              unsigned& z) const {
    const ThreadGroupSize size = GetKernelThreadGroupSizes(kernel);
    x = size.x;
    y = size.y;
    z = size.z;
}

int ComputeShader::GroupsFor(int threads, unsigned size) {
    if (threads <= 0 || size == 0) return 0;
    const long long s = size;
    // 20 threads in groups of 8 give (20 + 7) / 8 = 3. The sum is made in long long because it
    // could overflow an int near its limit.
    return static_cast<int>((threads + s - 1) / s);
}

bool ComputeShader::Gather(const Kernel& kernel, KernelArgs& args) const {
    const std::string& kname = kernel.definition.name;
    for (const KernelParam& p : kernel.definition.params) {
        auto it = values_.find(p.name);
        // The kind is checked again because Set looked at one declaration of the name, and this
        // kernel's may differ.
        if (it == values_.end() || KindOf(it->second) != p.kind) {
            Report("parameter '" + p.name + "' of kernel '" + kname +
                   "' was never set; not dispatched");
            return false;
        }
        args.values_[p.name] = it->second;
    }
    for (const KernelTexture& t : kernel.definition.textures) {
        auto it = kernel.bindings.find(t.name);
        if (it == kernel.bindings.end() || !it->second.texture) {
            Report("texture '" + t.name + "' is not bound to kernel '" + kname +
                   "'; not dispatched");
            return false;
        }
        // A plain pointer: the binding owns the texture now, and Dispatch copies that ownership
        // into `bound` for rows that run later.
        args.textures_[t.name] = it->second.texture.get();
    }
    return true;
}

// Every check comes before the entry runs, so a refused dispatch writes nothing of its own; the
// older unfinished ones are completed even then.
void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    // What was asked for before runs first.
    FinishUnfinished();
    const Kernel* k = KernelAt(kernel, "dispatch");
    if (!k) return;
    const std::string& kname = k->definition.name;
    if (groupsX <= 0 || groupsY <= 0 || groupsZ <= 0 || groupsX > kMaxGroups ||
        groupsY > kMaxGroups || groupsZ > kMaxGroups) {
        Report("kernel '" + kname + "' dispatched with " + std::to_string(groupsX) + " x " +
               std::to_string(groupsY) + " x " + std::to_string(groupsZ) + " groups (each 1 to " +
               std::to_string(kMaxGroups) + "); not dispatched");
        return;
    }
    if (!k->definition.entry) {
        Report("kernel '" + kname + "' has no code; not dispatched");
        return;
    }
    KernelArgs args;
    if (!Gather(*k, args)) return;
    args.groupSize = k->definition.threadGroupSize;
    args.groupCount = {static_cast<unsigned>(groupsX), static_cast<unsigned>(groupsY),
                       static_cast<unsigned>(groupsZ)};
    GroupRows run;
    // The entry runs once, here on the calling thread, and may set args.reach_ through
    // SkipGroupsOutside, so the box is read only after this call.
    run.body = k->definition.entry(args);
    // Counted once the entry has run, so a dispatch whose body is empty or whose box misses every
    // group counts too.
    ++dispatches_;
    if (!run.body) return;

    for (const auto& [name, binding] : k->bindings) {
        // Textures that are only read are held as well, since a body run in a later frame may
        // still refer to them.
        run.bound.push_back(binding.texture);
        if (binding.writable) run.written.push_back(binding.texture.get());
    }
    for (Texture* t : run.written) {
        // The largest width and height, so a group's box is not cut short for any written texture.
        run.w = std::max(run.w, t->Width());
        run.h = std::max(run.h, t->Height());
    }
    // The groups that can do anything: all, or those that reach the kernel's box.
    const ThreadGroupSize size = args.groupSize;
    run.size = size;
    int x0 = 0, x1 = groupsX, y0 = 0, y1 = groupsY;
    if (args.reach_) {
        const RectInt r = *args.reach_;
        if (r.Empty()) return;
        auto first = [](int texel, unsigned groupSize, int groups) {
            // Negative texels go to group 0, and a box past the last group gives `groups`, which
            // leaves an empty range.
            return std::clamp(texel < 0 ? 0 : texel / static_cast<int>(groupSize), 0, groups);
        };
        x0 = first(r.x, size.x, groupsX);
        // A box from texel 20 to 30 with groups of 8 gives x0 = 20 / 8 = 2 and x1 = 4, so groups 2
        // and 3 run. The lower limit x0 keeps the range from turning negative.
        x1 = std::clamp(GroupsFor(r.Right(), size.x), x0, groupsX);
        y0 = first(r.y, size.y, groupsY);
        y1 = std::clamp(GroupsFor(r.Top(), size.y), y0, groupsY);
        if (x0 >= x1 || y0 >= y1) return;
    }
    run.x0 = x0;
    run.x1 = x1;
    run.y0 = y0;
    run.rowsPerLayer = y1 - y0;
    // The box limits x and y only, so each of the groupsZ layers runs the same rows.
    run.rows = run.rowsPerLayer * groupsZ;

    if (dispatchBudgetMs > 0) {
        // One row of groups after another on this thread, until the budget is spent.
        // Counted from the page frame's start when it was told: what the frame did before
        // the dispatch leaves it less time, maybe none.
        const bool ownStart = !frameStart;
        // Without a told frame start, this call counts from now and runs at least one row; with
        // one, it may run none and leave all to DispatchMore.
        if (!RunForBudget(run, frameStart.value_or(Clock::now()), ownStart)) {
            UnfinishedRows().push_back(std::move(run));
        }
        return;
    }
    // Each row keeps the box of the groups that wrote.
    std::vector<RectInt> wrote(run.rows);
    // Each row writes only its own element, so the workers need no lock; the boxes are joined
    // after all rows are done.
    auto runRow = [&](int row) { wrote[row] = run.Run(row); };
    // Waking the workers costs more than a few thousand invocations.
    constexpr long long kThreadedInvocations = 32 * 1024;
    // The cast comes first so the whole product is made in 64 bits. 32 x 16 groups of 8 x 8 x 1
    // make 32768, just enough for the workers.
    const long long invocations =
        static_cast<long long>(x1 - x0) * run.rows * size.x * size.y * size.z;
    // A row is the smallest share a worker gets, so a single row gains nothing from the pool
    // however wide it is.
    if (run.rows == 1 || invocations < kThreadedInvocations) {
        for (int row = 0; row < run.rows; ++row) runRow(row);
    } else {
        DispatchWorkers().Run(run.rows, runRow);
    }
    RectInt changed{};
    for (const RectInt& r : wrote) changed = changed.Union(r);
    // One upload for the whole dispatch, of the box around everything written; it stays empty, and
    // nothing is uploaded, when no group wrote.
    run.Upload(changed);
}

}  // namespace eng
