// The dialog's choices as the game gets them: the opponents' level reaches
// every computer seat and never the human's.

#include "app/GameStart.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(GameOptions, TheOpponentsLevelIsEveryComputerSeats)
{
    constexpr OpponentLevel B = OpponentLevel::Book;
    constexpr OpponentLevel E = OpponentLevel::Expert;
    struct Case {
        std::int16_t Players;
        bool Partnerships;
        OpponentLevel Chosen;
        SeatLevels Levels;
    };
    const Case cases[] = {
        {4, false, B, {B, B, B, B}},
        {4, false, E, {B, E, E, E}},
        {3, false, E, {B, E, E, E}},
        {4, true, E, {B, E, E, E}},
    };
    for (const Case& c : cases) {
        StartOptions options;
        options.PlayerCount = c.Players;
        options.Partnerships = c.Partnerships;
        options.Opponents = c.Chosen;
        const PlayOptions play = PlayOptionsOf(options);
        EXPECT_EQ(play.Levels, c.Levels) << c.Players << " players, partnerships " << c.Partnerships;
        EXPECT_EQ(play.PlayerCount, c.Players);
    }
}

} // namespace
} // namespace corvane
