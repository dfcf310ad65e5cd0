#pragma once
// Writes single values as text straight into a character buffer, digit by
// digit, without making any intermediate text. `dst` is the write position and
// is advanced; nothing is ever written at or past `end`. Convert returns false
// when the value did not fit whole, which ends the output of the Write call.
#include <cstdint>
#include <string_view>

#include "devtools/format/format_spec.h"

/// Converts values of type T.
template <class T>
class IConverter {
public:
    virtual bool Convert(char*& dst, const char* end, T value, const FormatSpec& formatSpec) = 0;

protected:
    ~IConverter() = default;
};

/// The one converter for every supported argument type: int, byte, float and
/// text (std::string_view; a null C string reads as empty).
class Converter final : public IConverter<int>,
                        public IConverter<float>,
                        public IConverter<std::string_view>,
                        public IConverter<std::uint8_t> {
public:
    static Converter instance;

    bool Convert(char*& dst, const char* end, int value, const FormatSpec& formatSpec) override;
    bool Convert(char*& dst, const char* end, float value, const FormatSpec& formatSpec) override;
    bool Convert(char*& dst, const char* end, std::string_view value, const FormatSpec& formatSpec) override;
    bool Convert(char*& dst, const char* end, std::uint8_t value, const FormatSpec& formatSpec) override;

    /// Writes `value` right-aligned in max(digits, integerWidth) characters (plus
    /// one for '-'), blank-padded on the left up to `argWidth`; the fill between
    /// sign and digits is '0' when `leadingZero`, else blank. Writes nothing and
    /// returns false when the whole field does not fit.
    static bool ConvertInt(char*& dst, const char* end, int value, int argWidth, int integerWidth, bool leadingZero);

private:
    Converter() = default;
};
