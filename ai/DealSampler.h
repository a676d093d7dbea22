#pragma once
// Deals of the cards a seat cannot see, each consistent with what it has
// seen: every other seat gets as many cards as it holds, none of a family it
// has shown it lacks, and the rest stay out of play.

#include "ai/SeatKnowledge.h"

#include <array>
#include <cstdint>
#include <random>

namespace corvane {

// The expert's own random stream.
class ExpertRandom {
public:
    explicit ExpertRandom(std::uint64_t seed) : engine_(seed) {}

    // 0..n-1 for 0 < n < 2^32, from the draw's top 32 bits.
    int Below(int n)
    {
        const auto top = static_cast<std::uint64_t>(engine_() >> 32);
        return static_cast<int>((top * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::mt19937_64 engine_;
};

struct SampledDeal {
    std::array<CardMask, 4> Hands{}; // the seat's own hand included
    CardMask OutOfPlay = 0;
    // One card out of play, standing in for the undealt card the book's
    // players read.
    CardMask Undealt = 0;
};

// The cards the seat has not seen: neither its own nor played.
inline CardMask UnseenCards(const SeatKnowledge& k) { return AllCards & ~k.Hand & ~k.Played; }

SampledDeal SampleDeal(const SeatKnowledge& k, ExpertRandom& random);

} // namespace corvane
