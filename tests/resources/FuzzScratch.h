#pragma once
// What every fuzz target of the archive needs: one scratch folder per fuzzing
// process, removed when the process exits, and a check that stops the run.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace corvane::fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace corvane::fuzz
