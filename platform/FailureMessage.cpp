#include "platform/FailureMessage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace corvane {

namespace {

// The widest character of the box's font, with some to spare, and the frame
// and margins on both sides.
constexpr int BoxCharWidth = 11;
constexpr int BoxMargins = 80;
// The smallest screen the game runs on, for when the screen cannot be asked.
constexpr int FallbackScreenWidth = 800;

// The X11 message box breaks lines on LF only and would draw the CR.
std::string WithoutCr(const std::string& message)
{
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
            continue;
        text.push_back(message[i]);
    }
    return text;
}

void WrapLine(std::string_view line, std::size_t columns, std::string& out)
{
    while (line.size() > columns) {
        const std::string_view head = line.substr(0, columns + 1);
        const auto space = head.find_last_of(' ');
        const auto slash = line.substr(0, columns).find_last_of("/\\");
        if (space != std::string_view::npos && space > 0) {
            out.append(line.substr(0, space)).push_back('\n');
            line = line.substr(space + 1);
        } else {
            const std::size_t cut = slash != std::string_view::npos && slash > 0 ? slash + 1 : columns;
            out.append(line.substr(0, cut)).push_back('\n');
            line = line.substr(cut);
        }
    }
    out.append(line);
}

int ScreenWidth()
{
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Rect bounds{};
    const bool known = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0;
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? bounds.w : FallbackScreenWidth;
}

} // namespace

int BoxColumns(int screenWidth) { return std::max(20, (screenWidth - BoxMargins) / BoxCharWidth); }

std::string BoxText(const std::string& message, int columns)
{
    const std::string text = WithoutCr(message);
    const auto limit = static_cast<std::size_t>(std::max(1, columns));
    std::string out;
    out.reserve(text.size() + text.size() / limit + 1);
    std::string_view rest = text;
    while (true) {
        const auto end = rest.find('\n');
        WrapLine(rest.substr(0, end), limit, out);
        if (end == std::string_view::npos)
            break;
        out.push_back('\n');
        rest = rest.substr(end + 1);
    }
    return out;
}

void ShowFailureMessage(const std::string& message)
{
    if (message.empty())
        return;
    // stderr first, so the text is there even while the box waits for OK.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    const std::string text = BoxText(message, BoxColumns(ScreenWidth()));
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Corvane", text.c_str(), nullptr);
}

} // namespace corvane
