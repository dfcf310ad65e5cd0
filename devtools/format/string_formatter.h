#pragma once
// Composite formatting into a caller-owned character buffer with no heap use:
//
//   char buf[64];
//   int n = StringFormatter::Write(buf, 0, "FPS:{0,6:###.##}", fps);   // "FPS: 59.50"
//
// Placeholders are "{index[,width][:pattern]}": index 0 to 5; a negative width
// left-aligns a string; a pattern is a run of one character, '0' padding the
// integer digits with zeros, optionally followed by '.' and a run of the same
// character giving the number of decimals ("{0:00}", "{0:##.###}"). "{{" and
// "}}" write single braces. Arguments keep their own static types all the way
// to the converter (int, std::uint8_t, float, and text as std::string_view,
// std::string or C strings). Output that does not fit is cut off at the end of
// the buffer; format errors throw FormatError with what was written so far left
// in the buffer.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "devtools/format/converter.h"
#include "devtools/format/format_error.h"
#include "devtools/format/format_spec.h"

namespace StringFormatterDetail {

/// Copies the format's literal text from `format` to `dst` up to the next
/// placeholder and reads that placeholder's index and spec. False when the
/// format or the buffer is used up. Throws FormatError for a malformed format.
bool NextPlaceholder(const char*& format, const char* formatEnd, char*& dst, const char* end, int& index,
                     FormatSpec& spec);

[[noreturn]] void ThrowNoConverter(int index);
[[noreturn]] void ThrowBadStart(int destIdx, std::size_t length);

/// Texts travel as views; every other argument as itself.
template <class T>
auto AsArgument(const T& value) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, std::string_view>)
        return value ? std::string_view(value) : std::string_view();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string_view(value);
    else
        return value;
}

template <class T>
bool ConvertArgument(char*& dst, const char* end, const T& value, const FormatSpec& spec, int index) {
    if constexpr (std::is_base_of_v<IConverter<T>, Converter>)
        return Converter::instance.Convert(dst, end, value, spec);
    else
        ThrowNoConverter(index);
}

}  // namespace StringFormatterDetail

class StringFormatter {
public:
    /// Formats into `dst` from `destIdx` on; returns the position after the last
    /// character written (`destIdx` plus the number of characters).
    template <class A0, class A1, class A2, class A3, class A4, class A5>
    static int Write(std::span<char> dst, int destIdx, std::string_view format, const A0& arg0, const A1& arg1,
                     const A2& arg2, const A3& arg3, const A4& arg4, const A5& arg5) {
        return WriteTyped(dst, destIdx, format, StringFormatterDetail::AsArgument(arg0),
                          StringFormatterDetail::AsArgument(arg1), StringFormatterDetail::AsArgument(arg2),
                          StringFormatterDetail::AsArgument(arg3), StringFormatterDetail::AsArgument(arg4),
                          StringFormatterDetail::AsArgument(arg5));
    }
    static int Write(std::span<char> dst, int destIdx, std::string_view format) {
        return Write(dst, destIdx, format, NoArg{}, NoArg{}, NoArg{}, NoArg{}, NoArg{}, NoArg{});
    }
    template <class A0>
    static int Write(std::span<char> dst, int destIdx, std::string_view format, const A0& arg0) {
        return Write(dst, destIdx, format, arg0, NoArg{}, NoArg{}, NoArg{}, NoArg{}, NoArg{});
    }
    template <class A0, class A1>
    static int Write(std::span<char> dst, int destIdx, std::string_view format, const A0& arg0, const A1& arg1) {
        return Write(dst, destIdx, format, arg0, arg1, NoArg{}, NoArg{}, NoArg{}, NoArg{});
    }
    template <class A0, class A1, class A2>
    static int Write(std::span<char> dst, int destIdx, std::string_view format, const A0& arg0, const A1& arg1,
                     const A2& arg2) {
        return Write(dst, destIdx, format, arg0, arg1, arg2, NoArg{}, NoArg{}, NoArg{});
    }

private:
    template <class A0, class A1, class A2, class A3, class A4, class A5>
    static int WriteTyped(std::span<char> dst, int destIdx, std::string_view format, const A0& arg0,
                          const A1& arg1, const A2& arg2, const A3& arg3, const A4& arg4, const A5& arg5) {
        using StringFormatterDetail::ConvertArgument;
        if (destIdx < 0 || static_cast<std::size_t>(destIdx) > dst.size())
            StringFormatterDetail::ThrowBadStart(destIdx, dst.size());
        char* p = dst.data() + destIdx;
        const char* end = dst.data() + dst.size();
        const char* f = format.data();
        const char* formatEnd = f + format.size();
        int index = 0;
        FormatSpec spec;
        while (StringFormatterDetail::NextPlaceholder(f, formatEnd, p, end, index, spec)) {
            bool whole = false;
            switch (index) {
                case 0: whole = ConvertArgument(p, end, arg0, spec, 0); break;
                case 1: whole = ConvertArgument(p, end, arg1, spec, 1); break;
                case 2: whole = ConvertArgument(p, end, arg2, spec, 2); break;
                case 3: whole = ConvertArgument(p, end, arg3, spec, 3); break;
                case 4: whole = ConvertArgument(p, end, arg4, spec, 4); break;
                default: whole = ConvertArgument(p, end, arg5, spec, 5); break;
            }
            if (!whole) break;
        }
        return static_cast<int>(p - dst.data());
    }
};
