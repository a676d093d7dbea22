#pragma once
// Where the game keeps what outlives a run: the player's choices in
// $XDG_CONFIG_HOME/corvane and the statistics in $XDG_DATA_HOME/corvane
// (~/.config/corvane and ~/.local/share/corvane when those are not set).

#include <filesystem>
#include <string>

namespace corvane {

std::filesystem::path SettingsFolder();
std::filesystem::path StatisticsFolder();

// Makes folder and whatever of its parents is missing, each private to the
// player (0700) as the XDG rules ask. False, with the reason, when it cannot.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string& why);

} // namespace corvane
