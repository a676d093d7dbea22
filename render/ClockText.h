#pragma once
// The table clock: the local time as "hh:mm ampm", a 12-hour clock with the
// locale's time separator and before-noon / after-noon designators, in the
// 8-bit Latin-1 codes the fonts are drawn with.

#include "render/TextBuffer.h"

#include <string_view>

namespace corvane {

struct ClockTime {
    int Hour = 0; // 0..23
    int Minute = 0;
};

// Where the clock reads the time; a test fixes it.
class LocalTimeSource {
public:
    virtual ~LocalTimeSource() = default;
    virtual ClockTime Now() const = 0;
};

class SystemLocalTime final : public LocalTimeSource {
public:
    ClockTime Now() const override;
};

using ClockWord = TextBuffer<16>;

struct ClockFormat {
    ClockWord Separator;
    ClockWord Am;
    ClockWord Pm;
};

// The locale's words, read once. name "" is the user's locale (LC_TIME,
// LC_ALL, LANG); a locale that cannot be opened gives the "C" words.
ClockFormat ClockFormatFromLocale(const char* name);

// The locale words turned into the fonts' codes: UTF-8 decoded, any character
// beyond Latin-1 becomes '?'. Other codesets than UTF-8 and ISO-8859-1 keep
// only their ASCII.
ClockWord ToLatin1(std::string_view text, std::string_view codeset);

// The separator of a time pattern such as "%H:%M:%S" or "%H.%M.%S": the
// literal text right after the hour directive; ":" when there is none.
std::string_view SeparatorOfTimePattern(std::string_view pattern);

template <std::size_t N>
void FormatClock(ClockTime time, const ClockFormat& format, TextBuffer<N>& out)
{
    const int hour12 = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
    out.Clear();
    out.Append(static_cast<char>('0' + hour12 / 10));
    out.Append(static_cast<char>('0' + hour12 % 10));
    out.Append(format.Separator.View());
    out.Append(static_cast<char>('0' + time.Minute / 10 % 10));
    out.Append(static_cast<char>('0' + time.Minute % 10));
    out.Append(' ');
    out.Append(time.Hour < 12 ? format.Am.View() : format.Pm.View());
}

} // namespace corvane
