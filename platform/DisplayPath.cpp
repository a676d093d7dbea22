/*
 * Decides between presenting through the GPU renderer and through the window surface. A forced
 * word wins, then the absence of a render node; what remains is a provisional GPU choice, whose
 * CheckRenderer flag asks for a test such as IsSoftwareRasteriser.
 */
#include "platform/DisplayPath.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

namespace corvane {

DisplayPathChoice ChooseDisplayPath(const char* forced, bool hasRenderNode)
{
    if (forced != nullptr && std::strcmp(forced, "software") == 0)
        return {DisplayPath::Software, true, false};
    if (forced != nullptr && std::strcmp(forced, "gpu") == 0)
        return {DisplayPath::Gpu, true, false};
    if (!hasRenderNode)
        return {DisplayPath::Software, false, false};
    return {DisplayPath::Gpu, false, true};
}

bool IsSoftwareRasteriser(std::string_view glRenderer)
{
    std::string lower(glRenderer);
    // The names below must be lower case to match. The unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 6> names = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                       "gdi generic", "software renderer"};
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return lower.find(n) != std::string::npos; });
}

bool HasRenderNode()
{
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a missing or unreadable /dev/dri
    // simply counts as no render node.
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0)
            return true;
    }
    return false;
}

std::string_view DisplayPathName(DisplayPath path)
{
    return path == DisplayPath::Software ? "software (window surface)" : "gpu (renderer)";
}

} // namespace corvane
