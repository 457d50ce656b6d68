#pragma once
// How readable one colour is on another: the relative luminance and contrast ratio of the web's
// accessibility guidelines (4.5 : 1 is the least for normal text, 7 : 1 the enhanced level).

namespace parvex {

struct Rgb {
    int r = 0, g = 0, b = 0; // 0 .. 255
};

// 0 for black .. 1 for white.
double Relative_Luminance(Rgb c);
// 1 (the same) .. 21 (black on white); the order of the two does not matter.
double Contrast_Ratio(Rgb a, Rgb b);

inline constexpr double Normal_Text_Contrast = 4.5;

} // namespace parvex
