/*
 * Pins down how a time of day turns into text for the screen. One test feeds FormatClock with
 * words made by hand; the others check the parts such a format is built from, namely the separator
 * found in a time pattern, words converted to Latin-1, and the format looked up by locale name.
 * Each runs through a table of inputs and compares the resulting text.
 */
#include "render/ClockText.h"
#include "tests/render/TablePictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using corvane::testing::ClockWords;

TEST(ClockText, TwelveHourClockWithTheLocaleWords)
{
    struct Case {
        ClockTime Time;
        std::string_view Separator, Expected;
    };
    // Hours 0 and 12 both read 12, so the word alone tells them apart: {0, 7} gives 12:07 AM and
    // {12, 0} gives 12:00 PM.
    constexpr Case cases[] = {
        {{15, 30}, ":", "03:30 PM"}, {{9, 5}, ":", "09:05 AM"},  {{0, 7}, ":", "12:07 AM"},
        {{12, 0}, ":", "12:00 PM"},  {{23, 59}, ":", "11:59 PM"}, {{15, 30}, ".", "03.30 PM"},
    };
    for (const Case& c : cases) {
        LineText text;
        FormatClock(c.Time, ClockWords(c.Separator, "AM", "PM"), text);
        EXPECT_EQ(text.View(), c.Expected);
    }
    LineText text;
    FormatClock({9, 5}, ClockWords(":", "vorm.", "nachm."), text);
    EXPECT_EQ(text.View(), "09:05 vorm.");
}

TEST(ClockText, SeparatorFollowsTheHourOfTheTimePattern)
{
    struct Case {
        std::string_view Pattern, Separator;
    };
    // "%r", "%T" and the empty pattern have no literal text after an hour field, so a colon is
    // expected for them.
    constexpr Case cases[] = {
        {"%H:%M:%S", ":"}, {"%H.%M.%S", "."}, {"%I:%M:%S %p", ":"}, {"%OH:%OM", ":"},
        {"%Hh%M", "h"},    {"%k h %M", " h "}, {"%r", ":"},          {"", ":"},
        {"%T", ":"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeparatorOfTimePattern(c.Pattern), c.Separator) << c.Pattern;
}

TEST(ClockText, WordsBeyondLatinOneBecomeQuestionMarks)
{
    struct Case {
        std::string_view Text, Codeset, Expected;
    };
    // The codeset decides what a byte means: FC is kept under ISO-8859-1 but becomes a question
    // mark under ASCII.
    constexpr Case cases[] = {
        {"PM", "UTF-8", "PM"},
        {"n\xC3\xBC", "UTF-8", "n\xFC"},            // u with diaeresis fits Latin-1
        {"\xE5\x8D\x88\xE5\xBE\x8C", "UTF-8", "??"}, // two CJK characters
        {"\xC3", "UTF-8", "?"},                      // cut-off sequence
        {"n\xFC", "ISO-8859-1", "n\xFC"},
        {"n\xFC", "ANSI_X3.4-1968", "n?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLatin1(c.Text, c.Codeset).View(), c.Expected) << c.Text;
}

TEST(ClockText, TheCLocaleAndAnUnknownOneGiveColonAmPm)
{
    for (const char* name : {"C", "no_SUCH.locale"}) {
        const ClockFormat f = ClockFormatFromLocale(name);
        EXPECT_EQ(f.Separator.View(), ":") << name;
        EXPECT_EQ(f.Am.View(), "AM") << name;
        EXPECT_EQ(f.Pm.View(), "PM") << name;
    }
}

} // namespace
} // namespace corvane
