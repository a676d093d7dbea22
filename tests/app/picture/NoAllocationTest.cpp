// Telling what changed, drawing inside it and sending it allocate nothing,
// frame after frame of a deal. Replaces the global operator new, so it runs
// alone.

#include "PictureFixture.h"

#include "platform/HeadlessDisplay.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> Allocations{0};

void* Allocate(std::size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept
{
    ++Allocations;
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

// Every form of new and delete: the standard library also takes the nothrow
// one (a stable sort's buffer), and the sanitizer's own would not match free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
// The replaced operator new takes from malloc, so free is the matching release;
// GCC cannot see that once the two are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace corvane {
namespace {

TEST(ChangedFrameAllocation, TheFramesOfADealAllocateNothing)
{
    test::GamePictures& pictures = test::GamePicturesAt(1.8);
    ASSERT_EQ(pictures.Failure, "");
    sim::SimOptions options;
    options.Seed = 2;
    sim::Simulator simulator(options, nullptr);
    simulator.Start();
    DrawState draw = test::TableBuffer(1.8);
    HeadlessDisplay screen(DisplayOptions{draw.BackBuffer.Width, draw.BackBuffer.Height, true});
    auto drawing = std::make_unique<ChangedDrawing>();
    auto shown = std::make_unique<PictureKey>();
    auto next = std::make_unique<PictureKey>();
    const PictureKey* last = nullptr;
    int frames = 0;
    long allocated = 0;
    while (simulator.Step() == sim::SimStatus::Running && simulator.Game().GameState == StateId::DealingCards) {
        const long before = Allocations.load();
        TakePictureKey(simulator.Game(), 12, frames / 50, simulator.Pointer().X, simulator.Pointer().Y, *next);
        screen.FlipScreen(draw.BackBuffer, DrawChangedPicture(simulator.Game(), pictures.Gfx, draw, test::CFormat(),
                                                              last, *next, *drawing));
        allocated += Allocations.load() - before;
        std::swap(shown, next);
        last = shown.get();
        ++frames;
    }
    EXPECT_GT(frames, 300);
    EXPECT_EQ(allocated, 0);
}

} // namespace
} // namespace corvane
