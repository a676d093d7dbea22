// libFuzzer target: arbitrary bytes as an archive, opened and every entry
// written out. Beyond the sanitizers it checks that an accepted archive keeps
// every entry inside the file and that each written file has the entry's size.

#include "resources/zibPAK.h"
#include "tests/resources/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using corvane::fuzz::Check;

const fs::path& ScratchDir()
{
    static const corvane::test::ScratchFolder folder;
    return folder.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archive = (ScratchDir() / "input.pak").string();
    const std::string target = (ScratchDir() / "entry").string();
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    corvane::zibPAK pak;
    if (!pak.OpenQ2Pak(archive).Ok()) {
        Check(pak.FileLoaded().empty() && pak.NumEntrys() == 0);
        return 0;
    }
    Check(pak.FileLoaded() == archive && pak.NumEntrys() >= 0);
    for (std::int32_t id = 0; id <= pak.NumEntrys(); ++id) {
        const std::int64_t end = static_cast<std::int64_t>(pak.EntryOffset(id)) + pak.EntrySize(id);
        Check(pak.EntryName(id).size() == corvane::PakNameLength);
        Check(pak.EntryOffset(id) >= 0 && pak.EntrySize(id) >= 0 && end <= static_cast<std::int64_t>(size));
        Check(pak.SaveFileFromPAK(id, target).Ok());
        Check(fs::file_size(target) == static_cast<std::uintmax_t>(pak.EntrySize(id)));
    }
    Check(!pak.SaveFileFromPAK(pak.NumEntrys() + 1, target).Ok());
    return 0;
}
