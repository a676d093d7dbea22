/*
 * Sets up game runs that need no display and plays them from a script. Resources are either
 * unpacked from the archive or packed anew from a trimmed copy of the resource tree. A run is tied
 * to a fake clock, and each input the scripted human gives moves that clock by a fixed step, so
 * game time follows frames and not the machine's speed.
 */
#include "ShellTestSupport.h"

#include "resources/PakWriter.h"
#include "resources/Unpack.h"
#include "resources/zibPAK.h"
#include "tools/pak/ResTreeArchive.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace corvane::test {

// The variables are set for the whole process and stay set after this object is gone; forked
// children inherit them.
NoDisplayServer::NoDisplayServer()
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void UnpackGameArchive(const std::filesystem::path& folder)
{
    std::ostringstream warnings;
    const UnpackResult unpacked = UnpackArchive(folder, CORVANE_TEST_PAK, warnings);
    // A failed ASSERT returns from this function only, so the caller's test runs on unless it
    // checks for the failure.
    ASSERT_EQ(unpacked.Outcome, UnpackOutcome::Unpacked) << warnings.str();
}

void WriteArchiveWithout(const std::filesystem::path& archive, const std::vector<std::string>& leftOut)
{
    // Files are removed from a copy, so the tree other tests read stays whole.
    ScratchFolder copy;
    const std::filesystem::path tree = copy.Path() / "res";
    std::filesystem::copy(CORVANE_TEST_RES_TREE, tree, std::filesystem::copy_options::recursive);
    for (const std::string& file : leftOut)
        ASSERT_TRUE(std::filesystem::remove(tree / file)) << file << " is not in the tree";
    PakWriter writer;
    std::ostringstream warnings;
    ASSERT_TRUE(AddResTree(tree, writer, warnings).Ok()) << warnings.str();
    ASSERT_TRUE(writer.Write(archive.string()).Ok());
}

bool ResourceTreeLeft(const std::filesystem::path& folder) { return std::filesystem::exists(folder / "res"); }

std::vector<std::string> TreeOf(const std::filesystem::path& root)
{
    std::vector<std::string> listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        listing.push_back(std::filesystem::relative(entry.path(), root).string());
    // Directory iteration has no fixed order; sorting lets callers compare listings directly.
    std::sort(listing.begin(), listing.end());
    return listing;
}

namespace {

PlayOptions OptionsOf(int16 players, bool partnerships)
{
    PlayOptions options;
    options.PlayerCount = players;
    options.Partnerships = partnerships;
    return options;
}

} // namespace

HeadlessRun::HeadlessRun(int16 players, bool partnerships, const std::filesystem::path& treeBase)
    : Run(std::make_unique<GameRun>(OptionsOf(players, partnerships)))
{
    GameRun& run = *Run;
    run.Kind = DisplayKind::Headless;
    run.Seed = 7;
    // The run points into this object, which must therefore stay in place while the run is in use.
    run.TickSource = &Clock;
    run.LocalTime = &Time;
    run.TreeBase = treeBase;
    // The tree comes from the game's archive, or from one with fewer files.
    zibPAK pak;
    if (pak.OpenQ2Pak(CORVANE_TEST_PAK).Ok())
        run.TreeFiles = TreeNames::Of(pak);
}

ScriptedHuman::ScriptedHuman(GameRun& run, FakeClock& clock, std::uint32_t msPerFrame, Done done, Watcher watcher)
    : run_(run), clock_(clock), msPerFrame_(msPerFrame), done_(std::move(done)), watcher_(std::move(watcher))
{
}

FrameInput ScriptedHuman::ReadInput()
{
    // The first call has no finished frame to show. Later ones call the watcher before the clock
    // moves, so it sees the time its frame ran at.
    if (frames_++ > 0 && watcher_)
        watcher_();
    clock_.Advance(msPerFrame_);
    FrameInput in = Decide();
    in.MouseX = pointerX_;
    in.MouseY = pointerY_;
    return in;
}

ClockTime FastLocalTime::Now() const
{
    // 600,000 ms make 60 minutes, shown as 13:00; after 23:59 the hour returns to 12.
    const std::uint32_t minutes = ticks_.Now() / 10'000;
    return {static_cast<int>(12 + minutes / 60 % 12), static_cast<int>(minutes % 60)};
}

void ScriptedHuman::ReadPointer(int32& x, int32& y)
{
    x = pointerX_;
    y = pointerY_;
}

FrameInput ScriptedHuman::Decide()
{
    const GameData& g = run_.Game;
    const bool waitsForUs = done_(g) || g.GameState == StateId::EndOfMatch || sim::HumanCanPlayNow(g);
    if (!waitsForUs) {
        // A wait cut short starts again from zero and drops its aim.
        waited_ = 0;
        return {};
    }
    ++waited_;
    // The aim is fixed on frame 6, frames 7 to 10 glide, 11 to 16 rest, and frame 17 sends it.
    if (waited_ == RestFrames) {
        aim_ = Aim();
        glideFromX_ = pointerX_;
        glideFromY_ = pointerY_;
    } else if (waited_ > RestFrames && waited_ <= RestFrames + GlideFrames) {
        Glide(waited_ - RestFrames);
    } else if (waited_ > WaitFrames) {
        waited_ = 0;
        // Noted only when R is really sent, so an abandoned wait still sorts the hand later.
        if (KeyPressed(aim_, ScanCode::R))
            sortedHand_ = g.HandNo;
        return aim_;
    }
    return {};
}

FrameInput ScriptedHuman::Aim() const
{
    const GameData& g = run_.Game;
    FrameInput in;
    in.MouseX = pointerX_;
    in.MouseY = pointerY_;
    // Tested before the score sheet, so a done condition met on the sheet gives Escape and not a
    // click.
    if (done_(g)) {
        PressKey(in, ScanCode::Escape);
    } else if (g.GameState == StateId::EndOfMatch) {
        // Anywhere on the sheet.
        in.LeftButton = true;
        in.MouseX = 420;
        in.MouseY = 520;
    } else {
        int16 card = -1;
        in = sim::HumanInput(g, sortedHand_ != g.HandNo, card);
        // Without a click the pointer has no target, and the glide stays where it is.
        if (!in.LeftButton) {
            in.MouseX = pointerX_;
            in.MouseY = pointerY_;
        }
    }
    return in;
}

void ScriptedHuman::Glide(int step)
{
    // Multiplying before dividing makes the last step land exactly: from 400 to 420 it passes 405,
    // 410, 415 and 420.
    pointerX_ = glideFromX_ + (aim_.MouseX - glideFromX_) * step / GlideFrames;
    pointerY_ = glideFromY_ + (aim_.MouseY - glideFromY_) * step / GlideFrames;
}

std::string CapturedStderr(const std::function<void()>& f)
{
    ::testing::internal::CaptureStderr();
    f();
    return ::testing::internal::GetCapturedStderr();
}

} // namespace corvane::test
