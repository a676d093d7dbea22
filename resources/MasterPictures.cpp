#include "resources/MasterPictures.h"

#include "resources/FileIo.h"
#include "resources/NoCasePath.h"
#include "resources/ResLayout.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace corvane {
namespace {

// Nothing the generator makes comes near this; a larger file is not a master.
constexpr std::int64_t MaxMasterBytes = 64 * 1024 * 1024;

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    ReadableFile file;
    if (!OpenForReading(path, file).Ok() || file.Size <= 0 || file.Size > MaxMasterBytes)
        return false;
    bytes.resize(static_cast<std::size_t>(file.Size));
    return ReadExactly(file, 0, bytes, path).Ok();
}

} // namespace

std::string MasterNameOf(std::string_view relative)
{
    const auto slash = relative.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
    if (EqualsNoCase(name, BackgroundBitmap))
        return std::string(ClothMaster);
    const auto dot = name.find_last_of('.');
    return std::string(name.substr(0, dot)) + ".png";
}

void MasterPictures::ReadFrom(const std::filesystem::path& appPath)
{
    const std::filesystem::path folder = ResolveNoCase(appPath, std::string(ResFolder) + "/" + std::string(MasterFolder));
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::vector<std::uint8_t> bytes;
        if (it->is_regular_file(ec) && ReadWhole(it->path().string(), bytes))
            Keep(it->path().filename().string(), std::move(bytes));
    }
}

const std::vector<std::uint8_t>* MasterPictures::Find(std::string_view name) const
{
    const auto it = files_.find(Lower(name));
    return it == files_.end() ? nullptr : &it->second;
}

void MasterPictures::Keep(std::string name, std::vector<std::uint8_t> bytes)
{
    files_.insert_or_assign(Lower(name), std::move(bytes));
}

} // namespace corvane
