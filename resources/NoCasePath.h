#pragma once
// Folder and file names of the resource tree are matched without regard to
// letter case, as on the system the archive was made for: the unpacker
// creates "Sounds", the loaders ask for "sounds".

#include <filesystem>
#include <string_view>

namespace corvane {

// base joined with relative ("/" or "\" between components), where each
// component of relative is replaced by the name on disk that equals it
// ignoring ASCII case: the exact name if it exists, otherwise the smallest
// such name. A component with no match on disk is kept as written, so the
// result also names a file that is yet to be made.
std::filesystem::path ResolveNoCase(const std::filesystem::path& base, std::string_view relative);

} // namespace corvane
