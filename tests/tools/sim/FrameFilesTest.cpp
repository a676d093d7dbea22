// The frames of corvane-sim as picture files: their names, which frames are
// written, and that a file holds exactly the frame's picture.

#include "platform/SurfaceLoad.h"
#include "tools/sim/FrameFiles.h"
#include "tools/sim/FramePainter.h"
#include "tools/sim/GamePictures.h"
#include "tools/sim/Simulator.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace corvane::sim {
namespace {

// File names by frame number.
std::map<std::int64_t, std::string> FilesIn(const std::filesystem::path& folder)
{
    // Characters 6 to 12 are the seven digits after "frame-", so "frame-0000042-end-of-match.png"
    // is stored under 42. The map sorts by frame, which lets a test take the last file from its
    // end. Two files with one number would share an entry.
    std::map<std::int64_t, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        files[std::stoll(name.substr(6, 7))] = name;
    }
    return files;
}

Surface LoadFrame(const std::filesystem::path& file)
{
    Surface s;
    PictureStore store;
    // A failed load marks the test as failed but does not stop it; the caller then compares
    // whatever the surface holds.
    if (auto failure = LoadPicture(s, file.string(), store, "frame "))
        ADD_FAILURE() << failure->Text;
    return s;
}

// Paints every frame itself and keeps the pictures it was told of.
class Recorder final : public FrameWatcher {
public:
    // Only a reference is kept, so the painter has to outlive the recorder.
    explicit Recorder(FramePainter& painter) : painter_(painter) {}
    void FrameDone(const GameData& g, std::int64_t frame, ScreenPoint pointer) override
    {
        Pictures[frame] = painter_.Paint(g, pointer).Pixels;
        States[frame] = g.GameState;
    }
    std::map<std::int64_t, std::vector<std::uint16_t>> Pictures;
    std::map<std::int64_t, StateId> States;

private:
    FramePainter& painter_;
};

// Tells two watchers of each frame, in order.
class BothWatchers final : public FrameWatcher {
public:
    BothWatchers(FrameWatcher& a, FrameWatcher& b) : a_(a), b_(b) {}
    void FrameDone(const GameData& g, std::int64_t frame, ScreenPoint pointer) override
    {
        a_.FrameDone(g, frame, pointer);
        b_.FrameDone(g, frame, pointer);
    }

private:
    FrameWatcher& a_;
    FrameWatcher& b_;
};

// Loads the game's pictures once for the whole suite and builds two painters from them. FrameFiles
// draws with one and the tests draw their expected pictures with the other, so nothing a painter
// might keep between frames can pass from one side of the comparison to the other.
class FrameFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Graphics gfx;
        if (auto failure = LoadGamePictures(CORVANE_TEST_PAK, gfx)) {
            // The reason is kept for SetUp, which fails each test before its body can use the
            // painters, still null at this point.
            failure_ = new std::string(*failure);
            return;
        }
        painter_ = new FramePainter(gfx, 800, 600);
        // The move has to stay in the second call, because the first painter is built from gfx
        // too.
        checkPainter_ = new FramePainter(std::move(gfx), 800, 600);
    }
    static void TearDownTestSuite()
    {
        delete painter_;
        delete checkPainter_;
        delete failure_;
    }
    // The message is evaluated only when the assertion fails, so the null pointer is not
    // dereferenced after a good load.
    void SetUp() override { ASSERT_EQ(failure_, nullptr) << *failure_; }

    static FramePainter* painter_;
    static FramePainter* checkPainter_;
    static std::string* failure_;
};

FramePainter* FrameFilesTest::painter_ = nullptr;
FramePainter* FrameFilesTest::checkPainter_ = nullptr;
std::string* FrameFilesTest::failure_ = nullptr;

// Numbers are filled with zeros to seven digits, which is what FilesIn counts on; 1234567 needs no
// filling.
TEST(FrameFileName, NumberThenStateInLowerCase)
{
    EXPECT_EQ(FrameFileName(1, StateId::DealingCards), "frame-0000001-dealing-cards.png");
    EXPECT_EQ(FrameFileName(42, StateId::EndOfMatch), "frame-0000042-end-of-match.png");
    EXPECT_EQ(FrameFileName(1234567, StateId::GettingCardsGathering),
              "frame-1234567-we-are-getting-cards-gothering.png");
}

// Every frame asked for, over a card played and the wait after it: a file
// for each frame whose picture differs from the frame before, holding
// exactly that picture.
TEST_F(FrameFilesTest, EveryFrameWritesEachNewPictureOnce)
{
    SimOptions options;
    options.Seed = 5;
    options.Players = 3;
    auto simulator = std::make_unique<Simulator>(options, nullptr);
    simulator->Start();
    while (simulator->Summary().Frames < 400)
        ASSERT_EQ(simulator->Step(), SimStatus::Running);
    test::ScratchFolder folder;
    FrameFiles files(*painter_, folder.Path(), 1);
    Recorder recorder(*checkPainter_);
    BothWatchers both(files, recorder);
    simulator->Watch(&both);
    while (simulator->Summary().Frames < 520)
        ASSERT_EQ(simulator->Step(), SimStatus::Running);

    const auto written = FilesIn(folder.Path());
    // Written() would exceed the map's size if one frame number had been written under two names.
    EXPECT_EQ(files.Written(), static_cast<std::int64_t>(written.size()));
    int unchanged = 0;
    for (const auto& [frame, picture] : recorder.Pictures) {
        // The first watched frame has no recorded picture before it and counts as changed.
        const bool first = frame == recorder.Pictures.begin()->first;
        // Relies on the recorder seeing each frame of the stretch: operator[] would put in an
        // empty picture for a missing one.
        const bool changed = first || picture != recorder.Pictures[frame - 1];
        unchanged += changed ? 0 : 1;
        ASSERT_EQ(written.count(frame), changed ? 1u : 0u) << "frame " << frame;
        if (changed) {
            EXPECT_EQ(written.at(frame), FrameFileName(frame, recorder.States[frame]));
            EXPECT_EQ(LoadFrame(folder.Path() / written.at(frame)).Pixels, picture) << "frame " << frame;
        }
    }
    EXPECT_GT(unchanged, 20) << "the stretch holds a wait, whose frames repeat the picture";
}

// With a wide step every score sheet is still written: the simulator clicks
// it away in the next frame.
TEST_F(FrameFilesTest, WideStepsKeepEveryScoreSheet)
{
    SimOptions options;
    options.Seed = 2;
    options.Players = 4;
    options.Partnerships = true;
    auto simulator = std::make_unique<Simulator>(options, nullptr);
    test::ScratchFolder folder;
    FrameFiles files(*painter_, folder.Path(), 5000);
    // Watched from before Start, as the test expects a file for frame 1.
    simulator->Watch(&files);
    simulator->Start();
    ASSERT_EQ(simulator->Run(), SimStatus::Finished);

    const auto written = FilesIn(folder.Path());
    int sheets = 0;
    for (const auto& [frame, name] : written) {
        const bool sheet = name.ends_with("-end-of-match.png");
        sheets += sheet ? 1 : 0;
        // Regular files fall on frames 1, 5001, 10001 and so on; a file for another frame must be
        // a sheet.
        EXPECT_TRUE(sheet || (frame - 1) % 5000 == 0) << name;
    }
    EXPECT_EQ(sheets, 10);
    EXPECT_TRUE(written.count(1)) << "the first frame is written";
    const auto last = written.rbegin();
    // The last file is the run's final frame, so the simulator's end state can be painted afresh
    // and compared with it.
    EXPECT_EQ(last->first, simulator->Summary().Frames);
    EXPECT_EQ(LoadFrame(folder.Path() / last->second).Pixels,
              checkPainter_->Paint(simulator->Game(), simulator->Pointer()).Pixels);
}

} // namespace
} // namespace corvane::sim
