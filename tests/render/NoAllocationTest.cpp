// Drawing a frame allocates nothing: every text is built in a fixed buffer.

#include "render/DrawTable.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// The replaced operator new takes from malloc, so free is the matching release;
// GCC cannot see that once the two are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace corvane {
namespace {

using namespace corvane::testing;

TEST(DrawTableAllocation, AFrameWithSheetClockAndCardsAllocatesNothing)
{
    GameData game;
    game.Seat[1].PlayerName = "Pete";
    game.Seat[2].PlayerName = "Mia ";
    game.Seat[3].PlayerName = "Tim ";
    for (int i = 0; i < 10; ++i) {
        CardRec& card = game.Seat[1].Hand[static_cast<std::size_t>(i)];
        card.Present = true;
        card.Card = static_cast<std::int16_t>(i);
        card.X = static_cast<float>(5 * i);
    }
    game.SheetRows = 10;
    game.ResultText = "We Won!";
    Graphics gfx = TablePictures();
    DrawState state = PaperScreen();
    const FixedTime time({15, 30});
    const TableClock clock{&time, ClockFormatFromLocale("C")};

    for (const StateId s : {StateId::NormalPlay, StateId::EndOfMatch}) {
        game.GameState = s;
        const long before = Allocations.load();
        DrawTable(game, gfx, state, clock);
        EXPECT_EQ(Allocations.load() - before, 0) << StateText(s);
    }
}

} // namespace
} // namespace corvane
