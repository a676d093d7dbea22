// Counts every call of the global operator new while whole matches play.

#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// A test binary of its own: replacing operator new is process-wide.
std::atomic<long> g_newCalls{0};

void* Allocate(std::size_t size)
{
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace corvane {
namespace {

struct AllocCase {
    int16 Players;
    bool Partnerships;
    bool Slow;
    bool Sort;
};

class NoAllocation : public ::testing::TestWithParam<AllocCase> {};

TEST_P(NoAllocation, NoOperatorNewAcrossTheFramesOfWholeMatches)
{
    const AllocCase c = GetParam();
    sim::SimOptions options;
    options.Seed = 21;
    options.Matches = 2;
    options.Players = c.Players;
    options.Partnerships = c.Partnerships;
    options.Slow = c.Slow;
    options.Sort = c.Sort;
    auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
    simulator->Start();

    const long before = g_newCalls.load();
    const sim::SimStatus status = simulator->Run();
    const long during = g_newCalls.load() - before;

    ASSERT_EQ(status, sim::SimStatus::Finished);
    EXPECT_EQ(simulator->Summary().Matches, 2);
    EXPECT_GT(simulator->Summary().Frames, 10000);
    EXPECT_EQ(during, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, NoAllocation,
                         ::testing::Values(AllocCase{4, false, false, false}, AllocCase{3, false, true, true},
                                           AllocCase{4, true, false, true}));

TEST(NoAllocationCounter, CountsAnAllocation)
{
    const long before = g_newCalls.load();
    auto p = std::make_unique<int>(5);
    EXPECT_EQ(g_newCalls.load() - before, 1);
}

} // namespace
} // namespace corvane
