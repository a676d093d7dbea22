/*
 * Runs the game's sound player on SDL's dummy audio driver, once where that driver must not count
 * as a device and once where it does. Both tests choose the driver through the environment before
 * InitSound and call SDL_Quit at the end, so that the next start reads the variable afresh. The
 * second test has to poll Playing, since a sound runs to its end on the device thread.
 */
#include "platform/SdlSound.h"

#include <gtest/gtest.h>

#include "WavFile.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace corvane {
namespace {

using wavtest::Pcm16;
using wavtest::TempPath;
using wavtest::WriteWav;

std::string ShortSound()
{
    const std::string path = TempPath("short.wav");
    WriteWav(path, 22050, 2, 16, Pcm16(std::vector<std::int16_t>(2 * 2205, 1000))); // 0.1 s
    return path;
}

bool WaitUntilSilent(const SdlSound& sound, SoundId id)
{
    // Five seconds is fifty times the length of the sound, so a slow machine still passes, and a
    // sound that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sound.Playing(id)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlSound, WithoutADeviceTheGameIsSilentAndSaysNothing)
{
    const std::string wav = ShortSound();
    // The dummy driver as in CI, and a driver that does not exist at all.
    for (const char* driver : {"dummy", "no-such-audio-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        ::testing::internal::CaptureStderr();
        {
            // The player is destroyed before the captured output is read, so whatever its
            // destructor prints is checked too.
            SdlSound sound;
            sound.InitSound();
            EXPECT_FALSE(sound.SoundEnabled());
            EXPECT_FALSE(sound.LoadSound(SoundId::Shuffle, wav));
            sound.PlaySound(SoundId::Shuffle);
            EXPECT_FALSE(sound.Playing(SoundId::Shuffle));
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        SDL_Quit();
    }
}

TEST(SdlSound, OnADeviceASoundPlaysToItsEndAndThenAgain)
{
    // The dummy driver runs the device thread without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSound sound;
    sound.InitSound(DummyDriver::CountsAsDevice);
    ASSERT_TRUE(sound.SoundEnabled()) << SDL_GetError();
    ASSERT_TRUE(sound.LoadSound(SoundId::CardFlip, ShortSound())) << SDL_GetError();
    EXPECT_FALSE(sound.LoadSound(SoundId::CardFlip2, TempPath("no-such-sound.wav")));

    sound.PlaySound(SoundId::CardFlip);
    sound.PlaySound(SoundId::CardFlip); // still playing: left alone
    sound.PlaySound(SoundId::CardFlip2); // nothing loaded: stays silent
    EXPECT_FALSE(sound.Playing(SoundId::CardFlip2));
    ASSERT_TRUE(WaitUntilSilent(sound, SoundId::CardFlip)) << "the sound never ended";

    // A finished sound can be started again without loading it a second time.
    sound.PlaySound(SoundId::CardFlip);
    EXPECT_TRUE(WaitUntilSilent(sound, SoundId::CardFlip));
    sound.Close();
    EXPECT_FALSE(sound.SoundEnabled());
    sound.PlaySound(SoundId::CardFlip); // after Close: nothing
    SDL_Quit();
}

} // namespace
} // namespace corvane
