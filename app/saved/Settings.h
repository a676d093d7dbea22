#pragma once
// The player's choices kept from one start to the next: the dialog's choices
// and the sound switch, in $XDG_CONFIG_HOME/corvane/corvane.conf.

#include <cstdint>
#include <filesystem>
#include <iostream>

namespace corvane {

// What a first start has, and what a missing or damaged file gives.
struct KeptSettings {
    std::int16_t PlayerCount = 4;
    bool Partnerships = false; // four players only
    bool SlowAnimation = false;
    bool Windowed = false;
    bool SoundOn = true;
    // A choice of the computer players' level joins here, with its key in
    // Settings.cpp, and goes on into the statistics' way of playing.

    friend bool operator==(const KeptSettings&, const KeptSettings&) = default;
};

class Settings {
public:
    static std::filesystem::path FilePath();

    // The kept choices. Without a file, the defaults; a damaged file (not
    // the form this game writes, or a value it never writes) gives the
    // defaults and one line on report. Never fails.
    static KeptSettings Load(std::ostream& report = std::cerr);

    // Writes every choice, in place of whatever the file held. False, with
    // one line on report, when it cannot be written; the game goes on.
    static bool Save(const KeptSettings& settings, std::ostream& report = std::cerr);

    // The sound switch alone; setting it keeps the other choices.
    static bool SoundOn();
    static void SetSoundOn(bool on);
};

} // namespace corvane
