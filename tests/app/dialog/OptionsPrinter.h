/*
 * Lets gtest print a StartOptions field by field when a comparison fails; it finds PrintTo by
 * argument-dependent lookup in the namespace of the type.
 */
#pragma once
// Readable test failures for StartOptions.

#include "app/dialog/StartOptions.h"

#include <ostream>

namespace corvane {

// Inline, so that several sources can include the header without clashing at link time.
inline void PrintTo(const StartOptions& o, std::ostream* os)
{
    *os << "{PlayerCount " << o.PlayerCount << ", Partnerships " << o.Partnerships << ", SlowAnimation "
        << o.SlowAnimation << ", Resolution \"" << o.Resolution << "\", " << o.ScreenWidth << "x" << o.ScreenHeight
        << ", FullScreen " << o.FullScreen << ", UseVidMem " << o.UseVidMem << ", PakFileName \"" << o.PakFileName
        << "\"}";
}

} // namespace corvane
