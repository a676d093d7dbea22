#pragma once
// Deals of the cards a seat cannot see, each consistent with what it has
// seen: every other seat gets as many cards as it holds, none of a family it
// has shown it lacks, and the rest stay out of play.

#include "ai/PlayEvidence.h"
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

    // True with the given chance.
    bool Chance(double p) { return static_cast<double>(engine_() >> 11) * 0x1.0p-53 < p; }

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

// Deals that also weigh what the book's seats chose: a chain of deals, each
// from the last by swapping two unseen cards between holders (keeping to the
// voids) or by taking another card for the undealt one. A step that would
// make more of the book's choices unlikely is taken only at these odds per
// choice, so the deals settle where the choices fit.
inline constexpr double UnlikelyChoiceOdds = 0.01;

class DealChain {
public:
    DealChain(const SeatKnowledge& k, const PlayEvidence& e, ExpertRandom& random);

    // The next deal of the chain, some steps on from the last.
    const SampledDeal& Next();

    // The book's choices the current deal makes unlikely, over all seats.
    int Unlikely() const;

private:
    static constexpr int OutOfPlay = 4;

    void Step();
    bool Accept(int before, int after);
    int UnlikelyOf(int seat, CardMask hand, CardMask undealt) const;

    const SeatKnowledge& k_;
    const PlayEvidence& e_;
    ExpertRandom& random_;
    SampledDeal deal_;
    std::array<int, DeckCards> unseen_{};
    int unseenCount_ = 0;
    std::array<std::int8_t, DeckCards> holder_{};
    std::array<int, 4> unlikely_{};
    int stepsBetween_ = 1;
    bool started_ = false;
};

} // namespace corvane
