/*
 * Paints a round portrait of a speaker with a given expression by filling regions on a canvas from
 * back to front, so the order of the calls decides what hides what. The picture is centred on (0,
 * 0) with y growing downwards, and the frame is a disc of radius 0.98. An expression is first
 * turned into a Pose, which moves the brows, eyes and cheeks, while the mouth has its own shapes
 * for each expression. A Person supplies the colours, proportions and styles. Apart from the fixed
 * list of speakers, the canvas holds the only lasting state.
 */
#include "tools/portraits/faces.h"

#include <cmath>

namespace Portraits {

namespace {

// Scales the three channels alike, which keeps the hue. Nothing is clamped; the callers here pass
// factors from 0.5 to 0.9.
Rgb Darker(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Below means a larger y. Below and Above both include the line itself, so a shape split at one
// height has no gap.
Region Below(float y) {
    return [y](Point p) { return p.y >= y; };
}

Region Above(float y) {
    return [y](Point p) { return p.y <= y; };
}

/// Where the parts of a face sit and how far an expression moves them.
struct Pose {
    // Both offsets are added to the y of the brow's ends in DrawBrow, in the units of the picture.
    float innerBrow = 0, outerBrow = 0;  ///< Up is negative.
    float eyeOpen = 1;                   ///< Height of the open eye.
    bool smileEyes = false;              ///< Lower lids pushed up by cheeks.
    // At 0 DrawPortrait skips the cheeks altogether.
    float blush = 0;                     ///< Opacity of the cheeks' colour.
    Rgb blushColour{0.86f, 0.42f, 0.38f};
};

// The values are positional and follow the order of Pose's fields, so reordering those fields
// changes the faces without a compile error. Fields left out keep their defaults.
Pose PoseOf(Expression e) {
    switch (e) {
        case Expression::Worried: return {-0.055f, 0.01f, 1.12f, false, 0.0f};
        case Expression::Glad: return {-0.02f, -0.025f, 0.8f, true, 0.28f};
        // Traced through DrawBrow, the inner end lands at -0.1 + 0.045 = -0.055 and the outer at
        // -0.11 - 0.035 = -0.145, so the brow falls towards the nose. Worried gives -0.155 and
        // -0.1, the opposite slope.
        case Expression::Angry: return {0.045f, -0.035f, 0.72f, false, 0.18f, {0.8f, 0.25f, 0.2f}};
        case Expression::Neutral: break;
    }
    return {};
}

void DrawBackground(Canvas& c, const Person& p) {
    const Region disc = Ellipse({0, 0}, 0.98f, 0.98f);
    c.Fill(disc, [&](Point q) {
        // The distance from the centre is the weight between the warmed background and its darker
        // shade. Inside the disc it stays at or below 0.98, so the cap matters only if the disc
        // grows past radius 1.
        const float r = std::sqrt(q.x * q.x + q.y * q.y);
        return Mix(Mix(p.background, Rgb{0.95f, 0.78f, 0.55f}, 0.22f), Darker(p.background, 0.55f), std::min(1.0f, r));
    });
}

void DrawBody(Canvas& c, const Person& p, const Region& disc) {
    // The ellipse runs down to y = 1.8, far outside the round frame, so it is cut to the disc.
    // Clothing that reaches y = 1 is cut the same way.
    const Region shoulders = Intersect(Ellipse({0, 1.2f}, 0.86f, 0.6f), disc);
    c.Fill(shoulders, Lit(p.clothes, {-0.2f, 0.8f}, 0.9f));
    // The neck spans y 0.2 to 0.8. It goes over the shoulders here, and DrawHead later covers its
    // upper part with the chin.
    c.Fill(Intersect(Ellipse({0, 0.5f}, 0.15f * p.faceWidth, 0.3f), disc), Lit(Darker(p.skin, 0.82f), {0, 0.5f}, 0.2f));
    switch (p.clothing) {
        // The two halves cross at about y = 0.87, and the right one, filled second, lies on top
        // there. Their colours are fixed and do not follow the person's clothes.
        case Clothes::Shawl:
            c.Fill(Intersect(Polygon({{-0.75f, 0.75f}, {-0.1f, 0.62f}, {0.05f, 1}, {-0.8f, 1}}), disc),
                   Lit(Hex(0x8A4B3A), {-0.4f, 0.8f}, 0.5f));
            c.Fill(Intersect(Polygon({{0.75f, 0.75f}, {0.1f, 0.62f}, {-0.05f, 1}, {0.8f, 1}}), disc),
                   Lit(Hex(0x7E4434), {0.4f, 0.8f}, 0.5f));
            break;
        case Clothes::Tunic:
            c.Fill(Stroke({-0.16f, 0.66f}, {0, 0.76f}, {0.16f, 0.66f}, 0.05f), Flat(Darker(p.clothes, 0.7f)));
            break;
        case Clothes::WorkShirt:
            c.Fill(Polygon({{-0.17f, 0.64f}, {0, 0.8f}, {-0.02f, 0.9f}, {-0.25f, 0.72f}}), Flat(Darker(p.clothes, 0.8f)));
            c.Fill(Polygon({{0.17f, 0.64f}, {0, 0.8f}, {0.02f, 0.9f}, {0.25f, 0.72f}}), Flat(Darker(p.clothes, 0.8f)));
            c.Fill(Intersect(Stroke({0, 0.8f}, {0, 0.9f}, {0, 1}, 0.012f), disc), Flat(Darker(p.clothes, 0.6f)));
            break;
        case Clothes::WaistcoatKerchief:
            // The shirt front goes first and the waistcoat halves cover its edges, leaving a strip
            // 0.24 wide at y = 0.7 that narrows to 0.04 at y = 1. The kerchief and its knot then
            // cover the neckline.
            c.Fill(Intersect(Polygon({{-0.18f, 0.66f}, {0.18f, 0.66f}, {0.05f, 1}, {-0.05f, 1}}), disc),
                   Lit(Hex(0xE8E0D0), {0, 0.8f}, 0.4f));
            c.Fill(Intersect(Polygon({{-0.8f, 0.8f}, {-0.12f, 0.7f}, {-0.02f, 1}, {-0.8f, 1}}), disc),
                   Lit(p.clothes, {-0.4f, 0.85f}, 0.5f));
            c.Fill(Intersect(Polygon({{0.8f, 0.8f}, {0.12f, 0.7f}, {0.02f, 1}, {0.8f, 1}}), disc),
                   Lit(p.clothes, {0.4f, 0.85f}, 0.5f));
            c.Fill(Polygon({{-0.19f, 0.6f}, {0.19f, 0.6f}, {0, 0.8f}}), Lit(Hex(0xA8322C), {0, 0.65f}, 0.2f));
            c.Fill(Ellipse({0.0f, 0.66f}, 0.05f, 0.04f), Flat(Hex(0x8A2822)));
            break;
    }
}

// Only hair that sticks out round the head stays visible, since the head is filled later: 0.45 of
// the width here against 0.36 there. The short styles draw nothing at the back.
void DrawHairBack(Canvas& c, const Person& p) {
    const float w = p.faceWidth, h = p.faceHeight;
    if (p.hairStyle == Hair::LongTied) {
        c.Fill(Ellipse({0, 0.02f}, 0.45f * w, 0.56f * h), Lit(p.hair, {0, 0}, 0.5f, 0.5f));
        c.Fill(Ellipse({0.34f * w, 0.42f}, 0.14f, 0.28f, -0.4f), Lit(p.hair, {0.3f, 0.4f}, 0.3f, 0.5f));
    } else if (p.hairStyle == Hair::ChildBob) {
        // Without the cut at 0.26 the ellipse would end in a rounded tip; the cut gives the bob
        // its straight lower edge.
        c.Fill(Intersect(Ellipse({0, 0.0f}, 0.47f * w, 0.52f * h), Above(0.26f)), Lit(p.hair, {0, 0}, 0.5f, 0.45f));
    }
}

void DrawHead(Canvas& c, const Person& p) {
    const float w = p.faceWidth, h = p.faceHeight;
    const Rgb ear = Darker(p.skin, 0.9f);
    // Each ear is centred on the edge of the face ellipse, which is filled afterwards and hides
    // the inner half.
    c.Fill(Ellipse({-0.36f * w, 0.04f}, 0.06f, 0.1f), Lit(ear, {-0.36f * w, 0.04f}, 0.1f));
    c.Fill(Ellipse({0.36f * w, 0.04f}, 0.06f, 0.1f), Lit(ear, {0.36f * w, 0.04f}, 0.1f));
    c.Fill(Ellipse({0, 0.02f}, 0.36f * w, 0.46f * h), Lit(p.skin, {0, 0.02f}, 0.42f, 0.42f));
    // the jaw a little narrower than the brow
    c.Fill(Subtract(Ellipse({0, 0.02f}, 0.36f * w, 0.46f * h), Ellipse({0, 0.0f}, 0.34f * w, 0.48f * h)),
           Flat(Darker(p.skin, 0.8f)), 0.35f);
}

void DrawHairFront(Canvas& c, const Person& p) {
    const float w = p.faceWidth, h = p.faceHeight;
    const Paint hair = Lit(p.hair, {-0.1f, -0.3f}, 0.45f, 0.5f);
    switch (p.hairStyle) {
        case Hair::LongTied:
            // Taking a lower ellipse out of a higher one leaves a crescent over the forehead. With
            // a face height of 1 the hair starts at y = -0.52 and the opening at -0.32, so the
            // fringe is 0.2 deep in the middle.
            c.Fill(Subtract(Ellipse({0, -0.1f}, 0.39f * w, 0.42f * h), Ellipse({0, 0.1f}, 0.37f * w, 0.42f * h)), hair);
            c.Fill(Stroke({0, -0.43f * h}, {-0.02f, -0.35f}, {-0.04f, -0.3f}, 0.012f), Flat(Darker(p.hair, 0.6f)));
            c.Fill(Intersect(Ellipse({-0.33f * w, 0.02f}, 0.06f, 0.3f), Above(0.2f)), hair);
            c.Fill(Intersect(Ellipse({0.33f * w, 0.02f}, 0.06f, 0.3f), Above(0.2f)), hair);
            break;
        case Hair::ChildBob:
            c.Fill(Subtract(Ellipse({0, -0.1f}, 0.41f * w, 0.42f * h), Ellipse({0, 0.16f}, 0.38f * w, 0.44f * h)), hair);
            // x is used both as the position and as the tilt of a lock, so the outer locks lean
            // more and the two sides lean opposite ways.
            for (float x : {-0.2f, -0.08f, 0.05f, 0.18f})
                c.Fill(Ellipse({x, -0.27f}, 0.09f, 0.06f, x), hair);
            c.Fill(Intersect(Ellipse({-0.36f * w, 0.0f}, 0.08f, 0.26f), Above(0.24f)), hair);
            c.Fill(Intersect(Ellipse({0.36f * w, 0.0f}, 0.08f, 0.26f), Above(0.24f)), hair);
            break;
        case Hair::ShortGrey:
        case Hair::ShortUnderCap:
            c.Fill(Subtract(Ellipse({0, -0.12f}, 0.38f * w, 0.4f * h), Ellipse({0, 0.08f}, 0.37f * w, 0.42f * h)), hair);
            c.Fill(Intersect(Ellipse({-0.35f * w, -0.02f}, 0.05f, 0.14f), Above(0.08f)), hair);
            c.Fill(Intersect(Ellipse({0.35f * w, -0.02f}, 0.05f, 0.14f), Above(0.08f)), hair);
            break;
    }
}

void DrawHeadwear(Canvas& c, const Person& p) {
    if (p.headwear == Headwear::StrawHat) {
        const Rgb straw = Hex(0xD8B56A);
        c.Fill(Ellipse({0, -0.3f}, 0.66f, 0.13f), Lit(straw, {-0.2f, -0.32f}, 0.6f, 0.4f));
        // The crown is cut at -0.31, inside the height of the brim, so no gap opens between them.
        // The band below reuses the crown's ellipse, which makes its ends follow the crown's
        // outline.
        c.Fill(Intersect(Ellipse({0, -0.4f}, 0.34f, 0.26f), Above(-0.31f)), Lit(straw, {-0.1f, -0.5f}, 0.35f, 0.4f));
        c.Fill(Intersect(Ellipse({0, -0.4f}, 0.34f, 0.26f), Intersect(Above(-0.31f), Below(-0.38f))),
               Flat(Hex(0x6B4A2A)));
        // Eleven strokes, from -0.55 to 0.55. The limit lies past the last one, so rounding in the
        // repeated float additions cannot drop it.
        for (float x = -0.55f; x < 0.6f; x += 0.11f)
            c.Fill(Stroke({x, -0.34f}, {x + 0.02f, -0.3f}, {x + 0.01f, -0.27f}, 0.008f), Flat(Darker(straw, 0.78f)), 0.6f);
    } else if (p.headwear == Headwear::Cap) {
        const Rgb cloth = Hex(0x3A3A40);
        c.Fill(Intersect(Ellipse({0.0f, -0.3f}, 0.39f, 0.25f), Above(-0.22f)), Lit(cloth, {-0.1f, -0.4f}, 0.35f, 0.4f));
        c.Fill(Ellipse({0.1f, -0.22f}, 0.33f, 0.06f, 0.05f), Lit(Darker(cloth, 0.8f), {0.1f, -0.24f}, 0.3f));
        c.Fill(Ellipse({0.0f, -0.53f}, 0.04f, 0.025f), Flat(Darker(cloth, 0.7f)));
    }
}

// side is -1 for the left of the picture and 1 for the right; it mirrors the position and the
// wrinkles.
void DrawEye(Canvas& c, const Person& p, const Pose& pose, float side) {
    const float w = p.faceWidth, s = p.eyeSize;
    const Point at{side * 0.145f * w, 0.0f};
    const float rx = 0.075f * s, ry = 0.043f * s * pose.eyeOpen;
    const Region eye = Ellipse(at, rx, ry);
    c.Fill(eye, Flat(Hex(0xF4EEE6)));
    // The iris keeps its size whatever the expression, and clipping it to the eye lets the lids
    // cover it. With an eye size of 1 its radius is 0.037, while a glad eye is only 0.043 * 0.8 =
    // 0.034 high from its centre.
    c.Fill(Intersect(Ellipse({at.x, at.y + 0.004f}, 0.037f * s, 0.037f * s), eye), Lit(p.eyes, at, 0.04f, 0.5f));
    c.Fill(Intersect(Ellipse({at.x, at.y + 0.004f}, 0.018f * s, 0.018f * s), eye), Flat(Hex(0x141010)));
    // The glint sits to the left in both eyes instead of being mirrored, as from a single light.
    c.Fill(Ellipse({at.x - 0.012f * s, at.y - 0.01f * s}, 0.008f * s, 0.008f * s), Flat(Hex(0xFFFFFF)));
    // the upper lid's line, and the lower lid pushed up by a smile
    c.Fill(Stroke({at.x - rx, at.y}, {at.x, at.y - 2.1f * ry}, {at.x + rx, at.y}, 0.014f), Flat(Darker(p.hair, 0.5f)));
    // A patch of skin rises to 0.4 ry below the eye's centre and hides the rest beneath. Its paint
    // has the same arguments as the face in DrawHead, so the two must change together or the patch
    // will show.
    if (pose.smileEyes)
        c.Fill(Intersect(Ellipse({at.x, at.y + 1.35f * ry}, rx * 1.15f, ry * 0.95f), Ellipse(at, rx * 1.1f, ry * 1.6f)),
               Lit(p.skin, {0, 0.02f}, 0.42f, 0.42f));
    // Two wrinkles start at the outer corner and spread apart: their offsets grow from -0.02 and
    // 0.015 to -0.05 and 0.0375.
    if (p.aged)
        for (float k : {-0.02f, 0.015f})
            c.Fill(Stroke({at.x + side * (rx + 0.01f), at.y + k}, {at.x + side * (rx + 0.035f), at.y + k * 1.5f},
                          {at.x + side * (rx + 0.05f), at.y + k * 2.5f}, 0.007f),
                   Flat(Darker(p.skin, 0.72f)), 0.7f);
}

void DrawBrow(Canvas& c, const Person& p, const Pose& pose, float side) {
    const float w = p.faceWidth;
    const Point inner{side * 0.055f * w, -0.1f + pose.innerBrow};
    const Point outer{side * 0.24f * w, -0.11f + pose.outerBrow};
    // The smaller y is the higher end, so the middle lies above both ends and the brow arches
    // upwards whichever way the pose slopes it.
    const Point mid{(inner.x + outer.x) / 2, std::min(inner.y, outer.y) - 0.03f};
    const Rgb brow = p.hairStyle == Hair::ShortGrey ? Darker(p.hair, 0.75f) : Darker(p.hair, 0.85f);
    c.Fill(Stroke(inner, mid, outer, 0.03f), Flat(brow));
}

void DrawNose(Canvas& c, const Person& p) {
    const Rgb shade = Darker(p.skin, 0.74f);
    c.Fill(Stroke({0.015f, 0.0f}, {0.05f, 0.11f}, {0.0f, 0.14f}, 0.014f), Flat(shade), 0.7f);
    c.Fill(Ellipse({-0.03f, 0.135f}, 0.014f, 0.008f), Flat(Darker(p.skin, 0.6f)), 0.6f);
    c.Fill(Ellipse({0.03f, 0.135f}, 0.014f, 0.008f), Flat(Darker(p.skin, 0.6f)), 0.6f);
}

void DrawMouth(Canvas& c, const Person& p, Expression e) {
    const Rgb lip = Mix(p.skin, Hex(0x9A3F3A), 0.55f);
    const Rgb line = Hex(0x5A2622);
    // Scaling with the face height keeps the mouth above the chin: 0.245 for a height of 1, about
    // 0.211 for the child's 0.86.
    const float y = 0.245f * p.faceHeight;
    switch (e) {
        case Expression::Neutral:
            c.Fill(Stroke({-0.085f, y}, {0, y + 0.012f}, {0.085f, y}, 0.02f), Flat(line));
            c.Fill(Ellipse({0, y + 0.025f}, 0.05f, 0.014f), Flat(lip), 0.6f);
            break;
        case Expression::Worried:
            c.Fill(Ellipse({0, y + 0.005f}, 0.045f, 0.022f), Flat(Hex(0x3A1612)));
            // A middle point above the ends turns the corners down. Glad does the reverse, with
            // its middle below the ends.
            c.Fill(Stroke({-0.075f, y + 0.02f}, {0, y - 0.025f}, {0.075f, y + 0.02f}, 0.018f), Flat(line));
            break;
        case Expression::Glad: {
            // Cutting the ellipse at its centre line leaves a half-moon with a flat top. The teeth
            // are the top 0.028 of that same region, so they cannot spill over the lips.
            const Region open = Intersect(Ellipse({0, y - 0.01f}, 0.11f, 0.075f), Below(y - 0.01f));
            c.Fill(open, Flat(Hex(0x4A1A16)));
            c.Fill(Intersect(open, Above(y + 0.018f)), Flat(Hex(0xF2ECE2)));
            c.Fill(Stroke({-0.12f, y - 0.025f}, {0, y - 0.0f}, {0.12f, y - 0.025f}, 0.016f), Flat(line));
            break;
        }
        case Expression::Angry:
            c.Fill(Stroke({-0.09f, y + 0.02f}, {0, y - 0.012f}, {0.09f, y + 0.025f}, 0.024f), Flat(line));
            c.Fill(Stroke({-0.06f, y + 0.045f}, {0, y + 0.035f}, {0.06f, y + 0.045f}, 0.01f), Flat(Darker(p.skin, 0.75f)),
                   0.6f);
            break;
    }
}

void DrawBeard(Canvas& c, const Person& p) {
    const float w = p.faceWidth;
    // The stubble is the face ellipse less the upper face and a patch round the mouth. Its low
    // opacity lets the skin show through.
    if (p.beard == Beard::Stubble) {
        // a beard line that curves up to the ears
        const Region jaw = Subtract(Subtract(Ellipse({0, 0.02f}, 0.36f * w, 0.46f), Ellipse({0, -0.12f}, 0.3f * w, 0.36f)),
                                    Ellipse({0, 0.25f}, 0.11f, 0.05f));
        c.Fill(jaw, Flat(p.hair), 0.3f);
    } else if (p.beard == Beard::Mustache) {
        c.Fill(Stroke({-0.1f, 0.215f}, {0, 0.16f}, {0.1f, 0.215f}, 0.04f), Lit(p.hair, {0, 0.2f}, 0.1f));
    }
}

}  // namespace

const std::vector<Person>& Speakers() {
    // Built once on the first call and shared afterwards, so references to the entries stay valid
    // between calls. The entries are positional and depend on the order of Person's fields.
    static const std::vector<Person> people = {
        {"Mother", Hex(0xE6B593), Hex(0x3B2418), Hex(0x4F6B63), Hex(0x4A6A3A), Hex(0x2B3A45), Hair::LongTied,
         Headwear::None, Clothes::Shawl, Beard::None, 1, 1, 1, false},
        {"Child", Hex(0xF0C4A0), Hex(0x8A5A32), Hex(0xC08A3A), Hex(0x5A3A22), Hex(0x33423A), Hair::ChildBob,
         Headwear::None, Clothes::Tunic, Beard::None, 0.95f, 0.86f, 1.22f, false},
        {"Farmer", Hex(0xC98E64), Hex(0x9A9388), Hex(0x8C7A5A), Hex(0x3E4A5A), Hex(0x3E3426), Hair::ShortGrey,
         Headwear::StrawHat, Clothes::WorkShirt, Beard::Stubble, 1.06f, 1.02f, 0.92f, true},
        {"Carter", Hex(0xD9A07A), Hex(0x4A3424), Hex(0x5A3E2A), Hex(0x4A3A2A), Hex(0x2E3344), Hair::ShortUnderCap,
         Headwear::Cap, Clothes::WaistcoatKerchief, Beard::Mustache, 1.03f, 1.0f, 0.95f, false},
    };
    return people;
}

// Back hair and body come before the head so that the face and chin overlap them.
void DrawPortrait(Canvas& c, const Person& p, Expression e) {
    const Pose pose = PoseOf(e);
    const Region disc = Ellipse({0, 0}, 0.98f, 0.98f);
    DrawBackground(c, p);
    DrawHairBack(c, p);
    DrawBody(c, p, disc);
    DrawHead(c, p);
    if (pose.blush > 0) {
        c.Fill(Ellipse({-0.2f * p.faceWidth, 0.13f}, 0.08f, 0.05f), Flat(pose.blushColour), pose.blush);
        c.Fill(Ellipse({0.2f * p.faceWidth, 0.13f}, 0.08f, 0.05f), Flat(pose.blushColour), pose.blush);
    }
    for (float side : {-1.0f, 1.0f}) {
        DrawEye(c, p, pose, side);
        DrawBrow(c, p, pose, side);
    }
    if (p.aged)
        for (float y : {-0.2f, -0.165f})
            c.Fill(Stroke({-0.12f, y}, {0, y - 0.015f}, {0.12f, y}, 0.007f), Flat(Darker(p.skin, 0.78f)), 0.6f);
    if (e == Expression::Worried || e == Expression::Angry)
        c.Fill(Stroke({-0.02f, -0.1f}, {0, -0.07f}, {-0.01f, -0.05f}, 0.008f), Flat(Darker(p.skin, 0.75f)), 0.6f);
    DrawNose(c, p);
    DrawBeard(c, p);
    // The mouth follows the beard so that its lines stay visible over the hair. The front hair and
    // then the headwear come after the features, so a fringe or brim covers the forehead and its
    // wrinkles.
    DrawMouth(c, p, e);
    DrawHairFront(c, p);
    DrawHeadwear(c, p);
    // a thin rim round the frame
    c.Fill(Subtract(disc, Ellipse({0, 0}, 0.95f, 0.95f)), Flat(Hex(0xC9A46A)));
}

}  // namespace Portraits
