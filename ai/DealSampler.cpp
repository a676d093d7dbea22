#include "ai/DealSampler.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace corvane {

namespace {

constexpr unsigned AnyFamily = 0xF;
constexpr int OutOfPlaySeat = -1;
constexpr int FamilySets = 16; // sets of families as bits; 0 is the empty one

// Who may still take cards (the other seats and the cards out of play), and
// whether the cards left still fit: for every set of families F, the room of
// the holders that take any family of F less the cards left of F. All of it
// fits while no such slack is below zero.
class Holders {
public:
    void Add(int seat, int room, unsigned takes)
    {
        const auto i = static_cast<std::size_t>(count_++);
        seat_[i] = seat;
        room_[i] = room;
        takes_[i] = takes;
        constrained_ = constrained_ || takes != AnyFamily;
    }

    // Once every holder is added, with the cards left of each family.
    void Start(const std::array<int, 4>& left)
    {
        for (unsigned set = 1; set < FamilySets; ++set) {
            int slack = 0;
            for (int i = 0; i < count_; ++i) {
                slack += (takes_[static_cast<std::size_t>(i)] & set) != 0 ? room_[static_cast<std::size_t>(i)] : 0;
            }
            for (int f = 0; f < 4; ++f) {
                slack -= (set >> f & 1u) != 0 ? left[static_cast<std::size_t>(f)] : 0;
            }
            slack_[set] = slack;
            tight_ |= slack <= 0 ? 1u << set : 0u;
        }
        for (int i = 0; i < count_; ++i) {
            for (int f = 0; f < 4; ++f) {
                lowered_[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)] = LoweredSets(i, f);
            }
        }
    }

    bool Constrained() const { return constrained_; }

    int Count() const { return count_; }
    int Seat(int i) const { return seat_[static_cast<std::size_t>(i)]; }
    int Room(int i) const { return room_[static_cast<std::size_t>(i)]; }
    bool Takes(int i, int family) const { return (takes_[static_cast<std::size_t>(i)] >> family & 1u) != 0; }

    // Whether holder i may take a card of the family and leave room for the
    // rest: it lowers the slack of every set it takes from that lacks the
    // family.
    bool Fits(int i, int family) const { return !constrained_ || (Lowered(i, family) & tight_) == 0; }

    unsigned Lowered(int i, int family) const
    {
        return lowered_[static_cast<std::size_t>(i)][static_cast<std::size_t>(family)];
    }

    void Give(int i, int family)
    {
        --room_[static_cast<std::size_t>(i)];
        if (!constrained_) {
            return;
        }
        for (unsigned sets = Lowered(i, family); sets != 0; sets &= sets - 1) {
            const auto set = static_cast<std::size_t>(std::countr_zero(sets));
            if (--slack_[set] <= 0) {
                tight_ |= 1u << set;
            }
        }
    }

private:
    unsigned LoweredSets(int i, int family) const
    {
        unsigned sets = 0;
        for (unsigned set = 1; set < FamilySets; ++set) {
            if ((takes_[static_cast<std::size_t>(i)] & set) != 0 && (set >> family & 1u) == 0) {
                sets |= 1u << set;
            }
        }
        return sets;
    }

    int count_ = 0;
    bool constrained_ = false;
    std::array<int, 4> seat_{};
    std::array<int, 4> room_{};
    std::array<unsigned, 4> takes_{};
    std::array<int, FamilySets> slack_{};
    std::array<std::array<unsigned, 4>, 4> lowered_{};
    unsigned tight_ = 0;
};

// A holder for a card of the family, chosen with odds by the room each has
// left (which alone gives a uniform deal) among those that take the family
// and leave room for the cards still to come.
int ChooseHolder(const Holders& h, int family, ExpertRandom& random)
{
    std::array<int, 4> room{};
    int total = 0;
    for (int i = 0; i < h.Count(); ++i) {
        if (h.Room(i) > 0 && h.Takes(i, family) && h.Fits(i, family)) {
            room[static_cast<std::size_t>(i)] = h.Room(i);
            total += h.Room(i);
        }
    }
    if (total == 0) {
        // Only a record that contradicts itself gets here: keep the counts.
        for (int i = 0; i < h.Count(); ++i) {
            if (h.Room(i) > 0) {
                return i;
            }
        }
        return h.Count() - 1;
    }
    int pick = random.Below(total);
    for (int i = 0; i < h.Count(); ++i) {
        pick -= room[static_cast<std::size_t>(i)];
        if (pick < 0) {
            return i;
        }
    }
    return h.Count() - 1;
}

// The first `first` places get a uniform choice of the cards, in random order.
void Shuffle(std::array<int, DeckCards>& cards, int count, int first, ExpertRandom& random)
{
    for (int i = 0; i < std::min(first, count - 1); ++i) {
        const int j = i + random.Below(count - i);
        std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(j)]);
    }
}

// Without voids: the other seats get the first cards of a shuffle, as many
// as each holds, and one of the rest stands for the undealt card.
void DealShuffled(std::array<int, DeckCards>& cards, int count, const Holders& h, ExpertRandom& random,
                  SampledDeal& deal)
{
    int dealt = 0;
    for (int i = 0; i + 1 < h.Count(); ++i) {
        dealt += h.Room(i);
    }
    dealt = std::min(dealt, count);
    Shuffle(cards, count, dealt + 1, random);
    int next = 0;
    for (int i = 0; i + 1 < h.Count(); ++i) {
        CardMask& hand = deal.Hands[static_cast<std::size_t>(h.Seat(i))];
        for (int n = 0; n < h.Room(i) && next < count; ++n) {
            hand |= Bit(cards[static_cast<std::size_t>(next++)]);
        }
    }
    for (int i = next; i < count; ++i) {
        deal.OutOfPlay |= Bit(cards[static_cast<std::size_t>(i)]);
    }
    if (next < count) {
        deal.Undealt = Bit(cards[static_cast<std::size_t>(next)]);
    }
}

int NthCard(CardMask m, int n)
{
    for (; n > 0; --n) {
        m &= m - 1;
    }
    return LowestCard(m);
}

} // namespace

SampledDeal SampleDeal(const SeatKnowledge& k, ExpertRandom& random)
{
    std::array<int, DeckCards> cards{};
    int count = 0;
    std::array<int, 4> left{};
    for (CardMask unseen = UnseenCards(k); unseen != 0; unseen &= unseen - 1) {
        const int card = LowestCard(unseen);
        cards[static_cast<std::size_t>(count++)] = card;
        ++left[static_cast<std::size_t>(FamilyOf(card))];
    }

    Holders h;
    int heldByOthers = 0;
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        if (seat != k.Seat) {
            const auto s = static_cast<std::size_t>(seat);
            h.Add(seat, k.Held[s], AnyFamily & ~k.Voids[s]);
            heldByOthers += k.Held[s];
        }
    }
    h.Add(OutOfPlaySeat, std::max(0, count - heldByOthers), AnyFamily);
    h.Start(left);

    SampledDeal deal;
    deal.Hands[static_cast<std::size_t>(k.Seat)] = k.Hand;
    if (!h.Constrained()) {
        DealShuffled(cards, count, h, random, deal);
        return deal;
    }
    // The cards a void forces come in no particular order.
    Shuffle(cards, count, count, random);
    for (int i = 0; i < count; ++i) {
        const int card = cards[static_cast<std::size_t>(i)];
        const int family = FamilyOf(card);
        const int holder = ChooseHolder(h, family, random);
        h.Give(holder, family);
        const int seat = h.Seat(holder);
        if (seat == OutOfPlaySeat) {
            deal.OutOfPlay |= Bit(card);
        } else {
            deal.Hands[static_cast<std::size_t>(seat)] |= Bit(card);
        }
    }
    if (deal.OutOfPlay != 0) {
        deal.Undealt = Bit(NthCard(deal.OutOfPlay, random.Below(CountCards(deal.OutOfPlay))));
    }
    return deal;
}

DealChain::DealChain(const SeatKnowledge& k, const PlayEvidence& e, ExpertRandom& random)
    : k_(k), e_(e), random_(random), deal_(SampleDeal(k, random))
{
    holder_.fill(-1);
    for (CardMask unseen = UnseenCards(k); unseen != 0; unseen &= unseen - 1) {
        const int card = LowestCard(unseen);
        unseen_[static_cast<std::size_t>(unseenCount_++)] = card;
        holder_[static_cast<std::size_t>(card)] = OutOfPlay;
    }
    for (int seat = 0; seat < k.PlayerCount; ++seat) {
        if (seat == k.Seat) {
            continue;
        }
        for (CardMask hand = deal_.Hands[static_cast<std::size_t>(seat)]; hand != 0; hand &= hand - 1) {
            holder_[static_cast<std::size_t>(LowestCard(hand))] = static_cast<std::int8_t>(seat);
        }
        unlikely_[static_cast<std::size_t>(seat)] =
            UnlikelyOf(seat, deal_.Hands[static_cast<std::size_t>(seat)], deal_.Undealt);
    }
    stepsBetween_ = std::max(4, unseenCount_ / 8);
}

int DealChain::UnlikelyOf(int seat, CardMask hand, CardMask undealt) const
{
    return (k_.BookSeats >> seat & 1u) != 0 ? UnlikelyChoices(e_, seat, hand, undealt) : 0;
}

int DealChain::Unlikely() const
{
    int total = 0;
    for (int n : unlikely_) {
        total += n;
    }
    return total;
}

bool DealChain::Accept(int before, int after)
{
    if (after <= before) {
        return true;
    }
    double odds = 1.0;
    for (int i = before; i < after; ++i) {
        odds *= UnlikelyChoiceOdds;
    }
    return random_.Chance(odds);
}

void DealChain::Step()
{
    const int outCount = CountCards(deal_.OutOfPlay);
    if (outCount >= 2 && random_.Below(8) == 0) {
        const CardMask undealt = Bit(NthCard(deal_.OutOfPlay, random_.Below(outCount)));
        std::array<int, 4> unlikely{};
        int after = 0;
        for (int seat = 0; seat < k_.PlayerCount; ++seat) {
            if (seat != k_.Seat) {
                unlikely[static_cast<std::size_t>(seat)] =
                    UnlikelyOf(seat, deal_.Hands[static_cast<std::size_t>(seat)], undealt);
                after += unlikely[static_cast<std::size_t>(seat)];
            }
        }
        if (Accept(Unlikely(), after)) {
            deal_.Undealt = undealt;
            unlikely_ = unlikely;
        }
        return;
    }
    const int a = unseen_[static_cast<std::size_t>(random_.Below(unseenCount_))];
    const int b = unseen_[static_cast<std::size_t>(random_.Below(unseenCount_))];
    const int ha = holder_[static_cast<std::size_t>(a)];
    const int hb = holder_[static_cast<std::size_t>(b)];
    const auto refuses = [&](int holder, int card) {
        return holder != OutOfPlay && (k_.Voids[static_cast<std::size_t>(holder)] >> FamilyOf(card) & 1u) != 0;
    };
    if (ha == hb || refuses(ha, b) || refuses(hb, a)) {
        return;
    }
    // The undealt card stays out of play: the card that takes its place there
    // stands for it.
    CardMask undealt = deal_.Undealt;
    undealt = undealt == Bit(a) ? Bit(b) : undealt == Bit(b) ? Bit(a) : undealt;
    std::array<CardMask, 4> hands = deal_.Hands;
    CardMask out = deal_.OutOfPlay;
    const auto move = [&](int holder, int from, int to) {
        CardMask& place = holder == OutOfPlay ? out : hands[static_cast<std::size_t>(holder)];
        place = (place & ~Bit(from)) | Bit(to);
    };
    move(ha, a, b);
    move(hb, b, a);
    std::array<int, 4> unlikely = unlikely_;
    for (int seat = 0; seat < k_.PlayerCount; ++seat) {
        if (seat != k_.Seat && (undealt != deal_.Undealt || seat == ha || seat == hb)) {
            unlikely[static_cast<std::size_t>(seat)] = UnlikelyOf(seat, hands[static_cast<std::size_t>(seat)], undealt);
        }
    }
    int after = 0;
    for (int n : unlikely) {
        after += n;
    }
    if (!Accept(Unlikely(), after)) {
        return;
    }
    deal_.Hands = hands;
    deal_.OutOfPlay = out;
    deal_.Undealt = undealt;
    unlikely_ = unlikely;
    holder_[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(hb);
    holder_[static_cast<std::size_t>(b)] = static_cast<std::int8_t>(ha);
}

const SampledDeal& DealChain::Next()
{
    // The first deal settles longer: it starts from one that ignores the
    // choices.
    const int steps = started_ ? stepsBetween_ : 4 * unseenCount_;
    started_ = true;
    for (int i = 0; i < steps; ++i) {
        Step();
    }
    return deal_;
}

} // namespace corvane
