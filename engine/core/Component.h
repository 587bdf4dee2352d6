#pragma once
// The base of every component. Each hook is named by when it runs and does nothing unless
// a component overrides it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace eng {

class Object;
class World;

// The kinds of component that the engine's own passes look for on every object every frame
// (drawing, fading, clipping, pointer hits, the main camera): a flag each, so that those
// passes ask the flag instead of trying a dynamic_cast on every component.
enum class EngineKind : std::uint8_t {
    kRenderer = 1,
    kCanvasGroup = 2,
    kClipRect = 4,
    kCollider = 8,
    kCamera = 16,  // the world keeps these in a list of their own (World::FirstOfKind)
    kUiRect = 32,
};

class Component : public std::enable_shared_from_this<Component> {
public:
    // Is this component of that kind (the class marked itself so when made)?
    bool IsKind(EngineKind kind) const { return (kinds_ & static_cast<std::uint8_t>(kind)) != 0; }

    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& Owner() const { return *owner_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    bool Created() const { return created_; }

    // Hooks, in the order of an object's life. The three that the world calls on every
    // component every frame do nothing here but note that this kind of component leaves them
    // alone, so the world calls them no more (an override never calls these).
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() { LeavesHookAlone(kQuietFixedStep); }
    virtual void OnFrame() { LeavesHookAlone(kQuietFrame); }
    virtual void OnPointerPress() {}
    virtual void OnPointerRelease() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnAfterRender() { LeavesHookAlone(kQuietAfterRender); }
    // The object became active in the hierarchy again, after this component was created.
    virtual void OnReactivated() {}
    virtual void OnDestroy() {}

    // The start order of this kind of component, like an execution order per type: a class
    // overrides it to start before (lower) or after (higher) others, whatever order the scene
    // made them in. Each start pass starts the waiting components by start order, equal orders
    // in creation order; components made by those start hooks start later in the same pass,
    // again by their own order.
    virtual int StartOrder() const { return 0; }

    // Runs the sequence's first step now (it already has, inside the call that made it)
    // and keeps it, to be resumed every frame until it ends or this component is destroyed.
    void StartSequence(Sequence sequence);
    int RunningSequences() const;

protected:
    Component() = default;
    explicit Component(EngineKind kind) : kinds_(static_cast<std::uint8_t>(kind)) {}
    // A collider's or clip rectangle's shape changed: the world's hit tests may answer
    // otherwise now (nothing to tell before the component is on an object).
    void NoteHitTestChange() const;

private:
    friend class Object;
    friend class World;
    void ResumeSequences();

    // The per-frame hooks found to be the base's, a bit each.
    enum QuietHook : std::uint8_t { kQuietFixedStep = 1, kQuietFrame = 2, kQuietAfterRender = 4 };
    // Notes the bit and has the world leave this component out of that hook's calls.
    void LeavesHookAlone(std::uint8_t hook);

    Object* owner_ = nullptr;
    std::uint8_t kinds_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    std::uint8_t quietHooks_ = 0;
    std::vector<Sequence> sequences_;
};

}  // namespace eng
