#pragma once
// What C++20 offers that some standard libraries still lack, in one place:
// libc++ 13 (the browser build's) has coroutines only as
// <experimental/coroutine> and no std::to_chars / std::from_chars for floats.
// Code uses the names here; on a complete library they are the std ones.
#include <charconv>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>
#define QF_FLOAT_CHARCONV_FALLBACK 1
#else
#include <coroutine>
#define QF_FLOAT_CHARCONV_FALLBACK 0
#endif

namespace Engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
template <typename Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
#else
template <typename Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
#endif

/// The shortest text that reads back as `value`, as std::to_chars(first, last, value)
/// writes it (fixed or scientific, whichever is shorter; fixed on a tie).
std::to_chars_result FloatToChars(char* first, char* last, float value);
/// Reads a float the way std::from_chars does (no leading blanks or '+', no hex
/// prefix; "inf" and "nan" accepted; out of range is errc::result_out_of_range).
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

/// The same, written without the standard library's float conversions (what
/// the functions above use where it lacks them); kept callable everywhere so
/// tests hold it to the standard library's results.
namespace CharconvFallback {
std::to_chars_result ToChars(char* first, char* last, float value);
std::from_chars_result FromChars(const char* first, const char* last, double& value, bool single);
}  // namespace CharconvFallback

}  // namespace Engine
