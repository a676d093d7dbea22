/*
 * Supplies the works and their licences that FillCreditsPage lays out as grid rows, in the order
 * given here.
 */
#include "app/dialog/DialogTexts.h"

#include <array>

namespace corvane {

std::span<const Credit> Credits()
{
    // Static because the returned span only points into the array; the 9 has to follow the number
    // of entries.
    static constexpr std::array<Credit, 9> List = {{
        {"SDL2", "zlib licence"},
        {"SDL2_image", "zlib licence"},
        {"Qt 6", "GNU LGPL version 3"},
        {"GoogleTest", "BSD 3-Clause licence"},
        {"Google Benchmark", "Apache License 2.0"},
        {"DejaVu fonts", "Bitstream Vera licence"},
        {"URW base35 fonts", "GNU AGPL with font exception"},
        {"DSEG fonts", "SIL Open Font License 1.1"},
        {"Comic Neue", "SIL Open Font License 1.1"},
    }};
    return List;
}

} // namespace corvane
