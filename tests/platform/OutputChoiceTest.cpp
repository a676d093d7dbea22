#include "platform/OutputChoice.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane {
namespace {

TEST(OutputChoice, TheOutputThatHoldsTheDialogsScreenCornerElseTheFirst)
{
    // Two outputs side by side, a third above the second, at another size.
    constexpr std::array<SDL_Rect, 3> outputs = {{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {1920, -900, 1600, 900}}};
    struct Case {
        std::optional<DesktopPoint> Point;
        int Output;
    };
    for (const Case& c : {
             Case{std::nullopt, 0},
             Case{DesktopPoint{0, 0}, 0},
             Case{DesktopPoint{1919, 1079}, 0},
             Case{DesktopPoint{1920, 0}, 1}, // right and bottom edges belong to the next
             Case{DesktopPoint{3199, 1023}, 1},
             Case{DesktopPoint{1920, -900}, 2},
             Case{DesktopPoint{2000, 1024}, 0}, // below the second output
             Case{DesktopPoint{1000, 1080}, 0},
             Case{DesktopPoint{-1, 0}, 0},
             Case{DesktopPoint{5000, 0}, 0},
         }) {
        SCOPED_TRACE(c.Point ? std::to_string(c.Point->X) + "," + std::to_string(c.Point->Y) : "none");
        EXPECT_EQ(OutputHolding(outputs, c.Point), c.Output);
    }
    EXPECT_EQ(OutputHolding({}, DesktopPoint{10, 10}), 0);
}

} // namespace
} // namespace corvane
