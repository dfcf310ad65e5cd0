#pragma once
// What a component that answers the pointer implements beside Component: the
// event system hands each notification to every enabled component of the
// object under the pointer that is a PointerHandler, in component order.
namespace Engine {

struct PointerEventData;

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(PointerEventData& /*data*/) {}
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
    virtual void OnDrag(PointerEventData& /*data*/) {}
    virtual void OnEndDrag(PointerEventData& /*data*/) {}

protected:
    PointerHandler() = default;
};

}  // namespace Engine
