/*
 * Keeps the player's choices in an INI file and reads them back strictly. Load passes the file
 * through ReadInto, which checks the raw lines first, then lets QSettings parse them, then checks
 * each value; any objection gives the defaults for everything, not a mix. Save replaces the whole
 * content. The sound switch has no store of its own: it goes through Load and Save like the rest.
 */
#include "app/saved/Settings.h"

#include "app/saved/SavedPlaces.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringDecoder>

#include <sstream>
#include <string>
#include <system_error>

namespace corvane {
namespace {

// Load and Save share these names, so renaming one makes the value in existing files count as
// missing and fall back to its default. They have no group, so QSettings writes them under
// [General].
constexpr const char* PlayersKey = "players";
constexpr const char* PartnershipsKey = "partnerships";
constexpr const char* SlowAnimationKey = "slow-animation";
constexpr const char* WindowedKey = "windowed";
constexpr const char* SoundKey = "sound";

QString Text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A key that is missing keeps its default (a file from an older game); any
// value but the ones Save writes is damage.
bool ReadFlag(const QSettings& file, const char* key, bool& flag, std::string& why)
{
    if (!file.contains(QLatin1String(key)))
        return true;
    const QString value = file.value(QLatin1String(key)).toString();
    // The match is exact: "TRUE" or "1" counts as damage.
    if (value == QLatin1String("true") || value == QLatin1String("false")) {
        flag = value == QLatin1String("true");
        return true;
    }
    why = std::string(key) + " is not true or false";
    return false;
}

bool ReadPlayers(const QSettings& file, std::int16_t& players, std::string& why)
{
    if (!file.contains(QLatin1String(PlayersKey)))
        return true;
    const QString value = file.value(QLatin1String(PlayersKey)).toString();
    if (value == QLatin1String("3") || value == QLatin1String("4")) {
        players = static_cast<std::int16_t>(value.toInt());
        return true;
    }
    why = "players is not 3 or 4";
    return false;
}

// Far more than the few lines the game writes.
constexpr qint64 MaxFileBytes = 64 * 1024;

// QSettings reads past what it does not understand; the game wants to know.
// Every line must be empty, a comment, a [group] or a key=value, in UTF-8.
std::string LinesOfSettings(const std::filesystem::path& path)
{
    QFile file(Text(path));
    if (!file.open(QIODevice::ReadOnly))
        return "it cannot be read";
    // Checked before readAll, so a huge file is never taken into memory.
    if (file.size() > MaxFileBytes)
        return "it is larger than a settings file can be";
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The decoder knows of errors only once the text has been converted, so this must follow the
    // line above. A zero byte is valid UTF-8 and needs its own test.
    if (utf8.hasError() || bytes.contains('\0'))
        return "it is not text";
    // "players=4", "[General]" and "; note" pass; "players 4" and "=4" do not. The trailing \s*
    // also takes the carriage return of a CRLF line.
    static const QRegularExpression line(QStringLiteral(R"(^\s*(|[;#].*|\[[^\]]+\]|[^=\s][^=]*=.*)\s*$)"));
    for (const QString& each : text.split(QLatin1Char('\n'))) {
        if (!line.match(each).hasMatch())
            return "a line is neither a [group] nor a key=value";
    }
    return {};
}

// Empty when the file holds what Save writes; else why not.
std::string ReadInto(const std::filesystem::path& path, KeptSettings& kept)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return "it is not a file";
    // Must come before QSettings, which would pass over stray lines without a word.
    if (std::string why = LinesOfSettings(path); !why.empty())
        return why;
    const QSettings file(Text(path), QSettings::IniFormat);
    if (file.status() == QSettings::AccessError)
        return "it cannot be read";
    if (file.status() == QSettings::FormatError)
        return "it is not a settings file";
    std::string why;
    if (!ReadPlayers(file, kept.PlayerCount, why) || !ReadFlag(file, PartnershipsKey, kept.Partnerships, why) ||
        !ReadFlag(file, SlowAnimationKey, kept.SlowAnimation, why) ||
        !ReadFlag(file, WindowedKey, kept.Windowed, why) || !ReadFlag(file, SoundKey, kept.SoundOn, why))
        return why;
    // Tested after both values are read, since a missing key counts with its default:
    // partnerships=true without a players key passes with 4, but with players=3 it is refused.
    if (kept.Partnerships && kept.PlayerCount != 4)
        return "partnerships need four players";
    return {};
}

} // namespace

std::filesystem::path Settings::FilePath()
{
    return SettingsFolder() / "corvane.conf";
}

KeptSettings Settings::Load(std::ostream& report)
{
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // symlink_status does not follow a link, so a link to nothing is not mistaken for a first
    // start; it goes on to ReadInto and is reported.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return {};
    // ReadInto may have filled in some values before it met a bad one, so on damage this object is
    // dropped and fresh defaults are returned.
    KeptSettings kept;
    const std::string why = ReadInto(path, kept);
    if (why.empty())
        return kept;
    report << "corvane: the settings file " << path.string() << " is damaged (" << why
           << "); the defaults are used\n";
    return {};
}

bool Settings::Save(const KeptSettings& settings, std::ostream& report)
{
    const std::filesystem::path path = FilePath();
    std::string why;
    if (MakePrivateFolder(path.parent_path(), why)) {
        QSettings file(Text(path), QSettings::IniFormat);
        // Removes keys this game does not know as well, so that the file ends up with just the
        // values set below.
        file.clear();
        file.setValue(QLatin1String(PlayersKey), static_cast<int>(settings.PlayerCount));
        file.setValue(QLatin1String(PartnershipsKey), settings.Partnerships);
        file.setValue(QLatin1String(SlowAnimationKey), settings.SlowAnimation);
        file.setValue(QLatin1String(WindowedKey), settings.Windowed);
        file.setValue(QLatin1String(SoundKey), settings.SoundOn);
        // Writes now rather than in the destructor, so that status can still tell of a failure.
        file.sync();
        // A format error is the old file's, which is written over now.
        if (file.status() != QSettings::AccessError)
            return true;
        why = "it cannot be written";
    }
    report << "corvane: the settings cannot be kept in " << path.string() << " (" << why << ")\n";
    return false;
}

bool Settings::SoundOn()
{
    std::ostringstream quiet; // the start has reported a damaged file already
    return Load(quiet).SoundOn;
}

void Settings::SetSoundOn(bool on)
{
    std::ostringstream quiet;
    // The file is read, changed and written whole. If it was damaged, Load gives defaults, and
    // those are written back together with the new switch.
    KeptSettings kept = Load(quiet);
    kept.SoundOn = on;
    Save(kept);
}

} // namespace corvane
