// The letter designs. Capitals stand on a baseline at y = 140 with a cap height of 535; small
// letters (as stored, 68 units above where they are drawn) have a baseline at 168, an x-height of
// 381, ascenders to 530 and descenders to 125: drawn 68 lower, the outline round a descender and
// its shadow then stop 14 units above the window's bottom edge. Both sit on the axis x = 578..585 that the
// written-out letters A, B and i use. Shapes follow the simple school letters (round bowls,
// single-storey a and g), every stroke runs in the direction of writing.
#include <cmath>
#include <numbers>

#include "tracing/data/design/glyphs.h"

namespace glyph_design {

namespace {

Point onEllipse(Point centre, double rx, double ry, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x + rx * std::cos(radians), centre.y + ry * std::sin(radians)};
}

Curve ellipseArc(Point centre, double rx, double ry, double fromDegrees, double toDegrees) {
    Curve curve(onEllipse(centre, rx, ry, fromDegrees));
    curve.arc(centre, rx, ry, fromDegrees, toDegrees);
    return curve;
}

Path straight(Point from, Point to) {
    return {from, to};
}

Path along(const Curve& curve, int points) {
    return curve.resample(points);
}

// Capitals ---------------------------------------------------------------------------------------

constexpr double kCapBase = 140.0;
constexpr double kCapTop = 535.0;
constexpr double kCapMiddle = (kCapBase + kCapTop) / 2.0;
constexpr double kCapHalfHeight = (kCapTop - kCapBase) / 2.0;

Glyph capitalA() {
    return {"capitalA", {{{568, 512}, {408, 147}}, {{598, 542}, {748, 148}}, {{485, 238}, {700, 242}}}};
}

Glyph capitalB() {
    return {"capitalB",
            {{{427, 527}, {427, 123}},
             {{474, 498}, {465, 505}, {458, 512}, {453, 514}, {459, 519}, {482, 518}, {512, 517},
              {557, 518}, {586, 520}, {618, 519}, {655, 512}, {676, 503}, {691, 492}, {697, 474},
              {695, 439}, {696, 423}, {690, 410}, {666, 388}, {641, 372}, {630, 366}, {609, 357},
              {584, 354}, {563, 355}, {537, 355}, {515, 351}, {496, 349}, {475, 345}, {468, 344}},
             {{478, 321}, {486, 323}, {496, 327}, {511, 328}, {524, 328}, {568, 325}, {592, 324},
              {610, 324}, {647, 314}, {678, 305}, {690, 299}, {711, 284}, {724, 267}, {728, 238},
              {729, 224}, {729, 215}, {723, 199}, {712, 182}, {698, 160}, {675, 151}, {638, 146},
              {601, 134}, {552, 131}, {515, 131}, {478, 131}, {451, 130}, {438, 128}}}};
}

Glyph capitalC() {
    // Counter-clockwise from the upper right, round the left, out to the lower right.
    return {"capitalC", {along(ellipseArc({598, kCapMiddle}, 170, kCapHalfHeight, 45, 315), 76)}};
}

Glyph capitalD() {
    Curve bowl({435, kCapTop});
    bowl.lineTo({535, kCapTop}).arc({535, kCapMiddle}, 190, kCapHalfHeight, 90, -90).lineTo({435, kCapBase});
    return {"capitalD", {straight({435, kCapTop}, {435, kCapBase}), along(bowl, 36)}};
}

Glyph capitalE() {
    return {"capitalE",
            {straight({450, kCapTop}, {450, kCapBase}), straight({450, kCapTop}, {710, kCapTop}),
             straight({450, 338}, {670, 338}), straight({450, kCapBase}, {710, kCapBase})}};
}

Glyph capitalF() {
    return {"capitalF",
            {straight({455, kCapTop}, {455, kCapBase}), straight({455, kCapTop}, {705, kCapTop}),
             straight({455, 345}, {665, 345})}};
}

Glyph capitalG() {
    // A C that comes up on the lower right, then the bar in from the middle and the short spur
    // down that closes it.
    const Point centre{590, kCapMiddle};
    const Curve round = ellipseArc(centre, 175, kCapHalfHeight, 45, 330);
    const double spurX = std::round(round.end().x);
    const double spurFoot = std::round(round.end().y);
    return {
        "capitalG",
        {along(round, 32), straight({620, 318}, {spurX, 318}), straight({spurX, 318}, {spurX, spurFoot})}};
}

Glyph capitalH() {
    return {"capitalH",
            {straight({440, kCapTop}, {440, kCapBase}), straight({716, kCapTop}, {716, kCapBase}),
             straight({440, 338}, {716, 338})}};
}

Glyph capitalI() {
    return {"capitalI",
            {straight({578, kCapTop}, {578, kCapBase}), straight({478, kCapTop}, {678, kCapTop}),
             straight({478, kCapBase}, {678, kCapBase})}};
}

Glyph capitalJ() {
    Curve hook({690, kCapTop});
    hook.lineTo({690, 265}).arc({575, 265}, 115, 125, 0, -165);
    return {"capitalJ", {along(hook, 30)}};
}

Glyph capitalK() {
    return {"capitalK",
            {straight({442, kCapTop}, {442, kCapBase}), straight({704, kCapTop}, {447, 325}),
             straight({447, 325}, {714, kCapBase})}};
}

Glyph capitalL() {
    return {"capitalL",
            {straight({463, kCapTop}, {463, kCapBase}), straight({463, kCapBase}, {693, kCapBase})}};
}

Glyph capitalM() {
    return {"capitalM",
            {straight({410, kCapTop}, {410, kCapBase}), straight({410, kCapTop}, {578, 240}),
             straight({578, 240}, {746, kCapTop}), straight({746, kCapTop}, {746, kCapBase})}};
}

Glyph capitalN() {
    return {"capitalN",
            {straight({432, kCapTop}, {432, kCapBase}), straight({432, kCapTop}, {724, kCapBase}),
             straight({724, kCapBase}, {724, kCapTop})}};
}

Glyph capitalO() {
    return {"capitalO", {along(ellipseArc({578, kCapMiddle}, 175, kCapHalfHeight, 90, 450), 44)}};
}

Glyph capitalP() {
    Curve bowl({450, kCapTop});
    bowl.lineTo({560, kCapTop}).arc({560, 435}, 150, 100, 90, -90).lineTo({450, 335});
    return {"capitalP", {straight({450, kCapTop}, {450, kCapBase}), along(bowl, 24)}};
}

Glyph capitalQ() {
    Curve tail({628, 250});
    tail.cubicTo({665, 205}, {700, 140}, {752, 112});
    return {"capitalQ",
            {along(ellipseArc({578, kCapMiddle}, 175, kCapHalfHeight, 90, 450), 32), along(tail, 8)}};
}

Glyph capitalR() {
    Curve bowl({450, kCapTop});
    bowl.lineTo({555, kCapTop}).arc({555, 437}, 150, 98, 90, -90).lineTo({450, 339});
    Curve leg({545, 339});
    leg.cubicTo({600, 295}, {665, 215}, {718, kCapBase});
    return {"capitalR", {straight({450, kCapTop}, {450, kCapBase}), along(bowl, 25), along(leg, 11)}};
}

Glyph capitalS() {
    // Two bowls that meet in the middle with a level tangent; the lower one a little wider.
    constexpr double middle = 340;
    const double upperRy = (kCapTop - middle) / 2, lowerRy = (middle - kCapBase) / 2;
    Curve s = ellipseArc({578, middle + upperRy}, 125, upperRy, 35, 270);
    s.arc({578, middle - lowerRy}, 140, lowerRy, 90, -145);
    return {"capitalS", {along(s, 48)}};
}

Glyph capitalT() {
    return {"capitalT",
            {straight({578, kCapTop}, {578, kCapBase}), straight({443, kCapTop}, {713, kCapTop})}};
}

Glyph capitalU() {
    Curve cup({440, kCapTop});
    cup.lineTo({440, 290}).arc({578, 290}, 138, 150, 180, 360).lineTo({716, kCapTop});
    return {"capitalU", {along(cup, 29)}};
}

Glyph capitalV() {
    return {"capitalV",
            {straight({425, kCapTop}, {578, kCapBase}), straight({578, kCapBase}, {731, kCapTop})}};
}

Glyph capitalW() {
    return {"capitalW",
            {straight({400, kCapTop}, {489, kCapBase}), straight({489, kCapBase}, {578, kCapTop}),
             straight({578, kCapTop}, {667, kCapBase}), straight({667, kCapBase}, {756, kCapTop})}};
}

Glyph capitalX() {
    return {"capitalX",
            {straight({440, kCapTop}, {716, kCapBase}), straight({716, kCapTop}, {440, kCapBase})}};
}

Glyph capitalY() {
    return {"capitalY",
            {straight({440, kCapTop}, {578, 330}), straight({716, kCapTop}, {578, 330}),
             straight({578, 330}, {578, kCapBase})}};
}

Glyph capitalZ() {
    return {"capitalZ",
            {straight({445, kCapTop}, {711, kCapTop}), straight({711, kCapTop}, {445, kCapBase}),
             straight({445, kCapBase}, {711, kCapBase})}};
}

// Small letters ----------------------------------------------------------------------------------

constexpr double kBase = 168.0;
constexpr double kXHeight = 381.0;
constexpr double kAscender = 530.0;
constexpr double kDescender = 125.0;
constexpr double kXMiddle = (kBase + kXHeight) / 2.0;
constexpr double kXHalfHeight = (kXHeight - kBase) / 2.0;

// The round of a, d, g and q: counter-clockwise from the upper right, as c begins, all the way
// round to the stem on the right. It stands on the baseline unless a lower bottom is given.
Curve roundBowl(double centreX, double bottom = kBase) {
    return ellipseArc({centreX, (kXHeight + bottom) / 2.0}, 95, (kXHeight - bottom) / 2.0, 35, 350);
}

// The bowl of b and p: from the stem over the top, clockwise, back to the stem near the foot.
constexpr double kBowlRx = 100;
Curve stemBowl(double centreX) {
    return ellipseArc({centreX, kXMiddle}, kBowlRx, kXHalfHeight, 150, -150);
}
double stemOfBowl(double centreX) {
    return std::round(onEllipse({centreX, 0}, kBowlRx, 1, 150).x);
}

// The arch of h, m and n: out of the stem, over, and straight down to the baseline.
Curve arch(double stemX, double width) {
    const double rx = width / 2;
    constexpr double ry = 81, centreY = kXHeight - ry;
    constexpr double leaveAt = 170;
    const Point centre{stemX - rx * std::cos(leaveAt * std::numbers::pi / 180.0), centreY};
    Curve curve = ellipseArc(centre, rx, ry, leaveAt, 0);
    curve.lineTo({centre.x + rx, kBase});
    return curve;
}

Glyph smallA() {
    constexpr double stemX = 660;
    Curve stem({stemX, kXHeight});
    stem.lineTo({stemX, 205}).arc({stemX + 35, 205}, 35, 35, 180, 270);
    return {"smallA", {along(roundBowl(stemX - 95), 33), along(stem, 28)}};
}

Glyph smallB() {
    constexpr double centreX = 580;
    const double stemX = stemOfBowl(centreX);
    return {"smallB", {straight({stemX, kAscender}, {stemX, kBase}), along(stemBowl(centreX), 22)}};
}

Glyph smallC() {
    return {"smallC", {along(ellipseArc({595, kXMiddle}, 100, kXHalfHeight, 45, 315), 43)}};
}

Glyph smallD() {
    constexpr double stemX = 680;
    return {"smallD", {along(roundBowl(stemX - 95), 23), straight({stemX, kAscender}, {stemX, kBase})}};
}

Glyph smallE() {
    // The bar first, left to right, then from its end up and round.
    constexpr double barY = 285, rx = 98;
    const Point centre{585, kXMiddle};
    const double barAngle = std::asin((barY - centre.y) / kXHalfHeight) * 180.0 / std::numbers::pi;
    const Curve round = ellipseArc(centre, rx, kXHalfHeight, barAngle, 320);
    return {"smallE", {straight({centre.x - rx, barY}, round.start()), along(round, 33)}};
}

Glyph smallF() {
    constexpr double stemX = 550, hookR = 60;
    Curve stem = ellipseArc({stemX + hookR, kAscender - hookR}, hookR, hookR, 30, 180);
    stem.lineTo({stemX, kBase});
    return {"smallF", {along(stem, 22), straight({490, kXHeight}, {640, kXHeight})}};
}

Glyph smallG() {
    // The bowl stops short of the baseline, so that the hook passes under it with a gap: the
    // descender cannot go lower without leaving the window.
    constexpr double stemX = 670, hookRy = 55, bowlBottom = 218;
    Curve stem({stemX, kXHeight});
    stem.lineTo({stemX, kDescender + hookRy}).arc({stemX - 80, kDescender + hookRy}, 80, hookRy, 0, -140);
    return {"smallG", {along(roundBowl(stemX - 95, bowlBottom), 29), along(stem, 21)}};
}

Glyph smallH() {
    constexpr double stemX = 495;
    return {"smallH", {straight({stemX, kAscender}, {stemX, kBase}), along(arch(stemX, 180), 17)}};
}

Glyph smallI() {
    return {"smallI", {{{585, 381}, {585, 168}}, {{582, 494}}}};
}

Glyph smallJ() {
    constexpr double stemX = 620, hookRy = 65;
    Curve stem({stemX, kXHeight});
    stem.lineTo({stemX, kDescender + hookRy}).arc({stemX - 70, kDescender + hookRy}, 70, hookRy, 0, -150);
    return {"smallJ", {along(stem, 20), {{stemX, 494}}}};
}

Glyph smallK() {
    return {"smallK",
            {straight({500, kAscender}, {500, kBase}), straight({670, kXHeight}, {505, 270}),
             straight({565, 310}, {675, kBase})}};
}

Glyph smallL() {
    return {"smallL", {straight({585, kAscender}, {585, kBase})}};
}

Glyph smallM() {
    constexpr double firstStem = 460, archWidth = 124;
    return {"smallM",
            {straight({firstStem, kXHeight}, {firstStem, kBase}), along(arch(firstStem, archWidth), 21),
             along(arch(firstStem + archWidth, archWidth), 18)}};
}

Glyph smallN() {
    constexpr double stemX = 495;
    return {"smallN", {straight({stemX, kXHeight}, {stemX, kBase}), along(arch(stemX, 180), 25)}};
}

Glyph smallO() {
    return {"smallO", {along(ellipseArc({585, kXMiddle}, 100, kXHalfHeight, 90, 450), 40)}};
}

Glyph smallP() {
    constexpr double centreX = 585;
    const double stemX = stemOfBowl(centreX);
    return {"smallP", {straight({stemX, kXHeight}, {stemX, kDescender}), along(stemBowl(centreX), 22)}};
}

Glyph smallQ() {
    constexpr double stemX = 675;
    return {"smallQ", {along(roundBowl(stemX - 95), 30), straight({stemX, kXHeight}, {stemX, kDescender})}};
}

Glyph smallR() {
    constexpr double stemX = 505, rx = 80, ry = 81;
    constexpr double leaveAt = 172;
    const Point centre{stemX - rx * std::cos(leaveAt * std::numbers::pi / 180.0), kXHeight - ry};
    return {
        "smallR",
        {straight({stemX, kXHeight}, {stemX, kBase}), along(ellipseArc(centre, rx, ry, leaveAt, 30), 13)}};
}

Glyph smallS() {
    constexpr double ry = kXHalfHeight / 2;
    Curve s = ellipseArc({585, kXMiddle + ry}, 78, ry, 35, 270);
    s.arc({585, kXMiddle - ry}, 85, ry, 90, -145);
    return {"smallS", {along(s, 63)}};
}

Glyph smallT() {
    constexpr double stemX = 575, footR = 45;
    Curve stem({stemX, 480});
    stem.lineTo({stemX, kBase + footR}).arc({stemX + footR, kBase + footR}, footR, footR, 180, 290);
    return {"smallT", {along(stem, 19), straight({510, kXHeight}, {650, kXHeight})}};
}

Glyph smallU() {
    constexpr double left = 495, right = 675, cupY = 260;
    Curve cup({left, kXHeight});
    cup.lineTo({left, cupY})
        .arc({(left + right) / 2, cupY}, (right - left) / 2, cupY - kBase, 180, 360)
        .lineTo({right, kXHeight});
    return {"smallU", {along(cup, 23), straight({right, kXHeight}, {right, kBase})}};
}

Glyph smallV() {
    return {"smallV", {straight({490, kXHeight}, {585, kBase}), straight({585, kBase}, {680, kXHeight})}};
}

Glyph smallW() {
    return {"smallW",
            {straight({460, kXHeight}, {522, kBase}), straight({522, kBase}, {585, kXHeight}),
             straight({585, kXHeight}, {648, kBase}), straight({648, kBase}, {710, kXHeight})}};
}

Glyph smallX() {
    return {"smallX", {straight({495, kXHeight}, {675, kBase}), straight({675, kXHeight}, {495, kBase})}};
}

Glyph smallY() {
    // The right arm runs straight through the baseline into the descender; the tail hooks left.
    Curve tail({566, 148});
    tail.cubicTo({555, 124}, {530, 119}, {500, 127});
    return {
        "smallY",
        {straight({495, kXHeight}, {586, kBase}), straight({680, kXHeight}, {566, 148}), along(tail, 12)}};
}

Glyph smallZ() {
    return {"smallZ",
            {straight({495, kXHeight}, {675, kXHeight}), straight({675, kXHeight}, {495, kBase}),
             straight({495, kBase}, {675, kBase})}};
}

}  // namespace

std::vector<Glyph> capitalLetters() {
    return {capitalA(), capitalB(), capitalC(), capitalD(), capitalE(), capitalF(), capitalG(),
            capitalH(), capitalI(), capitalJ(), capitalK(), capitalL(), capitalM(), capitalN(),
            capitalO(), capitalP(), capitalQ(), capitalR(), capitalS(), capitalT(), capitalU(),
            capitalV(), capitalW(), capitalX(), capitalY(), capitalZ()};
}

std::vector<Glyph> smallLetters() {
    return {smallA(), smallB(), smallC(), smallD(), smallE(), smallF(), smallG(), smallH(), smallI(),
            smallJ(), smallK(), smallL(), smallM(), smallN(), smallO(), smallP(), smallQ(), smallR(),
            smallS(), smallT(), smallU(), smallV(), smallW(), smallX(), smallY(), smallZ()};
}

}  // namespace glyph_design
