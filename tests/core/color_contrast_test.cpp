/*
 * Checks Contrast_Ratio against ratios from the accessibility guidelines within 0.01, in both
 * argument orders. It also pins Relative_Luminance to 1 for white and 0 for black.
 */
#include "colors/contrast.h"

#include <gtest/gtest.h>

using namespace parvex;

TEST(ColorContrast, RatiosOfTheAccessibilityGuidelines) {
    struct Case {
        Rgb a, b;
        double ratio;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0}, // either order
        {{128, 128, 128}, {128, 128, 128}, 1.0},
        {{118, 118, 118}, {255, 255, 255}, 4.54}, // the lightest grey that passes on white
        {{255, 0, 0}, {255, 255, 255}, 4.0},
        {{0, 0, 255}, {255, 255, 255}, 8.59},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Contrast_Ratio(c.a, c.b), c.ratio, 0.01)
            << c.a.r << "," << c.a.g << "," << c.a.b << " on " << c.b.r << "," << c.b.g << ","
            << c.b.b;
    // These two ends give the 21 of the first case, as (1 + 0.05) / (0 + 0.05).
    EXPECT_NEAR(Relative_Luminance({255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(Relative_Luminance({0, 0, 0}), 0.0, 1e-9);
}
