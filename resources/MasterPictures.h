#pragma once
// The large pictures of "res/Master", kept in memory as their compressed
// bytes: the tree is deleted before the first frame, and a resize makes the
// pictures again from here. The master of "res/Royal/2C.BMP" is "2C.png"
// (four times larger), with "2C-2x.png" (twice) beside it; the cloth's are
// "Cloth.jpg" and "Cloth-2x.jpg".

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

// The smaller masters are drawn at this scale.
inline constexpr double SmallMasterScale = 2.0;
std::string SmallMasterNameOf(std::string_view master);

// Whether a picture for scale is made from the smaller master. Shrinking it
// by a fifth or more, or not at all, keeps edges as sharp as the larger one
// does; by less, they blur. Smooth pictures (the cloth, the paper) have no
// edges to lose.
constexpr bool SmallMasterServes(double scale, bool smooth)
{
    if (scale > SmallMasterScale)
        return false;
    return smooth || scale == SmallMasterScale || scale <= 0.8 * SmallMasterScale;
}

class MasterPictures {
public:
    // Every regular file of appPath/res/Master; a missing folder gives none.
    // Larger masters that no scale up to largestScale (the desktop's) would
    // be made from are not read: a window moved to a larger screen is then
    // made from the smaller ones.
    void ReadFrom(const std::filesystem::path& appPath, double largestScale = SmallMasterScale * 2);

    // The bytes of a master, found ignoring letter case; null when absent.
    const std::vector<std::uint8_t>* Find(std::string_view name) const;
    // The bytes to make a master's picture for scale from: the smaller
    // master where it serves and is present, else the master itself (or the
    // smaller one, when the master was dropped).
    const std::vector<std::uint8_t>* FindFor(std::string_view master, double scale, bool smooth) const;


    bool Empty() const { return files_.empty(); }
    // Every master kept, by lower-case name.
    const std::map<std::string, std::vector<std::uint8_t>, std::less<>>& Files() const { return files_; }
    void Keep(std::string name, std::vector<std::uint8_t> bytes);

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_; // by lower-case name
};

} // namespace corvane
