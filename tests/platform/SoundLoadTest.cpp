/*
 * Checks LoadWavForDevice, which turns a WAV file into interleaved 16-bit stereo samples at 22050
 * Hz, or gives nothing and leaves the reason in SDL_GetError. The tests write small files, load
 * them and look at the samples that come back. Data already in the device format must return
 * exactly, while converted data may differ a little.
 */
#include "platform/SoundLoad.h"

#include <gtest/gtest.h>

#include "WavFile.h"

#include <SDL_error.h>

#include <fstream>

namespace corvane {
namespace {

using wavtest::Pcm16;
using wavtest::TempPath;
using wavtest::WriteWav;

TEST(SoundLoad, DeviceFormatPassesUnchanged)
{
    // The extremes 32767 and -32768 would show any scaling, and 1 and -1 the loss of a lowest bit.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    const std::string path = TempPath("stereo16.wav");
    WriteWav(path, 22050, 2, 16, Pcm16(samples));
    const auto loaded = LoadWavForDevice(path);
    ASSERT_TRUE(loaded) << SDL_GetError();
    EXPECT_EQ(*loaded, samples);
}

TEST(SoundLoad, MonoIsSpreadToBothChannels)
{
    const std::string path16 = TempPath("mono16.wav");
    WriteWav(path16, 22050, 1, 16, Pcm16({100, -200, 300}));
    const auto from16 = LoadWavForDevice(path16);
    ASSERT_TRUE(from16) << SDL_GetError();
    // SDL converts through floats and may lose the lowest bit.
    const std::vector<std::int16_t> expected = {100, 100, -200, -200, 300, 300};
    ASSERT_EQ(from16->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR((*from16)[i], expected[i], 1) << i;

    // Unsigned 8-bit: 0x80 is silence.
    const std::string path8 = TempPath("mono8.wav");
    WriteWav(path8, 22050, 1, 8, {0x80, 0xFF, 0x00});
    const auto from8 = LoadWavForDevice(path8);
    ASSERT_TRUE(from8) << SDL_GetError();
    ASSERT_EQ(from8->size(), 6u);
    // Each 8-bit sample fills two slots: 0x80 gives 0 and 1, 0xFF gives 2 and 3, 0x00 gives 4 and
    // 5. The bound is 32000 because 0xFF is only 127 steps above the middle, and 127 * 256 is
    // 32512, not 32767.
    EXPECT_EQ((*from8)[0], 0);
    EXPECT_EQ((*from8)[1], 0);
    EXPECT_GT((*from8)[2], 32000);
    EXPECT_EQ((*from8)[2], (*from8)[3]);
    EXPECT_LT((*from8)[4], -32000);
}

TEST(SoundLoad, OtherRatesAreResampledToTheDeviceRate)
{
    // Half a second at 11025 Hz becomes about half a second at 22050 Hz.
    const std::vector<std::int16_t> samples(11025, 8000); // 5512 stereo frames
    const std::string path = TempPath("stereo11k.wav");
    WriteWav(path, 11025, 2, 16, Pcm16(samples));
    const auto loaded = LoadWavForDevice(path);
    ASSERT_TRUE(loaded) << SDL_GetError();
    ASSERT_EQ(loaded->size() % 2, 0u);
    const double frames = static_cast<double>(loaded->size()) / 2.0;
    // Doubling the rate makes 2 * 5512 = 11024 frames; 2 percent, about 220 frames, is left for
    // what the resampler adds or drops at the ends.
    EXPECT_NEAR(frames, 2.0 * 5512, 2.0 * 5512 * 0.02);
    // Away from the edges a constant stays constant.
    const std::size_t middle = loaded->size() / 2;
    // The index counts samples, not frames, but both channels hold 8000, so either may be hit.
    EXPECT_NEAR((*loaded)[middle], 8000, 80);
}

TEST(SoundLoad, LessThanOneFrameOfDataIsASilentSound)
{
    struct Case { int Rate; int Channels; int Bits; std::vector<std::uint8_t> Data; };
    const Case cases[] = {
        {22050, 2, 16, {}},
        {11025, 1, 8, {}},
        {44100, 1, 16, {}},
        {22050, 2, 16, {0x01, 0x02}}, // half a stereo frame
    };
    for (const Case& c : cases) {
        const std::string path = TempPath("short.wav");
        WriteWav(path, c.Rate, c.Channels, c.Bits, c.Data);
        const auto loaded = LoadWavForDevice(path);
        // Empty data must load as an empty sound, while the half frame may load as empty or be
        // refused. The else branch therefore fails only for a case without data.
        if (loaded)
            EXPECT_TRUE(loaded->empty()) << c.Rate << " Hz, " << c.Data.size() << " bytes";
        else
            EXPECT_FALSE(c.Data.empty()) << c.Rate << " Hz: " << SDL_GetError();
    }
}

// A rate far from any recording's, or a sound longer than a minute, would make
// the converter take memory out of all proportion to the file.
TEST(SoundLoad, RatesChannelsAndLengthsOutsideTheSaneRangeAreRefusedWithTheirReason)
{
    struct Case { int Rate; int Channels; std::size_t Bytes; const char* Reason; };
    // Both rate limits are tried on either side. At 8000 Hz, 16-bit mono takes 2 * 8000 bytes a
    // second, so the factors 61 and 59 are seconds. The first case would last 7000 / 4 = 1750
    // seconds, yet the rate is the reason expected, so the rate has to be judged before the
    // length.
    const Case cases[] = {
        {1, 2, 7000, "1 Hz is outside"},
        {7999, 1, 400, "7999 Hz is outside"},
        {8000, 1, 400, nullptr},
        {96000, 2, 4000, nullptr},
        {96001, 2, 4000, "96001 Hz is outside"},
        {22050, 3, 600, "3 channels"},
        {8000, 1, 2 * 8000 * 61, "longer than 60 seconds"},
        {8000, 1, 2 * 8000 * 59, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = TempPath("rate.wav");
        WriteWav(path, c.Rate, c.Channels, 16, std::vector<std::uint8_t>(c.Bytes, 0));
        const auto loaded = LoadWavForDevice(path);
        if (c.Reason == nullptr) {
            EXPECT_TRUE(loaded) << c.Rate << " Hz: " << SDL_GetError();
            continue;
        }
        EXPECT_FALSE(loaded) << c.Rate << " Hz, " << c.Channels << " channels";
        EXPECT_NE(std::string(SDL_GetError()).find(c.Reason), std::string::npos) << SDL_GetError();
    }
}

TEST(SoundLoad, MissingOrBrokenFilesGiveNothing)
{
    EXPECT_FALSE(LoadWavForDevice(TempPath("no-such-sound.wav")));

    const std::string path = TempPath("not-a-wave.wav");
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the loader opens it.
    std::ofstream(path, std::ios::binary) << "this is not a RIFF file at all";
    EXPECT_FALSE(LoadWavForDevice(path));
}

} // namespace
} // namespace corvane
