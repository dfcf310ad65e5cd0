#pragma once
// The speakers of the 2D encounters and how each of them looks, and the four
// expressions every portrait is drawn with.
#include <array>
#include <string>
#include <vector>

#include "tools/portraits/paint.h"

namespace Portraits {

enum class Expression { Neutral, Worried, Glad, Angry };
inline constexpr std::array<const char*, 4> kExpressionNames = {"Neutral", "Worried", "Glad", "Angry"};

enum class Hair { LongTied, ChildBob, ShortGrey, ShortUnderCap };
enum class Headwear { None, StrawHat, Cap };
enum class Clothes { Shawl, Tunic, WorkShirt, WaistcoatKerchief };
enum class Beard { None, Stubble, Mustache };

struct Person {
    std::string name;      ///< File name stem: "<name><Expression>.png".
    Rgb skin, hair, clothes, eyes, background;
    Hair hairStyle;
    Headwear headwear;
    Clothes clothing;
    Beard beard;
    float faceWidth = 1, faceHeight = 1;  ///< Relative to a grown woman's face.
    float eyeSize = 1;                    ///< Relative size of the eyes.
    bool aged = false;                    ///< Lines at the eyes and on the brow.
};

/// The mother, the child, the farmer and the carter.
const std::vector<Person>& Speakers();

/// Draws `person` with `expression` on `canvas`.
void DrawPortrait(Canvas& canvas, const Person& person, Expression expression);

}  // namespace Portraits
