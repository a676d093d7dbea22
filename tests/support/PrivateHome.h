#pragma once
// The player's folders, private to a test: HOME and the XDG folders for
// settings, data and cache point into a scratch folder while the object
// lives, so no test reads or writes the real ~/.config or ~/.local/share.
// The variables are as they were afterwards.

#include "tests/support/ScratchFolder.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace corvane::test {

class PrivateHome {
public:
    PrivateHome()
    {
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            if (const char* value = std::getenv(Variables[i]))
                saved_[i] = value;
        }
        Point("HOME", Home());
        Point("XDG_CONFIG_HOME", Config());
        Point("XDG_DATA_HOME", Data());
        Point("XDG_CACHE_HOME", folder_.Path() / "cache");
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;
    ~PrivateHome()
    {
        for (std::size_t i = 0; i < Variables.size(); ++i) {
            if (saved_[i])
                ::setenv(Variables[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(Variables[i]);
        }
    }

    std::filesystem::path Home() const { return folder_.Path() / "home"; }
    // $XDG_CONFIG_HOME and $XDG_DATA_HOME.
    std::filesystem::path Config() const { return folder_.Path() / "config"; }
    std::filesystem::path Data() const { return folder_.Path() / "data"; }

private:
    static constexpr std::array<const char*, 4> Variables = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                             "XDG_CACHE_HOME"};

    static void Point(const char* variable, const std::filesystem::path& at)
    {
        ::setenv(variable, at.c_str(), 1);
    }

    ScratchFolder folder_;
    std::array<std::optional<std::string>, Variables.size()> saved_;
};

} // namespace corvane::test
