#pragma once
// Component: a piece of behaviour or data attached to a scene object. The
// engine calls the lifecycle moments below; a component overrides those it
// needs. Only components whose class overrides OnFrame, OnLateFrame or
// OnPhysicsStep are put on the per-frame lists (detected when the component is
// added), so empty moments cost nothing.
//
// Moments, in the order the engine keeps:
//   OnSetup      once, when its object is first active in the hierarchy (even if disabled)
//   OnActivate   each time it becomes enabled and active in the hierarchy
//   OnBegin      once, before its first per-frame call, only while enabled
//   OnPhysicsStep each physics step (0.02 s) while enabled
//   OnFrame      every frame while enabled
//   OnLateFrame  every frame after every OnFrame
//   OnDeactivate each time it stops being enabled-and-active; also before OnTeardown
//   OnTeardown   once, when it or its object is destroyed (end of the frame), if it was awoken
// Trigger and pointer notifications reach every enabled component of the
// objects involved.
#include <string>

#include "engine/core/frame_list.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;
struct PointerEventData;

class Component : public Object {
public:
    ~Component() override;

    /// The owning scene object, empty once it is destroyed.
    Ref<GameObject> entity() const { return ownerRef; }
    /// The owner's transform. Only valid while the object exists.
    Transform& placement() const;
    /// The world the object lives in. Only valid while the object exists.
    World& world() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool IsLive() const;

    /// Starts a routine owned by this component; it stops when the object is
    /// deactivated or destroyed, or by StopRoutine / StopAllRoutines (not when the
    /// component is disabled). Refused with a warning (empty handle) while the
    /// object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle moments.
    virtual void OnSetup() {}
    virtual void OnActivate() {}
    virtual void OnBegin() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDeactivate() {}
    virtual void OnTeardown() {}

    // Trigger volumes: `other` is the collider of the other object.
    virtual void OnOverlapBegin(Collider& /*other*/) {}
    virtual void OnOverlapStay(Collider& /*other*/) {}
    virtual void OnOverlapEnd(Collider& /*other*/) {}

    // Pointer notifications for the object under the pointer.
    virtual void OnPointerDown(PointerEventData& /*data*/) {}
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& /*data*/) {}
    virtual void OnEndDrag(PointerEventData& /*data*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectAssembly;
    friend class RoutineScheduler;
    GameObject* owner = nullptr;
    Ref<GameObject> ownerRef;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool active = false;         ///< OnActivate ran without a matching OnDeactivate.
    unsigned moments = 0;        ///< Which per-frame moments the class overrides (Moments:: bits).
    int listSlot[kFrameListCount] = {-1, -1, -1};  ///< Position on each FrameList, -1 when absent.
    int routineCount = 0;        ///< Routines running on this component.
};

}  // namespace Engine
