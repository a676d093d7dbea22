// The "Statistics" page: the counts of each way of playing as the file holds
// them, a reset that asks first, and a damaged file set aside with a word.

#include "app/dialog/frmStartup.h"
#include "app/saved/StatisticsFile.h"
#include "tests/support/PrivateHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace corvane {
namespace {

// Each test puts a statistics file, sound or broken, into a private home, opens the dialog and
// reads the page's labels by object name. The file has to be in place before Open. The fixture's
// own StatisticsFile reaches the same path as the dialog, so a test can compare what is on disk
// with what is shown. Member order matters: home is made before the file and the dialog, and the
// dialog is destroyed first, while the home still stands.
class StatisticsPageTest : public ::testing::Test {
protected:
    // The dialog reads the file as it opens.
    void Open()
    {
        dialog = std::make_unique<frmStartup>();
        dialog->show();
    }

    QString Shown(const char* row, const char* way)
    {
        // Builds names such as Statistics_played_three. A missing label gives a text that fails
        // the comparison readably, where a null pointer would crash the test.
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("Statistics_%1_%2").arg(row, way));
        return label != nullptr ? label->text() : QStringLiteral("<no label>");
    }

    // The question asked, if one shows.
    QMessageBox* Question()
    {
        // A box that has been answered can remain a child until its deletion is carried out, so
        // hidden ones are passed over.
        for (auto* box : dialog->findChildren<QMessageBox*>(QStringLiteral("ResetQuestion")))
            if (box->isVisible())
                return box;
        return nullptr;
    }

    void Answer(const char* button)
    {
        QMessageBox* box = Question();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(box, nullptr);
        box->findChild<QAbstractButton*>(QLatin1String(button))->click();
        // Deferred deletions normally wait for the event loop. Delivering them here clears away a
        // closed box before the next question is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void AskToReset()
    {
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("ResetStatistics")), Qt::LeftButton);
    }

    test::PrivateHome home;
    StatisticsFile file;
    std::ostringstream report;
    std::unique_ptr<frmStartup> dialog;
};

// The counts agree with each other: for three players, 2 won, 3 lost and 1 unfinished make the 6
// played. Four players without partners appear only under "expert", so that column must stay at
// zero; if the levels were mixed, it would show 6 matches.
StatisticsTable Played()
{
    WayStatistics three;
    three.MatchesPlayed = 6;
    three.MatchesWon = 2;
    three.MatchesLost = 3;
    three.MatchesUnfinished = 1;
    three.HandsPlayed = 56;
    three.HandsWon = 17;
    three.TricksPlayed = 305;
    three.TricksWon = 99;
    three.BestMatch = MatchScore{30, 12};
    three.WorstMatch = MatchScore{9, 21};
    three.CurrentRun = 1;
    three.LongestRun = 2;
    // Fields left unset here, such as HandsWon, are expected to show as 0, as in "0 of 10".
    WayStatistics partners;
    partners.MatchesPlayed = 1;
    partners.MatchesLost = 1;
    partners.HandsPlayed = 10;
    partners.TricksPlayed = 55;
    partners.TricksWon = 27;
    // With a single match played, the best and the worst are the same score.
    partners.BestMatch = partners.WorstMatch = MatchScore{27, 28};
    // Another level's counts are not this page's.
    return {{{3, false, "book"}, three}, {{4, true, "book"}, partners}, {{4, false, "expert"}, three}};
}

TEST_F(StatisticsPageTest, ShowsTheCountsOfEachWayOfPlaying)
{
    ASSERT_TRUE(file.Save(Played(), report));
    Open();
    struct Expect {
        const char* Row;
        const char* Three;
        const char* Four;
        const char* Partners;
    };
    // The results row reads won / lost / unfinished. The score rows add the difference, 30 - 12 =
    // +18 and 9 - 21 = -12, written with the true minus sign U+2212, not a hyphen. An en dash
    // stands where there is no match to show.
    const Expect rows[] = {
        {"played", "6", "0", "1"},
        {"results", "2 / 3 / 1", "0 / 0 / 0", "0 / 1 / 0"},
        {"hands", "17 of 56", "0 of 0", "0 of 10"},
        {"tricks", "99 of 305", "0 of 0", "27 of 55"},
        {"best", "30 to 12 (+18)", "\u2013", "27 to 28 (\u22121)"},
        {"worst", "9 to 21 (\u221212)", "\u2013", "27 to 28 (\u22121)"},
        {"run", "1", "0", "0"},
        {"longest", "2", "0", "0"},
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.Row);
        EXPECT_EQ(Shown(e.Row, "three"), QString::fromUtf8(e.Three));
        EXPECT_EQ(Shown(e.Row, "four"), QString::fromUtf8(e.Four));
        EXPECT_EQ(Shown(e.Row, "partners"), QString::fromUtf8(e.Partners));
    }
}

TEST_F(StatisticsPageTest, TheResetAsksFirstAndForgetsOnlyWhenTold)
{
    ASSERT_TRUE(file.Save(Played(), report));
    Open();
    dialog->findChild<QTabBar*>(QStringLiteral("SSTab1"))->setCurrentIndex(frmStartup::StatisticsTab);

    AskToReset();
    ASSERT_NE(Question(), nullptr) << "the reset asks first";
    // Read from the disk, not from the labels, so a file emptied too early would be noticed.
    EXPECT_EQ(file.Load(report).Table, Played()) << "nothing is forgotten while it asks";
    Answer("ResetNo");
    EXPECT_EQ(file.Load(report).Table, Played());
    EXPECT_EQ(Shown("played", "three"), "6");

    // Escape keeps them too; the question's default is to keep them.
    AskToReset();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->defaultButton()->objectName(), "ResetNo");
    QTest::keyClick(Question(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(file.Load(report).Table, Played());

    AskToReset();
    Answer("ResetYes");
    const LoadedStatistics after = file.Load(report);
    // The reset has to reach the disk as well as the page: the file still loads, with no entries
    // in it.
    EXPECT_EQ(after.State, StatisticsState::Read);
    EXPECT_TRUE(after.Table.empty());
    EXPECT_EQ(Shown("played", "three"), "0");
    EXPECT_EQ(Shown("best", "three"), "\u2013");
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
    // The same stream was given to every save and load above, so an empty one means that none of
    // them had anything to report.
    EXPECT_EQ(report.str(), "");
}

TEST_F(StatisticsPageTest, ADamagedFileIsSetAsideAndSaidSo)
{
    // An ofstream does not create folders; without this the write below could fail silently and no
    // damaged file would exist.
    std::filesystem::create_directories(file.Path().parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dialog opens.
    std::ofstream(file.Path()) << "{ not statistics";
    Open();
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
    const QString note = dialog->findChild<QLabel*>(QStringLiteral("StatisticsNote"))->text();
    EXPECT_TRUE(note.contains(QStringLiteral("statistics.damaged-"))) << note.toStdString();
    EXPECT_EQ(Shown("played", "four"), "0");
}

} // namespace
} // namespace corvane
