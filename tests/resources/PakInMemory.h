#pragma once
// An archive read whole into memory: its header and directory, checked as
// the game checks them. For the test tools that take an archive apart.

#include "resources/PakDirectory.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane::test {

inline bool ParseWholePak(const std::vector<std::uint8_t>& pak, const std::string& name, PakHeader& header,
                          std::vector<PakDirEntry>& entries)
{
    const auto fileSize = static_cast<std::int64_t>(pak.size());
    return ParsePakHeader(pak, fileSize, name, header).Ok() &&
           ParsePakDirectory(std::span(pak).subspan(static_cast<std::size_t>(header.DirOffset),
                                                    static_cast<std::size_t>(header.DirLength)),
                             fileSize, name, entries)
               .Ok();
}

} // namespace corvane::test
