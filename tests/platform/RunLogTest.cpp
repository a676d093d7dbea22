/*
 * Checks that log times keep a decimal point and no digit grouping while the process's numeric
 * locale writes a comma. A small locale is built in a scratch folder and selected, a plain
 * snprintf proves it took effect, and only then do the line formatter and the stderr logger run.
 * The locale object must outlive those calls, since its destructor goes back to C.
 */
#include "platform/RunLog.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace corvane {
namespace {

// A locale of our own whose numbers have a decimal comma, as de_DE's do,
// made with glibc's localedef (other categories stay those of C).
class CommaLocale {
public:
    CommaLocale()
    {
        std::ofstream(folder_ / "comma.def") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                                                "grouping 3;3\nEND LC_NUMERIC\n";
        const std::string command = "localedef -c -i '" + (folder_ / "comma.def").string() + "' '" +
                                    (folder_ / "comma").string() + "' >/dev/null 2>&1";
        // Warnings for the categories left out give status 1; the locale is
        // made all the same.
        const int ignored = std::system(command.c_str());
        (void)ignored;
        // glibc looks for named locales under LOCPATH, so this has to come before setlocale asks
        // for "comma".
        setenv("LOCPATH", folder_.Path().c_str(), 1);
        set_ = std::setlocale(LC_NUMERIC, "comma") != nullptr;
    }
    ~CommaLocale()
    {
        // The numeric locale belongs to the whole process: left set, it would reach the tests that
        // run later.
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Set() const { return set_; }

private:
    test::ScratchFolder folder_;
    bool set_ = false;
};

TEST(RunLog, TimesReadTheSameInALocaleWithADecimalComma)
{
    struct Case {
        double Milliseconds;
        const char* Line;
    };
    const CommaLocale comma;
    ASSERT_TRUE(comma.Set()) << "localedef made no locale";
    std::array<char, 32> printed{};
    // If this printed "1.500", the checks below would pass without proving anything.
    std::snprintf(printed.data(), printed.size(), "%.3f", 1.5);
    ASSERT_STREQ(printed.data(), "1,500") << "the locale does not show the fault";

    for (const Case& c : {
             // The first value would show grouping; the last two round to three decimals, 999.9996
             // carrying over to 1000.000.
             Case{2054590.337, "corvane: [2054590.337 ms] dialog closed"},
             Case{0.0, "corvane: [0.000 ms] dialog closed"},
             Case{12.0006, "corvane: [12.001 ms] dialog closed"},
             Case{999.9996, "corvane: [1000.000 ms] dialog closed"},
         }) {
        EXPECT_EQ(RunLogLine(c.Milliseconds, "dialog closed"), c.Line);
    }

    testing::internal::CaptureStderr();
    RunLog(true).Step("video started");
    RunLog(false).Step("not shown");
    const std::string err = testing::internal::GetCapturedStderr();
    // The elapsed time varies, so only the text after it is matched.
    EXPECT_NE(err.find(" ms] video started\n"), std::string::npos) << err;
    EXPECT_EQ(err.find(','), std::string::npos) << err;
    EXPECT_EQ(err.find("not shown"), std::string::npos) << err;
}

} // namespace
} // namespace corvane
