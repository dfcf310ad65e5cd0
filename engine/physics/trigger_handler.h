#pragma once
// What a component that answers trigger volumes implements beside Component:
// the physics world tells every enabled component of both objects of a trigger
// pair that is a TriggerHandler; `other` is the collider of the other object.
namespace Engine {

class Collider;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    TriggerHandler() = default;
};

}  // namespace Engine
