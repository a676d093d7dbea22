// The failure box's text: long lines wrapped to fit the screen, nothing of
// the report lost, short reports as they were.

#include "platform/FailureMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace corvane {
namespace {

std::string WithoutBreaks(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == ' '; });
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

const std::string LongPath = "/home/someone/.local/lib/corvane/a-folder-with-a-rather-long-name/res/Bitmaps/"
                             "another-folder-name-that-goes-on-and-on/Scorepage_800x600.bmp";

struct BoxCase {
    const char* Label;
    std::string Message;
};

const BoxCase Cases[] = {
    {"a long description with spaces",
     "Error in function CreateSurfaceFromFile() \r\nError Number: 1\r\ncannot open " + LongPath
         + ": No such file or directory, and some more words to make the line longer than any screen"},
    {"one path with no space at all", "Error in function UnpackResources() \r\nError Number: 2\r\n" + LongPath
                                          + LongPath},
    {"a word longer than a line", std::string(400, 'x')},
};

TEST(FailureBox, LongLinesAreWrappedToFitA1024PixelScreenAndNothingIsLost)
{
    for (const int screen : {800, 1024}) {
        const int columns = BoxColumns(screen);
        ASSERT_GE(columns, 40);
        for (const BoxCase& c : Cases) {
            SCOPED_TRACE(std::string(c.Label) + " on " + std::to_string(screen));
            const std::string box = BoxText(c.Message, columns);
            for (const std::string& line : Lines(box))
                EXPECT_LE(static_cast<int>(line.size()), columns) << line;
            EXPECT_EQ(WithoutBreaks(box), WithoutBreaks(c.Message));
            EXPECT_EQ(box.find('\r'), std::string::npos);
        }
    }
}

TEST(FailureBox, APathIsBrokenAfterASlashAndShortLinesStayAsTheyAre)
{
    const std::string box = BoxText("see /aaaa/bbbb/cccc", 12);
    EXPECT_EQ(box, "see\n/aaaa/bbbb/\ncccc");
    EXPECT_EQ(BoxText("Heading \r\nError Number: 1\r\nshort", 40), "Heading \nError Number: 1\nshort");
}

} // namespace
} // namespace corvane
