#pragma once
// What a placeholder asks of the value it names: "{index[,width][:pattern]}".

/// Marks an argument position that a Write call does not supply.
struct NoArg {};

/// The width and pattern read from one placeholder.
struct FormatSpec {
    int argWidth = 0;          ///< Minimum field width; negative left-aligns (strings only).
    bool leadingZero = false;  ///< Pad the integer part with '0' instead of blanks.
    int integerWidth = 0;      ///< Minimum number of integer digits.
    int fractWidth = 0;        ///< Number of decimals (floats only); 0 means the default of two.
};
