#include "platform/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

// A sound of `frames` stereo frames, every sample `value`.
std::vector<std::int16_t> Constant(std::size_t frames, std::int16_t value)
{
    return std::vector<std::int16_t>(frames * Mixer::Channels, value);
}

// A sound whose sample i is i + 1, so a position can be read off the output.
std::vector<std::int16_t> Ramp(std::size_t samples)
{
    std::vector<std::int16_t> s(samples);
    for (std::size_t i = 0; i < samples; ++i)
        s[i] = static_cast<std::int16_t>(i + 1);
    return s;
}

std::vector<std::int16_t> MixSamples(Mixer& mixer, std::size_t samples)
{
    std::vector<std::int16_t> out(samples, 12345);
    mixer.Mix(out);
    return out;
}

TEST(Mixer, SilenceWhenNothingPlays)
{
    Mixer mixer;
    mixer.Load(SoundId::Shuffle, Constant(100, 1000)); // loaded, not started
    for (const std::int16_t s : MixSamples(mixer, 64))
        ASSERT_EQ(s, 0);
}

TEST(Mixer, StartingASoundThatStillPlaysLeavesItWhereItIs)
{
    Mixer mixer;
    mixer.Load(SoundId::CardFlip, Ramp(40));
    mixer.Start(SoundId::CardFlip);
    const auto first = MixSamples(mixer, 10);
    EXPECT_EQ(first.front(), 1);
    EXPECT_EQ(first.back(), 10);

    mixer.Start(SoundId::CardFlip); // the second card move of the same sound
    const auto second = MixSamples(mixer, 10);
    EXPECT_EQ(second.front(), 11) << "restarted instead of going on";
    EXPECT_EQ(second.back(), 20);
    EXPECT_TRUE(mixer.Playing(SoundId::CardFlip));
}

TEST(Mixer, AFinishedSoundPlaysAgainFromItsStart)
{
    Mixer mixer;
    mixer.Load(SoundId::Sign1, Ramp(8));
    mixer.Start(SoundId::Sign1);
    const auto once = MixSamples(mixer, 12);
    EXPECT_EQ(once[7], 8);
    EXPECT_EQ(once[8], 0) << "no sound after its end";
    EXPECT_EQ(once[11], 0);
    EXPECT_FALSE(mixer.Playing(SoundId::Sign1));

    mixer.Start(SoundId::Sign1);
    const auto again = MixSamples(mixer, 8);
    EXPECT_EQ(again.front(), 1);
    EXPECT_EQ(again.back(), 8);
}

TEST(Mixer, DifferentSoundsAddUpAndClipInsteadOfWrapping)
{
    struct Case {
        std::int16_t A, B, Expected;
    };
    const Case cases[] = {
        {1000, 2000, 3000},
        {-1000, 300, -700},
        {30000, 30000, 32767},    // would wrap to negative in 16 bits
        {-30000, -30000, -32768}, // would wrap to positive
        {32767, -32768, -1},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.Load(SoundId::CardFlip2, Constant(600, c.A));
        mixer.Load(SoundId::Intro, Constant(600, c.B));
        mixer.Start(SoundId::CardFlip2);
        mixer.Start(SoundId::Intro);
        // Longer than one internal block, and an odd length in frames.
        for (const std::int16_t s : MixSamples(mixer, 1100))
            ASSERT_EQ(s, c.Expected) << c.A << " + " << c.B;
    }
}

TEST(Mixer, AShortSoundEndsWhileALongOneGoesOn)
{
    Mixer mixer;
    mixer.Load(SoundId::WinGame, Constant(2, 100)); // 4 samples
    mixer.Load(SoundId::LoseGame, Constant(4, 10)); // 8 samples
    mixer.Start(SoundId::WinGame);
    mixer.Start(SoundId::LoseGame);
    const std::vector<std::int16_t> expected = {110, 110, 110, 110, 10, 10, 10, 10, 0, 0};
    EXPECT_EQ(MixSamples(mixer, 10), expected);
}

TEST(Mixer, EmptyOrReloadedSoundsDoNotPlay)
{
    Mixer mixer;
    mixer.Start(SoundId::Sign2); // nothing loaded
    EXPECT_FALSE(mixer.Playing(SoundId::Sign2));

    mixer.Load(SoundId::Sign3, Constant(100, 5));
    mixer.Start(SoundId::Sign3);
    mixer.Load(SoundId::Sign3, Constant(100, 7)); // a reload stops the old one
    EXPECT_FALSE(mixer.Playing(SoundId::Sign3));
    for (const std::int16_t s : MixSamples(mixer, 16))
        ASSERT_EQ(s, 0);
}

// The sound switch: muting stops what plays at once, nothing starts while
// muted, and a sound started after unmuting plays from its beginning.
TEST(Mixer, MutedItStopsEverythingAndStartsNothing)
{
    Mixer mixer;
    mixer.Load(SoundId::Shuffle, Ramp(40));
    mixer.Load(SoundId::Intro, Constant(100, 1000));
    mixer.Start(SoundId::Shuffle);
    mixer.Start(SoundId::Intro);
    MixSamples(mixer, 10);
    mixer.SetMuted(true);
    EXPECT_TRUE(mixer.Muted());
    EXPECT_FALSE(mixer.Playing(SoundId::Shuffle));
    EXPECT_FALSE(mixer.Playing(SoundId::Intro));
    mixer.Start(SoundId::Shuffle);
    EXPECT_FALSE(mixer.Playing(SoundId::Shuffle));
    for (const std::int16_t s : MixSamples(mixer, 64))
        ASSERT_EQ(s, 0);

    mixer.SetMuted(false);
    for (const std::int16_t s : MixSamples(mixer, 16))
        ASSERT_EQ(s, 0) << "what was cut off does not come back";
    mixer.Start(SoundId::Shuffle);
    EXPECT_EQ(MixSamples(mixer, 4).front(), 1) << "from its beginning";
}

} // namespace
} // namespace corvane
