// Counts every call of the global operator new while whole matches play.

#include "tests/support/SimulatedMatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// A test binary of its own: replacing operator new is process-wide.
std::atomic<long> g_newCalls{0};

// Counts the call, then allocates. A request for 0 bytes asks malloc for 1, because malloc(0) may
// return null while operator new must return a usable pointer or throw.
void* Allocate(std::size_t size)
{
    // Relaxed order is enough, since the counter guards no other data.
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms count too but report failure as null, so they can't go through Allocate, which
// throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
// Memory from malloc must go back through free, so the deletes are replaced along with the news.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace corvane {
namespace {

using test::MatchCase;

class NoAllocation : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NoAllocation, NoOperatorNewAcrossTheFramesOfWholeMatches)
{
    auto simulator = std::make_unique<sim::Simulator>(test::MatchOptions(GetParam(), 21, 2), nullptr);
    simulator->Start();

    // The simulator is built and started before this reading, so what the set-up allocates is not
    // counted.
    const long before = g_newCalls.load();
    const sim::SimStatus status = simulator->Run();
    // Read before the assertions below, which may allocate themselves.
    const long during = g_newCalls.load() - before;

    ASSERT_EQ(status, sim::SimStatus::Finished);
    EXPECT_EQ(simulator->Summary().Matches, 2);
    // Zero allocations would mean little if hardly any frames had run.
    EXPECT_GT(simulator->Summary().Frames, 10000);
    EXPECT_EQ(during, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, NoAllocation,
                         ::testing::Values(MatchCase{"four_players", 4, false, false, false},
                                           MatchCase{"three_players_slow_sorting", 3, false, true, true},
                                           MatchCase{"partnerships_sorting", 4, true, false, true}),
                         test::MatchName);

// The control for the test above: one make_unique must raise the counter by one, or a count of
// zero would prove nothing.
TEST(NoAllocationCounter, CountsAnAllocation)
{
    const long before = g_newCalls.load();
    auto p = std::make_unique<int>(5);
    EXPECT_EQ(g_newCalls.load() - before, 1);
}

} // namespace
} // namespace corvane
