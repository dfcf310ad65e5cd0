#pragma once
// The outcome of an engine call that can fail for reasons the caller is
// expected to handle (broken data, a refused request, a file that is not
// there): success, or a failure with a code and a message. Callers decide on
// the code, never on the message, which is for people. Failures nobody can
// handle in place (a programming error, a lost GL context) still throw, and a
// loader may throw ContentError inside itself; its edge turns that into an
// outcome with ErrorCode::BadContent.
//
//   Status s = navMesh.Load(data);
//   if (!s) Log::Error(s.error());
//
//   Result<NavMeshData> baked = BakeNavMesh(input, settings);
//   if (baked) Use(*baked);
//   else if (baked.code() == ErrorCode::NothingToDo) Skip();
//   else Report(baked.error());
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

/// Why an engine call failed. One list for the whole engine, so a caller can
/// tell "nothing there" from "broken" without reading the message.
enum class ErrorCode : std::uint8_t {
    None = 0,      ///< Success.
    Failed,        ///< A failure with no more precise code.
    NotFound,      ///< A file, key, asset or name that is not there.
    BadContent,    ///< Outside input that is malformed or breaks a rule (located in the message).
    TooLarge,      ///< A size, count or depth beyond its limit.
    Cycle,         ///< References that lead back to themselves.
    Io,            ///< The operating system refused a read or write.
    Refused,       ///< A request the callee declines by design (a rule, a state).
    Unsupported,   ///< A feature this platform, driver or build does not offer.
    TimedOut,      ///< A deadline passed before an answer came.
    Cancelled,     ///< Stopped on request (quit, a newer request).
    NothingToDo,   ///< Valid input that yields nothing (no walkable geometry, an empty list).
};

/// The code's name, for logs and tests ("NotFound").
const char* ErrorCodeName(ErrorCode code);

/// Success, or a failure with its code and message.
class [[nodiscard]] Status {
public:
    Status() = default;  ///< Success.
    /// A failure; `message` says what went wrong (never empty), `code` why.
    static Status Fail(ErrorCode code, std::string message) { return Status(code, std::move(message)); }

    bool ok() const { return failure == ErrorCode::None; }
    explicit operator bool() const { return ok(); }
    /// Why it failed; None on success.
    ErrorCode code() const { return failure; }
    /// What went wrong; empty on success.
    const std::string& error() const { return message; }

private:
    Status(ErrorCode c, std::string m)
        : message(m.empty() ? "failed" : std::move(m)), failure(c == ErrorCode::None ? ErrorCode::Failed : c) {}
    std::string message;
    ErrorCode failure = ErrorCode::None;
};

/// A value of type T, or a failure with its code and message.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : held(std::move(value)) {}  ///< Success with `value`.
    /// A failure; an ok `failure` still makes a failed result, since there is no value.
    Result(Status failure) : status(failure.ok() ? Status::Fail(ErrorCode::Failed, "no value") : std::move(failure)) {}

    bool ok() const { return held.has_value(); }
    explicit operator bool() const { return ok(); }
    /// Why it failed; None on success.
    ErrorCode code() const { return status.code(); }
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
