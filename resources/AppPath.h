#pragma once

#include <filesystem>

namespace corvane {

// The folder of the running executable, ending in "/"; empty if the system
// does not tell it.
std::filesystem::path AppPath();

} // namespace corvane
