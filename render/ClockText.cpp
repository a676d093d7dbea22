/*
 * Supplies the clock with the local time and with the locale's separator and day-half words in
 * Latin-1. ClockFormatFromLocale opens a locale, SetWords reads its strings, and
 * SeparatorOfTimePattern and ToLatin1 reduce them to what the fonts can draw. The locale is opened
 * as a separate object, so the program's global locale stays as it was.
 */
#include "render/ClockText.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace corvane {

namespace {

// One past the last Unicode code point, so no valid character equals it.
constexpr char32_t NotLatin1 = 0x110000;

// One code point from the front of text, or NotLatin1 for a broken sequence.
char32_t NextUtf8(std::string_view text, std::size_t& i)
{
    // Needs i below text.size(). At least this byte is consumed, which keeps the caller's loop
    // moving even on broken text.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return NotLatin1;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed and starts the next character: E9 followed by 'a'
        // gives '?' and then 'a'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return NotLatin1;
        // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is 0xE9.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

bool IsUtf8(std::string_view codeset) { return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8"; }

bool IsLatin1(std::string_view codeset) { return codeset == "ISO-8859-1" || codeset == "ISO8859-1"; }

void SetWords(ClockFormat& format, locale_t locale)
{
    const std::string_view codeset = nl_langinfo_l(CODESET, locale);
    format.Separator = ToLatin1(SeparatorOfTimePattern(nl_langinfo_l(T_FMT, locale)), codeset);
    format.Am = ToLatin1(nl_langinfo_l(AM_STR, locale), codeset);
    format.Pm = ToLatin1(nl_langinfo_l(PM_STR, locale), codeset);
}

} // namespace

ClockTime SystemLocalTime::Now() const
{
    const std::time_t now = std::time(nullptr);
    // Zeroed first, so a failed conversion reads as midnight.
    std::tm local{};
    localtime_r(&now, &local);
    return ClockTime{local.tm_hour, local.tm_min};
}

ClockWord ToLatin1(std::string_view text, std::string_view codeset)
{
    ClockWord out;
    if (IsLatin1(codeset)) {
        out.Append(text);
        return out;
    }
    const bool utf8 = IsUtf8(codeset);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (utf8) {
            cp = NextUtf8(text, i);
        } else {
            cp = static_cast<unsigned char>(text[i++]);
            if (cp >= 0x80)
                cp = NotLatin1;
        }
        // NotLatin1 is above 0xFF too, so broken sequences also come out as '?'.
        out.Append(cp <= 0xFF ? static_cast<char>(cp) : '?');
    }
    return out;
}

std::string_view SeparatorOfTimePattern(std::string_view pattern)
{
    constexpr std::string_view hours = "HIkl";
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%')
            continue;
        std::size_t d = i + 1;
        while (d < pattern.size() && (pattern[d] == 'E' || pattern[d] == 'O' || pattern[d] == '-' ||
                                      pattern[d] == '_' || pattern[d] == '0'))
            ++d;
        if (d >= pattern.size())
            break;
        // Jumping to the directive's letter steps over "%%" as a pair, so the H in "%%H" is not
        // taken for an hour.
        if (hours.find(pattern[d]) == std::string_view::npos) {
            i = d;
            continue;
        }
        const std::size_t start = d + 1;
        // In "%H.%M" the literal runs from index 2 to the '%' at 3, giving "."; with no later
        // directive it is the rest of the pattern.
        const std::size_t end = pattern.find('%', start);
        const std::string_view literal = pattern.substr(start, end == std::string_view::npos ? end : end - start);
        return literal.empty() ? std::string_view(":") : literal;
    }
    return ":";
}

ClockFormat ClockFormatFromLocale(const char* name)
{
    ClockFormat format;
    // LC_CTYPE is needed beside LC_TIME because CODESET comes from it.
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        format.Separator.Append(':');
        format.Am.Append("AM");
        format.Pm.Append("PM");
        return format;
    }
    // The words are copied into format before the locale that owns the strings is freed.
    SetWords(format, locale);
    freelocale(locale);
    return format;
}

} // namespace corvane
