// The settings file: what is kept comes back, a damaged file gives the
// defaults with one line, and a file that cannot be written stops nothing.

#include "SavedTestSupport.h"

#include "app/saved/Settings.h"
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ostream>

namespace corvane {

// Stands in corvane itself, not in the unnamed namespace below, because GoogleTest finds it
// through the namespace of its argument.
void PrintTo(const KeptSettings& s, std::ostream* os)
{
    *os << "{players " << s.PlayerCount << ", partnerships " << s.Partnerships << ", slow " << s.SlowAnimation
        << ", windowed " << s.Windowed << ", sound " << s.SoundOn << "}";
}

namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::WriteFile;

class SettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees the home object of another.
    test::PrivateHome home;
};

TEST_F(SettingsTest, EveryChoiceComesBackAsItWasKept)
{
    EXPECT_EQ(Settings::FilePath(), home.Config() / "corvane" / "corvane.conf");
    const KeptSettings choices[] = {
        {3, false, true, true, false},
        {4, true, false, false, true},
        {4, false, true, false, false},
        {}, // back to the defaults: nothing of the earlier file is left
    };
    // Each round saves over the file of the round before, so a value left behind by an earlier
    // save would show up in the next Load.
    for (const KeptSettings& kept : choices) {
        SCOPED_TRACE(::testing::PrintToString(kept));
        std::ostringstream report;
        ASSERT_TRUE(Settings::Save(kept, report));
        EXPECT_EQ(Settings::Load(report), kept);
        EXPECT_EQ(report.str(), "");
    }
    struct stat folder {};
    ASSERT_EQ(::stat(Settings::FilePath().parent_path().c_str(), &folder), 0);
    // The mask drops the file type bits and leaves the permissions, which must give the owner
    // everything and others nothing.
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "the player's folder is private";
}

TEST_F(SettingsTest, WithoutXdgConfigHomeTheFileIsUnderHome)
{
    ::unsetenv("XDG_CONFIG_HOME");
    // Falls back to .config under the home folder, and the Save below must create what is lacking
    // of that path.
    EXPECT_EQ(Settings::FilePath(), home.Home() / ".config" / "corvane" / "corvane.conf");
    std::ostringstream report;
    ASSERT_TRUE(Settings::Save({3, false, false, true, true}, report));
    EXPECT_TRUE(fs::is_regular_file(home.Home() / ".config" / "corvane" / "corvane.conf"));
    EXPECT_EQ(Settings::Load(report), (KeptSettings{3, false, false, true, true}));
}

TEST_F(SettingsTest, NoFileGivesTheDefaultsSilently)
{
    std::ostringstream report;
    // A missing file is a normal first start, not damage, so it must not be reported.
    EXPECT_EQ(Settings::Load(report), KeptSettings{});
    EXPECT_EQ(report.str(), "");
    EXPECT_FALSE(fs::exists(Settings::FilePath().parent_path())) << "reading makes nothing";
}

TEST_F(SettingsTest, AFileOfAnOlderGameKeepsTheDefaultsOfWhatItLacks)
{
    WriteFile(Settings::FilePath(), "[General]\nplayers=3\n");
    std::ostringstream report;
    // Only the player count comes from the file; the other four are defaults, of which sound alone
    // is on.
    EXPECT_EQ(Settings::Load(report), (KeptSettings{3, false, false, false, true}));
    EXPECT_EQ(report.str(), "");
}

struct Damage {
    const char* Name;
    std::string Bytes;
};

void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.Name;
}

class DamagedSettings : public SettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettings, GiveTheDefaultsAndOneLineNamingTheFile)
{
    // The text "<folder>" is a marker and is not written: it puts a folder where the file should
    // be, so that opening or reading it as a file fails.
    if (GetParam().Bytes == "<folder>")
        fs::create_directories(Settings::FilePath());
    else
        WriteFile(Settings::FilePath(), GetParam().Bytes);
    std::ostringstream report;
    // One bad entry discards the whole file. FivePlayers also holds a good windowed=true, yet the
    // result must equal the plain defaults. PartnersOfThree has values that are each allowed, but
    // not together.
    EXPECT_EQ(Settings::Load(report), KeptSettings{});
    const auto lines = Lines(report.str());
    // Exactly one line, even where more than one thing in the file could be complained of.
    ASSERT_EQ(lines.size(), 1u) << report.str();
    EXPECT_NE(lines[0].find(Settings::FilePath().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSettings,
    ::testing::Values(Damage{"UnclosedGroup", "[General\nplayers=3\nwindowed=true\n"},
                      Damage{"KeyWithoutValue", "[General]\nwindowed\nplayers=3\n"},
                      Damage{"Binary", std::string("\x01\xff\xfe\x00\x7f garbage", 14)},
                      Damage{"FivePlayers", "[General]\nplayers=5\nwindowed=true\n"},
                      Damage{"WindowedYes", "[General]\nplayers=3\nwindowed=yes\n"},
                      Damage{"SoundAsNumber", "[General]\nsound=0\n"},
                      Damage{"PartnersOfThree", "[General]\nplayers=3\npartnerships=true\n"},
                      Damage{"AFolder", "<folder>"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsTest, TheSoundSwitchKeepsTheOtherChoices)
{
    const KeptSettings kept{3, false, true, true, true};
    std::ostringstream report;
    ASSERT_TRUE(Settings::Save(kept, report));
    EXPECT_TRUE(Settings::SoundOn());
    // Changes one value in the file and must carry the other four through, which the Load below
    // checks.
    Settings::SetSoundOn(false);
    EXPECT_FALSE(Settings::SoundOn());
    EXPECT_EQ(Settings::Load(report), (KeptSettings{3, false, true, true, false}));
    Settings::SetSoundOn(true);
    EXPECT_EQ(Settings::Load(report), kept);

    // Over a damaged file it writes a whole one.
    WriteFile(Settings::FilePath(), "[General\nplayers=9\n");
    Settings::SetSoundOn(false);
    // Nothing is taken from the damaged text: players is the default 4, not 9, and only the sound
    // differs from the defaults.
    EXPECT_EQ(Settings::Load(report), (KeptSettings{4, false, false, false, false}));
    // The same report has collected every Save and Load above, so none of them may have
    // complained, including the Load after the damaged file was replaced.
    EXPECT_EQ(report.str(), "");
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsOneLineAndNoMore)
{
    // The settings folder's place is taken by a file.
    WriteFile(home.Config() / "corvane", "not a folder");
    std::ostringstream report;
    // Failure is told by the return value and one line in the report, not by an exception, so the
    // game can go on.
    EXPECT_FALSE(Settings::Save({3, false, false, true, true}, report));
    const auto lines = Lines(report.str());
    ASSERT_EQ(lines.size(), 1u) << report.str();
    EXPECT_NE(lines[0].find(Settings::FilePath().string()), std::string::npos) << lines[0];
    // The file in the way must be left as it was, not removed to make room for the folder.
    EXPECT_EQ(test::ReadFile(home.Config() / "corvane"), "not a folder");
}

} // namespace
} // namespace corvane
