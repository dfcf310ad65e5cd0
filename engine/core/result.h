#pragma once
// The outcome of an engine call that can fail for reasons the caller is
// expected to handle (broken data, a refused request): success, or a message
// saying what went wrong. Failures nobody can handle in place (a programming
// error, a lost GL context) still throw.
//
//   Status s = navMesh.Load(data);
//   if (!s) Log::Error(s.error());
//
//   Result<NavMeshData> baked = BakeNavMesh(input, settings);
//   if (baked) Use(*baked); else Report(baked.error());
#include <optional>
#include <string>
#include <utility>

namespace Engine {

/// Success, or a failure with its message.
class [[nodiscard]] Status {
public:
    Status() = default;  ///< Success.
    /// A failure; `message` says what went wrong (never empty).
    static Status Fail(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed; }
    explicit operator bool() const { return ok(); }
    /// What went wrong; empty on success.
    const std::string& error() const { return message; }

private:
    explicit Status(std::string m) : message(m.empty() ? "failed" : std::move(m)), failed(true) {}
    std::string message;
    bool failed = false;
};

/// A value of type T, or a failure with its message.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : held(std::move(value)) {}  ///< Success with `value`.
    /// A failure; an ok `failure` still makes a failed result, since there is no value.
    Result(Status failure) : status(failure.ok() ? Status::Fail("no value") : std::move(failure)) {}

    bool ok() const { return held.has_value(); }
    explicit operator bool() const { return ok(); }
    /// What went wrong; empty on success.
    const std::string& error() const { return status.error(); }
    /// The failure as a Status (ok on success), to pass it on.
    const Status& state() const { return status; }

    /// The value; asked of a failed result it throws std::bad_optional_access, a programming error.
    T& value() & { return held.value(); }
    const T& value() const& { return held.value(); }
    T&& value() && { return std::move(held.value()); }
    T& operator*() & { return *held; }
    const T& operator*() const& { return *held; }
    T* operator->() { return &*held; }
    const T* operator->() const { return &*held; }

private:
    std::optional<T> held;
    Status status;
};

}  // namespace Engine
