#pragma once
// The game reaches the outside world only through these small services, so a
// test can run a whole match with a seeded random source, a fake clock and a
// sound board that only records.

#include <cstdint>
#include <string_view>

namespace corvane {

// Uniform floats in [0, 1). Never returns 1.0.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float Draw() = 0;
};

// Milliseconds since some start, 32-bit and allowed to wrap.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t Now() = 0;
};

// Elapsed milliseconds between two tick readings; correct across a wrap.
constexpr std::uint32_t TicksSince(std::uint32_t start, std::uint32_t now) { return now - start; }

enum class SoundId : std::uint8_t {
    CardFlip,
    CardFlip2,
    CardFlip3,
    Sign1,
    Sign2,
    Sign3,
    Shuffle,
    Intro,
    WinGame,
    LoseGame,
};
inline constexpr int SoundCount = 10;

// The WAV file of each sound, in the order the loader reads them.
constexpr std::string_view SoundFile(SoundId id)
{
    constexpr std::string_view files[SoundCount] = {
        "CARD_FLIP.WAV", "CARD_FLIP2.WAV", "CARD_FLIP3.WAV", "SIGN1.WAV",    "SIGN2.WAV",
        "SIGN3.WAV",     "SHUFFLE.WAV",    "INTRO.WAV",      "WIN_GAME.WAV", "LOSE_GAME.WAV",
    };
    return files[static_cast<int>(id)];
}

class SoundBoard {
public:
    virtual ~SoundBoard() = default;
    virtual void PlaySound(SoundId id) = 0;
};

struct SeatView;

// The computer players' choice of card from what the seat may know, given by
// the program that assembles the game, so the rules here never depend on the
// computer player.
using CardChoice = std::int16_t (*)(const SeatView& view);

// The choice of the seats at the expert level. It keeps a random stream of
// its own and may think ahead of its turn, so it is an object.
class ExpertChoice {
public:
    virtual ~ExpertChoice() = default;
    virtual std::int16_t ChooseCard(const SeatView& view) = 0;
};

struct Services {
    RandomSource* Random = nullptr;
    TickClock* Clock = nullptr;
    SoundBoard* Sound = nullptr;
    CardChoice ChooseCard = nullptr; // the book's players
    ExpertChoice* Expert = nullptr;  // none: every seat plays by the book
};

} // namespace corvane
