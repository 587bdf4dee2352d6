#pragma once
// The world: every live object, the scene registry, the clock and one frame's order.
//
// World::Frame(dt) runs, in this order:
//   1. this frame's input;
//   2. start hooks of components not yet started (start order, then creation order; see
//      Component::StartOrder), and then of those that these start hooks made;
//   3. fixed steps, as many as the accumulated time allows;
//   4. pointer events on colliders (the pointer stage);
//   5. frame hooks;
//   6. timed sequences;
//   7. rendering (the render stage), then after-render hooks;
//   8. end of frame: objects destroyed during the frame go, then a requested scene load.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneLoad.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"

namespace eng {

using SceneBuilder = std::function<void(World&)>;

class World {
public:
    explicit World(std::shared_ptr<Prefs> prefs = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    Object& Instantiate(const ObjectTemplate& tmpl, Object* parent);
    void Destroy(Object& object);          // at the end of the frame, with its descendants
    void KeepAcrossLoads(Object& object);  // becomes a root that no scene load destroys

    // Lookups see only live objects, never those being destroyed.
    template <class T>
    T* FindSingle() const;  // the first live, active instance, in creation order
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    Object* FindByName(std::string_view name) const;  // active objects only
    // The active object at a path of names: one found by name, then the names of children down
    // from it ("sun/NumberAnchor"). None when a step finds nothing.
    Object* FindPath(std::string_view path) const;
    // The first live, active camera-kind component, in creation order, from the world's own
    // short list of them: the main camera without a search through every component.
    Component* FirstCamera() const;
    // The objects without a parent, in creation order, kept from one change of the hierarchy
    // to the next (so a frame that changes none makes no list). The list holds until the next
    // change: to change the hierarchy while going through it, copy it first.
    const std::vector<Object*>& Roots() const;
    size_t ObjectCount() const { return objects_.size(); }

    // Scenes. Both loads replace the current scene at the end of a frame; the asynchronous
    // one completes one frame later and reports through its handle.
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    bool HasScene(int index) const { return scenes_.count(index) > 0; }
    bool LoadScene(int index);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int index);
    void LoadSceneNow(int index);  // at once: the first scene of a run, and tests
    int CurrentScene() const { return currentScene_; }

    // Preparing a scene ahead of its load (while a loading page shows): the scene's preparer
    // hands out small jobs that make what its build will need (pictures, generated art) into
    // caches; the world runs one a frame, at the end of the frame, and any left over just
    // before it builds that scene. Preparing another scene drops the jobs not yet run.
    using PreparationJob = std::function<void()>;
    using ScenePreparer = std::function<std::vector<PreparationJob>(World&)>;
    void SetScenePreparer(int index, ScenePreparer preparer);
    void PrepareScene(int index);  // nothing when the scene has no preparer
    size_t PreparationJobsLeft() const { return preparing_.size(); }
    int PreparingScene() const { return preparingScene_; }  // -1: none since the last load
    // With a budget, a frame runs jobs while it has lasted less than that since it began, so
    // that many small jobs fill the time a loading page's frames have to spare; a frame
    // already long (a large redraw) runs only its one. 0, the default: one job a frame.
    void SetPreparationBudget(double milliseconds) { preparationBudgetMs_ = milliseconds; }

    // Loads in steps, for a browser page, whose frames must each end soon: the frame that
    // carries out a load ends as usual, and each of the next frames does one step of it and
    // nothing else (no input, hooks or drawing, so the screen keeps its last picture, the
    // loading page): the scene's preparation jobs left (one, or a budget's worth, a frame), then
    // the old scene's end and the new one's build, then the new scene's start hooks. LoadSceneNow
    // stays at once.
    void SetLoadInSteps(bool on) { loadInSteps_ = on; }
    bool LoadingInSteps() const { return stepped_.scene >= 0; }

    // Building: creation hooks of components added inside a build run when it ends, once
    // their fields are set, in creation order. Builds nest.
    void BeginBuild() { ++building_; }
    void EndBuild();

    // One frame.
    void Frame(float dt);
    float DeltaTime() const { return delta_; }
    double Time() const { return time_; }
    std::uint64_t FrameCount() const { return frame_; }
    float fixedDeltaTime = 0.02f;

    // Counts the changes that can change which collider a world point touches: a collider or a
    // clip rectangle added, reshaped, switched on or off; an object that holds one (on itself
    // or below it) moved, switched on or off, given another parent or layer, or destroyed. The
    // pointer router asks the colliders again only when this or the pointer moved on.
    std::uint64_t HitTestVersion() const { return hitTestVersion_; }
    void NoteHitTestChange() { ++hitTestVersion_; }

    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    Prefs& GetPrefs() { return *prefs_; }
    Application& App() { return app_; }

    // Engine systems hook into the frame here.
    using Stage = std::function<void(World&)>;
    void SetPointerStage(Stage s) { pointerStage_ = std::move(s); }
    void SetRenderStage(Stage s) { renderStage_ = std::move(s); }

    // Shared engine services (compositor, mixer, ...), one per type.
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services_[typeid(T)] = std::move(service);
    }
    template <class T>
    T* GetService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Live components in creation order (used by engine systems).
    template <class F>
    void ForEachComponent(F&& f) const;

private:
    friend class Object;
    friend class Component;

    // Components picked out of the live ones, in creation order, by what a pass of the frame
    // looks for (a per-frame hook, running sequences), and picked again only when marked
    // stale: a component started, destroyed, found to leave the hook alone, given a sequence.
    // A still frame then looks at no other component.
    struct PickedComponents {
        std::vector<Component*> list;
        bool stale = true;
    };
    void OnComponentAdded(Component& c);
    void OnActivated(Object& o);
    void RunCreate(Component& c);
    void RunStartPass();
    void RunFixedSteps();
    // Calls the hook on every started, active and enabled component, but those whose kind
    // was found to leave it alone (`quiet`, one of Component's QuietHook bits).
    void ForEachLive(PickedComponents& picked, void (Component::*hook)(), std::uint8_t quiet);
    void HookListsStale();
    void ResumeSequences();
    void EndOfFrame();
    void DestroyNow(Object& root);
    void CarryOutSceneLoad();
    void MarkDestroying(Object& o);

    std::shared_ptr<Prefs> prefs_;
    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<Component*> cameras_;  // the components of kind kCamera, in creation order
    mutable std::vector<Object*> roots_;
    mutable bool rootsStale_ = true;
    std::vector<Component*> pendingCreate_;
    std::vector<Object*> pendingDestroy_;
    int building_ = 0;
    // Something may have become ready to start (made, switched on, enabled) since the last
    // start pass, which otherwise has nothing to look for.
    bool startsWaiting_ = false;
    PickedComponents fixedStepHooks_, frameHooks_, afterRenderHooks_, sequenced_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
        ScenePreparer preparer;
    };
    void RunPreparationJob();
    void RunPreparationJobsForBudget();
    void FinishPreparing(int index);
    void ReplaceScene(int index);  // the old scene goes, the new one is built
    void LoadStep();

    struct SteppedLoad {
        int scene = -1;
        bool built = false;
        std::shared_ptr<SceneLoad> handle;
    };
    bool loadInSteps_ = false;
    SteppedLoad stepped_;
    std::deque<PreparationJob> preparing_;
    int preparingScene_ = -1;
    double preparationBudgetMs_ = 0;
    std::chrono::steady_clock::time_point frameBegan_{};
    std::map<int, SceneEntry> scenes_;
    int currentScene_ = -1;
    int requestedScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::uint64_t asyncRequestFrame_ = 0;

    Input input_;
    Application app_;
    Stage pointerStage_, renderStage_;
    std::map<std::type_index, std::shared_ptr<void>> services_;

    float delta_ = 0;
    double time_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t hitTestVersion_ = 0;
};

template <class T>
T* World::FindSingle() const {
    for (const auto& c : components_) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && !c->Owner().IsBeingDestroyed() && c->Owner().ActiveInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        auto* t = dynamic_cast<T*>(c.get());
        if (!t || c->Owner().IsBeingDestroyed()) continue;
        if (includeInactive || c->Owner().ActiveInHierarchy()) out.push_back(t);
    }
    return out;
}

template <class F>
void World::ForEachComponent(F&& f) const {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->Owner().IsBeingDestroyed()) f(*c);
    }
}

}  // namespace eng
