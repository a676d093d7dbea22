#pragma once
#include <QImage>
#include <cstdint>

namespace corvane::assets {

// Fills `picture` with green baize: a soft light near the middle, a mottled
// nap and fine grain, the same look at any size.
void paintFelt(QImage& picture, std::uint64_t seed);

} // namespace corvane::assets
