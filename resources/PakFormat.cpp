/*
 * Makes the fixed-width names of archive entries usable as text, first by cutting the padding,
 * then by escaping what cannot be printed.
 */
#include "resources/PakFormat.h"

#include <cstdio>

namespace corvane {

std::string_view WithoutPadding(std::string_view nameField)
{
    // The explicit length 2 keeps the NUL in the set; without it the string would end before its
    // first character.
    const auto last = nameField.find_last_not_of(std::string_view("\0 ", 2));
    return last == std::string_view::npos ? std::string_view() : nameField.substr(0, last + 1);
}

std::string PrintableName(std::string_view name)
{
    std::string text;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped too, so that a literal one cannot be mistaken for the start of
        // an escape.
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            text.push_back(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text.append(hex);
        }
    }
    return text;
}

} // namespace corvane
