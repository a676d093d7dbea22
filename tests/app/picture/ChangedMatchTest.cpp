// Whole matches drawn frame by frame as the frame loop draws them: each
// picture only where it differs from the one before, and sent to a headless
// screen only there. After every frame both the back buffer and the screen
// equal the whole drawing of that frame, at 1 and at fractional scales (at
// 2.7, where each whole drawing costs most, the first hand with its score
// sheet, so that the sanitizer build runs it in a time like the others).

#include "PictureFixture.h"

#include "platform/HeadlessDisplay.h"
#include "platform/ScaledBlit.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

struct MatchCase {
    std::string_view Name;
    int16 Players;
    bool Partnerships;
    double K;
    int Hands; // 0: the whole match
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.Name; }

class ChangedMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ChangedMatch, EveryFrameDrawnAndSentWhereItChangedEqualsTheWholeFrame)
{
    const MatchCase& c = GetParam();
    test::GamePictures& pictures = test::GamePicturesAt(c.K);
    ASSERT_EQ(pictures.Failure, "");
    sim::SimOptions options;
    options.Seed = 5;
    options.Players = c.Players;
    options.Partnerships = c.Partnerships;
    options.Sort = true;
    options.SleepWhenQuiet = true;
    sim::Simulator simulator(options, nullptr);
    simulator.Start();
    const GameData& g = simulator.Game();

    DrawState partial = test::TableBuffer(c.K);
    DrawState whole = test::TableBuffer(c.K);
    HeadlessDisplay screen(DisplayOptions{partial.BackBuffer.Width, partial.BackBuffer.Height, true});
    auto drawing = std::make_unique<ChangedDrawing>();
    auto shown = std::make_unique<PictureKey>();
    auto next = std::make_unique<PictureKey>();
    bool haveShown = false;
    std::int64_t drawn = 0;
    std::int64_t partOnly = 0;
    sim::SimStatus status = sim::SimStatus::Running;
    while (status == sim::SimStatus::Running && (c.Hands == 0 || g.HandNo <= c.Hands)) {
        status = simulator.Step();
        // The clock moves on every 40 frames, so its text changes too.
        const std::int64_t frame = simulator.Summary().Frames;
        const int minutes = static_cast<int>(frame / 40);
        TakePictureKey(g, 12 + minutes / 60 % 12, minutes % 60, simulator.Pointer().X, simulator.Pointer().Y, *next);
        if (haveShown && *next == *shown)
            continue;
        const std::span<const PixelRect> rects = DrawChangedPicture(
            g, pictures.Gfx, partial, test::CFormat(), haveShown ? shown.get() : nullptr, *next, *drawing);
        screen.FlipScreen(partial.BackBuffer, rects);
        partOnly += drawing->Changes.Whole() ? 0 : 1;
        test::DrawWhole(g, pictures.Gfx, whole, *next);
        ++drawn;
        if (partial.BackBuffer.Pixels != whole.BackBuffer.Pixels) {
            const test::Differences d = test::Compare(partial.BackBuffer, whole.BackBuffer);
            FAIL() << "after frame " << frame << " (\"" << StateText(g.GameState) << "\") the back buffer differs from "
                   << "the whole drawing in " << d.Count << " pixels, first at " << d.FirstX << "," << d.FirstY;
        }
        if (screen.LastFrame().Pixels != whole.BackBuffer.Pixels) {
            const test::Differences d = test::Compare(screen.LastFrame(), whole.BackBuffer);
            FAIL() << "after frame " << frame << " the screen differs from the whole frame in " << d.Count
                   << " pixels, first at " << d.FirstX << "," << d.FirstY;
        }
        std::swap(shown, next);
        haveShown = true;
    }
    ASSERT_NE(status, sim::SimStatus::Failed) << simulator.Failure();
    EXPECT_EQ(simulator.Summary().Hands, c.Hands == 0 ? 10 : c.Hands);
    EXPECT_GT(partOnly, drawn * 9 / 10) << "most frames are drawn in part";
}

INSTANTIATE_TEST_SUITE_P(Scales, ChangedMatch,
                         ::testing::Values(MatchCase{"four_players_k1", 4, false, 1.0, 0},
                                           MatchCase{"three_players_k18", 3, false, 1.8, 0},
                                           MatchCase{"partnerships_k27_first_hand", 4, true, 2.7, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
