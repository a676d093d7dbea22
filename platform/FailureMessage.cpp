#include "platform/FailureMessage.h"

#include <SDL.h>

#include <cstdio>

namespace corvane {

namespace {

// The X11 message box breaks lines on LF only and would draw the CR.
std::string BoxText(const std::string& message)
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

} // namespace

void ShowFailureMessage(const std::string& message)
{
    if (message.empty())
        return;
    // stderr first, so the text is there even while the box waits for OK.
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Corvane", BoxText(message).c_str(), nullptr);
}

} // namespace corvane
