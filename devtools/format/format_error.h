#pragma once
// Errors in a composite format, raised to the caller of StringFormatter::Write.
// Whatever was written before the error stays in the buffer.
#include <stdexcept>
#include <string>

/// A malformed format or an argument that cannot be converted.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A placeholder naming an argument outside 0 to 5; the message is the index.
class FormatIndexError : public FormatError {
public:
    explicit FormatIndexError(int index) : FormatError(std::to_string(index)) {}
};
