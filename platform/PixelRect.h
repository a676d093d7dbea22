#pragma once
// A rectangle of back-buffer (or window) pixels: corner and size.

#include <cstdint>

namespace corvane {

struct PixelRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t W = 0;
    std::int32_t H = 0;
    bool operator==(const PixelRect&) const = default;
};

} // namespace corvane
