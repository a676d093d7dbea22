#pragma once
// The pictures made for a scale, kept between starts in the player's cache
// folder, so that a later start at the same scale reads them instead of
// decoding and shrinking the masters. The file is outside input: its size
// is known from the scale-1 set and the scale before anything is read, and
// one of another size, scale, archive or program, or whose checksums fail,
// is ignored and made anew. A new file is written under a temporary name
// and renamed into place; the folder keeps the sets of a few scales.

#include "render/Graphics.h"
#include "resources/MasterPictures.h"
#include "resources/PictureTable.h"

#include "io/FileIo.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

// $XDG_CACHE_HOME/corvane, else $HOME/.cache/corvane; empty when neither is
// an absolute path.
std::filesystem::path PictureCacheFolder(const char* xdgCacheHome, const char* home);

// The sets of this many scales are kept; older ones are deleted.
inline constexpr int KeptPictureSets = 3;

class PictureCache {
public:
    // Reads and writes nothing.
    PictureCache() = default;
    // Sets are kept in folder, which is made (only the player may enter it)
    // when the first is written.
    explicit PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    PictureCache(PictureCache&& other) noexcept = default;
    PictureCache& operator=(PictureCache&& other) noexcept;
    ~PictureCache() { DropSet(); }

    bool Enabled() const { return !folder_.empty(); }

    // What the sets are made from: the scale-1 set, the masters, and the
    // program that shrinks them. A set made from anything else is not read.
    void SetSource(const Graphics& base, const MasterPictures& masters);

    // The group's pictures of the set kept for scale into out, as the making
    // would give them; false, with out untouched, when there is none that
    // checks out.
    bool Read(const Graphics& base, double scale, PictureGroup group, Graphics& out) const;

    // A set for scale written in two steps, the first group as soon as it is
    // made and the rest after it; kept only once both are written. DropSet
    // gives up a set being written.
    void BeginSet(const Graphics& base, double scale, const Graphics& first);
    void FinishSet(const Graphics& base, const Graphics& later);
    void DropSet();

    // Deletes the set kept for scale (one found damaged).
    void Forget(double scale) const;

    // The file a set for scale is kept in.
    static std::string FileNameFor(double scale);

private:
    void KeepFewSets() const;

    std::filesystem::path folder_;
    std::uint64_t source_ = 0;
    // The set being written.
    FileDescriptor folderFd_;
    FileDescriptor temp_;
    std::string tempName_;
    double tempScale_ = 0;
    std::uint64_t firstSum_ = 0;
};

} // namespace corvane
