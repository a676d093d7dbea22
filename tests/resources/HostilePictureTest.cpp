// Pictures and sounds made to cost far more than they weigh, each in the
// place of one of the game's own files: a wave at 1 Hz, a card that claims
// 4096x4096, a background or cloth of thousands of empty scans, masters of
// many text chunks, 16-bit samples or more data than their rows need, and a
// master that is simply damaged. Each is refused with a reason naming what
// is wrong, by a child held to a small address space, and nothing is printed
// but the game's own report. The child's peak memory and time are recorded
// as test properties.

#include "platform/PictureScale.h"
#include "platform/SdlSound.h"
#include "platform/SurfaceLoad.h"
#include "render/Graphics.h"
#include "resources/GameLoaders.h"
#include "resources/PictureTable.h"
#include "resources/Unpack.h"

#include "tests/resources/BudgetChild.h"
#include "tests/resources/HostileFiles.h"
#include "tests/resources/TestFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Room above what the child holds at the start: far less than any of these
// files would take if believed.
constexpr std::int64_t HeadroomBytes = 96LL << 20;

Bytes PlainBmp(int width, int height)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
    Bytes out(static_cast<std::size_t>(width * height * 3 + 1024));
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    SDL_SaveBMP_RW(s, rw, 0);
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// A tree whose first card face is card; the pictures loaded before it are
// whole.
void WriteTreeWithCard(const fs::path& game, const Bytes& card)
{
    const std::vector<PictureEntry>& entries = PictureEntries();
    fs::create_directories(game / "res/bitmaps");
    fs::create_directories(game / "res/Royal");
    WriteBytes(game / entries[0].File, PlainBmp(800, 600));
    WriteBytes(game / entries[1].File, PlainBmp(102, 153));
    WriteBytes(game / entries[2].File, card);
}

std::string LoadTree(const fs::path& game)
{
    Graphics gfx;
    PictureStore store;
    const std::optional<ErrorReport> failure = LoadGraphics(gfx, store, game);
    return failure ? failure->Text : "loaded";
}

std::string LoadSoundTree(const fs::path& game)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSound sound;
    sound.InitSound(DummyDriver::CountsAsDevice);
    if (!sound.SoundEnabled())
        return "no sound device";
    std::ostringstream warnings;
    LoadSounds(sound, game, warnings);
    return warnings.str();
}

std::string UnpackArchiveOf(const fs::path& game, const Bytes& background)
{
    WriteBytes(game / "res126.pak", ArchiveBytes({{"Xounds_CARD_FLIP.WAV", SilentWav(22050, 2, 64)},
                                                  {"Xitmaps_Back_800x600.jpg", background}}));
    std::ostringstream warnings;
    const UnpackResult r = UnpackResources(game, PakFileName, warnings);
    return (r.Report ? r.Report->Text : std::string("unpacked")) + warnings.str();
}

constexpr MasterShape CardMaster{102, 153, true, false, PictureType::Png};
constexpr MasterShape ClothMasterShape{800, 600, false, true, PictureType::Jpeg};

std::string MakeFromMaster(const Bytes& master, const MasterShape& shape)
{
    std::string why;
    const std::optional<Surface> made = SurfaceFromMaster(master, shape, 2.0, why);
    return made ? "made" : why;
}

Bytes DamagedPng()
{
    Bytes png = EvenPng(408, 612, 8, 2);
    // Inside the image data, past the zlib header: the stream no longer inflates.
    for (std::size_t i = 60; i < 90; ++i)
        png[i] ^= 0x5A;
    return png;
}

struct HostileCase {
    const char* Label;
    std::function<std::string(const fs::path& game)> Run;
    std::vector<std::string> Said; // each part of what the game says
};

const HostileCase Cases[] = {
    {"WaveAtOneHertz",
     [](const fs::path& game) {
         fs::create_directories(game / "res/Sounds");
         WriteBytes(game / "res/Sounds/CARD_FLIP.WAV", SilentWav(1, 2, 7000));
         return LoadSoundTree(game);
     },
     {"CARD_FLIP.WAV", "1 Hz is outside 8000..96000 Hz", "the sound stays silent"}},
    {"CardOfRle8Claiming4096x4096",
     [](const fs::path& game) {
         WriteTreeWithCard(game, ClaimingRle8Bmp(4096, 4096));
         return LoadTree(game);
     },
     {PictureEntries()[2].File, "4096x4096, not the 102x153"}},
    {"BackgroundOf20000EmptyScans",
     [](const fs::path& game) { return UnpackArchiveOf(game, ProgressiveJpeg(800, 600, 20000)); },
     {"Back_800x600.jpg", "more than 64 scans"}},
    {"ClothMasterOf20000EmptyScans",
     [](const fs::path&) { return MakeFromMaster(ProgressiveJpeg(1600, 1200, 20000), ClothMasterShape); },
     {"more than 64 scans"}},
    {"MasterOf900TextChunks",
     [](const fs::path&) { return MakeFromMaster(EvenPng(408, 612, 8, 2, TextBombs(900)), CardMaster); },
     {"more extra chunks"}},
    {"MasterOf16BitRgba",
     [](const fs::path&) { return MakeFromMaster(EvenPng(408, 612, 16, 6), CardMaster); },
     {"16-bit samples of colour type 6"}},
    {"MasterOfAnotherSize",
     [](const fs::path&) { return MakeFromMaster(EvenPng(300, 300, 8, 2), CardMaster); },
     {"300x300, not twice or four times the 102x153"}},
    {"MasterWithExtraImageData",
     [](const fs::path&) { return MakeFromMaster(EvenPng(408, 612, 8, 2, {}, 4 << 20), CardMaster); },
     {"more compressed data than a 408x612 picture can need"}},
    {"DamagedMaster", [](const fs::path&) { return MakeFromMaster(DamagedPng(), CardMaster); },
     {"the PNG data is damaged"}},
};

class HostilePicture : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePicture, IsRefusedWithItsReasonWithinASmallMemoryBudgetAndNothingElsePrinted)
{
    ScratchFolder dir;
    const fs::path game = dir / "game";
    fs::create_directory(game);
    const ChildRun run = RunInBudget(dir.Path(), HeadroomBytes, [&] { return GetParam().Run(game); });
    ASSERT_TRUE(run.Exited) << "the child died of signal " << run.Signal << "; it said: " << run.Text;
    for (const std::string& part : GetParam().Said)
        EXPECT_NE(run.Text.find(part), std::string::npos) << "\"" << part << "\" not in: " << run.Text;
    EXPECT_EQ(run.Stderr, "");
    RecordProperty("child_max_rss_kb", std::to_string(run.MaxRssKb));
    RecordProperty("child_ms", std::to_string(run.Milliseconds));
}

INSTANTIATE_TEST_SUITE_P(Every, HostilePicture, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Label); });

// The game's own kind of master is still made: the limits refuse only what
// no picture of the game is.
TEST(HostilePicture, AMasterOfTheGamesOwnKindIsMade)
{
    EXPECT_EQ(MakeFromMaster(EvenPng(408, 612, 8, 2), CardMaster), "made");
    EXPECT_EQ(MakeFromMaster(EvenPng(204, 306, 8, 6, TextBombs(2)), CardMaster), "made");
    EXPECT_EQ(MakeFromMaster(ProgressiveJpeg(1600, 1200, 0), ClothMasterShape), "made");
}

} // namespace
} // namespace corvane::test
