#pragma once
// The names an unpack of one archive writes: in each resource folder, the
// file names its entries give, and the bitmap made from the background
// JPEG, matched ignoring ASCII case. Only what these name is ever deleted
// from a tree; anything else found there is someone's own.

#include "resources/ResLayout.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace corvane {

class zibPAK;

// The index in ResSubfolders of the folder name (any letter case).
std::optional<std::size_t> ResSubfolderIndex(std::string_view name);

class TreeNames {
public:
    // From the archive's directory; no entry's data is read.
    static TreeNames Of(const zibPAK& pak);

    // The file an unpack writes as fileName into folder (one of ResSubfolders).
    void Add(std::string_view folder, std::string_view fileName);

    // Whether an unpack writes fileName into the folder of that index.
    bool Holds(std::size_t folder, std::string_view fileName) const;

private:
    std::array<std::unordered_set<std::string>, ResSubfolders.size()> files_;
};

} // namespace corvane
