#include "colors/contrast.h"

#include <algorithm>
#include <cmath>

namespace parvex {

namespace {

double channel(int v) {
    const double c = std::clamp(v, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double Relative_Luminance(Rgb c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast_Ratio(Rgb a, Rgb b) {
    const double la = Relative_Luminance(a), lb = Relative_Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace parvex
