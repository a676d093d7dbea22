#pragma once
// Small generators of pictures and sounds made to cost far more than they
// weigh: each is a few hundred kilobytes at most, built in memory.

#include <cstdint>
#include <vector>

namespace corvane::test {

using Bytes = std::vector<std::uint8_t>;

// A wave of PCM silence: 16-bit samples at rate, dataBytes of them.
Bytes SilentWav(int rate, int channels, std::uint32_t dataBytes);

// A bitmap whose header claims width x height in RLE8 compression, with a
// single end-of-picture code as its data.
Bytes ClaimingRle8Bmp(std::int32_t width, std::int32_t height);

// An even grey progressive JPEG with extraScans copies of its last (empty)
// scan before the end.
Bytes ProgressiveJpeg(int width, int height, int extraScans);

struct PngChunk {
    const char* Type;
    Bytes Data;
};

// A PNG of an even colour, 8 or 16 bits per sample, RGB (2) or RGBA (6),
// with extra chunks before the image data and about extraIdat more bytes of
// image data (zeros) after the picture's own.
Bytes EvenPng(int width, int height, int depth, int colourType, const std::vector<PngChunk>& extra = {},
              std::int64_t extraIdat = 0);

// count zTXt chunks, each a kilobyte that inflates to a megabyte.
std::vector<PngChunk> TextBombs(int count);

} // namespace corvane::test
