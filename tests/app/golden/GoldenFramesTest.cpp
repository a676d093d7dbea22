// Frames of the real game drawn with the game's own pictures from fixed
// seeds. At 1, and at 2 from the archive's large pictures, they are compared
// exactly with the pictures committed in frames/. At 2 and at 1.8 no key
// colour may show, and the card corners in a hand are the card picture made
// for the scale, placed at round(position * k), with edges nearly as hard as
// the 1x picture shown 1:1 (a fractional scale splits some edges over two
// pixels; a stretched 1x picture would split all of them).

#include "GoldenImage.h"
#include "GoldenScenes.h"

#include "app/TableScale.h"

#include "platform/ScaledBlit.h"
#include "resources/GameLoaders.h"
#include "resources/PictureTable.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace corvane {
namespace {

using test::Scene;
using test::Scenes;
using test::PlayUntil;

constexpr int CornerWidth = 30; // the part of a hand card no neighbour covers
constexpr int CornerHeight = 45;

struct Loaded {
    Graphics Gfx;
    std::unique_ptr<sim::FramePainter> Painter;
    std::string Failure;
};

// Pictures are loaded once per scale for the whole program.
Loaded& PicturesAt(double k)
{
    static std::map<double, Loaded> loaded;
    auto [it, fresh] = loaded.try_emplace(k);
    if (fresh) {
        if (auto failure = sim::LoadGamePictures(CORVANE_TEST_PAK, it->second.Gfx, k))
            it->second.Failure = *failure;
        else
            it->second.Painter = std::make_unique<sim::FramePainter>(it->second.Gfx, 800, 600, k);
    }
    return it->second;
}

struct ScaledScene {
    Scene What;
    double K;
};

void PrintTo(const ScaledScene& s, std::ostream* os) { *os << s.What.Name << " at " << s.K; }

std::vector<ScaledScene> EveryScene(std::initializer_list<double> scales)
{
    std::vector<ScaledScene> out;
    for (const double k : scales)
        for (const Scene& scene : Scenes)
            out.push_back({scene, k});
    return out;
}

std::string TestName(const ::testing::TestParamInfo<ScaledScene>& info)
{
    std::string name = std::string(info.param.What.Name) + "_k" + std::to_string(static_cast<int>(info.param.K * 10));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class ScaledFrames : public ::testing::TestWithParam<ScaledScene> {
protected:
    void SetUp() override
    {
        loaded_ = &PicturesAt(GetParam().K);
        ASSERT_EQ(loaded_->Failure, "");
        simulator_ = PlayUntil(GetParam().What);
        ASSERT_NE(simulator_, nullptr) << "the game ended before the scene came";
        // The scene is what its name says, so a changed game cannot pass a
        // reference drawn from another moment.
        ASSERT_EQ(simulator_->Game().GameState, GetParam().What.Shows)
            << "after frame " << simulator_->Summary().Frames;
    }

    const Surface& Frame() { return loaded_->Painter->Paint(simulator_->Game(), simulator_->Pointer()); }

    Loaded* loaded_ = nullptr;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_P(ScaledFrames, BackBufferIsTheTableAtKAndShowsNoKeyColour)
{
    const double k = GetParam().K;
    const Surface& frame = Frame();
    EXPECT_EQ(frame.Width, ScaledEdge(800, k));
    EXPECT_EQ(frame.Height, ScaledEdge(600, k));
    const auto key = std::find(frame.Pixels.begin(), frame.Pixels.end(), KeyColour);
    EXPECT_EQ(key, frame.Pixels.end()) << "key colour at pixel " << (key - frame.Pixels.begin());
}

INSTANTIATE_TEST_SUITE_P(AtTwoAndOnePointEight, ScaledFrames, ::testing::ValuesIn(EveryScene({2.0, 1.8})), TestName);

class GoldenFrames : public ScaledFrames {};

// The reference of a scene at 1 has the scene's name, at 2 the name and "-k2".
TEST_P(GoldenFrames, FrameEqualsItsReference)
{
    const Surface& frame = Frame();
    const std::string name = std::string(GetParam().What.Name) + (GetParam().K == 1.0 ? "" : "-k2");
    const test::GoldenFolders folders{CORVANE_GOLDEN_DIR, CORVANE_GOLDEN_OUT};
    if (test::UpdatingGoldenFrames())
        EXPECT_TRUE(test::WriteGolden(frame, name, folders));
    else
        EXPECT_TRUE(test::MatchesGolden(frame, name, folders));
}

INSTANTIATE_TEST_SUITE_P(AtOneAndTwo, GoldenFrames, ::testing::ValuesIn(EveryScene({1.0, 2.0})), TestName);

int Luma(std::uint16_t p)
{
    const int r = (p >> 11) << 3;
    const int g = ((p >> 5) & 0x3F) << 2;
    const int b = (p & 0x1F) << 3;
    return (r * 299 + g * 587 + b * 114) / 1000;
}

// The largest brightness step between neighbouring drawn pixels of a box.
int EdgeContrast(const Surface& s, int left, int top, int width, int height)
{
    int best = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x + 1 < left + width; ++x) {
            const std::uint16_t a = s.Row(y)[x];
            const std::uint16_t b = s.Row(y)[x + 1];
            if (a != KeyColour && b != KeyColour)
                best = std::max(best, std::abs(Luma(a) - Luma(b)));
        }
    return best;
}

class HandCorners : public ::testing::TestWithParam<double> {};

TEST_P(HandCorners, AreTheCardPictureMadeForKAtItsPlaceAndAsSharpAsAtOne)
{
    const double k = GetParam();
    Loaded& at = PicturesAt(k);
    Loaded& one = PicturesAt(1.0);
    ASSERT_EQ(at.Failure, "");
    ASSERT_EQ(one.Failure, "");
    const auto simulator = PlayUntil(Scenes[1]); // the trick: the human's hand is face up
    ASSERT_NE(simulator, nullptr);
    const GameData& g = simulator->Game();
    const Surface& frame = at.Painter->Paint(g, simulator->Pointer());
    const sim::ScreenPoint pointer = simulator->Pointer();
    int checked = 0;
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& card = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (!card.Present)
            continue;
        const int x = static_cast<int>(std::nearbyint(card.X)); // as the table places it
        const int y = static_cast<int>(std::nearbyint(card.Y));
        // The pointer rests where the human clicked; a corner under it is not looked at.
        if (pointer.X + 16 >= x && pointer.X - 16 < x + CornerWidth && pointer.Y + 16 >= y &&
            pointer.Y - 16 < y + CornerHeight)
            continue;
        const Surface& picture = at.Gfx.SurfCard[static_cast<std::size_t>(card.Card)];
        const int left = ScaledEdge(x, k);
        const int top = ScaledEdge(y, k);
        for (int py = 0; py < ScaledEdge(CornerHeight, k); ++py)
            for (int px = 0; px < ScaledEdge(CornerWidth, k); ++px) {
                const std::uint16_t want = picture.Row(py)[px];
                if (want != KeyColour) {
                    ASSERT_EQ(frame.Row(top + py)[left + px], want) << "card " << card.Card << " at " << px << "," << py;
                }
            }
        const Surface& small = one.Gfx.SurfCard[static_cast<std::size_t>(card.Card)];
        EXPECT_GE(EdgeContrast(frame, left, top, ScaledEdge(CornerWidth, k), ScaledEdge(CornerHeight, k)),
                  EdgeContrast(small, 0, 0, CornerWidth, CornerHeight) * 8 / 10)
            << "card " << card.Card;
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(AtTwoAndOnePointEight, HandCorners, ::testing::Values(2.0, 1.8));

TEST(TableScale, IsTheLargestThatFitsTheOutputWithTheAspectKept)
{
    struct Case {
        std::int32_t Width, Height;
        double K;
    };
    for (const Case c : {Case{800, 600, 1.0}, Case{1920, 1080, 1.8}, Case{1280, 800, 4.0 / 3}, Case{3840, 2160, 3.6},
                         Case{1000, 900, 1.25}, Case{7680, 4320, MaxTableScale}, Case{200, 150, MinTableScale},
                         Case{0, 0, 1.0}})
        EXPECT_DOUBLE_EQ(ScaleForOutput(c.Width, c.Height, 800, 600), c.K) << c.Width << "x" << c.Height;
}

// The eleven score sheet fonts are the hand font's file: at every scale they
// draw from its one picture rather than from copies; other fonts have theirs.
TEST(TableScale, FontsOfOneFileShareOnePicture)
{
    for (const double k : {1.0, 1.8}) {
        const Loaded& p = PicturesAt(k);
        ASSERT_TRUE(p.Failure.empty()) << p.Failure;
        const auto& hand = p.Gfx.FontHandParker.SharedPicture();
        ASSERT_GT(hand->Width, 0);
        for (std::size_t s = 0; s <= 10; ++s)
            EXPECT_EQ(p.Gfx.FontSheet[s].SharedPicture(), hand) << "sheet font " << s << " at " << k;
        EXPECT_NE(p.Gfx.FontDigit.SharedPicture(), hand) << k;
        EXPECT_NE(p.Gfx.FontDeluxe.SharedPicture(), p.Gfx.FontDigit.SharedPicture()) << k;
        EXPECT_TRUE(hand->HasKey) << k;
        EXPECT_EQ(hand->Key, KeyColour) << k;
    }
}

// The first scale is made at once; a resize keeps the table drawn at the old
// scale while the new pictures are made, then takes them into use.
TEST(TableScale, ResizeMakesThePicturesWithoutHoldingUpTheFrame)
{
    TableScaling scaling;
    ASSERT_FALSE(sim::LoadGamePictures(CORVANE_TEST_PAK, scaling.Base(), 1.0, &scaling.Masters()));
    const auto simulator = PlayUntil(Scenes[1]);
    ASSERT_NE(simulator, nullptr);
    scaling.SetTable(TableSizeOf(simulator->Game()));
    Graphics gfx;
    DrawState draw;
    EXPECT_TRUE(scaling.FollowOutput(1600, 1200, gfx, draw));
    EXPECT_EQ(draw.BackBuffer.Width, 1600);
    EXPECT_EQ(gfx.SurfCard[0].BaseWidth, 102);
    EXPECT_FALSE(scaling.FollowOutput(1600, 1200, gfx, draw));

    EXPECT_FALSE(scaling.FollowOutput(1200, 900, gfx, draw));
    EXPECT_EQ(draw.BackBuffer.Width, 1600); // still the old scale
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!scaling.FollowOutput(1200, 900, gfx, draw) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(draw.BackBuffer.Width, 1200);
    EXPECT_EQ(draw.BackBuffer.Height, 900);
    EXPECT_EQ(gfx.SurfCard[0].Width, ScaledEdge(102, 1.5) + 1);

    // Back to 1: the 1x pictures, at once.
    EXPECT_TRUE(scaling.FollowOutput(800, 600, gfx, draw));
    EXPECT_EQ(draw.BackBuffer.Width, 800);
    EXPECT_EQ(gfx.SurfCard[0].Width, 102);
    EXPECT_EQ(gfx.SurfCard[0].BaseWidth, 0);
}

// A master that cannot be decoded is said once, with its name and the reason,
// however often a scale is asked for; the table is drawn at 1.
TEST(TableScale, ADamagedMasterIsSaidOnceAndTheTableDrawnAtOne)
{
    TableScaling scaling;
    ASSERT_FALSE(sim::LoadGamePictures(CORVANE_TEST_PAK, scaling.Base(), 1.0, &scaling.Masters()));
    const std::vector<std::uint8_t>* card = scaling.Masters().Find("2C-2x.png");
    ASSERT_NE(card, nullptr);
    std::vector<std::uint8_t> damaged = *card;
    for (std::size_t i = 200; i < 260 && i < damaged.size(); ++i)
        damaged[i] ^= 0x5A;
    scaling.Masters().Keep("2C-2x.png", damaged);
    scaling.SetTable({800, 600, 102, 153});
    Graphics gfx;
    DrawState draw;
    scaling.MakeNow(1600, 1200, gfx, draw);
    EXPECT_EQ(scaling.Scale(), 1.0);
    EXPECT_EQ(gfx.SurfCard[0].Width, 102);
    const std::optional<std::string> said = scaling.TakeMasterFailure();
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("2C-2x.png"), std::string::npos) << *said;
    EXPECT_NE(said->find("the PNG data is damaged"), std::string::npos) << *said;
    scaling.MakeNow(1600, 1200, gfx, draw);
    EXPECT_FALSE(scaling.TakeMasterFailure());
}

// The end of the game lets go of every picture: the drawn set with the card
// frame the game made, the scale-1 set and the masters. No glyph picture the
// fonts shared is held by anyone after it.
TEST(TableScale, ReleaseLeavesNoPictureHeld)
{
    TableScaling scaling;
    ASSERT_FALSE(sim::LoadGamePictures(CORVANE_TEST_PAK, scaling.Base(), 1.0, &scaling.Masters()));
    scaling.SetTable({800, 600, 102, 153});
    Graphics gfx;
    DrawState draw;
    scaling.FollowOutput(1600, 1200, gfx, draw);
    ASSERT_EQ(scaling.Scale(), 2.0);
    ASSERT_FALSE(gfx.SurfHighlight.Pixels.empty());
    std::vector<std::weak_ptr<const Surface>> glyphs;
    for (const Graphics* set : {&gfx, &scaling.Base()})
        for (const PictureEntry& entry : PictureEntries())
            if (const clsDXBitmapFont* font = FontIn(*set, entry))
                glyphs.push_back(font->SharedPicture());

    scaling.Release();
    ReleaseGraphics(gfx);
    EXPECT_TRUE(scaling.Masters().Empty());
    EXPECT_TRUE(gfx.SurfHighlight.Pixels.empty());
    for (const Graphics* set : {&gfx, &scaling.Base()})
        for (const PictureEntry& entry : PictureEntries())
            if (const Surface* surface = SurfaceIn(*set, entry)) {
                EXPECT_TRUE(surface->Pixels.empty()) << entry.File;
            }
    for (const std::weak_ptr<const Surface>& glyph : glyphs)
        EXPECT_TRUE(glyph.expired());
}

} // namespace
} // namespace corvane
