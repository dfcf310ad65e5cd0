#pragma once
// What a component that answers trigger volumes implements beside Component:
// the physics world tells every enabled component of both objects of a trigger
// pair that is a TriggerHandler; `other` is the collider of the other object.
namespace Engine {

class Collider;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;

    virtual void OnOverlapBegin(Collider& /*other*/) {}
    virtual void OnOverlapStay(Collider& /*other*/) {}
    virtual void OnOverlapEnd(Collider& /*other*/) {}

protected:
    TriggerHandler() = default;
};

}  // namespace Engine
