/*
 * Shows the kept match statistics as a grid, a column for each way of playing and a row for each
 * figure, with a note and a reset button below. Two constant tables, Ways and Rows, define the
 * grid, and both the constructor and Show walk them, so their order fixes which label gets which
 * value. The constructor makes empty value labels; Refresh loads the file and Show fills them in.
 * A confirmed reset saves empty statistics and goes through Refresh again, so the numbers shown
 * come from the file. The note line is shared by the standing explanation, trouble with the file
 * and a failed reset.
 */
#include "app/dialog/StatisticsPage.h"

#include "app/dialog/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>
#include <sstream>

namespace corvane {
namespace {

// Players and Partnerships together are the key Show looks up; two columns may share a player
// count, as four and partners do.
struct WayColumn {
    const char* Name; // in the value labels' control names
    const char* Title;
    int16 Players;
    bool Partnerships;
};

// The ways of playing at the level there is. With a choice of level the
// page shows the chosen level's ways.
constexpr std::array<WayColumn, StatisticsPanel::WayCount> Ways = {{
    {"three", "3 players", 3, false},
    {"four", "4 players", 4, false},
    {"partners", "Partnerships", 4, true},
}};

using RowText = QString (*)(const WayStatistics&);

// Text turns the counts of one way into the cell's words, so a new figure needs an entry in Rows
// and a matching RowCount, but no change to the loops.
struct Row {
    const char* Name;
    const char* Caption;
    RowText Text;
};

QString Number(std::int32_t n)
{
    return QString::number(n);
}

QString OutOf(std::int32_t won, std::int32_t played)
{
    return QStringLiteral("%1 of %2").arg(won).arg(played);
}

QString Score(const std::optional<MatchScore>& score)
{
    // No match to show yet: a dash, not a made-up score of 0.
    if (!score)
        return QStringLiteral("\u2013");
    const int margin = score->Margin();
    // The sign is put on by hand to get a true minus, so the number itself goes in without one: a
    // margin of 25 reads (+25), -25 reads (−25) and 0 reads (0).
    const QString sign = margin > 0 ? QStringLiteral("+") : margin < 0 ? QStringLiteral("\u2212") : QString();
    return QStringLiteral("%1 to %2 (%3%4)").arg(score->Ours).arg(score->Theirs).arg(sign).arg(std::abs(margin));
}

constexpr std::array<Row, StatisticsPanel::RowCount> Rows = {{
    {"played", "Matches played", [](const WayStatistics& w) { return Number(w.MatchesPlayed); }},
    {"results", "Won / lost / unfinished",
     [](const WayStatistics& w) {
         return QStringLiteral("%1 / %2 / %3").arg(w.MatchesWon).arg(w.MatchesLost).arg(w.MatchesUnfinished);
     }},
    {"hands", "Hands won", [](const WayStatistics& w) { return OutOf(w.HandsWon, w.HandsPlayed); }},
    {"tricks", "Tricks won", [](const WayStatistics& w) { return OutOf(w.TricksWon, w.TricksPlayed); }},
    {"best", "Best match", [](const WayStatistics& w) { return Score(w.BestMatch); }},
    {"worst", "Worst match", [](const WayStatistics& w) { return Score(w.WorstMatch); }},
    {"run", "Won in a row now", [](const WayStatistics& w) { return Number(w.CurrentRun); }},
    {"longest", "Most won in a row", [](const WayStatistics& w) { return Number(w.LongestRun); }},
}};

// Kept in one place because Show puts it back once a message about the file no longer applies.
const QString Explanation = QStringLiteral("A match left before its tenth hand counts as unfinished.");

} // namespace

StatisticsPanel::StatisticsPanel(StatisticsFile file, QWidget* parent) : QWidget(parent), file_(std::move(file))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(18);
    for (std::size_t c = 0; c < Ways.size(); ++c) {
        auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(QLatin1String(Ways[c].Title)), this);
        title->setAlignment(Qt::AlignRight);
        // Column 0 belongs to the captions and row 0 to the titles, hence the 1 added to both
        // indexes: values_[0][0] sits at row 1, column 1 and is named Statistics_played_three.
        grid->addWidget(title, 0, static_cast<int>(c) + 1);
    }
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        grid->addWidget(new QLabel(QLatin1String(Rows[r].Caption), this), row, 0);
        for (std::size_t c = 0; c < Ways.size(); ++c) {
            const QString name = QStringLiteral("Statistics_%1_%2").arg(QLatin1String(Rows[r].Name), QLatin1String(Ways[c].Name));
            auto* value = new QLabel(this);
            value->setObjectName(name);
            value->setAlignment(Qt::AlignRight);
            grid->addWidget(value, row, static_cast<int>(c) + 1);
            values_[r][c] = value;
        }
    }
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    note_ = NewLabel(this, "StatisticsNote", Explanation);
    reset_ = Named(new QPushButton(QStringLiteral("R&eset the statistics\u2026"), this), "ResetStatistics");
    bottom->addWidget(note_, 1);
    bottom->addWidget(reset_, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    connect(reset_, &QPushButton::clicked, this, &StatisticsPanel::AskToReset);
    // Comes last, since Show writes into the value labels and the note made above.
    Refresh();
}

void StatisticsPanel::Refresh()
{
    Show(file_.Load(std::cerr));
}

void StatisticsPanel::Show(const LoadedStatistics& loaded)
{
    for (std::size_t c = 0; c < Ways.size(); ++c) {
        // A way with no entry in the table gets default counts, so its column is still filled and
        // no text from an earlier load stays behind.
        const WayStatistics* found = FindCounts(loaded.Table, PlayWay{Ways[c].Players, Ways[c].Partnerships});
        const WayStatistics counts = found != nullptr ? *found : WayStatistics{};
        for (std::size_t r = 0; r < Rows.size(); ++r)
            values_[r][c]->setText(Rows[r].Text(counts));
    }
    // Each state sets the note, so a message from an earlier load gives way to the explanation
    // when the file is read or missing.
    switch (loaded.State) {
    case StatisticsState::SetAside:
        note_->setText(QStringLiteral("The statistics file was damaged: it is kept as %1, and new statistics are begun.")
                           .arg(QString::fromStdString(loaded.SetAsideAs.filename().string())));
        break;
    case StatisticsState::Unreadable:
        note_->setText(QStringLiteral("The statistics file %1 cannot be read.")
                           .arg(QString::fromStdString(file_.Path().string())));
        break;
    case StatisticsState::Read:
    case StatisticsState::Missing: note_->setText(Explanation); break;
    }
}

void StatisticsPanel::AskToReset()
{
    // Made on the heap because open() returns at once and the question outlives this method;
    // WA_DeleteOnClose frees it when it is closed.
    auto* question = Named(new QMessageBox(QMessageBox::Question, QStringLiteral("Reset the statistics"),
                                           QStringLiteral("Forget every match counted so far, for every way of "
                                                          "playing? This cannot be undone."),
                                           QMessageBox::NoButton, this),
                           "ResetQuestion");
    Named(question->addButton(QStringLiteral("&Forget them"), QMessageBox::DestructiveRole), "ResetYes");
    QPushButton* keep = Named(question->addButton(QStringLiteral("&Keep them"), QMessageBox::RejectRole), "ResetNo");
    // Enter and Escape both land on keeping the statistics, so forgetting them takes a deliberate
    // choice.
    question->setDefaultButton(keep);
    question->setEscapeButton(keep);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The answer arrives here after AskToReset has returned. With the panel as context the
    // connection ends with it, so the captured this is not used after the panel is gone.
    connect(question, &QMessageBox::buttonClicked, this, [this, keep](QAbstractButton* button) {
        if (button != keep)
            Reset();
    });
    question->open();
}

void StatisticsPanel::Reset()
{
    std::ostringstream report;
    // The report goes into a string, not to std::cerr, so that the reason can be shown in the
    // note. On failure Refresh is left out: it would write over that message, and the old numbers
    // stay in view.
    if (!file_.Save({}, report)) {
        note_->setText(QString::fromStdString(report.str()).trimmed());
        return;
    }
    Refresh();
}

} // namespace corvane
