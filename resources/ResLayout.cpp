/*
 * Decides from the name field of an archive entry what the entry is and where its file belongs.
 * ClassifyEntry separates markers from files, finds the folder by prefix and passes the rest of
 * the name to UnsafeFileNameReason, which refuses names that are not one plain path component.
 * Names are decoded as UTF-8 where possible, so that control characters are recognised by code
 * point.
 */
#include "resources/ResLayout.h"

#include "resources/PakFormat.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

namespace {

bool IsControl(std::uint32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// The code points of a valid UTF-8 name; nothing for any other bytes.
std::optional<std::vector<std::uint32_t>> Utf8CodePoints(std::string_view text)
{
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits give the length of the sequence; 0 marks a byte that cannot start one.
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return std::nullopt;
        // The mask keeps the payload bits of the first byte. For C3 A9 it is 0x1F, leaving 3, and
        // the next byte makes it (3 << 6) | 0x29 = 0xE9.
        std::uint32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // Smallest code point for each length, indexed by length. It refuses overlong forms: C0 80
        // decodes to 0, below 0x80.
        static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        points.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Bytes of a name that is not UTF-8 count one by one, 0x80-0x9F as the C1
// controls of Latin-1.
bool HoldsControl(std::string_view fileName)
{
    // Decoding comes first because a continuation byte can look like a control: U+00C0 is C3 80,
    // and 0x80 alone would be refused.
    if (const auto points = Utf8CodePoints(fileName))
        return std::any_of(points->begin(), points->end(), IsControl);
    return std::any_of(fileName.begin(), fileName.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

bool IsAcceptedMarker(std::string_view nameField)
{
    const std::string_view first7 = nameField.substr(0, 7);
    return std::find(AcceptedMarkers.begin(), AcceptedMarkers.end(), first7) != AcceptedMarkers.end();
}

} // namespace

// The reasons are string literals, so the returned view does not depend on fileName. An empty view
// means that no test matched.
std::string_view UnsafeFileNameReason(std::string_view fileName)
{
    if (fileName.empty())
        return "the file name is empty";
    if (fileName == "." || fileName == "..")
        return "the file name is \".\" or \"..\"";
    if (fileName.find_first_of("/\\") != std::string_view::npos)
        return "the file name holds \"/\" or \"\\\"";
    if (HoldsControl(fileName))
        return "the file name holds a NUL or control character";
    return {};
}

EntryTarget ClassifyEntry(std::string_view nameField)
{
    EntryTarget target;
    if (nameField.starts_with(MarkerStart)) {
        target.Kind = IsAcceptedMarker(nameField) ? EntryKind::Marker : EntryKind::ForeignMarker;
        return target;
    }
    // The first matching prefix wins, so order matters if one prefix begins another. Without a
    // match the target keeps its defaults.
    const auto prefix = std::find_if(EntryPrefixes.begin(), EntryPrefixes.end(),
                                     [&](const EntryPrefix& p) { return nameField.starts_with(p.Prefix); });
    if (prefix == EntryPrefixes.end())
        return target;
    target.FileName = std::string(WithoutPadding(nameField.substr(prefix->Prefix.size())));
    target.Why = UnsafeFileNameReason(target.FileName);
    target.Kind = target.Why.empty() ? EntryKind::File : EntryKind::UnsafeName;
    // Folder is filled in only for a usable name, so a refused entry carries a reason but no
    // destination.
    if (target.Kind == EntryKind::File)
        target.Folder = prefix->Folder;
    return target;
}

// Ignores spaces at both ends, but not inside the name; a name of spaces alone gives false.
bool IsBackgroundJpeg(std::string_view fileName)
{
    const auto first = fileName.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const auto last = fileName.find_last_not_of(' ');
    return fileName.substr(first, last - first + 1) == BackgroundJpeg;
}

} // namespace corvane
