/*
 * Replays a trace line by line against its own model of the card game and reports the first line
 * that disagrees. Reader turns a line into a map of named values, and Replay.Event hands the map
 * to the check for its kind of event. The checks compare the trace with the model and move the
 * model on, so lines have to come in game order: a hand is dealt, plays fill a trick, a trick
 * event clears it, and results close the hand and the match. An empty string means agreement;
 * other text is the reason.
 */
#include "TraceReplay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace corvane::test {

namespace {

// ---- A reader for the flat objects of the trace ----------------------------

struct Value {
    // A parsed value fills the member for its kind; an array fills Numbers, Texts or both, item by
    // item. An empty optional shows that the field had another kind.
    std::optional<long> Number;
    std::optional<bool> Flag;
    std::optional<std::string> Text;
    std::vector<long> Numbers;
    std::vector<std::string> Texts;
};
using Object = std::map<std::string, Value, std::less<>>;

// Parses one line in a single pass, with pos_ at the next unread character. Takes no spaces
// between tokens and no escapes in strings, and refuses nested objects and arrays.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    bool ParseObject(Object& out)
    {
        if (!Eat('{')) {
            return false;
        }
        while (!Eat('}')) {
            std::string key;
            if (!ParseString(key) || !Eat(':') || !ParseValue(out[key])) {
                return false;
            }
            Eat(',');
        }
        // Anything left after the closing brace makes the line invalid.
        return pos_ == s_.size();
    }

private:
    bool Eat(char c)
    {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool ParseString(std::string& out)
    {
        if (!Eat('"')) {
            return false;
        }
        const auto end = s_.find('"', pos_);
        if (end == std::string_view::npos) {
            return false;
        }
        out = s_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }

    bool ParseNumber(long& out)
    {
        // from_chars takes a minus sign but no leading plus or space, and fails on a number too
        // large for long.
        const auto [p, err] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), out);
        if (err != std::errc{}) {
            return false;
        }
        pos_ = static_cast<std::size_t>(p - s_.data());
        return true;
    }

    bool ParseValue(Value& v)
    {
        if (s_.substr(pos_, 4) == "true" || s_.substr(pos_, 5) == "false") {
            v.Flag = s_[pos_] == 't';
            pos_ += *v.Flag ? 4 : 5;
            return true;
        }
        if (pos_ < s_.size() && s_[pos_] == '"') {
            v.Text.emplace();
            return ParseString(*v.Text);
        }
        if (Eat('[')) {
            while (!Eat(']')) {
                if (pos_ < s_.size() && s_[pos_] == '"') {
                    if (!ParseString(v.Texts.emplace_back())) {
                        return false;
                    }
                } else if (long n = 0; ParseNumber(n)) {
                    v.Numbers.push_back(n);
                } else {
                    return false;
                }
                Eat(',');
            }
            return true;
        }
        long n = 0;
        if (!ParseNumber(n)) {
            return false;
        }
        v.Number = n;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// ---- The rules, written out once more ---------------------------------------

constexpr std::array<int, 4> FamilyOfBlock = {0, 2, 1, 3}; // C, D, H, S blocks
// Indexed by family, in the order C, H, D, S: H beats C, D beats H, S beats D and C beats S, so no
// family stands above all others.
constexpr std::array<int, 4> Trumps = {1, 2, 3, 0};        // family trumped by

// Card ids run in blocks of 15, one block to a family: id 20 is in block 1, so family 2, with rank
// 5. Valid for ids 0 to 59 only, which Hand makes sure of for the deck.
int FamilyOf(long id) { return FamilyOfBlock[static_cast<std::size_t>(id / 15)]; }
int RankOf(long id) { return static_cast<int>(id % 15); }

// Index of the card leading the trick, and its family.
std::pair<int, int> Leader(const std::vector<long>& trick)
{
    // Needs a non-empty trick. A card takes the lead if its family trumps that of the current
    // leader, or by a higher rank while the led family still leads. A second card of the trumping
    // family does not take over, whatever its rank. For 3, 32, 40, 20 the families are 0, 1, 1, 2:
    // 32 trumps 3, 40 changes nothing, 20 trumps 32, and the result is {3, 2}.
    int index = 0;
    int family = FamilyOf(trick[0]);
    int rank = RankOf(trick[0]);
    const int led = family;
    for (std::size_t k = 1; k < trick.size(); ++k) {
        const int f = FamilyOf(trick[k]);
        if (f == Trumps[static_cast<std::size_t>(family)] ||
            (family == led && f == led && RankOf(trick[k]) > rank)) {
            index = static_cast<int>(k);
            family = f;
            rank = RankOf(trick[k]);
        }
    }
    return {index, family};
}

// A played card's slot stays in place, marked not present, so the slot numbers in later plays
// still fit.
struct Slot {
    long Card = -1;
    bool Present = false;
};

// Holds the state of the hand in progress and the totals of the match. A check may stop halfway
// through a change, so after a reported error the object must get no further events; ReplayTrace
// stops at the first one.
class Replay {
public:
    std::string Event(const Object& o)
    {
        const std::string_view event = Text(o, "event");
        if (event == "hand") {
            return Hand(o);
        }
        if (!inHand_) {
            return "event before the first hand";
        }
        if (event == "play") {
            return Play(o);
        }
        if (event == "trick") {
            return Trick(o);
        }
        if (event == "sort") {
            return Sort(o);
        }
        if (event == "hand_result") {
            return HandResult(o);
        }
        if (event == "match_result") {
            return MatchResult(o);
        }
        return "unknown event";
    }

    std::string End() const { return inHand_ && !resultSeen_ ? "the trace ends inside a hand" : std::string{}; }

    ReplayCounts Counts;

private:
    static const Value* Field(const Object& o, std::string_view key)
    {
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    }
    static std::string_view Text(const Object& o, std::string_view key)
    {
        const Value* v = Field(o, key);
        return v != nullptr && v->Text ? std::string_view(*v->Text) : std::string_view();
    }
    static long Number(const Object& o, std::string_view key)
    {
        const Value* v = Field(o, key);
        // -999 stands for a field that is missing or not a number; no seat, slot, card or hand has
        // that value, so the comparisons fail.
        return v != nullptr && v->Number ? *v->Number : -999;
    }
    static std::vector<long> Numbers(const Object& o, std::string_view key)
    {
        const Value* v = Field(o, key);
        return v != nullptr ? v->Numbers : std::vector<long>{};
    }

    std::vector<long> Held(int seat) const
    {
        std::vector<long> ids;
        for (const Slot& s : slots_[static_cast<std::size_t>(seat)]) {
            if (s.Present) {
                ids.push_back(s.Card);
            }
        }
        return ids;
    }

    std::string Hand(const Object& o)
    {
        if (inHand_ && !resultSeen_) {
            return "a new hand before the result of the last";
        }
        const long hand = Number(o, "hand");
        const long players = Number(o, "players");
        const long start = Number(o, "start_seat");
        const Value* partners = Field(o, "partnerships");
        std::vector<long> deck = Numbers(o, "deck");
        if (players != 3 && players != 4) {
            return "bad player count";
        }
        if (partners == nullptr || !partners->Flag || (*partners->Flag && players != 4)) {
            return "bad partnerships";
        }
        // Comparing a sorted copy with 0 to 59 finds a missing, doubled or foreign card at once;
        // deck itself keeps the order for the deal.
        std::vector<long> sorted = deck;
        std::sort(sorted.begin(), sorted.end());
        std::vector<long> all(60);
        std::iota(all.begin(), all.end(), 0);
        if (sorted != all) {
            return "the deck is not the 60 cards once each";
        }
        if (Counts.Hands > 0) {
            if (players != players_ || *partners->Flag != partnerships_) {
                return "the options changed between hands";
            }
            // Hands go from 1 to 10 and start again: 3 is followed by 4, and 10 by 1.
            if (hand != hand_ % 10 + 1) {
                return "hand " + std::to_string(hand) + " follows hand " + std::to_string(hand_);
            }
            if (start != (start_ + players - 1) % players) {
                return "the start seat did not move one seat on";
            }
        } else if (hand != 1) {
            return "the first hand is not hand 1";
        }
        if (start < 0 || start >= players) {
            return "bad start seat";
        }
        const long expectedMatch = Counts.Matches + 1;
        // Counts.Matches grows only with a match result, so a new match without the result of the
        // last one fails here.
        if (Number(o, "match") != expectedMatch) {
            return "match number " + std::to_string(Number(o, "match")) + ", expected " + std::to_string(expectedMatch);
        }
        if (hand == 1) {
            totals_ = {};
            matchOpen_ = true;
        }
        players_ = static_cast<int>(players);
        partnerships_ = *partners->Flag;
        hand_ = hand;
        start_ = start;
        // Hand 1 deals 10 cards to a seat and hand 10 deals 1, so at most 40 of the 60 cards are
        // used.
        cards_ = 11 - static_cast<int>(hand);
        // One card at a time from the front of the deck, from the start
        // seat on down the order of play.
        for (auto& seat : slots_) {
            seat.clear();
        }
        for (int k = 0; k < cards_ * players_; ++k) {
            // A remainder can be negative in C++, hence the second step: with three players and
            // start 1, k from 0 to 3 gives seats 1, 0, 2, 1.
            const int seat = static_cast<int>(((start - k) % players_ + players_) % players_);
            slots_[static_cast<std::size_t>(seat)].push_back({deck[static_cast<std::size_t>(k)], true});
        }
        trick_.clear();
        trickSeats_.clear();
        tricks_ = {};
        tricksThisHand_ = 0;
        next_ = static_cast<int>(start);
        inHand_ = true;
        resultSeen_ = false;
        humanPlayed_ = false;
        ++Counts.Hands;
        return {};
    }

    std::string Play(const Object& o)
    {
        const long seat = Number(o, "seat");
        const long card = Number(o, "card");
        if (seat != next_) {
            return "seat " + std::to_string(seat) + " played, seat " + std::to_string(next_) + " was to play";
        }
        // After a full round next_ is back at the seat that led, so the seat test alone would let
        // this play through.
        if (static_cast<int>(trick_.size()) >= players_) {
            return "a play on a full trick";
        }
        const std::vector<long> held = Held(static_cast<int>(seat));
        if (Numbers(o, "hand") != held) {
            return "the hand of seat " + std::to_string(seat) + " differs";
        }
        if (Numbers(o, "table") != trick_) {
            return "the table differs";
        }
        auto& seatSlots = slots_[static_cast<std::size_t>(seat)];
        const long slot = Number(o, "slot");
        // The range is tested before the slot is read, and a card that passes is known to come
        // from the deck before FamilyOf uses it as an index.
        if (slot < 0 || slot >= static_cast<long>(seatSlots.size()) || seatSlots[static_cast<std::size_t>(slot)].Card != card ||
            !seatSlots[static_cast<std::size_t>(slot)].Present) {
            return "card " + std::to_string(card) + " is not in slot " + std::to_string(slot);
        }
        if (!trick_.empty()) {
            const auto holds = [&](int family) {
                return std::any_of(held.begin(), held.end(), [&](long id) { return FamilyOf(id) == family; });
            };
            const int led = FamilyOf(trick_[0]);
            // The trump depends on the family that leads now, not on the one led: if C was led and
            // H has trumped it, a seat without C has to play D if it holds one. With neither, any
            // card is allowed.
            const int trump = Trumps[static_cast<std::size_t>(Leader(trick_).second)];
            if (FamilyOf(card) != led && holds(led)) {
                return "card " + std::to_string(card) + " does not follow the led family";
            }
            if (FamilyOf(card) != led && FamilyOf(card) != trump && holds(trump)) {
                return "card " + std::to_string(card) + " does not trump";
            }
        }
        seatSlots[static_cast<std::size_t>(slot)].Present = false;
        trick_.push_back(card);
        trickSeats_.push_back(static_cast<int>(seat));
        // Play goes down the seats: with four players, seat 0 is followed by seat 3.
        next_ = (next_ + players_ - 1) % players_;
        humanPlayed_ = humanPlayed_ || seat == 0;
        ++Counts.Plays;
        return {};
    }

    std::string Trick(const Object& o)
    {
        if (static_cast<int>(trick_.size()) != players_) {
            return "a trick of " + std::to_string(trick_.size()) + " cards";
        }
        if (Numbers(o, "cards") != trick_) {
            return "the trick's cards differ from the plays";
        }
        const int index = Leader(trick_).first;
        const int winner = trickSeats_[static_cast<std::size_t>(index)];
        if (Number(o, "winner_index") != index || Number(o, "winner") != winner) {
            return "winner " + std::to_string(Number(o, "winner")) + " at " + std::to_string(Number(o, "winner_index")) +
                   ", expected " + std::to_string(winner) + " at " + std::to_string(index);
        }
        // With partnerships, seats 0 and 2 share pile 0, and seats 1 and 3 share pile 1.
        ++tricks_[static_cast<std::size_t>(partnerships_ ? winner % 2 : winner)];
        ++tricksThisHand_;
        trick_.clear();
        trickSeats_.clear();
        next_ = winner;
        ++Counts.Tricks;
        return {};
    }

    std::string Sort(const Object& o)
    {
        // The human sits at seat 0. As none of that seat's cards has been played, all its slots
        // are full, which the write-back below needs to match cards to slots.
        if (humanPlayed_ || Held(0).size() != static_cast<std::size_t>(cards_)) {
            return "a sort after the human has played";
        }
        std::vector<long> expected = Held(0);
        // Cards 3, 40, 20, 12 sort to 12, 3, 40, 20.
        std::sort(expected.begin(), expected.end(), [](long a, long b) {
            return FamilyOf(a) != FamilyOf(b) ? FamilyOf(a) < FamilyOf(b) : RankOf(a) > RankOf(b);
        });
        if (Numbers(o, "hand") != expected) {
            return "the sorted hand is not C, H, D, S from the highest rank";
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            slots_[0][i].Card = expected[i];
        }
        ++Counts.Sorts;
        return {};
    }

    std::string HandResult(const Object& o)
    {
        if (tricksThisHand_ != cards_ || !trick_.empty()) {
            return "the hand ended after " + std::to_string(tricksThisHand_) + " tricks";
        }
        std::vector<long> tricks(tricks_.begin(), tricks_.end());
        if (Numbers(o, "tricks") != tricks) {
            return "tricks per pile differ";
        }
        // A trick counts one point, so the row repeats the piles. The totals run on until hand 1
        // of the next match clears them.
        std::array<long, 4> row = tricks_;
        for (std::size_t c = 0; c < 4; ++c) {
            totals_[c] += row[c];
        }
        if (Numbers(o, "row") != std::vector<long>(row.begin(), row.end())) {
            return "the score row differs";
        }
        if (Numbers(o, "totals") != std::vector<long>(totals_.begin(), totals_.end())) {
            return "the totals differ";
        }
        const std::string_view result = Text(o, "result");
        // Only the tenth hand carries a result; before it the text must be empty or absent.
        if (hand_ < 10 ? !result.empty() : result != ExpectedResult()) {
            return "result \"" + std::string(result) + "\" after hand " + std::to_string(hand_);
        }
        resultSeen_ = true;
        return {};
    }

    std::string ExpectedResult() const
    {
        // A tie for first place counts as a win for seat 0 or its pair.
        const bool won = partnerships_ ? totals_[0] >= totals_[1]
                                       : totals_[0] >= *std::max_element(totals_.begin(), totals_.end());
        return won ? "We Won!" : "We lost!";
    }

    std::string MatchResult(const Object& o)
    {
        // matchOpen_ is cleared below, so a second result for the same match is refused.
        if (!resultSeen_ || hand_ != 10 || !matchOpen_) {
            return "a match result outside the end of the tenth hand";
        }
        if (Text(o, "result") != ExpectedResult()) {
            return "the match result differs";
        }
        // 55 is the sum of 10 down to 1, one point for each trick of the ten hands.
        if (Numbers(o, "totals") != std::vector<long>(totals_.begin(), totals_.end()) ||
            std::accumulate(totals_.begin(), totals_.end(), 0L) != 55) {
            return "the match totals do not make 55";
        }
        matchOpen_ = false;
        ++Counts.Matches;
        Counts.HumanWins += ExpectedResult() == "We Won!" ? 1 : 0;
        return {};
    }

    int players_ = 0;
    bool partnerships_ = false;
    long hand_ = 0;
    long start_ = 0;
    int cards_ = 0;
    std::array<std::vector<Slot>, 4> slots_;
    std::vector<long> trick_;
    std::vector<int> trickSeats_;
    std::array<long, 4> tricks_{};
    std::array<long, 4> totals_{};
    int tricksThisHand_ = 0;
    int next_ = 0;
    bool inHand_ = false;
    bool resultSeen_ = false;
    bool matchOpen_ = false;
    bool humanPlayed_ = false;
};

} // namespace

std::string ReplayTrace(std::istream& in, ReplayCounts& counts)
{
    Replay replay;
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        Object o;
        if (!Reader(line).ParseObject(o)) {
            return "line " + std::to_string(number) + ": not a JSON object of the trace";
        }
        std::string why = replay.Event(o);
        if (!why.empty()) {
            return "line " + std::to_string(number) + ": " + why;
        }
    }
    // Reached when no line failed: an error in a line leaves the caller's counts untouched, while
    // a trace that ends inside a hand still fills them.
    counts = replay.Counts;
    std::string why = replay.End();
    return why.empty() ? why : "at the end: " + why;
}

} // namespace corvane::test
