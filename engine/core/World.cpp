/*
 * Keeps the game's objects and components and drives them through each frame. Shared pointers in
 * two flat lists own them, while the root, camera, hook and pending lists hold raw pointers, so
 * destroying an object has to clear it from those too. Inside a build, OnCreate waits until the
 * whole tree stands; OnStart follows in a later pass. Destroy and LoadScene only note a request
 * for the end of the frame, whereas LoadSceneNow acts within the call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace eng {

World::World(std::shared_ptr<Prefs> prefs)
    : prefs_(prefs ? std::move(prefs) : std::make_shared<Prefs>()) {
    // The clock is static and so shared by all worlds: a new world sets it back to zero for every
    // sequence.
    SequenceClock::now = 0;
    SequenceClock::frame = 0;
}

World::~World() {
    // Components go first, so none of them outlives the objects it refers to.
    for (auto& o : objects_) o->components_.clear();
    cameras_.clear();
    // This list shares ownership with the objects' own lists, so components cleared above may live
    // until here, while their objects still exist.
    components_.clear();
    objects_.clear();
}

Object& World::CreateObject(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(*this, std::move(name));
    Object& ref = *object;
    objects_.push_back(std::move(object));
    rootsStale_ = true;
    if (parent) ref.AttachTo(parent);
    return ref;
}

Object& World::Instantiate(const ObjectTemplate& tmpl, Object* parent) {
    // Holds back OnCreate until the template has built everything, so a hook can find siblings and
    // children that were added after it.
    BeginBuild();
    Object& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    EndBuild();
    return root;
}

// Flags the whole subtree at once. The objects stay in memory, but name searches, camera choice,
// creation and sequences pass them over from now on.
void World::MarkDestroying(Object& o) {
    o.Walk([](Object& each) { each.destroying_ = true; });
    o.NoteHitTestChange();  // what it holds is no longer there to touch
}

void World::Destroy(Object& object) {
    // A descendant of an object already being destroyed carries the flag too, so it is not queued
    // a second time.
    if (object.destroying_) return;
    MarkDestroying(object);
    pendingDestroy_.push_back(&object);
}

void World::KeepAcrossLoads(Object& object) {
    // A scene change looks at the kept flag of root objects only, so a kept object must not stay
    // under a parent that may go.
    if (object.parent_) object.SetParent(nullptr, true);
    object.kept_ = true;
}

Object* World::FindByName(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name && !o->destroying_ && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

// The first name may match an active object anywhere, not just a root; each further name must be
// an active direct child. For "A/B", FindByName finds A, then the cut from index 2 runs to the end
// and gives "B". Among children of the same name the first is taken, with no return to try another
// branch.
Object* World::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    Object* object = FindByName(path.substr(0, slash));
    for (size_t from = slash; object && from != std::string_view::npos;) {
        const size_t next = path.find('/', from + 1);
        const std::string_view name = path.substr(from + 1, next - from - 1);
        Object* found = nullptr;
        for (Object* child : object->Children()) {
            if (child->Name() == name && child->ActiveInHierarchy()) {
                found = child;
                break;
            }
        }
        object = found;
        from = next;
    }
    return object;
}

const std::vector<Object*>& World::Roots() const {
    if (rootsStale_) {
        rootsStale_ = false;
        roots_.clear();
        for (const auto& o : objects_) {
            if (!o->parent_) roots_.push_back(o.get());
        }
    }
    return roots_;
}

// --- creation ------------------------------------------------------------------------

Component* World::FirstCamera() const {
    for (Component* c : cameras_) {
        if (!c->Owner().IsBeingDestroyed() && c->Owner().ActiveInHierarchy()) return c;
    }
    return nullptr;
}

// Inside a build the component waits for EndBuild. Outside one it is created at once if its owner
// is active; otherwise OnActivated creates it later.
void World::OnComponentAdded(Component& c) {
    if (c.IsKind(EngineKind::kCamera)) cameras_.push_back(&c);
    if (building_ > 0) {
        pendingCreate_.push_back(&c);
    } else if (c.Owner().ActiveInHierarchy()) {
        RunCreate(c);
    }
}

void World::RunCreate(Component& c) {
    if (c.created_ || c.Owner().destroying_) return;
    // Set before the hook runs, so that a hook which switches its own object off and on cannot
    // have OnCreate called twice.
    c.created_ = true;
    startsWaiting_ = true;
    c.OnCreate();
}

void World::EndBuild() {
    // Builds nest: an Instantiate inside a scene builder takes the count from 2 to 1 and returns
    // here, and only the outermost end creates the components.
    if (--building_ > 0) return;
    // Hooks may add components, which run at once now that the build is over.
    std::vector<Component*> pending;
    // Emptied before any hook runs, because a hook may instantiate a template whose own EndBuild
    // uses this list again.
    pending.swap(pendingCreate_);
    for (Component* c : pending) {
        // Components left out here keep created_ false, which is how OnActivated recognises them
        // later.
        if (c->Owner().ActiveInHierarchy()) RunCreate(*c);
    }
}

void World::OnActivated(Object& o) {
    startsWaiting_ = true;      // what was made switched off may start now
    if (building_ > 0) return;  // the end of the build creates them
    // Gathered before any hook is called, since hooks may add components or children to what is
    // being walked. The owner is checked again before each call, as an earlier hook may have
    // switched it off.
    std::vector<Component*> toCreate, reactivated;
    o.Walk(
        [&](Object& each) {
            for (auto& c : each.components_) {
                (c->created_ ? reactivated : toCreate).push_back(c.get());
            }
        },
        false);
    for (Component* c : reactivated) {
        if (c->Owner().ActiveInHierarchy() && !c->Owner().IsBeingDestroyed()) c->OnReactivated();
    }
    for (Component* c : toCreate) {
        if (c->Owner().ActiveInHierarchy()) RunCreate(*c);
    }
}

// --- scenes --------------------------------------------------------------------------

void World::RegisterScene(int index, std::string name, SceneBuilder builder) {
    // Registering an index again replaces the whole entry, including a preparer set before.
    scenes_[index] = {std::move(name), std::move(builder), nullptr};
}

bool World::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Warning("scene " + std::to_string(index) + " is not registered; staying in scene " +
                     std::to_string(currentScene_));
        return false;
    }
    requestedScene_ = index;
    return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int index) {
    auto handle = std::make_shared<SceneLoad>();
    handle->scene = index;
    if (!HasScene(index)) {
        Log::Warning("scene " + std::to_string(index) + " is not registered; staying in scene " +
                     std::to_string(currentScene_));
        handle->failed = true;
        return handle;
    }
    asyncLoad_ = handle;
    // Remembered so that the load waits for a later frame: requested in frame 10, it is taken up
    // at the end of frame 11 at the earliest.
    asyncRequestFrame_ = frame_;
    return handle;
}

void World::SetScenePreparer(int index, ScenePreparer preparer) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Warning("scene " + std::to_string(index) +
                     " is not registered; its preparer is dropped");
        return;
    }
    it->second.preparer = std::move(preparer);
}

void World::PrepareScene(int index) {
    // Only one scene is prepared at a time; jobs still queued for an earlier one are dropped, even
    // if this scene has no preparer.
    preparing_.clear();
    preparingScene_ = -1;
    auto it = scenes_.find(index);
    if (it == scenes_.end() || !it->second.preparer) return;
    for (PreparationJob& job : it->second.preparer(*this)) preparing_.push_back(std::move(job));
    preparingScene_ = index;
}

void World::RunPreparationJob() {
    if (preparing_.empty()) return;
    // Taken out of the queue before it runs, so a job that calls PrepareScene, which clears the
    // queue, does not destroy itself while running.
    PreparationJob job = std::move(preparing_.front());
    preparing_.pop_front();
    job();
}

void World::RunPreparationJobsForBudget() {
    if (preparationBudgetMs_ <= 0) {
        RunPreparationJob();
        return;
    }
    // One job whatever the frame's length, so that a device whose every frame is long still
    // gets the scene prepared; then more while the frame has time to spare.
    RunPreparationJob();
    using Ms = std::chrono::duration<double, std::milli>;
    // Time counts from the start of the frame and is checked between jobs only. With a budget of 4
    // ms, a job begun at 3.9 ms still runs to its end.
    while (!preparing_.empty() &&
           Ms(std::chrono::steady_clock::now() - frameBegan_).count() < preparationBudgetMs_) {
        RunPreparationJob();
    }
}

// Whatever of the scene's preparation is still to run is needed now; another scene's is not.
void World::FinishPreparing(int index) {
    if (preparingScene_ == index) {
        while (!preparing_.empty()) RunPreparationJob();
    }
    preparing_.clear();
    preparingScene_ = -1;
}

void World::LoadSceneNow(int index) {
    if (!HasScene(index)) {
        Log::Warning("scene " + std::to_string(index) + " is not registered");
        return;
    }
    FinishPreparing(index);
    ReplaceScene(index);
}

void World::ReplaceScene(int index) {
    // Collected first, because DestroyNow erases from objects_. Children need no entry of their
    // own, as they go with their root.
    std::vector<Object*> doomed;
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->kept_) doomed.push_back(o.get());
    }
    for (Object* o : doomed) {
        MarkDestroying(*o);
        DestroyNow(*o);
    }
    // OnDestroy hooks of the old scene still see the old index; the builder and the new OnCreate
    // hooks see the new one.
    currentScene_ = index;
    BeginBuild();
    scenes_[index].builder(*this);
    EndBuild();
    Log::Info("scene " + std::to_string(index) + " (" + scenes_[index].name + ") loaded");
}

void World::CarryOutSceneLoad() {
    int scene = -1;
    std::shared_ptr<SceneLoad> handle;
    if (asyncLoad_ && frame_ > asyncRequestFrame_) {
        handle = std::move(asyncLoad_);
        scene = handle->scene;
    }
    if (requestedScene_ >= 0) scene = requestedScene_;  // a synchronous load wins
    requestedScene_ = -1;
    if (scene < 0) return;
    if (loadInSteps_) {
        if (preparingScene_ != scene) FinishPreparing(scene);  // drops another scene's jobs
        // Nothing is loaded yet: the coming calls of Frame carry it out through LoadStep.
        stepped_ = {scene, false, std::move(handle)};
        return;
    }
    LoadSceneNow(scene);
    if (handle) {
        handle->isDone = true;
        handle->progress = 1;
    }
}

// Does one part of the load per frame: first preparation jobs for as many frames as they take,
// then the exchange of scenes, then the start pass, after which the handle reads as done.
void World::LoadStep() {
    SteppedLoad& load = stepped_;
    if (!load.built && !preparing_.empty()) {
        RunPreparationJobsForBudget();
        return;
    }
    if (!load.built) {
        preparingScene_ = -1;
        ReplaceScene(load.scene);
        load.built = true;
        if (load.handle) load.handle->progress = 0.9f;
        return;
    }
    RunStartPass();
    if (load.handle) {
        load.handle->isDone = true;
        load.handle->progress = 1;
    }
    stepped_ = {};
}

// --- one frame -----------------------------------------------------------------------

void World::Frame(float dt) {
    frameBegan_ = std::chrono::steady_clock::now();
    if (LoadingInSteps()) {
        LoadStep();
        return;
    }
    // Frames spent on a stepped load return before this, so game time and the frame number stand
    // still and waiting sequences do not advance.
    ++frame_;
    delta_ = dt;
    time_ += dt;
    SequenceClock::now = time_;
    SequenceClock::frame = frame_;

    input_.BeginFrame(time_);
    // Runs before the other hooks, so a component that became ready since the last frame has had
    // OnStart before its first fixed step or frame hook.
    RunStartPass();
    RunFixedSteps();
    if (pointerStage_) pointerStage_(*this);
    ForEachLive(frameHooks_, &Component::OnFrame, Component::kQuietFrame);
    ResumeSequences();
    if (renderStage_) renderStage_(*this);
    ForEachLive(afterRenderHooks_, &Component::OnAfterRender, Component::kQuietAfterRender);
    EndOfFrame();
}

void World::RunStartPass() {
    if (!startsWaiting_) return;
    // Repeats until nothing is ready, because an OnStart may create or activate components that
    // should start in this same pass.
    for (;;) {
        std::vector<Component*> toStart;
        for (const auto& c : components_) {
            if (c->created_ && !c->started_ && c->IsActiveAndEnabled()) toStart.push_back(c.get());
        }
        if (toStart.empty()) {
            startsWaiting_ = false;  // none is ready: the next pass waits for a change
            return;
        }
        HookListsStale();
        // Stable, so components with equal StartOrder keep their order in components_.
        std::stable_sort(toStart.begin(), toStart.end(), [](Component* a, Component* b) {
            return a->StartOrder() < b->StartOrder();
        });
        for (Component* c : toStart) {
            // An earlier OnStart in this round may have disabled this one.
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

void World::RunFixedSteps() {
    // Time short of a whole step is carried over. With a step of 0.02 s and a frame of 0.05 s, two
    // steps run and 0.01 s remains.
    fixedAccumulator_ += delta_;
    // At most a handful per frame, so a long stall does not snowball.
    for (int steps = 0; fixedAccumulator_ >= fixedDeltaTime && steps < 8; ++steps) {
        fixedAccumulator_ -= fixedDeltaTime;
        ForEachLive(fixedStepHooks_, &Component::OnFixedStep, Component::kQuietFixedStep);
    }
    // After eight steps the backlog is given up: a 1 s stall at 0.02 s per step runs 0.16 s and
    // drops the other 0.84 s.
    if (fixedAccumulator_ >= fixedDeltaTime) fixedAccumulator_ = 0;
}

void World::HookListsStale() {
    fixedStepHooks_.stale = frameHooks_.stale = afterRenderHooks_.stale = true;
}

void World::ForEachLive(PickedComponents& picked, void (Component::*hook)(), std::uint8_t quiet) {
    if (picked.stale) {
        // Cleared before the hooks run, so a change they cause marks the list again for the next
        // call. Activity is not part of the list but is tested at each call, so switching an
        // object off needs no rebuild.
        picked.stale = false;
        picked.list.clear();
        for (const auto& c : components_) {
            if (c->started_ && !(c->quietHooks_ & quiet)) picked.list.push_back(c.get());
        }
    }
    // Components started by a hook wait for the next frame, as they would in a copy of the
    // list; the list itself changes only when a component is destroyed at once (a scene
    // loaded from a hook), which takes it out.
    for (size_t i = 0; i < picked.list.size(); ++i) {
        Component* c = picked.list[i];
        if (c->IsActiveAndEnabled()) (c->*hook)();
    }
}

void World::ResumeSequences() {
    if (sequenced_.stale) {
        sequenced_.stale = false;
        sequenced_.list.clear();
        for (const auto& c : components_) {
            if (!c->sequences_.empty()) sequenced_.list.push_back(c.get());
        }
    }
    for (size_t i = 0; i < sequenced_.list.size(); ++i) {
        Component* c = sequenced_.list[i];
        if (c->Owner().destroying_) continue;
        c->ResumeSequences();
        if (c->sequences_.empty()) sequenced_.stale = true;  // left out from the next frame
    }
}

void World::EndOfFrame() {
    // An OnDestroy hook may ask for further objects to be destroyed; they land in the emptied
    // queue and go in the next round of this same frame.
    while (!pendingDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        for (Object* o : batch) DestroyNow(*o);
    }
    RunPreparationJobsForBudget();
    CarryOutSceneLoad();
}

// Hooks run first, while the whole subtree is still linked and listed; they also run for
// components that never had OnCreate. Then the raw pointers are taken out of the lists, and only
// after that is the memory let go.
void World::DestroyNow(Object& root) {
    std::vector<Object*> doomed;
    root.Walk([&](Object& o) { doomed.push_back(&o); });
    for (Object* o : doomed) {
        for (auto& c : o->components_) c->OnDestroy();
    }
    // Takes the root out of its parent's children, which would otherwise keep a pointer to a freed
    // object.
    root.DetachFromParent();
    // Sets make each list below a single pass with quick lookups, however many objects go.
    std::unordered_set<const Object*> gone(doomed.begin(), doomed.end());
    std::unordered_set<const Component*> goneComponents;
    for (Object* o : doomed) {
        for (auto& c : o->components_) goneComponents.insert(c.get());
    }
    std::erase_if(pendingCreate_, [&](Component* c) { return goneComponents.count(c) > 0; });
    std::erase_if(pendingDestroy_, [&](Object* o) { return gone.count(o) > 0; });
    std::erase_if(components_, [&](const std::shared_ptr<Component>& c) {
        return goneComponents.count(c.get());
    });
    std::erase_if(cameras_, [&](const Component* c) { return goneComponents.count(c) > 0; });
    for (PickedComponents* picked : {&fixedStepHooks_, &frameHooks_, &afterRenderHooks_, &sequenced_}) {
        std::erase_if(picked->list, [&](const Component* c) { return goneComponents.count(c) > 0; });
    }
    // Components die before their objects, so a sequence never outlives its owner.
    for (Object* o : doomed) o->components_.clear();
    std::erase_if(objects_, [&](const std::shared_ptr<Object>& o) { return gone.count(o.get()); });
    rootsStale_ = true;
}

}  // namespace eng
