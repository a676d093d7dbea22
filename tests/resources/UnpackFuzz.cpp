// libFuzzer target: arbitrary bytes as the game's archive, driven through the
// whole unpack (names classified, the staging folder written, renamed to
// "res"), then every written picture and sound loaded as the game loads them,
// then the clean-up. Beyond the sanitizers it checks that an unpack either
// leaves a complete tree or nothing, and that the clean-up leaves only the
// archive.

#include "io/FolderIo.h"
#include "platform/PictureDecode.h"
#include "platform/SoundLoad.h"
#include "resources/Cleanup.h"
#include "resources/Unpack.h"
#include "tests/resources/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using corvane::fuzz::Check;

const fs::path& GameFolder()
{
    static const corvane::test::ScratchFolder folder;
    return folder.Path();
}

std::size_t EntriesIn(const fs::path& folder)
{
    std::error_code ec;
    std::size_t n = 0;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

void LoadWrittenFiles(const fs::path& game)
{
    for (const std::string_view folder : corvane::ResSubfolders) {
        std::error_code ec;
        const fs::path dir = game / "res" / std::string(folder);
        for (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::vector<std::uint8_t> bytes;
            std::string shown;
            const std::string relative = "res/" + std::string(folder) + "/" + name;
            if (!corvane::ReadTreeFile(game.string(), relative, corvane::MaxResourceFileBytes, bytes, shown).Ok())
                continue;
            if (const auto type = corvane::PictureTypeFor(name)) {
                std::string why;
                const corvane::SdlSurfacePtr picture = corvane::DecodePicture(bytes, *type, why);
                Check(!picture || (picture->w <= corvane::MaxPictureSide && picture->h <= corvane::MaxPictureSide));
            } else if (name.size() > 4 && name.substr(name.size() - 4) == ".WAV") {
                corvane::LoadWavForDevice(bytes);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path& game = GameFolder();
    {
        std::ofstream out(game / "res126.pak", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ostringstream warnings;
    const corvane::UnpackResult r = corvane::UnpackResources(game, corvane::PakFileName, warnings);
    if (r.Outcome == corvane::UnpackOutcome::Unpacked) {
        Check(!r.Report);
        LoadWrittenFiles(game);
    } else {
        // Refused: nothing but the archive is left.
        Check(r.Outcome == corvane::UnpackOutcome::ForeignMarker || (r.Report && !r.Report->Text.empty()));
        Check(EntriesIn(game) == 1);
    }
    Check(corvane::DeleteUnpackedResources(game, r.Names, true).Complete());
    Check(EntriesIn(game) == 1);
    return 0;
}
