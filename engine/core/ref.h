#pragma once
// Ref<T>: the handle through which components, assets and scene objects refer
// to each other. It never owns; it reads as empty when its target has been
// destroyed (even if some shared owner still keeps the memory alive) or freed.
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const std::shared_ptr<T>& target) : weak(target), raw(target.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : weak(other.Weak()), raw(other.Raw()) {}

    /// The target, or null when empty or destroyed.
    T* Get() const { return (raw && !weak.expired() && !raw->IsDestroyed()) ? raw : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Shared ownership of a live target (null when empty or destroyed).
    std::shared_ptr<T> Lock() const { return Get() ? std::shared_ptr<T>(weak.lock(), raw) : nullptr; }

    void Reset(T* target = nullptr) {
        raw = target;
        if (target) weak = std::shared_ptr<const Object>(target->weak_from_this().lock(), target);
        else weak.reset();
    }

    /// Same target (two empty refs are equal, a destroyed target equals empty).
    template <class U>
    bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    const std::weak_ptr<const Object>& Weak() const { return weak; }
    T* Raw() const { return raw; }

private:
    std::weak_ptr<const Object> weak;
    T* raw = nullptr;
};

/// A Ref to the same target seen as T, empty when the target is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) { return Ref<T>(dynamic_cast<T*>(r.Get())); }

}  // namespace Engine
