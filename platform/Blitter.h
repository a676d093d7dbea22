#pragma once
// The blitter under every sprite and glyph: a fast copy of a source rectangle
// to a point of the destination, with or without the source's colour key. It
// does no clipping: a rectangle that is empty, inverted, or reaches outside the
// source or the destination is rejected whole and nothing is drawn.

#include "platform/Surface.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The source rectangle a blit would copy, or nothing when the blit is
// rejected. The all-zero rectangle stands for the whole source.
std::optional<BlitRect> AcceptedBlitRect(const Surface& destination, std::int32_t x, std::int32_t y,
                                         const Surface& source, const BlitRect& rect);

// Which loop copies a keyed row. Vector is the game's; Plain is the obvious
// per-pixel loop that the vector one must match exactly.
enum class KeyedLoop : std::uint8_t { Vector, Plain };

// Copies rect of source to (x, y) of destination. keyed uses the source's
// colour key (a source without a key is copied plainly). Returns whether the
// blit was accepted; callers that follow the game's rules ignore it.
bool BltFast(Surface& destination, std::int32_t x, std::int32_t y, const Surface& source, const BlitRect& rect,
             bool keyed, KeyedLoop loop = KeyedLoop::Vector);

// One row: every source pixel that is not key is copied over destination.
void CopyRowKeyed(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count, std::uint16_t key);
void CopyRowKeyedPlain(std::uint16_t* destination, const std::uint16_t* source, std::int32_t count,
                       std::uint16_t key);

} // namespace corvane
