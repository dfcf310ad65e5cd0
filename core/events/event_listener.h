#pragma once
// What a game event notifies. Events keep plain pointers to their listeners
// and never own them: a listener takes itself off every list before it goes
// away (see ListenWhileActive).

namespace Quillfen::Events {

class IEventListener {
public:
    virtual void OnEventRaised() = 0;

protected:
    ~IEventListener() = default;
};

/// A listener of an event that carries a value of type T.
template <class T>
class IValueEventListener {
public:
    virtual void OnEventRaised(T value) = 0;

protected:
    ~IValueEventListener() = default;
};

}  // namespace Quillfen::Events
