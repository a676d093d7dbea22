#include "resources/ResLayout.h"

#include "resources/PakFormat.h"

#include <algorithm>

namespace corvane {

namespace {

bool IsControl(unsigned char b) { return b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAcceptedMarker(std::string_view nameField)
{
    const std::string_view first7 = nameField.substr(0, 7);
    return std::find(AcceptedMarkers.begin(), AcceptedMarkers.end(), first7) != AcceptedMarkers.end();
}

} // namespace

std::string_view UnsafeFileNameReason(std::string_view fileName)
{
    if (fileName.empty())
        return "the file name is empty";
    if (fileName == "." || fileName == "..")
        return "the file name is \".\" or \"..\"";
    if (fileName.find_first_of("/\\") != std::string_view::npos)
        return "the file name holds \"/\" or \"\\\"";
    if (std::any_of(fileName.begin(), fileName.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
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
    const auto prefix = std::find_if(EntryPrefixes.begin(), EntryPrefixes.end(),
                                     [&](const EntryPrefix& p) { return nameField.starts_with(p.Prefix); });
    if (prefix == EntryPrefixes.end())
        return target;
    target.FileName = std::string(WithoutPadding(nameField.substr(prefix->Prefix.size())));
    target.Why = UnsafeFileNameReason(target.FileName);
    target.Kind = target.Why.empty() ? EntryKind::File : EntryKind::UnsafeName;
    if (target.Kind == EntryKind::File)
        target.Folder = prefix->Folder;
    return target;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsBackgroundJpeg(std::string_view fileName)
{
    const auto first = fileName.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const auto last = fileName.find_last_not_of(' ');
    return fileName.substr(first, last - first + 1) == BackgroundJpeg;
}

} // namespace corvane
