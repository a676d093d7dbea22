// Frames of the real game drawn with the game's own pictures from fixed
// seeds, compared exactly with the pictures committed in frames/.

#include "GoldenImage.h"

#include "game/CardMotion.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

using Reached = std::function<bool(const sim::Simulator&)>;

struct Scene {
    std::string_view Name;
    std::uint32_t Seed;
    int16 Players;
    bool Partnerships;
    // The first frame after which this holds is the one compared.
    Reached Until;
    StateId Shows;
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.Name; }

bool DealHalfDone(const sim::Simulator& s) { return s.Summary().Frames == 215; }

bool SecondTrickOnTheTable(const sim::Simulator& s)
{
    const GameData& g = s.Game();
    return s.Summary().Tricks == 2 && g.TableCount == g.PlayerCount && !AnyCardMoving(g);
}

bool TenthHandScored(const sim::Simulator& s)
{
    return s.Summary().Hands == 10 && s.Game().GameState == StateId::EndOfMatch;
}

const Scene Scenes[] = {
    {"deal-in-progress", 1, 4, false, DealHalfDone, StateId::DealingCards},
    {"trick-on-the-table", 1, 4, false, SecondTrickOnTheTable, StateId::Paused},
    {"sheet-3-players", 2, 3, false, TenthHandScored, StateId::EndOfMatch},
    {"sheet-4-players", 3, 4, false, TenthHandScored, StateId::EndOfMatch},
    {"sheet-partnerships", 4, 4, true, TenthHandScored, StateId::EndOfMatch},
};

class GoldenFrames : public ::testing::TestWithParam<Scene> {
protected:
    static void SetUpTestSuite()
    {
        Graphics gfx;
        if (auto failure = sim::LoadGamePictures(CORVANE_TEST_PAK, gfx)) {
            loadFailure_ = new std::string(*failure);
            return;
        }
        painter_ = new sim::FramePainter(std::move(gfx), 800, 600);
    }

    static void TearDownTestSuite()
    {
        delete painter_;
        painter_ = nullptr;
        delete loadFailure_;
        loadFailure_ = nullptr;
    }

    void SetUp() override { ASSERT_EQ(loadFailure_, nullptr) << *loadFailure_; }

    static sim::FramePainter* painter_;
    static std::string* loadFailure_;
};

sim::FramePainter* GoldenFrames::painter_ = nullptr;
std::string* GoldenFrames::loadFailure_ = nullptr;

TEST_P(GoldenFrames, FrameEqualsItsReference)
{
    const Scene& scene = GetParam();
    sim::SimOptions options;
    options.Seed = scene.Seed;
    options.Players = scene.Players;
    options.Partnerships = scene.Partnerships;
    auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
    simulator->Start();
    sim::SimStatus status = sim::SimStatus::Running;
    while (!scene.Until(*simulator)) {
        ASSERT_EQ(status, sim::SimStatus::Running) << "the scene never came: " << simulator->Failure();
        status = simulator->Step();
    }
    // The scene is what its name says, so a changed game cannot pass a
    // reference drawn from another moment.
    ASSERT_EQ(simulator->Game().GameState, scene.Shows) << "after frame " << simulator->Summary().Frames;

    const Surface& frame = painter_->Paint(simulator->Game(), simulator->Pointer());
    const test::GoldenFolders folders{CORVANE_GOLDEN_DIR, CORVANE_GOLDEN_OUT};
    if (test::UpdatingGoldenFrames())
        EXPECT_TRUE(test::WriteGolden(frame, std::string(scene.Name), folders));
    else
        EXPECT_TRUE(test::MatchesGolden(frame, std::string(scene.Name), folders));
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenFrames, ::testing::ValuesIn(Scenes), [](const auto& info) {
    std::string name(info.param.Name);
    for (char& c : name)
        c = c == '-' ? '_' : c;
    return name;
});

} // namespace
} // namespace corvane
