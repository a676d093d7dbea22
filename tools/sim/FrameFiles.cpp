/*
 * Decides after each frame whether its picture goes to disk. FrameDone paints only wanted frames,
 * compares the result with the last picture written and only then makes a name and saves. The
 * first failed write ends all painting and saving, and its message is kept.
 */
#include "tools/sim/FrameFiles.h"

#include "platform/HeadlessDisplay.h"

#include <cctype>
#include <cstdio>

namespace corvane::sim {
namespace {

bool SamePixels(const Surface& a, const Surface& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Pitch == b.Pitch && a.Pixels == b.Pixels;
}

} // namespace

std::string FrameFileName(std::int64_t frame, StateId state)
{
    char number[32];
    // Seven digits with leading zeros keep the names in frame order up to 9999999.
    std::snprintf(number, sizeof number, "frame-%07lld", static_cast<long long>(frame));
    std::string name = number;
    name += '-';
    for (const char c : StateText(state))
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "WE ARE GETTING CARDS - GOTHERING" would give three hyphens in a row.
    for (std::size_t at = name.find("---"); at != std::string::npos; at = name.find("---"))
        name.erase(at, 2);
    return name + ".png";
}

bool FrameWanted(std::int64_t frame, int every, StateId state)
{
    // every is a divisor and must not be 0; with every 3, frames 1, 4 and 7 pass.
    return state == StateId::EndOfMatch || (frame - 1) % every == 0;
}

FrameFiles::FrameFiles(FramePainter& painter, std::filesystem::path folder, int every)
    : painter_(painter), folder_(std::move(folder)), every_(every)
{
}

void FrameFiles::FrameDone(const GameData& g, std::int64_t frame, ScreenPoint pointer)
{
    if (!failure_.empty() || !FrameWanted(frame, every_, g.GameState))
        return;
    const Surface& picture = painter_.Paint(g, pointer);
    if (SamePixels(picture, lastWritten_))
        return;
    const std::filesystem::path file = folder_ / FrameFileName(frame, g.GameState);
    if (auto failure = SaveSurfaceImage(picture, file.string())) {
        failure_ = "cannot write " + file.string() + ": " + *failure;
        return;
    }
    // Updated only after a successful write; picture itself refers to the painter's buffer, which
    // the next Paint draws over.
    lastWritten_ = picture;
    ++written_;
}

} // namespace corvane::sim
