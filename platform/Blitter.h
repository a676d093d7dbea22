#pragma once
// The blitter under every sprite and glyph: a fast copy of a source rectangle
// to a point of the destination, with or without the source's colour key. It
// does no clipping: a rectangle that is empty, inverted, or reaches outside the
// source or the destination is rejected whole and nothing is drawn.

#include "platform/KeyedRows.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The source rectangle a blit would copy, or nothing when the blit is
// rejected. The all-zero rectangle stands for the whole source.
std::optional<BlitRect> AcceptedBlitRect(const Surface& destination, std::int32_t x, std::int32_t y,
                                         const Surface& source, const BlitRect& rect);

// Copies rect of source to (x, y) of destination. keyed uses the source's
// colour key (a source without a key is copied plainly). Returns whether the
// blit was accepted; callers that follow the game's rules ignore it.
bool BltFast(Surface& destination, std::int32_t x, std::int32_t y, const Surface& source, const BlitRect& rect,
             bool keyed, KeyedLoop loop = KeyedLoop::Best);

} // namespace corvane
