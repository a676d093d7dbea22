// Frames of the real game drawn with the game's own pictures from fixed
// seeds, compared exactly with the pictures committed in frames/.

#include "GoldenImage.h"
#include "GoldenScenes.h"

#include "game/CardMotion.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

using test::Scene;
using test::Scenes;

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
    const auto simulator = test::PlayUntil(scene);
    ASSERT_NE(simulator, nullptr) << "the game ended before the scene came";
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
