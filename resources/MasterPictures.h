#pragma once
// The large pictures of "res/Master", kept in memory as their compressed
// bytes: the tree is deleted before the first frame, and a resize makes the
// pictures again from here. The master of "res/Royal/2C.BMP" is "2C.png"; the
// cloth's is "Cloth.jpg".

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::string_view ClothMaster = "Cloth.jpg";

// The master's file name for a picture the game loads by relative path.
std::string MasterNameOf(std::string_view relative);

class MasterPictures {
public:
    // Every regular file of appPath/res/Master; a missing folder gives none.
    void ReadFrom(const std::filesystem::path& appPath);

    // The bytes of a master, found ignoring letter case; null when absent.
    const std::vector<std::uint8_t>* Find(std::string_view name) const;

    bool Empty() const { return files_.empty(); }
    void Keep(std::string name, std::vector<std::uint8_t> bytes);

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_; // by lower-case name
};

} // namespace corvane
