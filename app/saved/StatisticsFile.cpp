/*
 * Stores the statistics table as JSON and reads it back, accepting only what this game could have
 * written. Load hands the file's text to ParseStatistics, which checks every record's fields and
 * then whether its counts fit together. A file that fails is renamed, so new statistics can begin
 * without losing the old file; one that cannot be read or renamed stays in place and the state
 * says so. Save writes the whole table through a temporary file, so a failed write leaves the
 * earlier statistics intact.
 */
#include "app/saved/StatisticsFile.h"

#include "app/saved/SavedPlaces.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// ParseStatistics accepts no other number, so after a change here existing files are set aside as
// damaged unless the reader learns to take them.
constexpr int FormatVersion = 1;
// Far more than any number of ways of playing needs.
constexpr qint64 MaxFileBytes = 1 << 20;
// Ten hands of ten cards down to one: a side's points in a match.
constexpr std::int32_t MaxMatchPoints = 55;
constexpr qsizetype MaxLevelLength = 32;

// Ties a JSON key to the member that holds its count, so that one table serves both writing and
// reading.
struct CountField {
    const char* Key;
    std::int32_t WayStatistics::*Count;
};

// WayObject and ReadRecord both loop over this list. A count added here becomes required at once:
// files without its key are refused, because ReadInteger does not accept a missing value.
constexpr CountField CountFields[] = {
    {"matches_played", &WayStatistics::MatchesPlayed},
    {"matches_won", &WayStatistics::MatchesWon},
    {"matches_lost", &WayStatistics::MatchesLost},
    {"matches_unfinished", &WayStatistics::MatchesUnfinished},
    {"hands_played", &WayStatistics::HandsPlayed},
    {"hands_won", &WayStatistics::HandsWon},
    {"tricks_played", &WayStatistics::TricksPlayed},
    {"tricks_won", &WayStatistics::TricksWon},
    {"current_run", &WayStatistics::CurrentRun},
    {"longest_run", &WayStatistics::LongestRun},
};

QLatin1String Key(const char* key)
{
    return QLatin1String(key);
}

QJsonObject ScoreObject(const MatchScore& score)
{
    return {{Key("ours"), score.Ours}, {Key("theirs"), score.Theirs}};
}

QJsonObject WayObject(const WayRecord& record)
{
    QJsonObject way{{Key("players"), record.Way.Players},
                    {Key("partnerships"), record.Way.Partnerships},
                    {Key("level"), QString::fromStdString(record.Way.Level)}};
    for (const CountField& field : CountFields)
        way.insert(Key(field.Key), record.Counts.*field.Count);
    // Left out until a match is finished. ReadScore lets the key be absent, and CountsAgree then
    // checks that its absence fits the counts.
    if (record.Counts.BestMatch)
        way.insert(Key("best_match"), ScoreObject(*record.Counts.BestMatch));
    if (record.Counts.WorstMatch)
        way.insert(Key("worst_match"), ScoreObject(*record.Counts.WorstMatch));
    return way;
}

// ---- reading: every value as this game writes it, or why not -------------

bool ReadInteger(const QJsonObject& object, const char* key, std::int32_t max, std::int32_t& out, std::string& why)
{
    // JSON numbers are read as doubles, so whole numbers must be checked for: 3.5 fails the floor
    // test, while a missing key or a string fails isDouble. The range test comes before the cast,
    // which therefore always fits; out is unchanged on failure.
    const QJsonValue value = object.value(Key(key));
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number > max || std::floor(number) != number) {
        why = std::string(key) + " is not a whole number from 0 to " + std::to_string(max);
        return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

bool ReadScore(const QJsonObject& way, const char* key, std::optional<MatchScore>& out, std::string& why)
{
    // An absent score is no error here; out stays empty.
    if (!way.contains(Key(key)))
        return true;
    if (!way.value(Key(key)).isObject()) {
        why = std::string(key) + " is not an object";
        return false;
    }
    const QJsonObject score = way.value(Key(key)).toObject();
    std::int32_t ours = 0;
    std::int32_t theirs = 0;
    if (!ReadInteger(score, "ours", MaxMatchPoints, ours, why) ||
        !ReadInteger(score, "theirs", MaxMatchPoints, theirs, why))
        return false;
    // Both values are at most MaxMatchPoints, so they fit in int16.
    out = MatchScore{static_cast<int16>(ours), static_cast<int16>(theirs)};
    return true;
}

bool ReadWay(const QJsonObject& object, PlayWay& way, std::string& why)
{
    std::int32_t players = 0;
    // ReadInteger allows 0 to 4, so 0, 1 and 2 are caught by the second test. Its own message is
    // replaced by one that names the two valid values.
    if (!ReadInteger(object, "players", 4, players, why) || players < 3) {
        why = "players is not 3 or 4";
        return false;
    }
    const QJsonValue partnerships = object.value(Key("partnerships"));
    // A missing level, or one that is not a string, comes out empty and is refused below.
    const QString level = object.value(Key("level")).toString();
    if (!partnerships.isBool() || (partnerships.toBool() && players != 4)) {
        why = "partnerships is not true with four players or false";
        return false;
    }
    const bool plainLevel = std::all_of(level.begin(), level.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               c == QLatin1Char('-');
    });
    // Only lower-case letters, digits and hyphens, 1 to 32 of them: "book" passes, "Book" does
    // not.
    if (level.isEmpty() || level.size() > MaxLevelLength || !plainLevel) {
        why = "level is not a level's name";
        return false;
    }
    way = {static_cast<int16>(players), partnerships.toBool(), level.toStdString()};
    return true;
}

// The counts must agree with one another, as counting keeps them.
bool CountsAgree(const WayStatistics& c, std::string& why)
{
    // Summed in 64 bits because each count may be as high as 1,000,000,000, and three of those
    // would not fit in 32.
    const std::int64_t finished = std::int64_t{c.MatchesWon} + c.MatchesLost;
    // The order of the tests matters: the one on the finished matches makes sure that best and
    // worst are both there or both absent, so the margin test after it can use WorstMatch once
    // BestMatch is known to exist.
    if (c.MatchesPlayed != finished + c.MatchesUnfinished)
        why = "the matches played are not those won, lost and unfinished";
    else if (c.HandsWon > c.HandsPlayed || c.TricksWon > c.TricksPlayed)
        why = "more hands or tricks won than played";
    else if (c.CurrentRun > c.LongestRun || c.LongestRun > c.MatchesWon)
        why = "a run of won matches longer than the longest or than the matches won";
    else if ((finished > 0) != c.BestMatch.has_value() || (finished > 0) != c.WorstMatch.has_value())
        why = "the best and the worst match do not go with the matches finished";
    else if (c.BestMatch && c.BestMatch->Margin() < c.WorstMatch->Margin())
        why = "the best match is worse than the worst";
    else
        return true;
    return false;
}

bool ReadRecord(const QJsonValue& value, WayRecord& record, std::string& why)
{
    if (!value.isObject()) {
        why = "a way of playing is not an object";
        return false;
    }
    const QJsonObject object = value.toObject();
    if (!ReadWay(object, record.Way, why))
        return false;
    for (const CountField& field : CountFields) {
        if (!ReadInteger(object, field.Key, MaxCount, record.Counts.*field.Count, why))
            return false;
    }
    // CountsAgree comes last because it compares the counts with both scores; && skips it when a
    // score was bad, and the first reason is kept.
    return ReadScore(object, "best_match", record.Counts.BestMatch, why) &&
           ReadScore(object, "worst_match", record.Counts.WorstMatch, why) && CountsAgree(record.Counts, why);
}

// ---- setting a damaged file aside ----------------------------------------

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and the closing zero.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// statistics.damaged-<time>, or with -2, -3... when that is taken.
fs::path SetAsideName(const fs::path& file)
{
    const std::string base = file.stem().string() + ".damaged-" + LocalTimeStamp();
    fs::path name = file.parent_path() / base;
    std::error_code ec;
    // symlink_status makes a link to nothing count as taken too, so the rename in Load does not
    // replace it.
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = file.parent_path() / (base + "-" + std::to_string(n));
    return name;
}

} // namespace

std::string StatisticsText(const StatisticsTable& table)
{
    QJsonArray ways;
    for (const WayRecord& record : table)
        ways.append(WayObject(record));
    const QJsonObject root{{Key("format"), FormatVersion}, {Key("ways"), ways}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<StatisticsTable> ParseStatistics(std::string_view text, std::string& why)
{
    QJsonParseError error{};
    // Copies the text into a QByteArray with its length, so the view need not end in a zero byte.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        why = "not JSON: " + error.errorString().toStdString();
        return std::nullopt;
    }
    // object() is empty when the document holds something else, such as an array, so it can be
    // called before the isObject test. A missing format reads as -1 and never matches.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(Key("format")).toInt(-1) != FormatVersion ||
        !root.value(Key("ways")).isArray()) {
        why = "not a statistics file of this game";
        return std::nullopt;
    }
    StatisticsTable table;
    for (const QJsonValue& value : root.value(Key("ways")).toArray()) {
        WayRecord record;
        if (!ReadRecord(value, record, why))
            return std::nullopt;
        // FindCounts and CountsFor stop at the first match, so the counts of a second record for
        // the same way would never be seen.
        if (FindCounts(table, record.Way) != nullptr) {
            why = "a way of playing is there twice";
            return std::nullopt;
        }
        table.push_back(record);
    }
    return table;
}

fs::path StatisticsFile::DefaultPath()
{
    return StatisticsFolder() / "statistics.json";
}

StatisticsFile::StatisticsFile(fs::path path) : path_(std::move(path)) {}

LoadedStatistics StatisticsFile::Load(std::ostream& report) const
{
    LoadedStatistics loaded;
    std::error_code ec;
    // Follows links, so a link to a regular file is read like the file itself.
    const fs::file_status status = fs::status(path_, ec);
    if (!fs::exists(status))
        return loaded;
    QFile file(QString::fromStdString(path_.string()));
    // Nothing is known about the content here, so the file is neither judged damaged nor moved.
    if (!fs::is_regular_file(status) || !file.open(QIODevice::ReadOnly)) {
        report << "corvane: the statistics file " << path_.string()
               << " cannot be read; it is left as it is and nothing is counted\n";
        loaded.State = StatisticsState::Unreadable;
        return loaded;
    }
    // This reason stands only when the size test fails; ParseStatistics puts its own in place
    // otherwise.
    std::string why = "it is larger than a statistics file can be";
    if (file.size() <= MaxFileBytes) {
        // The limit holds for the read as well, in case the file has grown since its size was
        // asked.
        const QByteArray bytes = file.read(MaxFileBytes + 1);
        if (auto table = ParseStatistics(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), why)) {
            loaded.Table = std::move(*table);
            loaded.State = StatisticsState::Read;
            return loaded;
        }
    }
    file.close();
    // The new name is in the same folder, so the rename stays on one file system and no content is
    // copied.
    const fs::path aside = SetAsideName(path_);
    fs::rename(path_, aside, ec);
    if (ec) {
        // With the damaged file still under its own name, a later save would overwrite it; the
        // Unreadable state tells the caller about that.
        report << "corvane: the statistics file " << path_.string() << " is damaged (" << why
               << ") and cannot be set aside (" << ec.message() << "); nothing is counted\n";
        loaded.State = StatisticsState::Unreadable;
        return loaded;
    }
    report << "corvane: the statistics file " << path_.string() << " is damaged (" << why << "); it is kept as "
           << aside.string() << " and new statistics are begun\n";
    loaded.State = StatisticsState::SetAside;
    loaded.SetAsideAs = aside;
    return loaded;
}

bool StatisticsFile::Save(const StatisticsTable& table, std::ostream& report) const
{
    std::string why;
    if (MakePrivateFolder(path_.parent_path(), why)) {
        // QSaveFile writes to a temporary file and puts it in place of the old one only in commit.
        // Until then the earlier statistics are untouched.
        QSaveFile file(QString::fromStdString(path_.string()));
        const std::string text = StatisticsText(table);
        if (file.open(QIODevice::WriteOnly) &&
            file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())) {
            // Runs when the text is written in full but the old file is still in place.
            if (BeforeRename)
                BeforeRename();
            if (file.commit())
                return true;
        }
        // Reached when opening, writing or committing failed. The reason is taken before
        // cancelWriting, and the temporary file is then dropped.
        why = file.errorString().toStdString();
        file.cancelWriting();
    }
    report << "corvane: the statistics cannot be written to " << path_.string() << " (" << why << ")\n";
    return false;
}

} // namespace corvane
