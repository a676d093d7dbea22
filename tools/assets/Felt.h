#pragma once
#include <QImage>
#include <cstdint>

namespace corvane::assets {

// Fills `picture` with green baize: a soft light near the middle, a mottled
// nap and fine grain, the same look at any size. At scale the picture is
// scale times the size the nap is laid out for, and shows the same cloth.
void paintFelt(QImage& picture, std::uint64_t seed, int scale = 1);

} // namespace corvane::assets
